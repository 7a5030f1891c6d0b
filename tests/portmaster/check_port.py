#!/usr/bin/env python3
"""Checks the PortMaster port.

The zip: its files and their names, port.json against the fields PortMaster
documents (version 4), gameinfo.xml, the screenshot, the README, the
launcher and the libraries (every one's needs met inside libs.aarch64/ but
the device's libSDL2, the C library and loader shipped, no SDL2 nor the
device's sound and display stacks, stand-ins for the libraries never called).

The submission's folder (ports/tessarine/ of PortMaster's repository): the
files PortMaster's submission check requires there (port.json, README.md,
gameinfo.xml, the screenshot, the launcher, the game's folder named as the
port) and nothing it does not know, and the same checks of those files.

Usage: check_port.py <tessarine.zip> <readelf>
       check_port.py --submission <folder>
       check_port.py --self-test <tessarine.zip> <folder>
The self-test breaks port.json in the ways a hand edit would, and the folder
by a file missing or one too many, and expects each broken copy to be
refused. Exit status 0 when all is well; each fault is one line on standard
error.
"""
import copy
import json
import os
import re
import shutil
import stat
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
import zipfile

PORT = "tessarine"
SCRIPT = "Tessarine.sh"
# PortMaster's genre names.
# The device's own sound and display stacks: its SDL2 loads the firmware's,
# which a copy in the port (first on the loader's path) would replace.
DEVICE_STACKS = re.compile(r"^lib(asound|pulse|pulsecommon-[\d.]+|jack|sndio|X11|X11-xcb|xcb|Xau|"
                           r"Xdmcp|wayland-\w+|dbus-1|systemd|udev|drm|gbm|EGL|GLESv2|GL)\.so")
# Libraries the game never calls, shipped as the port's stand-ins: they need
# no other library.
STAND_INS = ["libfluidsynth.so.3", "libopenal.so.1", "libpulse-simple.so.0"]
GENRES = {"action", "adventure", "arcade", "casino/card", "fps", "platformer", "puzzle",
          "racing", "rhythm", "rpg", "simulation", "sports", "strategy", "visual novel",
          "other"}
ARCHES = {"aarch64", "armhf", "x86_64"}
# attr's fields: name -> the types allowed.
ATTR = {
    "title": (str,), "porter": (list,), "desc": (str,), "desc_md": (str, type(None)),
    "inst": (str,), "inst_md": (str, type(None)), "genres": (list,), "image": (type(None),),
    "rtr": (bool,), "exp": (bool,), "runtime": (list, type(None)), "store": (list,),
    "availability": (str,), "reqs": (list,), "arch": (list,), "min_glibc": (str,),
}
REQUIRED_ATTR = {"title", "porter", "desc", "inst", "genres", "image", "rtr", "runtime",
                 "arch", "min_glibc", "reqs"}


def check_port_json(doc, zip_name, top_items):
    faults = []
    if not isinstance(doc, dict):
        return ["port.json is not an object"]
    for key in doc:
        if key not in {"version", "name", "items", "items_opt", "attr"}:
            faults.append(f"port.json: unknown field {key}")
    if doc.get("version") != 4:
        faults.append(f"port.json: version {doc.get('version')!r}, not 4")
    if doc.get("name") != zip_name:
        faults.append(f"port.json: name {doc.get('name')!r} is not the zip's {zip_name!r}")
    items = doc.get("items")
    if not isinstance(items, list) or sorted(items) != sorted(top_items):
        faults.append(f"port.json: items {items!r} are not the zip's {sorted(top_items)!r}")
    if doc.get("items_opt") not in (None, []):
        faults.append("port.json: items_opt names optional items the port does not have")
    attr = doc.get("attr")
    if not isinstance(attr, dict):
        return faults + ["port.json: no attr object"]
    for key in attr:
        if key not in ATTR:
            faults.append(f"port.json: unknown attr field {key}")
    for key in sorted(REQUIRED_ATTR):
        if key not in attr:
            faults.append(f"port.json: attr.{key} missing")
    for key, value in attr.items():
        if key in ATTR and not isinstance(value, ATTR[key]):
            faults.append(f"port.json: attr.{key} is {type(value).__name__}")
    if not attr.get("title", "").strip() or not attr.get("desc", "").strip():
        faults.append("port.json: empty title or desc")
    if not isinstance(attr.get("porter"), list) or not attr.get("porter") or \
            not all(isinstance(p, str) and p for p in attr["porter"]):
        faults.append("port.json: attr.porter is not a list of names")
    genres = attr.get("genres")
    if not isinstance(genres, list) or "puzzle" not in genres or \
            not all(g in GENRES for g in genres):
        faults.append(f"port.json: genres {genres!r} (PortMaster's lower-case names, puzzle)")
    arch = attr.get("arch")
    if not isinstance(arch, list) or "aarch64" not in arch or not set(arch) <= ARCHES:
        faults.append(f"port.json: arch {arch!r}")
    glibc = attr.get("min_glibc")
    if isinstance(glibc, str) and glibc and not re.fullmatch(r"2\.\d+", glibc):
        faults.append(f"port.json: min_glibc {glibc!r} is not a glibc version")
    if attr.get("rtr") is not True:
        faults.append("port.json: the port is ready to run (rtr)")
    if re.search(r"\d\s*[kKMG]i?B\b", attr.get("desc") or ""):
        faults.append("port.json: desc gives sizes, which PortMaster shows itself")
    return faults


# PortMaster's files beside the launcher and the game's folder, by the names
# its submission check knows them.
PORTMASTER_FILES = ["README.md", "gameinfo.xml", "port.json", "screenshot.png"]


def check_texts(read):
    """Checks PortMaster's four files and the launcher; read(name) gives the
    bytes of one of PORTMASTER_FILES or SCRIPT."""
    faults = check_port_json(json.loads(read("port.json")), f"{PORT}.zip", [SCRIPT, PORT])
    size = png_size(read("screenshot.png"))
    if size != (640, 480):
        faults.append(f"screenshot.png: {size}, not a 640 x 480 PNG")
    game = ET.fromstring(read("gameinfo.xml")).find("game")
    if game is None or game.findtext("path") != f"./{SCRIPT}" or \
            not game.findtext("name") or not game.findtext("desc"):
        faults.append("gameinfo.xml: no game with path, name and desc")
    readme = read("README.md").decode()
    for heading in ["## Notes", "## Controls", "## Compile", "## Licence", "## Sizes"]:
        if heading not in readme:
            faults.append(f"README.md: no {heading}")
    notes = readme.partition("## Notes")[2].partition("\n## ")[0]
    if "Thanks" not in notes or "://" not in notes:
        faults.append("README.md: the notes thank no one or name no source")
    if "@" in readme or " MB" not in readme:
        faults.append("README.md: a placeholder left where the sizes go")
    launcher = read(SCRIPT).decode()
    if not re.search(r'/ld-linux-aarch64\.so\.1"\s*\\?\s*--library-path', launcher):
        faults.append(f"{SCRIPT}: does not start the game through the port's loader")
    if re.search(r"^\s*export\s+LD_LIBRARY_PATH", launcher, re.M):
        faults.append(f"{SCRIPT}: exports LD_LIBRARY_PATH, which would hand the port's "
                      "libc.so.6 to the firmware's programs")
    for word in ["control.txt", "get_controls", "SDL_GAMECONTROLLERCONFIG", "$GPTOKEYB",
                 "pm_platform_helper", "pm_finish", "TESSARINE_SAVE_DIR", "CFW_GLIBC"]:
        if word not in launcher:
            faults.append(f"{SCRIPT}: no {word}")
    if re.search(r"\$GPTOKEYB\b.*\s-c\b", launcher):
        faults.append(f"{SCRIPT}: gptokeyb gets a mapping file, so it sends keys for buttons")
    for name in sorted(set(re.findall(r"\bTESSARINE_\w+", launcher)) - {"TESSARINE_SAVE_DIR"}):
        faults.append(f"{SCRIPT}: {name} is a hook for trying the port, not the device's")
    return faults


def check_submission(folder):
    """The folder PortMaster's repository holds for the port."""
    if not os.path.isdir(folder):
        return [f"{folder}: no such folder"]
    faults = []
    if os.path.basename(os.path.normpath(folder)) != PORT:
        faults.append(f"{folder}: the port's folder is not named {PORT}")
    have = sorted(os.listdir(folder))
    want = sorted(PORTMASTER_FILES + [SCRIPT, PORT])
    for name in sorted(set(want) - set(have)):
        faults.append(f"{folder}: no {name}")
    for name in sorted(set(have) - set(want)):
        faults.append(f"{folder}: {name} is not a file PortMaster knows there")
    if not os.path.isdir(os.path.join(folder, PORT)):
        faults.append(f"{folder}: {PORT} is not the game's folder")
    script = os.path.join(folder, SCRIPT)
    if os.path.isfile(script) and not os.stat(script).st_mode & stat.S_IXUSR:
        faults.append(f"{folder}: {SCRIPT} is not executable")
    for name in PORTMASTER_FILES:
        if os.path.exists(os.path.join(folder, PORT, name)):
            faults.append(f"{folder}: {PORT}/{name} as well: PortMaster's release build puts "
                          "its own copy there")
    if faults:
        return faults

    def read(name):
        with open(os.path.join(folder, name), "rb") as f:
            return f.read()
    return check_texts(read)


def png_size(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", data[16:24])


def needed(readelf, path):
    out = subprocess.run([readelf, "-d", path], capture_output=True, text=True).stdout
    return re.findall(r"\(NEEDED\).*\[(.*)\]", out)


def check_zip(path, readelf):
    faults = []
    zip_name = os.path.basename(path)
    with zipfile.ZipFile(path) as z:
        infos = {i.filename: i for i in z.infolist()}
        names = [n.rstrip("/") for n in infos]
        top = sorted({n.split("/")[0] for n in names})
        if top != sorted([SCRIPT, PORT]):
            faults.append(f"zip: top-level entries {top}, not {SCRIPT} and {PORT}/")
        if not re.fullmatch(r"[a-z0-9][a-z0-9._]*", PORT):
            faults.append(f"port name {PORT} breaks PortMaster's rule")
        for n in names:
            parts = n.split("/")
            if len(parts) > 2 and parts[1] in ("libs.aarch64", "licenses"):
                continue  # sonames and Debian's package names as they are
            leaf = parts[-1]
            if leaf != leaf.lower() and leaf not in (SCRIPT, "README.md"):
                faults.append(f"zip: {n} is not lower case")
        for must in PORTMASTER_FILES + ["tessarine", "media/config.tll", "media/level.txt",
                     "libs.aarch64/glibc/ld-linux-aarch64.so.1", "libs.aarch64/glibc/libc.so.6",
                     # The firmware's libraries the port's loader loads may
                     # need any of these and must not get the firmware's own.
                     "libs.aarch64/glibc/libpthread.so.0", "libs.aarch64/glibc/libdl.so.2",
                     "libs.aarch64/glibc/librt.so.1", "libs.aarch64/glibc/libm.so.6",
                     "libs.aarch64/libSDL-1.2.so.0", "licenses/tessarine.license",
                     "licenses/libc6.copyright", "licenses/libsdl1.2-compat.copyright"]:
            if f"{PORT}/{must}" not in infos:
                faults.append(f"zip: no {PORT}/{must}")
        for n in names:
            parts = n.split("/")
            if len(parts) > 1 and parts[1] == "conf":
                faults.append(f"zip: {n}: conf/ is the player's (an update must keep it)")
            if parts[-1] in ("opt.tll", "cont.tll"):
                faults.append(f"zip: {n} is a player's file")
        for exe in [SCRIPT, f"{PORT}/tessarine", f"{PORT}/libs.aarch64/glibc/ld-linux-aarch64.so.1"]:
            if exe in infos and not (infos[exe].external_attr >> 16) & stat.S_IXUSR:
                faults.append(f"zip: {exe} is not executable")
        if faults:
            return faults

        if zip_name != f"{PORT}.zip":
            faults.append(f"zip: named {zip_name}, not {PORT}.zip")
        faults += check_texts(lambda name: z.read(name if name == SCRIPT else f"{PORT}/{name}"))

        # The libraries: every need met inside the port, but SDL2's.
        with tempfile.TemporaryDirectory() as tmp:
            z.extractall(tmp)
            libs = os.path.join(tmp, PORT, "libs.aarch64")
            glibc = set(os.listdir(os.path.join(libs, "glibc")))
            others = {f for f in os.listdir(libs) if f != "glibc"}
            have = glibc | others
            if "libSDL2-2.0.so.0" in have:
                faults.append("libs.aarch64: ships libSDL2, which must be the device's")
            if "libc.so.6" in others or "ld-linux-aarch64.so.1" in others:
                faults.append("libs.aarch64: the C library beside the other libraries, where "
                              "a firmware's own loader would take it")
            for f in sorted(have):
                if DEVICE_STACKS.match(f):
                    faults.append(f"libs.aarch64: {f} is the device's own (sound or display)")
            for f in STAND_INS:
                if f in others and needed(readelf, os.path.join(libs, f)):
                    faults.append(f"libs.aarch64: {f} is the real library, not the port's "
                                  "stand-in")
            files = sorted(others) + [f"glibc/{f}" for f in sorted(glibc)] + ["../tessarine"]
            for f in files:
                for lib in needed(readelf, os.path.join(libs, f)):
                    if lib not in have and lib != "libSDL2-2.0.so.0":
                        faults.append(f"libs.aarch64: {lib} (needed by {os.path.basename(f)}) missing")
            sdl = needed(readelf, os.path.join(libs, "libSDL-1.2.so.0"))
            if any(lib.startswith(("libX11", "libasound", "libpulse")) for lib in sdl):
                faults.append("libs.aarch64: libSDL-1.2.so.0 is classic SDL 1.2, not sdl12-compat")
    return faults


def self_test(path, folder):
    with zipfile.ZipFile(path) as z:
        good = json.loads(z.read(f"{PORT}/port.json"))
    zip_name = os.path.basename(path)
    top = [SCRIPT, PORT]
    assert check_port_json(good, zip_name, top) == [], check_port_json(good, zip_name, top)

    def broken(change):
        doc = copy.deepcopy(good)
        change(doc)
        return doc
    cases = {
        "version 3": broken(lambda d: d.update(version=3)),
        "another zip's name": broken(lambda d: d.update(name="Tessarine.zip")),
        "an item missing": broken(lambda d: d.update(items=[SCRIPT])),
        "no min_glibc": broken(lambda d: d["attr"].pop("min_glibc")),
        "a misspelt field": broken(lambda d: d["attr"].update(gernes=["puzzle"])),
        "Puzzle capitalised": broken(lambda d: d["attr"].update(genres=["Puzzle"])),
        "arm64 as Debian names it": broken(lambda d: d["attr"].update(arch=["arm64"])),
        "porter as a string": broken(lambda d: d["attr"].update(porter="someone")),
        "rtr as a string": broken(lambda d: d["attr"].update(rtr="true")),
        "glibc version as a number": broken(lambda d: d["attr"].update(min_glibc="230")),
        "sizes in desc": broken(lambda d: d["attr"].update(desc=d["attr"]["desc"] + " 9.5 MB.")),
        "the image filled in": broken(lambda d: d["attr"].update(image={"screenshot": "s.png"})),
    }
    faults = []
    for name, doc in cases.items():
        if not check_port_json(doc, zip_name, top):
            faults.append(f"self-test: port.json with {name} was accepted")

    # The submission's folder, the game's own folder left empty: it must
    # pass as it is, and fail with a file missing or one PortMaster does
    # not know.
    def without(name):
        return lambda d: os.remove(os.path.join(d, name))

    def with_file(name):
        return lambda d: open(os.path.join(d, name), "w").close()
    folder_cases = {
        "as made": lambda d: None,
        "no README.md": without("README.md"),
        "no screenshot.png": without("screenshot.png"),
        "no gameinfo.xml": without("gameinfo.xml"),
        "no port.json": without("port.json"),
        "a stray notes.txt": with_file("notes.txt"),
        "port.json inside the game's folder too": with_file(f"{PORT}/port.json"),
    }
    with tempfile.TemporaryDirectory() as tmp:
        for name, change in folder_cases.items():
            copy_dir = os.path.join(tmp, name, PORT)
            os.makedirs(os.path.join(copy_dir, PORT))
            for f in PORTMASTER_FILES + [SCRIPT]:
                shutil.copy2(os.path.join(folder, f), copy_dir)
            change(copy_dir)
            refused = check_submission(copy_dir)
            if name == "as made" and refused:
                faults += [f"self-test: the folder as made was refused: {f}" for f in refused]
            elif name != "as made" and not refused:
                faults.append(f"self-test: the folder with {name} was accepted")
    return faults


def main():
    args = sys.argv[1:]
    modes = {"--self-test": (self_test, 2), "--submission": (check_submission, 1)}
    run, count = modes.get(args[0] if args else "", (check_zip, 2))
    if args and args[0] in modes:
        args = args[1:]
    if len(args) != count:
        print(__doc__, file=sys.stderr)
        return 2
    faults = run(*args)
    for f in faults:
        print(f, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
