# SPDX-License-Identifier: MIT
"""The shop as a screen reader reaches it: the accessibility bus, the catalogue server and the
real host program started for a test, and the means to read and drive the app's accessible
tree over AT-SPI alone (no mouse, no keyboard, no QML).

Run inside `dbus-run-session -- tests/support/xvfb-run-free ...`, as the tests' ctest entries do.
"""
import contextlib
import glob
import json
import os
import subprocess
import sys
import tempfile
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

# The bindings mark the action interface's getters deprecated in favour of ones this version of
# the library does not have yet.
warnings.filterwarnings("ignore", category=DeprecationWarning)

DESTINATIONS = ["Shop", "Cart", "Account", "Loyalty"]
TIMEOUT = 60.0
PREFS_PREFIX = "tkprefs."


class Failure(Exception):
    pass


def pump():
    """Lets the accessibility library handle the events that have arrived."""
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def wait_for(what, probe, timeout=TIMEOUT):
    """Calls probe() until it returns something true; returns that, or fails after `timeout`."""
    deadline = time.monotonic() + timeout
    while True:
        pump()
        result = probe()
        if result:
            return result
        if time.monotonic() > deadline:
            raise Failure(f"timed out waiting for {what}")
        time.sleep(0.2)


def children(node):
    try:
        return [c for c in (node.get_child_at_index(i) for i in range(node.get_child_count())) if c]
    except GLib.Error:
        return []  # the node went away while being read


def descendants(node, depth=60):
    if depth == 0:
        return
    for child in children(node):
        yield child
        yield from descendants(child, depth - 1)


def has_state(node, state):
    try:
        return node.get_state_set().contains(state)
    except GLib.Error:
        return False


def showing(node):
    return has_state(node, Atspi.StateType.SHOWING)


def visible(node):
    return has_state(node, Atspi.StateType.VISIBLE)


def chosen(node):
    return has_state(node, Atspi.StateType.CHECKED) or has_state(node, Atspi.StateType.SELECTED)


def name(node):
    try:
        return node.get_name() or ""
    except GLib.Error:
        return ""


def description(node):
    try:
        return node.get_description() or ""
    except GLib.Error:
        return ""


def role(node):
    try:
        return node.get_role()
    except GLib.Error:
        return None


def action_index(node, action_name):
    """The index of the node's action called `action_name`, or None."""
    action = node.get_action_iface()
    if action is None:
        return None
    for i in range(action.get_n_actions()):
        if action.get_action_name(i) == action_name:
            return i
    return None


def do_action(node, action_name="Press"):
    index = action_index(node, action_name)
    if index is None:
        raise Failure(f'"{name(node)}" has no "{action_name}" action')
    if not node.get_action_iface().do_action(index):
        raise Failure(f'the "{action_name}" action of "{name(node)}" was refused')


def value(node):
    iface = node.get_value_iface()
    if iface is None:
        raise Failure(f'"{name(node)}" has no value')
    return iface.get_current_value()


def shown(frame):
    """The nodes that show now, in tree order, below showing ancestors only."""
    Atspi.Accessible.clear_cache(frame)

    def walk(node, depth):
        if depth == 0:
            return
        for child in children(node):
            if showing(child):
                yield child
                yield from walk(child, depth - 1)

    return list(walk(frame, 60))


def find_shown(frame, what, predicate):
    """The one showing node that satisfies `predicate`; fails on none or several."""
    found = [node for node in shown(frame) if predicate(node)]
    if len(found) != 1:
        raise Failure(f"{len(found)} showing nodes are {what}: "
                      + "; ".join(describe(node) for node in found))
    return found[0]


def wait_shown(frame, what, predicate, timeout=10):
    """Waits until exactly one showing node satisfies `predicate`; returns it."""
    def probe():
        found = [node for node in shown(frame) if predicate(node)]
        return found[0] if len(found) == 1 else None
    return wait_for(what, probe, timeout)


def is_(role_, name_=None, startswith=None):
    """A predicate: the node has `role_` and the name `name_` (or one starting with it)."""
    def predicate(node):
        if role(node) != role_:
            return False
        if name_ is not None and name(node) != name_:
            return False
        return startswith is None or name(node).startswith(startswith)
    return predicate


def describe(node):
    """One line as a screen reader would put it: role, name, description, value, states."""
    parts = [role(node).value_nick if role(node) else "?", repr(name(node))]
    if description(node):
        parts.append(f"({description(node)})")
    iface = node.get_value_iface() if role(node) else None
    if iface is not None:
        parts.append(f"value={iface.get_current_value():g}")
    marks = [label for state, label in ((Atspi.StateType.CHECKED, "checked"),
                                        (Atspi.StateType.SELECTED, "selected"),
                                        (Atspi.StateType.FOCUSED, "focused"))
             if has_state(node, state)]
    if role(node) and not has_state(node, Atspi.StateType.ENABLED) \
            and role(node) in (Atspi.Role.PUSH_BUTTON, Atspi.Role.RADIO_BUTTON):
        marks.append("disabled")
    if marks:
        parts.append("[" + ", ".join(marks) + "]")
    return " ".join(parts)


def dump(frame):
    """What a screen reader reads on screen now: the showing nodes, indented by depth."""
    Atspi.Accessible.clear_cache(frame)
    lines = []

    def walk(node, depth):
        for child in children(node):
            if showing(child):
                lines.append("  " * depth + describe(child))
                walk(child, depth + 1)

    walk(frame, 0)
    return "\n".join(lines)


class Announcements:
    """Name and description changes the app sends over the bus, as (name, description), and the
    new texts the events themselves carry (what a screen reader speaks), as `values`."""

    def __init__(self):
        self.heard = []
        self.values = []
        self._listener = Atspi.EventListener.new(self._on_event)
        for kind in ("object:property-change:accessible-name",
                     "object:property-change:accessible-description"):
            self._listener.register(kind)

    def _on_event(self, event):
        self.values.append(event.any_data)
        try:
            self.heard.append((name(event.source), description(event.source)))
        except GLib.Error:
            pass

    def clear(self):
        pump()
        self.heard.clear()
        self.values.clear()

    def wait(self, what, predicate, timeout=10):
        return wait_for(f"an announcement of {what} (heard {self.heard[-8:]})",
                        lambda: next((h for h in self.heard if predicate(*h)), None), timeout)


def app_of(pid):
    desktop = Atspi.get_desktop(0)
    for app in children(desktop):
        try:
            if app.get_process_id() == pid:
                return app
        except GLib.Error:
            continue
    return None


def destinations(frame):
    """The tab destinations by name: the page tabs of those names that can be pressed."""
    found = {}
    for node in descendants(frame):
        if name(node) in DESTINATIONS and role(node) == Atspi.Role.PAGE_TAB \
                and action_index(node, "Press") is not None:
            found[name(node)] = node
    return found


def shop_frame(app):
    """The frame titled "TovoKesta" once it shows the four destinations, else None."""
    Atspi.Accessible.clear_cache(app)
    for frame in children(app):
        if role(frame) != Atspi.Role.FRAME or name(frame) != "TovoKesta":
            continue
        if destinations(frame).keys() >= set(DESTINATIONS):
            return frame
    return None


@contextlib.contextmanager
def running_shop(source, program, work, before_app=None, catalog=None):
    """Starts the accessibility bus, the catalogue server and the app on a fresh data folder;
    yields (frame, data folder) once the frame shows the destinations; stops all three.
    `before_app(env)`, when given, is a context manager entered once the bus runs and before
    the app starts (a screen reader, stored state), and left after the app has ended. The
    server hands out the documents of the folder `catalog`, the sample catalogue's when none."""
    with running_shop_process(source, program, work, before_app, catalog) as (frame, data_home, _):
        yield frame, data_home


def app_environment(work):
    """The environment of an app run in `work`: a fresh data folder, a runtime folder of its
    own, the X11 display, and Qt's accessibility on from the start."""
    env = dict(os.environ,
               XDG_DATA_HOME=os.path.join(work, "data"),
               XDG_RUNTIME_DIR=os.path.join(work, "runtime"),
               QT_QPA_PLATFORM="xcb",
               QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700)
    return env


@contextlib.contextmanager
def running_shop_process(source, program, work, before_app=None, catalog=None):
    """As running_shop, and yields the app's process (a subprocess.Popen) as well."""
    env = app_environment(work)
    bus = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], env=env)
    with contextlib.ExitStack() as helpers:
        if before_app:
            helpers.enter_context(before_app(env))
        yield from _shop_on_bus(source, program, work, env, bus, catalog)


def _shop_on_bus(source, program, work, env, bus, catalog=None):
    server_script = os.path.join(source, "scripts", "catalog-server")
    state = os.path.join(work, "catalog-server")
    app = None
    try:
        url, ca = subprocess.run(
            [server_script, "start", state, catalog or os.path.join(source, "catalog", "data")],
            check=True, capture_output=True, text=True).stdout.split()
        app = subprocess.Popen([program], env=dict(env, TOVOKESTA_CATALOG_URL=url,
                                                   TOVOKESTA_CATALOG_CA=ca))
        node = wait_for("the app on the accessibility bus", lambda: app_of(app.pid))
        frame = wait_for('a frame "TovoKesta" with the destinations ' + ", ".join(DESTINATIONS),
                         lambda: shop_frame(node))
        try:
            yield frame, env["XDG_DATA_HOME"], app
        except Failure:
            print("What a screen reader read when the test failed:\n" + dump(frame))
            raise
    finally:
        stop_app(app)
        subprocess.run([server_script, "stop", state], check=False)
        bus.terminate()
        bus.wait(timeout=30)
    expect_closed(app)


def stop_app(app):
    """Ends `app` (a subprocess.Popen, or None when it never started) as closing its window
    does, and says so when it had ended by itself."""
    if app and app.poll() is not None:
        print(f"the app ended by itself with exit status {app.returncode}")
    if app:
        app.terminate()
        app.wait(timeout=30)


def expect_closed(app):
    """SIGTERM ends the app as closing its window does, with 0; anything else is a fault of its
    own, a sanitizer's report among them (printed above)."""
    if app.returncode != 0:
        raise Failure(f"the app ended with exit status {app.returncode}, not 0 as for a close")


def stored(data_home):
    """What the store holds: the preferences file's values by key, each JSON value decoded."""
    files = glob.glob(os.path.join(data_home, "**", "preferences.json"), recursive=True)
    if len(files) != 1:
        raise Failure(f"expected one preferences file under {data_home}, found {files}")
    with open(files[0], encoding="utf-8") as file:
        prefs = json.load(file)
    return {key[len(PREFS_PREFIX):]: json.loads(text)
            for key, text in prefs.items() if key.startswith(PREFS_PREFIX)}


def catalogue(source):
    """The catalogue documents the server hands out: (products, config)."""
    folder = os.path.join(source, "catalog", "data")
    with open(os.path.join(folder, "products.json"), encoding="utf-8") as file:
        products = json.load(file)
    with open(os.path.join(folder, "config.json"), encoding="utf-8") as file:
        config = json.load(file)
    return products, config


def money(amount):
    """The app's money text for the amounts of the sample catalogue."""
    return "€" + f"{amount:.2f}"


def run_as_test(run, usage, arguments=2):
    """The command line of a test script: SOURCE_DIR APP_PROGRAM and, for `arguments` above 2,
    more; runs run(source, program, ..., work) in a scratch folder, prints PASS or exits with
    the failure."""
    if len(sys.argv) != arguments + 1:
        sys.exit(usage)
    with tempfile.TemporaryDirectory() as work:
        try:
            run(*sys.argv[1:], work)
        except Failure as failure:
            sys.exit(f"FAIL: {failure}")
    print("PASS")
