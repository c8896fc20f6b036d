#!/usr/bin/env bash
# install-new.sh SOURCE TARGET
# Puts a copy of SOURCE at TARGET only when nothing of any kind holds that
# name (a file, a folder, a link, even one that leads nowhere): a name that is
# taken belongs to the user and is left as it is. The copy is made beside the
# target and linked into place, which fails instead of replacing anything that
# appeared meanwhile. Exit status: 0 installed, 1 left alone.
set -uo pipefail
source="$1"
target="$2"

[ -e "$target" ] || [ -L "$target" ] && exit 1
folder="$(dirname "$target")"
mkdir -p "$folder" 2> /dev/null || exit 1
temporary="$(mktemp "$folder/.oro-install.XXXXXX" 2> /dev/null)" || exit 1
trap 'rm -f "$temporary"' EXIT
cp "$source" "$temporary" 2> /dev/null && chmod 644 "$temporary" && ln "$temporary" "$target" 2> /dev/null
