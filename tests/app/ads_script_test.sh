#!/usr/bin/env bash
# Ads in headless menu scripts: the first launch shows no entry interstitial (the built-in configuration
# allows it from the second launch on), the second shows one, the mock module does the same through the
# developer's pages, networks that fill nothing or fail every show never hold up start-up, and a race end
# shows the in-game interstitial by the counters before its results.
set -euo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

ads() {  # ads LINE: the ads object of a state line
  sed -E 's/.*"ads":(\{[^}]*\}[^}]*\}).*/\1/' <<<"$1"
}
expect() {  # expect WHAT ACTUAL-TEXT WANTED-PART
  [[ "$2" == *"$3"* ]] || { echo "$1: $2 lacks $3"; exit 1; }
}

printf 'wait 7\nstate\n' >"$work/wait.txt"
run() {  # run DATA-DIR ARGS...: the ads object after the start-up and its entry interstitial
  local data="$1"
  shift
  ads "$("$game" --headless --data-dir "$data" --script "$work/wait.txt" "$@" | tail -n 1)"
}

first="$(run "$work/a")"
expect "first launch" "$first" '"module":"admob","subconfig":"default"'
expect "first launch" "$first" '"entry":0'
expect "launch counted" "$first" '"session":1'
second="$(run "$work/a")"
expect "second launch" "$second" '"subconfig":"subconfig 0"'
expect "second launch" "$second" '"entry":1'

run "$work/m" --ads mock >/dev/null
mock="$(run "$work/m" --ads mock)"
expect "mock module" "$mock" '"module":"mock"'
expect "mock entry" "$mock" '"entry":1'

# After a race the in-game interstitial follows the counters: from the second launch one race start is
# enough, and the results open once the ad has closed. A network that fills nothing still opens them. (The
# second launch opens on the day's bonus, under its entry interstitial, and then asks for the sign-in that
# the first launch's menu tutorial held back.)
printf 'tap LanguageOK\nstate\n' >"$work/first.txt"
cat >"$work/race.txt" <<'SCRIPT'
wait 6
tap Day0
tap NotNow
tap Play
tap Race
tap Endless
tap OneWay
tap StartRace
tap StartWithControls
race
state
SCRIPT
for answer in fill nofill; do
  "$game" --headless --data-dir "$work/race-$answer" --ads "$answer" --script "$work/first.txt" >/dev/null
  line="$("$game" --headless --data-dir "$work/race-$answer" --ads "$answer" --script "$work/race.txt" | tail -n 1)"
  [[ "$line" =~ \"soft\":[1-9] ]] || { echo "$answer: the results paid nothing: $line"; exit 1; }
  shown=$([[ "$answer" == fill ]] && echo 1 || echo 0)
  expect "$answer race" "$(ads "$line")" "\"interstitials\":$shown"
done

for answer in nofill fail slow; do
  run "$work/$answer" --ads "$answer" >/dev/null
  out="$(run "$work/$answer" --ads "$answer")"
  expect "$answer" "$out" '"entry":0'
done
echo "ads scripts ok"
