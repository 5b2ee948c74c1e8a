# SPDX-License-Identifier: MIT
"""The shop as AT-SPI (the Linux accessibility bus) shows it: finding the app and its frame
titled "TovoKesta" with the four tab destinations, for tests that drive the real program."""
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

# The bindings mark the action interface's getters deprecated in favour of ones this version of
# the library does not have yet.
warnings.filterwarnings("ignore", category=DeprecationWarning)

DESTINATIONS = ["Shop", "Cart", "Account", "Loyalty"]
TIMEOUT = 60.0


class Failure(Exception):
    pass


def wait_for(what, probe, timeout=TIMEOUT):
    """Calls probe() until it returns something true; returns that, or fails after `timeout`."""
    deadline = time.monotonic() + timeout
    while True:
        result = probe()
        if result:
            return result
        if time.monotonic() > deadline:
            raise Failure(f"timed out waiting for {what}")
        time.sleep(0.2)


def children(node):
    try:
        return [c for c in (node.get_child_at_index(i) for i in range(node.get_child_count())) if c]
    except gi.repository.GLib.Error:
        return []  # the node went away while being read


def descendants(node, depth=40):
    if depth == 0:
        return
    for child in children(node):
        yield child
        yield from descendants(child, depth - 1)


def showing(node):
    return node.get_state_set().contains(Atspi.StateType.SHOWING)


def press_action(node):
    """The index of the node's "Press" action, or None."""
    action = node.get_action_iface()
    if action is None:
        return None
    for i in range(action.get_n_actions()):
        if action.get_action_name(i) == "Press":
            return i
    return None


def app_of(pid):
    desktop = Atspi.get_desktop(0)
    for app in children(desktop):
        try:
            if app.get_process_id() == pid:
                return app
        except gi.repository.GLib.Error:
            continue
    return None


def shop_frame(app):
    """The frame titled "TovoKesta" once it shows the four destinations, else None."""
    Atspi.Accessible.clear_cache(app)
    for frame in children(app):
        if frame.get_role() != Atspi.Role.FRAME or frame.get_name() != "TovoKesta":
            continue
        if destinations(frame).keys() >= set(DESTINATIONS):
            return frame
    return None


def destinations(frame):
    """The tab destinations by name: the controls of those names that can be pressed."""
    found = {}
    for node in descendants(frame):
        if node.get_name() in DESTINATIONS and press_action(node) is not None:
            found[node.get_name()] = node
    return found
