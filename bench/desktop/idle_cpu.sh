#!/usr/bin/env bash
# Processor time of the idle desktop window over 10 s, from /proc/PID/stat, on a virtual X display
# (Xvfb): once in the menu, once in a 3 x 3 game (after a click on its button, with xdotool).
#   bench/desktop/idle_cpu.sh [PATH/TO/vintrel]     (default: build/release/vintrel)
set -euo pipefail
cd "$(dirname "$0")/../.."
app=${1:-build/release/vintrel}
seconds=${IDLE_SECONDS:-10}
[[ -x "$app" ]] || { echo "no $app: build it first (cmake --preset release && cmake --build --preset release)" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "Xvfb is not installed (apt-get install xvfb)" >&2; exit 1; }

work=$(mktemp -d)
pids=()
cleanup() {
  # The game first, then its display.
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; wait "${pids[i]}" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display and writes its number to the given descriptor.
exec 3> "$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 2>/dev/null &
pids+=($!)
exec 3>&-
for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
export XDG_DATA_HOME="$work/data"

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
hz=$(getconf CLK_TCK)

measure() {  # NAME PID
  local before after
  before=$(ticks "$2")
  sleep "$seconds"
  after=$(ticks "$2")
  awk -v n="$1" -v t=$((after - before)) -v hz="$hz" -v s="$seconds" \
    'BEGIN { printf "%-28s %5.2f%% of one core (%d ticks of 1/%d s in %d s)\n", n, 100 * t / hz / s, t, hz, s }'
}

"$app" --seed 1 &
app_pid=$!
pids+=("$app_pid")
sleep 3  # start-up and the first frames
measure "idle window, menu:" "$app_pid"

if command -v xdotool >/dev/null; then
  id=$(xdotool search --sync --onlyvisible --name '^Vintrel$' | head -1)
  eval "$(xdotool getwindowgeometry --shell "$id")"
  scale=$(awk -v w="$WIDTH" -v h="$HEIGHT" 'BEGIN { s = w / 1080; if (h / 1920 < s) s = h / 1920; print s }')
  xdotool mousemove --window "$id" $((WIDTH / 2)) "$(awk -v s="$scale" 'BEGIN { printf "%d", 860 * s }')" click 1
  sleep 3  # the first circle's pop-up
  measure "idle window, 3 x 3 game:" "$app_pid"
fi
