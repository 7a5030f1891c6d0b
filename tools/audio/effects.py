# Sound effects synthesised from content/audio/effects.txt into 16-bit mono
# WAV files at the game's mixer rate.
import configparser
import io
import math
import wave

import numpy as np

import synth

RATE = 22050                       # Hz, the game's mixer rate
NOTE_RELEASE_S = 0.02              # fade at the end of each note


def _notes(text):
    """'0 c5 0.4, 0.1 e5 0.4 0.5' -> [(start s, midi, length s, amplitude)]."""
    out = []
    for part in text.split(","):
        f = part.split()
        if len(f) not in (3, 4):
            raise ValueError(f"note '{part.strip()}' reads: start pitch length [amplitude]")
        out.append((float(f[0]), synth.parse_pitch(f[1]), float(f[2]),
                    float(f[3]) if len(f) == 4 else 1.0))
    return out


def _tone(d, midi, length, n):
    """One note: the effect's partials, its glide and vibrato, and envelope."""
    t = np.arange(n) / RATE
    f0 = synth.midi_hz(midi)
    glide = float(d.get("glide", "1"))           # pitch ratio reached at the end
    bend = glide ** np.clip(t / length, 0.0, 1.0)
    if "vibrato" in d:                           # rate Hz, depth cents
        vib_hz, cents = (float(v) for v in d["vibrato"].split())
        bend = bend * 2 ** (cents / 1200 * np.sin(2 * math.pi * vib_hz * t) * synth.smooth_step(t / 0.15))
    out = np.zeros(n)
    parts = synth.parse_partials(d["partials"], 3)
    for (ratio, amp, decay), ph in zip(parts, synth.phases(len(parts), midi)):
        freq = f0 * ratio * bend
        keep = freq < 0.45 * RATE
        phase = 2 * math.pi * np.cumsum(freq) / RATE + ph
        out += np.where(keep, amp * np.sin(phase) * np.exp(-decay * t), 0.0)
    out *= synth.smooth_step(t / float(d.get("attack", "0.003")))
    out *= 1 - synth.smooth_step((t - length) / NOTE_RELEASE_S)
    return out


def _noise(d, n, seed):
    """A band of noise; with sweep, the upper edge glides to a new frequency.
    The upper edge falls at 12 dB an octave (two one-pole stages), soft
    enough to sound like air rather than hiss."""
    low, high, attack, decay, level = (float(v) for v in d["noise"].split())
    x = synth.Noise(seed).take(n)
    top = np.linspace(high, float(d.get("sweep", high)), n)
    y1 = y2 = 0.0
    out = np.empty(n)
    for i in range(n):
        a = math.exp(-2 * math.pi * top[i] / RATE)
        y1 = (1 - a) * x[i] + a * y1
        y2 = (1 - a) * y1 + a * y2
        out[i] = y2
    out = synth.one_pole_highpass(out, low, RATE)
    out /= np.max(np.abs(out)) or 1.0
    t = np.arange(n) / RATE
    env = synth.smooth_step(t / attack) if attack > 0 else np.ones(n)
    return level * out * env * np.exp(-np.maximum(t - attack, 0) / decay)


def render(d, seed):
    """The effect as floats at RATE, peak at the section's `peak`."""
    n = int(float(d["length"]) * RATE)
    out = np.zeros(n)
    if "notes" in d:
        for start, midi, length, amp in _notes(d["notes"]):
            s = int(start * RATE)
            out[s:] += amp * _tone(d, midi, length, n - s)
    if "noise" in d:
        out += _noise(d, n, seed)
    fade = int(0.01 * RATE)              # both ends meet silence smoothly
    out[:32] *= np.linspace(0, 1, 32)
    out[n - fade:] *= np.linspace(1, 0, fade)
    peak = float(d["peak"])
    if not 0 < peak < 1:
        raise ValueError("peak must lie below full scale")
    return out / (np.max(np.abs(out)) or 1.0) * peak


def wav_bytes(samples):
    """16-bit mono WAV file of float samples in -1..1."""
    pcm = np.round(np.clip(samples, -1, 1) * 32767).astype("<i2").tobytes()
    buf = io.BytesIO()
    with wave.open(buf, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm)
    return buf.getvalue()


def load_effects(path):
    """{name: WAV bytes} for every section of the effects file."""
    cp = configparser.ConfigParser(inline_comment_prefixes=("#",))
    with open(path) as f:
        cp.read_file(f)
    out = {}
    for name in cp.sections():
        try:
            out[name] = wav_bytes(render(cp[name], synth.name_seed(name)))
        except KeyError as e:
            raise ValueError(f"effect {name}: no setting {e}")
        except ValueError as e:
            raise ValueError(f"effect {name}: {e}")
    return out
