#!/usr/bin/env bash
# A long free ride headless: the world moves back toward the origin again and again, the car's x never
# passes the recentring threshold, and the ride ends with the same result line as a short one.
set -euo pipefail
game="$1"
seconds="${2:-1200}"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

field() { sed -E "s/.*\"$1\":\"?([^,\"}]*).*/\1/" <<<"$2"; }
fail() {
  echo "$1: $2"
  exit 1
}

line="$("$game" --headless --data-dir "$data/ride" --race free_mode --seed 7 --seconds "$seconds" | tail -n 1)"
[[ "$line" =~ ^\{\"mode\":\"free_mode\".*\"wallSeconds\":[0-9.]+\}$ ]] || fail "not a result line" "$line"
[[ "$(field end "$line")" == seconds ]] || fail "the ride did not run its time" "$line"
[[ "$(field frames "$line")" == $((seconds * 60)) ]] || fail "the ride did not run $seconds seconds" "$line"
# Far enough (in metres of 1.33 world units) to have moved the world back several times...
awk -v d="$(field distance "$line")" 'BEGIN { exit !(d * 1.33 > 3 * 4096) }' ||
  fail "the ride was too short to recentre" "$line"
# ...and never further from the origin than the threshold.
awk -v x="$(field maxX "$line")" 'BEGIN { exit !(x > 0 && x <= 4096) }' || fail "the car passed x 4096" "$line"
echo "$line"
