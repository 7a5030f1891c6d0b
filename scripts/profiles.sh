#!/usr/bin/env bash
# Prints the device profiles, one a line: the columns of
# content/profiles/layout.txt but "other" (the layout of a screen no profile
# has), in the table's order. The build reads the same row.
set -euo pipefail
awk '$1 == "layout" { for (i = 2; i <= NF; i++) if ($i != "other") print $i; exit }' \
  "$(dirname "$0")/../content/profiles/layout.txt"
