#!/usr/bin/env bash
# Sets everything up, builds, and starts the game in a window.
# Usage: scripts/run.sh [profile]   (desktop, handheld, touch, wide, square)
set -euo pipefail
cd "$(dirname "$0")/.."
profile="${1:-desktop}"
bash scripts/setup.sh
cd "build/dist/$profile"
exec ./tessarine
