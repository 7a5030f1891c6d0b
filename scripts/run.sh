#!/usr/bin/env bash
# Sets everything up, builds, and starts the game in a window.
# Usage: scripts/run.sh [profile]   (a column of content/profiles/layout.txt
#                                   but "other"; desktop unless given)
#        scripts/run.sh web [port]  builds the web page and serves it on
#                                   127.0.0.1 (port 8080 unless given)
set -euo pipefail
cd "$(dirname "$0")/.."
profile="${1:-desktop}"
if [ "$profile" = web ]; then
  bash scripts/web_build.sh
  exec node web/serve.mjs build/dist/web "${2:-8080}"
fi
profiles=$(bash scripts/profiles.sh)
if ! printf '%s\n' $profiles | grep -qx -- "$profile"; then
  echo "no such profile: $profile (the profiles: $(echo $profiles))" >&2
  exit 2
fi
bash scripts/setup.sh
cd "build/dist/$profile"
exec ./tessarine
