"""Assembles a car from its manifest and rendered panels, the way the game will: every sprite at its
position and drawing order, tinted panels multiplied by a colour. Used for the car thumbnails and
for checking that manifests and pictures agree."""
import base64
import json
import os

import svgkit


def _data_uri(path):
    with open(path, "rb") as f:
        return "data:image/png;base64," + base64.b64encode(f.read()).decode("ascii")


def car_sprites(manifest, choice=None, wheel=None, rim_size=18):
    """All sprite records of one configuration: fixed panels, one option per slot, wheels.

    choice maps a slot tag to the selected index (0 = stock)."""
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
        for wx, wy in manifest["wheels"]["positions"]:
            for rec in wheel:
                rr = dict(rec)
                k = r / 0.34 * (rim_size / 18.0 if rec.get("scalesWithRimSize") else 1.0)
                rr["position"] = [wx, wy]
                rr["size"] = [rec["size"][0] * k, rec["size"][1] * k]
                out.append(rr)
    return out


def render_svg(sprites, folder_of, colors, box, ppu, background=None, ground=None):
    """An SVG of the sprites inside world box (x0, y0, x1, y1) at ppu pixels per unit."""
    x0, y0, x1, y1 = box
    s = svgkit.Svg(round((x1 - x0) * ppu), round((y1 - y0) * ppu))
    if background:
        background(s)
    s.world(x0, y1, ppu)
    if ground:
        ground(s)
    filters = {}
    for rec in sorted(sprites, key=lambda r: r["order"]):
        path = os.path.join(folder_of(rec), rec["file"])
        w, h = rec["size"]
        px, py = rec["position"]
        cx = px - w * (rec["pivot"][0] - 0.5) if "pivot" in rec else px
        cy = py - h * (rec["pivot"][1] - 0.5) if "pivot" in rec else py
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
                kw["opacity"] = max(lo, min(hi, col[3]))
        # world y is up: flip the image back upright inside the y-up group
        s.open(transform=f"translate({svgkit.num(cx - w / 2)} {svgkit.num(cy + h / 2)}) scale(1 -1)")
        s.image(_data_uri(path), 0, 0, w, h, **kw)
        s.close()
    s.close()
    return s


def load(path):
    with open(path, "r", encoding="utf-8") as f:
        return json.load(f)
