#!/usr/bin/env bash
# install-new.sh SOURCE TARGET
# Puts a copy of SOURCE at TARGET only when nothing of any kind holds that
# name (a file, a folder, a link, even one that leads nowhere): a name that is
# taken belongs to the user and is left as it is, and so is a name below a
# file or a link of the user's. The copy is made beside the target and linked
# into place, which fails instead of replacing anything that appeared
# meanwhile.
# Exit status: 0 installed, 1 left alone (the name is taken), 2 failed (the
# folder, the copy or the link could not be made).
set -uo pipefail
source="$1"
target="$2"
taken=1
failed=2

[ -e "$target" ] || [ -L "$target" ] && exit $taken
folder="$(dirname "$target")"
if ! mkdir -p "$folder" 2> /dev/null; then
    part="$folder"
    while [ "$part" != / ] && [ "$part" != . ]; do
        if [ -L "$part" ] || { [ -e "$part" ] && [ ! -d "$part" ]; }; then
            exit $taken
        fi
        part="$(dirname "$part")"
    done
    exit $failed
fi
temporary="$(mktemp "$folder/.oro-install.XXXXXX" 2> /dev/null)" || exit $failed
trap 'rm -f "$temporary"' EXIT
cp "$source" "$temporary" 2> /dev/null && chmod 644 "$temporary" || exit $failed
ln "$temporary" "$target" 2> /dev/null && exit 0
# Something took the name meanwhile, or no link could be made (a file system
# without hard links, a name too long for it).
[ -e "$target" ] || [ -L "$target" ] && exit $taken
exit $failed
