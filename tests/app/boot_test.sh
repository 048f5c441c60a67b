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

if "$game" --headless --data-dir "$data/bad" --birth-date 31.02.2000 >/dev/null 2>&1; then
  echo "an impossible birth date was accepted"; exit 1
fi
echo "boot ok: $first / $second"
