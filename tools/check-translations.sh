#!/usr/bin/env bash
# Checks that the dialog's translations are complete and up to date: lupdate
# over the sources must leave every .ts file as it is, and no entry may be
# unfinished, obsolete or vanished. After changing a text, bring the files
# up to date with `cmake --build build --target update_translations` (or the
# lupdate line below) and translate what it marks unfinished.
set -euo pipefail
cd "$(dirname "$0")/.."
# Qt 6's lupdate (Debian keeps it out of PATH, where a Qt 5 one may be).
lupdate=/usr/lib/qt6/bin/lupdate
[ -x "$lupdate" ] || lupdate=$(command -v lupdate6 || command -v lupdate || true)
[ -n "$lupdate" ] || { echo "lupdate not found: install qt6-l10n-tools" >&2; exit 1; }

workdir=$(mktemp -d)
trap 'rm -rf "$workdir"' EXIT
status=0
for ts in src/dialog/translations/*.ts; do
  copy="$workdir/$(basename "$ts")"
  cp "$ts" "$copy"
  # The same options as the update_translations target (src/dialog/CMakeLists.txt).
  "$lupdate" -silent -locations none -source-language ja -target-language "$(basename "$ts" .ts | sed 's/^vexa_//')" \
    -I src src/dialog -ts "$copy"
  if ! diff -u "$ts" "$copy"; then
    echo "$ts is out of date with the sources" >&2
    status=1
  fi
  if grep -nE 'type="(unfinished|obsolete|vanished)"' "$copy"; then
    echo "$ts has unfinished or stale entries" >&2
    status=1
  fi
done
[ "$status" -eq 0 ] && echo "Translations complete and up to date."
exit "$status"
