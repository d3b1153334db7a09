"""Assembles a vehicle from its manifest the way the game will: every sprite at its position and
drawing order, tinted panels multiplied by a colour. The sprites are the SVG sources beside the
PNGs, nested into one picture, so the result stays a self-contained vector source. Used for the
car thumbnails and for checking that manifests and pictures agree."""
import json
import os
import re

import svgkit

_OUTER = re.compile(r'<svg[^>]*width="(\d+)" height="(\d+)"[^>]*>(.*)</svg>\s*$', re.S)


def load(path):
    with open(path, "r", encoding="utf-8") as f:
        return json.load(f)


def nested(svg_path, prefix):
    """(width, height, inner markup) of an SVG written by svgkit, its ids made unique by prefix."""
    with open(svg_path, "r", encoding="utf-8") as f:
        text = f.read()
    m = _OUTER.search(text)
    if not m:
        raise ValueError(f"{svg_path}: not an SVG written by the art tools")
    inner = m.group(3)
    inner = inner.replace('id="', f'id="{prefix}').replace("url(#", f"url(#{prefix}")
    return int(m.group(1)), int(m.group(2)), inner


def vehicle_sprites(manifest, choice=None, wheel=None, rim_size=18, rear_wheel=None):
    """All sprite records of one configuration: fixed panels, one option per slot, and the wheels.

    choice maps a slot tag to the selected index (0 = stock); wheel is a list of wheel sprite
    records (tyre, disc, calliper, rim ...) drawn at each wheel position, rear_wheel the rear
    wheel's own list when it differs (a wide tyre)."""
    choice = choice or {}
    out = list(manifest["panels"])
    for slot in manifest["slots"]:
        k = choice.get(slot["tag"], 0)
        if k == 0:
            if slot["stock"]:
                out += slot["stock"]["sprites"]
        else:
            out += slot["options"][k - 1]["sprites"]
    if wheel:
        r = manifest["wheels"]["radius"]
        for i, (wx, wy) in enumerate(manifest["wheels"]["positions"]):
            for rec in (rear_wheel if i == 0 and rear_wheel else wheel):
                rr = dict(rec)
                k = r / 0.34 * (rim_size / 18.0 if rec.get("scalesWithRimSize") else 1.0)
                rr["position"] = [wx, wy]
                rr["size"] = [rec["size"][0] * k, rec["size"][1] * k]
                out.append(rr)
    return out


def draw_sprites(s, sprites, folder_of, colors, box, ppu, x_off=0.0, y_off=0.0):
    """Draws sprite records into s (pixel space): world box (x0, y0, x1, y1) maps to the area of
    ppu pixels per unit starting at (x_off, y_off)."""
    x0, y0, x1, y1 = box
    filters = {}
    for rec in sorted(sprites, key=lambda r: r["order"]):
        src = os.path.join(folder_of(rec), rec["file"][:-4] + ".svg")
        w, h, inner = nested(src, s.uid("n") + "_")
        sw, sh = rec["size"]
        px, py = rec["position"]
        pvx, pvy = rec.get("pivot", [0.5, 0.5])
        left = px - sw * pvx
        top = py + sh * (1 - pvy)
        kw = {}
        tag = rec.get("colorTag")
        if tag and tag in colors:
            col = colors[tag]
            key = tuple(round(v, 4) for v in col[:3])
            if key not in filters:
                filters[key] = s.tint_filter(key)
            kw["filter"] = filters[key]
            if rec.get("acceptAlpha") and len(col) > 3:
                lo, hi = rec.get("alphaRange", [0.1, 0.9])
                kw["opacity"] = svgkit.num(max(lo, min(hi, col[3])))
        s.open(**kw)
        s.add(f'<svg x="{svgkit.num(x_off + (left - x0) * ppu)}" y="{svgkit.num(y_off + (y1 - top) * ppu)}" '
              f'width="{svgkit.num(sw * ppu)}" height="{svgkit.num(sh * ppu)}" viewBox="0 0 {w} {h}" '
              f'preserveAspectRatio="none">{inner}</svg>')
        s.close()
