#!/usr/bin/env bash
# kolvo-drive --headless reaches the main menu from a fresh data folder and again from the same one.
set -euo pipefail
game="$1"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
expect='^\{"scene":"MainMenu","buildIndex":1,"frames":[0-9]+,"loaderDone":true\}$'

first="$("$game" --headless --data-dir "$data" | tail -n 1)"
[[ "$first" =~ $expect ]] || { echo "first launch ended: $first"; exit 1; }

second="$("$game" --headless --data-dir "$data" --frames 30 | tail -n 1)"
[[ "$second" =~ $expect ]] || { echo "second launch ended: $second"; exit 1; }
frames_first="$(sed -E 's/.*"frames":([0-9]+).*/\1/' <<<"$first")"
frames_second="$(sed -E 's/.*"frames":([0-9]+).*/\1/' <<<"$second")"
# With the age stored there is no window and no one-second pause; from the second launch the built-in ad
# configuration allows the entry interstitial, which the loader awaits for at most its 5 s (300 frames).
(( frames_second < frames_first + 30 + 300 )) || { echo "second launch too slow: $first / $second"; exit 1; }

# Dates nobody alive was born on stop the run before start-up with status 2 and say why.
for date in 31.02.2000 01.01.2999 1.1.1 01.01.1800 tomorrow; do
  status=0
  err="$("$game" --headless --data-dir "$data/bad" --birth-date "$date" 2>&1 >/dev/null)" || status=$?
  (( status == 2 )) || { echo "--birth-date $date ended with status $status"; exit 1; }
  [[ "$err" == *"--birth-date $date: not a birth date"* ]] || { echo "--birth-date $date said: $err"; exit 1; }
done

# A data folder that cannot be made or written: one line, status 2, nothing run on throw-away preferences.
touch "$data/a-file"
mkdir "$data/locked" && chmod 500 "$data/locked"
for dir in "$data/a-file" /dev/null "$data/locked/inside" "$data/locked"; do
  [[ "$dir" == "$data/locked"* && "$(id -u)" == 0 ]] && continue  # root writes anywhere
  status=0
  err="$("$game" --headless --data-dir "$dir" 2>&1 >/dev/null)" || status=$?
  (( status == 2 )) || { echo "--data-dir $dir ended with status $status"; exit 1; }
  [[ "$(grep -c . <<<"$err")" == 1 && "$err" == "error: cannot "*"data folder $dir"* ]] ||
    { echo "--data-dir $dir said: $err"; exit 1; }
done
chmod 700 "$data/locked"
echo "boot ok: $first / $second"
