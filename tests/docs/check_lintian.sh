#!/usr/bin/env bash
# Builds the Debian package from a configured and built tree and runs lintian
# on it: any error or warning fails. Exits 77 (the test is skipped) when
# lintian is not installed.
#   check_lintian.sh BUILD_DIR
set -euo pipefail
build=$1
command -v lintian > /dev/null || { echo "lintian is not installed"; exit 77; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Staged under a group-writable umask, so that the package's modes are
# seen to come from the staging, not from whoever runs the test.
umask 002
if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$tmp/out" > "$tmp/cpack.log" 2>&1; then
  cat "$tmp/cpack.log" >&2
  echo "cpack failed" >&2
  exit 1
fi
# Tags below warning level are shown but do not fail.
lintian --fail-on error,warning "$tmp"/out/*.deb
