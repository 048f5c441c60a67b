#!/usr/bin/env bash
# Store purchases from the menus, headless: a gold pack bought, cancelled and declined purchases that change
# nothing and say so, no-ads marked sold, and a restore after the game's data is wiped (the store keeps its
# receipts) that gives no-ads back but no consumable.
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

cat >"$work/buy.txt" <<'SCRIPT'
tap LanguageOK
tap Shop
tap Hard2
frames 40
state
tap NoAds
frames 40
state
SCRIPT
"$game" --headless --data-dir "$work/data" --store approve --script "$work/buy.txt" >"$work/buy.out"
mapfile -t lines <"$work/buy.out"
expect "gold pack" "$(field hard "${lines[0]}")" 1000
expect "no popup after a purchase" "$(field popup "${lines[0]}")" null
expect "no-ads" "$(field noAds "${lines[1]}")" 1
expect "sold marks" "$(field sold "${lines[1]}")" '["NoAds","DoubleMoneyNoAds"]'

for answer in cancel fail; do
  cat >"$work/$answer.txt" <<'SCRIPT'
tap LanguageOK
tap Shop
tap Hard2
frames 40
state
SCRIPT
  "$game" --headless --data-dir "$work/$answer" --store "$answer" --script "$work/$answer.txt" >"$work/$answer.out"
  line="$(tail -n 1 "$work/$answer.out")"
  expect "$answer: gold" "$(field hard "$line")" 0
  expect "$answer: failed-purchase popup" "$(field popup "$line")" '"PopupOneButton"'
done

# The game's data wiped, the store's receipts kept: no-ads comes back, the gold does not.
find "$work/data" -mindepth 1 -maxdepth 1 ! -name store -exec rm -rf {} +
printf 'tap LanguageOK\nstate\n' >"$work/restore.txt"
"$game" --headless --data-dir "$work/data" --script "$work/restore.txt" >"$work/restore.out"
line="$(tail -n 1 "$work/restore.out")"
expect "restored no-ads" "$(field noAds "$line")" 1
expect "consumables are not restored" "$(field hard "$line")" 0
echo "shop scripts ok"
