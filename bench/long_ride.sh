#!/usr/bin/env bash
# Timed command: a free ride of at least 500 km headless (six and a half simulated hours) on a release build.
# It must end with the same result line as a short ride, with the car's x under the recentring threshold all
# the way; prints the line, then the distance, the wall time and how many times real time the ride ran.
#     make bench   (or: bench/long_ride.sh [path/to/kolvo-drive])
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
game="${1:-$here/../build/release/bin/kolvo-drive}"
line="$("$here/../tests/app/long_ride_test.sh" "$game" 23400)" || { echo "$line"; exit 1; }
echo "$line"
field() { sed -E "s/.*\"$1\":\"?([^,\"}]*).*/\1/" <<<"$2"; }
awk -v d="$(field distance "$line")" -v s="$(field simSeconds "$line")" -v w="$(field wallSeconds "$line")" \
  -v x="$(field maxX "$line")" 'BEGIN {
    printf "long ride: %.0f km in %.1f simulated hours, %.2f s wall (%.0fx real time), car x at most %.1f\n",
           d / 1000, s / 3600, w, s / w, x
    exit !(d >= 500000)
  }' || { echo "the ride fell short of 500 km"; exit 1; }
