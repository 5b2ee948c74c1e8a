#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The Windows shop as a customer gets it: the MSI installed under wine, in Xvfb, and used.

In a fresh wine prefix: the MSI installs silently for the user (files, Start-menu shortcut, an
entry among the installed programs); the installed program starts against a catalogue server of
this run's own over HTTPS, its authority trusted through the prefix's root store; the shop shows
(its texts read back from the window), a quick add, the cart, the three checkout steps and the
placed order, which preferences.json in the user's roaming application data holds in the shop's
JSON; the Loyalty page's barcode decodes to the member card's number; closing the window ends
the program with 0; a write still pending when the session ends (WM_ENDSESSION) is in the file;
a start after a killed copy takes over the lock it left, and a second start while that one runs
hands over to it and ends with 0;
the window at 96, 120 and 144 DPI; the side menu's link reaches the system's handler
(ShellExecuteW); the uninstall removes every installed file and leaves the user's data.

Screenshots of each page go to --screenshots. Exit code 0 when every step passes.
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
from wine import Failure, Wine, wait_until, windows_path  # noqa: E402
from screen import Window  # noqa: E402
import root_store  # noqa: E402

INSTALLED = r"C:\users\{user}\AppData\Local\Programs\{product}"
UNINSTALL_KEYS = [r"HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Uninstall",
                  r"HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Uninstall"]
# The order's members, in the order the shop writes them.
ORDER_MEMBERS = ["id", "date", "lines", "subtotal", "discountPct", "discount", "shipping", "shippingLabel",
                 "total", "address", "pointsEarned"]
LINE_MEMBERS = ["slug", "name", "emoji", "price", "qty", "total"]
# What the customer types, by the field's hint; the name's hint is too faint to read back, so
# that field is reached with Shift+Tab from the next.
CUSTOMER = {"tovo@example.com": "aino@example.org", "Tovo Example": "Aino Tester",
            "Tampere": "Turku", "Harbour Lane 7": "Quay 3"}


class Shop:
    """One run of the installed program."""

    def __init__(self, wine, options, dpi=96):
        self.wine, self.options = wine, options
        wine.import_registry("dpi", [r"[HKEY_CURRENT_USER\Control Panel\Desktop]", f'"LogPixels"=dword:{dpi:08x}'])
        self.process = wine.start(options.program, env={"TOVOKESTA_CATALOG_URL": options.base})
        self.window = Window(options.product, os.environ["DISPLAY"])
        wait_until(lambda: self.window.window_id() is not None, 60, "the shop's window")

    def save(self, name):
        image = self.window.settled_grab()
        image.save(os.path.join(self.options.screenshots, f"windows-{name}.png"))
        return image

    def close(self):
        """Closes the window as its close button does; gives the exit code."""
        if self.wine.run(self.options.poke, "close", check=False) != 0:
            raise Failure("the window to close was not found")
        return self.process.wait(timeout=60)

    def kill(self):
        if self.process.poll() is None:
            self.wine.server("-k")
            self.process.wait()
            # The next wine command needs a wineserver of its own: the killed one must be gone.
            self.wine.server("-w")


def preferences(options):
    path = os.path.join(options.roaming, options.company, options.product, "preferences.json")
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def stored(options, key):
    text = preferences(options).get("tkprefs." + key)
    return json.loads(text) if text else None


def check_order(order, slug):
    if list(order) != ORDER_MEMBERS:
        raise Failure(f"order members {list(order)}, expected {ORDER_MEMBERS}")
    if [list(line) for line in order["lines"]] != [LINE_MEMBERS]:
        raise Failure(f"order lines {order['lines']}")
    line = order["lines"][0]
    if line["slug"] != slug or line["qty"] != 1 or line["total"] != line["price"]:
        raise Failure(f"order line {line}")
    if abs(order["subtotal"] - line["total"]) > 1e-9 or abs(
            order["total"] - (order["subtotal"] - order["discount"] + order["shipping"])) > 1e-9:
        raise Failure(f"order amounts {order}")
    if not order["id"].startswith("TK-"):
        raise Failure(f"order number {order['id']!r}")
    for typed in CUSTOMER.values():
        if typed not in order["address"].values():
            raise Failure(f"{typed!r} missing from the address {order['address']}")


def quick_add(shop):
    """Presses the first tile's "+ Cart"; gives the product's stored slug."""
    window = shop.window
    _, _, _, height = window.geometry()
    button = window.find("Cart", where=lambda w: 150 < w.top < height - 100)
    # The stored cart: quantities by product.
    before = stored(shop.options, "tk-cart") or {}
    window.click(button)
    window.find("Added", timeout=5)  # shown for a moment on the pressed button
    wait_until(lambda: (stored(shop.options, "tk-cart") or {}) != before, 20, "the cart in preferences.json")
    after = stored(shop.options, "tk-cart")
    return next(slug for slug in after if after[slug] != before.get(slug))


def tab(shop, name):
    _, _, _, height = shop.window.geometry()
    shop.window.click(shop.window.find(name, where=lambda w: w.top > height - 60))


def purchase(shop):
    window = shop.window
    window.shows("Everything", "actually")
    shop.save("shop")
    slug = quick_add(shop)
    tab(shop, "Cart")
    window.shows("Proceed", "Subtotal")
    shop.save("cart")
    window.click(window.find("Proceed"))
    window.shows("Shipping", "Continue")
    for hint, typed in CUSTOMER.items():
        if hint == "Tovo Example":
            window.key("shift+Tab")
        else:
            window.click(window.find(hint.split()[0]))
        window.type(typed)
    shop.save("checkout-address")
    window.click(window.find("Continue"))
    window.shows("Delivery", "Review")
    shop.save("checkout-delivery")
    window.click(window.find("Review", where=lambda w: w.top > 200))
    window.shows("Place")
    shop.save("checkout-review")
    window.click(window.find("Place"))
    window.shows("placed!", "saved")
    shop.save("order-placed")
    orders = stored(shop.options, "tk-orders")
    if not orders or len(orders) != 1:
        raise Failure(f"stored orders {orders}")
    check_order(orders[0], slug)
    if stored(shop.options, "tk-cart"):
        raise Failure("the cart is not empty after the order")
    window.click(window.find("View"))
    window.shows("history")
    shop.save("account")
    return orders[0]


def loyalty(shop):
    tab(shop, "Loyalty")
    shop.window.shows("Loyalty")
    time.sleep(1)
    image = shop.save("loyalty")
    card = stored(shop.options, "tk-profile")["card"]
    found = shop.window.barcode(image)
    if found != card:
        raise Failure(f"the member card's barcode reads {found}, the card number is {card}")


def menu_link(shop):
    """The side menu's link goes to the system's handler for its scheme (tk_poke records it)."""
    window = shop.window
    _, _, width, _ = window.geometry()
    window.click(window.find("Loyalty", where=lambda w: w.top < 80))  # the top bar, out of the tab bar
    window.click((width - 36, 51))  # the menu button at the top bar's end
    time.sleep(1)
    shop.save("menu")
    window.click(window.find("Contact"))
    wait_until(lambda: any(l.startswith("probe_url mailto:") for l in read_lines(shop.options.record)), 30,
               "the mailto link at its handler")
    subprocess.run(["xdotool", "key", "Escape"], check=False)


def read_lines(path):
    if not os.path.exists(path):
        return []
    with open(path, encoding="utf-8") as f:
        return f.read().splitlines()


def installed_files(folder):
    return sorted(os.path.relpath(os.path.join(d, f), folder) for d, _, files in os.walk(folder) for f in files)


def uninstall_entry(wine):
    for key in UNINSTALL_KEYS:
        out = wine.output("reg", "query", key, "/s")
        if "TovoKesta" in out:
            return out
    return ""


def run(options):
    work = os.path.abspath(options.work)
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    os.makedirs(options.screenshots, exist_ok=True)
    wine = Wine(work)
    options.record = os.path.join(work, "record.txt")
    wine.env["TK_TEST_RECORD"] = windows_path(options.record)
    steps = []

    def step(name, action):
        started = time.monotonic()
        try:
            action()
        except BaseException:
            # What the screen showed when the step failed, to look at.
            subprocess.run(["import", "-window", "root", os.path.join(options.screenshots, "windows-failure.png")],
                           check=False)
            raise
        steps.append(name)
        print(f"PASS  {name} ({time.monotonic() - started:.1f} s)", flush=True)

    wine.prepare_prefix()
    user = os.environ.get("USER") or "root"
    drive_c = os.path.join(wine.env["WINEPREFIX"], "drive_c")
    folder = os.path.join(drive_c, "users", user, "AppData", "Local", "Programs", options.product)
    options.roaming = os.path.join(drive_c, "users", user, "AppData", "Roaming")
    options.program = INSTALLED.format(user=user, product=options.product) + r"\tovokesta_app.exe"
    options.poke = windows_path(options.tk_poke)
    # Under wine the software scene graph draws the shop (its Direct3D draws only the clear
    # colour, and its GDI font engine crashes): Qt's variables come from the prefix's registry.
    handler = windows_path(options.tk_poke).replace("\\", "\\\\")
    wine.import_registry("setup", [
        r"[HKEY_CURRENT_USER\Environment]", '"QT_QUICK_BACKEND"="software"',
        '"QT_QPA_PLATFORM"="windows:fontengine=freetype"', "",
        r"[HKEY_CURRENT_USER\Software\Wine\WineDbg]", '"ShowCrashDialog"=dword:00000000', "",
        r"[HKEY_CLASSES_ROOT\mailto\shell\open\command]", f'@="\\"{handler}\\" url \\"%1\\""'])
    wine.env["QSG_RENDER_LOOP"] = "basic"
    wine.import_registry("authority", root_store.registry_lines(options.ca))
    wine.server("-w")

    def install():
        wine.run("msiexec", "/i", windows_path(options.msi), "/qn", timeout=300)
        expected = installed_files(options.installed)
        if installed_files(folder) != expected:
            raise Failure(f"installed {len(installed_files(folder))} files, the build has {len(expected)}")
        shortcut = os.path.join(options.roaming, "Microsoft", "Windows", "Start Menu", "Programs",
                                options.product + ".lnk")
        if not os.path.exists(shortcut):
            raise Failure("no Start-menu shortcut")
        entry = uninstall_entry(wine)
        for part in ("DisplayName", options.product, "DisplayVersion", options.msi_version, options.company):
            if part not in entry:
                raise Failure(f"{part!r} missing from the installed programs' entry:\n{entry}")

    step("MSI installs for the user, with a shortcut and an entry among the installed programs", install)

    shop = Shop(wine, options)
    try:
        step("shop shown, quick add, cart, three checkout steps, placed order stored", lambda: purchase(shop))
        step("Loyalty page: the barcode decodes to the card number", lambda: loyalty(shop))
        step("side menu link reaches the system's handler", lambda: menu_link(shop))

        def closes():
            code = shop.close()
            if code != 0:
                raise Failure(f"exit code {code} after closing the window")

        step("closing the window ends with 0", closes)
    finally:
        shop.kill()

    def session_end():
        again = Shop(wine, options)
        try:
            again.window.shows("Everything")
            tab(again, "Shop")
            again.window.click(again.window.find("Cart", where=lambda w: 150 < w.top < again.window.geometry()[3] - 100))
            # The message returns once the program has handled it; Windows then ends the
            # process as it is, which killing it here stands in for.
            if wine.run(options.poke, "endsession", check=False) != 0:
                raise Failure("no window for WM_ENDSESSION")
        finally:
            again.kill()
        if not stored(options, "tk-cart"):
            raise Failure("the quick add made just before the session ended is not in the file")

    step("a write pending at WM_ENDSESSION reaches the file", session_end)

    def second_start():
        killed = Shop(wine, options)
        try:
            killed.window.shows("Everything")
        finally:
            killed.kill()
        lock = os.path.join(options.roaming, options.company, options.product, "instance.lock")
        if not os.path.exists(lock):
            raise Failure("the killed copy left no lock behind to take over")
        # The wineserver that ran the killed copy is gone; this start's processes may be given
        # the same ids again, the one in the lock among them.
        first = Shop(wine, options)
        try:
            first.window.shows("Everything")
            second = wine.start(options.program, env={"TOVOKESTA_CATALOG_URL": options.base})
            try:
                code = second.wait(timeout=30)
            except subprocess.TimeoutExpired:
                second.kill()
                raise Failure("the second start did not end within 30 s")
            if code != 0:
                raise Failure(f"the second start ended with {code}, not 0 after handing over")
            if first.process.poll() is not None:
                raise Failure("the first copy ended when the second started")
            first.window.shows("Everything")
            if first.close() != 0:
                raise Failure("exit code not 0 after closing the first copy")
        finally:
            first.kill()

    step("a start after a killed copy takes its lock over; a second start hands over with 0", second_start)

    def dpi(value):
        def check():
            shop = Shop(wine, options, dpi=value)
            try:
                shop.window.shows("Everything")
                _, _, width, height = shop.window.geometry()
                want = (1280 * value // 96, 720 * value // 96)
                if (width, height) != want:
                    raise Failure(f"window {width}x{height} at {value} DPI, expected {want[0]}x{want[1]}")
                shop.save(f"shop-{value}dpi")
                if shop.close() != 0:
                    raise Failure("exit code not 0")
            finally:
                shop.kill()
        return check

    for value in (120, 144):
        step(f"window at {value} DPI", dpi(value))

    def uninstall():
        wine.run("msiexec", "/x", windows_path(options.msi), "/qn", timeout=300)
        left = installed_files(folder) if os.path.isdir(folder) else []
        if left or os.path.isdir(folder):
            raise Failure(f"left after the uninstall: {left[:10]} (folder kept: {os.path.isdir(folder)})")
        if uninstall_entry(wine):
            raise Failure("still among the installed programs")
        if not os.path.exists(os.path.join(options.roaming, options.company, options.product, "preferences.json")):
            raise Failure("the uninstall removed the user's preferences")

    step("uninstall removes every installed file and keeps the user's data", uninstall)
    return steps


def main():
    parser = argparse.ArgumentParser()
    for name in ("msi", "installed", "tk-poke", "work", "screenshots", "catalog-server", "catalog", "company",
                 "product", "msi-version"):
        parser.add_argument("--" + name, required=True)
    parser.add_argument("--inner", action="store_true")
    options = parser.parse_args()
    if not options.inner:
        xvfb = os.path.join(HERE, "..", "support", "xvfb-run-free")
        return subprocess.call([xvfb, "-s", "-screen 0 2560x1600x24 -dpi 96", sys.executable,
                                os.path.abspath(__file__), *sys.argv[1:], "--inner"])
    state = os.path.join(os.path.abspath(options.work) + "-server")
    lines = subprocess.run([options.catalog_server, "start", state, options.catalog], check=True,
                           capture_output=True, text=True).stdout.split()
    options.base, options.ca = lines[0], lines[1]
    started = time.monotonic()
    try:
        steps = run(options)
    except (Failure, AssertionError, subprocess.SubprocessError) as failure:
        print(f"FAIL  {failure}")
        return 1
    finally:
        subprocess.run([options.catalog_server, "stop", state], check=False)
    print(f"{len(steps)} passed, 0 failed in {time.monotonic() - started:.1f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
