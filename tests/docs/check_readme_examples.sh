#!/usr/bin/env bash
# Runs the README's example lines as they stand, in their order: every code
# line, or part of one between "&&", that runs a program under
# ./build/default/. Each must exit with status 0, every command of a pipe
# too, write something and no error. They run from a scratch root whose
# build/default is the build under test, so that what they write into
# build/ stays out of the source tree.
#   check_readme_examples.sh README BUILD_DIR
set -euo pipefail
readme=$1 build=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
mkdir "$root/build"
ln -s "$build" "$root/build/default"

# Code lines are indented by four spaces.
examples=$(sed -n 's/^    //p' "$readme" | awk '{
  n = split($0, parts, / && /)
  for (i = 1; i <= n; i++) if (parts[i] ~ /\.\/build\/default\//) print parts[i]
}')
if [ -z "$examples" ]; then
  echo "no example lines in $readme" >&2
  exit 1
fi

status=0
while IFS= read -r line; do
  if ! (cd "$root" && bash -o pipefail -c "$line" > "$root/out" 2> "$root/err") \
     || [ -s "$root/err" ] || [ ! -s "$root/out" ]; then
    echo "README example failed: $line" >&2
    cat "$root/err" >&2
    status=1
  fi
done <<<"$examples"
exit $status
