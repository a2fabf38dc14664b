"""The windows of one process on a sway desktop, bottom to top, one a line, from the tree that
`swaymsg -t get_tree` prints on standard input:
    FOCUSED X Y WIDTH HEIGHT
FOCUSED is 1 for the window with the keyboard focus, else 0; X, Y, WIDTH and HEIGHT are the
window's content on the screen. Usage: sway_views.py PID < TREE."""

import json
import sys


def views(node):
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        if child.get("pid") is not None and not child.get("nodes"):
            yield child
        yield from views(child)


def main():
    pid = int(sys.argv[1])
    for view in views(json.load(sys.stdin)):
        if view["pid"] != pid:
            continue
        outer, inner = view["rect"], view["window_rect"]
        print(int(view["focused"]), outer["x"] + inner["x"], outer["y"] + inner["y"],
              inner["width"], inner["height"])


main()
