#!/usr/bin/env bash
# The factory preset install step never overwrites, never follows a link and
# never stops the install: every name that is taken, by anything, is kept, and
# a copy that could not be made is told apart from a kept one.
#   install-new-test.sh INSTALL_NEW_SCRIPT
set -uo pipefail
install_new="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
echo factory > source
fail() { echo "FAIL: $*"; exit 1; }

mkdir presets far
echo mine > presets/Mine.to7p
ln -s "$work/far/created-through-link" presets/Dangling.to7p
ln -s "$work/far/secret" presets/Linked.to7p
echo secret > far/secret
mkdir presets/Folder.to7p
mkfifo presets/Pipe.to7p
ln -s "$work/far/nowhere" presets/Sub
touch presets/File
long="$(printf 'n%.0s' $(seq 1 256))"
# name: expected status (0 installed, 1 kept, 2 failed: a name longer than the
# file system takes is no user's file)
cases=("Mine.to7p:1" "Dangling.to7p:1" "Linked.to7p:1" "Folder.to7p:1" "Pipe.to7p:1" "Sub/In.to7p:1" "File/In.to7p:1"
       "New.to7p:0" "Deep/Er/New.to7p:0" "Spaced name é.to7p:0" "$long:2")
for entry in "${cases[@]}"; do
    name="${entry%:*}"
    [ ${#name} -gt 40 ] && shown="${name:0:40}..." || shown="$name"
    expected="${entry##*:}"
    timeout 10 "$install_new" source "presets/$name"
    status=$?
    [ "$status" = "$expected" ] || fail "$shown: status $status, expected $expected"
done

[ "$(cat presets/Mine.to7p)" = mine ] || fail "a user's file was overwritten"
[ "$(cat far/secret)" = secret ] || fail "written through a link"
[ ! -e far/created-through-link ] || fail "created through a dangling link"
[ ! -e far/nowhere ] || fail "a folder was made through a dangling link"
[ -p presets/Pipe.to7p ] || fail "the pipe was replaced"
for name in New.to7p Deep/Er/New.to7p "Spaced name é.to7p"; do
    [ "$(cat "presets/$name")" = factory ] || fail "$name not installed"
done
leftovers="$(find presets -name '.oro-install.*')"
[ -z "$leftovers" ] || fail "temporaries left: $leftovers"
echo "install-new: every taken name kept, new names installed"
