"""Headless Chromium driven through the DevTools protocol, with nothing but
Python's standard library: a minimal WebSocket client, the protocol's calls and
events, key presses, screenshots decoded from PNG, and the site's own server."""
import base64
import json
import os
import shutil
import socket
import struct
import subprocess
import sys
import tempfile
import time
import urllib.parse
import urllib.request
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
TOP = os.path.normpath(os.path.join(HERE, "..", ".."))

# No network on the test machines: without these Chromium keeps calling out
# to closed connections.
CHROMIUM_FLAGS = [
    "--headless=new", "--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
    "--autoplay-policy=no-user-gesture-required",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--no-first-run", "--disable-quic", "--mute-audio",
    "--window-size=800,600", "--remote-debugging-port=0",
]


def stop_process(process):
    """Ends a process this module started: politely, then by force after 10 s."""
    process.terminate()
    try:
        process.wait(10)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


class WebSocket:
    """A client WebSocket (RFC 6455): text messages out, whole messages in."""

    def __init__(self, url, timeout=30):
        parts = urllib.parse.urlparse(url)
        self.sock = socket.create_connection((parts.hostname, parts.port), timeout=timeout)
        key = base64.b64encode(os.urandom(16)).decode()
        self.sock.sendall((f"GET {parts.path} HTTP/1.1\r\nHost: {parts.hostname}:{parts.port}\r\n"
                           "Upgrade: websocket\r\nConnection: Upgrade\r\n"
                           f"Sec-WebSocket-Key: {key}\r\nSec-WebSocket-Version: 13\r\n\r\n").encode())
        reply = b""
        while b"\r\n\r\n" not in reply:
            chunk = self.sock.recv(4096)
            if not chunk:
                raise ConnectionError("the browser closed the connection during the handshake")
            reply += chunk
        head, self.buffer = reply.split(b"\r\n\r\n", 1)
        if b" 101 " not in head.split(b"\r\n")[0]:
            raise ConnectionError("no WebSocket upgrade: " + head.decode(errors="replace"))

    def _read(self, n):
        while len(self.buffer) < n:
            chunk = self.sock.recv(1 << 20)
            if not chunk:
                raise ConnectionError("the browser closed the connection")
            self.buffer += chunk
        data, self.buffer = self.buffer[:n], self.buffer[n:]
        return data

    def _send_frame(self, opcode, payload):
        header = bytes([0x80 | opcode])
        n = len(payload)
        if n < 126:
            header += bytes([0x80 | n])
        elif n < 1 << 16:
            header += bytes([0x80 | 126]) + struct.pack(">H", n)
        else:
            header += bytes([0x80 | 127]) + struct.pack(">Q", n)
        mask = os.urandom(4)
        masked = bytes(b ^ mask[i % 4] for i, b in enumerate(payload))
        self.sock.sendall(header + mask + masked)

    def send(self, text):
        self._send_frame(0x1, text.encode())

    def receive(self):
        message = b""
        while True:
            first, second = self._read(2)
            n = second & 0x7F
            if n == 126:
                n = struct.unpack(">H", self._read(2))[0]
            elif n == 127:
                n = struct.unpack(">Q", self._read(8))[0]
            mask = self._read(4) if second & 0x80 else None
            payload = self._read(n)
            if mask:
                payload = bytes(b ^ mask[i % 4] for i, b in enumerate(payload))
            opcode = first & 0x0F
            if opcode == 0x8:
                raise ConnectionError("the browser closed the connection")
            if opcode == 0x9:
                self._send_frame(0xA, payload)
                continue
            if opcode in (0x0, 0x1, 0x2):
                message += payload
                if first & 0x80:
                    return message.decode()

    def close(self):
        self.sock.close()


def chromium_binary():
    return shutil.which("chromium") or shutil.which("chromium-browser")


class Browser:
    """One headless Chromium with a fresh profile, and its first page."""

    def __init__(self, extra_flags=()):
        self.profile = tempfile.mkdtemp(prefix="eggwalk-chromium-")
        self.log = open(os.path.join(self.profile, "chromium.log"), "w")
        self.process = subprocess.Popen([chromium_binary(), *CHROMIUM_FLAGS, *extra_flags, f"--user-data-dir={self.profile}", "about:blank"],
                                        stdout=self.log, stderr=subprocess.STDOUT)
        self.next_id = 0
        self.events = []
        self.worker_conditions = {}
        try:
            self.ws = WebSocket(self._page_address())
        except Exception:
            self.close()
            raise

    def _page_address(self):
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                raise RuntimeError(f"chromium ended with status {self.process.returncode}")
            if os.path.exists(port_file):
                lines = open(port_file).read().split()
                if lines:
                    with urllib.request.urlopen(f"http://127.0.0.1:{lines[0]}/json/list", timeout=10) as reply:
                        for target in json.load(reply):
                            if target["type"] == "page":
                                return target["webSocketDebuggerUrl"]
            time.sleep(0.1)
        raise TimeoutError("chromium did not open its DevTools port within 60 s")

    def call(self, method, **params):
        self.next_id += 1
        call_id = self.next_id
        self.ws.send(json.dumps({"id": call_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.ws.receive())
            if message.get("id") == call_id:
                if "error" in message:
                    raise RuntimeError(f"{method}: {message['error']}")
                return message.get("result", {})
            if message.get("method") == "Target.attachedToTarget":
                self._throttle_worker(message["params"]["sessionId"])
            elif "method" in message:
                self.events.append(message)

    def throttle(self, **conditions):
        """Network conditions (Network.emulateNetworkConditions) for the page and
        for every worker it starts, whose requests are its own."""
        self.worker_conditions = conditions
        self.call("Network.enable")
        self.call("Network.emulateNetworkConditions", **conditions)
        self.call("Target.setAutoAttach", autoAttach=True, waitForDebuggerOnStart=True, flatten=True)

    def _throttle_worker(self, session):
        """A worker held at its start: the same conditions, then let it run.
        The answers are not waited for; the worker's session takes them in order."""
        for method, params in (("Network.enable", {}), ("Network.emulateNetworkConditions", self.worker_conditions),
                               ("Runtime.runIfWaitingForDebugger", {})):
            self.next_id += 1
            self.ws.send(json.dumps({"id": self.next_id, "sessionId": session, "method": method, "params": params}))

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def wait_for(self, expression, timeout_s, what=None):
        deadline = time.monotonic() + timeout_s
        while True:
            value = self.evaluate(expression)
            if value:
                return value
            if time.monotonic() > deadline:
                raise TimeoutError(f"waited {timeout_s} s for {what or expression}")
            time.sleep(0.05)

    def key(self, name, hold_s=0.0):
        """A key pressed and let go, as the keyboard sends it: GLUT reads keyCode."""
        self.hold_key(name, hold_s)

    def hold_key(self, name, hold_s, repeat_delay_s=None, repeat_interval_s=None):
        """A key held for hold_s and let go, as the keyboard sends it: one
        key-down at once and, given a repeat delay and interval, a repeated
        key-down after the delay and then one each interval, each sent at its
        own time however long the ones before took. Returns the key-downs sent."""
        code, key, text = KEYS[name]
        base = {"windowsVirtualKeyCode": code, "nativeVirtualKeyCode": code, "key": key, "code": KEY_CODES.get(name, key)}
        downs = [0.0]
        while repeat_delay_s is not None and (at := repeat_delay_s + (len(downs) - 1) * repeat_interval_s) < hold_s:
            downs.append(at)
        pressed = time.monotonic()
        for i, at in enumerate(downs):
            time.sleep(max(0.0, pressed + at - time.monotonic()))
            self.call("Input.dispatchKeyEvent", type="keyDown" if text else "rawKeyDown", text=text,
                      autoRepeat=i > 0, **base)
        time.sleep(max(0.0, pressed + hold_s - time.monotonic()))
        self.call("Input.dispatchKeyEvent", type="keyUp", **base)
        return len(downs)

    def touch(self, x, y):
        """A finger put down at (x, y) in CSS pixels (with touch emulation on)."""
        self.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y}])

    def lift(self):
        """Every finger lifted."""
        self.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def screenshot(self, clip=None):
        """The page as shown, decoded: (width, height, rows of RGB bytes); with
        clip (left, top, width, height in CSS pixels), that part of it in device pixels."""
        params = {"format": "png"}
        if clip:
            params["clip"] = dict(zip(("x", "y", "width", "height"), clip), scale=1)
        data = base64.b64decode(self.call("Page.captureScreenshot", **params)["data"])
        return decode_png(data)

    def exceptions(self):
        """Uncaught exceptions, and errors logged to the console."""
        found = []
        for event in self.events:
            if event["method"] == "Runtime.exceptionThrown":
                details = event["params"]["exceptionDetails"]
                found.append(details.get("exception", {}).get("description") or details.get("text"))
            elif event["method"] == "Runtime.consoleAPICalled" and event["params"]["type"] == "error":
                found.append(" ".join(str(a.get("value", a.get("description"))) for a in event["params"]["args"]))
        return found

    def close(self):
        if getattr(self, "ws", None):
            self.ws.close()
        stop_process(self.process)
        self.log.close()
        shutil.rmtree(self.profile, ignore_errors=True)


# name: (Windows virtual key code, DOM key, text typed)
KEYS = {" ": (32, " ", " "), "Escape": (27, "Escape", ""), "Enter": (13, "Enter", "\r"),
        "Left": (37, "ArrowLeft", ""), "Up": (38, "ArrowUp", ""), "Right": (39, "ArrowRight", ""),
        "Down": (40, "ArrowDown", "")}
KEYS.update({c: (ord(c.upper()), c, c) for c in "abcdefghijklmnopqrstuvwxyz"})
KEY_CODES = {" ": "Space", "Left": "ArrowLeft", "Up": "ArrowUp", "Right": "ArrowRight", "Down": "ArrowDown"}
KEY_CODES.update({c: "Key" + c.upper() for c in "abcdefghijklmnopqrstuvwxyz"})


def decode_png(data):
    """8-bit RGB or RGBA PNG, not interlaced, into (width, height, [row bytes as RGB])."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    at, idat = 8, b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert depth == 8 and colour in (2, 6) and interlace == 0, "unexpected PNG layout"
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        if kind == 2:
            line = bytearray((x + p) & 0xFF for x, p in zip(line, previous))
        for i in range(stride if kind in (1, 3, 4) else 0):
            a = line[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + b) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        previous = line
        rows.append(bytes(line) if channels == 3 else bytes(v for i, v in enumerate(line) if i % 4 != 3))
    return width, height, rows


def read_bmp(path):
    """A 24-bit bottom-up BMP as (width, height, rows top row first, RGB)."""
    data = open(path, "rb").read()
    start, = struct.unpack("<I", data[10:14])
    width, height = struct.unpack("<ii", data[18:26])
    assert struct.unpack("<H", data[28:30])[0] == 24 and height > 0, f"{path}: not a 24-bit bottom-up BMP"
    pitch = (width * 3 + 3) // 4 * 4
    rows = []
    for y in range(height - 1, -1, -1):
        row = data[start + y * pitch:start + y * pitch + width * 3]
        rgb = bytearray(row)
        rgb[0::3], rgb[2::3] = row[2::3], row[0::3]
        rows.append(bytes(rgb))
    return width, height, rows


class SiteServer:
    """The site served by web/serve.py on a free port."""

    def __init__(self, site):
        with socket.socket() as probe:
            probe.bind(("127.0.0.1", 0))
            port = probe.getsockname()[1]
        self.process = subprocess.Popen([sys.executable, os.path.join(TOP, "web", "serve.py"), site, str(port)],
                                        stdout=subprocess.PIPE, text=True)
        line = self.process.stdout.readline()
        if "http://127.0.0.1:" not in line:
            self.close()
            raise RuntimeError("web/serve.py did not start: " + line)
        self.address = line.split()[-1]

    def close(self):
        stop_process(self.process)
