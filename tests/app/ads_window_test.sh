#!/usr/bin/env bash
# The simulated ad networks' pages in the window under Xvfb: the second launch (the built-in ad configuration
# allows the entry interstitial from there) shows the interstitial page over the menu, with its card and
# headline.
set -euo pipefail
game="$1"
probe="$2"
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy
export LSAN_OPTIONS="suppressions=$source_dir/tests/lsan-system.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

"$game" --headless --data-dir "$work/data" >/dev/null
shot="$work/interstitial.png"
xvfb-run -a -s "-screen 0 1280x720x24" \
  "$game" --data-dir "$work/data" --frames 200 --screenshot "$shot" >"$work/out" 2>"$work/err" ||
  { echo "the window run failed:"; cat "$work/err"; exit 1; }

# A dark backdrop in the corner, the light card in the middle, its dark headline, the white countdown.
mapfile -t px < <("$probe" "$shot" 8 712 400 320 640 260 640 648)
read -r r g b <<<"${px[0]}"
(( r < 90 && g < 90 && b < 90 )) || { echo "no page backdrop: ${px[0]}"; exit 1; }
read -r r g b <<<"${px[1]}"
(( r > 220 && g > 220 && b > 210 )) || { echo "no offer card: ${px[1]}"; exit 1; }
lit=0
for x in $(seq 380 10 900); do
  read -r r g b < <("$probe" "$shot" "$x" 258)
  (( r < 80 && g < 80 )) && lit=$((lit + 1))
done
(( lit > 5 )) || { echo "no headline on the card"; exit 1; }
echo "ads window ok"
