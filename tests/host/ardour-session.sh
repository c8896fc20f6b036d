#!/usr/bin/env bash
# A real DAW: Debian's Ardour 7, headless (ardour7-lua on the Dummy backend),
# with one built VST3 bundle. Ardour's own scanner indexes the bundle; a
# session puts the plug-in on a stereo track, reads its controls, sets
# values through Ardour, chooses programs through Ardour's preset mechanism
# and saves; the session is opened again and its values compared (see
# ardour-session.lua).
#
#   ardour-session.sh ARDOUR_LUA VST3_SCANNER BUNDLE FACTS_PRINTER MODEL_ID
#
# Everything happens below a temporary home: Ardour's settings and plug-in
# cache, the session, and the only folder Ardour looks for VST3 bundles in.
# Every Ardour process runs under a timeout, so that a hang fails the test.
set -euo pipefail

ardour_lua="$1"
scanner="$2"
bundle="$3"
facts="$4"
model="$5"

name="$("$facts" "$model" name)"
home="$(mktemp -d /tmp/oro-ardour-XXXXXX)"
trap 'rm -rf "$home"' EXIT
export HOME="$home"
export XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache" XDG_DATA_HOME="$home/.local/share"
export VST3_PATH="$home/.vst3"
mkdir -p "$VST3_PATH" "$XDG_CONFIG_HOME/ardour7"
ln -s "$(cd "$bundle" && pwd)" "$VST3_PATH/$name.vst3"

# The Dummy backend is hidden unless the settings ask for it.
cat > "$XDG_CONFIG_HOME/ardour7/config" <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<Ardour>
  <Config>
    <Option name="hide-dummy-backend" value="0"/>
  </Config>
</Ardour>
EOF

# Ardour's scan: its scanner loads the bundle in a process of its own and
# writes the cache that the session reads.
echo "== Ardour's scan of $name"
scan_log="$home/scan.log"
if ! LD_LIBRARY_PATH="$(dirname "$scanner")" timeout 60 "$scanner" -v "$VST3_PATH/$name.vst3" > "$scan_log" 2>&1; then
    cat "$scan_log"
    echo "FAIL: Ardour's scanner failed or timed out"
    exit 1
fi
grep -q "Found Plugin: $name" "$scan_log" || { cat "$scan_log"; echo "FAIL: Ardour's scanner did not find $name"; exit 1; }

# The facts as Lua tables.
defaults="$("$facts" "$model" defaults | paste -sd, -)"
settings="$("$facts" "$model" settings | awk '{ printf "%s{ %s, %s }", (NR > 1 ? ", " : ""), $1, $2 }')"

run_step() {
    local step="$1"
    local script="$home/$step.lua"
    cat > "$script" <<EOF
STEP = "$step"
FOLDER = "$home/session"
SESSION = "oro"
PLUGIN = "$name"
DEFAULTS = { $defaults }
SETTINGS = { $settings }
dofile ("$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/ardour-session.lua")
EOF
    echo "== Ardour: $step the session"
    local log="$home/$step.log"
    local status=0
    timeout --kill-after=10 180 "$ardour_lua" "$script" > "$log" 2>&1 || status=$?
    grep -E "^(FAIL|RESULT)" "$log" || true
    if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
        tail -20 "$log"
        echo "FAIL: Ardour hung in step $step (killed after 180 s)"
        exit 1
    fi
    grep -q "^RESULT ok" "$log" || { tail -40 "$log"; echo "FAIL: step $step (exit $status)"; exit 1; }
}

run_step create
run_step reopen
echo "Ardour: $name scanned, inserted, set, programs chosen, saved and reopened"
