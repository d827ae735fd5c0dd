"""The game's sound effects: chimes played on GM instruments, animal calls built from a voice model."""

import math
import random
import struct
import wave

import midi

RATE = 22050


# ---------------------------------------------------------------- played effects (rendered by the synthesiser)

def chime_midi(path):
    """Egg collected: two bright bell strikes a fifth apart, the second ringing."""
    tr = midi.Track("egg")
    tr.tempo(0, 120)
    for channel, program, volume in ((0, 9, 110), (1, 8, 90), (2, 11, 70)):
        tr.program(0, channel, program)
        tr.control(0, channel, 7, volume)
        tr.control(0, channel, 91, 60)
    start = midi.PPQ  # let the programs settle before the first strike
    for offset, pitch in ((0, 88), (72, 95)):
        tr.note(start + offset, 0, pitch, 480, 118)
        tr.note(start + offset, 1, pitch - 12, 480, 100)
    tr.note(start + 72, 2, 83, 600, 90)
    tr.events.append((start + 4 * midi.PPQ, 5, b"\xff\x06\x03end"))
    midi.write_file(path, [tr])


def sparkle_midi(path):
    """Speed charm: a quick run up a major pentatonic, topped by a shimmering trill."""
    tr = midi.Track("powerup")
    tr.tempo(0, 120)
    for channel, program, volume in ((0, 10, 110), (1, 46, 100), (2, 9, 90)):
        tr.program(0, channel, program)
        tr.control(0, channel, 7, volume)
        tr.control(0, channel, 91, 70)
    start = midi.PPQ
    run = [67, 69, 72, 74, 76, 79, 81, 84, 86, 88, 91, 93, 96]
    for i, pitch in enumerate(run):
        t = start + i * 30
        tr.note(t, 0, pitch, 200, 80 + 3 * i)
        tr.note(t, 1, pitch - 12, 160, 70 + 3 * i)
    top = start + len(run) * 30
    for k in range(6):
        tr.note(top + k * 40, 2, 96 if k % 2 == 0 else 100, 240, 110 - 8 * k)
    tr.events.append((top + 4 * midi.PPQ, 5, b"\xff\x06\x03end"))
    midi.write_file(path, [tr])


# ---------------------------------------------------------------- animal calls (source and formant filter)

class Resonator:
    """Two-pole band-pass whose centre and width can move from sample to sample."""

    def __init__(self):
        self.y1 = self.y2 = 0.0

    def run(self, x, freq, width):
        r = math.exp(-math.pi * width / RATE)
        b1 = -2.0 * r * math.cos(2.0 * math.pi * freq / RATE)
        y = (1.0 - r) * x - b1 * self.y1 - r * r * self.y2
        self.y2, self.y1 = self.y1, y
        return y


def curve(points, t):
    """Piecewise-linear value of [(time, value), ...] at time t."""
    if t <= points[0][0]:
        return points[0][1]
    for (t0, v0), (t1, v1) in zip(points, points[1:]):
        if t <= t1:
            return v0 + (v1 - v0) * (t - t0) / (t1 - t0)
    return points[-1][1]


def voice(seconds, pitch, loudness, formants, rng, breath=0.15, flutter=0.0, jitter=0.0, drive=1.0,
          pulse_sharpness=3.0):
    """A throat: a pulse train at `pitch` (Hz curve) through moving formants (freq, width curves)."""
    out = []
    phase = 0.0
    filters = [Resonator() for _ in formants]
    flutter_phase = 0.0
    wobble = 0.0
    noise_lp = 0.0
    for n in range(int(seconds * RATE)):
        t = n / RATE
        wobble += (rng.uniform(-1, 1) - wobble) * 0.02
        f0 = curve(pitch, t) * (1.0 + jitter * wobble)
        phase += f0 / RATE
        if phase >= 1.0:
            phase -= 1.0
        source = (1.0 - phase) ** pulse_sharpness - 1.0 / (pulse_sharpness + 1.0)
        noise_lp += (rng.uniform(-1, 1) - noise_lp) * 0.5
        source += breath * noise_lp * 3.0
        if flutter:
            flutter_phase += (flutter * (1.0 + 0.3 * wobble)) / RATE
            source *= 0.55 + 0.45 * math.sin(2 * math.pi * flutter_phase) ** 2
        y = 0.0
        for filt, (freq, width, gain) in zip(filters, formants):
            y += gain * filt.run(source, curve(freq, t), width)
        out.append(y * curve(loudness, t))
    # The formant filters' gain depends on their widths, so level first and only then
    # saturate: a little drive roughens a growl, too much turns it into a square wave.
    peak = max(1e-9, max(abs(v) for v in out))
    return [math.tanh(drive * v / peak) / math.tanh(drive) for v in out]


def growl(rng):
    """The cat caught you: a low, rough, rumbling growl swelling and fading over ~1.6 s."""
    return voice(1.6, pitch=[(0, 52), (0.4, 62), (1.1, 58), (1.6, 46)],
                 loudness=[(0, 0), (0.18, 0.8), (0.5, 1.0), (1.1, 0.9), (1.6, 0)],
                 formants=[([(0, 180)], 120, 0.6), ([(0, 420), (0.6, 560), (1.6, 380)], 180, 2.0),
                           ([(0, 1000), (0.6, 1150), (1.6, 900)], 260, 3.0), ([(0, 2400)], 500, 2.0)],
                 rng=rng, breath=0.35, flutter=24.0, jitter=0.25, drive=2.0, pulse_sharpness=4.0)


def roar(rng):
    """The M key: a short open-mouthed roar, higher and brighter than the growl."""
    return voice(1.3, pitch=[(0, 90), (0.25, 150), (0.7, 135), (1.3, 70)],
                 loudness=[(0, 0), (0.08, 0.9), (0.3, 1.0), (0.9, 0.8), (1.3, 0)],
                 formants=[([(0, 200)], 150, 0.6), ([(0, 450), (0.3, 800), (1.3, 550)], 200, 2.5),
                           ([(0, 1100), (0.3, 1400), (1.3, 1000)], 280, 3.0), ([(0, 2600)], 600, 2.0)],
                 rng=rng, breath=0.45, flutter=32.0, jitter=0.2, drive=2.5, pulse_sharpness=3.5)


def meow(rng):
    """Time charm: 'mi-aow', pitch rising then falling as the mouth opens and rounds."""
    return voice(0.85, pitch=[(0, 480), (0.2, 700), (0.45, 760), (0.85, 520)],
                 loudness=[(0, 0), (0.06, 0.5), (0.25, 1.0), (0.65, 0.8), (0.85, 0)],
                 formants=[([(0, 350), (0.25, 950), (0.6, 800), (0.85, 500)], 140, 2.0),
                           ([(0, 2200), (0.25, 1800), (0.6, 1300), (0.85, 900)], 200, 2.4),
                           ([(0, 3200), (0.4, 3000)], 350, 0.6)],
                 rng=rng, breath=0.06, jitter=0.05, drive=1.2, pulse_sharpness=3.0)


CALLS = {"panther.ogg": growl, "panther.wav": roar, "cat-meow.ogg": meow}
PLAYED = {"egg.ogg": chime_midi, "powerup.ogg": sparkle_midi}
# Longest each may last: eggs are picked up in quick runs, so their chime is cut shortest.
MAX_SECONDS = {"egg.ogg": 1.2, "powerup.ogg": 1.6, "panther.ogg": 1.9, "cat-meow.ogg": 1.9, "panther.wav": 1.9}


def write_call(name, path, seed=7):
    samples = CALLS[name](random.Random(seed))
    peak = max(1e-9, max(abs(s) for s in samples))
    frames = [0.7 * s / peak for s in samples]
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(round(v * 32767))) for v in frames))
