#!/usr/bin/env bash
# lv2info (lilv) finds the bundle and describes the plug-in; its parameters
# are lv2:Parameter resources named after the parameters, one each; its
# class is the equalisers'; lv2bench runs it. The URI and the parameters
# expected are the model's facts (FACTS prints them).
#   check-lv2.sh LV2INFO LV2BENCH BUNDLE FACTS MODEL_ID
set -euo pipefail
lv2info="$1" lv2bench="$2" bundle="$3" facts="$4" id="$5"
uri="$("$facts" "$id" lv2-uri)"
expected="$("$facts" "$id" parameters | sort)"
count="$(echo "$expected" | wc -l)"
# The world holds the bundle under test and LV2's own core description
# (from lv2-dev), which names the plug-in classes; nothing else installed.
core="$(mktemp -d)"
trap 'rm -rf "$core"' EXIT
[ -d /usr/lib/lv2/core.lv2 ] && ln -s /usr/lib/lv2/core.lv2 "$core/core.lv2"
export LV2_PATH="$(dirname "$bundle"):$core"
info="$("$lv2info" "$uri")"
printf '%s\n' "$info" | sed -n 1,12p
grep -q "Name: *ORO-QL" <<< "$info" || { echo "lilv does not describe $uri"; exit 1; }
# Filed with the equalisers, the author reachable by mail.
grep -q "Class: *Equaliser Plugin" <<< "$info" || { echo "not an equaliser to lilv"; exit 1; }
grep -q "Author Email: *mailto:support@tolvar.example" <<< "$info" || { echo "no author address"; exit 1; }

# Its twelve programs are described, which marks them as its own presets.
manifest="$bundle/manifest.ttl"
[ "$(grep -c 'a pset:Preset' "$manifest")" -eq 12 ] || { echo "expected 12 presets"; exit 1; }
[ "$(grep -c 'rdfs:comment "One of the twelve programs' "$manifest")" -eq 12 ] || { echo "presets without a description"; exit 1; }

ttl="$bundle/dsp.ttl"
parameters="$(grep -B1 'a lv2:Parameter' "$ttl" | grep -o '^plug:[A-Za-z0-9_]*' | sort)"
echo "parameters: $(echo $parameters)"
[ "$(echo "$parameters" | wc -l)" -eq "$count" ] || { echo "expected $count parameters"; exit 1; }
[ "$(echo "$parameters" | uniq | wc -l)" -eq "$count" ] || { echo "parameter names repeat"; exit 1; }
[ "$parameters" = "$(echo "$expected" | sed 's/^/plug:/')" ] || { echo "expected the parameters $(echo $expected)"; exit 1; }
"$lv2bench" -n 48000 "$uri"
