# SPDX-License-Identifier: MIT
"""The Windows shop's window on the test's X display, read as a person reads it.

Texts are found with tesseract in a screenshot of the window: as drawn, and, for each filled
button (a box of saturated colour), its light label drawn dark on white, clicked and typed into with xdotool, and the
member card's barcode is decoded with ZXing-cpp.
"""
import csv
import io
import os
import subprocess
import time

from PIL import Image
import zxingcpp

# The scales a page is read at: tesseract splits some words of the app's serif font at one
# scale and not at another, so a word is looked for in the union.
PAGE_SCALES = (1, 3)
LABEL_SCALE = 2


class Word:
    def __init__(self, text, left, top, width, height):
        self.text, self.left, self.top, self.width, self.height = text, left, top, width, height

    @property
    def centre(self):
        return self.left + self.width // 2, self.top + self.height // 2

    def __repr__(self):
        return f"{self.text!r}@{self.left},{self.top}"


class Window:
    """The top-level window titled `title` on DISPLAY."""

    def __init__(self, title, display):
        self.title = title
        self.env = {**os.environ, "DISPLAY": display}

    def _xdotool(self, *args):
        return subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True, timeout=30)

    def window_id(self):
        found = self._xdotool("search", "--onlyvisible", "--name", f"^{self.title}$").stdout.split()
        return found[-1] if found else None

    def geometry(self):
        """(left, top, width, height) of the window's client area on the screen."""
        out = subprocess.run(["xwininfo", "-id", self.window_id()], env=self.env, capture_output=True,
                             text=True, check=True).stdout
        values = {}
        for line in out.splitlines():
            if ":" in line:
                key, _, value = line.strip().partition(":")
                values[key] = value.strip()
        return (int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"]),
                int(values["Width"]), int(values["Height"]))

    def grab(self):
        left, top, width, height = self.geometry()
        png = subprocess.run(["import", "-window", "root", "-crop", f"{width}x{height}+{left}+{top}", "png:-"],
                             env=self.env, capture_output=True, check=True).stdout
        return Image.open(io.BytesIO(png)).convert("RGB")

    def settled_grab(self, timeout=10):
        """A screenshot once two in a row are the same (no animation caught halfway)."""
        deadline = time.monotonic() + timeout
        last = self.grab()
        while time.monotonic() < deadline:
            time.sleep(0.3)
            image = self.grab()
            if image.tobytes() == last.tobytes():
                return image
            last = image
        return last

    def words(self, image=None):
        image = image or self.grab()
        found = [word for scale in PAGE_SCALES for word in _ocr(image, 11, scale)]
        for left, top, right, bottom in _filled_boxes(image):
            label = image.crop((left, top, right, bottom)).convert("L").point(lambda v: 0 if v > 200 else 255)
            for word in _ocr(label, 7, LABEL_SCALE):
                found.append(Word(word.text, left + word.left, top + word.top, word.width, word.height))
        return found

    def find(self, text, timeout=30, where=None):
        """The first word (top to bottom) that is `text`, once the window shows it."""
        deadline = time.monotonic() + timeout
        while True:
            words = [w for w in self.words() if w.text == text and (where is None or where(w))]
            if words:
                return min(words, key=lambda w: (w.top, w.left))
            if time.monotonic() > deadline:
                raise AssertionError(f"the window does not show {text!r}")
            time.sleep(0.5)

    def shows(self, *texts, timeout=30):
        for text in texts:
            self.find(text, timeout=timeout)

    def click(self, word_or_point):
        x, y = word_or_point.centre if isinstance(word_or_point, Word) else word_or_point
        left, top, _, _ = self.geometry()
        self._xdotool("mousemove", str(left + x), str(top + y), "click", "1")
        time.sleep(0.3)

    def key(self, keys):
        self._xdotool("key", keys)
        time.sleep(0.2)

    def type(self, text):
        self._xdotool("type", "--delay", "40", text)

    def barcode(self, image=None):
        """The text of the Code 128 symbol the window shows, or None."""
        image = image or self.settled_grab()
        result = zxingcpp.read_barcode(image, formats=zxingcpp.BarcodeFormat.Code128)
        return result.text if result else None


def _ocr(image, mode, scale):
    big = image.resize((image.width * scale, image.height * scale), Image.LANCZOS)
    buffer = io.BytesIO()
    big.save(buffer, format="PNG")
    tsv = subprocess.run(["tesseract", "-", "-", "--psm", str(mode), "tsv"], input=buffer.getvalue(),
                         capture_output=True, check=True).stdout.decode("utf-8", "replace")
    words = []
    for row in csv.DictReader(io.StringIO(tsv), delimiter="\t", quoting=csv.QUOTE_NONE):
        text = (row.get("text") or "").strip()
        if text and float(row.get("conf") or -1) > 40:
            words.append(Word(text, *(int(row[k]) // scale for k in ("left", "top", "width", "height"))))
    return words


def _filled_boxes(image, min_width=40, min_height=18):
    """Boxes of saturated colour (filled buttons and chips): rows of long saturated runs that
    line up, as (left, top, right, bottom)."""
    width, height = image.size
    pixels = image.load()
    boxes = []  # [left, top, right, bottom] still growing
    done = []
    for y in range(height):
        runs, start = [], None
        for x in range(width + 1):
            on = False
            if x < width:
                r, g, b = pixels[x, y]
                on = max(r, g, b) - min(r, g, b) > 60
            if on and start is None:
                start = x
            elif not on and start is not None:
                if x - start >= min_width:
                    runs.append((start, x))
                start = None
        grown = []
        for box in boxes:
            match = [run for run in runs if run[0] < box[2] and run[1] > box[0]]
            if match:
                box[3] = y + 1
                grown.append(box)
                runs = [run for run in runs if run not in match]
            elif box[3] - box[1] >= min_height:
                done.append(tuple(box))
        boxes = grown + [[run[0], y, run[1], y + 1] for run in runs]
    done += [tuple(box) for box in boxes if box[3] - box[1] >= min_height]
    return [box for box in done if box[3] - box[1] < 120]
