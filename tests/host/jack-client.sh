#!/bin/bash
# The Standalone program as a JACK client, as a patchbay shows it: started
# with its audio setup on JACK (a private server on the dummy driver), it is
# a client named after its product. Its audio setup is read from the
# plug-ins' settings folder (~/.config/Tolvar/<product>.settings), and one
# that an earlier version left in ~/.config/<product>.settings is taken over.
#
# Usage: jack-client.sh STANDALONE PRODUCT_NAME
set -euo pipefail

program="$1"
name="$2"
work="$(mktemp -d /tmp/oro-jack-XXXXXX)"
server="oro-test-$$"
jack_pid=""
program_pid=""
cleanup() {
    [ -n "$program_pid" ] && kill -9 "$program_pid" 2> /dev/null || true
    [ -n "$jack_pid" ] && kill "$jack_pid" 2> /dev/null && wait "$jack_pid" 2> /dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

# Nothing of the user's: a home of its own, and a server only this test knows.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" JACK_DEFAULT_SERVER="$server"
mkdir -p "$HOME"
jackd --no-realtime -n "$server" -d dummy -r 48000 -p 256 > "$work/jackd.log" 2>&1 &
jack_pid=$!
for _ in $(seq 50); do
    timeout 5 jack_lsp -s "$server" > /dev/null 2>&1 && break
    sleep 0.2
done
timeout 5 jack_lsp -s "$server" > /dev/null 2>&1 || { cat "$work/jackd.log"; fail "jackd did not start"; }

setup() {
    mkdir -p "$(dirname "$1")"
    cat > "$1" << 'SETUP'
<?xml version="1.0" encoding="UTF-8"?>
<PROPERTIES>
  <VALUE name="audioSetup">
    <DEVICESETUP deviceType="JACK" audioOutputDeviceName="system" audioInputDeviceName="system"
                 audioDeviceRate="48000" audioDeviceBufferSize="256"/>
  </VALUE>
</PROPERTIES>
SETUP
}

# Started, it shows as a client named after the product within 20 s.
client_appears() {
    timeout --kill-after=5 60 "$program" > "$work/program.log" 2>&1 &
    program_pid=$!
    local ports=""
    for _ in $(seq 100); do
        ports="$(timeout 5 jack_lsp -s "$server" 2> /dev/null || true)"
        grep -q "^$name:" <<< "$ports" && break
        sleep 0.2
    done
    kill "$program_pid" 2> /dev/null || true
    wait "$program_pid" 2> /dev/null || true
    program_pid=""
    echo "$ports" | sed 's/^/  /'
    grep -q "^$name:" <<< "$ports" || { cat "$work/program.log"; fail "no JACK client named $name"; }
    ! grep -q "^JUCEJack" <<< "$ports" || fail "a client with the framework's name"
}

setup "$XDG_CONFIG_HOME/Tolvar/$name.settings"
client_appears
echo "$name: a JACK client of that name, its audio setup read from ~/.config/Tolvar/$name.settings"

rm -rf "$XDG_CONFIG_HOME"
setup "$XDG_CONFIG_HOME/$name.settings"
client_appears
[ -f "$XDG_CONFIG_HOME/Tolvar/$name.settings" ] || fail "the earlier settings were not taken over"
echo "$name: an audio setup in ~/.config/$name.settings taken over into ~/.config/Tolvar"
