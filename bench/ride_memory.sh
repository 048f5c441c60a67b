#!/usr/bin/env bash
# Scripted command: the memory of a headless free ride after one simulated hour and after ten. Each ride
# runs in its own process, whose resident memory (VmRSS) and peak (VmHWM) are read from /proc until it
# ends; the two rides should end with the same figures, give or take a few hundred kilobytes.
#     make bench   (or: bench/ride_memory.sh [path/to/kolvo-drive])
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
game="${1:-$here/../build/release/bin/kolvo-drive}"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

# Rides for $1 simulated seconds; prints "<resident kB> <peak kB>" as last read before the process ended.
ride() {
  "$game" --headless --data-dir "$data/$1" --race free_mode --seed 1 --seconds "$1" >"$data/line-$1" &
  local pid=$! rss=0 hwm=0 status
  while status="$(cat "/proc/$pid/status" 2>/dev/null)"; do
    [[ "$status" == *VmHWM* ]] || break
    rss="$(awk '/^VmRSS:/ { print $2 }' <<<"$status")"
    hwm="$(awk '/^VmHWM:/ { print $2 }' <<<"$status")"
    sleep 0.05
  done
  wait "$pid"
  grep -q '"end":"seconds"' "$data/line-$1" || { echo "the $1-second ride did not run its time" >&2; return 1; }
  echo "$rss $hwm"
}

hour1="$(ride 3600)"
hour10="$(ride 36000)"
read -r rss1 hwm1 <<<"$hour1"
read -r rss10 hwm10 <<<"$hour10"
echo "ride memory: hour 1 resident ${rss1} kB (peak ${hwm1} kB), hour 10 resident ${rss10} kB (peak ${hwm10} kB)"
