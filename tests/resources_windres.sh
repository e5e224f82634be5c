#!/bin/sh
# Usage: resources_windres.sh <resources-dir>
# Compiles caption-game.rc the way a MinGW build would and checks that the icon group, the
# version block and the manifest all come out, in Chinese (PRC). A missing windres is a failure,
# not a skip: nothing else on Linux notices a broken .rc file.
set -eu
resources=$1
windres=i686-w64-mingw32-windres

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

command -v "$windres" >/dev/null 2>&1 || fail "$windres not found (install binutils-mingw-w64-i686)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# windres preprocesses with the cross compiler when there is one; without it the host's cpp
# does the same job for a file that includes nothing.
set --
if ! command -v i686-w64-mingw32-gcc >/dev/null 2>&1; then
    command -v cpp >/dev/null 2>&1 || fail "no C preprocessor for windres"
    set -- --preprocessor=cpp
fi

# Compile from another directory: the icon and the manifest must be found next to the .rc file.
cd "$work"
"$windres" "$@" -O coff -o caption-game.o "$resources/caption-game.rc" || fail "windres -O coff failed"
"$windres" "$@" -O res -o caption-game.res "$resources/caption-game.rc" || fail "windres -O res failed"
[ -s caption-game.o ] || fail "empty object file"
i686-w64-mingw32-objdump -h caption-game.o 2>/dev/null | grep -q '\.rsrc' ||
    [ "$(head -c 2 caption-game.o | od -An -tx1 | tr -d ' ')" = "4c01" ] ||
    fail "caption-game.o is not an i386 COFF object with resources"
"$windres" -i caption-game.res -O rc -o decompiled.rc || fail "cannot read back caption-game.res"

expect() {
    grep -Eq -- "$1" decompiled.rc || fail "compiled resources lack: $2"
}

expect '^1 14 /\* RT_GROUP_ICON \*/' "icon group 1"
expect 'Has 3 elements' "three icon images"
# Group entries read "width height colours pad", planes, bits; sizes are printed in octal.
for size in 16:020 32:040 48:060; do
    octal=${size#*:}
    expect "\"\\\\$octal\\\\$octal\\\\020\\\\000\", 1, 4," "a ${size%:*} px 16-colour icon image"
done
[ "$(grep -c 'RT_ICON \*/' decompiled.rc)" -eq 3 ] || fail "expected exactly three RT_ICON resources"

expect '^1 VERSIONINFO' "version block 1"
expect '^ *FILEVERSION 1, 0, 0, 0$' "FILEVERSION 1,0,0,0"
expect '^ *PRODUCTVERSION 1, 0, 0, 0$' "PRODUCTVERSION 1,0,0,0"
expect '^ *FILEOS 0x4$' "FILEOS VOS__WINDOWS32"
expect '^ *FILETYPE 0x1$' "FILETYPE VFT_APP"
if grep -Eq '^ *FILEFLAGS ' decompiled.rc; then
    expect '^ *FILEFLAGS 0x0$' "FILEFLAGS 0"
fi
expect 'BLOCK "080404B0"' "the Chinese (PRC) Unicode string table"
expect 'VALUE "FileVersion", "1\.0\.0\.0"' "FileVersion 1.0.0.0"
expect 'VALUE "ProductVersion", "1\.0\.0\.0"' "ProductVersion 1.0.0.0"
expect 'VALUE "OriginalFilename", "caption-game\.exe"' "OriginalFilename"
expect 'VALUE "Translation", 0x804, 1200' "Translation 0x804, 1200"

# The Chinese texts must arrive as the same characters, which only happens when windres reads
# the file as UTF-8.
for key in FileDescription ProductName; do
    text=$(sed -n "s/.*VALUE \"$key\", \"\\(.*\\)\".*/\\1/p" "$resources/caption-game.rc")
    [ -n "$text" ] || fail "no $key in caption-game.rc"
    utf16=$(printf '%s' "$text" | iconv -f UTF-8 -t UTF-16LE | od -An -v -tx2 |
        tr -s ' \n' ' ' | sed 's/^ //; s/ $//; s/ /\\x/g')
    grep -Fq "VALUE \"$key\", L\"\\x$utf16\"" decompiled.rc ||
        fail "$key did not survive as UTF-16 text"
done

expect '^1 24 /\* RT_MANIFEST \*/' "manifest as resource 1 of type 24"
grep -aFq '6595b64144ccf1df' caption-game.res || fail "manifest text not in caption-game.res"
grep -aFq 'Microsoft.Windows.Common-Controls' caption-game.o || fail "manifest text not in caption-game.o"

# windres names the language once, before the first resource, and again whenever it changes.
expect '^LANGUAGE 4, 2$' "language Chinese (PRC)"
[ "$(grep -c '^LANGUAGE ' decompiled.rc)" -eq 1 ] || fail "some resources are not in Chinese (PRC)"

echo "caption-game.rc compiles with the icon, version block and manifest"
