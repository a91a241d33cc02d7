#!/usr/bin/env bash
# The lesson file type as a file manager sees it once installed, in a scratch prefix: update-mime-database
# takes the description without a complaint and maps *.qvl, the magic and the icon to the type, and
# update-desktop-database lists the program as the one that opens it.
set -euo pipefail
pkg=$(cd "$(dirname "$0")" && pwd)
id=io.github.quelvar.Quelvar
type=application/x-quelvar-lesson
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
mkdir -p "$prefix/mime/packages" "$prefix/applications"
cp "$pkg/$id.mime.xml" "$prefix/mime/packages/$id.xml"
cp "$pkg/$id.desktop" "$prefix/applications/"

fail() { echo "FAIL: $*" >&2; exit 1; }

# -V reports what it reads; its complaints about the description are the ones that matter.
log=$(update-mime-database -V "$prefix/mime" 2>&1) || fail "update-mime-database: $log"
if grep -Ei "warning|error|fail|unknown|invalid" <<<"$log"; then fail "update-mime-database complained"; fi

grep -qx "[0-9]*:$type:\*\.qvl" "$prefix/mime/globs2" || fail "*.qvl is not $type in globs2"
grep -qx "$type:$id" "$prefix/mime/icons" || fail "the icon of $type is not $id"
grep -qx "$type application/json" "$prefix/mime/subclasses" || fail "$type is not a kind of JSON"
grep -qa "\[60:$type\]" "$prefix/mime/magic" || fail "no magic for $type"
grep -qa '"format": "quelvar-lesson"' "$prefix/mime/magic" || fail "the magic does not look for the format name"
xml=$prefix/mime/${type}.xml
grep -q "Quelvar 课件" "$xml" || fail "no Chinese comment in $xml"

update-desktop-database "$prefix/applications" || fail "update-desktop-database"
grep -qx "$type=$id.desktop;" "$prefix/applications/mimeinfo.cache" || fail "$id.desktop does not open $type"
echo "ok: $type (*.qvl) with icon $id, opened by $id.desktop"
