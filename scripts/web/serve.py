#!/usr/bin/env python3
"""Serves the built page as a web host would: compressed, with validators, cached for good.

    serve.py DIR [--port N] [--bind ADDRESS] [--cert FILE --key FILE] [--quiet]

Files named by their content's hash (NAME.HASH.EXT, make_page.py) never change: they are sent
with a year's Cache-Control and `immutable`, so a browser asks for them once. Every other file
(index.html, sw.js, the manifest) is revalidated on each visit: a strong ETag and
Last-Modified, and 304 Not Modified when the browser has it already. Text, wasm and packs go
out compressed where the browser takes it: zstd where the build left a NAME.zst beside the
file, else gzip (compressed once, kept in memory); wasm as
application/wasm, so the browser compiles it while it downloads. With --cert and --key it
serves https (browsers install a page and keep it offline only over https, or from this
machine). Each answer is logged on stdout as METHOD PATH STATUS BYTES (headers and body).
"""

import argparse
import email.utils
import gzip
import hashlib
import http.server
import mimetypes
import os
import re
import ssl
import sys
import threading
import urllib.parse

HASHED = re.compile(r"\.[0-9a-f]{12}\.[a-z0-9]+$")  # as make_page.py names them
COMPRESSED = (".html", ".js", ".wasm", ".pack", ".json", ".webmanifest", ".svg")
TYPES = {".wasm": "application/wasm", ".js": "text/javascript", ".pack": "application/octet-stream",
         ".webmanifest": "application/manifest+json", ".json": "application/json",
         ".svg": "image/svg+xml", ".html": "text/html; charset=utf-8"}
FOREVER = "public, max-age=31536000, immutable"


class Body:
    """A file's bytes, its validators and (when worth it) its gzip form."""

    def __init__(self, path, stat):
        with open(path, "rb") as file:
            self.plain = file.read()
        self.key = (stat.st_mtime_ns, stat.st_size)
        self.etag = '"' + hashlib.sha256(self.plain).hexdigest()[:20] + '"'
        self.modified = email.utils.formatdate(stat.st_mtime, usegmt=True)
        self.gzip = gzip.compress(self.plain, 6, mtime=0) if path.endswith(COMPRESSED) else None


class PageHandler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    root = "."
    quiet = False
    bodies = {}  # path -> Body
    lock = threading.Lock()

    def body_of(self, path):
        try:
            stat = os.stat(path)
        except OSError:
            return None
        if not os.path.isfile(path):
            return None
        with self.lock:
            body = self.bodies.get(path)
            if body is None or body.key != (stat.st_mtime_ns, stat.st_size):
                body = self.bodies[path] = Body(path, stat)
        return body

    def local_path(self):
        path = urllib.parse.unquote(self.path.split("?", 1)[0].split("#", 1)[0])
        parts = [part for part in path.split("/") if part]
        if any(part.startswith(".") or "\\" in part or "\0" in part for part in parts):
            return None  # no way out of the folder (.., \), and no hidden files
        local = os.path.join(self.root, *parts)
        if os.path.isdir(local):
            local = os.path.join(local, "index.html")
        return local

    def do_GET(self):
        self.answer(send_body=True)

    def do_HEAD(self):
        self.answer(send_body=False)

    def answer(self, send_body):
        local = self.local_path()
        body = self.body_of(local) if local else None
        if body is None:
            self.finish_answer(404, {"Content-Type": "text/plain"}, b"not found\n", send_body)
            return
        name = os.path.basename(local)
        extension = os.path.splitext(name)[1]
        headers = {
            "Content-Type": TYPES.get(extension) or mimetypes.guess_type(name)[0]
                            or "application/octet-stream",
            "Cache-Control": FOREVER if HASHED.search(name) else "no-cache",
            "Last-Modified": body.modified,
        }
        data, etag = body.plain, body.etag
        takes = self.headers.get("Accept-Encoding", "")
        squeezed = self.body_of(local + ".zst") if "zstd" in takes else None
        if body.gzip is not None or squeezed is not None:
            headers["Vary"] = "Accept-Encoding"
        if squeezed is not None:
            data, etag = squeezed.plain, body.etag[:-1] + '-zstd"'
            headers["Content-Encoding"] = "zstd"
        elif body.gzip is not None and "gzip" in takes:
            data, etag = body.gzip, body.etag[:-1] + '-gzip"'
            headers["Content-Encoding"] = "gzip"
        headers["ETag"] = etag
        if self.not_modified(etag, body):
            self.finish_answer(304, headers, b"", False)
            return
        self.finish_answer(200, headers, data, send_body)

    def not_modified(self, etag, body):
        asked = self.headers.get("If-None-Match")
        if asked is not None:
            tags = [tag.strip() for tag in asked.split(",")]
            return "*" in tags or etag in tags or etag in (t.removeprefix("W/") for t in tags)
        since = self.headers.get("If-Modified-Since")
        return since is not None and since == body.modified

    def finish_answer(self, status, headers, data, send_body):
        self.send_response_only(status)
        self.send_header("Date", self.date_time_string())
        for key, value in headers.items():
            self.send_header(key, value)
        if status != 304:
            self.send_header("Content-Length", str(len(data)))
        sent = sum(len(line) for line in self._headers_buffer) + 2  # and the blank line
        self.end_headers()
        if send_body and status != 304:
            try:
                self.wfile.write(data)
            except (BrokenPipeError, ConnectionResetError):
                self.close_connection = True  # the browser went away (a tab closed)
                status = f"{status} cut off"
            sent += len(data)
        if not self.quiet:
            print(f"{self.command} {self.path} {status} {sent}", flush=True)

    def log_message(self, format, *args):  # the answers are logged above, one line each
        pass


class PageServer(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        if isinstance(sys.exc_info()[1], (BrokenPipeError, ConnectionResetError)):
            return  # a browser that closed its tab mid-answer
        super().handle_error(request, client_address)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("dir")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--bind", default="127.0.0.1")
    parser.add_argument("--cert", help="certificate (PEM) to serve https with")
    parser.add_argument("--key", help="the certificate's private key (PEM)")
    parser.add_argument("--quiet", action="store_true", help="do not log each request")
    options = parser.parse_args()
    if bool(options.cert) != bool(options.key):
        parser.error("--cert and --key go together")
    PageHandler.root = os.path.abspath(options.dir)
    PageHandler.quiet = options.quiet
    scheme = "https" if options.cert else "http"
    with PageServer((options.bind, options.port), PageHandler) as server:
        if options.cert:
            context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
            context.load_cert_chain(options.cert, options.key)
            server.socket = context.wrap_socket(server.socket, server_side=True)
        print(f"serving {options.dir} on {scheme}://{options.bind}:{options.port}/", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
