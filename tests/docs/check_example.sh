#!/usr/bin/env bash
# Runs the carve example and pipes its picture through nibblepack: each line
# of the filter's output must hold exactly the digits of the same map row in
# the hex file carve saved. Given the show example too, it closes the loop:
# show loads the saved file and must print carve's picture, which through
# nibblepack again gives the rows of the hex file.
#   check_example.sh CARVE NIBBLEPACK [SHOW]
set -euo pipefail
carve=$1 nibblepack=$2 show=${3:-}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

"$carve" "$tmp/map.hex" | tee "$tmp/picture" | "$nibblepack" > "$tmp/digits"

rows=$(wc -l < "$tmp/picture")
line=$(head -n 1 "$tmp/picture")
width=$(( ${#line} - 2 ))   # after the "@ " that begins every row
if [ "$rows" -eq 0 ] || [ $((width % 8)) -ne 0 ] || [ "$width" -eq 0 ]; then
  echo "carve printed $rows rows of width $width; want rows of a width that is a multiple of 8" >&2
  exit 1
fi
if grep -qv "^@ [#.]\{$width\}\$" "$tmp/picture"; then
  echo "carve printed a row that is not \"@ \" and $width cells" >&2
  exit 1
fi

# The hex file breaks its lines by counters that run over the whole file,
# so a row may be split across lines: compare digits, not lines.
tr -d ' \n' < "$tmp/map.hex" | fold -w $((width / 4)) > "$tmp/rows"
echo >> "$tmp/rows"
if ! diff -u "$tmp/rows" "$tmp/digits"; then
  echo "nibblepack's lines (+) differ from the hex file's rows (-)" >&2
  exit 1
fi

if [ -n "$show" ]; then
  "$show" "$tmp/map.hex" "$width" "$rows" > "$tmp/shown"
  if ! diff -u "$tmp/picture" "$tmp/shown"; then
    echo "show's picture of the saved file (+) differs from carve's (-)" >&2
    exit 1
  fi
  "$nibblepack" < "$tmp/shown" > "$tmp/shown-digits"
  if ! diff -u "$tmp/rows" "$tmp/shown-digits"; then
    echo "nibblepack's lines from show (+) differ from the hex file's rows (-)" >&2
    exit 1
  fi
fi
