#!/usr/bin/env python3
"""Figures for the README on the web site in headless Chromium with SwiftShader
(software WebGL): play frames per second on level 20 beside the animation
frames the browser offers, the time from opening the
page to the "press any key" prompt and to the first slideshow frame (the key
pressed as soon as the prompt shows), the bytes the page downloads before the
prompt, and the prompt's time on a 10 Mbit/s link with 40 ms round trips.

usage: web_bench.py SITE_DIR [RUNS]"""
import os
import statistics
import sys
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "web"))
import devtools  # noqa: E402

def open_page(b, address):
    b.call("Page.navigate", url=address)
    b.wait_for("document.body && document.body.dataset.state == 'ready'", 120, "the prompt")
    ready = b.evaluate("Module.promptAt")
    sent = b.evaluate("performance.getEntriesByType('navigation').concat(performance.getEntriesByType('resource'))"
                      ".reduce((sum, e) => sum + e.transferSize, Module.downloadedBytes)")
    b.key("Enter")
    b.wait_for("Module.firstFrameAt", 30, "the first slideshow frame")
    first = b.evaluate("Module.firstFrameAt")
    return ready, first, first - b.evaluate("Module.startedAt"), sent


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    runs = int(sys.argv[2]) if len(sys.argv) == 3 else 3
    site_bytes = sum(os.path.getsize(os.path.join(sys.argv[1], n)) for n in os.listdir(sys.argv[1]))
    print(f"site: {site_bytes} bytes ({site_bytes / 2**20:.1f} MiB) in {len(os.listdir(sys.argv[1]))} files")
    server = devtools.SiteServer(sys.argv[1])
    try:
        loads = []
        for _ in range(runs):
            # A fresh browser each time: nothing cached.
            b = devtools.Browser()
            try:
                b.call("Emulation.setDeviceMetricsOverride", width=800, height=600, deviceScaleFactor=1, mobile=False)
                loads.append(open_page(b, server.address))
                last = b
            finally:
                if len(loads) < runs:
                    b.close()
        print(f"prompt shown: median {statistics.median(l[0] for l in loads):.0f} ms after opening the page "
              f"({', '.join(f'{l[0]:.0f}' for l in loads)})")
        print(f"first slideshow frame: median {statistics.median(l[1] for l in loads):.0f} ms after opening, "
              f"{statistics.median(l[2] for l in loads):.0f} ms after the key")
        print(f"downloaded before the prompt: {loads[-1][3]} bytes ({loads[-1][3] / 2**20:.2f} MiB)")

        throttled = []
        for _ in range(runs):
            b = devtools.Browser()
            try:
                b.throttle(offline=False, latency=40, downloadThroughput=10_000_000 // 8, uploadThroughput=10_000_000 // 8)
                b.call("Page.navigate", url=server.address)
                b.wait_for("document.body && document.body.dataset.state == 'ready'", 120, "the prompt")
                throttled.append(b.evaluate("Module.promptAt"))
            finally:
                b.close()
        print(f"prompt on 10 Mbit/s, 40 ms: median {statistics.median(throttled):.0f} ms after opening the page "
              f"({', '.join(f'{t:.0f}' for t in throttled)})")

        b = last
        try:
            # Every level track in, so no card waits for its music.
            b.wait_for("""fetch('eggwalk-data.json').then(r => r.json()).then(m =>
                       m.music.every(([path]) => Module.FS.analyzePath('/' + path).exists))""", 120, "the level music")
            b.key(" ")
            time.sleep(0.5)
            b.key("n")
            time.sleep(0.5)
            # Space plays the level on its card, i skips it.
            for _ in range(19):
                b.key(" ")
                time.sleep(0.3)
                b.key("i")
                time.sleep(0.3)
            b.key(" ")
            time.sleep(2)
            b.evaluate("window.animationFrames = 0, (function count() { animationFrames++; requestAnimationFrame(count); })()")
            rates = []
            for _ in range(3):
                frames, offered, at = b.evaluate("[Module.frames, animationFrames, performance.now()]")
                time.sleep(5)
                frames2, offered2, at2 = b.evaluate("[Module.frames, animationFrames, performance.now()]")
                rates.append(((frames2 - frames) * 1000 / (at2 - at), (offered2 - offered) * 1000 / (at2 - at)))
            print(f"play on level 20: {statistics.median(r[0] for r in rates):.0f} frames drawn a second, the browser "
                  f"offering {statistics.median(r[1] for r in rates):.0f} animation frames "
                  f"({', '.join(f'{r[0]:.0f}/{r[1]:.0f}' for r in rates)}; 5 s each)")
            if b.exceptions():
                print("errors on the page:", b.exceptions())
        finally:
            b.close()
    finally:
        server.close()


if __name__ == "__main__":
    main()
