# Instrument samples synthesised from the readable definitions in
# content/audio/instruments.txt: plucked and sustained tones, chord pads and
# noise drums, each with its envelope, as signed 8-bit module samples.
import configparser
import math

import numpy as np

import modfile

NOTE_NAMES = {"c": 0, "d": 2, "e": 4, "f": 5, "g": 7, "a": 9, "b": 11}
CHORD_INTERVALS = {"major": (0, 4, 7), "minor": (0, 3, 7)}   # semitones
PEAK_8BIT = 124                    # a little under 127: room for interpolation overshoot


def parse_pitch(text):
    """MIDI number of a pitch written as c4, f#3, bb2 (c4 = 60); raises ValueError."""
    t = text.strip().lower()
    if len(t) < 2 or t[0] not in NOTE_NAMES:
        raise ValueError(f"bad pitch '{text}'")
    semitone, rest = NOTE_NAMES[t[0]], t[1:]
    if rest[:1] in ("#", "b"):
        semitone += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    if not rest.isdigit():
        raise ValueError(f"bad pitch '{text}'")
    return 12 * (int(rest) + 1) + semitone


def name_seed(name):
    """A fixed seed from a name, for noise and partial phases."""
    return sum(ord(ch) * (i + 1) for i, ch in enumerate(name))


def midi_hz(midi):
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


def parse_module_note(text):
    """Index into modfile.PERIODS of a tracker note written C-2, C#2 .. B-3."""
    t = text.strip().upper()
    if len(t) != 3 or t[0] not in "CDEFGAB" or t[1] not in "-#" or t[2] not in "123":
        raise ValueError(f"bad module note '{text}'")
    semitone = NOTE_NAMES[t[0].lower()] + (1 if t[1] == "#" else 0)
    return 12 * (int(t[2]) - 1) + semitone


class Noise:
    """Deterministic white noise in -1..1 (a 32-bit linear congruential
    generator), so the same definitions always give the same bytes."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def take(self, n):
        out = np.empty(n)
        s = self.state
        for i in range(n):
            s = (s * 1664525 + 1013904223) & 0xFFFFFFFF
            out[i] = (s >> 8) / float(1 << 23) - 1.0
        self.state = s
        return out


def one_pole_lowpass(x, cutoff_hz, rate):
    a = math.exp(-2.0 * math.pi * cutoff_hz / rate)
    out = np.empty_like(x)
    y = 0.0
    for i, v in enumerate(x):
        y = (1.0 - a) * v + a * y
        out[i] = y
    return out


def one_pole_highpass(x, cutoff_hz, rate):
    return x - one_pole_lowpass(x, cutoff_hz, rate)


def smooth_step(x):
    x = np.clip(x, 0.0, 1.0)
    return x * x * (3.0 - 2.0 * x)


def phases(count, seed):
    """Fixed, spread start phases for additive partials (radians)."""
    return [(seed * 0.6180339887 + k * 2.3999632) % (2 * math.pi) for k in range(count)]


def parse_partials(text, fields):
    """'1 1.0 2.0, 2 0.4 3.0' -> [(1.0, 1.0, 2.0), (2.0, 0.4, 3.0)]: groups of
    `fields` numbers separated by commas."""
    groups = []
    for part in text.split(","):
        nums = [float(v) for v in part.split()]
        if len(nums) != fields:
            raise ValueError(f"partial '{part.strip()}' needs {fields} numbers")
        groups.append(tuple(nums))
    return groups


def to_8bit(signal, tail_fade_s=0.0, rate=modfile.RATE_C2):
    """Scales to the 8-bit peak, optionally fades the last tail_fade_s
    seconds to silence, pads to an even length; returns bytes."""
    x = np.asarray(signal, dtype=float)
    if tail_fade_s > 0:
        n = min(len(x), int(tail_fade_s * rate))
        x[len(x) - n:] *= np.cos(np.linspace(0, math.pi / 2, n)) ** 2
    peak = np.max(np.abs(x)) or 1.0
    q = np.round(x / peak * PEAK_8BIT).astype(np.int16)
    if len(q) % 2:
        q = np.append(q, 0)
    return q.astype(np.int8).tobytes()


# --- Instrument kinds -------------------------------------------------------

def make_pluck(d, seed):
    """One-shot tone: partials (ratio, amplitude, decay per second) each
    dying away on its own, after a short attack."""
    rate = modfile.RATE_C2
    f0 = midi_hz(parse_pitch(d["root"]))
    n = int(float(d["length"]) * rate)
    t = np.arange(n) / rate
    out = np.zeros(n)
    parts = parse_partials(d["partials"], 3)
    for (ratio, amp, decay), ph in zip(parts, phases(len(parts), seed)):
        if f0 * ratio < 0.45 * rate:
            out += amp * np.sin(2 * math.pi * f0 * ratio * t + ph) * np.exp(-decay * t)
    out *= smooth_step(t / float(d.get("attack", "0.003")))
    # Start at exactly zero: players rest on the first two bytes of a one-shot.
    out[:2] = 0.0
    return to_8bit(out, tail_fade_s=0.15 * float(d["length"])), 0, 0


def best_loop(f0, intervals, target_s, rate):
    """Loop length (even, samples) near target_s whose whole number of cycles
    for every chord note lands closest to equal temperament; returns
    (length, cycles of each note)."""
    best = None
    lo, hi = int(target_s * rate * 0.8), int(target_s * rate * 1.25)
    for length in range(lo - lo % 2, hi, 2):
        base = length * f0 / rate
        cycles = [max(1, round(base * 2 ** (iv / 12))) for iv in intervals]
        err = max(abs(1200 * math.log2(c / (base * 2 ** (iv / 12))))
                  for c, iv in zip(cycles, intervals))
        if best is None or err < best[0]:
            best = (err, length, cycles)
    if best[0] > 2.0:
        raise ValueError(f"no loop tunes within 2 cents (best {best[0]:.1f})")
    return best[1], best[2]


def make_tone(d, seed):
    """Sustained tone or chord pad: harmonic partials (ratio, amplitude) of
    each chord note, optional chorus voices, attack, decay to a sustain level,
    then a loop that holds a whole number of cycles of every component, so it
    repeats without a seam."""
    rate = modfile.RATE_C2
    f0 = midi_hz(parse_pitch(d["root"]))
    intervals = CHORD_INTERVALS[d["chord"]] if "chord" in d else (0,)
    length, cycles = best_loop(f0, intervals, float(d.get("loop", "0.5")), rate)
    attack = float(d.get("attack", "0.01"))
    decay = float(d.get("decay", "0"))
    sustain = float(d.get("sustain", "1"))
    pre = int(math.ceil((attack + decay) * rate))
    pre += pre % 2
    n = pre + length
    idx = np.arange(n)
    parts = parse_partials(d["partials"], 2)
    chorus_cycles, chorus_level = 0, 0.0
    if "chorus" in d:
        c = d["chorus"].split()
        chorus_cycles, chorus_level = int(c[0]), float(c[1])
    detunes = [(0, 1.0)]
    for k in range(1, chorus_cycles + 1):
        detunes += [(k, chorus_level), (-k, chorus_level)]
    out = np.zeros(n)
    k = 0
    for note_cycles in cycles:
        for ratio, amp in parts:
            harmonic = int(round(ratio))
            for shift, level in detunes:
                c = harmonic * (note_cycles + shift)
                if c / length * rate < 0.45 * rate:
                    out += amp * level * np.sin(2 * math.pi * c * idx / length
                                                + phases(1, seed + k)[0])
                k += 1
    t = idx / rate
    env = smooth_step(t / attack)
    if decay > 0:
        env *= sustain + (1 - sustain) * (1 - smooth_step((t - attack) / decay))
    out *= env
    out[:2] = 0.0
    return to_8bit(out), pre, length


def make_drum(d, seed):
    """Drums at the rate of the note they are played on: a falling sine
    (kick, tom), a noise burst through a band (snare, hat, shaker), or both."""
    note = parse_module_note(d.get("note", "C-3"))
    rate = modfile.PAL_CLOCK / (2 * modfile.PERIODS[note])
    length = float(d["length"])
    n = int(length * rate)
    t = np.arange(n) / rate
    out = np.zeros(n)
    if "tone" in d:                  # start Hz, end Hz, sweep s, decay s, level
        f_start, f_end, sweep, decay, level = (float(v) for v in d["tone"].split())
        freq = f_end + (f_start - f_end) * np.exp(-t / sweep)
        phase = 2 * math.pi * np.cumsum(freq) / rate
        out += level * np.sin(phase) * np.exp(-t / decay)
    if "noise" in d:                 # low Hz, high Hz, attack s, decay s, level
        low, high, attack, decay, level = (float(v) for v in d["noise"].split())
        x = Noise(seed).take(n)
        x = one_pole_highpass(one_pole_lowpass(x, high, rate), low, rate)
        x = one_pole_lowpass(x, high, rate)
        x /= np.max(np.abs(x)) or 1.0
        env = smooth_step(t / attack) * np.exp(-t / decay) if attack > 0 else np.exp(-t / decay)
        out += level * x * env
    out *= smooth_step(t / float(d.get("attack", "0.004")))
    out[:2] = 0.0
    return to_8bit(out, tail_fade_s=0.2 * length, rate=rate), 0, 0


KINDS = {"pluck": make_pluck, "tone": make_tone, "drum": make_drum}


class Instrument:
    """A synthesised sample with what the score compiler needs to play it."""

    def __init__(self, name, d, seed):
        """Raises ValueError naming the instrument when a setting is missing or wrong."""
        self.name = name
        self.kind = d.get("kind")
        if self.kind not in KINDS:
            raise ValueError(f"instrument {name}: unknown kind '{self.kind}'")
        try:
            self.volume = int(d["volume"])
            self.release = d.get("release", "no") == "yes"
            self.root = parse_pitch(d["root"]) if "root" in d else None
            self.chord = d.get("chord")
            self.chord_floor = parse_pitch(d["chord_floor"]) if "chord_floor" in d else None
            self.note = parse_module_note(d.get("note", "C-3")) if self.kind == "drum" else None
            data, loop_start, loop_length = KINDS[self.kind](d, seed)
        except KeyError as e:
            raise ValueError(f"instrument {name}: no setting or value {e}")
        except ValueError as e:
            raise ValueError(f"instrument {name}: {e}")
        self.sample = modfile.Sample(name, data, self.volume, loop_start, loop_length)

    def module_note(self, midi):
        """Index into modfile.PERIODS that sounds `midi`; ValueError when the
        module's three octaves cannot reach it."""
        note = modfile.NOTE_C2 + midi - self.root
        if not 0 <= note < len(modfile.PERIODS):
            raise ValueError(f"{self.name} cannot play MIDI note {midi}")
        return note


def load_instruments(path):
    """All instruments of the definitions file, by name (built lazily, since
    each module uses only a few)."""
    cp = configparser.ConfigParser(inline_comment_prefixes=("#",))
    with open(path) as f:
        cp.read_file(f)
    def settings(name, depth=0):
        # "like = other" starts from another instrument's settings.
        if name not in cp or depth > 8:
            raise ValueError(f"instrument {name}: 'like' names no instrument")
        own = cp[name]
        merged = settings(own["like"], depth + 1) if "like" in own else {}
        merged.update({k: v for k, v in own.items() if k != "like"})
        return merged
    sections = {name: settings(name) for name in cp.sections()}
    cache = {}

    def get(name):
        if name not in sections:
            raise ValueError(f"no instrument '{name}' in {path}")
        if name not in cache:
            cache[name] = Instrument(name, sections[name], name_seed(name))
        return cache[name]
    get.names = frozenset(sections)
    return get
