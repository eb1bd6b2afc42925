#!/usr/bin/python3
"""Reads the program's windows through the desktop's accessibility bus, as a
screen reader would: what each control shows and where it is on the screen.

Usage:
  accessible_tree.py enable              switch accessibility on for new programs
  accessible_tree.py dump                one line per showing object: role, name
  accessible_tree.py centre ROLE NAME    the screen centre "x y" of the first
                                         showing object with that role and name
  accessible_tree.py enabled ROLE NAME   succeeds when that showing object takes input
  accessible_tree.py cells               the texts of the table's data cells and
                                         row numbers, one a line, as
                                         "row<TAB>column<TAB>text"
  accessible_tree.py texts               the whole text of every showing text
                                         box and label (e.g. the help viewer's
                                         page, a read-only text area)
Exits with status 1 when nothing is found.
"""
import sys

import dbus

ACCESSIBLE = "org.a11y.atspi.Accessible"
STATE_ENABLED = 8
STATE_SHOWING = 25
PROGRAM = "quellary"


def session():
    return dbus.SessionBus()


def accessibility_bus():
    launcher = session().get_object("org.a11y.Bus", "/org/a11y/bus")
    address = launcher.GetAddress(dbus_interface="org.a11y.Bus")
    return dbus.bus.BusConnection(address)


def enable():
    launcher = session().get_object("org.a11y.Bus", "/org/a11y/bus")
    launcher.Set("org.a11y.Status", "IsEnabled", True,
                 dbus_interface="org.freedesktop.DBus.Properties")


class Node:
    def __init__(self, bus, name, path):
        self.bus = bus
        self.object = bus.get_object(name, path, introspect=False)

    def prop(self, interface, what):
        return self.object.Get(interface, what, dbus_interface="org.freedesktop.DBus.Properties")

    def name(self):
        return str(self.prop(ACCESSIBLE, "Name"))

    def role(self):
        return str(self.object.GetRoleName(dbus_interface=ACCESSIBLE))

    def has_state(self, state):
        low = int(self.object.GetState(dbus_interface=ACCESSIBLE)[0])
        return bool(low & (1 << state))

    def showing(self):
        return self.has_state(STATE_SHOWING)

    def children(self):
        return [Node(self.bus, str(n), p)
                for n, p in self.object.GetChildren(dbus_interface=ACCESSIBLE)]

    def extents(self):
        return [int(v) for v in self.object.GetExtents(
            dbus.UInt32(0), dbus_interface="org.a11y.atspi.Component")]

    def cell_at(self, row, column):
        name, path = self.object.GetAccessibleAt(
            row, column, dbus_interface="org.a11y.atspi.Table")
        return Node(self.bus, str(name), path)

    def row_header(self, row):
        name, path = self.object.GetRowHeader(row, dbus_interface="org.a11y.atspi.Table")
        return Node(self.bus, str(name), path).name()

    def text(self):
        count = int(self.prop("org.a11y.atspi.Text", "CharacterCount"))
        return str(self.object.GetText(0, count, dbus_interface="org.a11y.atspi.Text"))

    def table_size(self):
        rows = int(self.prop("org.a11y.atspi.Table", "NRows"))
        columns = int(self.prop("org.a11y.atspi.Table", "NColumns"))
        return rows, columns


def program():
    bus = accessibility_bus()
    root = Node(bus, "org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root")
    for application in root.children():
        try:
            if application.name().lower() == PROGRAM:
                return application
        except dbus.DBusException:
            continue
    sys.exit(1)


def walk(node, depth=0):
    """Every showing object below node, depth first; tables are not entered."""
    for child in node.children():
        try:
            if not child.showing():
                continue
            yield child
            if child.role() != "table" and depth < 40:
                yield from walk(child, depth + 1)
        except dbus.DBusException:
            continue


def main(args):
    if not args:
        print(__doc__)
        return 2
    if args[0] == "enable":
        enable()
        return 0
    application = program()
    if args[0] == "dump":
        for node in walk(application):
            print(f"{node.role()}\t{node.name()}")
        return 0
    if args[0] == "centre":
        role, name = args[1], args[2]
        for node in walk(application):
            if node.role() == role and node.name() == name:
                x, y, width, height = node.extents()
                print(x + width // 2, y + height // 2)
                return 0
        return 1
    if args[0] == "enabled":
        role, name = args[1], args[2]
        for node in walk(application):
            if node.role() == role and node.name() == name:
                return 0 if node.has_state(STATE_ENABLED) else 1
        return 1
    if args[0] == "cells":
        for node in walk(application):
            if node.role() != "table":
                continue
            # The grid shows the table's first row as its column header and the
            # numbering column as its row header; the lines use the table's
            # own rows and columns.
            rows, columns = node.table_size()
            for row in range(rows):
                print(f"{row + 1}\t0\t{node.row_header(row)}")
                for column in range(columns):
                    print(f"{row + 1}\t{column + 1}\t{node.cell_at(row, column).name()}")
            return 0
        return 1
    if args[0] == "texts":
        found = False
        for node in walk(application):
            if node.role() not in ("text", "label"):
                continue
            try:
                print(node.text())
                found = True
            except dbus.DBusException:
                continue
        return 0 if found else 1
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
