#!/usr/bin/env bash
# Checks the Debian package that tools/package.sh made, as CI does, without
# installing it: lintian finds no error and no warning (its overrides are in
# packaging/debian/lintian-overrides, each with its reason), the package
# holds exactly the files of packaging/debian/contents, its AppStream
# metadata and menu entry pass their validators, and, unpacked into a
# scratch folder (dpkg -x), vexa-cli solves the sample puzzles and vexa
# starts offscreen and keeps running until `timeout` ends it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-packages.sh lintian appstream desktop-file-utils

shopt -s nullglob
debs=(build-package/vexa_*.deb)
if [ ${#debs[@]} -ne 1 ]; then
  echo "check-package.sh: expected one build-package/vexa_*.deb (run tools/package.sh), found ${#debs[@]}" >&2
  exit 1
fi
deb=${debs[0]}
fail() {
  echo "check-package.sh: $*" >&2
  exit 1
}

echo "== lintian $deb"
lintian --fail-on error,warning --display-info "$deb" || fail "lintian reported an error or a warning"

echo "== contents"
# Every file and folder the package installs, against the list it should
# hold: nothing missing, nothing extra (no library, header or test).
diff -u <(grep -v '^#' packaging/debian/contents) <(dpkg-deb --fsys-tarfile "$deb" | tar -t | sed 's|^\./|/|; s|/$||' | grep -v '^/\?$' | LC_ALL=C sort) ||
  fail "the package's files differ from packaging/debian/contents"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root/unpacked"
unpacked=$root/unpacked

echo "== appstreamcli validate"
appstreamcli validate --no-net "$unpacked/usr/share/metainfo/org.vexa.Vexa.metainfo.xml" ||
  fail "appstreamcli validate failed"
# The metadata against the files beside it: the menu entry it launches, the icon.
appstreamcli validate-tree --no-net "$unpacked" || fail "appstreamcli validate-tree failed"
echo "== desktop-file-validate"
desktop-file-validate "$unpacked/usr/share/applications/org.vexa.Vexa.desktop" ||
  fail "desktop-file-validate failed"

# The unpacked programs run on the system's Qt, found by the default library
# path: the package sets no RPATH and the check sets no LD_LIBRARY_PATH.
mkdir "$root/work"
cd "$root/work"
echo "== vexa-cli on the sample puzzles"
sample=$OLDPWD/data/samples/sample.txt
env -u LD_LIBRARY_PATH "$unpacked/usr/bin/vexa-cli" --csv "$sample" >cli.csv || fail "vexa-cli exited with $?"
cat cli.csv
# The first puzzle is solved by the rules alone, the second by the search,
# which records its one solution in kaito.txt.
grep -q '^1,17,24,.*,2,complete,,$' cli.csv || fail "vexa-cli: puzzle 1 did not end complete at level 2"
grep -q '^2,17,5,0 0 0 2 3,3,solved,1,$' cli.csv || fail "vexa-cli: puzzle 2 was not solved by the search"
[ "$(grep -c '^ [1-9]\(, [1-9]\)\{8\}$' kaito.txt)" = 9 ] || fail "vexa-cli: kaito.txt does not hold one solution"

echo "== vexa starts offscreen"
rm -f kaito.txt
status=0
env -u LD_LIBRARY_PATH QT_QPA_PLATFORM=offscreen timeout 3 "$unpacked/usr/bin/vexa" || status=$?
# 124: still running when timeout ended it, so the dialog was up. The dialog
# empties its solution record as it is built: kaito.txt shows it got that far.
[ "$status" = 124 ] || fail "vexa ended by itself with status $status instead of running until the timeout"
[ -f kaito.txt ] && [ ! -s kaito.txt ] || fail "vexa did not create an empty kaito.txt"

echo "check-package.sh: $deb passed"
