#!/bin/sh
# The files installed for the desktop, checked as the desktop reads them:
#
#   data_check.sh DATA_FOLDER BUILT_METAINFO
#
# the desktop entry and the AppStream metadata by their validators, the type
# of plan files by xmllint and by a MIME database built from it beside the
# system's, where a file named *.nqplan must have the type, a kind of JSON.
set -eu
data=$1
metainfo=$2

desktop-file-validate "$data/netquill.desktop"
grep -qx 'MimeType=application/x-netquill-plan;' "$data/netquill.desktop"
appstreamcli validate --no-net "$metainfo"
xmllint --noout "$data/netquill-mime.xml"

db=$(mktemp -d)
trap 'rm -rf "$db"' EXIT
mkdir -p "$db/mime/packages"
cp /usr/share/mime/packages/freedesktop.org.xml "$db/mime/packages/"
cp "$data/netquill-mime.xml" "$db/mime/packages/netquill.xml"
XDG_DATA_DIRS="$db" update-mime-database "$db/mime"
grep -qx 'application/x-netquill-plan application/json' "$db/mime/subclasses"
printf '{"format": "netquill-plan", "version": 1, "networks": []}\n' >"$db/lab.nqplan"
type=$(XDG_DATA_HOME="$db" XDG_DATA_DIRS="$db" gio info -a standard::content-type "$db/lab.nqplan" |
  sed -n 's/^ *standard::content-type: //p')
if [ "$type" != application/x-netquill-plan ]; then
  echo "lab.nqplan has the type '$type'" >&2
  exit 1
fi
echo "ok: desktop entry, metadata and application/x-netquill-plan"
