# Builds the game's music and sound effects: every content/audio/*.score
# becomes <name>.mod and every section of effects.txt becomes <name>.wav.
# Usage: make_audio.py CONTENT_DIR OUT_DIR
import glob
import os
import sys

import effects
import score
import synth


def write(path, data):
    """Writes through a temporary file, so a failed run leaves no half file."""
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)


def main(argv):
    if len(argv) != 3:
        print("usage: make_audio.py CONTENT_DIR OUT_DIR", file=sys.stderr)
        return 2
    content, out = argv[1], argv[2]
    os.makedirs(out, exist_ok=True)
    instruments = synth.load_instruments(os.path.join(content, "instruments.txt"))
    try:
        for path in sorted(glob.glob(os.path.join(content, "*.score"))):
            name = os.path.splitext(os.path.basename(path))[0] + ".mod"
            data, seconds = score.build_module(path, instruments)
            write(os.path.join(out, name), data)
            print(f"{name}: {seconds:.1f} s, {len(data)} bytes")
        for name, data in effects.load_effects(os.path.join(content, "effects.txt")).items():
            write(os.path.join(out, name + ".wav"), data)
    except (score.ScoreError, ValueError) as e:
        print(f"make_audio: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
