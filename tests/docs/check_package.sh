#!/usr/bin/env bash
# Builds the .tar.gz and .deb packages from a configured and built tree,
# unpacks the tar into a temporary prefix and uses everything from there as
# a user would: the three programs, the manual pages, and the library linked
# from C with pkg-config to build the carve example.
#   check_package.sh BUILD_DIR BINDIR LIBDIR INCLUDEDIR MANDIR DOCDIR
# The C compiler and its flags come from $CC and $CFLAGS.
set -euo pipefail
build=$1 bindir=$2 libdir=$3 includedir=$4 mandir=$5 docdir=$6
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "$*" >&2; exit 1; }

if ! cpack --config "$build/CPackConfig.cmake" -G "TGZ;DEB" -B "$tmp/out" > "$tmp/cpack.log" 2>&1; then
  cat "$tmp/cpack.log" >&2
  fail "cpack failed"
fi
shopt -s nullglob
tars=("$tmp"/out/*.tar.gz) debs=("$tmp"/out/*.deb)
[ ${#tars[@]} -eq 1 ] && [ ${#debs[@]} -eq 1 ] || fail "want one .tar.gz and one .deb, got: $(ls "$tmp/out")"

prefix=$tmp/prefix
mkdir "$prefix"
tar -xzf "${tars[0]}" -C "$prefix" --strip-components=1

for f in "$bindir/radixwide" "$bindir/radixnarrow" "$bindir/nibblepack" \
         "$libdir/libroomgrid.a" "$libdir/pkgconfig/roomgrid.pc" \
         "$libdir/cmake/roomgrid/roomgridConfig.cmake" "$includedir/roomgrid.h" \
         "$mandir/man1/radixwide.1" "$mandir/man1/radixnarrow.1" \
         "$mandir/man1/nibblepack.1" "$mandir/man3/roomgrid.3" \
         "$mandir/man3/set_region.3" "$docdir/examples/carve.c" \
         "$docdir/examples/show.c" "$mandir/man3/load_map.3" "$docdir/LICENSE"; do
  [ -f "$prefix/$f" ] || fail "the tar lacks $f"
done
licence=$(dirname "$0")/../../LICENSE
cmp -s "$licence" "$prefix/$docdir/LICENSE" || fail "the tar's LICENSE is not the source tree's"

for prog in radixwide radixnarrow; do
  got=$(echo "33 1" | "$prefix/$bindir/$prog")
  [ "$got" = "19999999 80000000" ] || fail "$prog printed '$got'"
done
got=$(printf '@ ################\n@ ##.....#########\n@ ##.....########.\n' | "$prefix/$bindir/nibblepack")
[ "$got" = $'ffff\nc1ff\nc1fe' ] || fail "nibblepack printed '$got'"

for page in radixnarrow nibblepack roomgrid save_map; do
  man -M "$prefix/$mandir" -P cat "$page" 2>&1 | grep -q '^NAME' || fail "man $page fails in the tar"
done

# The example, built from its installed source against the unpacked library.
export PKG_CONFIG_PATH=$prefix/$libdir/pkgconfig
for example in carve show; do
  # shellcheck disable=SC2046,SC2086  # flags are word lists
  "${CC:-cc}" ${CFLAGS:-} "$prefix/$docdir/examples/$example.c" -o "$tmp/$example" \
    $(pkg-config --cflags --libs --static roomgrid)
done
"$(dirname "$0")/check_example.sh" "$tmp/carve" "$prefix/$bindir/nibblepack" "$tmp/show" \
  || fail "carve and show, built from the installed tree, and nibblepack disagree"

# The Debian package holds the same tree under /usr.
info=$(dpkg-deb --field "${debs[0]}" Package Version Depends)
grep -q '^Package: bitexact$' <<<"$info" || fail "deb: $info"
contents=$(dpkg-deb --contents "${debs[0]}")
# Debian compresses the manual pages and keeps a changelog and a copyright
# file beside them.
for f in "$bindir/radixwide" "$includedir/roomgrid.h" "$libdir/pkgconfig/roomgrid.pc" \
         "$mandir/man3/roomgrid.3.gz" "$docdir/changelog.gz" "$docdir/copyright"; do
  grep -q " \./usr/$f\$" <<<"$contents" || fail "the deb lacks /usr/$f"
done
# Its copyright file holds the licence, as Debian writes it: the text of
# LICENSE from "Permission" on, each line indented by a space, a blank line
# as " ."; and no LICENSE beside it.
if grep -q " \./usr/$docdir/LICENSE\$" <<<"$contents"; then
  fail "the deb carries LICENSE beside its copyright file"
fi
copyright=$(dpkg-deb --fsys-tarfile "${debs[0]}" | tar -xO "./usr/$docdir/copyright")
grep -qx 'License: Expat' <<<"$copyright" || fail "the deb's copyright file names no Expat licence"
expected=$(sed -n '/^Permission/,$p' "$licence" | sed 's/^/ /; s/^ $/ ./')
[ "$(tail -n "$(wc -l <<<"$expected")" <<<"$copyright")" = "$expected" ] \
  || fail "the deb's copyright file does not end with the text of LICENSE"
