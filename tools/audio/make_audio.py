# Builds the game's music and sound effects: every content/audio/*.score
# becomes <name>.mod and every section of effects.txt becomes <name>.wav.
# Given the asset table (content/assets.txt), it fails when a module or an
# effect the game loads was not made.
# Usage: make_audio.py CONTENT_DIR OUT_DIR [ASSET_TABLE]
import glob
import os
import sys

import effects
import score
import synth

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "gfx"))
from gfxlib import tables  # noqa: E402


def write(path, data):
    """Writes through a temporary file, so a failed run leaves no half file."""
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)


def main(argv):
    if len(argv) not in (3, 4):
        print("usage: make_audio.py CONTENT_DIR OUT_DIR [ASSET_TABLE]", file=sys.stderr)
        return 2
    content, out = argv[1], argv[2]
    made = []
    os.makedirs(out, exist_ok=True)
    instruments = synth.load_instruments(os.path.join(content, "instruments.txt"))
    try:
        for path in sorted(glob.glob(os.path.join(content, "*.score"))):
            name = os.path.splitext(os.path.basename(path))[0] + ".mod"
            data, seconds = score.build_module(path, instruments)
            write(os.path.join(out, name), data)
            made.append(name)
            print(f"{name}: {seconds:.1f} s, {len(data)} bytes")
        for name, data in effects.load_effects(os.path.join(content, "effects.txt")).items():
            write(os.path.join(out, name + ".wav"), data)
            made.append(name + ".wav")
        wanted = tables.asset_files(tables.read_assets(argv[3]), "module", "effect") \
            if len(argv) == 4 else []
    except (score.ScoreError, ValueError, OSError) as e:
        print(f"make_audio: {e}", file=sys.stderr)
        return 1
    missing = [n for n in wanted if n not in made]
    if missing:
        print(f"make_audio: {argv[3]} names {', '.join(missing)}, which {content} does not make",
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
