"""Car pictures and manifests, built from a car design (see car_designs.py).

Every car is drawn facing +x in world units (metres, y up) with the origin on the ground midway
between the axles. Tinted panels are light neutral grey so a renderer colour multiplies to a
clean colour; the lighting of each tinted panel is a separate overlay picture drawn above it.
"""
import math

import carparts
from carparts import DARK, BLACK_TRIM
from geom import path_d, bbox, bbox_union, wheel_arch, y_on, convex_hull, simplify_hull
from output import WorldPanel, dump_json

PPU = 400            # pixels per world unit of car and wheel pictures
BASE = "#f4f4f4"     # tintable panel colour
EDGE = "#34363b"     # outline of tinted panels (stays dark under any tint)
EDGE_W = 0.009

# drawing order inside the car's sorting layer; wheels sit between body and fenders
ORDER = {
    "neon": -2, "interior": 0, "glasses": 2, "side_skirt": 4, "front_bumper": 6, "back_bumper": 6,
    "body": 10, "trunk": 12, "lights": 14, "details": 15,
    "spoiler": 16, "hood_scoop": 18, "roof_scoop": 18,
    "wheel_tire": 20, "wheel_brake_disc": 21, "wheel_caliper": 22, "wheel_rim": 23, "wheel_spinner": 24,
    "fusca_front_fender": 26, "fusca_back_fender": 26,
}
# the colours every car starts with where its design names none: tinted see-through glass, dark
# mirror, handles and fuel cap
DEFAULT_COLORS = {"glasses": [0.45, 0.55, 0.65, 0.75], "details_01": [0.16, 0.16, 0.18, 1],
                  "lights": [1.0, 0.97, 0.85, 1], "neon": [0.2, 0.8, 1.0, 1], "wheel_rim": [0.86, 0.87, 0.9, 1]}
RIM_SIZE = 16        # the rim size a new car wears
# mirror heads around the mirror point: a tall door mirror, a low sports blade, a round bullet
MIRRORS = {
    "door": [(-0.02, -0.03, 0.01), (0.03, -0.03, 0.01), (0.05, 0.02, 0.02), (-0.02, 0.085, 0.03),
             (-0.13, 0.075, 0.03), (-0.12, 0.01, 0.03)],
    "blade": [(-0.02, -0.03, 0.01), (0.03, -0.03, 0.01), (0.06, 0.01, 0.02), (0.0, 0.055, 0.025),
              (-0.15, 0.05, 0.02), (-0.13, 0.0, 0.02)],
    "bullet": [(-0.02, -0.03, 0.01), (0.03, -0.03, 0.01), (0.04, 0.015, 0.03), (-0.01, 0.07, 0.035),
               (-0.09, 0.07, 0.035), (-0.10, 0.015, 0.03)],
}
COLOR_TAG = {
    "body": "primary_color", "front_bumper": "primary_color", "back_bumper": "primary_color",
    "side_skirt": "primary_color", "trunk": "primary_color", "fusca_front_fender": "primary_color",
    "fusca_back_fender": "primary_color", "spoiler": "secondary_color", "hood_scoop": "secondary_color",
    "roof_scoop": "secondary_color", "glasses": "glasses", "lights": "lights", "neon": "neon",
    "details": "details_01",
}


def body_outline(c):
    fb, rb = c["fb"], c["rb"]
    sill = c["sill"]
    pts = [(fb["joint"], fb["top"], 0.0)] + list(c["upper"])
    pts += [(rb["joint"], rb["top"], 0.0), (rb["joint"], sill, 0.0)]
    for which in ("rear", "front"):
        ax, cy, R = carparts.axle(c, which)
        pts += wheel_arch(ax, cy, R, sill, forward=True)
    pts += [(fb["joint"], sill, 0.0)]
    return pts


def _deco_box(deco):
    boxes = []
    for d in deco:
        k = d[0]
        if k in ("slot", "mesh", "vent", "reflector"):
            _, x, y, w, h = d
            boxes.append((x - w / 2 - 0.03, y - h / 2 - 0.03, x + w / 2 + 0.03, y + h / 2 + 0.03))
        elif k in ("lip", "diffuser"):
            _, x0, x1, y, h = d
            boxes.append((min(x0, x1) - 0.01, y - h - 0.01, max(x0, x1) + 0.01, y + 0.02))
        elif k == "canard":
            _, x, y, L = d
            boxes.append((x - 0.02, y - 0.04, x + L + 0.02, y + 0.04))
        elif k == "mouth":
            _, x, y, w, h = d
            boxes.append((x - w - 0.01, y - 0.01, x + 0.01, y + h + 0.01))
        elif k == "blower":
            _, x0, x1, y0, y1 = d
            boxes.append((x0 - 0.03, y0, x1 + 0.03, y1))
    return boxes


def draw_deco(s, deco, edge_w=EDGE_W):
    for d in deco:
        k = d[0]
        if k == "slot":
            _, x, y, w, h = d
            s.rect(x - w / 2, y - h / 2, w, h, rx=h * 0.45, fill=DARK, stroke="#55585e", stroke_width=edge_w * 0.6)
        elif k == "mesh":
            _, x, y, w, h = d
            s.rect(x - w / 2, y - h / 2, w, h, rx=min(w, h) * 0.25, fill=DARK, stroke="#55585e",
                   stroke_width=edge_w * 0.6)
            step = h / 4
            n = int(w / step)
            for i in range(1, n):
                xx = x - w / 2 + i * w / n
                s.line(xx, y - h / 2 + 0.006, xx - step * 0.6, y + h / 2 - 0.006, stroke="#4a4d53",
                       stroke_width=0.006)
            for j in range(1, 4):
                yy = y - h / 2 + j * h / 4
                s.line(x - w / 2 + 0.01, yy, x + w / 2 - 0.01, yy, stroke="#3a3d42", stroke_width=0.004)
        elif k == "lip":
            _, x0, x1, y, h = d
            s.shape([(x0, y + 0.01, 0.0), (x1, y + 0.01, 0.0), (x1, y - h * 0.4, 0.006),
                     (x1 - 0.02, y - h, 0.006), (x0, y - h, 0.006)], fill=BLACK_TRIM, stroke="#111",
                    stroke_width=edge_w * 0.5)
        elif k == "diffuser":
            _, x0, x1, y, h = d
            s.shape([(x0, y + 0.01, 0.0), (x1, y + 0.01, 0.0), (x1 - 0.04, y - h, 0.01), (x0, y - h * 0.55, 0.01)],
                    fill=BLACK_TRIM, stroke="#111", stroke_width=edge_w * 0.5)
            n = 5
            for i in range(n):
                xx = x0 + (x1 - x0) * (i + 0.6) / (n + 0.5)
                s.line(xx, y, xx, y - h * (0.55 + 0.45 * (xx - x0) / (x1 - x0)) + 0.006, stroke="#55585e",
                       stroke_width=0.008)
        elif k == "canard":
            _, x, y, L = d
            s.shape([(x, y, 0.0), (x + L, y - 0.035, 0.01), (x + L * 0.9, y - 0.05, 0.005), (x, y - 0.02, 0.0)],
                    fill=BLACK_TRIM, stroke="#111", stroke_width=edge_w * 0.5)
        elif k == "reflector":
            _, x, y, w, h = d
            s.rect(x - w / 2, y - h / 2, w, h, rx=h * 0.4, fill="#6b1d1d", stroke="#2b0a0a",
                   stroke_width=edge_w * 0.5)
        elif k == "vent":
            _, x, y, w, h = d
            for i in range(3):
                xx = x + i * w / 3
                s.shape([(xx, y - h / 2, 0.004), (xx + w / 4, y - h / 2, 0.004), (xx + w / 3, y + h / 2, 0.004),
                         (xx + w / 12, y + h / 2, 0.004)], fill=DARK)
        elif k == "groove":
            _, x0, x1, y = d
            s.line(x0, y, x1, y, stroke="#5d6066", stroke_width=0.008, stroke_linecap="round")
        elif k == "mouth":
            _, x, y, w, h = d
            s.shape([(x, y, 0.004), (x, y + h, 0.004), (x - w, y + h * 0.9, 0.01), (x - w * 0.8, y, 0.004)],
                    fill=DARK)
        elif k == "blower":
            _, x0, x1, y0, y1 = d
            n = 7
            for i in range(n):
                yy = y0 + (y1 - y0) * (i + 0.5) / n
                s.line(x0 - 0.005, yy, x1 + 0.005, yy, stroke="#7d8087", stroke_width=0.01)
            s.rect(x0 + (x1 - x0) * 0.1, y0, 0.05, y1 - y0, fill="#2a2b2f")


def sprite_record(out, folder, name, panel, tag, order, color_tag=None, paint_tag=None, alpha=None):
    """Renders panel as folder/name.png and returns its manifest record (see tools/README.md)."""
    out.picture(f"{folder}/{name}.png", panel.svg, sprite={"pivot": [0.5, 0.5], "pixelsPerUnit": panel.ppu})
    rec = {"file": f"{name}.png", "tag": tag, "position": panel.centre, "pivot": [0.5, 0.5],
           "size": panel.size, "pixels": panel.pixel_size(), "order": order}
    if color_tag:
        rec["colorTag"] = color_tag
    if paint_tag:
        rec["paintTag"] = paint_tag
    if alpha:
        rec["acceptAlpha"] = True
        rec["alphaRange"] = alpha
    return rec


class CarBuilder:
    """Draws one car's panels and writes its manifest."""

    def __init__(self, out, design, folder):
        self.out = out
        self.c = design
        self.folder = folder
        self.outline = body_outline(design)
        self.fixed = []       # sprite records of the always-present panels
        self.slots = []

    # --- helpers ------------------------------------------------------------------------------
    def sprite(self, name, panel, tag, order, color_tag=None, paint_tag=None, alpha=None):
        return sprite_record(self.out, self.folder, name, panel, tag, order, color_tag, paint_tag, alpha)

    def tinted_part(self, name, tag, outline, deco=(), extra=None, paint=False, order=None):
        """A tintable panel and its lighting overlay: two sprite records."""
        c = self.c
        box = bbox_union(bbox(outline), *_deco_box(deco), *(extra["boxes"] if extra else []))
        order = ORDER[tag] if order is None else order
        p = WorldPanel(box, PPU)
        s = p.svg
        if extra and extra.get("under"):
            extra["under"](s)
        d = path_d(outline)
        s.path(d, fill=BASE, stroke=EDGE, stroke_width=EDGE_W, stroke_linejoin="round")
        draw_deco(s, deco)
        if extra and extra.get("over"):
            extra["over"](s)
        recs = [self.sprite(name, p, tag, order, COLOR_TAG.get(tag), tag if paint else None)]
        q = WorldPanel(box, PPU)
        self._shade_generic(q.svg, outline, box)
        recs.append(self.sprite(name + "_shade", q, tag, order + 1))
        recs[-1]["overlay"] = True
        return recs

    def _shade_generic(self, s, outline, box):
        d = path_d(outline)
        clip = s.clip_path(d)
        y0, y1 = box[1], box[3]
        g = s.linear([(0, "#ffffff", 0.45), (0.35, "#ffffff", 0.0), (0.62, "#000000", 0.0), (1, "#000000", 0.38)],
                     0, y1, 0, y0, user=True)
        s.open(clip_path=clip)
        s.path(d, fill=g)
        s.path(d, fill="none", stroke="#000", stroke_opacity=0.35, stroke_width=0.02)
        s.close()

    # --- fixed panels ------------------------------------------------------------------------
    def build_body(self):
        c = self.c
        ol = self.outline
        box = bbox(ol)
        wins = c["windows"]
        d = path_d(ol) + "".join(path_d(w) for w in wins)
        p = WorldPanel(box, PPU)
        s = p.svg
        s.path(d, fill=BASE, fill_rule="evenodd", stroke=EDGE, stroke_width=EDGE_W, stroke_linejoin="round")
        body_rec = self.sprite("body", p, "body", ORDER["body"], "primary_color", "body")
        self.fixed.append(body_rec)
        q = WorldPanel(box, PPU)
        self._shade_body(q.svg, d, box)
        shade = self.sprite("body_shade", q, "body", ORDER["body"] + 1)
        shade["overlay"] = True
        self.fixed.append(shade)
        self.body_box = box

    def _shade_body(self, s, d, box):
        c = self.c
        clip = s.clip_path(d, rule="evenodd")
        x0, y0, x1, y1 = box
        s.open(clip_path=clip)
        belt = c["belt"]
        g = s.linear([(0, "#ffffff", 0.55), (0.5, "#ffffff", 0.12), (1, "#ffffff", 0.0)], 0, y1, 0, belt, user=True)
        s.path(d, fill=g, fill_rule="evenodd")
        g2 = s.linear([(0, "#000000", 0.0), (0.45, "#000000", 0.08), (1, "#000000", 0.42)], 0, belt, 0, c["sill"],
                      user=True)
        s.rect(x0, c["sill"] - 0.05, x1 - x0, belt - c["sill"] + 0.05, fill=g2)
        # a long soft reflection across the flanks
        refl = s.linear([(0, "#ffffff", 0.0), (0.5, "#ffffff", 0.22), (1, "#ffffff", 0.0)], x0, 0, x1, 0, user=True)
        sh = c["shoulder"]
        band = [(p[0], p[1] - 0.02, 0.3) for p in sh] + [(p[0], p[1] - 0.11, 0.3) for p in reversed(sh)]
        s.shape(band, fill=refl)
        # crease: light line over a dark line
        sd = path_d([(p[0], p[1], 0.3) for p in sh], closed=False)
        s.path(sd, fill="none", stroke="#000", stroke_opacity=0.22, stroke_width=0.016, transform="translate(0 -0.012)")
        s.path(sd, fill="none", stroke="#fff", stroke_opacity=0.7, stroke_width=0.01)
        # arch shadows
        for ax, ay, R in (carparts.axle(c, "rear"), carparts.axle(c, "front")):
            s.circle(ax, ay, R + 0.02, fill="none", stroke="#000", stroke_opacity=0.28,
                     stroke_width=0.05)
            s.circle(ax, ay, R + 0.055, fill="none", stroke="#fff", stroke_opacity=0.18,
                     stroke_width=0.015)
        for ln in c.get("lines", []):
            ld = path_d(ln, closed=False)
            s.path(ld, fill="none", stroke="#fff", stroke_opacity=0.35, stroke_width=0.008,
                   transform="translate(0.006 0)")
            s.path(ld, fill="none", stroke="#15161a", stroke_opacity=0.75, stroke_width=0.008)
        for w in c["windows"]:
            s.path(path_d(w), fill="none", stroke="#101114", stroke_opacity=0.9, stroke_width=0.035)
        for v in c.get("vents", []):
            s.path(path_d(v), fill="#121316", stroke="#000", stroke_width=0.01)
            vb = bbox(v)
            s.open(clip_path=s.clip_path(path_d(v)))
            for k in range(1, 6):
                yy = vb[1] + (vb[3] - vb[1]) * k / 6
                s.line(vb[0], yy, vb[2], yy + 0.03, stroke="#3a3d42", stroke_width=0.012)
            s.close()
            s.path(path_d(v), fill="none", stroke="#fff", stroke_opacity=0.3, stroke_width=0.006,
                   transform="translate(0 -0.008)")
        s.path(path_d(self.outline), fill="none", stroke="#000", stroke_opacity=0.3, stroke_width=0.03)
        s.close()

    def build_glass(self):
        c = self.c
        wins = [[(p[0], p[1], p[2] if len(p) > 2 else 0.0) for p in w] for w in c["windows"]]
        box = bbox_union(*[bbox(w) for w in wins])
        p = WorldPanel((box[0] - 0.03, box[1] - 0.03, box[2] + 0.03, box[3] + 0.03), PPU)
        s = p.svg
        d = "".join(path_d(w) for w in wins)
        g = s.linear([(0, "#f2f6f8", 0.92), (1, "#c9d2d8", 0.86)], 0, box[3], 0, box[1], user=True)
        s.path(d, fill=g, stroke="#c9d2d8", stroke_width=0.03, stroke_linejoin="round")
        clip = s.clip_path(d)
        s.open(clip_path=clip)
        w = box[2] - box[0]
        for fx, width, a in ((0.18, 0.16, 0.55), (0.34, 0.05, 0.45), (0.66, 0.12, 0.4)):
            x = box[0] + w * fx
            s.shape([(x, box[3] + 0.1, 0), (x + width, box[3] + 0.1, 0), (x + width - 0.35, box[1] - 0.1, 0),
                     (x - 0.35, box[1] - 0.1, 0)], fill="#ffffff", fill_opacity=a)
        s.close()
        self.fixed.append(self.sprite("glasses", p, "glasses", ORDER["glasses"], "glasses", alpha=[0.1, 0.9]))

    def build_interior(self):
        """Seats seen through the glass, wheel wells and the exhaust: never tinted."""
        c = self.c
        wins = c["windows"]
        axles = (carparts.axle(c, "rear"), carparts.axle(c, "front"))
        ex, ey = c["exhaust"]
        boxes = [bbox(w) for w in wins] + [(ax - R, cy - R * 0.3, ax + R, cy + R) for ax, cy, R in axles]
        boxes.append((ex - 0.06, ey - 0.05, ex + 0.35, ey + 0.05))
        box = bbox_union(*boxes)
        p = WorldPanel(box, PPU)
        s = p.svg
        wb = bbox_union(*[bbox(w) for w in wins])
        g = s.linear([(0, "#4a4f57", 1), (1, "#1d2025", 1)], 0, wb[3], 0, wb[1], user=True)
        wd = "".join(path_d(w) for w in wins)
        s.open(clip_path=s.clip_path(wd))
        s.rect(wb[0] - 0.02, wb[1] - 0.03, wb[2] - wb[0] + 0.04, wb[3] - wb[1] + 0.05, fill=g)
        for sx in c["seats"]:
            base_y = c["belt"] - 0.05
            back = [(sx + 0.06, base_y, 0.02), (sx - 0.02, base_y + 0.34, 0.05), (sx - 0.13, base_y + 0.33, 0.05),
                    (sx - 0.07, base_y, 0.02)]
            s.shape(back, fill="#2b2e34", stroke="#15171a", stroke_width=0.01)
            s.shape([(sx - 0.02, base_y + 0.37, 0.03), (sx - 0.04, base_y + 0.47, 0.04),
                     (sx - 0.15, base_y + 0.46, 0.04), (sx - 0.13, base_y + 0.36, 0.03)],
                    fill="#2b2e34", stroke="#15171a", stroke_width=0.01)
        if "wheel" in c:
            wx, wy = c["wheel"]
            s.ellipse(wx, wy, 0.035, 0.17, fill="none", stroke="#16181b", stroke_width=0.03,
                      transform=f"rotate(-25 {wx} {wy})")
        s.close()
        well_clip = s.clip_path(path_d([(box[0] - 1, c["sill"] - 0.03, 0), (box[2] + 1, c["sill"] - 0.03, 0),
                                        (box[2] + 1, box[3] + 1, 0), (box[0] - 1, box[3] + 1, 0)]))
        s.open(clip_path=well_clip)
        for ax, cy, R in axles:
            gg = s.radial([(0, "#0c0d0f", 1), (0.8, "#1e2024", 1), (1, "#2c2f34", 1)], ax, cy, R, user=True)
            s.circle(ax, cy, R - 0.002, fill=gg)
        s.close()
        # exhaust pipe pointing backwards (-x), its tip at c['exhaust']
        g3 = s.linear([(0, "#f0f2f4", 1), (0.45, "#9aa0a8", 1), (1, "#50545b", 1)], 0, ey + 0.035, 0, ey - 0.035,
                      user=True)
        s.rect(ex, ey - 0.032, 0.34, 0.064, rx=0.012, fill=g3, stroke="#2b2e33", stroke_width=0.006)
        s.ellipse(ex + 0.008, ey, 0.012, 0.026, fill="#111")
        self.fixed.insert(0, self.sprite("interior", p, "body", ORDER["interior"]))

    def build_lights(self):
        c = self.c
        head = c["head"]
        box = bbox(head)
        p = WorldPanel(box, PPU)
        s = p.svg
        d = path_d(head)
        s.path(d, fill="#f7f7f7", stroke=EDGE, stroke_width=EDGE_W)
        clip = s.clip_path(d)
        s.open(clip_path=clip)
        # bulbs along the light's long axis, from the middle of its rear edge to the middle of its front
        mx = (box[0] + box[2]) / 2
        rear = [p for p in head if p[0] < mx]
        front = [p for p in head if p[0] >= mx]
        ax, ay = sum(p[0] for p in rear) / len(rear), sum(p[1] for p in rear) / len(rear)
        bx, by = sum(p[0] for p in front) / len(front), sum(p[1] for p in front) / len(front)
        # mean thickness across the long axis: the area over the axis length
        area = abs(sum(head[i][0] * head[i - 1][1] - head[i - 1][0] * head[i][1] for i in range(len(head)))) / 2
        thick = min(area / max(1e-6, math.hypot(bx - ax, by - ay)), 0.12)
        hr = thick * 0.34
        for fx in c.get("head_bulbs", (0.35, 0.7)):
            x, y = ax + (bx - ax) * fx, ay + (by - ay) * fx
            s.circle(x, y, hr, fill="#dcdcdc", stroke="#a8a8a8", stroke_width=0.006)
            s.circle(x, y, hr * 0.45, fill="#ffffff")
        s.path(d, fill="none", stroke="#fff", stroke_opacity=0.8, stroke_width=min(0.02, thick * 0.3),
               transform="translate(-0.004 -0.004)")
        s.close()
        self.fixed.append(self.sprite("lights", p, "lights", ORDER["lights"], "lights"))
        # tail lights keep their own red: they are not tinted by the lights colour
        tail = c["tail"]
        tb = bbox(tail)
        q = WorldPanel(tb, PPU)
        s = q.svg
        d = path_d(tail)
        g = s.linear([(0, "#ff5a4e", 1), (1, "#a3120c", 1)], 0, tb[3], 0, tb[1], user=True)
        s.path(d, fill=g, stroke="#3b0906", stroke_width=EDGE_W)
        clip = s.clip_path(d)
        s.open(clip_path=clip)
        for i in range(1, 4):
            yy = tb[1] + (tb[3] - tb[1]) * i / 4
            s.line(tb[0], yy, tb[2], yy, stroke="#6e0c08", stroke_width=0.006)
        s.path(d, fill="none", stroke="#ffd0c8", stroke_opacity=0.6, stroke_width=0.014,
               transform="translate(0.004 -0.004)")
        s.close()
        self.fixed.append(self.sprite("tail_lights", q, "lights", ORDER["lights"]))

    def build_details(self):
        c = self.c
        items = []
        mx, my = c["mirror"]
        mirror = [(mx + x, my + y, r) for x, y, r in MIRRORS[c.get("mirror_style", "door")]]
        items.append(mirror)
        handles = []
        for hx, hy in c["handles"]:
            handles.append([(hx - 0.075, hy - 0.012, 0.012), (hx + 0.075, hy - 0.012, 0.012),
                            (hx + 0.075, hy + 0.014, 0.012), (hx - 0.075, hy + 0.014, 0.012)])
        items += handles
        box = bbox_union(*[bbox(i) for i in items])
        fx, fy = c.get("fuel", (None, None))
        if fx is not None:
            box = bbox_union(box, (fx - 0.06, fy - 0.06, fx + 0.06, fy + 0.06))
        p = WorldPanel(box, PPU)
        s = p.svg
        s.shape(mirror, fill=BASE, stroke=EDGE, stroke_width=EDGE_W)
        s.shape([(mx - 0.005, my - 0.03, 0), (mx + 0.01, my - 0.06, 0.005), (mx - 0.04, my - 0.06, 0.005),
                 (mx - 0.05, my - 0.03, 0)], fill=DARK)
        s.path(path_d([(mx - 0.11, my + 0.05, 0.02), (mx - 0.01, my + 0.062, 0.02), (mx + 0.03, my + 0.02, 0)],
                      closed=False), fill="none", stroke="#fff", stroke_opacity=0.8, stroke_width=0.01)
        for h in handles:
            s.shape(h, fill=BASE, stroke=EDGE, stroke_width=EDGE_W * 0.8)
            hb = bbox(h)
            s.rect(hb[0] + 0.01, hb[1] + 0.004, hb[2] - hb[0] - 0.02, 0.008, rx=0.004, fill="#9a9a9a")
        if fx is not None:
            s.circle(fx, fy, 0.045, fill=BASE, stroke=EDGE, stroke_width=EDGE_W * 0.8)
            s.circle(fx, fy, 0.028, fill="none", stroke="#8a8a8a", stroke_width=0.006)
        self.fixed.append(self.sprite("details", p, "details_01", ORDER["details"], "details_01"))

    def build_neon(self):
        c = self.c
        x0, x1 = c["rear"] - 0.2, c["front"] + 0.2
        h = 0.22
        box = (x0 - 0.3, -h, x1 + 0.3, h)
        p = WorldPanel(box, PPU, margin_px=0)
        s = p.svg
        cx = (x0 + x1) / 2
        g = s.radial([(0, "#ffffff", 0.95), (0.35, "#ffffff", 0.55), (0.7, "#ffffff", 0.16), (1, "#ffffff", 0)],
                     cx, 0, 1, user=False)
        s.ellipse(cx, 0, (x1 - x0) / 2 + 0.3, h, fill=g)
        g2 = s.linear([(0, "#ffffff", 0), (0.15, "#ffffff", 0.9), (0.85, "#ffffff", 0.9), (1, "#ffffff", 0)],
                      x0, 0, x1, 0, user=True)
        s.rect(x0, -0.012, x1 - x0, 0.024, rx=0.012, fill=g2)
        rec = self.sprite("neon", p, "neon", ORDER["neon"], "neon")
        rec["position"] = [round(cx, 5), 0.0]
        rec["groundGlow"] = True
        self.fixed.append(rec)

    # --- swappable slots -----------------------------------------------------------------------
    def add_slot(self, tag, options):
        """options[0] is the stock part (None when the car has none); each option a list of records."""
        stock = options[0]
        self.slots.append({"tag": tag, "stock": {"sprites": stock} if stock else None,
                           "options": [{"sprites": o} if o else {"sprites": []} for o in options[1:]]})

    def build_bumpers_and_skirts(self):
        c = self.c
        opts = []
        for st in c["slots"]["front_bumper"]:
            ol, deco = carparts.front_bumper(c, st)
            opts.append(self.tinted_part(f"front_bumper_{st}", "front_bumper", ol, deco))
        self.add_slot("front_bumper", opts)
        opts = []
        for st in c["slots"]["back_bumper"]:
            ol, deco = carparts.back_bumper(c, st)
            opts.append(self.tinted_part(f"back_bumper_{st}", "back_bumper", ol, deco))
        self.add_slot("back_bumper", opts)
        opts = []
        for st in c["slots"]["side_skirt"]:
            ol, deco = carparts.side_skirt(c, st)
            opts.append(self.tinted_part(f"side_skirt_{st}", "side_skirt", ol, deco))
        self.add_slot("side_skirt", opts)

    def build_spoilers(self):
        c = self.c
        if "spoiler" not in c["slots"]:
            return
        opts = []
        for st in c["slots"]["spoiler"]:
            if st is None:
                opts.append(None)
                continue
            ol, struts, deco = carparts.spoiler(c, st)
            boxes = [bbox(sv) for sv in struts]

            def under(s, struts=struts):
                for sv in struts:
                    s.shape(sv, fill=BLACK_TRIM, stroke="#111", stroke_width=EDGE_W * 0.6)
            opts.append(self.tinted_part(f"spoiler_{st}", "spoiler", ol, deco, extra={"boxes": boxes, "under": under}))
        self.add_slot("spoiler", opts)

    def surface(self, x):
        y = y_on(self.outline, x)
        return y if y is not None else self.c["sill"]

    def build_scoops(self):
        c = self.c
        for tag, fn in (("hood_scoop", carparts.hood_scoop), ("roof_scoop", carparts.roof_scoop)):
            if tag not in c["slots"]:
                continue
            opts = []
            for st in c["slots"][tag]:
                if st is None:
                    opts.append(None)
                    continue
                ol, deco = fn(c, st, self.surface)
                opts.append(self.tinted_part(f"{tag}_{st}", tag, ol, deco))
            self.add_slot(tag, opts)

    def build_fenders(self):
        c = self.c
        for tag, which in (("fusca_front_fender", "front"), ("fusca_back_fender", "rear")):
            if tag not in c["slots"]:
                continue
            opts = []
            for st in c["slots"][tag]:
                if not st:
                    opts.append(None)
                    continue
                ol, bolts = carparts.fender_flare(c, which, st)

                def over(s, bolts=bolts):
                    for bx, by in bolts:
                        s.circle(bx, by, 0.012, fill="#9fa3a9", stroke="#2b2d31", stroke_width=0.004)
                opts.append(self.tinted_part(f"{tag}_{st}", tag, ol, (), extra={"boxes": [], "over": over}))
            self.add_slot(tag, opts)

    def build_trunk(self):
        """The lid is the body's own outline inside the lid region, so its top follows the body
        line exactly; only its shut lines inside the body are drawn."""
        c = self.c
        if "trunk" not in c:
            return
        lid = c["trunk"]
        body_d = path_d(self.outline)
        lb, bb = bbox(lid), self.body_box
        box = (max(lb[0], bb[0]), max(lb[1], bb[1]), min(lb[2], bb[2]), min(lb[3], bb[3]))
        recs = []
        for name, shade in (("trunk", False), ("trunk_shade", True)):
            p = WorldPanel(box, PPU)
            s = p.svg
            lid_clip, body_clip = s.clip_path(path_d(lid)), s.clip_path(body_d)
            s.open(clip_path=lid_clip)
            if shade:
                g = s.linear([(0, "#ffffff", 0.45), (0.5, "#ffffff", 0.05), (1, "#000000", 0.3)], 0, box[3], 0, box[1],
                             user=True)
                s.path(body_d, fill=g)
            else:
                s.path(body_d, fill=BASE, stroke=EDGE, stroke_width=EDGE_W, stroke_linejoin="round")
            s.close()
            if shade:
                s.open(clip_path=body_clip)
                s.path(path_d(lid), fill="none", stroke="#fff", stroke_opacity=0.35, stroke_width=0.008,
                       transform="translate(0.006 0)")
                s.path(path_d(lid), fill="none", stroke="#15161a", stroke_opacity=0.75, stroke_width=0.008)
                s.close()
            if shade:
                rec = self.sprite(name, p, "trunk", ORDER["trunk"] + 1)
                rec["overlay"] = True
            else:
                rec = self.sprite(name, p, "trunk", ORDER["trunk"], COLOR_TAG["trunk"], "trunk")
            recs.append(rec)
        self.fixed.extend(recs)

    # --- manifest ---------------------------------------------------------------------------
    def collider(self):
        """Convex hull of the body and its stock bumpers, at most 8 corners."""
        c = self.c
        stock = list(self.outline)
        stock += carparts.front_bumper(c, c["slots"]["front_bumper"][0])[0]
        stock += carparts.back_bumper(c, c["slots"]["back_bumper"][0])[0]
        pts = [(p[0], p[1]) for p in stock]
        hull = convex_hull(pts)
        hull = simplify_hull(hull, 8)
        return [[round(x, 3), round(y, 3)] for x, y in hull]

    def build(self):
        self.build_interior()
        self.build_glass()
        self.build_body()
        self.build_trunk()
        self.build_lights()
        self.build_details()
        self.build_neon()
        self.build_bumpers_and_skirts()
        self.build_spoilers()
        self.build_scoops()
        self.build_fenders()
        c = self.c
        xs = [p[0] for p in self.outline]
        length = max(max(xs), c["fb"]["face"][0][0] + 0.05, max(p[0] for p in c["fb"]["face"])) - \
            min(min(xs), min(p[0] for p in c["rb"]["face"]))
        manifest = {
            "id": c["id"],
            "name": c["name"],
            "character": c["character"],
            "pixelsPerUnit": PPU,
            "origin": "ground contact line, midway between the axles; +x is the front, +y up, metres",
            "length": round(length, 3),
            "height": round(self.body_box[3], 3),
            "engineSound": c["engine"],
            "wheels": {
                "radius": c["wheel_r"],
                "radii": [carparts.rear_radius(c), c["wheel_r"]],
                "positions": [[c["rear"], carparts.rear_radius(c)], [c["front"], c["wheel_r"]]],
                "wideRear": bool(c.get("wide_rear")),
                "stockRim": c["rim"],
                "rimSize": RIM_SIZE,
                "order": {"tire": ORDER["wheel_tire"], "brakeDisc": ORDER["wheel_brake_disc"],
                          "caliper": ORDER["wheel_caliper"], "rim": ORDER["wheel_rim"],
                          "spinner": ORDER["wheel_spinner"]},
                "note": "rear wheel first; wheel pictures are drawn for radius 0.34 at rim size 18, "
                        "so scale a wheel's graphics by radius / 0.34; with wideRear the rear wheel wears "
                        "a wide tyre on the same rim, its radius in radii",
            },
            "collider": {"type": "polygon", "points": self.collider()},
            "exhaust": [round(c["exhaust"][0], 3), round(c["exhaust"][1], 3)],
            "lightPoints": {"head": c["head_point"], "tail": c["tail_point"]},
            "defaultColors": {**DEFAULT_COLORS, **c["colors"]},
            "panels": self.fixed,
            "slots": self.slots,
        }
        self.out.write_text(f"{self.folder}/car.json", dump_json(manifest))
        return manifest
