#!/usr/bin/env bash
# Sets everything up, builds, and starts the game in a window.
# Usage: scripts/run.sh [profile]   (desktop, handheld, touch, wide, square)
#        scripts/run.sh web [port]  builds the web page and serves it on
#                                   127.0.0.1 (port 8080 unless given)
set -euo pipefail
cd "$(dirname "$0")/.."
profile="${1:-desktop}"
if [ "$profile" = web ]; then
  bash scripts/web_build.sh
  exec node web/serve.mjs build/dist/web "${2:-8080}"
fi
bash scripts/setup.sh
cd "build/dist/$profile"
exec ./tessarine
