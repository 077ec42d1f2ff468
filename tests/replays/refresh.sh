#!/usr/bin/env bash
# Records the two committed games again, after a change to the game's behaviour has made their
# dumps stale (the replay tests compare them exactly, so they must be refreshed, never loosened):
#   desktop-game.sim + .dump.json   the real window under Xvfb, played by xdotool, with --record
#   web-game.sim + .dump.json       the page in chromium, played by tests/web/recording.test.mjs
# then checks that the native driver replays both to their dumps. Needs Xvfb, xdotool, chromium.
#   tests/replays/refresh.sh                  builds and uses build/dev and build/web
#   VINTREL_BUILD=DIR VINTREL_WEB_SITE=DIR tests/replays/refresh.sh    uses those builds as they are
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
cd "$repo"

build=${VINTREL_BUILD:-}
if [[ -z "$build" ]]; then
  build=build/dev
  cmake --preset dev >/dev/null
  cmake --build --preset dev -j"$(nproc)" --target vintrel vintrel-sim
fi
site=${VINTREL_WEB_SITE:-}
if [[ -z "$site" ]]; then
  site=build/web/site
  emcmake cmake --preset web >/dev/null
  NODE_PATH=/usr/share/nodejs cmake --build --preset web -j"$(nproc)"
fi
[[ "$build" == /* ]] || build=$repo/$build
[[ "$site" == /* ]] || site=$repo/$site

echo "== desktop: $build/vintrel"
node "$here/record-desktop.mjs" "$build/vintrel" "$here"

echo "== web: $site"
export PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
VINTREL_WEB_SITE=$site VINTREL_SIM=$build/vintrel-sim VINTREL_REPLAY_OUT=$here \
  node --test tests/web/recording.test.mjs

echo "== replays"
for name in desktop-game web-game; do
  if ! cat "$here/$name.sim" <(echo dump) | "$build/vintrel-sim" | cmp -s - "$here/$name.dump.json"; then
    echo "refresh.sh: $name.sim does not replay to $name.dump.json" >&2
    exit 1
  fi
  echo "$name: $(wc -l <"$here/$name.sim") lines, replays to its dump"
done
