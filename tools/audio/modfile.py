# Writes 4-channel ProTracker modules ("M.K." layout): 31 sample slots,
# an order list of up to 128 entries, 64-row patterns and signed 8-bit samples.
import struct

CHANNELS = 4
ROWS = 64
MAX_SAMPLES = 31
MAX_SAMPLE_BYTES = 131070          # a sample length is stored in 16-bit words
PAL_CLOCK = 7093789.2              # Amiga clock used for the period -> rate rule

# Periods of the three module octaves (finetune 0), C-1 .. B-3.
PERIODS = [
    856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453,
    428, 404, 381, 360, 339, 320, 302, 285, 269, 254, 240, 226,
    214, 202, 190, 180, 170, 160, 151, 143, 135, 127, 120, 113,
]
NOTE_C2 = 12                       # index of C-2 in PERIODS
RATE_C2 = PAL_CLOCK / (2 * PERIODS[NOTE_C2])   # Hz a sample plays at on C-2 (~8287)

# Effect numbers used by the score compiler.
FX_VOLUME_SLIDE = 0xA
FX_SET_PANNING = 0x8
FX_PATTERN_BREAK = 0xD
FX_SET_VOLUME = 0xC
FX_SET_SPEED = 0xF


class Sample:
    """One instrument slot: signed 8-bit data, default volume 0..64 and an
    optional loop given in bytes (even offsets and lengths)."""

    def __init__(self, name, data, volume, loop_start=0, loop_length=0):
        if len(data) % 2 or loop_start % 2 or loop_length % 2:
            raise ValueError(f"sample {name}: length and loop must be even")
        if len(data) > MAX_SAMPLE_BYTES:
            raise ValueError(f"sample {name}: {len(data)} bytes is too long")
        if loop_length and loop_start + loop_length > len(data):
            raise ValueError(f"sample {name}: loop runs past the end")
        if not 0 <= volume <= 64:
            raise ValueError(f"sample {name}: volume {volume} outside 0..64")
        self.name = name
        self.data = bytes(data)
        self.volume = volume
        self.loop_start = loop_start
        self.loop_length = loop_length


class Cell:
    """One channel of one row: note index into PERIODS (or None), sample
    number 1..31 (0 = none), effect number and its parameter byte."""

    __slots__ = ("note", "sample", "effect", "param")

    def __init__(self):
        self.note = None
        self.sample = 0
        self.effect = 0
        self.param = 0

    def has_effect(self):
        return self.effect != 0 or self.param != 0

    def set_effect(self, effect, param):
        """Stores the effect; False when the cell already holds one."""
        if self.has_effect():
            return False
        self.effect, self.param = effect, param
        return True

    def encode(self):
        period = PERIODS[self.note] if self.note is not None else 0
        return bytes([
            (self.sample & 0xF0) | (period >> 8),
            period & 0xFF,
            ((self.sample & 0x0F) << 4) | self.effect,
            self.param,
        ])


def empty_pattern():
    return [[Cell() for _ in range(CHANNELS)] for _ in range(ROWS)]


def _name_bytes(text, size):
    raw = text.encode("ascii", "replace")[:size]
    return raw + bytes(size - len(raw))


def write_module(title, samples, patterns, order):
    """Returns the module as bytes; raises ValueError on limits the format
    cannot hold (too many samples, orders or patterns)."""
    if len(samples) > MAX_SAMPLES:
        raise ValueError(f"{len(samples)} samples, the format holds {MAX_SAMPLES}")
    if not 1 <= len(order) <= 128:
        raise ValueError(f"order list of {len(order)} entries")
    # Players count the patterns from the highest order entry, so every
    # pattern written must be reachable from the order list.
    if not patterns or len(patterns) > 64 or max(order) != len(patterns) - 1:
        raise ValueError("order list and patterns do not match")

    out = bytearray(_name_bytes(title, 20))
    for i in range(MAX_SAMPLES):
        if i < len(samples):
            s = samples[i]
            loop_words = (s.loop_start // 2, s.loop_length // 2) if s.loop_length else (0, 1)
            out += _name_bytes(s.name, 22)
            out += struct.pack(">HBBHH", len(s.data) // 2, 0, s.volume, *loop_words)
        else:
            out += bytes(22) + struct.pack(">HBBHH", 0, 0, 0, 0, 1)
    out += bytes([len(order), 0x7F])
    out += bytes(order) + bytes(128 - len(order))
    out += b"M.K."
    for pattern in patterns:
        for row in pattern:
            for cell in row:
                out += cell.encode()
    for s in samples:
        out += s.data
    return bytes(out)
