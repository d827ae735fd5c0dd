"""Writes Standard MIDI Files (format 1) from lists of timed note and control events."""

import struct

PPQ = 480


def _varlen(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append((value & 0x7F) | 0x80)
        value >>= 7
    return bytes(reversed(out))


class Track:
    """One MIDI track: events are (tick, order, bytes) so ties sort note-offs first."""

    def __init__(self, name=""):
        self.events = []
        if name:
            data = name.encode("ascii", "replace")
            self.events.append((0, 0, b"\xff\x03" + _varlen(len(data)) + data))

    def tempo(self, tick, bpm):
        us = int(round(60_000_000 / bpm))
        self.events.append((tick, 1, b"\xff\x51\x03" + us.to_bytes(3, "big")))

    def time_signature(self, tick, beats, unit=4):
        power = {1: 0, 2: 1, 4: 2, 8: 3, 16: 4}[unit]
        self.events.append((tick, 1, bytes([0xFF, 0x58, 0x04, beats, power, 24, 8])))

    def program(self, tick, channel, program, bank=0):
        self.control(tick, channel, 0, bank)
        self.control(tick, channel, 32, 0)
        self.events.append((tick, 2, bytes([0xC0 | channel, program & 0x7F])))

    def control(self, tick, channel, number, value):
        self.events.append((tick, 2, bytes([0xB0 | channel, number & 0x7F, max(0, min(127, int(value)))])))

    def note(self, tick, channel, pitch, length, velocity):
        if not 0 <= pitch <= 127:
            return
        velocity = max(1, min(127, int(velocity)))
        length = max(1, int(length))
        self.events.append((tick, 3, bytes([0x90 | channel, pitch, velocity])))
        self.events.append((tick + length, 0 if tick + length > tick else 4, bytes([0x80 | channel, pitch, 0])))

    def encode(self):
        body = bytearray()
        now = 0
        for tick, _, data in sorted(self.events, key=lambda e: (e[0], e[1])):
            body += _varlen(tick - now) + data
            now = tick
        body += b"\x00\xff\x2f\x00"
        return b"MTrk" + struct.pack(">I", len(body)) + bytes(body)


def write_file(path, tracks):
    header = b"MThd" + struct.pack(">IHHH", 6, 1, len(tracks), PPQ)
    with open(path, "wb") as f:
        f.write(header)
        for track in tracks:
            f.write(track.encode())
