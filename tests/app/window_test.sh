#!/usr/bin/env bash
# kolvo-drive opens its window under Xvfb (Mesa's software renderer), plays its first frames from a fresh data
# folder, writes a 1280 x 720 PNG screenshot and reports its frame times. Then it races at every location and
# keeps a screenshot of each (in window-shots/ of the folder the test runs in), whose score, speedometer and
# lives must stand out from the road and sky behind them. (What the renderer draws is checked pixel by pixel
# by its own tests, tests/engine/gl.)
set -euo pipefail
game="$1"
png_content="$2"
contrast="${3:-}"
png_pixel="${4:-}"
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy
# The desktop's own libraries keep a little memory until exit; that is not ours to report.
export LSAN_OPTIONS="suppressions=$source_dir/tests/lsan-system.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

# Runs the game in a window with the given data folder, its error output to the given file. At a race's
# exit on a busy machine, LeakSanitizer's own thread can crash reading a stale dynamic-TLS record the
# graphics libraries left behind ("LeakSanitizer has encountered a fatal error": a fault of the checker, not
# a leak). Such a run is made once more from the data folder as it was before, with the address checks and
# without the leak check.
window() {
  local data="$1" err="$2"
  shift 2
  rm -rf "$work/data-before"
  if [[ -d "$data" ]]; then cp -a "$data" "$work/data-before"; fi
  xvfb-run -a -s "-screen 0 1280x720x24" "$game" --data-dir "$data" "$@" 2>"$err" && return 0
  grep -q "LeakSanitizer has encountered a fatal error" "$err" || return 1
  rm -rf "$data"
  if [[ -d "$work/data-before" ]]; then cp -a "$work/data-before" "$data"; fi
  LSAN_OPTIONS="$LSAN_OPTIONS:detect_leaks=0" xvfb-run -a -s "-screen 0 1280x720x24" "$game" --data-dir "$data" \
    "$@" 2>"$err"
}

shot="$work/first.png"
window "$work/data" "$work/err" --frames 90 --screenshot "$shot" --stats >"$work/out" ||
  { echo "the window run failed:"; cat "$work/err"; exit 1; }
[[ -s "$shot" ]] || { echo "no screenshot written"; cat "$work/err"; exit 1; }
# The PNG header: signature, then the IHDR chunk with width and height (big endian).
read -r signature < <(od -An -tx1 -N8 "$shot" | tr -d ' \n'; echo)
[[ "$signature" == "89504e470d0a1a0a" ]] || { echo "not a PNG: $signature"; exit 1; }
size="$(od -An -tu1 -j16 -N8 "$shot" | tr -s ' ' | sed 's/^ //')"
read -r w3 w2 w1 w0 h3 h2 h1 h0 <<<"$size"
width=$(( (w3 << 24) | (w2 << 16) | (w1 << 8) | w0 ))
height=$(( (h3 << 24) | (h2 << 16) | (h1 << 8) | h0 ))
(( width == 1280 && height == 720 )) || { echo "screenshot is ${width}x${height}"; exit 1; }
grep -q "stats (whole run): 90 frames" "$work/err" || { echo "no frame statistics:"; cat "$work/err"; exit 1; }
# The first launch waits at its age window over the loading screen: something shows, not a black screen.
"$png_content" "$shot" || { echo "the first launch shows an empty screen"; exit 1; }

# The first launch's menu in the window, played by a script: the language popup, the main menu, the profile.
# The menu tutorial holds the back key on a first launch: the bar's back button leads back.
cat >"$work/menu.txt" <<SCRIPT
shot $work/language.png
tap LanguageOK
state
shot $work/menu.png
tap ButtonPlayerStats
shot $work/profile.png
tap CloseProfile
tap Play
wait 1
shot $work/garage.png
tap Race
tap Story
tap Stage1
wait 1.5
shot $work/stages.png
tap ButtonBack
tap Settings
wait 0.5
shot $work/settings.png
tap ButtonBack
state
SCRIPT
window "$work/menu-data" "$work/menu-err" --script "$work/menu.txt" >"$work/menu-out" ||
  { echo "the window script failed:"; cat "$work/menu-err"; exit 1; }
grep -q '"pane":"MainMenu","popup":null' "$work/menu-out" || { echo "the script ended elsewhere:"; cat "$work/menu-out"; exit 1; }
"$png_content" "$work/language.png" || { echo "the language popup shows nothing"; exit 1; }
"$png_content" "$work/menu.png" || { echo "the main menu shows nothing"; exit 1; }
"$png_content" "$work/profile.png" || { echo "the profile card shows nothing"; exit 1; }
for pane in garage stages settings; do
  "$png_content" "$work/$pane.png" || { echo "the $pane pane shows nothing"; exit 1; }
done
# The tutorial's hand beside the main menu's play button, and the accent frame round the button.
if [[ -n "$png_pixel" ]]; then
  mapfile -t px < <("$png_pixel" "$work/menu.png" 878 352 640 280)
  read -r r g b <<<"${px[0]}"
  (( r > 225 && g > 195 && b > 160 && b < 235 )) || { echo "the tutorial hand: ${px[0]} is not the hand"; exit 1; }
  read -r r g b <<<"${px[1]}"
  (( r > 200 && g > 110 && g < 200 && b < 90 )) || { echo "the tutorial frame: ${px[1]} is not the accent colour"; exit 1; }
  # The map opens at its left end on stage 1: its picked pin is blue, the next one grey with its lock, and
  # the land around them the suburbs' green.
  mapfile -t px < <("$png_pixel" "$work/stages.png" 232 327 343 286 100 400 60 150)
  read -r r g b <<<"${px[0]}"
  (( b > r + 60 && b > g + 40 )) || { echo "stage 1's pin is not blue: ${px[0]}"; exit 1; }
  read -r r g b <<<"${px[1]}"
  (( r > 60 && r < 160 && (r - g) * (r - g) < 144 && (g - b) * (g - b) < 144 )) || { echo "stage 2's pin is not a grey lock: ${px[1]}"; exit 1; }
  green=0
  for p in "${px[2]}" "${px[3]}"; do
    read -r r g b <<<"$p"
    (( g > r + 20 && g > b + 20 )) && green=$((green + 1))
  done
  (( green > 0 )) || { echo "no green land around the first stages: ${px[2]} / ${px[3]}"; exit 1; }
fi

# The shop pane with the store's confirmation sheet over it; Cancel closes the sheet and buys nothing.
cat >"$work/shop.txt" <<SCRIPT
tap ButtonShop
frames 10
tap Hard1
frames 10
shot $work/shop.png
state
SCRIPT
window "$work/menu-data" "$work/shop-err" --store ask --script "$work/shop.txt" >"$work/shop-out" ||
  { echo "the shop script failed:"; cat "$work/shop-err"; exit 1; }
grep -q '"hard":0' "$work/shop-out" || { echo "the sheet did not wait for the player:"; cat "$work/shop-out"; exit 1; }
"$png_content" "$work/shop.png" || { echo "the shop shows nothing"; exit 1; }

# The race's settings pane, opened from the pause window of a first race: the switches, the sliders' knobs
# where the stored values put them (music in the middle, weather effects on at the right end), the panel.
cat >"$work/options.txt" <<SCRIPT
tap LanguageOK
tap Play
tap Race
tap Endless
tap OneWay
tap StartRace
tap StartWithControls
frames 400
tap SelectTilt
frames 60
back
tap OptionsButton
shot $work/options.png
SCRIPT
window "$work/options-data" "$work/options-err" --script "$work/options.txt" >"$work/options-out" ||
  { echo "the race settings script failed:"; cat "$work/options-err"; exit 1; }
"$png_content" "$work/options.png" || { echo "the race settings pane shows nothing"; exit 1; }
if [[ -n "$png_pixel" ]]; then
  # Pixels from the top left: the music knob, the weather knob, the steering switch, the panel.
  mapfile -t px < <("$png_pixel" "$work/options.png" 960 210 1050 450 570 200 300 560)
  for i in 0 1; do
    read -r r g b <<<"${px[$i]}"
    (( r > 200 && g > 170 && b < 100 )) || { echo "race settings: knob $i is ${px[$i]}"; exit 1; }
  done
  read -r r g b <<<"${px[2]}"
  (( b > 150 && r < 90 )) || { echo "race settings: the steering switch is ${px[2]}"; exit 1; }
  read -r r g b <<<"${px[3]}"
  (( r < 60 && g < 60 && b < 70 )) || { echo "race settings: the panel is ${px[3]}"; exit 1; }
fi

# A race in the window, driven by nobody: the automatic throttle keeps the car going.
race="$work/race.png"
window "$work/data" "$work/race-err" --race one_line --frames 240 --screenshot "$race" >"$work/race-out" ||
  { echo "the window race failed:"; cat "$work/race-err"; exit 1; }
[[ -s "$race" ]] || { echo "no race screenshot written"; cat "$work/race-err"; exit 1; }
grep -q '"mode":"one_line"' "$work/race-out" || { echo "the window race printed no result:"; cat "$work/race-out"; exit 1; }
# The race display in Thai: its labels take the Thai font, and every character they show has a glyph.
thai="$work/thai.png"
window "$work/thai-data" "$work/thai-err" --lang th --race one_line --frames 120 --screenshot "$thai" \
  >"$work/thai-out" || { echo "the Thai window race failed:"; cat "$work/thai-err"; exit 1; }
[[ -s "$thai" ]] || { echo "no Thai screenshot written"; cat "$work/thai-err"; exit 1; }
if grep -q "no font face has a glyph" "$work/thai-err"; then
  echo "missing glyphs in the Thai race display:"; grep "no font face" "$work/thai-err"; exit 1
fi

if [[ -n "$contrast" ]]; then
  shots="$PWD/window-shots"
  mkdir -p "$shots"
  for location in suburbs desert snow night_city; do
    shot="$shots/$location.png"
    window "$work/data-$location" "$work/$location-err" --race two_line --location "$location" --frames 300 \
      --screenshot "$shot" --stats >"$work/$location-out" ||
      { echo "the race at $location failed:"; cat "$work/$location-err"; exit 1; }
    # A first launch each (a later one may spend its frames on the start-up advert).
    # Pixels from the top left at 1280 x 720: the score on its plate, the speedometer, the first heart.
    "$contrast" "$shot" 0.35 score 36 42 110 62 speed 1010 40 100 110 lives 36 132 48 44 >"$work/$location-contrast" ||
      { echo "the display does not stand out at $location:"; cat "$work/$location-contrast"; exit 1; }
    echo "$location: $(tr '\n' ' ' <"$work/$location-contrast")$(grep -o '[0-9]* draw calls and [0-9]* triangles' "$work/$location-err" | tail -1)"
  done
fi
echo "window ok: ${width}x${height}; $(grep 'whole run' "$work/err")"
