#!/usr/bin/env python3
"""Builds one game sound: compose or synthesise, render, fold/level, encode, with progress lines."""

import argparse
import array
import json
import math
import os
import shutil
import subprocess
import sys
import threading
import time
import wave

sys.dont_write_bytecode = True  # keep the source tree free of generated files
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import compose  # noqa: E402
import effects  # noqa: E402

RATE = 22050
CEILING = -1.0         # dBFS no levelled sample may pass
DECODED_LIMIT = -0.5   # dBFS the decoded Ogg may reach: lossy coding overshoots a little


class BuildError(Exception):
    pass


def say(label, text):
    print(f"[{label}] {text}", flush=True)


def run(cmd, what):
    try:
        result = subprocess.run(cmd, capture_output=True, text=True)
    except FileNotFoundError:
        raise BuildError(f"{what}: program '{cmd[0]}' not found (see tools/packages/play.txt)")
    if result.returncode != 0:
        raise BuildError(f"{what} failed ({' '.join(cmd)}):\n{result.stderr.strip() or result.stdout.strip()}")
    return result.stdout


def render(args, midi_path, wav_path, seconds, label):
    """Runs the synthesiser, reporting how much of the expected render has been written."""
    if not os.path.isfile(args.soundfont):
        raise BuildError(f"SoundFont {args.soundfont} not found (Debian package fluid-soundfont-gm)")
    cmd = [args.fluidsynth, "-n", "-i", "-q", "-r", str(RATE), "-O", "float", "-T", "wav", "-g", "0.4",
           "-o", "synth.polyphony=256", "-F", wav_path, args.soundfont, midi_path]
    expected = seconds * RATE * 2 * 4
    done = threading.Event()

    def watch():
        shown = 0
        while not done.wait(1.0):
            size = os.path.getsize(wav_path) if os.path.exists(wav_path) else 0
            percent = min(99, int(100 * size / expected))
            if percent >= shown + 25:
                shown = percent - percent % 25
                say(label, f"rendering {shown}%")

    watcher = threading.Thread(target=watch, daemon=True)
    watcher.start()
    try:
        run(cmd, "fluidsynth")
    finally:
        done.set()
        watcher.join()
    say(label, "rendering 100%")


def encode(args, wav_path, out_path):
    run([args.oggenc, "-Q", "-q", str(args.quality), "-o", out_path, wav_path], "oggenc")


def decoded_peak_dbfs(args, ogg_path):
    decoded = ogg_path + ".check.wav"
    run([args.oggdec, "-Q", "-o", decoded, ogg_path], "oggdec")
    with wave.open(decoded, "rb") as w:
        samples = array.array("h", w.readframes(w.getnframes()))
    os.remove(decoded)
    if sys.byteorder == "big":
        samples.byteswap()
    peak = max(max(samples, default=0), -min(samples, default=0), 1)
    return 20 * math.log10(peak / 32768)


def encode_within_ceiling(args, level, ogg_path, label):
    """Lossy coding can push peaks above the levelled file's, so check the decoded
    sound and level again with more headroom until nothing comes near full scale."""
    headroom = 0.0
    for _ in range(4):
        levelled = level(headroom)
        say(label, "encoding Ogg Vorbis")
        encode(args, levelled, ogg_path)
        peak = decoded_peak_dbfs(args, ogg_path)
        if peak <= DECODED_LIMIT:
            return
        headroom += peak - DECODED_LIMIT + 0.2
        say(label, f"decoded peak {peak:.2f} dBFS is too close to full scale; again with {headroom:.1f} dB more room")
    raise BuildError(f"{ogg_path}: decoded peak stays above {DECODED_LIMIT} dBFS")


def build_track(args, label):
    with open(args.spec) as f:
        spec = json.load(f)
    with open(args.themes) as f:
        themes = json.load(f)
    name = os.path.splitext(os.path.basename(args.out))[0]
    if not isinstance(spec, dict) or spec.get("name") != name:
        raise BuildError(f"{args.spec} describes '{spec.get('name') if isinstance(spec, dict) else spec}', not '{name}'")
    work = os.path.join(args.work, name)
    os.makedirs(work, exist_ok=True)
    midi_path = os.path.join(work, name + ".mid")
    try:
        compose.check_spec(spec, themes)
        say(label, f"composing {spec['theme']} track in {spec['key']} {spec['scale']}, {spec['tempo']} bpm")
        timing = compose.compose(spec, themes, midi_path)
    except compose.ComposeError as e:
        raise BuildError(f"{args.spec}: {e}")
    except (KeyError, TypeError, ValueError, IndexError) as e:
        raise BuildError(f"{args.spec}: malformed description or palette ({type(e).__name__}: {e})")
    if not 40.0 <= timing["loop"] <= 90.0:
        raise BuildError(f"{args.spec}: {timing['bars']} bars at {spec['tempo']} bpm last "
                         f"{timing['loop']:.1f} s; a track must last 40 to 90 s")
    say(label, f"{timing['bars']} bars, {timing['loop']:.1f} s loop")
    raw = os.path.join(work, "render.wav")
    render(args, midi_path, raw, timing["end"], label)
    levelled = os.path.join(work, "levelled.wav")

    def level(headroom):
        say(label, "folding the tail onto the start and levelling")
        print(run([args.finish, raw, levelled, "--loop", f"{timing['lead_in']:.6f}", f"{timing['loop']:.6f}",
                   "--loudness", str(args.loudness), "--ceiling", f"{CEILING - headroom:.2f}"], "levelling"),
              end="", flush=True)
        return levelled
    return level


def build_effect(args, label):
    name = os.path.basename(args.out)
    if name not in effects.PLAYED and name not in effects.CALLS:
        raise BuildError(f"no effect called '{name}'; known: {', '.join(sorted({**effects.PLAYED, **effects.CALLS}))}")
    work = os.path.join(args.work, name.replace(".", "_"))
    os.makedirs(work, exist_ok=True)
    raw = os.path.join(work, "render.wav")
    if name in effects.PLAYED:
        midi_path = os.path.join(work, "effect.mid")
        effects.PLAYED[name](midi_path)
        render(args, midi_path, raw, 4.0, label)
    else:
        say(label, "synthesising")
        effects.write_call(name, raw)
    levelled = os.path.join(work, "levelled.wav")

    def level(headroom):
        print(run([args.finish, raw, levelled, "--effect", str(effects.MAX_SECONDS[name]),
                   "--peak", f"{args.peak - headroom:.2f}", "--ceiling", f"{CEILING - headroom:.2f}"], "levelling"),
              end="", flush=True)
        return levelled
    return level


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("kind", choices=["track", "effect"])
    parser.add_argument("--out", required=True, help="sound file to write (.ogg, or .wav for effects)")
    parser.add_argument("--spec", help="track description (.json), for tracks")
    parser.add_argument("--themes", help="terrain palettes (.json), for tracks")
    parser.add_argument("--work", required=True, help="folder for intermediate files")
    parser.add_argument("--finish", required=True, help="path of eggwalk-music-finish")
    parser.add_argument("--soundfont", default="/usr/share/sounds/sf2/FluidR3_GM.sf2")
    parser.add_argument("--fluidsynth", default="fluidsynth")
    parser.add_argument("--oggenc", default="oggenc")
    parser.add_argument("--oggdec", default="oggdec")
    parser.add_argument("--loudness", type=float, default=-16.0, help="music loudness, LUFS")
    parser.add_argument("--peak", type=float, default=-1.0, help="effect peak, dBFS")
    parser.add_argument("--quality", type=float, default=2.0, help="oggenc quality")
    parser.add_argument("--label", help="progress label, e.g. 'music 3/21'")
    args = parser.parse_args()
    if args.kind == "track" and not (args.spec and args.themes):
        parser.error("a track needs --spec and --themes")
    label = args.label or os.path.basename(args.out)
    started = time.monotonic()
    try:
        if not (args.out.endswith(".ogg") or (args.out.endswith(".wav") and args.kind == "effect")):
            raise BuildError(f"{args.out}: tracks are written as .ogg, effects as .ogg or .wav")
        level = build_track(args, label) if args.kind == "track" else build_effect(args, label)
        os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
        partial = args.out + ".part"
        if args.out.endswith(".ogg"):
            encode_within_ceiling(args, level, partial, label)
        else:
            shutil.copyfile(level(0.0), partial)
        os.replace(partial, args.out)
    except (BuildError, OSError, json.JSONDecodeError) as e:
        print(f"make_sound: {e}", file=sys.stderr)
        return 1
    say(label, f"wrote {os.path.basename(args.out)} in {time.monotonic() - started:.1f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
