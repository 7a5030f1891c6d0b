#!/usr/bin/env bash
# The armel suite: the game built for the ARM9 handheld (project code for
# ARMv4T) and every test run under qemu-arm; leaves build/dist/handheld-armel/.
exec bash "$(dirname "$0")/../arm_stage.sh" armel
