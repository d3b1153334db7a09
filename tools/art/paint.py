"""Stamps for the paint menu. Brushes and decals are white (the painter multiplies them by the
chosen colour and uses their alpha as the coverage); stickers keep their own colours. Sizes are
in pixels of the car panels they are stamped on (400 pixels per metre)."""
import math

import glyphs
from geom import path_d
from output import dump_json
from svgkit import Svg, num, circle_d, ring_d
from world import Rng

FOLDER = "UI/Paint"
W = "#ffffff"


def poly_d(pts):
    return "M" + "L".join(f"{num(x)} {num(y)}" for x, y in pts) + "Z"


def star_pts(cx, cy, r, ri, n=5, rot=-90):
    return [(cx + (r if i % 2 == 0 else ri) * math.cos(math.radians(rot + 180 * i / n)),
             cy + (r if i % 2 == 0 else ri) * math.sin(math.radians(rot + 180 * i / n))) for i in range(2 * n)]


def text(s, t, x, y, size, fill, anchor="middle", bold=True, max_w=None, **kw):
    if max_w:
        size = min(size, size * max_w / max(1e-6, glyphs.text_width(t, size, bold)))
    s.path(glyphs.text_d(t, x, y, size, bold=bold, anchor=anchor), fill=fill, **kw)
    return size


# --- brushes ----------------------------------------------------------------------------------

def brush_soft(size):
    s = Svg(size, size)
    g = s.radial([(0, W, 1), (0.35, W, 0.75), (0.7, W, 0.25), (1, W, 0)])
    s.circle(size / 2, size / 2, size / 2, fill=g)
    return s


def brush_hard(size):
    s = Svg(size, size)
    s.circle(size / 2, size / 2, size / 2 - 1, fill=W)
    return s


def brush_spray(size):
    s = Svg(size, size)
    rng = Rng(41)
    c = size / 2
    for k in range(220):
        r = (rng.next() ** 0.7) * (c - 3)
        a = rng.range(0, 2 * math.pi)
        s.circle(c + r * math.cos(a), c + r * math.sin(a), rng.range(0.6, 1.8), fill=W,
                 fill_opacity=f"{0.4 + 0.6 * rng.next():.3f}")
    return s


def brush_square(size):
    s = Svg(size, size)
    s.rect(2, 2, size - 4, size - 4, rx=3, fill=W)
    return s


def brush_streak(size):
    s = Svg(size * 2, size // 2)
    g = s.linear([(0, W, 0), (0.2, W, 1), (0.8, W, 1), (1, W, 0)], 0, 0, 1, 0)
    s.ellipse(size, size / 4, size - 2, size / 4 - 2, fill=g)
    return s


# --- decals (white) -------------------------------------------------------------------------

def flames(s, w, h, tongues, seed, sharp=False):
    """Hot-rod flames licking to the left (towards the back of a car facing right): a rounded
    base on the right and separate tongues of varied length whose tips curl upwards. One path,
    so overlapping tongues merge without seams."""
    rng = Rng(seed)
    bx = w * 0.84
    top, bottom = h * 0.1, h * 0.9
    band = (bottom - top) / tongues
    d = ""
    for i in range(tongues):
        y0 = top + band * i + band * 0.08
        y1 = top + band * (i + 1) + band * 0.3
        th = y1 - y0
        L = (w * 0.82) * rng.range(0.5, 1.0) * (1.0 - 0.3 * abs(i - (tongues - 1) / 2) / tongues)
        tx, ty = bx - L, y0 - th * (0.35 if sharp else 0.55) * rng.range(0.6, 1.0)
        if sharp:
            d += (f"M{num(bx + 4)} {num(y0)}Q{num(bx - L * 0.45)} {num(y0 + th * 0.1)} {num(tx)} {num(ty)}"
                  f"Q{num(bx - L * 0.5)} {num(y1 - th * 0.1)} {num(bx + 4)} {num(y1)}Z")
        else:
            d += (f"M{num(bx + 4)} {num(y0)}C{num(bx - L * 0.4)} {num(y0 - th * 0.05)} {num(tx + L * 0.3)} "
                  f"{num(ty + th * 0.05)} {num(tx)} {num(ty)}C{num(tx + L * 0.35)} {num(ty + th * 0.5)} "
                  f"{num(bx - L * 0.5)} {num(y1 + th * 0.05)} {num(bx + 4)} {num(y1)}Z")
    # the base runs the same way round as the tongues, so the union has no holes
    d += (f"M{num(bx - 10)} {num(top + 4)}L{num(bx - 10)} {num(bottom)}L{num(bx)} {num(bottom + band * 0.3)}"
          f"C{num(w - 4)} {num(bottom + band * 0.3)} {num(w - 4)} {num(top)} {num(bx)} {num(top)}Z")
    s.path(d, fill=W)


def decal_flames(s):
    flames(s, 512, 256, 5, 5)


def decal_flames_sharp(s):
    flames(s, 512, 256, 5, 9, sharp=True)


def decal_stripes(s):
    for y, h in ((40, 60), (124, 60)):
        s.rect(0, y, 512, h, fill=W)


def decal_speed_lines(s):
    for i, (y, h, x0) in enumerate(((30, 26, 40), (74, 34, 0), (126, 26, 70), (168, 18, 120))):
        s.path(f"M{x0} {y}H500L512 {y + h / 2}L500 {y + h}H{x0}L{x0 + 40} {y + h / 2}Z", fill=W)


def decal_roundel(s, number="7"):
    """A ring around a disc with the number cut out of it."""
    s.path(circle_d(128, 128, 124) + circle_d(128, 128, 104, ccw=True), fill=W, fill_rule="evenodd")
    t = glyphs.text_d(number, 128, 128 + 58, 160, anchor="middle")
    s.path(circle_d(128, 128, 92) + t, fill=W, fill_rule="evenodd")


def decal_number(s, number="23"):
    size = 230
    t = glyphs.text_d(number, 192, 210, size, anchor="middle")
    s.path(t, fill="none", stroke=W, stroke_width=28, stroke_linejoin="round")
    s.path(t, fill=W)


def decal_number_box(s, number="88"):
    t = glyphs.text_d(number, 128, 128 + 62, 170, anchor="middle")
    s.path("M40 8H216A32 32 0 0 1 248 40V216A32 32 0 0 1 216 248H40A32 32 0 0 1 8 216V40A32 32 0 0 1 40 8Z" + t,
           fill=W, fill_rule="evenodd")


def decal_star(s):
    s.path(poly_d(star_pts(128, 136, 124, 50)), fill=W, stroke=W, stroke_width=10, stroke_linejoin="round")


def decal_star_trail(s):
    for (x, r) in ((400, 90), (240, 62), (110, 40)):
        s.path(poly_d(star_pts(x, 110, r, r * 0.42, rot=-80)), fill=W, stroke=W, stroke_width=6,
               stroke_linejoin="round")
    s.path("M20 100H330L300 120H20Z", fill=W, fill_opacity=0.5)


def decal_tribal_swirl(s):
    d = ("M20 200C60 120 140 90 230 110C300 126 330 180 300 220C280 245 240 240 236 214C232 190 262 186 270 200"
         "C276 170 250 150 220 150C160 150 110 190 90 250C150 200 220 230 260 260C180 250 120 270 70 300"
         "C90 250 60 220 20 200Z"
         "M300 130C360 80 430 70 500 96C450 110 410 130 380 170C370 140 340 130 300 130Z"
         "M320 250C380 250 440 220 480 170C476 230 430 280 360 290C350 270 340 260 320 250Z")
    s.path(d, fill=W)


def decal_tribal_spikes(s):
    half = [(256, 20), (296, 90), (400, 40), (350, 120), (500, 128), (350, 136), (400, 216), (296, 166),
            (256, 236)]
    pts = half + [(512 - x, y) for x, y in reversed(half[1:-1])]
    s.path(poly_d(pts) + circle_d(256, 128, 34, ccw=True), fill=W, fill_rule="evenodd", stroke=W, stroke_width=8,
           stroke_linejoin="round")


def decal_lightning(s):
    s.path(poly_d([(300, 6), (120, 150), (220, 150), (150, 250), (380, 96), (270, 96), (360, 6)]), fill=W,
           stroke=W, stroke_width=8, stroke_linejoin="round")


def decal_checker(s):
    for i in range(16):
        for j in range(4):
            if (i + j) % 2 == 0:
                a = max(0.0, min(1.0, (i + 1) / 8))
                s.rect(i * 32, j * 32, 32, 32, fill=W, fill_opacity=f"{a:.3f}")


def decal_chevrons(s):
    for k in range(4):
        x = 40 + k * 110
        s.path(poly_d([(x, 10), (x + 70, 10), (x + 160, 128), (x + 70, 246), (x, 246), (x + 90, 128)]), fill=W,
               fill_opacity=f"{1.0 - 0.2 * k:.2f}")


def decal_splatter(s):
    rng = Rng(77)
    c = 192
    pts = []
    for i in range(28):
        a = 2 * math.pi * i / 28
        r = 110 + (40 if i % 2 else -10) * rng.next()
        pts.append((c + r * math.cos(a), c + r * math.sin(a), 30))
    s.path(path_d(pts), fill=W)
    for k in range(22):
        a = rng.range(0, 2 * math.pi)
        r = rng.range(150, 185)
        s.circle(c + r * math.cos(a), c + r * math.sin(a), rng.range(4, 14), fill=W)


def decal_wings(s):
    s.path(circle_d(256, 128, 50) + glyphs.text_d("R", 256, 128 + 28, 80, anchor="middle"), fill=W,
           fill_rule="evenodd")
    for side in (1, -1):
        feathers = []
        for k in range(5):
            y = 70 + k * 26
            L = 200 - k * 28
            x0 = 256 + side * 40
            feathers.append(f"M{num(x0)} {y}L{num(x0 + side * L)} {y - 14 + k * 2}L{num(x0 + side * (L - 30))} {y + 18}"
                            f"L{num(x0)} {y + 20}Z")
        s.path("".join(feathers), fill=W)


def decal_shark_teeth(s):
    d = "M0 0H512V40"
    for k in range(8):
        x = 512 - k * 64
        d += f"L{x - 32} {200 if k % 2 == 0 else 170}L{x - 64} 40"
    s.path(d + "H0Z", fill=W)


DECALS = [
    ("flames", (512, 256), decal_flames),
    ("flames_sharp", (512, 256), decal_flames_sharp),
    ("stripes_double", (512, 224), decal_stripes),
    ("speed_lines", (512, 200), decal_speed_lines),
    ("number_roundel_7", (256, 256), lambda s: decal_roundel(s, "7")),
    ("number_23", (384, 256), lambda s: decal_number(s, "23")),
    ("number_box_88", (256, 256), lambda s: decal_number_box(s, "88")),
    ("star", (256, 256), decal_star),
    ("stars_trail", (512, 224), decal_star_trail),
    ("tribal_swirl", (512, 320), decal_tribal_swirl),
    ("tribal_spikes", (512, 256), decal_tribal_spikes),
    ("lightning", (384, 256), decal_lightning),
    ("checker_band", (512, 128), decal_checker),
    ("chevrons", (512, 256), decal_chevrons),
    ("splatter", (384, 384), decal_splatter),
    ("wings", (512, 256), decal_wings),
    ("shark_teeth", (512, 224), decal_shark_teeth),
]


# --- stickers (full colour) ----------------------------------------------------------------

def plate(s, w, h, fill, stroke, r=24):
    s.rect(6, 6, w - 12, h - 12, rx=r, fill=fill, stroke=stroke, stroke_width=8)


def st_voltread(s):
    plate(s, 384, 160, "#1d1e22", "#ff7a1a")
    s.path(poly_d([(40, 40), (80, 40), (60, 120), (20, 120)]), fill="#ff7a1a")
    text(s, "VOLTREAD", 220, 100, 64, "#ffffff", max_w=270)
    text(s, "PERFORMANCE TYRES", 220, 134, 22, "#ff7a1a", bold=False, max_w=260)


def st_nitrofizz(s):
    s.circle(128, 128, 120, fill="#12324f", stroke="#2fd3ff", stroke_width=10)
    s.path(poly_d([(140, 30), (90, 140), (128, 140), (110, 226), (176, 106), (136, 106), (160, 30)]), fill="#2fd3ff")
    text(s, "NITROFIZZ", 128, 200, 40, "#ffffff", max_w=180)


def st_apex(s):
    plate(s, 384, 160, "#f4c20d", "#1d1e22")
    text(s, "APEX", 130, 108, 80, "#1d1e22", max_w=200)
    s.path(poly_d([(250, 40), (350, 40), (300, 120)]), fill="#c8302a")
    text(s, "MOTOR OIL", 300, 145, 20, "#1d1e22", max_w=120)


def st_turbokat(s):
    s.path("M60 200L40 70L100 110H156L216 70L196 200C180 236 76 236 60 200Z", fill="#2a2b2f", stroke="#ffffff",
           stroke_width=8, stroke_linejoin="round")
    for x in (100, 156):
        s.path(f"M{x - 22} 150Q{x} 126 {x + 22} 150Q{x} 160 {x - 22} 150Z", fill="#ffd23a")
        s.ellipse(x, 148, 4, 9, fill="#1d1e22")
    s.path("M118 178L128 188L138 178Z", fill="#ff8fa3")
    s.rect(14, 214, 228, 44, rx=12, fill="#ff7a1a", stroke="#1d1e22", stroke_width=6)
    text(s, "TURBOKAT", 128, 249, 34, "#1d1e22", max_w=200)


def st_dragclub(s):
    s.path("M128 8L236 40V120C236 190 180 232 128 250C76 232 20 190 20 120V40Z", fill="#1c2029", stroke="#ff7a1a",
           stroke_width=10, stroke_linejoin="round")
    for i in range(4):
        for j in range(4):
            if (i + j) % 2 == 0:
                s.rect(84 + j * 22, 56 + i * 22, 22, 22, fill="#ffffff")
    s.rect(84, 56, 88, 88, fill="none", stroke="#ffffff", stroke_width=3)
    text(s, "DRAG CLUB", 128, 190, 34, "#ffffff", max_w=170)


def st_redline(s):
    plate(s, 384, 128, "#ffffff", "#c8302a", r=14)
    for k in range(3):
        s.path(poly_d([(24 + k * 26, 100), (46 + k * 26, 28), (62 + k * 26, 28), (40 + k * 26, 100)]), fill="#c8302a")
    text(s, "REDLINE", 240, 82, 62, "#c8302a", max_w=240)
    text(s, "RACING", 240, 110, 22, "#1d1e22", bold=False, max_w=200)


def st_kitsune(s):
    s.path("M128 240L40 120L30 24L92 78H164L226 24L216 120Z", fill="#ff7a1a", stroke="#1d1e22", stroke_width=8,
           stroke_linejoin="round")
    s.path("M128 240L70 150L128 170L186 150Z", fill="#ffffff")
    s.path("M46 48L84 84L56 104Z M210 48L172 84L200 104Z", fill="#ffffff")
    for x in (96, 160):
        s.path(f"M{x - 20} 128L{x + 20} 120L{x + 4} 136Z", fill="#1d1e22")
    s.circle(128, 226, 10, fill="#1d1e22")


def st_sparko(s):
    plate(s, 384, 144, "#2f6fd0", "#ffffff")
    s.rect(40, 56, 60, 36, rx=8, fill="#ffffff")
    s.rect(100, 64, 30, 20, fill="#c9ced6")
    s.path("M130 74L160 74M150 62L166 74L150 86", stroke="#ffd23a", stroke_width=8, fill="none",
           stroke_linecap="round", stroke_linejoin="round")
    text(s, "SPARKO", 270, 96, 60, "#ffffff", max_w=190)


def st_grippa(s):
    plate(s, 384, 144, "#1d1e22", "#c8302a")
    s.path(ring_d(80, 72, 44, 20), fill="#9aa0a8")
    s.path("M80 26A46 46 0 0 1 124 58L104 66A24 24 0 0 0 80 48Z", fill="#c8302a")
    text(s, "GRIPPA", 250, 90, 58, "#ffffff", max_w=200)
    text(s, "BRAKES", 250, 118, 20, "#c8302a", bold=False, max_w=120)


def st_lucky13(s):
    s.rect(30, 30, 196, 196, rx=36, fill="#ffffff", stroke="#1d1e22", stroke_width=10, transform="rotate(-10 128 128)")
    text(s, "13", 128, 160, 110, "#c8302a", transform="rotate(-10 128 128)")
    for x, y in ((70, 70), (186, 186)):
        s.circle(x, y, 12, fill="#1d1e22", transform="rotate(-10 128 128)")


def st_rocket(s):
    s.path("M128 14C170 50 180 120 164 180H92C76 120 86 50 128 14Z", fill="#e8e8e8", stroke="#1d1e22", stroke_width=7)
    s.circle(128, 96, 22, fill="#33c8ff", stroke="#1d1e22", stroke_width=6)
    s.path("M92 150L56 200L96 190Z M164 150L200 200L160 190Z", fill="#c8302a", stroke="#1d1e22", stroke_width=6,
           stroke_linejoin="round")
    s.path("M104 184Q128 250 152 184Z", fill="#ffb31a")
    s.path("M114 184Q128 224 142 184Z", fill="#ffef9a")


def st_helmet(s):
    s.path("M30 150C30 70 90 30 150 30C210 30 240 80 240 130V170H120L100 210H40Z", fill="#ffffff", stroke="#1d1e22",
           stroke_width=8, stroke_linejoin="round")
    s.path("M120 100H236V160H126Z", fill="#1e2a3a")
    s.path("M40 120C60 70 110 46 160 44", fill="none", stroke="#c8302a", stroke_width=16)
    s.path("M46 150C70 100 120 74 170 72", fill="none", stroke="#2f6fd0", stroke_width=12)


def st_v8(s):
    g = s.linear([(0, "#ffffff", 1), (0.5, "#9aa0a8", 1), (1, "#e6e8ea", 1)])
    s.path("M20 40H236L216 216H40Z", fill=g, stroke="#1d1e22", stroke_width=8, stroke_linejoin="round")
    text(s, "V8", 128, 160, 120, "#c8302a", max_w=170)
    text(s, "POWER", 128, 200, 30, "#1d1e22", max_w=120)


def st_plate(s):
    plate(s, 384, 112, "#f4f4f0", "#1d1e22", r=12)
    s.rect(14, 14, 40, 84, rx=6, fill="#2f6fd0")
    text(s, "FAST 01", 220, 82, 60, "#1d1e22", max_w=290)


def st_no1(s):
    s.path(poly_d(star_pts(128, 132, 120, 60, n=12)), fill="#f4c20d", stroke="#b8860b", stroke_width=6)
    s.circle(128, 132, 70, fill="#ffffff", stroke="#b8860b", stroke_width=6)
    text(s, "No.1", 128, 152, 56, "#1d1e22", max_w=120)


STICKERS = [
    ("voltread", (384, 160), st_voltread),
    ("nitrofizz", (256, 256), st_nitrofizz),
    ("apex_oil", (384, 160), st_apex),
    ("turbokat", (256, 264), st_turbokat),
    ("drag_club", (256, 256), st_dragclub),
    ("redline_racing", (384, 128), st_redline),
    ("kitsune_tuning", (256, 256), st_kitsune),
    ("sparko", (384, 144), st_sparko),
    ("grippa_brakes", (384, 144), st_grippa),
    ("lucky_13", (256, 256), st_lucky13),
    ("rocket", (256, 256), st_rocket),
    ("helmet", (256, 240), st_helmet),
    ("v8_power", (256, 240), st_v8),
    ("number_plate", (384, 112), st_plate),
    ("number_one", (256, 256), st_no1),
]

BRUSHES = [
    ("soft_round", lambda: brush_soft(96)),
    ("hard_round", lambda: brush_hard(96)),
    ("soft_round_small", lambda: brush_soft(40)),
    ("hard_round_small", lambda: brush_hard(40)),
    ("spray", lambda: brush_spray(112)),
    ("square", lambda: brush_square(64)),
    ("streak", lambda: brush_streak(96)),
]


def build(out):
    manifest = {"note": "brushes and decals are white and take the paint colour; stickers keep their colours",
                "pixelsPerUnit": 400, "brushes": [], "decals": [], "stickers": []}
    for name, fn in BRUSHES:
        s = fn()
        out.picture(f"{FOLDER}/Brushes/{name}.png", s, sprite={"pivot": [0.5, 0.5], "pixelsPerUnit": 400})
        manifest["brushes"].append({"id": name, "file": f"Brushes/{name}.png", "pixels": [s.width, s.height]})
    for group, items, key in (("Decals", DECALS, "decals"), ("Stickers", STICKERS, "stickers")):
        for name, (w, h), fn in items:
            s = Svg(w, h)
            fn(s)
            out.picture(f"{FOLDER}/{group}/{name}.png", s, sprite={"pivot": [0.5, 0.5], "pixelsPerUnit": 400})
            manifest[key].append({"id": name, "file": f"{group}/{name}.png", "pixels": [w, h]})
    out.write_text(f"{FOLDER}/paint.json", dump_json(manifest))
