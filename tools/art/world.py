"""The race strip: skies, the road cap and ground fill of the terrain, start and finish, scenery
and light sprites. Scenery is drawn standing on its pivot (bottom centre) in world units."""
import math

import glyphs
from geom import path_d
from output import WorldPanel, dump_json
from svgkit import Svg, num

FOLDER = "Sprites/World"
ROAD_PPU = 400
SCENERY_PPU = 200
BUILDING_PPU = 128


class Rng:
    """A tiny fixed-seed generator (xorshift32) so scattered details are the same on every run."""

    def __init__(self, seed):
        self.s = seed & 0xFFFFFFFF or 1

    def next(self):
        s = self.s
        s ^= (s << 13) & 0xFFFFFFFF
        s ^= s >> 17
        s ^= (s << 5) & 0xFFFFFFFF
        self.s = s
        return s / 4294967296.0

    def range(self, a, b):
        return a + (b - a) * self.next()


def loc(rel):
    """A path relative to the folder of world.json."""
    return rel[len(FOLDER) + 1:]


def _record(out, rel, p, ppu, **extra):
    """Sprite settings and manifest entry of a world picture: its pivot is the world origin of
    the drawing (the ground point it stands on)."""
    pivot = [round(-p.x0 / (p.x1 - p.x0), 5), round(-p.y0 / (p.y1 - p.y0), 5)]
    out.sidecar(rel, {"pivot": pivot, "pixelsPerUnit": ppu})
    rec = {"file": loc(rel), "pixelsPerUnit": ppu, "pixels": p.pixel_size() if hasattr(p, "pixel_size") else p,
           "pivot": list(pivot)}
    rec.update(extra)
    return rec


# --- skies ---------------------------------------------------------------------------------

# Day skies: the gradient top to horizon and how many clouds; the desert's is a pale, dusty haze.
DAY_SKIES = {
    "sky_day": {"gradient": ("#2f78c4", "#7fb6e6", "#cfe6f5", "#e8f2f6"), "clouds": 7},
    "sky_day_desert": {"gradient": ("#4f8fc8", "#9cc3de", "#e6d9bf", "#f3e3c4"), "clouds": 2},
}


def sky_day(out, name="sky_day"):
    look = DAY_SKIES[name]
    s = Svg(1280, 720)
    g = s.linear([(at, color, 1) for at, color in zip((0, 0.55, 0.9, 1), look["gradient"])])
    s.rect(0, 0, 1280, 720, fill=g)
    sun = s.radial([(0, "#fffbe8", 1), (0.08, "#fff6c8", 0.95), (0.3, "#fff0b0", 0.25), (1, "#fff0b0", 0)])
    s.circle(980, 170, 260, fill=sun)
    rng = Rng(7)
    blur = s.blur(6)
    for k in range(look["clouds"]):
        x, y = rng.range(40, 1240), rng.range(90, 380)
        w = rng.range(120, 260)
        s.open(filter=blur, opacity=f"{0.55 + 0.3 * rng.next():.3f}")
        for j in range(5):
            cx = x + (j - 2) * w * 0.22
            r = w * (0.22 - abs(j - 2) * 0.04)
            s.ellipse(cx, y - r * 0.3, r, r * 0.62, fill="#ffffff")
        s.rect(x - w * 0.55, y - w * 0.05, w * 1.1, w * 0.1, rx=w * 0.05, fill="#ffffff")
        s.close()
    return out.picture(f"{FOLDER}/{name}.png", s, sprite={"pivot": [0.5, 0.5], "pixelsPerUnit": 100})


def sky_night(out):
    s = Svg(1280, 720)
    g = s.linear([(0, "#050a1c", 1), (0.6, "#13204a", 1), (0.92, "#2c3a6a", 1), (1, "#4a4f7a", 1)])
    s.rect(0, 0, 1280, 720, fill=g)
    rng = Rng(11)
    for k in range(260):
        x, y = rng.range(0, 1280), rng.range(0, 560) ** 1.0
        r = 0.6 + 1.4 * rng.next() ** 3
        a = 0.35 + 0.65 * rng.next() * (1 - y / 700)
        s.circle(x, y, r, fill="#ffffff", fill_opacity=f"{a:.3f}")
    glow = s.radial([(0, "#dfe6ff", 0.5), (1, "#dfe6ff", 0)])
    s.circle(260, 150, 120, fill=glow)
    s.circle(260, 150, 42, fill="#f4f1e2")
    s.circle(248, 140, 9, fill="#d9d4bd")
    s.circle(276, 162, 6, fill="#ddd8c2")
    s.circle(262, 128, 5, fill="#ddd8c2")
    return out.picture(f"{FOLDER}/sky_night.png", s, sprite={"pivot": [0.5, 0.5], "pixelsPerUnit": 100})


# --- terrain ---------------------------------------------------------------------------------

CAP_W = 5.12          # tile width, metres
CAP_TOP = 0.62        # the cap reaches this far above the rolling line
CAP_BOTTOM = 0.40     # and this far below it


# Each ground's colours: the far verge (edge, top), the soil below the kerb (top, bottom) and the
# fill's base with its four speckle shades.
GROUNDS = {
    "dirt": {"verge": ("#7b8a52", "#66753f"), "soil": ("#5a4a3a", "#4a3d30"),
             "fill": "#4a3d30", "speckles": ("#3e3328", "#564738", "#5f5041", "#3a2f25")},
    "sand": {"verge": ("#d9b77a", "#c9a263"), "soil": ("#c89a5c", "#b98a4e"),
             "fill": "#b98a4e", "speckles": ("#a8793f", "#cf9f60", "#d8ad70", "#9c6f3a")},
    "concrete": {"verge": ("#8d9196", "#7a7e84"), "soil": ("#5d6268", "#4f545a"),
                 "fill": "#4f545a", "speckles": ("#454a50", "#5a5f65", "#63686e", "#3f4449")},
}


def ground_name(name, ground):
    """The picture of a ground: the dirt keeps the plain name, the others carry theirs."""
    return name if ground == "dirt" else f"{name}_{ground}"


def road_cap(out, ground="dirt"):
    colors = GROUNDS[ground]
    p = WorldPanel((0, -CAP_BOTTOM, CAP_W, CAP_TOP), ROAD_PPU, margin_px=0)
    s = p.svg
    W = CAP_W
    # far verge: concrete kerb with the ground's edge
    s.rect(0, 0.52, W, CAP_TOP - 0.52, fill=colors["verge"][0])
    s.rect(0, 0.585, W, CAP_TOP - 0.585, fill=colors["verge"][1])
    s.rect(0, 0.50, W, 0.035, fill="#b9bcc0")
    s.rect(0, 0.495, W, 0.008, fill="#8a8e93")
    # asphalt, far lane and the rolling line
    g = s.linear([(0, "#3a3d42", 1), (1, "#4b4f55", 1)], 0, 0.5, 0, -0.12, user=True)
    s.rect(0, -0.12, W, 0.62, fill=g)
    rng = Rng(3)
    for k in range(900):
        x, y = rng.range(0, W), rng.range(-0.11, 0.49)
        r = rng.range(0.002, 0.006)
        c = "#2b2e32" if rng.next() < 0.5 else "#5c6067"
        for dx in (0, W, -W):
            if -0.01 < x + dx < W + 0.01:
                s.circle(x + dx, y, r, fill=c)
    # lane divider dashes, two per tile so the tile repeats
    for k in range(2):
        x0 = k * W / 2 + 0.3
        s.shape([(x0, 0.285, 0), (x0 + 1.1, 0.285, 0), (x0 + 1.1, 0.255, 0), (x0, 0.255, 0)], fill="#e9e7df")
    # edge line of the near lane
    s.rect(0, -0.105, W, 0.02, fill="#e9e7df")
    # kerb: red and white blocks with a lit top face
    n = 8
    bw = W / n
    for k in range(n):
        col, dark = ("#c8302a", "#8e1f1b") if k % 2 == 0 else ("#ecebe6", "#a9a8a2")
        s.rect(k * bw, -0.20, bw + 0.002, 0.07, fill=col)
        s.rect(k * bw, -0.26, bw + 0.002, 0.06, fill=dark)
    s.rect(0, -0.135, W, 0.008, fill="#000", fill_opacity=0.25)
    # soil below the kerb blending into the fill texture colour
    g2 = s.linear([(0, colors["soil"][0], 1), (1, colors["soil"][1], 1)], 0, -0.26, 0, -CAP_BOTTOM, user=True)
    s.rect(0, -CAP_BOTTOM, W, CAP_BOTTOM - 0.26, fill=g2)
    s.rect(0, -0.27, W, 0.02, fill="#000", fill_opacity=0.3)
    rel = out.picture(f"{FOLDER}/{ground_name('terrain_road_cap', ground)}.png", s)
    return _record(out, rel, p, ROAD_PPU, tileable="horizontal", rollingLine=round(CAP_BOTTOM / (CAP_TOP + CAP_BOTTOM), 5),
                   note="rollingLine: fraction of the height, from the bottom, where the wheels touch")


def ground_fill(out, ground="dirt"):
    colors = GROUNDS[ground]
    p = WorldPanel((0, 0, 2.56, 2.56), ROAD_PPU / 2, margin_px=0)
    s = p.svg
    s.rect(0, 0, 2.56, 2.56, fill=colors["fill"])
    rng = Rng(5)
    for k in range(340):
        x, y = rng.range(0, 2.56), rng.range(0, 2.56)
        rx, ry = rng.range(0.01, 0.05), rng.range(0.008, 0.03)
        c = colors["speckles"][k % 4]
        for dx in (-2.56, 0, 2.56):
            for dy in (-2.56, 0, 2.56):
                if -0.06 < x + dx < 2.62 and -0.06 < y + dy < 2.62:
                    s.ellipse(x + dx, y + dy, rx, ry, fill=c)
    rel = out.picture(f"{FOLDER}/{ground_name('terrain_fill', ground)}.png", s)
    return _record(out, rel, p, ROAD_PPU // 2, tileable="both")


def line_marking(out, name, checkered):
    """A marking across the road band, in the cap's height so it lines up with the road."""
    w = 0.5 if checkered else 0.3
    p = WorldPanel((-w, -0.12, w, 0.50), ROAD_PPU, margin_px=0)
    s = p.svg
    # the band leans like the road seen from slightly above
    band = [(-w * 0.5 + 0.12, 0.50, 0), (w * 0.5 + 0.12, 0.50, 0), (w * 0.5 - 0.05, -0.12, 0), (-w * 0.5 - 0.05, -0.12, 0)]
    if checkered:
        s.open(clip_path=s.clip_path(path_d(band)))
        rows, cols = 8, 4
        for i in range(rows):
            for j in range(cols):
                y0 = -0.12 + 0.62 * i / rows
                x0 = -w * 0.5 - 0.05 + 0.17 * (i / rows) + w * j / cols
                col = "#f4f4f0" if (i + j) % 2 == 0 else "#1c1c1e"
                s.shape([(x0, y0, 0), (x0 + w / cols, y0, 0), (x0 + w / cols + 0.022, y0 + 0.62 / rows, 0),
                         (x0 + 0.022, y0 + 0.62 / rows, 0)], fill=col)
        s.close()
    else:
        s.shape(band, fill="#f4f4f0", fill_opacity=0.95)
    rel = out.picture(f"{FOLDER}/{name}.png", s)
    return _record(out, rel, p, ROAD_PPU, note="pivot on the rolling line")


def start_tree(out):
    """The drag-strip start lights on a pole beside the far lane."""
    H = 3.0
    p = WorldPanel((-0.45, 0, 0.45, H), SCENERY_PPU)
    s = p.svg
    s.rect(-0.05, 0, 0.10, H - 0.9, fill="#6b7078", stroke="#2a2d32", stroke_width=0.01)
    s.rect(-0.25, 0, 0.5, 0.06, fill="#3a3d42")
    s.rect(-0.32, H - 1.5, 0.64, 1.45, rx=0.06, fill="#202226", stroke="#0c0d0f", stroke_width=0.02)
    colors = ["#ffd23a", "#ffd23a", "#ffd23a", "#3ad26a", "#e8392c"]
    for i, col in enumerate(colors):
        y = H - 0.2 - i * 0.27
        for x in (-0.14, 0.14):
            s.circle(x, y, 0.095, fill="#0d0e10")
            s.circle(x, y, 0.075, fill=col, fill_opacity=0.35)
            s.circle(x - 0.02, y + 0.02, 0.025, fill="#ffffff", fill_opacity=0.3)
    rel = out.picture(f"{FOLDER}/start_tree.png", s)
    return _record(out, rel, p, SCENERY_PPU, lampPositions=[[x, round(H - 0.2 - i * 0.27, 3)] for i in range(5)
                                                       for x in (-0.14, 0.14)])


def finish_gantry(out):
    W, H = 8.0, 5.2
    p = WorldPanel((-W / 2 - 0.2, 0, W / 2 + 0.2, H + 0.1), SCENERY_PPU)
    s = p.svg
    for x in (-W / 2, W / 2 - 0.3):
        g = s.linear([(0, "#9aa0a8", 1), (1, "#5b6068", 1)], x, 0, x + 0.3, 0, user=True)
        s.rect(x, 0, 0.3, H, fill=g, stroke="#2a2d32", stroke_width=0.02)
    s.rect(-W / 2, H - 1.1, W, 1.1, fill="#1c1d20", stroke="#0b0b0c", stroke_width=0.03)
    cols, rows = 24, 3
    for i in range(rows):
        for j in range(cols):
            if (i + j) % 2 == 0:
                s.rect(-W / 2 + 0.1 + (W - 0.2) * j / cols, H - 1.0 + 0.9 * i / rows, (W - 0.2) / cols,
                       0.9 / rows, fill="#f4f4f0")
    for x in (-W / 2 + 0.5, W / 2 - 0.5):
        s.circle(x, H - 1.25, 0.12, fill="#f4d03a", stroke="#2a2d32", stroke_width=0.02)
    rel = out.picture(f"{FOLDER}/finish_gantry.png", s)
    return _record(out, rel, p, SCENERY_PPU)


# --- scenery -----------------------------------------------------------------------------

def tree_round(s, rng, h=5.0):
    s.shape([(-0.12, 0, 0.02), (0.12, 0, 0.02), (0.09, h * 0.5, 0.02), (-0.09, h * 0.5, 0.02)], fill="#5a3e2a")
    blobs = [(0, h * 0.68, h * 0.26), (-h * 0.18, h * 0.55, h * 0.2), (h * 0.19, h * 0.57, h * 0.19),
             (-h * 0.08, h * 0.82, h * 0.18), (h * 0.1, h * 0.8, h * 0.17)]
    for x, y, r in blobs:
        s.circle(x, y - r * 0.06, r, fill="#2e5a2a")
    for x, y, r in blobs:
        s.circle(x, y, r * 0.94, fill="#3f7a36")
    for x, y, r in blobs[:3]:
        s.circle(x - r * 0.25, y + r * 0.3, r * 0.45, fill="#5a9a45", fill_opacity=0.7)


def tree_pine(s, rng, h=6.0):
    s.rect(-0.1, 0, 0.2, h * 0.25, fill="#4e3524")
    for k in range(4):
        y0 = h * (0.15 + 0.2 * k)
        w = h * (0.28 - 0.055 * k)
        s.shape([(-w, y0, 0.03), (w, y0, 0.03), (0, y0 + h * 0.36, 0.02)], fill="#24502f")
        s.shape([(-w * 0.9, y0 + 0.05, 0.03), (0, y0 + 0.05, 0.0), (0, y0 + h * 0.34, 0.0)], fill="#336b3c")


def palm(s, rng, h=6.5):
    trunk = [(-0.16, 0, 0.02), (0.16, 0, 0.02), (0.42, h * 0.5, 0.5), (0.62, h, 0.02), (0.48, h, 0.02),
             (0.26, h * 0.5, 0.5)]
    s.shape(trunk, fill="#7a5a3c")
    for k in range(9):
        y = h * k / 9
        x = 0.42 * (k / 9) ** 1.4 * 1.3
        s.line(x - 0.15, y, x + 0.17, y + 0.05, stroke="#5d432c", stroke_width=0.04)
    cx, cy = 0.55, h
    for a in (10, 40, 75, 110, 145, 175, -20, 200):
        L = 2.0
        tip = (cx + L * math.cos(math.radians(a)), cy + L * 0.55 * math.sin(math.radians(a)) - 0.5)
        mid = (cx + L * 0.55 * math.cos(math.radians(a)), cy + 0.45 + L * 0.2 * math.sin(math.radians(a)))
        s.path(f"M{num(cx)} {num(cy)}Q{num(mid[0])} {num(mid[1] + 0.3)} {num(tip[0])} {num(tip[1])}"
               f"Q{num(mid[0])} {num(mid[1] - 0.1)} {num(cx)} {num(cy)}Z", fill="#3e7d3a", stroke="#2a5a28",
               stroke_width=0.03)


def lamp_post(s, rng, h=7.0):
    s.rect(-0.22, 0, 0.44, 0.3, rx=0.04, fill="#4a4e55")
    s.shape([(-0.08, 0.3, 0), (0.08, 0.3, 0), (0.05, h, 0), (-0.05, h, 0)], fill="#6b7078")
    s.path(path_d([(0.0, h - 0.05, 0), (0.3, h + 0.3, 0.3), (1.2, h + 0.28, 0)], closed=False), fill="none",
           stroke="#6b7078", stroke_width=0.09, stroke_linecap="round")
    s.shape([(0.9, h + 0.36, 0.04), (1.6, h + 0.34, 0.04), (1.55, h + 0.18, 0.04), (0.95, h + 0.2, 0.04)],
            fill="#3a3d42")
    s.rect(1.0, h + 0.13, 0.5, 0.06, rx=0.03, fill="#fff6d0")


def fit_text(s, text, x, y, size, max_w, fill, bold=True):
    """Text centred on x with its em size shrunk until it is at most max_w wide."""
    size = min(size, size * max_w / max(1e-6, glyphs.text_width(text, size, bold)))
    s.path(glyphs.text_d(text, x, y, size, anchor="middle", y_up=True, bold=bold), fill=fill)


def billboard(s, rng, kind):
    W, H, post = 6.0, 3.0, 3.2
    for x in (-W * 0.3, W * 0.3):
        s.rect(x - 0.12, 0, 0.24, post + 0.2, fill="#5b6068")
    s.rect(-W / 2 - 0.1, post - 0.1, W + 0.2, H + 0.2, fill="#2a2c30")
    x0, y0 = -W / 2, post
    if kind == 0:
        g = s.linear([(0, "#ff7a1a", 1), (1, "#d8261c", 1)], x0, y0 + H, x0 + W, y0, user=True)
        s.rect(x0, y0, W, H, fill=g)
        fit_text(s, "VOLTREAD", 0, y0 + H * 0.5, 0.95, W * 0.85, "#ffffff")
        fit_text(s, "TYRES THAT GRIP", 0, y0 + H * 0.22, 0.36, W * 0.7, "#fff2d0", bold=False)
    elif kind == 1:
        s.rect(x0, y0, W, H, fill="#12324f")
        s.circle(x0 + W * 0.2, y0 + H * 0.5, H * 0.36, fill="#2fd3ff")
        s.path(glyphs.text_d("N", x0 + W * 0.2, y0 + H * 0.5 - 0.4, 1.1, anchor="middle", y_up=True), fill="#12324f")
        fit_text(s, "NITROFIZZ", x0 + W * 0.66, y0 + H * 0.52, 0.8, W * 0.56, "#ffffff")
        fit_text(s, "ENERGY SODA", x0 + W * 0.66, y0 + H * 0.25, 0.4, W * 0.5, "#2fd3ff", bold=False)
    else:
        s.rect(x0, y0, W, H, fill="#f2efe6")
        s.shape([(x0, y0, 0), (x0 + W * 0.45, y0, 0), (x0 + W * 0.3, y0 + H, 0), (x0, y0 + H, 0)], fill="#1d1e22")
        fit_text(s, "APEX", x0 + W * 0.18, y0 + H * 0.42, 0.8, W * 0.26, "#f4c20d")
        fit_text(s, "MOTOR OIL", x0 + W * 0.7, y0 + H * 0.5, 0.62, W * 0.48, "#1d1e22")
        for k in range(3):
            s.rect(x0 + W * 0.48, y0 + H * 0.18 - k * 0.12 + 0.2, W * 0.42, 0.05, fill="#c8302a")
    s.rect(x0, y0, W, H, fill="none", stroke="#1b1c1f", stroke_width=0.06)
    for x in (-W * 0.3, W * 0.3):
        s.path(path_d([(x, post + H + 0.1, 0), (x, post + H + 0.45, 0), (x + 0.5, post + H + 0.45, 0)],
                      closed=False), fill="none", stroke="#3a3d42", stroke_width=0.06)
        s.rect(x + 0.35, post + H + 0.3, 0.3, 0.14, rx=0.04, fill="#3a3d42")


def stands(s, rng, w=10.0):
    H = 3.6
    steps = 7
    base = 1.0
    s.rect(-w / 2, 0, w, base, fill="#6b7078")
    for k in range(0, 9):
        s.rect(-w / 2 + k * w / 8 - 0.06, 0, 0.12, base, fill="#4a4e55")
    for k in reversed(range(steps)):
        y = base + (H - base) * k / steps
        x1 = w / 2 - (w * 0.35) * k / steps
        x0 = -w / 2
        h = (H - base) / steps
        s.rect(x0, y, x1 - x0, h, fill="#8b9096" if k % 2 else "#7d8288")
        s.rect(x0, y + h - 0.05, x1 - x0, 0.05, fill="#c4c8cc")
        n = int((x1 - x0 - 0.2) / 0.32)
        for j in range(n):
            px = x0 + 0.25 + j * 0.32 + rng.range(-0.04, 0.04)
            if rng.next() < 0.8:
                col = ["#c8302a", "#2f6fd0", "#f4c20d", "#e8e8e8", "#2a9d5a", "#7a3fb0", "#222"][int(rng.next() * 7)]
                s.rect(px - 0.1, y + h - 0.02, 0.2, 0.24, rx=0.06, fill=col)
                s.circle(px, y + h + 0.3, 0.085, fill=["#e0b58f", "#8d5a3c", "#c68c5c", "#f1cfae"][int(rng.next() * 4)])
    s.rect(-w / 2 - 0.2, H + 0.9, w + 0.4, 0.18, fill="#e6e8ea", stroke="#6b7078", stroke_width=0.03)
    for x in (-w / 2, 0, w / 2 - 0.12):
        s.rect(x, H - (0.0 if x < 0 else (H - base) * 0.35 * (x + w / 2) / w), 0.12, 0.9 + (0.0 if x < 0 else 0.0),
               fill="#9aa0a8")
    s.rect(-w / 2, base, 0.12, H + 0.9 - base, fill="#9aa0a8")
    s.rect(w / 2 - 0.12, base, 0.12, H + 0.9 - base, fill="#9aa0a8")


def building(s, rng, kind):
    if kind == 0:      # glass office tower
        W, H = 9.0, 26.0
        g = s.linear([(0, "#6f8faa", 1), (1, "#3d566e", 1)], -W / 2, 0, W / 2, 0, user=True)
        s.rect(-W / 2, 0, W, H, fill=g)
        for i in range(24):
            y = 1.5 + i * 1.0
            s.rect(-W / 2, y, W, 0.12, fill="#2a3a4a")
        for j in range(1, 6):
            s.rect(-W / 2 + W * j / 6, 0, 0.1, H, fill="#2a3a4a")
        s.shape([(-W / 2 + 1, H, 0), (-W / 2 + 3.5, H, 0), (-W / 2, H - 6, 0), (-W / 2, H - 3, 0)], fill="#ffffff",
                fill_opacity=0.18)
        s.rect(-W / 2 - 0.3, H, W + 0.6, 0.6, fill="#2a3a4a")
        s.rect(W * 0.2, H + 0.6, 0.12, 3.0, fill="#5b6068")
    elif kind == 1:    # brick apartment block
        W, H = 12.0, 15.0
        s.rect(-W / 2, 0, W, H, fill="#9a5a44")
        s.rect(-W / 2 - 0.2, H, W + 0.4, 0.5, fill="#6a3a2c")
        for i in range(5):
            for j in range(6):
                x = -W / 2 + 0.8 + j * 1.85
                y = 1.6 + i * 2.7
                lit = rng.next() < 0.35
                s.rect(x, y, 1.1, 1.6, fill="#f1d98a" if lit else "#2e3540", stroke="#e6dccb", stroke_width=0.12)
                s.line(x + 0.55, y, x + 0.55, y + 1.6, stroke="#e6dccb", stroke_width=0.08)
        s.rect(-1.0, 0, 2.0, 2.4, fill="#3a2a22")
    elif kind == 2:    # warehouse with a saw roof
        W, H = 16.0, 7.0
        s.rect(-W / 2, 0, W, H, fill="#b8bcc0")
        for k in range(40):
            x = -W / 2 + k * W / 40
            s.line(x, 0, x, H, stroke="#9ea3a8", stroke_width=0.06)
        teeth = 4
        for k in range(teeth):
            x0 = -W / 2 + k * W / teeth
            s.shape([(x0, H, 0), (x0 + W / teeth, H, 0), (x0 + W / teeth, H + 1.6, 0)], fill="#8a9096")
        s.rect(-W * 0.3, 0, 4.0, 4.2, fill="#5f666e")
        for k in range(10):
            s.line(-W * 0.3, k * 0.42, -W * 0.3 + 4, k * 0.42, stroke="#4a5058", stroke_width=0.06)
        s.path(glyphs.text_d("DOCK 7", W * 0.2, H * 0.62, 1.1, anchor="middle", y_up=True), fill="#2a2d32")
    else:              # corner shop
        W, H = 8.0, 6.0
        s.rect(-W / 2, 0, W, H, fill="#e8d9b8")
        s.rect(-W / 2, H - 0.4, W, 0.5, fill="#c8302a")
        s.rect(-W / 2 + 0.4, 0.3, W - 0.8, 2.6, fill="#2e3a48", stroke="#6a5a40", stroke_width=0.12)
        s.shape([(-W / 2 - 0.1, 3.4, 0), (W / 2 + 0.1, 3.4, 0), (W / 2 - 0.3, 2.9, 0), (-W / 2 + 0.3, 2.9, 0)],
                fill="#2a9d5a")
        for k in range(8):
            x = -W / 2 - 0.1 + k * (W + 0.2) / 8
            s.shape([(x, 3.4, 0), (x + (W + 0.2) / 16, 3.4, 0), (x + (W + 0.2) / 16 + 0.05, 2.9, 0),
                     (x + 0.05, 2.9, 0)], fill="#f4f4f0")
        s.path(glyphs.text_d("24/7 SNACKS", 0, 4.2, 0.8, anchor="middle", y_up=True), fill="#1d1e22")
        for x in (-2.5, 1.5):
            s.rect(x, 4.9, 1.2, 0.8, fill="#2e3540", stroke="#b8a888", stroke_width=0.1)


def fence(s, rng, w=5.12):
    for k in range(5):
        x = -w / 2 + k * w / 4
        s.rect(x - 0.04, 0, 0.08, 1.3, fill="#6b7078")
    for y in (0.45, 1.0):
        s.rect(-w / 2, y, w, 0.16, rx=0.04, fill="#b9bec4", stroke="#5f646b", stroke_width=0.02)


def tyre_wall(s, rng, w=3.0):
    for row in range(3):
        n = int(w / 0.6)
        for k in range(n):
            x = -w / 2 + 0.3 + k * 0.6 + (0.3 if row % 2 else 0)
            if x > w / 2 - 0.2:
                continue
            y = 0.25 + row * 0.42
            s.ellipse(x, y, 0.3, 0.22, fill="#1c1d20", stroke="#0b0b0c", stroke_width=0.02)
            s.ellipse(x, y + 0.02, 0.12, 0.07, fill="#3a3d42")
    s.rect(-w / 2, 1.12, w, 0.12, fill="#e8e8e8")
    for k in range(int(w / 0.5)):
        if k % 2 == 0:
            s.rect(-w / 2 + k * 0.5, 1.12, 0.5, 0.12, fill="#c8302a")


def cone(s, rng):
    s.rect(-0.2, 0, 0.4, 0.05, rx=0.01, fill="#e8532a")
    s.shape([(-0.14, 0.05, 0.01), (0.14, 0.05, 0.01), (0.03, 0.7, 0.02), (-0.03, 0.7, 0.02)], fill="#ff6a2a")
    s.shape([(-0.1, 0.28, 0), (0.1, 0.28, 0), (0.08, 0.38, 0), (-0.08, 0.38, 0)], fill="#f4f4f0")


SCENERY = [
    ("tree_round", SCENERY_PPU, (-2.2, 0, 2.2, 5.6), lambda s, r: tree_round(s, r)),
    ("tree_pine", SCENERY_PPU, (-1.8, 0, 1.8, 7.0), lambda s, r: tree_pine(s, r)),
    ("tree_palm", SCENERY_PPU, (-1.8, 0, 2.8, 7.6), lambda s, r: palm(s, r)),
    ("lamp_post", SCENERY_PPU, (-0.3, 0, 1.7, 7.5), lambda s, r: lamp_post(s, r)),
    ("billboard_tyres", SCENERY_PPU, (-3.2, 0, 3.2, 6.8), lambda s, r: billboard(s, r, 0)),
    ("billboard_soda", SCENERY_PPU, (-3.2, 0, 3.2, 6.8), lambda s, r: billboard(s, r, 1)),
    ("billboard_oil", SCENERY_PPU, (-3.2, 0, 3.2, 6.8), lambda s, r: billboard(s, r, 2)),
    ("stands", SCENERY_PPU, (-5.3, 0, 5.3, 4.7), lambda s, r: stands(s, r)),
    ("building_tower", BUILDING_PPU, (-4.8, 0, 4.8, 29.8), lambda s, r: building(s, r, 0)),
    ("building_apartments", BUILDING_PPU, (-6.3, 0, 6.3, 15.6), lambda s, r: building(s, r, 1)),
    ("building_warehouse", BUILDING_PPU, (-8.1, 0, 8.1, 8.7), lambda s, r: building(s, r, 2)),
    ("building_shop", BUILDING_PPU, (-4.2, 0, 4.2, 6.2), lambda s, r: building(s, r, 3)),
    ("fence", SCENERY_PPU, (-2.6, 0, 2.6, 1.35), lambda s, r: fence(s, r)),
    ("tyre_wall", SCENERY_PPU, (-1.6, 0, 1.6, 1.3), lambda s, r: tyre_wall(s, r)),
    ("cone", SCENERY_PPU, (-0.22, 0, 0.22, 0.72), lambda s, r: cone(s, r)),
]


def scenery(out):
    recs = []
    for i, (name, ppu, box, fn) in enumerate(SCENERY):
        # phones refuse textures above 2048 pixels a side
        ppu = min(ppu, int(2040 / max(box[2] - box[0], box[3] - box[1])))
        p = WorldPanel(box, ppu, margin_px=2)
        fn(p.svg, Rng(100 + i))
        rel = out.picture(f"{FOLDER}/Scenery/{name}.png", p.svg)
        rec = _record(out, rel, p, ppu, id=name, size=p.size)
        if name == "lamp_post":
            rec["lightPoint"] = [1.25, 7.1]
        recs.append(rec)
    return recs


def glow(out):
    s = Svg(256, 256)
    g = s.radial([(0, "#ffffff", 1), (0.15, "#ffffff", 0.8), (0.45, "#ffffff", 0.25), (1, "#ffffff", 0)])
    s.circle(128, 128, 128, fill=g)
    a = out.picture(f"{FOLDER}/light_glow.png", s, sprite={"pivot": [0.5, 0.5], "pixelsPerUnit": 256})
    s = Svg(512, 192)
    g = s.linear([(0, "#ffffff", 0.85), (0.4, "#ffffff", 0.3), (1, "#ffffff", 0)], 0, 0, 1, 0)
    blur = s.blur(8, 0.2)
    s.path("M0 86L512 0L512 192L0 106Z", fill=g, filter=blur)
    b = out.picture(f"{FOLDER}/light_beam.png", s, sprite={"pivot": [0.0, 0.5], "pixelsPerUnit": 128})
    return ({"file": loc(a), "pixels": [256, 256], "pivot": [0.5, 0.5], "note": "white, tint and scale freely"},
            {"file": loc(b), "pixels": [512, 192], "pivot": [0.0, 0.5], "note": "head-light cone along +x"})


def build(out):
    day = sky_day(out)
    desert_day = sky_day(out, "sky_day_desert")
    night = sky_night(out)
    cap = road_cap(out)
    fill = ground_fill(out)
    others = {g: {"roadCap": road_cap(out, g), "fill": ground_fill(out, g)} for g in GROUNDS if g != "dirt"}
    start = line_marking(out, "start_line", False)
    finish = line_marking(out, "finish_line", True)
    tree = start_tree(out)
    gantry = finish_gantry(out)
    sc = scenery(out)
    gl, beam = glow(out)
    manifest = {
        "skies": {"day": {"file": loc(day), "pixels": [1280, 720]},
                  "night": {"file": loc(night), "pixels": [1280, 720]},
                  "dayDesert": {"file": loc(desert_day), "pixels": [1280, 720]},
                  "note": "stretched over the view; the game tints them with the sky tint"},
        "terrain": dict({"roadCap": cap, "fill": fill}, **others),
        "startLine": start, "finishLine": finish, "startLights": tree, "finishGantry": gantry,
        "scenery": sc,
        "lightGlow": gl, "lightBeam": beam,
    }
    out.write_text(f"{FOLDER}/world.json", dump_json(manifest))
