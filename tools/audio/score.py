# Reads a song score (content/audio/*.score) and compiles it into module
# patterns. The notation is described in content/audio/README.md.
import math
import re

import modfile
import synth

ROWS_PER_BEAT = 4
# Twelve ticks to a row (twice the players' default) with the tempo doubled to
# match: volume slides then move in twice as many, half as large steps.
TICKS_PER_ROW = 12
RELEASE_S = 0.25                   # longest fade at the end of a released note
CHORD_RE = re.compile(r"^([A-G][#b]?)(m|sus2|sus4)?(maj7|7)?(?:/([A-G][#b]?))?$")


class ScoreError(Exception):
    pass


def duration_rows(text, where):
    """Rows of a note value: 1 whole, 2 half, 4 quarter, 8 eighth, 16
    sixteenth, a trailing dot adds half again."""
    dotted = text.endswith(".")
    base = text.rstrip(".")
    if base not in ("1", "2", "4", "8", "16"):
        raise ScoreError(f"{where}: bad duration '{text}'")
    rows = 16 // int(base)
    if dotted:
        if rows % 2:
            raise ScoreError(f"{where}: '{text}' is not a whole number of rows")
        rows += rows // 2
    return rows


class Chord:
    """A chord symbol: root pitch class, quality and optional bass note."""

    def __init__(self, text, where):
        m = CHORD_RE.match(text)
        if not m:
            raise ScoreError(f"{where}: bad chord '{text}'")
        root, quality, seventh, bass = m.groups()
        self.root = synth.parse_pitch(root.lower() + "0") % 12
        self.quality = {"m": "minor", None: "major"}.get(quality, quality)
        self.seventh = seventh
        self.bass = synth.parse_pitch(bass.lower() + "0") % 12 if bass else self.root

    def sample_quality(self):
        return "minor" if self.quality == "minor" else "major"

    def degree(self, number):
        """Semitones above the root of chord degree 1..15."""
        third = {"major": 4, "minor": 3, "sus2": 2, "sus4": 5}[self.quality]
        if self.seventh == "maj7" or (self.seventh is None and self.quality == "major"):
            seventh = 11
        else:
            seventh = 10
        steps = {1: 0, 2: 2, 3: third, 4: 5, 5: 7, 6: 9, 7: seventh}
        octave, step = divmod(number - 1, 7)
        return 12 * octave + steps[step + 1]


def number(text, where, lo, hi, base=10):
    """The integer `text` within lo..hi; ScoreError naming the place otherwise."""
    try:
        value = int(text, base)
    except ValueError:
        raise ScoreError(f"{where}: '{text}' is not a number")
    if not lo <= value <= hi:
        raise ScoreError(f"{where}: {value} is outside {lo}..{hi}")
    return value


def place_pitch_class(pc, floor):
    """The lowest MIDI note of pitch class pc at or above floor."""
    return floor + (pc - floor) % 12


class Event:
    """Something that happens on a channel at a row: a note or drum hit (an
    instrument on a module note), or a rest; with its length in rows."""

    def __init__(self, row, rows, instrument=None, module_note=None, volume=None, fade=False):
        self.row, self.rows = row, rows
        self.instrument, self.module_note = instrument, module_note
        self.volume, self.fade = volume, fade


class Song:
    def __init__(self, path, instruments):
        self.path = path
        self.instruments = instruments
        self.title = ""
        self.tempo = None
        self.meter = 4
        self.bars = 4
        self.channels = []
        self.pans = []
        self.kit = {}
        self.patterns = {}          # name -> {channel index: [Event]}
        self.order = []
        self.samples = []           # instruments in sample-number order
        self._parse()

    # --- reading --------------------------------------------------------

    def _parse(self):
        current = None
        with open(self.path) as f:
            for line_no, raw in enumerate(f, 1):
                # A comment starts with a '#' after a space; a sharp follows a letter.
                line = re.split(r"(?:^|\s)#", raw, maxsplit=1)[0].strip()
                if not line:
                    continue
                where = f"{self.path}:{line_no}"
                word, _, rest = line.partition(" ")
                rest = rest.strip()
                if word == "title":
                    self.title = rest
                elif word == "tempo":
                    self.tempo = number(rest, where, 16, 127)
                elif word == "meter":
                    self.meter = number(rest, where, 1, 16)
                elif word == "bars":
                    self.bars = number(rest, where, 1, 64)
                elif word == "channels":
                    self.channels = rest.split()
                elif word == "pan":
                    self.pans = [number(v, where, 0, 255, 0) for v in rest.split()]
                elif word == "kit":
                    self._parse_kit(rest, where)
                elif word == "pattern":
                    if rest in self.patterns:
                        raise ScoreError(f"{where}: pattern {rest} given twice")
                    current = {}
                    self.patterns[rest] = current
                elif word == "order":
                    self.order = rest.split()
                elif word in self.channels:
                    if current is None:
                        raise ScoreError(f"{where}: channel line outside a pattern")
                    ch = self.channels.index(word)
                    if ch in current:
                        raise ScoreError(f"{where}: channel {word} given twice")
                    current[ch] = self._parse_line(rest, where)
                else:
                    raise ScoreError(f"{where}: unknown word '{word}'")
        self._check(self.path)

    def _check(self, where):
        if self.tempo is None:
            raise ScoreError(f"{where}: no tempo")
        if len(self.channels) != modfile.CHANNELS:
            raise ScoreError(f"{where}: name {modfile.CHANNELS} channels")
        if self.pans and len(self.pans) != modfile.CHANNELS:
            raise ScoreError(f"{where}: give one pan per channel")
        if self.pattern_rows() > modfile.ROWS:
            raise ScoreError(f"{where}: {self.pattern_rows()} rows do not fit a pattern")
        for name in self.order:
            if name not in self.patterns:
                raise ScoreError(f"{where}: order names unknown pattern {name}")
        if not self.order:
            raise ScoreError(f"{where}: no order")

    def bar_rows(self):
        return self.meter * ROWS_PER_BEAT

    def pattern_rows(self):
        return self.bars * self.bar_rows()

    def _parse_kit(self, text, where):
        for item in text.split():
            m = re.match(r"^(\S)=(\w+)(?:@(\d+))?$", item)
            if not m:
                raise ScoreError(f"{where}: bad kit entry '{item}'")
            inst = self.instruments(m.group(2))
            if inst.kind != "drum":
                raise ScoreError(f"{where}: {inst.name} is not a drum")
            vol = number(m.group(3), where, 0, 64) if m.group(3) else None
            self.kit[m.group(1)] = (inst, vol)

    def _parse_line(self, text, where):
        head, bar_sep, body = text.partition("|")
        if not bar_sep:
            raise ScoreError(f"{where}: no bars")
        bars = [b.strip() for b in body.rstrip().rstrip("|").split("|")]
        if len(bars) != self.bars:
            raise ScoreError(f"{where}: {len(bars)} bars, the pattern has {self.bars}")
        figure = None
        m = re.search(r"\{(.*)\}", head)
        if m:
            figure = self._parse_figure(m.group(1), where)
            head = head[:m.start()] + head[m.end():]
        words = head.split()
        if words == ["kit"]:
            return self._drum_events(bars, where)
        if len(words) != 1:
            raise ScoreError(f"{where}: give one instrument before the bars")
        name, _, vol = words[0].partition("@")
        line_volume = number(vol, where, 0, 64) if vol else None
        return self._note_events(name, line_volume, figure, bars, where)

    def _parse_figure(self, text, where):
        steps, colon, degrees = text.partition(":")
        if not colon:
            raise ScoreError(f"{where}: a figure reads {{rows: degrees}}")
        step = number(steps.strip(), where, 1, 16)
        out = []
        for tok in degrees.split():
            m = re.match(r"^(\d+)([_^]?)$", tok)
            if tok in (".", "-"):
                out.append(tok)
            elif m and 1 <= int(m.group(1)) <= 15:
                shift = {"": 0, "_": -12, "^": 12}[m.group(2)]
                out.append((int(m.group(1)), shift))
            else:
                raise ScoreError(f"{where}: bad figure step '{tok}'")
        if not out:
            raise ScoreError(f"{where}: an empty figure")
        return step, out

    def _drum_events(self, bars, where):
        events = []
        row = 0
        for bar in bars:
            steps = bar.replace(" ", "")
            if len(steps) != self.bar_rows():
                raise ScoreError(f"{where}: drum bar '{bar}' is not {self.bar_rows()} rows")
            for i, ch in enumerate(steps):
                if ch == ".":
                    continue
                if ch not in self.kit:
                    raise ScoreError(f"{where}: '{ch}' is not in the kit")
                inst, vol = self.kit[ch]
                events.append(Event(row + i, 1, inst, inst.note, vol))
            row += len(steps)
        return events

    def _instrument_for(self, name, chord, where):
        """The instrument `name`, or for a chord pad its major or minor sample."""
        pad = f"{name}_{chord.sample_quality()}" if chord is not None else None
        if pad in self.instruments.names:
            name = pad
        try:
            return self.instruments(name)
        except ValueError as e:
            raise ScoreError(f"{where}: {e}")

    def _note_events(self, name, line_volume, figure, bars, where):
        events = []
        row = 0
        last_duration = 4
        for bar in bars:
            bar_start = row
            for tok in bar.split():
                m = re.match(r"^([^:@>]+)(?::([\d.]+))?(?:@(\d+))?(>?)$", tok)
                if not m:
                    raise ScoreError(f"{where}: bad token '{tok}'")
                what, dur, vol, fade = m.groups()
                rows = duration_rows(dur, where) if dur else last_duration
                last_duration = rows
                volume = number(vol, where, 0, 64) if vol else line_volume
                if what == "r":
                    events.append(Event(row, rows))
                elif what == "~":
                    # At the start of a line the previous pattern's sound carries on.
                    if events:
                        events[-1].rows += rows
                        events[-1].fade = events[-1].fade or bool(fade)
                elif what[0].isupper():
                    chord = Chord(what, where)
                    inst = self._instrument_for(name, chord, where)
                    events += self._chord_events(inst, chord, figure, row, rows, volume,
                                                 bool(fade), where)
                else:
                    inst = self._instrument_for(name, None, where)
                    try:
                        midi = synth.parse_pitch(what)
                    except ValueError as e:
                        raise ScoreError(f"{where}: {e}")
                    events.append(self._note(inst, midi, row, rows, volume, bool(fade), where))
                row += rows
            if row - bar_start != self.bar_rows():
                raise ScoreError(f"{where}: bar '{bar}' holds {row - bar_start} rows, "
                                 f"not {self.bar_rows()}")
        return events

    def _note(self, inst, midi, row, rows, volume, fade, where):
        if inst.kind == "drum":
            raise ScoreError(f"{where}: drums go on a kit line")
        try:
            note = inst.module_note(midi)
        except ValueError as e:
            raise ScoreError(f"{where}: {e}")
        return Event(row, rows, inst, note, volume, fade)

    def _chord_events(self, inst, chord, figure, row, rows, volume, fade, where):
        if inst.chord_floor is None:
            raise ScoreError(f"{where}: {inst.name} has no chord_floor for chords")
        if figure is None:
            if inst.chord is None:
                raise ScoreError(f"{where}: {inst.name} plays chords only with a figure")
            midi = place_pitch_class(chord.root, inst.chord_floor)
            return [self._note(inst, midi, row, rows, volume, fade, where)]
        step, degrees = figure
        bass = place_pitch_class(chord.bass, inst.chord_floor)
        root = place_pitch_class(chord.root, inst.chord_floor)
        if root < bass:
            root += 12
        events = []
        for i, start in enumerate(range(row, row + rows, step)):
            length = min(step, row + rows - start)
            d = degrees[i % len(degrees)]
            if d == "-":
                if events:
                    events[-1].rows += length
                continue
            if d == ".":
                events.append(Event(start, length))
                continue
            number, shift = d
            midi = (bass if number == 1 else root + chord.degree(number)) + shift
            events.append(self._note(inst, midi, start, length, volume, False, where))
        if fade and events:
            events[-1].fade = True
        return events

    # --- compiling ------------------------------------------------------

    def sample_number(self, inst):
        if inst not in self.samples:
            self.samples.append(inst)
        return self.samples.index(inst) + 1


    def compile(self):
        """Returns (samples, patterns, order indices) for modfile.write_module."""
        used = []
        for name in self.order:
            if name not in used:
                used.append(name)
        patterns = []
        for name in used:
            pattern = modfile.empty_pattern()
            for ch, events in sorted(self.patterns[name].items()):
                self._write_channel(pattern, ch, events, name)
            self._end_pattern(pattern, name)
            patterns.append(pattern)
        first = patterns[used.index(self.order[0])]
        self._place_global(first, 0, modfile.FX_SET_SPEED, TICKS_PER_ROW, "speed")
        self._place_global(first, 0, modfile.FX_SET_SPEED, self.tempo_param(), "tempo")
        for ch, pan in enumerate(self.pans):
            self._place_channel(first, ch, modfile.FX_SET_PANNING, pan)
        samples = [inst.sample for inst in self.samples]
        return samples, patterns, [used.index(n) for n in self.order]

    def _write_channel(self, pattern, ch, events, pattern_name):
        where = f"{self.path}: pattern {pattern_name}, {self.channels[ch]}"
        for i, ev in enumerate(events):
            cell = pattern[ev.row][ch]
            inst = ev.instrument
            if inst is None:                # a rest: silence a held tone
                prev = events[i - 1].instrument if i else None
                if prev is not None and prev.sample.loop_length:
                    if not cell.set_effect(modfile.FX_SET_VOLUME, 0):
                        raise ScoreError(f"{where}: rest collides at row {ev.row}")
                continue
            cell.note = ev.module_note
            cell.sample = self.sample_number(inst)
            volume = inst.volume
            if ev.volume is not None and ev.volume != volume:
                volume = ev.volume
                cell.set_effect(modfile.FX_SET_VOLUME, volume)
            if ev.fade:
                self._slide_to_silence(pattern, ch, ev.row + 1, ev.row + ev.rows, volume, where)
                continue
            # A one-shot sounds on through rests until the next note cuts it;
            # fading it out first spares players that cut without a ramp a click.
            if inst.sample.loop_length:
                span = ev.rows
            else:
                later = [e.row for e in events[i + 1:] if e.instrument is not None]
                span = (later[0] if later else self.pattern_rows()) - ev.row
            if inst.release and self._sounds_for(inst, ev) > span * self.row_seconds():
                # A note of one row fades over that row, after its first tick.
                rows = max(1, min(span - 1, int(RELEASE_S / self.row_seconds())))
                self._slide_to_silence(pattern, ch, ev.row + span - rows, ev.row + span,
                                       volume, where)

    def _sounds_for(self, inst, ev):
        """Seconds a one-shot sample plays on the event's note (held tones: forever)."""
        if inst.sample.loop_length:
            return math.inf
        rate = modfile.PAL_CLOCK / (2 * modfile.PERIODS[ev.module_note])
        return len(inst.sample.data) / rate

    def _slide_to_silence(self, pattern, ch, first, end, volume, where):
        """Volume slides spread over rows first..end-1 that bring `volume` to 0."""
        rows = end - first
        if rows < 1:
            raise ScoreError(f"{where}: a fading note needs two rows")
        per_row = TICKS_PER_ROW - 1
        step = max(1, math.ceil(volume / (per_row * rows)))
        if step > 0x0F:
            raise ScoreError(f"{where}: volume {volume} cannot fade in {rows} rows")
        count = min(rows, math.ceil(volume / (per_row * step)))
        for i in range(count):
            r = first + (i * rows) // count
            if not pattern[r][ch].set_effect(modfile.FX_VOLUME_SLIDE, step):
                raise ScoreError(f"{where}: fade collides at row {r}")

    def tempo_param(self):
        """The module's tempo value: a tick lasts 2.5 / value seconds."""
        return self.tempo * ROWS_PER_BEAT * TICKS_PER_ROW // 24

    def row_seconds(self):
        return TICKS_PER_ROW * 2.5 / self.tempo_param()

    def _end_pattern(self, pattern, name):
        rows = self.pattern_rows()
        if rows < modfile.ROWS:
            self._place_global(pattern, rows - 1, modfile.FX_PATTERN_BREAK, 0,
                               f"the end of pattern {name}")

    def _place_global(self, pattern, row, effect, param, what):
        for cell in pattern[row]:
            if cell.set_effect(effect, param):
                return
        raise ScoreError(f"{self.path}: no free effect for {what} at row {row}")

    def _place_channel(self, pattern, ch, effect, param):
        for row in range(self.pattern_rows()):
            if pattern[row][ch].set_effect(effect, param):
                return
        raise ScoreError(f"{self.path}: no free effect for the pan of channel "
                         f"{self.channels[ch]} in the first pattern")

    def seconds(self):
        """Playing time of the whole order list, in seconds."""
        return len(self.order) * self.pattern_rows() * self.row_seconds()


def build_module(path, instruments):
    """Compiles the score at path into module bytes; returns (bytes, seconds)."""
    song = Song(path, instruments)
    samples, patterns, order = song.compile()
    return modfile.write_module(song.title, samples, patterns, order), song.seconds()
