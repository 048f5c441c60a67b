#!/usr/bin/env bash
# The leaderboard panel in the window: after signing in from the first launch's question the main menu shows
# the week's board at its right, with the marker under the selected board's tab and under "this week".
set -euo pipefail
game="$1"
png_pixel="$2"
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy
export LSAN_OPTIONS="suppressions=$source_dir/tests/lsan-system.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
cat >"$work/menu.txt" <<SCRIPT
tap LanguageOK
tap LeaderboardSignIn
frames 30
shot $work/menu.png
SCRIPT
xvfb-run -a -s "-screen 0 1280x720x24" "$game" --data-dir "$work/data" --script "$work/menu.txt" \
  >"$work/out" 2>"$work/err" || { echo "the window run failed:"; cat "$work/err"; exit 1; }
orange() {  # orange WHAT "R G B"
  read -r r g b <<<"$2"
  (( r > 200 && g > 110 && g < 200 && b < 90 )) || { echo "$1: $2 is not the accent colour"; exit 1; }
}
mapfile -t px < <("$png_pixel" "$work/menu.png" 1024 126 1048 440 1160 250)
orange "two-way tab marker" "${px[0]}"
orange "this-week marker" "${px[1]}"
read -r r g b <<<"${px[2]}"
(( r < 90 && g < 100 && b < 140 )) || { echo "the board's rows: ${px[2]} is not the panel"; exit 1; }
echo "services window ok"
