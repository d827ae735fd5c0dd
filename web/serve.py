#!/usr/bin/env python3
"""Serves the web site on 127.0.0.1 and prints its address.

usage: serve.py SITE_DIR [PORT]    (PORT 0, or none: 8018, else the first free one after it)"""
import functools
import http.server
import sys


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript",
                      ".data": "application/octet-stream", ".json": "application/json"}

    def log_message(self, *args):
        pass


def open_server(site, port):
    handler = functools.partial(SiteHandler, directory=site)
    for candidate in ([port] if port else range(8018, 8118)):
        try:
            return http.server.ThreadingHTTPServer(("127.0.0.1", candidate), handler)
        except OSError:
            if port:
                raise
    sys.exit("serve.py: no free port from 8018 to 8117")


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    server = open_server(sys.argv[1], int(sys.argv[2]) if len(sys.argv) == 3 else 0)
    print(f"Eggwalk is at http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
