#!/usr/bin/env bash
# A recorded bot session replays to the same dumps, byte for byte, in the native driver and in the
# browser build's (under node).
#   tests/soak/compare_builds.sh NATIVE_BUILD_DIR WEB_BUILD_DIR     e.g. build/dev build/web
set -euo pipefail
native=$1 web=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$native/vintrel-soak" --games 30 --seed 9 --max-moves 200 --record "$work/run.sim" --dumps "$work/run.expected" >/dev/null
"$native/vintrel-sim" "$work/run.sim" >"$work/native.out" 2>/dev/null
node --no-experimental-fetch "$web/vintrel-sim.js" "$work/run.sim" >"$work/web.out" 2>/dev/null
cmp "$work/native.out" "$work/run.expected"
cmp "$work/web.out" "$work/native.out"
echo "native and web drivers: $(wc -l <"$work/run.expected") dumps of 30 recorded games, byte for byte the same"
