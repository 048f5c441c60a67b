#!/usr/bin/env bash
# kolvo-drive --headless --race plays each mode to its own end, and the same arguments give the same line.
set -euo pipefail
game="$1"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

# Each race from a fresh data folder, so that nothing of an earlier race changes it.
race() {
  local name="$1"
  shift
  "$game" --headless --data-dir "$data/$name" "$@" | tail -n 1
}
field() { sed -E "s/.*\"$1\":\"?([^,\"}]*).*/\1/" <<<"$2"; }
fail() {
  echo "$1: $2"
  exit 1
}
expect_end() {
  local line="$1" want="$2"
  [[ "$line" =~ ^\{\"mode\":.*\"wallSeconds\":[0-9.]+\}$ ]] || fail "not a result line" "$line"
  [[ "$(field end "$line")" == "$want" ]] || fail "expected the race to end by $want" "$line"
}

# One life in one-way and two-way traffic: a driver who never steers runs into the traffic ahead, and that
# first crash ends the race.
for mode in one_line two_line; do
  line="$(race "$mode" --race "$mode" --straight --seed 3 --seconds 300)"
  expect_end "$line" crash
  (( $(field crashes "$line") >= 1 )) || fail "a crash end without a crash" "$line"
  [[ "$(field livesLeft "$line")" == 0 ]] || fail "the race ended with lives left" "$line"
done

# The timed modes end when their 90-second clock runs out, crashes or not.
for mode in time_challenge daily_race; do
  line="$(race "$mode" --race "$mode" --seed 5 --seconds 300)"
  expect_end "$line" clock
  awk -v s="$(field simSeconds "$line")" 'BEGIN { exit !(s >= 90 && s < 150) }' ||
    fail "the clock did not run 90 seconds" "$line"
  # Crashes here cost lives that never end the race; the line never shows fewer than none.
  (( $(field livesLeft "$line") >= 0 )) || fail "lives below zero" "$line"
  if [[ "$mode" == time_challenge ]]; then timed="$line"; fi
done

# A free ride has no end of its own: the driver stops it.
line="$(race free --race free_mode --steering swipe --seed 9 --seconds 20)"
expect_end "$line" seconds
[[ "$(field simSeconds "$line")" == "20.000" ]] || fail "the free ride did not run 20 seconds" "$line"

# The on-screen turn buttons steer as well as the tilt does.
line="$(race buttons --race one_line --steering buttons --seed 9 --seconds 20)"
[[ "$(field end "$line")" =~ ^(crash|seconds)$ ]] || fail "the buttons race did not run" "$line"

# On the oncoming side of two-way traffic the driver scores wrong-way time and passes oncoming cars close;
# on its own side it never counts as driving the wrong way.
line="$(race oncoming --race two_line --oncoming --seed 2 --seconds 120)"
awk -v s="$(field wrongWaySeconds "$line")" 'BEGIN { exit !(s > 1) }' || fail "no wrong-way driving" "$line"
(( $(field oncomingNearMisses "$line") >= 1 )) || fail "no near miss of an oncoming car" "$line"
line="$(race own_side --race two_line --seed 2 --seconds 20)"
[[ "$(field wrongWaySeconds "$line")" == "0.000" ]] || fail "the driver left its side" "$line"

# The same arguments give the same race; only the wall time differs.
again="$(race time_challenge_again --race time_challenge --seed 5 --seconds 300)"
[[ "${timed%,\"wallSeconds\"*}" == "${again%,\"wallSeconds\"*}" ]] || fail "two runs differ" "$timed / $again"

# The first race of a fresh data folder chooses the controls and teaches them; the lesson does not come back
# for the same controls and does after a switch to swipe.
lessons="$data/lessons"
line="$("$game" --headless --data-dir "$lessons" --race one_line --seed 4 --seconds 15 | tail -n 1)"
[[ "$(field lesson "$line")" == true ]] || fail "the first race taught nothing" "$line"
line="$("$game" --headless --data-dir "$lessons" --race one_line --seed 4 --seconds 15 | tail -n 1)"
[[ "$(field lesson "$line")" == false ]] || fail "the lesson came back for the same controls" "$line"
line="$("$game" --headless --data-dir "$lessons" --race one_line --steering swipe --seed 4 --seconds 15 | tail -n 1)"
[[ "$(field lesson "$line")" == true ]] || fail "swipe steering was not taught" "$line"

# The end of the race: the result window credits its cash, the same race credits the same again.
line="$(race cash --race one_line --straight --seed 3 --seconds 300)"
(( $(field cash "$line") > 0 )) || fail "the race paid no cash" "$line"
[[ "$(field cash "$line")" == "$(field soft "$line")" ]] || fail "the balance is not the race's cash" "$line"
[[ "$(field revived "$line")" == false ]] || fail "a declined revive revived" "$line"
again="$(race cash_again --race one_line --straight --seed 3 --seconds 300)"
[[ "$(field cash "$again")" == "$(field cash "$line")" ]] || fail "the same race paid differently" "$line / $again"

# The very first race's free revive continues it once.
line="$(race revive --race one_line --straight --seed 3 --revive free --seconds 300)"
[[ "$(field revived "$line")" == true ]] || fail "the free revive did not continue the race" "$line"
(( $(field crashes "$line") == 2 )) || fail "the revived race did not end at its next crash" "$line"

# Story stage 1: the careful driver wins it with stars and unlocks stage 2; the straight one fails it and
# is paid only the missions it reached (none).
line="$(race story --race story --stage 1 --seed 3 --seconds 300)"
[[ "$(field won "$line")" == true ]] || fail "stage 1 was not won" "$line"
(( $(field stars "$line") >= 1 )) || fail "stage 1 won without a star" "$line"
(( $(field cash "$line") > 0 )) || fail "stage 1 paid nothing" "$line"
if "$game" --headless --data-dir "$data/locked" --race story --stage 2 --seconds 5 >/dev/null 2>&1; then
  fail "a locked stage was raced" "--stage 2"
fi
line="$("$game" --headless --data-dir "$data/story" --race story --stage 2 --seed 3 --seconds 300 | tail -n 1)"
[[ "$(field stage "$line")" == 2 ]] || fail "stage 2 could not be raced after stage 1" "$line"
line="$(race story_straight --race story --stage 1 --straight --seed 3 --seconds 300)"
[[ "$(field won "$line")" == false && "$(field stars "$line")" == 0 ]] || fail "stage 1 was won straight" "$line"
if [[ "$(field missions "$line")" == 0 ]]; then
  [[ "$(field cash "$line")" == 0 ]] || fail "a failed stage without missions paid" "$line"
fi

# The daily race pays its near misses times the daily reward once, then is locked until midnight.
line="$(race daily --race daily_race --seed 5 --seconds 300)"
(( $(field cash "$line") == $(field nearMisses "$line") * 10 )) || fail "daily cash is not near misses x 10" "$line"
if "$game" --headless --data-dir "$data/daily" --race daily_race --seed 5 --seconds 300 >/dev/null 2>&1; then
  fail "the daily race ran twice in a day" "$data/daily"
fi

if "$game" --headless --data-dir "$data/bad" --race one_way >/dev/null 2>&1; then
  fail "an unknown play mode was accepted" "--race one_way"
fi
echo "races ok"
