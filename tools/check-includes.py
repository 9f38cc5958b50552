#!/usr/bin/env python3
"""Checks every include under src/ against the order of rooms in src/rooms.txt.

    tools/check-includes.py [SRC_DIR]

A file may include the headers of its own room and of the rooms listed before it; an include of a room
listed after it is reported with file and line, and the check fails. So does a source file that lies in no
listed room, or a rooms.txt that lists a folder twice or one room inside another.
"""
import os
import re
import sys

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inl")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def read_rooms(src):
    """The room folders, lowest first, as written in rooms.txt (the first field of each line)."""
    rooms = []
    with open(os.path.join(src, "rooms.txt"), encoding="utf-8") as listing:
        for line in listing:
            fields = line.split("#", 1)[0].split()
            if fields:
                rooms.append(fields[0].strip("/"))
    return rooms


def order_faults(rooms):
    faults = []
    for i, room in enumerate(rooms):
        if room in rooms[:i]:
            faults.append(f"rooms.txt lists {room} twice")
        for other in rooms:
            if other != room and room.startswith(other + "/"):
                faults.append(f"rooms.txt lists {room} inside the room {other}")
    return faults


def room_of(path, rooms):
    """The room of a path relative to src/: the listed folder that holds it."""
    for room in rooms:
        if path == room or path.startswith(room + "/"):
            return room
    return None


def resolve(src, including_dir, kind, name):
    """The file an include names, relative to src/, or None when it is no file under src/."""
    candidates = [os.path.join(including_dir, name)] if kind == '"' else []
    candidates.append(os.path.join(src, name))
    for candidate in candidates:
        if os.path.isfile(candidate):
            relative = os.path.relpath(os.path.realpath(candidate), os.path.realpath(src))
            return None if relative.startswith("..") else relative.replace(os.sep, "/")
    return None


def check(src):
    rooms = read_rooms(src)
    rank = {room: i for i, room in enumerate(rooms)}
    shown = os.path.basename(os.path.normpath(src))
    faults = order_faults(rooms)
    for folder, _, names in sorted(os.walk(src)):
        for name in sorted(names):
            if not name.endswith(SOURCE_SUFFIXES):
                continue
            path = os.path.join(folder, name)
            relative = os.path.relpath(path, src).replace(os.sep, "/")
            own = room_of(relative, rooms)
            if own is None:
                faults.append(f"{shown}/{relative}: lies in no room; list its folder in {shown}/rooms.txt")
                continue
            with open(path, encoding="utf-8", errors="replace") as source:
                for number, line in enumerate(source, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    target = resolve(src, folder, match.group(1), match.group(2))
                    theirs = room_of(target, rooms) if target else None
                    if theirs is not None and rank[theirs] > rank[own]:
                        faults.append(f"{shown}/{relative}:{number}: includes {match.group(2)} of the room {theirs}, "
                                      f"which stands above {own} in {shown}/rooms.txt")
    return faults


def main(argv):
    src = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src")
    faults = check(src)
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        print(f"include order: {len(faults)} fault(s)", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
