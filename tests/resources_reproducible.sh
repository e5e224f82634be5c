#!/bin/sh
# Usage: resources_reproducible.sh <make-resources> <resources-dir>
# Regenerates the pictures and icon into a fresh directory and compares them byte for byte with
# the checked-in copies, so a changed generator or a changed font or photograph package cannot
# go unnoticed.
set -eu
generator=$1
reference=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$generator" "$work/out"
status=0
for name in template.bmp instructions.bmp icon.ico; do
    if ! cmp "$reference/$name" "$work/out/$name"; then
        echo "$name differs from the generator's output; rerun make-resources (see resources/README.md)" >&2
        status=1
    fi
done
exit $status
