#!/usr/bin/env bash
# Timed command: the window's frame rate at 1280x720 under Xvfb (Mesa's software renderer) in each screen a
# player spends time in: a race in every location, the main menu, the garage and the stage map. Each line is
# the median of the once-a-second `--stats` reports after the screen has settled. Run it on an idle machine.
#     make bench   (or: bench/window_fps.sh [path/to/kolvo-drive] [WIDTHxHEIGHT])
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
game="${1:-$here/../build/release/bin/kolvo-drive}"
size="${2:-1280x720}"
command -v xvfb-run >/dev/null || { echo "window_fps: no xvfb-run, skipped"; exit 0; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The median of the report lines after the first `skip` (the loading and the first frames).
median() {
  grep '^stats:' | tail -n +"$(($1 + 1))" | awk '{print $4, $0}' | sort -n |
    awk '{a[NR] = $0} END {if (NR) print a[int((NR + 1) / 2)]; else print "no reports"}' | cut -d' ' -f2-
}
run() {
  xvfb-run -a -s "-screen 0 ${size}x24" "$game" --size "$size" --stats "$@" 2>&1
}

for location in suburbs desert snow night_city; do
  echo "race $location: $(run --data-dir "$work/$location" --race two_line --location "$location" --frames 1500 \
    --bot | median 2)"
done
# The menus run fast: twice the frames of a race give them as many reports.
menu() {
  printf 'tap LanguageOK\n%s\nframes 3000\n' "$1" >"$work/$2.txt"
  echo "$2: $(run --data-dir "$work/$2" --script "$work/$2.txt" | median 2)"
}
menu "" "main menu"
menu "tap Play" "garage"
printf 'tap Play\ntap Race\ntap Story\n' >"$work/to-map"
menu "$(cat "$work/to-map")" "stage map"
