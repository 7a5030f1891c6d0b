#!/bin/sh
# Starts Tessarine from the folder this script sits in: the game reads its
# media/ folder relative to the working directory, so a menu that starts the
# script from anywhere still finds the pictures, levels and saves.
# TESSARINE_EMULATOR, when set, names a program to start the game through
# (an emulator, to try an ARM bundle on a PC); the device needs none.
cd "$(dirname "$0")" || exit 1
exec ${TESSARINE_EMULATOR:-} ./tessarine "$@"
