#!/usr/bin/env python3
"""Writes the seed corpus of the fuzz targets (models/<id>/tests/fuzz-corpus)
from the record layouts: host state blocks, program blocks and preset files
of every model, in the current document format and the old binary format.
The models' descriptions come from the build's model list:

    python3 tools/make-fuzz-seeds.py build/main/tools/model-list/oro_model_list_artefacts/Release/oro_model_list
"""

import json
import os
import struct
import subprocess
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "models")


def product_version():
    """The version the product record (product.cmake) gives."""
    with open(os.path.join(ROOT, "..", "product.cmake")) as record:
        for line in record:
            if line.startswith("set(ORO_VERSION "):
                return line[len("set(ORO_VERSION "):].strip().rstrip(")")
    raise SystemExit("no ORO_VERSION in product.cmake")


VERSION = product_version()
KINDS = {"toggle": "b", "stepped": "s", "continuous": "c"}


def load_models(model_list):
    described = json.loads(subprocess.run([model_list], check=True, capture_output=True, text=True).stdout)
    return {key: dict(name=m["name"], extension=m["extension"], magic=m["legacyMagic"].encode("ascii"),
                      image=m["legacyImageSize"],
                      params=[(p["name"], KINDS[p["kind"]], p["steps"], p["default"]) for p in m["parameters"]])
            for key, m in described.items()}


def value_list(params):
    out = ""
    for name, kind, steps, default in params:
        if kind == "b":
            text, type_ = ("true" if default > 0 else "false"), "boolean"
        elif kind == "s":
            text, type_ = str(int(default * steps)), "number"
        else:
            text, type_ = "%.5f" % default, "number"
        out += '<Value property="%s" type="%s">%s</Value>' % (name, type_, text)
    return out


def head(m, extra=""):
    return ('<tolvarPatch version="1.0"><DeviceName>%s</DeviceName><Properties deviceProductID="com.tolvar.%s" '
            'deviceVersion="%s" presetVersion="2.0"%s>' % (m["name"], m["name"], VERSION, extra))


def channels(m):
    ext = m["extension"]
    return "".join('<Channel channel="%d" presetPath="Init%s">%s</Channel>' % (c, ext, value_list(m["params"])) for c in (0, 1))


def to_binary(text):
    data = text.encode("utf-8")
    return struct.pack("<II", 0x21324356, len(data)) + data + b"\0"


def image(m):
    values = [0.0 if name == "bypass" else default for name, _, _, default in m["params"]]
    body = m["magic"] + b"\0" + struct.pack("<H", 1) + bytes(28) + struct.pack("<%df" % len(values), *values)
    return body + bytes(m["image"] - len(body))


def program_block(m, slot=1):
    block = struct.pack("<HHi", 1, 0, slot)
    block += b"Init".ljust(260, b"\0") + b"Vocals\\Bright".ljust(260, b"\0")
    return block + image(m) + image(m)


def write(folder, name, data):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


if len(sys.argv) != 2:
    sys.exit(__doc__)
for key, m in load_models(sys.argv[1]).items():
    whole = head(m, ' activePreset="3"') + "".join(
        '<Preset preset="%d" activeChannel="%d">%s</Preset>' % (i, i % 2, channels(m)) for i in range(12)) + "</Properties></tolvarPatch>"
    program = head(m, ' activeChannel="1"') + channels(m) + "</Properties></tolvarPatch>"
    preset = head(m) + value_list(m["params"]) + "</Properties></tolvarPatch>"

    corpus = os.path.join(ROOT, key, "tests", "fuzz-corpus")
    state = os.path.join(corpus, "state")
    write(state, "document", to_binary(whole))
    write(state, "legacy", struct.pack("<6sH", b"", 1) + b"".join(program_block(m, i % 2) for i in range(12)))

    program_state = os.path.join(corpus, "program_state")
    write(program_state, "document", to_binary(program))
    write(program_state, "legacy", program_block(m))

    preset_file = os.path.join(corpus, "preset_file")
    write(preset_file, "document", ('<?xml version="1.0" encoding="UTF-8"?>\n' + preset).encode("utf-8"))
    write(preset_file, "legacy", image(m))

    # Inputs whose cost once grew faster than their size; kept so that every
    # run starts from them (each within the fuzzer's 64 KB input bound).
    limit = 60000
    hostile = {
        "text-lines": "<tolvarPatch>" + "a line of text\n" * ((limit - 40) // 15) + "</tolvarPatch>",
        "empty-elements": "<tolvarPatch>" + "<a/>" * ((limit - 40) // 4) + "</tolvarPatch>",
        "attributes": "<tolvarPatch " + " ".join('a%d="1"' % i for i in range((limit - 40) // 9)) + "/>",
        "deep-nesting": "<tolvarPatch>" + "<a>" * 64 + "x" * 1000 + "</a>" * 64 + "</tolvarPatch>",
        "long-preset-path": head(m, ' activePreset="0"') + '<Preset preset="0" activeChannel="0"><Channel channel="0" presetPath="'
        + "a\\" * ((limit - 2000) // 2) + 'x"/></Preset></Properties></tolvarPatch>',
    }
    hostile["distinct-names"] = "<tolvarPatch>" + "".join(
        "<e%d %s/>" % (e, " ".join('n%d="1"' % (40 * e + a) for a in range(40))) for e in range(60, 0, -1)) + "</tolvarPatch>"
    # Numbers that overflow inside a naive conversion.
    huge = "1e99999999999"
    hostile["hostile-numbers"] = (
        '<tolvarPatch version="1.0"><Properties deviceProductID="com.tolvar.%s" deviceVersion="%s" presetVersion="%s" '
        'activePreset="-2147483648"><Preset preset="0" activeChannel="-2147483648"><Channel channel="0" presetPath="P">%s</Channel>'
        '</Preset></Properties></tolvarPatch>' % (m["name"], VERSION, huge, "".join(
            '<Value property="%s" type="number">%s</Value>' % (name, v)
            for (name, _, _, _), v in zip(m["params"], [huge, "-2147483648", "99999999999999999999", "-1e400", "nan", "inf"] * 3))))
    for name, text in hostile.items():
        write(state, name, to_binary(text))
        write(preset_file, name, text.encode("utf-8"))
    write(program_state, "hostile-numbers", to_binary(hostile["hostile-numbers"].replace('activePreset="-2147483648"', 'activeChannel="-2147483648"')))
