"""Seeded composer: turns one track description plus its terrain palette into a MIDI file."""

import random
import re

import midi

STEP = midi.PPQ // 4          # one sixteenth note
BAR = 16 * STEP
LEAD_IN = 2 * midi.PPQ        # silence before bar 1 so programs and controllers settle
TAIL_SECONDS = 4.0            # room after the last bar for releases and reverb to ring out

NOTE_NAMES = {"C": 0, "C#": 1, "Db": 1, "D": 2, "D#": 3, "Eb": 3, "E": 4, "F": 5, "F#": 6,
              "Gb": 6, "G": 7, "G#": 8, "Ab": 8, "A": 9, "A#": 10, "Bb": 10, "B": 11}
SCALES = {
    "major": [0, 2, 4, 5, 7, 9, 11],
    "lydian": [0, 2, 4, 6, 7, 9, 11],
    "mixolydian": [0, 2, 4, 5, 7, 9, 10],
    "dorian": [0, 2, 3, 5, 7, 9, 10],
    "minor": [0, 2, 3, 5, 7, 8, 10],
    "harmonic_minor": [0, 2, 3, 5, 7, 8, 11],
    "phrygian_dominant": [0, 1, 4, 5, 7, 8, 10],
}
MAJOR = SCALES["major"]
ROMAN = {"I": 0, "II": 1, "III": 2, "IV": 3, "V": 4, "VI": 5, "VII": 6}

DRUMS = {"kick": 36, "rim": 37, "snare": 38, "clap": 39, "tom_floor": 43, "pedal": 44, "tom_lo": 45,
         "open": 46, "tom_mid": 47, "tom_hi": 50, "hat": 42, "crash": 49, "ride": 51, "bell": 53,
         "tamb": 54, "cowbell": 56, "bongo_hi": 60, "bongo_lo": 61, "conga_mute": 62, "conga_hi": 63,
         "conga_lo": 64, "cabasa": 69, "shaker": 70, "claves": 75, "block_hi": 76, "block_lo": 77,
         "triangle_mute": 80, "triangle": 81}
HIT_VELOCITY = {"X": 112, "x": 90, "o": 62, "g": 40}

# Centre of each lead instrument's singing range (MIDI note), by GM program.
LEAD_CENTRE = {0: 72, 8: 79, 9: 84, 10: 81, 11: 74, 12: 74, 13: 79, 24: 67, 40: 76, 56: 72,
               68: 74, 71: 69, 72: 84, 73: 79, 74: 77, 75: 77, 78: 84, 79: 79, 104: 67,
               107: 72, 108: 74, 110: 74, 111: 74, 114: 74}

CH_LEAD, CH_COUNTER, CH_PAD, CH_COMP, CH_BASS, CH_LEAD_B, CH_DRUMS = 0, 1, 2, 3, 4, 5, 9


class ComposeError(Exception):
    pass


class Chord:
    def __init__(self, root, intervals):
        self.root = root
        self.intervals = intervals
        self.tones = sorted({(root + i) % 12 for i in intervals})

    def third(self):
        return (self.root + self.intervals[1]) % 12

    def fifth(self):
        return (self.root + self.intervals[2]) % 12


def parse_chord(token, tonic):
    match = re.fullmatch(r"([b#]?)(VII|VI|IV|V|III|II|I|vii|vi|iv|v|iii|ii|i)(.*)", token)
    if not match:
        raise ComposeError(f"cannot read chord '{token}'")
    accidental, numeral, suffix = match.groups()
    root = (tonic + MAJOR[ROMAN[numeral.upper()]] + {"b": -1, "#": 1, "": 0}[accidental]) % 12
    intervals = [0, 3, 7] if numeral.islower() else [0, 4, 7]
    extras = {"": [], "7": [10], "maj7": [11], "6": [9], "add9": [14], "9": [10, 14]}
    if suffix.startswith("dim"):
        intervals = [0, 3, 6]
        suffix = suffix[3:]
        if suffix == "7":
            intervals.append(9)
            suffix = ""
    elif suffix.startswith("sus4"):
        intervals = [0, 5, 7]
        suffix = suffix[4:]
    elif suffix.startswith("sus2"):
        intervals = [0, 2, 7]
        suffix = suffix[4:]
    elif suffix.startswith("+"):
        intervals = [0, 4, 8]
        suffix = suffix[1:]
    if suffix not in extras:
        raise ComposeError(f"cannot read chord '{token}'")
    return Chord(root, intervals + extras[suffix])


def check_pattern(text, what, allowed):
    if len(text) != 16 or any(c not in allowed for c in text):
        raise ComposeError(f"{what} pattern '{text}' must be 16 steps of {allowed}")


class Song:
    """Everything laid out on one timeline: chords per bar, and tracks to fill."""

    def __init__(self, spec, theme):
        self.spec = spec
        self.theme = theme
        self.rng = random.Random(spec["seed"])
        self.tonic = NOTE_NAMES[spec["key"]]
        self.scale = [(self.tonic + s) % 12 for s in SCALES[spec["scale"]]]
        self.tension = float(spec["tension"])
        self.swing = float(spec.get("swing", 0.0))
        self.sections = []     # (letter, first bar)
        self.bar_chords = []   # per bar: list of (first step, Chord)
        bars_per_section = spec["bars_per_section"]
        for letter in spec["form"]:
            self.sections.append((letter, len(self.bar_chords)))
            tokens = spec["progressions"][letter].split()
            if bars_per_section % len(tokens):
                raise ComposeError(f"section {letter}: {len(tokens)} chords do not fill {bars_per_section} bars")
            for i in range(bars_per_section):
                parts = tokens[i % len(tokens)].split("-")
                span = 16 // len(parts)
                self.bar_chords.append([(k * span, parse_chord(p, self.tonic)) for k, p in enumerate(parts)])
        self.bars = len(self.bar_chords)
        self.tracks = {}

    def tick(self, bar, step, swing=True):
        t = LEAD_IN + bar * BAR + step * STEP
        if swing and step % 4 == 2:
            t += int(self.swing * STEP)
        return t

    def chord_at(self, bar, step):
        current = self.bar_chords[bar][0][1]
        for first, chord in self.bar_chords[bar]:
            if step >= first:
                current = chord
        return current

    def next_chord(self, bar, step):
        for first, chord in self.bar_chords[bar]:
            if first > step:
                return chord
        return self.bar_chords[(bar + 1) % self.bars][0][1]

    def section_of(self, bar):
        for index in range(len(self.sections) - 1, -1, -1):
            if bar >= self.sections[index][1]:
                return index
        return 0

    def level(self, count, bump=0):
        return max(0, min(count - 1, int(self.tension * count + 0.0001) + bump))

    def human(self, spread):
        return self.rng.randint(-spread, spread)


# ---------------------------------------------------------------- melody

CELLS = {  # (beats, [(step offset, length)])
    "q": (1, [(0, 4)]), "h": (2, [(0, 8)]), "ee": (1, [(0, 2), (2, 2)]), "dq_e": (2, [(0, 6), (6, 2)]),
    "sync": (2, [(0, 2), (2, 4), (6, 2)]), "de_s": (1, [(0, 3), (3, 1)]), "e_ss": (1, [(0, 2), (2, 1), (3, 1)]),
    "ss_e": (1, [(0, 1), (1, 1), (2, 2)]), "ssss": (1, [(0, 1), (1, 1), (2, 1), (3, 1)]),
    "rest_e": (1, [(2, 2)]), "rest": (1, []),
}


def cell_weights(density):
    d = density
    return {"q": 3 - 2 * d, "h": 2 - 1.8 * d, "ee": 2 + d, "dq_e": 1.5, "sync": 0.8 + 1.5 * d,
            "de_s": 0.3 + d, "e_ss": 2.2 * d, "ss_e": 2.2 * d, "ssss": 1.6 * d * d, "rest_e": 0.6, "rest": 0.3}


def make_rhythm(rng, density, ending):
    """Two bars of melody rhythm; phrases close on a held note so they breathe."""
    weights = cell_weights(density)
    names = list(weights)
    notes, beat = [], 0
    body_beats = 6 if ending == "close" else 7
    while beat < body_beats:
        name = rng.choices(names, [weights[n] for n in names])[0]
        beats, cell = CELLS[name]
        if beat == 0 and name in ("rest", "rest_e") or beat + beats > body_beats:
            continue
        notes += [(beat * 4 + o, ln) for o, ln in cell]
        beat += beats
    if ending == "close":
        notes.append((24, 6))
    else:
        notes.append((28, 3))
    if not notes or notes[0][0] > 2:
        notes.insert(0, (0, 2))
    return notes


def make_moves(rng, count, shape):
    """Scale steps between notes, biased to trace an arch or a fall over the phrase."""
    moves = []
    for i in range(count):
        pos = i / max(1, count - 1)
        want = (1 if pos < 0.55 else -1) if shape == "arch" else (-1 if pos > 0.2 else 1)
        if moves and abs(moves[-1]) >= 3:
            moves.append(-1 if moves[-1] > 0 else 1)  # a leap is followed by a step back
            continue
        step = rng.choices([1, 2, 3, 4, 0, -1, -2], [6, 3, 0.7, 0.3, 1.2, 2, 0.6])[0]
        moves.append(step * want)
    return moves


class Motif:
    def __init__(self, rng, density, ending, shape, start):
        self.rhythm = make_rhythm(rng, density, ending)
        self.moves = make_moves(rng, len(self.rhythm), shape)
        self.start = start

    def varied(self, rng, start_shift=0):
        other = Motif.__new__(Motif)
        other.rhythm = list(self.rhythm)
        other.moves = list(self.moves)
        for i in range(max(0, len(other.moves) - 3), len(other.moves)):
            other.moves[i] = rng.choice([-2, -1, 1, 2])
        other.start = self.start + start_shift
        return other


def chord_scale(song, chord):
    """The track's scale with notes a semitone off a chord tone replaced by that tone."""
    pcs = set(chord.tones)
    for pc in song.scale:
        if not any((pc - t) % 12 in (1, 11) for t in chord.tones):
            pcs.add(pc)
    return sorted(pcs)


def scale_move(pitch, steps, pcs):
    direction = 1 if steps > 0 else -1
    for _ in range(abs(steps)):
        pitch += direction
        while pitch % 12 not in pcs:
            pitch += direction
    return pitch


def nearest(pitch, pcs, prefer=0):
    best = None
    for delta in range(0, 12):
        for cand in ((pitch + delta, pitch - delta) if prefer >= 0 else (pitch - delta, pitch + delta)):
            if cand % 12 in pcs:
                return cand
    return best if best is not None else pitch


def realise(song, motif, first_bar, centre, final_tonic):
    """Places a motif's rhythm and moves over the chords of two bars."""
    notes = []
    pitch = None
    low, high = centre - 8, centre + 10
    for index, ((step, length), move) in enumerate(zip(motif.rhythm, motif.moves)):
        bar = first_bar + step // 16
        local = step % 16
        chord = song.chord_at(bar, local)
        pcs = chord_scale(song, chord)
        if pitch is None:
            pitch = nearest(centre + motif.start, chord.tones)
        else:
            if (pitch + move * 2 > high and move > 0) or (pitch + move * 2 < low and move < 0):
                move = -move
            pitch = scale_move(pitch, move, pcs) if move else pitch
            strong = local % 8 == 0 or length >= 4
            if strong and pitch % 12 not in chord.tones:
                pitch = nearest(pitch, chord.tones, move)
        if final_tonic and index == len(motif.rhythm) - 1:
            pitch = nearest(pitch, [song.tonic] if song.tonic in chord.tones else [chord.root])
        notes.append((bar, local, length, pitch))
    return notes


def plan_melodies(song, centre):
    """Each section letter gets one melody, built from repeated and answered two-bar motifs."""
    rng = song.rng
    density = 0.15 + 0.75 * song.tension
    phrases_per_section = song.spec["bars_per_section"] // 2
    plans = {}
    for letter in dict.fromkeys(song.spec["form"]):
        first = Motif(rng, density, "open", "arch", rng.choice([0, 2, 4]))
        answer = Motif(rng, density, "open", "fall", rng.choice([2, 5]))
        close = Motif(rng, density, "close", "fall", rng.choice([0, 3]))
        if letter != song.spec["form"][0]:
            first.start += 3
        motifs = [first, answer, first.varied(rng, rng.choice([0, 2])), close]
        plans[letter] = [motifs[i % 4] if i < phrases_per_section - 1 else close
                         for i in range(phrases_per_section)]
    return plans


def add_melody(song, tr, centre):
    plans = plan_melodies(song, centre)
    lead_notes = []
    for index, (letter, first_bar) in enumerate(song.sections):
        is_b = letter != song.spec["form"][0]
        channel = CH_LEAD_B if is_b else CH_LEAD
        base = 84 + 6 * (index % 2) + int(10 * song.tension)
        motifs = plans[letter]
        for p, motif in enumerate(motifs):
            final = p == len(motifs) - 1
            for bar, local, length, pitch in realise(song, motif, first_bar + 2 * p, centre + (3 if is_b else 0), final):
                accent = 12 if local % 8 == 0 else (4 if local % 4 == 0 else 0)
                vel = base + accent + song.human(5)
                start = song.tick(bar, local) + song.human(6)
                dur = length * STEP - (STEP // 4 if length <= 2 else STEP // 2)
                tr.note(max(LEAD_IN, start), channel, pitch, dur, vel)
                lead_notes.append((bar, local, length, pitch, is_b))
    return lead_notes


def add_counter(song, tr, lead_notes):
    """A slow second voice under the tune in the sections after the first pass."""
    passes = {}
    for index, (letter, first_bar) in enumerate(song.sections):
        passes[letter] = passes.get(letter, 0) + 1
        if passes[letter] < 2 and song.tension < 0.45:
            continue
        previous = None
        for bar in range(first_bar, first_bar + song.spec["bars_per_section"]):
            for step in (0, 8):
                chord = song.chord_at(bar, step)
                target = 64 if previous is None else previous
                candidates = [p for p in range(56, 74) if p % 12 in (chord.third(), chord.fifth(), chord.root)]
                pitch = min(candidates, key=lambda p: (abs(p - target), p))
                previous = pitch
                tr.note(song.tick(bar, step, False) + 4, CH_COUNTER, pitch, 8 * STEP - 20, 70 + int(20 * song.tension) + song.human(4))


# ---------------------------------------------------------------- harmony

def voice_chord(chord, previous, low=53, high=74):
    """Close voicing of three or four notes nearest the previous one, for smooth pads."""
    options = []
    tones = chord.tones[:4]
    for bottom in range(low, low + 12):
        if bottom % 12 not in tones:
            continue
        voicing = [bottom]
        for pc in tones:
            if pc == bottom % 12:
                continue
            p = bottom + ((pc - bottom) % 12)
            voicing.append(p)
        voicing.sort()
        if voicing[-1] <= high:
            options.append(voicing)
    if not options:
        options = [[low + ((pc - low) % 12) for pc in tones]]
    if previous is None:
        return min(options, key=lambda v: abs(sum(v) / len(v) - 63))
    return min(options, key=lambda v: sum(min(abs(p - q) for q in previous) for p in v))


def add_pad(song, tr):
    previous = None
    for bar, parts in enumerate(song.bar_chords):
        section = song.section_of(bar)
        vel = 62 + 8 * (section % 2) + int(16 * song.tension)
        for k, (first, chord) in enumerate(parts):
            last = parts[k + 1][0] if k + 1 < len(parts) else 16
            voicing = voice_chord(chord, previous)
            previous = voicing
            for p in voicing:
                tr.note(song.tick(bar, first, False), CH_PAD, p, (last - first) * STEP - 12, vel)


def comp_voicing(chord, base=48):
    root = base + ((chord.root - base) % 12)
    if root > 55:
        root -= 12
    return [root, root + chord.intervals[2], root + 12, root + 12 + chord.intervals[1], root + 12 + chord.intervals[2]]


def pattern_hits(song, patterns):
    """Yields (bar, step, symbol, length) for every struck step of the song's
    16-step patterns: one pattern a bar, busier in sections that differ from the
    first, each hit held over the '-' steps that follow it."""
    for bar in range(song.bars):
        section = song.section_of(bar)
        pattern = patterns[song.level(len(patterns), 1 if song.sections[section][0] != song.spec["form"][0] else 0)]
        for step, symbol in enumerate(pattern):
            if symbol in "-.":
                continue
            length = 1
            while step + length < 16 and pattern[step + length] == "-":
                length += 1
            yield bar, step, symbol, length


def add_comp(song, tr):
    patterns = song.theme["comp"]
    for pattern in patterns:
        check_pattern(pattern, "comp", "01234clo-.")
    for bar, step, symbol, length in pattern_hits(song, patterns):
        voicing = comp_voicing(song.chord_at(bar, step))
        t = song.tick(bar, step)
        vel = 78 + (8 if step % 4 == 0 else 0) + song.human(6)
        dur = length * STEP - 10
        if symbol.isdigit():
            tr.note(t, CH_COMP, voicing[int(symbol)], dur + (STEP if length == 1 else 0), vel)
        elif symbol == "l":
            for p in voicing[:2]:
                tr.note(t, CH_COMP, p, dur, vel)
        else:
            order = voicing[1:] if symbol == "c" else list(reversed(voicing[1:]))
            soft = -18 if symbol == "o" else 0
            for i, p in enumerate(order):
                tr.note(t + i * 9, CH_COMP, p, dur - i * 9, vel + soft - i * 2)


def add_bass(song, tr):
    patterns = song.theme["bass"]
    for pattern in patterns:
        check_pattern(pattern, "bass", "Rr583a-.")
    previous_root = 40
    for bar, step, symbol, length in pattern_hits(song, patterns):
        chord = song.chord_at(bar, step)
        root = min((p for p in range(33, 50) if p % 12 == chord.root), key=lambda p: abs(p - previous_root))
        if step == 0:
            previous_root = root
        if symbol in "Rr":
            pitch = root
        elif symbol == "5":
            pitch = root + chord.intervals[2]
        elif symbol == "8":
            pitch = root + 12
        elif symbol == "3":
            pitch = root + chord.intervals[1]
        else:
            target = song.next_chord(bar, step).root
            nxt = min((p for p in range(33, 50) if p % 12 == target), key=lambda p: abs(p - root))
            pitch = nxt - 1 if song.rng.random() < 0.5 else nxt + 2
        vel = (70 if symbol == "r" else 96) + (6 if step == 0 else 0) + song.human(5)
        tr.note(song.tick(bar, step), CH_BASS, pitch, length * STEP - 14, vel)


# ---------------------------------------------------------------- drums

def add_drums(song, tr):
    grooves = song.theme["grooves"]
    fill = song.theme["fill"]
    for groove in grooves:
        for name, pattern in groove.items():
            if name not in DRUMS:
                raise ComposeError(f"unknown drum '{name}'")
            check_pattern(pattern, f"drum {name}", "Xxog.")
    for name, pattern in fill.items():
        if name not in DRUMS or len(pattern) != 8:
            raise ComposeError(f"fill for '{name}' must be a known drum with 8 steps")
    per_section = song.spec["bars_per_section"]
    for bar in range(song.bars):
        section = song.section_of(bar)
        letter, first_bar = song.sections[section]
        bump = 1 if letter != song.spec["form"][0] else 0
        groove = grooves[song.level(len(grooves), bump)]
        last_bar = bar == first_bar + per_section - 1
        half_fill = bar == first_bar + per_section // 2 - 1 and song.tension > 0.5
        lift = 4 * (section % 2)
        if bar == first_bar:
            tr.note(song.tick(bar, 0), CH_DRUMS, DRUMS["crash"], STEP * 8, 84 + int(20 * song.tension))
        for name, pattern in groove.items():
            for step, symbol in enumerate(pattern):
                if symbol == ".":
                    continue
                if (last_bar and step >= 8) or (half_fill and step >= 12 and name not in ("kick", "hat", "shaker")):
                    continue
                vel = HIT_VELOCITY[symbol] + lift + song.human(5)
                tr.note(song.tick(bar, step), CH_DRUMS, DRUMS[name], STEP, vel)
        if last_bar:
            for name, pattern in fill.items():
                for i, symbol in enumerate(pattern):
                    if symbol != ".":
                        vel = HIT_VELOCITY[symbol] + 2 * i + song.human(4)
                        tr.note(song.tick(bar, 8 + i), CH_DRUMS, DRUMS[name], STEP, vel)


# ---------------------------------------------------------------- whole song

def instrument_setup(song, tr):
    spec, theme = song.spec, song.theme
    parts = spec["instruments"]
    setup = [
        (CH_LEAD, parts["lead"], 104, 60, theme["reverb"], 0),
        (CH_LEAD_B, parts.get("lead_b", parts["lead"]), 100, 68, theme["reverb"], 0),
        (CH_COUNTER, parts["counter"], 76, 40, theme["reverb"] + 10, theme["chorus"]),
        (CH_PAD, parts["pad"], 66, 64, theme["reverb"] + 15, theme["chorus"] + 20),
        (CH_COMP, parts["comp"], 86, 86, theme["reverb"], theme["chorus"]),
        (CH_BASS, parts["bass"], 104, 64, 20, 0),
    ]
    for channel, program, volume, pan, reverb, chorus in setup:
        tr.program(0, channel, program)
        tr.control(0, channel, 7, volume)
        tr.control(0, channel, 10, pan)
        tr.control(0, channel, 91, reverb)
        tr.control(0, channel, 93, chorus)
    tr.events.append((0, 2, bytes([0xC0 | CH_DRUMS, theme["kit"]])))
    tr.control(0, CH_DRUMS, 7, 100)
    tr.control(0, CH_DRUMS, 91, theme["reverb"] - 10)


REQUIRED = ("name", "theme", "seed", "key", "scale", "tempo", "tension", "form", "bars_per_section",
            "progressions", "instruments")
PARTS = ("lead", "counter", "pad", "comp", "bass")


def check_spec(spec, themes):
    missing = [field for field in REQUIRED if field not in spec]
    if missing:
        raise ComposeError(f"missing field {', '.join(repr(m) for m in missing)}")
    missing = [part for part in PARTS if part not in spec["instruments"]]
    if missing:
        raise ComposeError(f"no instrument for {', '.join(missing)}")
    if spec["theme"] not in themes:
        raise ComposeError(f"unknown theme '{spec['theme']}'; known: {', '.join(sorted(themes))}")
    if spec["key"] not in NOTE_NAMES:
        raise ComposeError(f"unknown key '{spec['key']}'")
    if spec["scale"] not in SCALES:
        raise ComposeError(f"unknown scale '{spec['scale']}'; known: {', '.join(SCALES)}")
    if not (isinstance(spec["tempo"], (int, float)) and 40 <= spec["tempo"] <= 300):
        raise ComposeError(f"tempo {spec['tempo']} is not between 40 and 300 bpm")
    if spec["bars_per_section"] not in (2, 4, 6, 8, 10, 12, 16):
        raise ComposeError("bars_per_section must be an even number of bars, 2 to 16")
    for letter in spec["form"]:
        if letter not in spec["progressions"]:
            raise ComposeError(f"form uses section '{letter}' but progressions has no '{letter}'")


def compose(spec, themes, midi_path):
    """Writes the MIDI file; returns loop timing in seconds (lead-in, loop length, render end)."""
    check_spec(spec, themes)
    song = Song(spec, themes[spec["theme"]])
    conductor = midi.Track(spec["name"])
    conductor.tempo(0, spec["tempo"])
    conductor.time_signature(0, 4)
    music = midi.Track("music")
    instrument_setup(song, music)
    lead_notes = add_melody(song, music, LEAD_CENTRE.get(spec["instruments"]["lead"], 74))
    add_counter(song, music, lead_notes)
    add_pad(song, music)
    add_comp(song, music)
    add_bass(song, music)
    add_drums(song, music)

    seconds_per_tick = round(60_000_000 / spec["tempo"]) / 1e6 / midi.PPQ
    lead_in = LEAD_IN * seconds_per_tick
    loop = song.bars * BAR * seconds_per_tick
    tail_ticks = int(TAIL_SECONDS / seconds_per_tick)
    end_tick = LEAD_IN + song.bars * BAR + tail_ticks
    conductor.events.append((end_tick, 5, b"\xff\x06\x03end"))
    midi.write_file(midi_path, [conductor, music])
    return {"lead_in": lead_in, "loop": loop, "end": end_tick * seconds_per_tick, "bars": song.bars}
