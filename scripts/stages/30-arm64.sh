#!/usr/bin/env bash
# The arm64 suite: the game built for 64-bit ARM handhelds and every test run
# under qemu-aarch64; leaves build/dist/handheld-arm64/.
exec bash "$(dirname "$0")/../arm_stage.sh" arm64
