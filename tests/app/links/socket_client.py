#!/usr/bin/env python3
"""A client of Corvane's algebra-system link: one "command" element out, the
plain-text reply back (UTF-8 to Maple; ISO 8859-1, one byte per character, to
Mathematica and MathML, which get the characters above U+00FF as escapes).

    socket_client.py PORT SOURCE TYPE [name=value ...] [--payload FILE] [--host HOST]

prints the reply. As a module: request(port, source, type, attributes, payload).
"""
import argparse
import socket
import sys
from xml.sax.saxutils import escape, quoteattr


def command_bytes(source, type_, attributes=None, payload=""):
    """The request element for the attributes and the character data."""
    parts = ["<command source=%s type=%s" % (quoteattr(source), quoteattr(type_))]
    for name, value in (attributes or {}).items():
        parts.append(" %s=%s" % (name, quoteattr(value)))
    parts.append(">" + escape(payload) + "</command>")
    return "".join(parts).encode("utf-8")


def read_all(connection):
    """What the server sends until it closes the connection."""
    reply = bytearray()
    while True:
        chunk = connection.recv(65536)
        if not chunk:
            return bytes(reply)
        reply += chunk


def send(port, data, host="127.0.0.1", timeout=30.0):
    """Sends the bytes and reads until the server closes the connection."""
    with socket.create_connection((host, port), timeout=timeout) as connection:
        connection.sendall(data)
        return read_all(connection)


def request(port, source, type_, attributes=None, payload="", host="127.0.0.1", timeout=30.0):
    return send(port, command_bytes(source, type_, attributes, payload), host, timeout)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("port", type=int)
    parser.add_argument("source")
    parser.add_argument("type")
    parser.add_argument("attributes", nargs="*", help="name=value")
    parser.add_argument("--payload", help="file whose text is the request's character data")
    parser.add_argument("--host", default="127.0.0.1")
    args = parser.parse_args()
    attributes = dict(a.split("=", 1) for a in args.attributes)
    payload = ""
    if args.payload:
        with open(args.payload, encoding="utf-8") as f:
            payload = f.read()
    reply = request(args.port, args.source, args.type, attributes, payload, args.host)
    sys.stdout.write(reply.decode("utf-8" if args.source == "Maple" else "latin-1", "replace") + "\n")


if __name__ == "__main__":
    main()
