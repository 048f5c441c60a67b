#!/usr/bin/env bash
# The player services in menu scripts: signing in from the board's own button on the first launch (whose menu
# tutorial keeps the sign-in question away) fills the week's board, the next launch signs in silently, and
# with a failing service the panel shows its sign-in view while the stored pages stay as they were.
set -euo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

field() {  # field NAME LINE: the raw JSON value of a top-level field
  sed -E "s/.*\"$1\":(\"[^\"]*\"|\[[^]]*\]|[^,}]*).*/\1/" <<<"$2"
}
expect() {  # expect WHAT ACTUAL WANTED
  [[ "$2" == "$3" ]] || { echo "$1: got $2, wanted $3"; exit 1; }
}

cat >"$work/first.txt" <<'SCRIPT'
state
tap LanguageOK
tap LeaderboardSignIn
frames 10
state
SCRIPT
"$game" --headless --data-dir "$work/data" --script "$work/first.txt" >"$work/first.out"
mapfile -t lines <"$work/first.out"
expect "before signing in" "$(field signedIn "${lines[0]}")$(field board "${lines[0]}")" 'false"reconnect"'
expect "signed in" "$(field signedIn "${lines[1]}")$(field board "${lines[1]}")" 'true"rows"'
expect "an empty board" "$(field boardRows "${lines[1]}" | cut -c1-17)" '["- NONE","- NONE'
expect "no reminders yet" "$(field reminders "${lines[1]}")" '[]'

# The next launch may open with the entry interstitial, which holds touches for a moment, and then the daily
# bonus, which the back key closes.
printf 'frames 300\nback\nframes 10\nstate\ntap Tab1\nframes 10\nstate\n' >"$work/again.txt"
"$game" --headless --data-dir "$work/data" --script "$work/again.txt" >"$work/again.out"
mapfile -t lines <"$work/again.out"
expect "silent sign-in" "$(field signedIn "${lines[0]}")$(field board "${lines[0]}")" 'true"rows"'
expect "one-way tab" "$(field boardPage "${lines[1]}")" 1

printf 'state\n' >"$work/fail.txt"
"$game" --headless --data-dir "$work/data" --services fail --script "$work/fail.txt" >"$work/fail.out"
mapfile -t lines <"$work/fail.out"
expect "failing service" "$(field signedIn "${lines[0]}")$(field board "${lines[0]}")" 'false"reconnect"'
echo "services ok"
