#!/usr/bin/env python3
"""Writes the C source and the linker version script of a stand-in library:
every symbol that the given files import from the real library, as a
function that fails (returns 0, NULL or false; -1 where 0 means success) or
as zeroed data of the real size, under the real library's symbol versions.

Usage: portmaster_stub.py <readelf> <real library> <out.c> <out.map> <importer>...
"""
import re
import subprocess
import sys

# int functions of the stubbed libraries whose 0 means success (FLUID_OK,
# PulseAudio's simple calls): they fail with -1. Any other function, and
# every one not known here, returns 0 (NULL, false).
MINUS_ONE = re.compile(r"^(fluid_(player|synth|settings)_(?!get_settings$)\w+|"
                       r"pa_simple_(write|flush|drain|read))$")


def dynamic_symbols(readelf, path):
    """(type, size, section, name, version) of each dynamic symbol."""
    out = subprocess.run([readelf, "-W", "--dyn-syms", path], capture_output=True,
                         text=True, check=True).stdout
    for line in out.splitlines():
        cols = line.split()
        if len(cols) < 8 or not cols[0].rstrip(":").isdigit():
            continue
        name, _, version = cols[7].partition("@")
        yield cols[3], int(cols[2], 0), cols[6], name, version.lstrip("@")


def main():
    if len(sys.argv) < 6:
        print(__doc__, file=sys.stderr)
        return 2
    readelf, real, out_c, out_map, importers = *sys.argv[1:5], sys.argv[5:]
    defined = {name: (kind, size, version)
               for kind, size, section, name, version in dynamic_symbols(readelf, real)
               if section != "UND" and kind in ("FUNC", "IFUNC", "OBJECT") and name}
    wanted = {}
    for importer in importers:
        for kind, size, section, name, version in dynamic_symbols(readelf, importer):
            if section != "UND" or name not in defined:
                continue
            # A versioned import names its library by the version.
            if version and version != defined[name][2]:
                continue
            wanted[name] = defined[name]
    if not wanted:
        print(f"no symbol of {real} is imported by {' '.join(importers)}", file=sys.stderr)
        return 1
    lines = [f"/* Made by portmaster_stub.py from {real.rsplit('/', 1)[-1]}'s symbols. */"]
    versions = {}
    for name in sorted(wanted):
        kind, size, version = wanted[name]
        if kind == "OBJECT":
            lines.append(f"unsigned char {name}[{max(size, 1)}];")
        else:
            lines.append(f"long {name}(void) {{ return {-1 if MINUS_ONE.match(name) else 0}; }}")
        versions.setdefault(version, []).append(name)
    with open(out_c, "w") as f:
        f.write("\n".join(lines) + "\n")
    # Unversioned symbols go with the first version when there are versions.
    plain = versions.pop("", [])
    nodes = sorted(versions) or [""]
    with open(out_map, "w") as f:
        for i, node in enumerate(nodes):
            names = versions.get(node, []) + (plain if i == 0 else [])
            body = "".join(f" {n};" for n in names)
            local = " local: *;" if i == 0 else ""
            f.write(f"{node} {{ global:{body}{local} }};\n".lstrip())
    return 0


if __name__ == "__main__":
    sys.exit(main())
