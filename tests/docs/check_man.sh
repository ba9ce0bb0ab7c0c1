#!/usr/bin/env bash
# Checks every manual page under a man directory (man1/, man3/, ...): groff
# formats it without a warning, `man -l` renders it within 80 columns, and
# `man -M` finds it by name, as a reader would look it up. A program's page
# is a page of its own, which `man -l` reads from any folder; only the
# library's function names are ".so" links to its page.
#   check_man.sh MANDIR
set -euo pipefail
cd "$1"
shopt -s nullglob
pages=(man*/*.[0-9])
if [ ${#pages[@]} -eq 0 ]; then
  echo "no manual pages under $1" >&2
  exit 1
fi

status=0
fail() { echo "$page: $*" >&2; status=1; }
for page in "${pages[@]}"; do
  name=$(basename "$page"); section=${name##*.}; name=${name%.*}
  # From the man directory, so that ".so man3/roomgrid.3" links resolve.
  if ! warnings=$(groff -man -Tutf8 -ww -z "$page" 2>&1) || [ -n "$warnings" ]; then
    fail "groff: $warnings"
  fi
  if ! text=$(MANWIDTH=80 man -l -P cat "$page" 2>&1) || ! grep -q '^NAME' <<<"$text"; then
    fail "man -l: $text"
  fi
  if [ "$(wc -L <<<"$text")" -gt 80 ]; then
    fail "lines wider than 80 columns at MANWIDTH=80"
  fi
  if [ "$section" = 1 ]; then
    if head -n 1 "$page" | grep -q '^\.so '; then
      fail "a .so link, which man -l resolves against the current folder"
    elif ! (cd / && MANWIDTH=80 man -l -P cat "$OLDPWD/$page" 2>&1) | grep -q '^NAME'; then
      fail "man -l does not read it from /"
    fi
  fi
  if ! found=$(MANWIDTH=80 man -M "$PWD" -P cat "$section" "$name" 2>&1) \
     || [ "$found" != "$text" ]; then
    fail "man -M does not find it under its name"
  fi
done
exit $status
