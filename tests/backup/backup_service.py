#!/usr/bin/env python3
"""A stand-in for the online backup service, for the tests only.

Two uses:

  backup_service.py certs FOLDER
      Makes the test certificates with the openssl command: an own CA
      (ca.pem), a server certificate it signs for 127.0.0.1 (server.pem),
      one it signs for another host name (otherhost.pem), one it signs that
      has already expired (expired.pem), and a self-signed one for
      127.0.0.1 (selfsigned.pem), each with its key (*.key).

  backup_service.py serve --cert C --key K --script S --record R [--tls13 | --tls12 | --tls11]
      Serves HTTPS on 127.0.0.1 at a port the system picks and prints that
      port as the first line of its output. The script S is a JSON object
      {"generation": n, "answers": [...]}, read again at each request: each
      POST is answered with the next answer of the current generation (a
      new generation starts over, so one service serves test after test).
      The decoded form fields of every request of the generation are
      written to R before its answer is sent. The loop is bounded: it ends
      after --max-requests requests, after --lifetime seconds, or as soon
      as its standard input is closed (the test ended). --tls13 and --tls12
      make it speak TLS 1.3 only, or nothing newer than TLS 1.2;
      --tls11 makes it speak TLS 1.1 alone, an outdated service the client must refuse.

An answer of the script is an object:
  "lines": body lines, framed by the service: joined with CR LF, closed by
      the MD5 digest of the trimmed body text ("digest": "upper" writes it
      in upper case, "space" adds a trailing blank, any other text is
      written as the digest line itself);
  "raw": the whole body, Base64;
  "filler": framed lines of Base64-like text, about this many bytes;
  "zip": pack the body as the only entry of a zip archive; "declared": the
      entry's size as the archive states it (to lie about it);
  "status", "location": the HTTP status (200) and a Location header;
  "delay": seconds to wait before answering;
  "hang": read the request and never answer;
  "cut": send only this many bytes of the body after announcing it whole;
  "stream": send this many bytes without announcing a length ("announce":
      announce it after all), and record whether all of them went out.
"""
import argparse
import base64
import hashlib
import io
import json
import os
import socket
import socketserver
import ssl
import struct
import subprocess
import sys
import threading
import time
import warnings
import zipfile
from http.server import BaseHTTPRequestHandler, HTTPServer
from urllib.parse import parse_qsl

MAX_REQUEST_BYTES = 64 << 20


def openssl(*args):
    subprocess.run(["openssl", *args], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def make_certs(folder):
    os.makedirs(folder, exist_ok=True)
    path = lambda name: os.path.join(folder, name)

    def key(name):
        openssl("genpkey", "-algorithm", "EC", "-pkeyopt", "ec_paramgen_curve:P-256", "-out", path(name + ".key"))

    def signed(name, subject_alt_name, days):
        key(name)
        openssl("req", "-new", "-key", path(name + ".key"), "-subj", "/CN=" + name, "-out", path(name + ".csr"))
        with open(path(name + ".ext"), "w") as ext:
            ext.write("subjectAltName=%s\nbasicConstraints=critical,CA:FALSE\n"
                      "extendedKeyUsage=serverAuth\nkeyUsage=critical,digitalSignature\n" % subject_alt_name)
        openssl("x509", "-req", "-in", path(name + ".csr"), "-CA", path("ca.pem"), "-CAkey", path("ca.key"),
                "-CAcreateserial", "-days", str(days), "-extfile", path(name + ".ext"), "-out", path(name + ".pem"))

    key("ca")
    openssl("req", "-x509", "-key", path("ca.key"), "-subj", "/CN=Backup Test CA", "-days", "30",
            "-addext", "basicConstraints=critical,CA:TRUE", "-addext", "keyUsage=critical,keyCertSign,cRLSign",
            "-out", path("ca.pem"))
    signed("server", "IP:127.0.0.1", 30)
    signed("otherhost", "DNS:backup.other.example", 30)
    signed("expired", "IP:127.0.0.1", -1)
    key("selfsigned")
    openssl("req", "-x509", "-key", path("selfsigned.key"), "-subj", "/CN=127.0.0.1", "-days", "30",
            "-addext", "subjectAltName=IP:127.0.0.1", "-addext", "basicConstraints=critical,CA:FALSE",
            "-out", path("selfsigned.pem"))


def framed(lines, digest):
    text = b"".join(line.encode("utf-8") + b"\r\n" for line in lines)
    md5 = hashlib.md5(text.strip(bytes(range(33)))).hexdigest()
    if digest == "upper":
        md5 = md5.upper()
    elif digest == "space":
        md5 += " "
    elif digest:
        md5 = digest
    return text + md5.encode("ascii") + b"\r\n"


def filler_lines(size):
    """Lines of Base64-like text, 76 characters and a line break each, about
    size bytes in all."""
    alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"
    line = (alphabet * 2)[:76]
    return [line] * max(1, size // 78)


def zipped(body, declared):
    packed = io.BytesIO()
    with zipfile.ZipFile(packed, "w", zipfile.ZIP_DEFLATED) as archive:
        archive.writestr("answer", body)
    data = bytearray(packed.getvalue())
    if declared is not None:
        struct.pack_into("<I", data, 22, declared)  # local header: uncompressed size
        central = data.rfind(b"PK\x01\x02")
        struct.pack_into("<I", data, central + 24, declared)
    return bytes(data)


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    timeout = 10

    def log_message(self, *args):
        pass

    def do_POST(self):
        service = self.server
        length = int(self.headers.get("Content-Length") or 0)
        if length > MAX_REQUEST_BYTES:
            self.send_error(413)
            return
        body = self.rfile.read(length)
        service.record({
            "path": self.path,
            "contentType": self.headers.get("Content-Type", ""),
            "fields": parse_qsl(body.decode("ascii", "replace"), keep_blank_values=True),
        })
        self.close_connection = True
        answer = service.next_answer()
        if answer.get("delay"):
            time.sleep(float(answer["delay"]))
        if answer.get("hang"):
            self.connection.settimeout(service.lifetime)
            try:
                while self.connection.recv(1024):
                    pass
            except OSError:
                pass
            return
        if "raw" in answer:
            content = base64.b64decode(answer["raw"])
        elif "filler" in answer:
            content = framed(filler_lines(int(answer["filler"])), None)
        else:
            content = framed(answer.get("lines", []), answer.get("digest"))
        if answer.get("zip"):
            content = zipped(content, answer.get("declared"))
        self.send_response(int(answer.get("status", 200)))
        self.send_header("Content-Type", "text/plain; charset=utf-8")
        if answer.get("location"):
            self.send_header("Location", answer["location"])
        if "stream" in answer:
            self.stream(int(answer["stream"]), bool(answer.get("announce")))
            return
        self.send_header("Content-Length", str(len(content)))
        self.send_header("Connection", "close")
        self.end_headers()
        if "cut" in answer:
            content = content[: int(answer["cut"])]
        self.wfile.write(content)

    def stream(self, size, announce):
        if announce:
            self.send_header("Content-Length", str(size))
        self.send_header("Connection", "close")
        self.end_headers()
        chunk = b"x" * 65536
        sent = 0
        try:
            while sent < size:
                piece = chunk[: min(len(chunk), size - sent)]
                self.wfile.write(piece)
                sent += len(piece)
            self.wfile.flush()
        except OSError:
            pass
        self.server.record_stream(sent, size)


class Service(HTTPServer):
    def __init__(self, context, script_path, record_path, lifetime):
        super().__init__(("127.0.0.1", 0), Handler)
        self.socket = context.wrap_socket(self.socket, server_side=True)
        self.script_path = script_path
        self.generation = None
        self.answered = 0
        self.handled = 0
        self.record_path = record_path
        self.lifetime = lifetime
        self.requests = []
        self.streams = []
        self.timeout = 0.2

    def server_bind(self):
        # No name lookup of the address (HTTPServer's own would wait for DNS).
        socketserver.TCPServer.server_bind(self)
        self.server_name, self.server_port = self.server_address[:2]

    def next_answer(self):
        answers = self.script["answers"]
        self.answered += 1
        return answers[self.answered - 1] if self.answered <= len(answers) else {"status": 500}

    def record(self, request):
        with open(self.script_path, encoding="utf-8") as script:
            self.script = json.load(script)
        if self.script["generation"] != self.generation:
            self.generation = self.script["generation"]
            self.answered = 0
            self.requests = []
            self.streams = []
        self.handled += 1
        self.requests.append(request)
        self.write_records()

    def record_stream(self, sent, size):
        self.streams.append({"sent": sent, "size": size})
        self.write_records()

    def write_records(self):
        temporary = self.record_path + ".tmp"
        with open(temporary, "w", encoding="utf-8") as out:
            json.dump({"generation": self.generation, "requests": self.requests, "streams": self.streams}, out,
                      ensure_ascii=False)
        os.replace(temporary, self.record_path)

    def handle_error(self, request, client_address):
        pass  # a client that refuses the certificate, or goes away


def serve(arguments):
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(arguments.cert, arguments.key)
    if arguments.tls13:
        context.minimum_version = ssl.TLSVersion.TLSv1_3
    if arguments.tls12:
        context.maximum_version = ssl.TLSVersion.TLSv1_2
    if arguments.tls11:
        # OpenSSL 3 offers TLS 1.1 only at security level 0; Python warns
        # that the version is outdated, which is the point here.
        context.set_ciphers("DEFAULT:@SECLEVEL=0")
        with warnings.catch_warnings():
            warnings.simplefilter("ignore", DeprecationWarning)
            context.minimum_version = ssl.TLSVersion.TLSv1_1
            context.maximum_version = ssl.TLSVersion.TLSv1_1
    service = Service(context, arguments.script, arguments.record, arguments.lifetime)
    service.write_records()
    print(service.server_address[1], flush=True)

    # Ends the service when the test closes its end of the pipe (or dies).
    def watch_input():
        sys.stdin.read()
        os._exit(0)

    threading.Thread(target=watch_input, daemon=True).start()
    deadline = time.monotonic() + arguments.lifetime
    while time.monotonic() < deadline and service.handled < arguments.max_requests:
        service.handle_request()


def main():
    parser = argparse.ArgumentParser()
    commands = parser.add_subparsers(dest="command", required=True)
    certs = commands.add_parser("certs")
    certs.add_argument("folder")
    server = commands.add_parser("serve")
    server.add_argument("--cert", required=True)
    server.add_argument("--key", required=True)
    server.add_argument("--script", required=True)
    server.add_argument("--record", required=True)
    server.add_argument("--tls13", action="store_true")
    server.add_argument("--tls12", action="store_true")
    server.add_argument("--tls11", action="store_true")
    server.add_argument("--max-requests", type=int, default=200)
    server.add_argument("--lifetime", type=float, default=300.0)
    arguments = parser.parse_args()
    if arguments.command == "certs":
        make_certs(arguments.folder)
    else:
        serve(arguments)


if __name__ == "__main__":
    main()
