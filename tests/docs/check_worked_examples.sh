#!/usr/bin/env bash
# The worked examples in radixwide(1) and in the README must be what both
# converters print.
#   check_worked_examples.sh RADIXWIDE RADIXNARROW PAGE README
set -euo pipefail
wide=$1 narrow=$2 page=$3 readme=$4

# Each prints one "input<TAB>output" line per example. In the page the table
# sits in an .EX block, the input in columns 1-12 and the output in 13-32; in
# the README it is a Markdown table of N, digits, `output` and why.
from_page() {
  awk '/^input +output +why$/ { on = 1; next } /^\.EE/ { on = 0 }
       on { i = substr($0, 1, 12); o = substr($0, 13, 20)
            sub(/ +$/, "", i); sub(/ +$/, "", o); print i "\t" o }' "$page"
}
from_readme() {
  awk -F' *\\| *' '/^\| [0-9]+ \|/ { o = $4; gsub(/`/, "", o)
                                    i = $2; if ($3 != "") i = i " " $3
                                    print i "\t" o }' "$readme"
}

status=0
for source in from_page from_readme; do
  examples=$($source)
  if [ -z "$examples" ]; then
    echo "$source: no worked examples found" >&2
    status=1
    continue
  fi
  while IFS=$'\t' read -r input output; do
    for prog in "$wide" "$narrow"; do
      got=$(printf '%s\n' "$input" | "$prog") || true
      if [ "$got" != "$output" ]; then
        echo "$source: $(basename "$prog") on '$input' printed '$got', not '$output'" >&2
        status=1
      fi
    done
  done <<<"$examples"
done
exit $status
