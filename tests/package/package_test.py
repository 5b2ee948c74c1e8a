#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The Debian package as a user meets it: installed, started from its commands, removed.

    dbus-run-session -- tests/support/xvfb-run-free -s "-screen 0 1920x1080x24 -dpi 96" package_test.py DEB

Needs root (it installs DEB with apt-get, which also resolves its dependencies). Then:

- tovokesta-demo opens the window titled "TovoKesta" showing the shop with the sample catalogue
  (the frame with its four tab destinations and a product of that catalogue, read over
  AT-SPI), and the app keeps the catalogue in its preferences file in the user's data folder;
- every file the running shop has mapped (libraries, Qt plug-ins, QML modules, fonts, caches)
  belongs to the package or to a package that it depends on, directly or through their
  dependencies, or is made by such a package's library (fontconfig's and Mesa's caches), or lies in the
  shop's data folder; a file of none of these fails the test;
- closing the window ends tovokesta-demo with 0, and its catalogue server and temporary
  folder are gone; so after Ctrl-C (SIGINT to its process group);
- the plain tovokesta opens its window too, and closing it ends it with 0;
- removing the package leaves no file in /usr, /etc, /opt or /var/lib that was not there
  before, and the user's home holds nothing but the app's data folder.

Exits non-zero with the reason on a failure.
"""
import json
import os
import re
import signal
import subprocess
import sys
import tempfile
import time

from Xlib import X, display as xdisplay, error as xerror, protocol

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from atspi_shop import Failure, app_of, descendants, shop_frame, showing, wait_for  # noqa: E402

PACKAGE = "tovokesta"
LIB = "/usr/lib/tovokesta"
HOST = LIB + "/tovokesta_app"
DATA_FOLDER = os.path.join(".local", "share", "TovoKesta Labs", "TovoKesta")
# Qt's own cache of compiled shader programs (any Qt Quick program keeps one in the user's cache
# folder); everything else the shop writes belongs in its data folder.
QT_SHADER_CACHE = os.path.join(".cache", "qtshadercache-")

SYSTEM_ROOTS = ["/usr", "/etc", "/opt", "/var/lib"]
# Package management's own records, and the keyboard maps that the X server compiles.
NOT_SCANNED = {"/var/lib/dpkg", "/var/lib/apt", "/var/lib/xkb"}
# Caches that other packages' triggers rebuild whenever a desktop entry or an icon comes or goes.
TRIGGER_CACHES = {"/usr/share/applications/mimeinfo.cache",
                  "/usr/share/icons/hicolor/icon-theme.cache"}
START_TIMEOUT = 120.0
# Files that no package owns but that a package's library writes for itself and maps, known by
# where they lie: each counts as that package's, which must be among the dependencies.
MADE_BY = [
    # fontconfig's caches of the font folders, which the library writes when one is missing
    # or stale (fc-cache, run by the fontconfig package's trigger, writes the same files).
    (re.compile(r"^(/var/cache/fontconfig|/.*/\.cache/fontconfig)/[0-9a-f]{32}-le64\.cache-[0-9]+$"),
     "libfontconfig1"),
    # Mesa's shader cache index, which its GL drivers write and map in a user's cache folder
    # (seen as /root/.cache/mesa_shader_cache/index for a shop run as root).
    (re.compile(r"^/.*/\.cache/mesa_shader_cache/index$"), "libgl1-mesa-dri"),
]
# Libraries that libX11 loads when they are installed, for cursor themes, and does without
# otherwise: no package needs to depend on them.
OPTIONAL_LOADS = ["libxcursor1"]


def run(*command, **options):
    return subprocess.run(command, check=True, capture_output=True, text=True, **options).stdout


def system_files():
    paths = set()
    for root in SYSTEM_ROOTS:
        for folder, folders, files in os.walk(root):
            folders[:] = [f for f in folders if os.path.join(folder, f) not in NOT_SCANNED]
            paths.update(os.path.join(folder, name) for name in folders + files)
    return paths


def installed_packages():
    """Installed package names with the installed packages that provide each virtual name, and
    the essential packages (which no package needs to depend on)."""
    providers, essential = {}, set()
    lines = run("dpkg-query", "-W", "-f=${db:Status-Abbrev}|${Essential}|${Package}|${Provides}\n")
    for line in lines.splitlines():
        status, is_essential, name, provides = line.split("|")
        if not status.startswith("ii"):
            continue
        if is_essential == "yes":
            essential.add(name)
        providers.setdefault(name, set()).add(name)
        for virtual in filter(None, (p.strip().split(" ")[0] for p in provides.split(","))):
            providers.setdefault(virtual, set()).add(name)
    return providers, essential


def dependency_closure(package):
    """The package and every installed package it depends on, directly or through others (of
    alternatives, the installed ones); with them the essential packages and OPTIONAL_LOADS and
    what those depend on."""
    providers, essential = installed_packages()
    closure, todo = set(), [package, *essential, *OPTIONAL_LOADS]
    while todo:
        name = todo.pop()
        if name in closure:
            continue
        closure.add(name)
        fields = run("dpkg-query", "-W", "-f=${Depends},${Pre-Depends}", name)
        for clause in filter(None, (c.strip() for c in fields.split(","))):
            for alternative in clause.split("|"):
                wanted = alternative.strip().split(" ")[0].split(":")[0]
                todo.extend(providers.get(wanted, ()))
    return closure


def owners(paths):
    """The owning package of each path that a package owns (by the path itself or, on a merged
    /usr, by the path without /usr in front)."""
    found = {}
    for candidates in (list(paths), [p[len("/usr"):] for p in paths if p.startswith("/usr/")]):
        if not candidates:
            continue
        listing = subprocess.run(["dpkg-query", "-S", *candidates], capture_output=True,
                                 text=True).stdout
        for line in listing.splitlines():
            if line.startswith("diversion "):
                continue
            names, path = line.split(": ", 1)
            original = path if path in paths else "/usr" + path
            found.setdefault(original, names.split(",")[0].split(":")[0].strip())
    return found


def mapped_files(pid):
    with open(f"/proc/{pid}/maps") as maps:
        fields = (line.split(maxsplit=5) for line in maps)
        return {f[5].strip() for f in fields
                if len(f) == 6 and f[5].startswith("/") and not f[5].startswith("/dev/")
                and not f[5].rstrip().endswith("(deleted)")}


def maker(path):
    """The package whose library made `path`, a file that no package owns, or None."""
    for pattern, package in MADE_BY:
        if pattern.match(path):
            return package
    return None


def check_dependencies(pid, data_folder):
    """Every file the shop maps is the shop's own (its package's files, its data folder) or comes
    from a package it depends on: owned by one, or made on this machine by one's library."""
    closure = dependency_closure(PACKAGE)
    files = mapped_files(pid)
    owned = owners(files)
    own_data = {path for path in files if path.startswith(data_folder + os.sep)}
    made = {path: maker(path) for path in files if path not in owned and path not in own_data}
    unknown = sorted(path for path, package in made.items() if package is None)
    if unknown:
        raise Failure("the shop maps files that no package owns or makes:\n  "
                      + "\n  ".join(unknown))
    origin = {**owned, **made}
    outside = sorted(f"{path} ({package})" for path, package in origin.items()
                     if package not in closure)
    if outside:
        raise Failure("the shop maps files of packages it does not depend on:\n  "
                      + "\n  ".join(outside))
    print(f"the shop maps {len(files)} files: {len(owned)} owned by and {len(made)} made by "
          f"{len(set(origin.values()))} packages, all among {PACKAGE}'s dependencies, "
          f"{len(own_data)} in its data folder")


class Screen:
    """The X display: the shop's top-level window by its title."""

    def __init__(self):
        self.display = xdisplay.Display()

    def shop_window(self):
        for window in self.display.screen().root.query_tree().children:
            try:
                if (window.get_wm_name() == "TovoKesta"
                        and window.get_attributes().map_state == X.IsViewable):
                    return window
            except xerror.XError:
                continue  # the window went away meanwhile
        return None

    def close(self, window):
        protocols = self.display.intern_atom("WM_PROTOCOLS")
        delete = self.display.intern_atom("WM_DELETE_WINDOW")
        window.send_event(protocol.event.ClientMessage(
            window=window, client_type=protocols, data=(32, [delete, X.CurrentTime, 0, 0, 0])))
        self.display.flush()


def child_host(parent_pid):
    """The pid of the host program started by `parent_pid`, or None."""
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as stat:
                ppid = int(stat.read().rsplit(")", 1)[1].split()[1])
            if ppid == parent_pid and os.readlink(f"/proc/{entry}/exe") == HOST:
                return int(entry)
        except (OSError, IndexError, ValueError):
            continue
    return None


def processes_mentioning(text):
    found = []
    for entry in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{entry}/cmdline", "rb") as cmdline:
                if text.encode() in cmdline.read():
                    found.append(int(entry))
        except OSError:
            continue
    return found


def await_exit(process, what):
    try:
        return process.wait(timeout=60)
    except subprocess.TimeoutExpired:
        raise Failure(f"{what} did not end") from None


class Session:
    """A user's session: a home of its own, the accessibility bus, and the installed commands."""

    def __init__(self, work):
        self.work = work
        self.home = os.path.join(work, "home")
        self.tmp = os.path.join(work, "tmp")
        runtime = os.path.join(work, "runtime")
        for folder in (self.home, self.tmp):
            os.makedirs(folder)
        os.makedirs(runtime, mode=0o700)
        self.env = {key: value for key, value in os.environ.items()
                    if not key.startswith("XDG_") and not key.startswith("TOVOKESTA_")}
        self.env.update(HOME=self.home, TMPDIR=self.tmp, XDG_RUNTIME_DIR=runtime,
                        QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        self.bus = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                                    env=self.env)
        self.screen = Screen()
        self.started = []

    def close(self):
        """Ends what a failed check left running (a launcher ends its app and its server on
        TERM), then the accessibility bus."""
        for process in self.started:
            if process.poll() is None:
                os.killpg(process.pid, signal.SIGTERM)
                process.wait(timeout=60)
        self.bus.terminate()
        self.bus.wait(timeout=30)

    def start(self, command):
        """Starts an installed command in a process group of its own (as a terminal would);
        its output goes to a file in the work folder, read by output()."""
        log = open(os.path.join(self.work, command + ".log"), "w")
        with log:
            return subprocess.Popen([command], env=self.env, start_new_session=True,
                                    stdout=log, stderr=subprocess.STDOUT)

    def output(self, command):
        with open(os.path.join(self.work, command + ".log")) as log:
            return log.read()

    def await_window(self, process, what):
        def shown():
            if process.poll() is not None:
                raise Failure(f"{what} ended with {process.returncode}:\n{self.output(what)}")
            return self.screen.shop_window()
        return wait_for(f'the window "TovoKesta" of {what}', shown, START_TIMEOUT)

    def prefs(self):
        try:
            with open(os.path.join(self.home, DATA_FOLDER, "preferences.json")) as file:
                return json.load(file)
        except (OSError, ValueError):
            return {}

    def demo_server_gone(self):
        """Whether the demo's catalogue server has stopped and its temporary folder is gone."""
        return not processes_mentioning(self.tmp) and not os.listdir(self.tmp)

    def check_demo(self):
        with open(os.path.join(LIB, "catalog", "data", "products.json")) as file:
            sample = file.read()
        product = json.loads(sample)[0]["name"]
        demo = self.start("tovokesta-demo")
        window = self.await_window(demo, "tovokesta-demo")
        host = wait_for("the host program under tovokesta-demo", lambda: child_host(demo.pid))
        app = wait_for("the shop on the accessibility bus", lambda: app_of(host))
        frame = wait_for('the frame "TovoKesta" with the four tab destinations',
                         lambda: shop_frame(app), START_TIMEOUT)
        wait_for(f'the sample product "{product}" on the Shop tab', lambda: any(
            product in (node.get_name() or "") and showing(node) for node in descendants(frame)))
        wait_for("the sample catalogue in the preferences file in the user's data folder",
                 lambda: self.prefs().get("tkprefs.tk-cache-products.json") == sample)
        print(f'tovokesta-demo shows the shop with "{product}"; the catalogue is cached')
        check_dependencies(host, os.path.join(self.home, DATA_FOLDER))

        self.screen.close(window)
        status = await_exit(demo, "tovokesta-demo")
        if status != 0:
            raise Failure(f"tovokesta-demo ended with {status}:\n{self.output('tovokesta-demo')}")
        wait_for("the demo's catalogue server to stop", self.demo_server_gone, 10)
        # The server drops a window when it notices its client has gone, a moment after the exit.
        wait_for("the window to go", lambda: self.screen.shop_window() is None, 10)
        print("closing the window ends tovokesta-demo with 0 and stops its server")

    def check_demo_interrupt(self):
        demo = self.start("tovokesta-demo")
        self.await_window(demo, "tovokesta-demo")
        wait_for("the host program under tovokesta-demo", lambda: child_host(demo.pid))
        if not processes_mentioning(self.tmp):
            raise Failure("the demo's catalogue server does not run")
        os.killpg(demo.pid, signal.SIGINT)
        try:
            status = await_exit(demo, "tovokesta-demo after Ctrl-C")
        except Failure:
            print(self.output("tovokesta-demo"))
            subprocess.run(["ps", "-o", "pid,ppid,pgid,stat,args", "-s", str(demo.pid)])
            raise
        if status == 0:
            raise Failure("tovokesta-demo ended with 0 after Ctrl-C")
        wait_for("the demo's catalogue server to stop", self.demo_server_gone, 10)
        wait_for("the window to go", lambda: self.screen.shop_window() is None, 10)
        print(f"Ctrl-C ends tovokesta-demo ({status}) and stops its server")

    def check_plain(self):
        plain = self.start("tovokesta")
        self.screen.close(self.await_window(plain, "tovokesta"))
        status = await_exit(plain, "tovokesta")
        if status != 0:
            raise Failure(f"tovokesta ended with {status}:\n{self.output('tovokesta')}")
        print("tovokesta opens its window; closing it ends it with 0")

    def files_outside_data_folder(self):
        allowed = (os.path.join(self.home, DATA_FOLDER) + os.sep,
                   os.path.join(self.home, QT_SHADER_CACHE))
        stray = []
        for folder, _, files in os.walk(self.home):
            stray.extend(path for path in (os.path.join(folder, name) for name in files)
                         if not path.startswith(allowed))
        return stray


def main():
    if len(sys.argv) != 2 or os.geteuid() != 0:
        sys.exit(__doc__)
    # A program started in the background by a shell without job control (as a build runner may
    # start this test) ignores Ctrl-C, and so would every command started here: a shell cannot
    # trap a signal ignored when it started. A terminal gives its commands Ctrl-C's default
    # action; a handler here does the same, since exec resets a handled signal to the default.
    signal.signal(signal.SIGINT, signal.default_int_handler)
    deb = os.path.abspath(sys.argv[1])
    before = system_files()
    apt = ["apt-get", "-y", "-q", "-o", "DPkg::Lock::Timeout=300"]
    subprocess.run([*apt, "install", "./" + os.path.basename(deb)], check=True,
                   cwd=os.path.dirname(deb), env=dict(os.environ, DEBIAN_FRONTEND="noninteractive"))
    installed = True
    try:
        with tempfile.TemporaryDirectory() as work:
            session = Session(work)
            try:
                session.check_demo()
                session.check_demo_interrupt()
                session.check_plain()
            finally:
                session.close()
            stray = session.files_outside_data_folder()
            if stray:
                raise Failure("the user's home holds files outside the app's data folder:\n  "
                              + "\n  ".join(stray))
        subprocess.run([*apt, "remove", PACKAGE], check=True,
                       env=dict(os.environ, DEBIAN_FRONTEND="noninteractive"))
        installed = False
        status = subprocess.run(["dpkg-query", "-W", "-f=${db:Status-Abbrev}", PACKAGE],
                                capture_output=True, text=True).stdout.strip()
        if status not in ("", "un"):
            raise Failure(f"after removal dpkg still records {PACKAGE} as {status!r}")
        left = sorted(system_files() - before - TRIGGER_CACHES)
        if left:
            raise Failure("after removal these are left behind:\n  " + "\n  ".join(left))
        print("removing the package leaves nothing behind")
    except Failure as failure:
        sys.exit(f"FAIL: {failure}")
    finally:
        if installed:
            subprocess.run([*apt, "remove", PACKAGE], check=False)
    print("PASS")


if __name__ == "__main__":
    main()
