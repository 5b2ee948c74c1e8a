#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Runs the Windows host program under wine, in Xvfb, against the stand-in engine library.

Each case sets the screen DPI and the light/dark theme setting in a throw-away wine prefix,
starts tovokesta_app.exe through tk_launch.exe (which can pass any UTF-16 command line),
acts on its window with tk_poke.exe and checks the exit code and the record that the
stand-ins (engine, dwmapi, URL handler) wrote. Exit code 0 when every case passes, 1 when
one fails or wine is not installed (scripts/deps installs it).
"""
import argparse
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from wine import WINE, Failure, Wine, wait_until, windows_path  # noqa: E402

WM_CLOSE, WM_DESTROY, WM_SIZE, WM_ACTIVATE, WM_SHOWWINDOW, WM_FONTCHANGE = 0x10, 0x02, 0x05, 0x06, 0x18, 0x1D

PERSONALIZE = r"HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize"


def hexed(text):
    return text.encode("utf-8").hex() or "-"


class Case:
    def __init__(self, name, checks, dpi=96, light=None, args=(), env=None, pokes=(), wait_for=(),
                 shown=True, code=0, launch=()):
        self.name, self.checks, self.dpi, self.light = name, checks, dpi, light
        # Options of tk_launch.exe: --debug, --no-console.
        self.launch = list(launch)
        self.args, self.env, self.pokes, self.wait_for = list(args), env or {}, list(pokes), list(wait_for)
        self.shown, self.code = shown, code


# ---- checks on the record: each takes the list of lines and raises Failure ------------------

def has(prefix):
    def check(lines):
        if not any(line.startswith(prefix) for line in lines):
            raise Failure(f"no line starting with {prefix!r}")
    check.__name__ = f"has {prefix!r}"
    return check


def lacks(prefix):
    def check(lines):
        found = [line for line in lines if line.startswith(prefix)]
        if found:
            raise Failure(f"unexpected {found[0]!r}")
    check.__name__ = f"lacks {prefix!r}"
    return check


def window_at(dpi, left, top, width, height):
    def check(lines):
        asks = [line for line in lines if line.startswith("dpi_ask ")]
        # The window's creation asks once; each minimum-size query asks the same monitor again.
        if not asks or any(ask != asks[0] for ask in asks) or not asks[0].endswith(f" dpi={dpi}"):
            raise Failure(f"expected DPI asks of one monitor answered {dpi}, got {asks}")
        frame = next(line for line in lines if line.startswith("frame "))
        expected = f"window={left},{top},{left + width},{top + height}"
        if expected not in frame.split():
            raise Failure(f"expected {expected} in {frame!r}")
    check.__name__ = f"window at ({left},{top}) {width}x{height}"
    return check


def min_client(width, height):
    def check(lines):
        answers = [line for line in lines if line.startswith("min_client ")]
        if answers != [f"min_client {width}x{height}"]:
            raise Failure(f"expected the smallest client area {width}x{height}, got {answers}")
    check.__name__ = f"smallest client area {width}x{height}"
    return check


def monitor_holds_origin(lines):
    ask = next(line for line in lines if line.startswith("dpi_ask "))
    left, top, right, bottom = map(int, ask.split()[1].split("=")[1].split(","))
    if not (left <= 10 < right and top <= 10 < bottom):
        raise Failure(f"the DPI was asked of a monitor without (10, 10): {ask!r}")


def view_fills_client(lines):
    frame = next(line for line in lines if line.startswith("frame "))
    client = dict(part.split("=") for part in frame.split()[1:])["client"]
    _, _, width, height = map(int, client.split(","))
    created = next(line for line in lines if line.startswith("view_controller_create "))
    if created.split()[1] != f"{width}x{height}":
        raise Failure(f"view made as {created.split()[1]}, client area {width}x{height}")
    sizes = [line.split()[1] for line in lines if line.startswith("view_size ")]
    if not sizes or sizes[-1] != f"{width}x{height}":
        raise Failure(f"view last sized {sizes[-1:]} for a client area of {width}x{height}")


def dpi_change_applied(lines):
    changed = next(line for line in lines if line.startswith("dpi_changed "))
    parts = dict(part.split("=") for part in changed.split()[1:])
    if parts["window"] != "100,50,1600,1050":
        raise Failure(f"the suggested rectangle was not applied: {changed!r}")
    if parts["view"] != parts["client"]:
        raise Failure(f"the view does not fill the new client area: {changed!r}")


def arguments(*expected):
    def check(lines):
        got = [line.split()[2] for line in lines if line.startswith("arg ")]
        want = [hexed(text) for text in expected]
        if got != want:
            raise Failure(f"arguments {got}, expected {want}")
        if f"argc={len(expected)}" not in next(line for line in lines if line.startswith("engine_create ")):
            raise Failure("argument count differs")
    check.__name__ = f"arguments {expected!r}"
    return check


def project_paths(lines):
    create = next(line for line in lines if line.startswith("engine_create "))
    for part in (r"assets=data\assets", r"icu=data\icudtl.dat", r"app=data\app.so", "entry=-", "gpu=0", "policy=0"):
        if part not in create.split():
            raise Failure(f"{part!r} missing from {create!r}")


def dark_title_bar(value):
    def check(lines):
        calls = [line for line in lines if line.startswith("dwm_attribute ")]
        if calls != [f"dwm_attribute 20 size=4 value={value}"]:
            raise Failure(f"title bar calls {calls}, expected dark={value} once")
    check.__name__ = f"dark title bar {value}"
    return check


def shown_after_first_frame(lines):
    frame = next(i for i, line in enumerate(lines) if line.startswith("frame "))
    if "visible=0" not in lines[frame].split():
        raise Failure(f"visible before its first frame: {lines[frame]!r}")
    shows = [i for i, line in enumerate(lines) if line == f"offer 0x{WM_SHOWWINDOW:04x}"]
    if not shows or shows[0] < frame:
        raise Failure("WM_SHOWWINDOW before the first frame or never")
    if "after_frame visible=1 focus_on_view=1" not in lines:
        raise Failure("not shown with the view focused after the first frame")


def offered(*messages):
    def check(lines):
        for message in messages:
            if f"offer 0x{message:04x}" not in lines:
                raise Failure(f"message 0x{message:04x} was not offered to the engine")
    check.__name__ = "offered " + ",".join(hex(m) for m in messages)
    return check


def class_released(lines):
    if "view_controller_destroy class_registered=1" not in lines:
        raise Failure("the class was not registered while the window lived")
    if lines[-1] != "exit class_registered=0":
        raise Failure(f"last line {lines[-1]!r}, expected the class gone at exit")


def in_order(*prefixes):
    def check(lines):
        position = 0
        for prefix in prefixes:
            found = [i for i, line in enumerate(lines) if line.startswith(prefix) and i >= position]
            if not found:
                raise Failure(f"{prefix!r} missing or out of order")
            position = found[0] + 1
    check.__name__ = "in order " + " < ".join(prefixes)
    return check


def count_of(prefix, expected):
    def check(lines):
        found = sum(1 for line in lines if line.startswith(prefix))
        if found != expected:
            raise Failure(f"{found} lines starting with {prefix!r}, expected {expected}")
    check.__name__ = f"{expected} x {prefix!r}"
    return check


def replies(*expected):
    def check(lines):
        got = [line for line in lines if line.startswith("reply ")]
        if got != list(expected):
            raise Failure(f"replies {got}, expected {list(expected)}")
    check.__name__ = "replies"
    return check


# wine does not let a GUI program see the parent's console it attached to, so only the absence
# of a console of the program's own is checked where there is a parent console.
COMMON = [project_paths, lacks("rebind_output_streams"), shown_after_first_frame, monitor_holds_origin, class_released,
          has("registrar tk_url_plugin"), has("handler tovokesta/url"), has("frame visible=0"),
          in_order("force_redraw embedded=1", "frame ")]

URL_REQUESTS = [
    '{"url": "tkprobe:caf\u00e9?subject=TovoKesta%20app"}',
    '{"url": "file:///C:/windows/notepad.exe"}',
    '{"url": "C:\\\\windows\\\\notepad.exe"}',
    '{"url": "tk-unhandled-scheme:x"}',
    '{"link": "tkprobe:x"}',
    '["tkprobe:x"]',
    'not json',
    'binary:{"url": "tkprobe:x"}',
]

CASES = [
    Case("96 dpi, dark theme, arguments, font change", dpi=96, light=0, args=["a", "b c"],
         pokes=["fontchange", "minsize"], wait_for=["fonts_reloaded"],
         checks=COMMON + [view_fills_client, window_at(96, 10, 10, 1280, 720), arguments("a", "b c"), dark_title_bar(1),
                          min_client(360, 480),
                          offered(WM_SIZE, WM_ACTIVATE, WM_SHOWWINDOW, WM_FONTCHANGE, WM_CLOSE, WM_DESTROY),
                          in_order("offer 0x001d", "fonts_reloaded"), in_order("offer 0x0010", "view_controller_destroy")]),
    Case("120 dpi, light theme, non-ASCII argument", dpi=120, light=1, args=["\u00e4\u20ac\U0001F6D2"],
         checks=COMMON + [view_fills_client, window_at(120, 12, 12, 1600, 900), arguments("\u00e4\u20ac\U0001F6D2"), dark_title_bar(0)]),
    Case("144 dpi, no theme setting, no arguments", dpi=144, light=None, pokes=["minsize"],
         checks=COMMON + [view_fills_client, window_at(144, 15, 15, 1920, 1080), arguments(), lacks("dwm_attribute"),
                          min_client(540, 720)]),
    Case("unpaired surrogates", args=["x", "\\uD800", "p\\uDC00q", "z"],
         checks=COMMON + [arguments("x", "", "", "z")]),
    Case("engine claims WM_FONTCHANGE", env={"TK_TEST_CLAIM_MESSAGE": "0x1D"}, pokes=["fontchange"],
         wait_for=["offer 0x001d"], checks=COMMON + [lacks("fonts_reloaded")]),
    Case("debugger without a console opens one for both streams", launch=["--debug", "--no-console"],
         checks=[has("console attached=1"), has("rebind_output_streams console=1 shows tk-stdout tk-stderr"),
                 in_order("rebind_output_streams", "engine_create ")]),
    Case("debugger with a parent console opens none", launch=["--debug"],
         checks=[has("console attached=0"), lacks("rebind_output_streams")]),
    Case("no debugger, no console: none opened", launch=["--no-console"],
         checks=[has("console attached=0"), lacks("rebind_output_streams")]),
    Case("view cannot be made", env={"TK_TEST_FAIL_VIEW": "1"}, shown=False, code=1,
         checks=[has("view_controller_create "), has("engine_destroy"), lacks("next_frame_callback_set"),
                 lacks("frame "), lacks("offer "), lacks("registrar "), has("exit class_registered=0")]),
    Case("window destroyed before the quit is wanted", env={"TK_TEST_DESTROY_EARLY": "1"}, shown=False,
         checks=[has("early_destroy quit_posted=0"), has("view_controller_destroy"), has("exit class_registered=0")]),
    # The view controller goes (and with it the app's pending writes are finished) as soon as
    # the session ends, since the process may be ended without WM_DESTROY; no message is offered
    # to it afterwards.
    Case("session end releases the view at once", pokes=["endsession"], wait_for=["view_controller_destroy"],
         checks=COMMON + [in_order("offer 0x0016", "view_controller_destroy"), lacks("offer 0x0010"),
                          count_of("view_controller_destroy", 1)]),
    Case("cancelled session end keeps the view", pokes=["endsession-cancelled"], wait_for=["offer 0x0016"],
         checks=COMMON + [in_order("offer 0x0016", "offer 0x0010", "view_controller_destroy"),
                          count_of("view_controller_destroy", 1)]),
    Case("DPI change moves and resizes", env={"TK_TEST_DPI_CHANGE": "1"}, wait_for=["dpi_changed "],
         checks=COMMON + [dpi_change_applied]),
    Case("URL plug-in", env={"TK_TEST_URL_REQUESTS": "\n".join(URL_REQUESTS)},
         wait_for=["probe_url "],
         checks=COMMON + [
             replies("reply ok true", "reply ok false", "reply ok false", "reply ok false",
                     'reply error Expected a JSON object with the text "url".',
                     'reply error Expected a JSON object with the text "url".',
                     'reply error Expected a JSON object with the text "url".',
                     'reply error Expected a JSON object with the text "url".'),
             has("probe_url tkprobe:caf\u00e9?subject=TovoKesta%20app")]),
]


def read_record(path):
    if not os.path.exists(path):
        return []
    with open(path, encoding="utf-8") as f:
        return f.read().splitlines()


def run_case(wine, case, app, records):
    theme = f'"AppsUseLightTheme"=dword:{case.light:08x}' if case.light is not None else '"AppsUseLightTheme"=-'
    wine.import_registry("settings", [r"[HKEY_CURRENT_USER\Control Panel\Desktop]", f'"LogPixels"=dword:{case.dpi:08x}',
                                      "", f"[{PERSONALIZE}]", theme])
    record = os.path.join(records, case.name.replace(" ", "_").replace(",", "") + ".txt")
    if os.path.exists(record):
        os.remove(record)
    env = {"TK_TEST_RECORD": windows_path(record), "TK_TEST_HOST_CLASS": wine.host_class, **case.env}
    launch = wine.start(os.path.join(app, "tk_launch.exe"), *case.launch,
                        windows_path(os.path.join(app, "tovokesta_app.exe")),
                        *case.args, env=env)
    try:
        if case.shown:
            wait_until(lambda: any(l.startswith("after_frame ") for l in read_record(record)), 30, "the first frame")
            for poke in case.pokes:
                if wine.run(os.path.join(app, "tk_poke.exe"), poke, env=env, check=False) != 0:
                    raise Failure(f"tk_poke {poke} failed")
            for text in case.wait_for:
                wait_until(lambda: any(l.startswith(text) for l in read_record(record)), 30, repr(text))
            if wine.run(os.path.join(app, "tk_poke.exe"), "close", env=env, check=False) != 0:
                raise Failure("tk_poke close failed")
        code = launch.wait(timeout=30)
    except BaseException:
        # Killing the launcher would leave the host running: end every process of the prefix.
        wine.server("-k")
        wine.server("-w")
        launch.wait()
        wine.server("-p")
        raise
    if code != case.code:
        raise Failure(f"exit code {code}, expected {case.code}")
    lines = read_record(record)
    learnt = [line.split(" ", 1)[1] for line in lines if line.startswith("host_class ")]
    if learnt:
        wine.host_class = learnt[0]
    problems = []
    for check in case.checks:
        try:
            check(lines)
        except (Failure, StopIteration, ValueError, KeyError, IndexError) as problem:
            problems.append(f"{check.__name__}: {problem or 'line missing'}")
    if problems:
        raise Failure("; ".join(problems))


def check_resources(wine, app, records, company, product):
    """The program's version block, icon group and manifest, as Windows reads them."""
    record = os.path.join(records, "resources.txt")
    if os.path.exists(record):
        os.remove(record)
    env = {"TK_TEST_RECORD": windows_path(record)}
    code = wine.run(os.path.join(app, "tk_resources.exe"), windows_path(os.path.join(app, "tovokesta_app.exe")),
                    env=env, check=False)
    if code != 0:
        raise Failure(f"tk_resources failed with {code}")
    lines = read_record(record)
    expected = [
        "version file=1.0.1.2 product=1.0.1.2",
        "translation 1033 1252",
        f"string CompanyName={company}",
        "string FileDescription=TovoKesta",
        "string FileVersion=1.0.1+2",
        "string InternalName=tovokesta_app",
        "string OriginalFilename=tovokesta_app.exe",
        f"string ProductName={product}",
        "string ProductVersion=1.0.1+2",
        "icon_group 101 count=10 sizes=16,20,24,32,40,48,64,96,128,256",
    ]
    missing = [line for line in expected if line not in lines]
    manifest = next((line for line in lines if line.startswith("manifest ")), "")
    for part in ('level="asInvoker"', 'uiAccess="false"', ">PerMonitorV2<",
                 'supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"'):
        if part not in manifest:
            missing.append(f"manifest with {part}")
    if missing:
        raise Failure(f"missing {missing}; read {lines}")


def prepare_app(bin_dir, doubles, app):
    os.makedirs(app, exist_ok=True)
    for folder, name in [(bin_dir, "tovokesta_app.exe"), (bin_dir, "tkengine.dll"), (bin_dir, "tkurl.dll"),
                         (doubles, "dwmapi.dll"), (doubles, "tk_poke.exe"), (doubles, "tk_launch.exe"),
                         (doubles, "tk_resources.exe")]:
        shutil.copy2(os.path.join(folder, name), os.path.join(app, name))


def inner(options):
    work = os.path.abspath(options.work)
    os.makedirs(work, exist_ok=True)
    app, records = os.path.join(work, "app"), os.path.join(work, "records")
    os.makedirs(records, exist_ok=True)
    prepare_app(options.bin, options.doubles, app)
    wine = Wine(work, overrides="dwmapi=n")
    # The host window's class name, as the stand-in engine learns it from a shown window.
    wine.host_class = ""
    started = time.monotonic()
    failures = 0
    try:
        wine.prepare_prefix()
        wine.server("-p")
        # A URL scheme whose handler records the links that reach it.
        handler = windows_path(os.path.join(app, "tk_poke.exe")).replace("\\", "\\\\")
        wine.import_registry("probe", [r"[HKEY_CLASSES_ROOT\tkprobe]", '"URL Protocol"=""',
                                       r"[HKEY_CLASSES_ROOT\tkprobe\shell\open\command]",
                                       f'@="\\"{handler}\\" url \\"%1\\""'])
        try:
            check_resources(wine, app, records, options.company, options.product)
            print("PASS  resources")
        except Failure as failure:
            failures += 1
            print(f"FAIL  resources: {failure}")
        for case in CASES:
            case_started = time.monotonic()
            try:
                run_case(wine, case, app, records)
                print(f"PASS  {case.name} ({time.monotonic() - case_started:.1f} s)")
            except Failure as failure:
                failures += 1
                print(f"FAIL  {case.name}: {failure}")
    finally:
        wine.server("-k")
        wine.server("-w")
    print(f"{len(CASES) + 1 - failures} of {len(CASES) + 1} cases passed in {time.monotonic() - started:.1f} s")
    return 1 if failures else 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin", required=True)
    parser.add_argument("--doubles", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--company", required=True, help="the company name the version block must carry")
    parser.add_argument("--product", required=True, help="the product name the version block must carry")
    parser.add_argument("--inner", action="store_true")
    options = parser.parse_args()
    if options.inner:
        return inner(options)
    if not os.access(WINE, os.X_OK):
        print(f"{WINE} is not installed (scripts/deps installs wine64): the wine tests cannot run")
        return 1
    # A display of its own, numbered by Xvfb, that does not reset between wine's clients.
    xvfb = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support", "xvfb-run-free")
    return subprocess.call([xvfb, "-s", "-screen 0 2560x1600x24", sys.executable, os.path.abspath(__file__),
                            *sys.argv[1:], "--inner"])


if __name__ == "__main__":
    sys.exit(main())
