"""Writes what the generators make: SVG sources beside their PNGs, sprite settings, JSON, and
renders the SVGs with rsvg-convert."""
import json
import math
import os
import re
import subprocess
from concurrent.futures import ThreadPoolExecutor

import pngio
import svgkit


_NUM_ARRAY = re.compile(r"\[\s*(-?[0-9.eE+-]+(?:\s*,\s*-?[0-9.eE+-]+)*)\s*\]")


def _clean(obj):
    if isinstance(obj, float):
        return 0.0 if obj == 0 else obj
    if isinstance(obj, dict):
        return {k: _clean(v) for k, v in obj.items()}
    if isinstance(obj, (list, tuple)):
        return [_clean(v) for v in obj]
    return obj


def dump_json(obj):
    """Indented JSON with arrays of numbers kept on one line."""
    text = json.dumps(_clean(obj), indent=2, sort_keys=False, ensure_ascii=False)
    text = _NUM_ARRAY.sub(lambda m: "[" + ", ".join(v.strip() for v in m.group(1).split(",")) + "]", text)
    return text + "\n"


class Output:
    def __init__(self, assets_dir, jobs=4):
        self.assets = os.path.abspath(assets_dir)
        self.jobs = jobs
        self.pending = []       # (svg path, png path)
        self.written = []

    def path(self, rel):
        p = os.path.join(self.assets, rel)
        os.makedirs(os.path.dirname(p), exist_ok=True)
        return p

    def write_text(self, rel, text):
        p = self.path(rel)
        old = None
        if os.path.exists(p):
            with open(p, "r", encoding="utf-8") as f:
                old = f.read()
        if old != text:
            with open(p, "w", encoding="utf-8", newline="\n") as f:
                f.write(text)
        self.written.append(rel)
        return p

    def write_bytes(self, rel, data):
        p = self.path(rel)
        with open(p, "wb") as f:
            f.write(data)
        self.written.append(rel)
        return p

    def picture(self, rel_png, svg, sprite=None):
        """Writes the SVG source beside rel_png and queues its rendering.

        sprite: the engine's sprite settings for the picture ({"pivot", "pixelsPerUnit", "border"}),
        written beside it as <name>.json, where the sprite loader looks for them."""
        rel_svg = rel_png[:-4] + ".svg"
        ps = self.write_text(rel_svg, svg.text())
        self.pending.append((ps, self.path(rel_png)))
        if sprite:
            self.sidecar(rel_png, sprite)
        return rel_png

    def sidecar(self, rel_png, sprite):
        """The engine's sprite settings for a picture, as <name>.json beside it."""
        order = ("pivot", "pixelsPerUnit", "border", "filter")
        side = {k: sprite[k] for k in order if k in sprite}
        self.write_text(rel_png[:-4] + ".json", dump_json(side))

    def render(self):
        def run(job):
            svg, png = job
            subprocess.run(["rsvg-convert", "--format=png", "-o", png, svg], check=True)
            pngio.ensure_rgba(png)
        with ThreadPoolExecutor(max_workers=self.jobs) as ex:
            list(ex.map(run, self.pending))
        n = len(self.pending)
        self.pending = []
        return n


class WorldPanel:
    """A picture drawn in world units (metres, y up), cropped to a pixel-aligned box."""

    def __init__(self, box, ppu, margin_px=4):
        x0, y0, x1, y1 = box
        self.ppu = ppu
        self.x0 = math.floor(x0 * ppu - margin_px) / ppu
        self.y0 = math.floor(y0 * ppu - margin_px) / ppu
        self.x1 = math.ceil(x1 * ppu + margin_px) / ppu
        self.y1 = math.ceil(y1 * ppu + margin_px) / ppu
        self.svg = svgkit.Svg(round((self.x1 - self.x0) * ppu), round((self.y1 - self.y0) * ppu))
        self.svg.world(self.x0, self.y1, ppu)

    @property
    def centre(self):
        return [round((self.x0 + self.x1) / 2, 5), round((self.y0 + self.y1) / 2, 5)]

    @property
    def size(self):
        return [round(self.x1 - self.x0, 5), round(self.y1 - self.y0, 5)]

    def pixel_size(self):
        return [self.svg.width, self.svg.height]
