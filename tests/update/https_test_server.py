#!/usr/bin/env python3
"""HTTPS server on 127.0.0.1 for the update tests.

Answers each request from DIR/routes.json (read anew per request), which maps a
request path to a reply:
  status   HTTP status (200)
  headers  extra headers
  body     text of the body
  length   "exact" (default), "none" (no Content-Length; the body ends when the
           connection closes) or a number to declare instead of the real size
  first    bytes to send before waiting for the file DIR/<gate> to appear
  gate     name of that file
  silent   true: read the request and never answer
  drop     true: read the request and close the connection without answering
  delay    seconds, counted from the connection's arrival, before answering
  gzip     the share (0 to 1) of the gzip-compressed body to send in its place
  pieces   with interval: the body goes out in this many pieces ...
  interval ... this many seconds apart
  size     status 200 and a body of this many bytes (0, 1, ... 255, 0, 1, ...),
           made as it goes out, in place of everything else
  raw      text whose characters (U+0000 to U+00FF) are sent as bytes, exactly,
           in place of the whole reply: status line, headers and body
The server offers h2 and http/1.1 by ALPN; the protocol each connection chose
is appended to DIR/connections.jsonl. Every request (method, path,
version, content_type, accept_encoding, body) is appended to DIR/requests.jsonl before
it is answered. Prints "PORT <n>" once listening.
Stops when its standard input closes or after --lifetime seconds, whichever
comes first.
"""

import argparse
import gzip
import http.server
import json
import os
import select
import socket
import ssl
import sys
import threading
import time


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--dir", required=True)
    parser.add_argument("--lifetime", type=float, default=300.0)
    args = parser.parse_args()
    deadline = time.monotonic() + args.lifetime
    log_lock = threading.Lock()

    def wait_for_gate(name, sock):
        path = os.path.join(args.dir, name)
        while time.monotonic() < deadline and not os.path.exists(path):
            if client_closed(sock):
                return False
        return True

    def client_closed(sock):
        try:
            readable, _, _ = select.select([sock], [], [], 0.02)
            if readable:
                return sock.recv(1024) == b""
        except (OSError, ValueError):
            return True
        return False

    class Handler(http.server.BaseHTTPRequestHandler):
        def setup(self):
            self.arrived = time.monotonic()
            self.request.do_handshake()
            with log_lock, open(os.path.join(args.dir, "connections.jsonl"), "a") as log:
                log.write(json.dumps({"alpn": self.request.selected_alpn_protocol()}) + "\n")
            super().setup()

        def log_message(self, *_):
            pass

        def do_GET(self):
            self.answer(b"")

        def do_POST(self):
            size = int(self.headers.get("Content-Length") or 0)
            self.answer(self.rfile.read(size))

        def answer(self, body_in):
            with log_lock, open(os.path.join(args.dir, "requests.jsonl"), "a", encoding="utf-8") as log:
                log.write(json.dumps({
                    "method": self.command,
                    "version": self.request_version,
                    "path": self.path,
                    "content_type": self.headers.get("Content-Type"),
                    "accept_encoding": self.headers.get("Accept-Encoding"),
                    "body": body_in.decode("utf-8", "replace"),
                }) + "\n")
            try:
                with open(os.path.join(args.dir, "routes.json"), encoding="utf-8") as f:
                    routes = json.load(f)
            except FileNotFoundError:
                routes = {}
            route = routes.get(self.path, {"status": 404, "body": "not found"})
            if route.get("silent"):
                wait_for_gate(route.get("gate", "never"), self.connection)
                return
            if route.get("drop"):
                self.close_connection = True
                self.connection.shutdown(socket.SHUT_RDWR)
                return
            raw = route.get("raw")
            if raw is not None:
                self.close_connection = True
                self.wfile.write(raw.encode("latin-1"))
                self.wfile.flush()
                return
            delay = route.get("delay")
            if delay is not None:
                time.sleep(max(0.0, self.arrived + delay - time.monotonic()))
            size = route.get("size")
            if size is not None:
                self.send_pattern(size)
                return
            body = route.get("body", "").encode("utf-8")
            share = route.get("gzip")
            if share is not None:
                packed = gzip.compress(body)
                body = packed[:int(len(packed) * share)]
            self.send_response(route.get("status", 200))
            for name, value in route.get("headers", {}).items():
                self.send_header(name, value)
            length = route.get("length", "exact")
            if length == "exact":
                self.send_header("Content-Length", str(len(body)))
            elif length != "none":
                self.send_header("Content-Length", str(length))
            self.send_header("Connection", "close")
            self.end_headers()
            first = route.get("first")
            if first is not None:
                self.wfile.write(body[:first])
                self.wfile.flush()
                if not wait_for_gate(route["gate"], self.connection):
                    return
                body = body[first:]
            pieces = route.get("pieces", 1)
            step = -(-len(body) // pieces) if body else 1
            for start in range(0, len(body), step):
                if start:
                    time.sleep(route.get("interval", 0))
                self.wfile.write(body[start:start + step])
                self.wfile.flush()

        def send_pattern(self, size):
            """size bytes 0, 1, ... 255, 0, 1, ..., made as they go out."""
            self.send_response(200)
            self.send_header("Content-Length", str(size))
            self.send_header("Connection", "close")
            self.end_headers()
            block = bytes(range(256)) * 256
            for start in range(0, size, len(block)):
                self.wfile.write(block[:size - start])
            self.wfile.flush()

    class Server(http.server.ThreadingHTTPServer):
        daemon_threads = True

        def handle_error(self, request, client_address):
            pass  # a client that went away is part of the tests

    httpd = Server(("127.0.0.1", 0), Handler)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(args.cert, args.key)
    context.set_alpn_protocols(["h2", "http/1.1"])
    httpd.socket = context.wrap_socket(httpd.socket, server_side=True,
                                       do_handshake_on_connect=False)
    print("PORT", httpd.server_address[1], flush=True)

    def stop_when_orphaned():
        sys.stdin.read()
        os._exit(0)

    def stop_at_deadline():
        time.sleep(max(0.0, deadline - time.monotonic()))
        os._exit(0)

    threading.Thread(target=stop_when_orphaned, daemon=True).start()
    threading.Thread(target=stop_at_deadline, daemon=True).start()
    httpd.serve_forever()


if __name__ == "__main__":
    main()
