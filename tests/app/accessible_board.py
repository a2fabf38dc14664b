#!/usr/bin/python3
"""The game's window as a screen reader finds it on the accessibility bus, for the end-to-end
test: one request a run, answered on standard output; exit status 1 while the game's window
is not there yet, so the test can ask again.

  cells        the names of the board's cells, one a line, in index order
  press CELL   the default action of cell CELL (0..143)
  button NAME  the default action of the button named NAME
  states CELL  the states of cell CELL, one a line
  text LABEL   the name of the labelled text that begins with LABEL
  status       what the status line last read out
"""

import sys

import pyatspi


def board():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is None or app.name != "MyOrba":
            continue
        for window in app:
            if window is None or window.name != "Vellora":
                continue
            for child in window:
                if child is not None and child.getRole() == pyatspi.ROLE_TABLE:
                    return window, child
    return None, None


def main(args):
    window, table = board()
    if table is None or table.childCount != 144:
        return 1
    request = args[0]
    if request == "cells":
        for cell in table:
            print(cell.name)
    elif request == "press":
        table.getChildAtIndex(int(args[1])).queryAction().doAction(0)
    elif request == "button":
        for child in window:
            if child.getRole() == pyatspi.ROLE_PUSH_BUTTON and child.name == args[1]:
                child.queryAction().doAction(0)
    elif request == "states":
        for state in table.getChildAtIndex(int(args[1])).getState().getStates():
            print(pyatspi.stateToString(state))
    elif request == "text":
        for child in window:
            if child.getRole() == pyatspi.ROLE_LABEL and child.name.startswith(args[1]):
                print(child.name)
    elif request == "status":
        for child in window:
            if child.getRole() == pyatspi.ROLE_STATUS_BAR:
                print(child.name)
    else:
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
