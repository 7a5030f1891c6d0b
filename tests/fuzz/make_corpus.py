#!/usr/bin/python3
"""Writes the fuzz targets' seed corpus: the game's own files (from a build's
gen/ folder and the profiles' config.tll) plus small hand-made damaged ones.

    make_corpus.py <gen dir> <repository root> <corpus dir>

Large pictures are replaced by small ones of the same kinds; inputs that
made a target fail are added to corpus/<target>/ by hand and are never
rewritten by this script (it writes only the names below).
"""
import io
import os
import struct
import sys

from PIL import Image


def put(corpus, target, name, data):
    folder = os.path.join(corpus, target)
    os.makedirs(folder, exist_ok=True)
    if isinstance(data, str):
        data = data.encode("latin-1")
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def read(path):
    with open(path, "rb") as f:
        return f.read()


# --- settings files -------------------------------------------------------

CONFIG_CASES = {
    "bad_short": "3 1",
    "bad_empty": "",
    "bad_negative": "3 -1 320 240",
    "bad_scale_huge": "3 2147483647 320 240",
    "bad_mode_huge": "4 2 800 600000",
    "bad_overflow": "3 1 4294967298 240",
    "bad_text": "three one 320 240",
    "bad_sign_only": "- + 3 4",
}

OPTIONS_CASES = {
    "default": "5 8 0 0 1",
    "silent": "0 0 1 1 0",
    "bad_level_huge": "134217728 8 0 0 1",
    "bad_level_min": "-2147483648 -2147483648 0 0 1",
    "bad_overflow": "4294967301 8 0 0 1",
    "bad_short": "5 8",
    "bad_empty": "",
    "bad_text": "loud 8 0 0 1",
}

CONT_CASES = {
    "level_1": "1",
    "level_80": "80",
    "level_12_newline": "12\n",
    "bad_81": "81",
    "bad_0": "0",
    "bad_wraps_to_2": "4294967298",
    "bad_below_int": "-2147483649",
    "bad_empty": "",
    "bad_text": "abc",
    "bad_trailing": " 7xyz",
}


def fuzz_level_board(n):
    """Level n (1..80) as fuzz_play.cpp makes it, [x][y]."""
    cells = [[0] * 10 for _ in range(10)]
    cells[0][0] = 14
    for x in range(1, 9):
        cells[x][0] = 1 + (x + n - 1) % 3
    cells[9][0], cells[9][9], cells[8][9], cells[0][9] = 16, 19, 2, 15
    for x in range(1, 8):
        cells[x][9] = 1
    return cells


def play_text(level, steps, at, board_level=None):
    cells = fuzz_level_board(board_level or level)
    rows = "".join(" ".join(str(cells[x][y]) for x in range(10)) + "\n" for y in range(10))
    return "level %d\nboard\n%ssteps %s\nat %d\n" % (level, rows, steps or "-", at)


PLAY_CASES = {
    "level_3_start": play_text(3, "", 0),
    "level_3_teleport_redo": play_text(3, "RRRRRRRRRL", 7),
    "level_80_all_in_force": play_text(80, "RRR", 3),
    "bad_refused_step": play_text(3, "RU", 2),
    "bad_other_board": play_text(3, "R", 1, board_level=4),
    "bad_position": play_text(3, "RR", 5),
    "bad_level_0": play_text(0, "R", 1, board_level=1),
    "bad_text": "level three",
    "bad_empty": "",
}


def settings(corpus, root):
    profiles = os.path.join(root, "content", "profiles")
    for p in sorted(os.listdir(profiles)):
        put(corpus, "config", p, read(os.path.join(profiles, p, "config.tll")))
    for target, cases in (("config", CONFIG_CASES), ("options", OPTIONS_CASES),
                          ("cont", CONT_CASES), ("play", PLAY_CASES)):
        for name, text in cases.items():
            put(corpus, target, name, text)


# --- level.txt ------------------------------------------------------------

def levels(corpus, gen):
    data = read(os.path.join(gen, "common", "level.txt"))
    put(corpus, "levels", "level_txt", data)
    put(corpus, "levels", "levels_1_to_3", data[:300])
    put(corpus, "levels", "bad_short_250", data[:250])
    bad = bytearray(data[:100])
    bad[55] = 200
    put(corpus, "levels", "bad_code_200", bytes(bad))
    two_starts = bytearray(data[100:200])
    two_starts[two_starts.index(0)] = 14
    put(corpus, "levels", "bad_two_starts", bytes(two_starts))
    lone = bytearray(100)
    lone[0], lone[1], lone[2], lone[99] = 14, 16, 1, 15
    put(corpus, "levels", "bad_lone_teleport", bytes(lone))
    edge = bytearray(100)  # cells on every edge, the goal in a corner
    for i in range(10):
        edge[i] = edge[90 + i] = edge[10 * i] = edge[10 * i + 9] = 1
    edge[0], edge[99] = 14, 15
    put(corpus, "levels", "edges", bytes(edge))


# --- the picture pack -----------------------------------------------------

def pack_input(entries):
    """gfx.def text for (name, bytes) entries, NUL, then gfx.pak."""
    text, pak, offset = [], b"", 0
    for name, data in entries:
        text.append("%s %d %d\n" % (name, offset, len(data)))
        pak += data
        offset += len(data)
    text.append("end\n")
    return "".join(text).encode() + b"\0" + pak


def encoded(img, fmt, **kw):
    out = io.BytesIO()
    img.save(out, fmt, **kw)
    return out.getvalue()


def bmp_header(width, height, bits, palette_entries=0, data_size=0):
    header_size = 14 + 40 + 4 * palette_entries
    file_header = struct.pack("<2sIHHI", b"BM", header_size + data_size, 0, 0, header_size)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, data_size, 2835, 2835,
                       palette_entries, 0)
    return file_header + info + b"\0\0\0\0" * palette_entries


def pictures():
    tiles = Image.new("RGB", (24, 12))
    for x in range(24):
        for y in range(12):
            tiles.putpixel((x, y), ((x * 10) % 256, (y * 20) % 256, 128 if x < 12 else 0))
    keyed = tiles.convert("P", palette=Image.ADAPTIVE, colors=16)
    return {
        "tiles.jpg": encoded(tiles, "JPEG", quality=70),
        "keyed.bmp": encoded(keyed, "BMP"),
        "rgb.bmp": encoded(tiles, "BMP"),
        "tiles.png": encoded(tiles, "PNG"),
    }


def pack(corpus, gen):
    handheld = os.path.join(gen, "handheld")
    names = {}
    for line in read(os.path.join(handheld, "gfx.def")).decode().splitlines():
        parts = line.split()
        if len(parts) == 3:
            names[parts[0]] = (int(parts[1]), int(parts[2]))
    pak = read(os.path.join(handheld, "gfx.pak"))
    small = [(n, pak[o:o + s]) for n, (o, s) in names.items()
             if n in ("particle.bmp", "end2.jpg", "ja.bmp")]
    put(corpus, "pack", "handheld_small_entries", pack_input(small))
    pics = pictures()
    put(corpus, "pack", "small_pictures", pack_input(sorted(pics.items())))

    bmp = pics["keyed.bmp"]
    damaged = {}
    for bits in (0x1004, 0xB004, 0xA008):  # bit count with its high byte set
        b = bytearray(bmp)
        b[28:30] = struct.pack("<H", bits)
        damaged["bits_%04x" % bits] = bytes(b)
    damaged["header_cut"] = bmp[:30]
    damaged["zero_bytes"] = b""
    damaged["huge_16000"] = bmp_header(16000, 16000, 24, 0, 64) + b"\x80" * 64
    damaged["height_min"] = bmp_header(4, -2147483648, 24, 0, 48) + b"\x80" * 48
    damaged["bits_0"] = bmp_header(4, 4, 0, 0, 48) + b"\x80" * 48
    for name, data in damaged.items():
        put(corpus, "pack", "bad_bmp_" + name, pack_input([("ja.bmp", data)]))

    tiny = pics["tiles.jpg"]
    put(corpus, "pack", "bad_def_negative",
        b"a.jpg -5 10\nb.jpg 0 -1\nend\n\0" + tiny)
    put(corpus, "pack", "bad_def_past_end",
        ("a.jpg 0 %d\nend\n" % (len(tiny) + 1)).encode() + b"\0" + tiny)
    put(corpus, "pack", "bad_def_long_name",
        ("%s.jpg 0 %d\nend\n" % ("n" * 40, len(tiny))).encode() + b"\0" + tiny)
    put(corpus, "pack", "bad_def_no_end", ("a.jpg 0 %d" % len(tiny)).encode() + b"\0" + tiny)
    put(corpus, "pack", "bad_def_overflow",
        b"a.jpg 99999999999 4294967297\nend 1 2\n\0" + tiny)
    put(corpus, "pack", "bad_def_empty", b"\0")


# --- font metrics ---------------------------------------------------------

def metrics(corpus, gen):
    for profile in ("handheld", "desktop"):
        for name in ("verdana7", "verdana12", "bravo80"):
            put(corpus, "metrics", "%s_%s" % (profile, name),
                read(os.path.join(gen, profile, name + ".txt")))
    good = read(os.path.join(gen, "handheld", "verdana7.txt")).decode("latin-1")
    put(corpus, "metrics", "bad_count_300", good.replace("Glyph count: 94", "Glyph count: 300"))
    put(corpus, "metrics", "bad_count_negative",
        good.replace("Glyph count: 94", "Glyph count: -5"))
    rects = good.index("Glyph rectangles:\n") + len("Glyph rectangles:\n")
    put(corpus, "metrics", "bad_rect_huge", good[:rects] + "2147483647 2147483647 2147483647 2147483647 " + good[rects:])
    put(corpus, "metrics", "bad_rect_negative", good[:rects] + "-100 -100 -5 -5 " + good[rects:])
    put(corpus, "metrics", "bad_cut_in_rects", good[:rects + 20])
    put(corpus, "metrics", "bad_empty", "")


# --- sound effects --------------------------------------------------------

def wav(rate=22050, channels=1, bits=16, frames=64, fmt_size=16, data_size=None):
    data = bytes((i * 37) % 256 for i in range(frames * channels * bits // 8))
    fmt = struct.pack("<HHIIHH", 1, channels, rate, rate * channels * bits // 8,
                      channels * bits // 8, bits)
    fmt = fmt.ljust(fmt_size, b"\0")[:fmt_size]
    body = b"WAVE" + b"fmt " + struct.pack("<I", fmt_size) + fmt
    body += b"data" + struct.pack("<I", len(data) if data_size is None else data_size) + data
    return b"RIFF" + struct.pack("<I", len(body)) + body


def effects(corpus, gen):
    for name in ("ts_1", "ts_2"):
        put(corpus, "wav", name, read(os.path.join(gen, "common", name + ".wav")))
    cut = read(os.path.join(gen, "common", "level.wav"))
    put(corpus, "wav", "level_cut", cut[:44] + cut[4000:6000])
    put(corpus, "wav", "small_stereo_8bit", wav(11025, 2, 8))
    for name, w in {
        "rate_0": wav(rate=0), "rate_1": wav(rate=1), "rate_100000000": wav(rate=100000000),
        "channels_0": wav(channels=0), "channels_255": wav(channels=255),
        "bits_0": wav(bits=0), "data_size_huge": wav(data_size=0xfffffff0),
        "fmt_short": wav(fmt_size=8),
    }.items():
        put(corpus, "wav", "bad_" + name, w)
    put(corpus, "wav", "bad_header_cut", wav()[:30])
    put(corpus, "wav", "bad_empty", b"")


# --- music modules --------------------------------------------------------

def modules(corpus, gen):
    mod = read(os.path.join(gen, "common", "ts_gra5.mod"))
    put(corpus, "module", "ts_gra5", mod)
    # Header, order list and the first pattern only: the samples are cut off.
    put(corpus, "module", "bad_samples_cut", mod[:1084 + 1024])
    put(corpus, "module", "bad_header_cut", mod[:600])
    put(corpus, "module", "bad_empty", b"")
    # RIFF/WAVE bytes under a module's name: the mixer must not take them
    # for a wave stream.
    put(corpus, "module", "bad_riff_wave", wav())
    put(corpus, "module", "bad_riff_no_data", wav()[:36])
    put(corpus, "module", "bad_riff_huge_chunk",
        b"RIFF\xff\xff\xff\xffWAVEfmt \x10\0\0\0" + wav()[20:36] + b"LIST\xf0\xff\xff\xff")
    put(corpus, "module", "bad_riff_zero_fmt", b"RIFF\x24\0\0\0WAVEfmt \0\0\0\0data\0\0\0\0")


def main():
    gen, root, corpus = sys.argv[1:4]
    settings(corpus, root)
    levels(corpus, gen)
    pack(corpus, gen)
    metrics(corpus, gen)
    effects(corpus, gen)
    modules(corpus, gen)


if __name__ == "__main__":
    main()
