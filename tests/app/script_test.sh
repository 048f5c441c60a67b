#!/usr/bin/env bash
# Menu scripts run headless: the first launch's prompts, the hub's panes and back key, a race started from the
# menu, the daily bonus, a story stage, the garage's purchases kept across launches, and a line that cannot
# run stopping the script with status 2 and naming the line.
set -euo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

field() {  # field NAME LINE: the raw JSON value of a top-level field
  sed -E "s/.*\"$1\":(\"[^\"]*\"|\[[^]]*\]|[^,}]*).*/\1/" <<<"$2"
}
object() {  # object NAME LINE: a top-level field whose value is a flat object
  grep -o "\"$1\":{[^}]*}" <<<"$2" | sed -E "s/^\"$1\"://"
}
expect() {  # expect WHAT ACTUAL WANTED
  [[ "$2" == "$3" ]] || { echo "$1: got $2, wanted $3"; exit 1; }
}

# First launch: the language popup, then the main menu with the menu tutorial's first hand and no sign-in
# question in its way.
cat >"$work/menu.txt" <<'SCRIPT'
state
tap LanguageOK
state
SCRIPT
"$game" --headless --data-dir "$work/data" --script "$work/menu.txt" >"$work/menu.out"
mapfile -t lines <"$work/menu.out"
expect "state lines" "${#lines[@]}" 2
expect "first popup" "$(field popup "${lines[0]}")" '"LanguagePopup"'
expect "first pane" "$(field pane "${lines[0]}")" null
expect "fuel" "$(field fuel "${lines[0]}")" 15
expect "owned cars" "$(field ownedCars "${lines[0]}")" '[0]'
expect "main menu" "$(field pane "${lines[1]}")$(field popup "${lines[1]}")" '"MainMenu"null'
expect "tutorial hand" "$(object tutorial "${lines[1]}")" '{"progress":0,"running":true,"hint":"handPlayMenu"}'

# The second launch opens on the day's bonus, under the entry interstitial that plays first; a tap claims the
# bonus, the sign-in question the first launch's tutorial held back follows, and a race from the main menu is
# counted and driven to its end.
cat >"$work/race.txt" <<'SCRIPT'
state
wait 6
tap Day0
state
tap NotNow
tap Play
tap Race
tap Endless
tap OneWay
tap StartRace
tap StartWithControls
race
state
wait 12
tap ResultWindow/MenuButton
frames 120
state
SCRIPT
"$game" --headless --data-dir "$work/data" --script "$work/race.txt" >"$work/race.out"
mapfile -t lines <"$work/race.out"
expect "second launch" "$(field pane "${lines[0]}")$(field popup "${lines[0]}")" '"Daily"null'
expect "daily bonus claimed" "$(field pane "${lines[1]}")$(field soft "${lines[1]}")" '"MainMenu"500'
expect "race scene" "$(field scene "${lines[2]}")" '"Hawaii_Final"'
expect "races played" "$(field racesPlayed "${lines[2]}")" 1

# A later launch: the tutorial left unfinished is dropped, and the back key walks the hub's panes back to the
# main menu, its exit prompt and out of it again.
cat >"$work/hub.txt" <<'SCRIPT'
wait 6
state
tap Play
state
back
state
back
state
back
state
tap Settings
tap Language
state
back
state
SCRIPT
"$game" --headless --data-dir "$work/data" --script "$work/hub.txt" >"$work/hub.out"
mapfile -t lines <"$work/hub.out"
expect "hub state lines" "${#lines[@]}" 7
expect "tutorial dropped" "$(object tutorial "${lines[0]}")" '{"progress":2,"running":false,"hint":null}'
expect "garage" "$(field pane "${lines[1]}")" '"Garage"'
expect "back from the garage" "$(field pane "${lines[2]}")$(field popup "${lines[2]}")" '"MainMenu"null'
expect "exit prompt" "$(field popup "${lines[3]}")" '"PopupTwoButtons"'
expect "back closes the exit prompt" "$(field popup "${lines[4]}")" null
expect "language pane" "$(field pane "${lines[5]}")" '"Language"'
expect "back from the language pane" "$(field pane "${lines[6]}")" '"MainMenu"'

# The daily bonus by the device clock: one claim a day, the next day walks on, a missed day starts over.
daily() {  # daily CLOCK SCRIPT-TEXT: the state lines of a launch at that local time
  printf '%s\n' "$2" >"$work/daily.txt"
  "$game" --headless --data-dir "$work/daily" --clock "$1" --script "$work/daily.txt"
}
daily 2026-03-02T10:00 'tap LanguageOK' >/dev/null
mapfile -t lines < <(daily 2026-03-02T18:00 $'state\nwait 6\ntap Day0\nstate')
expect "offered" "$(field pane "${lines[0]}")" '"Daily"'
expect "claimed" "$(field soft "${lines[1]}")$(object daily "${lines[1]}")" '500{"day":1,"combo":0,"claimable":false}'
mapfile -t lines < <(daily 2026-03-02T23:00 $'state\nclock +2\nstate')
expect "not twice a day" "$(field pane "${lines[0]}")" '"MainMenu"'
expect "claimable after midnight" "$(object daily "${lines[1]}")" '{"day":1,"combo":0,"claimable":true}'
mapfile -t lines < <(daily 2026-03-03T09:00 $'wait 6\ntap Day1\nstate')
expect "the next day" "$(field soft "${lines[0]}")" 1500
mapfile -t lines < <(daily 2026-03-05T09:00 $'wait 6\ntap Day0\nstate')
expect "a missed day starts over" "$(field soft "${lines[0]}")$(object daily "${lines[0]}")" \
  '2000{"day":1,"combo":0,"claimable":false}'

# A story stage from the map: its pin opens the side panel, whose start takes the stage's fuel.
cat >"$work/stage.txt" <<'SCRIPT'
wait 6
tap Play
tap Race
tap Story
state
tap Stage1
wait 1.5
tap PlayStage
frames 30
state
SCRIPT
"$game" --headless --data-dir "$work/data" --script "$work/stage.txt" >"$work/stage.out"
mapfile -t lines <"$work/stage.out"
# The map opens at its left end on the current stage, the first; only it is unlocked.
opened='^\{"current":0,"stars":\[0,-1,-1,[-0-9,]*\],"map":\[0,[0-9]+\]\}$'
[[ "$(object stage "${lines[0]}")" =~ $opened ]] || { echo "stage map opened: got $(object stage "${lines[0]}")"; exit 1; }
expect "stage raced" "$(field scene "${lines[1]}")$(field fuel "${lines[1]}")" '"Hawaii_Final"13'

# Steering changed to buttons, once in the race's pause pane and once in the menu's settings pane: the
# running car takes it at once, and the next race starts with it ("controls" is what the race steers by).
race_to_menu=$'tap LanguageOK\ntap Play\ntap Race\ntap Endless\ntap OneWay\ntap StartRace\ntap StartWithControls\nframes 400\ntap SelectTilt'
next_race=$'tap Play\ntap Race\ntap Endless\ntap OneWay\ntap StartRace\nframes 400\nstate'
printf '%s\n' "$race_to_menu" 'state' 'back' 'tap OptionsButton' 'tap Steering/Toggle' 'tap CloseOptions' \
  'frames 200' 'state' 'race' 'wait 12' 'tap ResultWindow/MenuButton' 'frames 120' "$next_race" >"$work/pause.txt"
"$game" --headless --data-dir "$work/pause" --script "$work/pause.txt" >"$work/pause.out"
mapfile -t lines <"$work/pause.out"
expect "tilt at first" "$(object controls "${lines[0]}" | grep -o '"steering":[^,]*')" '"steering":"tilt"'
expect "buttons at once" "$(object controls "${lines[1]}" | grep -o '"steering":[^,]*')" '"steering":"buttons"'
expect "stored" "$(object settings "${lines[1]}" | grep -o '"steering":[^,]*')" '"steering":1'
expect "the next race" "$(field racesPlayed "${lines[2]}")$(object controls "${lines[2]}" | grep -o '"steering":[^,]*')" \
  '2"steering":"buttons"'
printf '%s\n' "$race_to_menu" 'race' 'wait 12' 'tap ResultWindow/MenuButton' 'frames 120' 'tap Settings' \
  'tap Steering/Toggle' 'tap ButtonBack' 'state' "$next_race" >"$work/menu-steer.txt"
"$game" --headless --data-dir "$work/menu-steer" --script "$work/menu-steer.txt" >"$work/menu-steer.out"
mapfile -t lines <"$work/menu-steer.out"
expect "stored in the menu" "$(field pane "${lines[0]}")$(object settings "${lines[0]}" | grep -o '"steering":[^,]*')" \
  '"MainMenu""steering":1'
expect "the race after the menu" "$(object controls "${lines[1]}" | grep -o '"steering":[^,]*')" '"steering":"buttons"'
# The garage: the second car bought with soft currency from a pack (and not sold twice), a speed level and a
# paint for it, each seen in the saved car and in the next race's car, and all of it kept for the next launch.
garage() {  # garage SCRIPT-TEXT: the state lines of a launch on the garage's data
  printf '%s\n' "$1" >"$work/garage.txt"
  "$game" --headless --data-dir "$work/garage" --clock 2026-03-02T10:00 --store approve --script "$work/garage.txt"
}
mapfile -t lines < <(garage $'tap LanguageOK\ntap Shop\ntap Soft1\nframes 40\ntap ButtonBack
tap Play\ntap NextCar\nstate\ntap BuyCar\ntap BuyConfirm\nstate
tap Race\ntap Endless\ntap OneWay\ntap StartRace\ntap StartWithControls\nframes 30\nstate')
expect "the second car shown" "$(field soft "${lines[0]}")$(field ownedCars "${lines[0]}")" '10000[0]'
expect "the second car bought" "$(field soft "${lines[1]}")$(field ownedCars "${lines[1]}")" '5000[0,1]'
race_car="$(object raceCar "${lines[2]}")"
expect "raced in the new car" "$(field index "$race_car")$(field paint "$race_car")$(field decal "$race_car")" \
  '1"#1f4e79""Decals/stripes"'
speed_before="$(field maxSpeed "$race_car")"
mapfile -t lines < <(garage $'wait 6\ntap Day0\ntap NotNow\ntap Play\nstate\ntap SpeedUpgrade\ntap BuyConfirm\nstate
tap TabColors\ntap Color1\ntap Color1\ntap BuyConfirm\nstate
tap Race\ntap Endless\ntap OneWay\ntap StartRace\nframes 30\nstate')
expect "the garage opens on the car raced" "$(object car "${lines[0]}")" \
  '{"index":1,"name":"Pellix Kestrel","speed":0,"lives":0,"extraTime":0,"paint":0,"decal":0}'
expect "a speed level for 400" "$(field soft "${lines[1]}")$(field speed "$(object car "${lines[1]}")")" '51001'
expect "a paint for 300" "$(field soft "${lines[2]}")$(field paint "$(object car "${lines[2]}")")" '48001'
race_car="$(object raceCar "${lines[3]}")"
(( $(field maxSpeed "$race_car") > speed_before )) ||
  { echo "the next race's top speed did not rise: $speed_before, then $race_car"; exit 1; }
expect "the race car in the bought paint" "$(field paint "$race_car")" '"#e8e8e8"'
mapfile -t lines < <(garage $'wait 6\nstate')
expect "kept after a restart" "$(field soft "${lines[0]}")$(field ownedCars "${lines[0]}")$(object car "${lines[0]}")" \
  '4800[0,1]{"index":1,"name":"Pellix Kestrel","speed":1,"lives":0,"extraTime":0,"paint":1,"decal":0}'
set +e
garage $'wait 6\ntap Play\ntap BuyCar' >/dev/null 2>"$work/garage.err"
status=$?
set -e
expect "an owned car offers no purchase" "$status" 2

check_refused() {  # check_refused WHAT SCRIPT-TEXT LINE-NUMBER
  printf '%s\n' "$2" >"$work/bad.txt"
  set +e
  "$game" --headless --data-dir "$work/data" --script "$work/bad.txt" >/dev/null 2>"$work/bad.err"
  local status=$?
  set -e
  expect "$1: status" "$status" 2
  grep -q "bad.txt:$3:" "$work/bad.err" || { echo "$1: the error names no line:"; cat "$work/bad.err"; exit 1; }
}
check_refused "unknown name" $'state\ntap NoSuchButton' 2
check_refused "hidden button" 'tap StartWithControls' 1
check_refused "shot headless" 'shot x.png' 1
check_refused "unknown command" $'frames 2\nfly away' 2
check_refused "no race" 'race' 1
echo "scripts ok"
