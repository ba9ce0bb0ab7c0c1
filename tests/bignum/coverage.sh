#!/usr/bin/env bash
# Runs the library's test executables, built with clang's source-based
# coverage and asserts off (the coverage preset), as CTest runs them: each
# with --lowered, then at the crossovers in force with FILTER, CTest's filter
# for those runs. One line per run says what runs and, after it, the
# executable's summary and the seconds taken. Then it prints the coverage
# of the library's sources: llvm-cov's summary per file (lines, regions,
# branches), then every decision not taken both ways, as file:line:column,
# the way never taken and the line. A decision is counted over all the
# runs, so it is taken both ways when any run takes each way.
#
# Usage: coverage.sh LLVM_PROFDATA LLVM_COV PROFILE_DIR SOURCE_DIR FILTER EXECUTABLE...
set -euo pipefail

profdata=$1 cov=$2 dir=$3 src=$4 filter=$5
shift 5

rm -rf "$dir"
mkdir -p "$dir"
# llvm-cov takes the first executable as such, the others after -object
objects=("$1")
runs=$((2 * $#)) run=0
# Runs the executable $1 with the arguments after it, profiles named $2.
profile() {
    local exe=$1 name=$2
    shift 2
    run=$((run + 1))
    echo "coverage run $run/$runs: $(basename "$exe") $*"
    local start=$SECONDS
    # %p: the death tests' children write profiles of their own (or none,
    # when they abort); --gtest_brief=1 prints failures and the totals only
    LLVM_PROFILE_FILE="$dir/$name-%p.profraw" "$exe" "$@" --gtest_brief=1
    echo "  $((SECONDS - start)) s"
}
for exe in "$@"; do
    profile "$exe" "$(basename "$exe")-lowered" --lowered
    profile "$exe" "$(basename "$exe")" "--gtest_filter=$filter"
    [ "$exe" = "$1" ] || objects+=(-object "$exe")
done
echo "merging the profiles and reading them"
"$profdata" merge -o "$dir/tests.profdata" "$dir"/*.profraw

"$cov" report -instr-profile "$dir/tests.profdata" "${objects[@]}" "$src"
echo
echo "Decisions not taken both ways:"
"$cov" show -show-branches=count -use-color=false -instr-profile "$dir/tests.profdata" "${objects[@]}" "$src" |
    awk -v src="$(dirname "$src")/" '
    # a file header, "/path/file:"
    /^\/.*:$/ { file = substr($0, 1, length($0) - 1); sub(src, "", file); next }
    # a source line, "  NNN|  count|text"
    /^ *[0-9]+\|/ {
        n = $0; sub(/\|.*/, "", n); n += 0
        text = $0; sub(/^ *[0-9]+\|[^|]*\|/, "", text); sub(/^[ \t]+/, "", text)
        line[file ":" n] = text
        next
    }
    # "Branch (L:C): [True: t, False: f]", once per function that has it
    /Branch \(/ {
        s = $0; gsub(/[][(),:|]/, " ", s); split(s, w, " ")
        key = file ":" w[2] ":" w[3]
        if (!(key in seen)) { seen[key] = 1; order[++count] = key; at[key] = file ":" w[2] }
        if (w[5] != "0") t[key] = 1
        if (w[7] != "0") f[key] = 1
    }
    END {
        for (i = 1; i <= count; ++i) {
            k = order[i]
            if ((k in t) && (k in f)) continue
            way = (k in t) ? "never false" : (k in f) ? "never true" : "never reached"
            printf "  %-30s %-13s %s\n", k, way, line[at[k]]
            ++missed
        }
        printf "%d of %d decisions not taken both ways\n", missed, count
    }'
