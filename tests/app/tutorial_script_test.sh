#!/usr/bin/env bash
# A new player follows the menu tutorial by tapping what its hands point at: from the main menu through the
# garage and the story choice to the first stage, its race, and back in the garage the speed upgrade and its
# confirmation. The state line's `tutorial` field tells the stored progress and the hint on screen.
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
hint() {  # hint LINE: pane, popup and the tutorial's progress and hint
  echo "$(field pane "$1") $(field popup "$1") $(object tutorial "$1")"
}

cat >"$work/tutorial.txt" <<'SCRIPT'
tap LanguageOK
state
back
state
tap Play
state
tap Race
state
tap Story
wait 1.5
state
tap PlayStage
race
tap StageSummary/MapButton
frames 120
state
tap SpeedUpgrade
state
tap BuyConfirm
state
SCRIPT
"$game" --headless --data-dir "$work/data" --script "$work/tutorial.txt" >"$work/tutorial.out"
mapfile -t lines <"$work/tutorial.out"
expect "state lines" "${#lines[@]}" 8
expect "main menu" "$(hint "${lines[0]}")" '"MainMenu" null {"progress":0,"running":true,"hint":"handPlayMenu"}'
expect "back key held" "$(hint "${lines[1]}")" '"MainMenu" null {"progress":0,"running":true,"hint":"handPlayMenu"}'
expect "garage" "$(hint "${lines[2]}")" '"Garage" null {"progress":0,"running":true,"hint":"handGarage"}'
expect "story or endless" "$(hint "${lines[3]}")" '"ModeSelect" null {"progress":0,"running":true,"hint":"handStageMode"}'
expect "first stage" "$(hint "${lines[4]}")" '"StageSelect" null {"progress":1,"running":true,"hint":"handPlay"}'
# The stage took its fuel and paid its cash; its results' map button leads to the garage instead.
expect "raced" "$(field racesPlayed "${lines[5]}") $(field fuel "${lines[5]}")" '1 13'
expect "speed upgrade" "$(hint "${lines[5]}")" '"Garage" null {"progress":1,"running":true,"hint":"handGarageSpeed"}'
expect "buy popup" "$(hint "${lines[6]}")" '"Garage" "PopupBuy" {"progress":1,"running":true,"hint":"handGarageSpeedBuy"}'
expect "finished" "$(hint "${lines[7]}")" '"Garage" null {"progress":2,"running":false,"hint":null}'
expect "upgraded" "$(object car "${lines[7]}" | sed -E 's/.*"speed":([0-9]+).*/\1/')" 1

# The next launch starts with the tutorial done: the sign-in question is back, the back key works.
printf 'wait 6\ntap Day0\nstate\n' >"$work/again.txt"
"$game" --headless --data-dir "$work/data" --script "$work/again.txt" >"$work/again.out"
line="$(tail -n 1 "$work/again.out")"
expect "next launch" "$(hint "$line")" '"MainMenu" "PopupTwoButtons" {"progress":2,"running":false,"hint":null}'
echo "tutorial script ok"
