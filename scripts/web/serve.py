#!/usr/bin/env python3
"""Serves the built page, gzip-compressed where the browser takes it, as a web host would.

    serve.py DIR [--port N] [--bind ADDRESS]

Python's http.server with two additions: wasm as application/wasm (so the browser compiles
it while it downloads) and gzip for the page's files (compressed once, kept in memory).
"""

import argparse
import functools
import gzip
import http.server
import io
import os

COMPRESSED = (".html", ".js", ".wasm", ".data")


class PageHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript"}
    cache = {}  # path -> (mtime, gzip bytes)

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        takes_gzip = "gzip" in self.headers.get("Accept-Encoding", "")
        if not takes_gzip or not path.endswith(COMPRESSED) or not os.path.isfile(path):
            return super().send_head()
        mtime = os.path.getmtime(path)
        cached = self.cache.get(path)
        if cached is None or cached[0] != mtime:
            with open(path, "rb") as plain:
                cached = (mtime, gzip.compress(plain.read(), 6))
            self.cache[path] = cached
        body = cached[1]
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        return io.BytesIO(body)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("dir")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--bind", default="127.0.0.1")
    options = parser.parse_args()
    handler = functools.partial(PageHandler, directory=options.dir)
    with http.server.ThreadingHTTPServer((options.bind, options.port), handler) as server:
        print(f"serving {options.dir} on http://{options.bind}:{options.port}/", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
