#!/usr/bin/env python3
"""A CDDBP server for the end-to-end tests, on 127.0.0.1.

Holds one xmcd entry. Like a real server it refuses a greeting or a query
with the wrong number of words, and matches a query only when its last
field is within LENGTH_TOLERANCE seconds of the disc length it holds. Writes the port it listens on to PORT_FILE once it is
ready, and appends every line it receives (without its line end) to LOG_FILE.
Usage: cddb_server.py PORT_FILE LOG_FILE
"""
import os
import socket
import sys

CATEGORY = "rock"
DISC_ID = "6f09a10a"
TITLE = "AC/DC / Back in Black"
DISC_LENGTH = 2467
LENGTH_TOLERANCE = 4
ENTRY = [
    "# xmcd",
    "#",
    "# Disc length: %d seconds" % DISC_LENGTH,
    "#",
    "DISCID=" + DISC_ID,
    "DTITLE=" + TITLE,
    "DYEAR=1980",
    "TTITLE0=Hells Bells",
    "TTITLE1=Shoot to Thrill",
    "TTITLE2=What Do You Do for Money Honey",
    "TTITLE3=Given the Dog ",
    "TTITLE3=a Bone",
    "TTITLE4=Let Me Put My Love into You",
    "TTITLE5=Back in Black",
    "TTITLE6=You Shook Me All Night Long",
    "TTITLE7=Have a Drink on Me",
    "TTITLE8=Shake a Leg",
    "TTITLE9=Rock and Roll Ain't Noise Pollution",
    "EXTD=",
    "PLAYORDER=",
]


def query_matches(words):
    return (words[2] == DISC_ID and words[-1].isdigit()
            and abs(int(words[-1]) - DISC_LENGTH) <= LENGTH_TOLERANCE)


def reply_to(line):
    words = line.split(" ")
    syntax_error = "500 Command syntax error.\r\n"
    if line.startswith("cddb hello "):
        if len(words) != 6:
            return syntax_error
        return "200 Hello and welcome.\r\n"
    if line.startswith("cddb query "):
        if len(words) < 5 or not words[3].isdigit() or len(words) != 5 + int(words[3]):
            return syntax_error
        if query_matches(words):
            return "200 %s %s %s\r\n" % (CATEGORY, DISC_ID, TITLE)
        return "202 No match.\r\n"
    if line.startswith("cddb read "):
        if words[2:4] == [CATEGORY, DISC_ID]:
            return ("210 %s %s CD database entry follows (until terminating `.')\r\n"
                    % (CATEGORY, DISC_ID) + "\r\n".join(ENTRY) + "\r\n.\r\n")
        return "401 No such CD entry in database.\r\n"
    if line == "proto 6":
        return "201 OK, CDDB protocol level now: 6\r\n"
    if line == "quit":
        return "230 Goodbye.\r\n"
    return "500 Unrecognized command.\r\n"


def serve(connection, log):
    connection.sendall(b"201 e2e CDDBP server ready\r\n")
    pending = b""
    while True:
        data = connection.recv(4096)
        if not data:
            return
        pending += data
        while b"\n" in pending:
            raw, pending = pending.split(b"\n", 1)
            line = raw.rstrip(b"\r").decode("utf-8", "replace")
            log.write(line + "\n")
            log.flush()
            connection.sendall(reply_to(line).encode("utf-8"))
            if line == "quit":
                return


def main():
    port_file, log_file = sys.argv[1], sys.argv[2]
    server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    server.bind(("127.0.0.1", 0))
    server.listen(4)
    with open(port_file + ".part", "w") as f:
        f.write(str(server.getsockname()[1]))
    os.rename(port_file + ".part", port_file)
    with open(log_file, "a") as log:
        while True:
            connection, _ = server.accept()
            with connection:
                serve(connection, log)


if __name__ == "__main__":
    main()
