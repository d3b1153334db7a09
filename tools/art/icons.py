"""Menu icons, white on transparent so the interface can tint them: one for each of the 29 part
tags (named by their save strings), the paint modes, the performance parts and the general
interface. Part icons show a car in outline with the part in question filled."""
import math

import glyphs
from geom import path_d, wheel_arch, rotate
from output import dump_json
from svgkit import Svg, num, ring_d, circle_d

FOLDER = "UI/Icons"
SIZE = 128
W = "#ffffff"
DIM = 0.32

# --- the icon car, in metres (y up), placed by CAR_XF --------------------------------------

CAR_XF = "translate(64 92) scale(26 -26)"
RW, FW, WR = -1.3, 1.3, 0.36


def car_body():
    pts = [(-1.75, 0.56, 0.0), (-1.75, 0.28, 0.0)]
    pts += wheel_arch(RW, WR, WR + 0.07, 0.28)
    pts += wheel_arch(FW, WR, WR + 0.07, 0.28)
    pts += [(1.75, 0.28, 0.0), (1.75, 0.56, 0.0), (2.08, 0.58, 0.05), (2.02, 0.78, 0.12), (1.05, 0.93, 0.18),
            (0.35, 1.30, 0.22), (-0.80, 1.30, 0.22), (-1.55, 0.95, 0.2), (-2.08, 0.86, 0.1), (-2.08, 0.58, 0.05)]
    return pts


WINDOWS = [[(0.88, 0.96, 0.04), (0.32, 1.22, 0.06), (-0.18, 1.22, 0.03), (-0.18, 0.96, 0.02)],
           [(-0.28, 0.96, 0.02), (-0.28, 1.22, 0.03), (-0.74, 1.22, 0.06), (-1.28, 0.97, 0.04)]]
FRONT_BUMPER = [(1.72, 0.58, 0.0), (2.08, 0.58, 0.04), (2.14, 0.42, 0.06), (2.10, 0.18, 0.05), (1.72, 0.18, 0.0)]
BACK_BUMPER = [(-1.72, 0.58, 0.0), (-2.08, 0.58, 0.04), (-2.14, 0.42, 0.06), (-2.10, 0.18, 0.05), (-1.72, 0.18, 0.0)]
SKIRT = [(-0.86, 0.30, 0.02), (0.86, 0.30, 0.02), (0.84, 0.14, 0.03), (-0.84, 0.14, 0.03)]
SPOILER = [(-2.20, 1.16, 0.03), (-1.45, 1.12, 0.03), (-1.5, 1.24, 0.03), (-2.22, 1.30, 0.03)]
HOOD_SCOOP = [(1.05, 0.92, 0.0), (1.10, 1.10, 0.04), (1.55, 1.02, 0.06), (1.75, 0.86, 0.0)]
ROOF_SCOOP = [(-0.55, 1.28, 0.0), (-0.45, 1.50, 0.05), (0.05, 1.48, 0.08), (0.2, 1.28, 0.0)]
HEAD = [(2.06, 0.80, 0.03), (1.80, 0.84, 0.03), (1.78, 0.70, 0.03), (2.05, 0.66, 0.03)]
TRUNK = [(-1.52, 0.96, 0.08), (-2.08, 0.86, 0.08), (-2.08, 0.66, 0.0), (-1.50, 0.70, 0.0)]
HOOD = [(1.05, 0.93, 0.12), (2.02, 0.78, 0.1), (2.06, 0.64, 0.0), (1.10, 0.70, 0.0)]


def open_car(s, focus=None):
    """focus (x, y, pixels per metre): centre the icon on that point of the car."""
    if focus:
        x, y, k = focus
        s.open(transform=f"translate({num(64 - x * k)} {num(64 + y * k)}) scale({num(k)} {num(-k)})")
    else:
        s.open(transform=CAR_XF)


def car(s, filled=False, wheels=True, dim=DIM, windows=True):
    """The icon car: filled white, or outlined and dim when another part is the subject."""
    op = 1.0 if filled else dim
    d = path_d(car_body()) + ("".join(path_d(w) for w in WINDOWS) if windows else "")
    if filled:
        s.path(d, fill=W, fill_rule="evenodd")
    else:
        s.path(d, fill=W, fill_opacity=op * 0.55, fill_rule="evenodd", stroke=W, stroke_opacity=op * 1.6,
               stroke_width=0.07, stroke_linejoin="round")
    if wheels:
        for x in (RW, FW):
            s.path(ring_d(x, WR, WR, WR * 0.45), fill=W, fill_opacity=1.0 if filled else op * 1.8)


def part(s, pts, **kw):
    s.path(path_d(pts), fill=W, stroke=W, stroke_width=0.05, stroke_linejoin="round", **kw)


def part_icon(focus=None):
    def wrap(fn):
        def draw(s):
            open_car(s, focus)
            car(s)
            fn(s)
            s.close()
        return draw
    return wrap


def badge(s, text, x=102, y=100, r=20):
    """A small numbered disc in the corner; the digit is cut out of the disc."""
    d = circle_d(x, y, r) + glyphs.text_d(text, x, y + r * 0.5, r * 1.35, anchor="middle")
    s.path(d, fill=W, fill_rule="evenodd")


def drop(s, cx=64, cy=70, r=34, fill_opacity=1.0):
    d = (f"M{num(cx)} {num(cy - r * 1.55)}C{num(cx + r * 0.5)} {num(cy - r * 0.85)} {num(cx + r)} {num(cy - r * 0.35)} "
         f"{num(cx + r)} {num(cy + r * 0.1)}A{num(r)} {num(r)} 0 0 1 {num(cx - r)} {num(cy + r * 0.1)}"
         f"C{num(cx - r)} {num(cy - r * 0.35)} {num(cx - r * 0.5)} {num(cy - r * 0.85)} {num(cx)} {num(cy - r * 1.55)}Z")
    s.path(d, fill=W, fill_opacity=fill_opacity)
    return d


def rim(s, cx=64, cy=64, r=50, spokes=5):
    s.path(ring_d(cx, cy, r, r * 0.84), fill=W)
    for i in range(spokes):
        a = math.radians(-90 + 360 * i / spokes)
        sp = rotate([(r * 0.2, -r * 0.1, 0), (r * 0.86, -r * 0.07, 0), (r * 0.86, r * 0.07, 0), (r * 0.2, r * 0.1, 0)],
                    math.degrees(a))
        s.path(path_d([(cx + x, cy + y, 0) for x, y, _ in sp]), fill=W)
    s.path(ring_d(cx, cy, r * 0.26, r * 0.12), fill=W)


def arrow_arc(s, cx, cy, r, a0, a1, width=10, head=16):
    """A curved arrow along a circle from a0 to a1 (degrees, y down, clockwise positive)."""
    pts = [(cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a))) for a in
           [a0 + (a1 - a0) * i / 24 for i in range(25)]]
    d = "M" + "L".join(f"{num(x)} {num(y)}" for x, y in pts)
    s.path(d, fill="none", stroke=W, stroke_width=width, stroke_linecap="round", stroke_linejoin="round")
    ex, ey = pts[-1]
    px, py = pts[-2]
    ux, uy = ex - px, ey - py
    L = math.hypot(ux, uy)
    ux, uy = ux / L, uy / L
    nx, ny = -uy, ux
    tip = (ex + ux * head * 0.9, ey + uy * head * 0.9)
    s.path(f"M{num(tip[0])} {num(tip[1])}L{num(ex + nx * head)} {num(ey + ny * head)}"
           f"L{num(ex - nx * head)} {num(ey - ny * head)}Z", fill=W, stroke=W, stroke_width=3, stroke_linejoin="round")


def line(s, x0, y0, x1, y1, w=10, **kw):
    s.line(x0, y0, x1, y1, stroke=W, stroke_width=w, stroke_linecap="round", **kw)


def poly(s, pts, **kw):
    s.path("M" + "L".join(f"{num(x)} {num(y)}" for x, y in pts) + "Z", fill=W, **kw)


# --- part tags ----------------------------------------------------------------------------

def i_body(s):
    open_car(s)
    car(s, filled=True)
    s.close()


@part_icon((-0.2, 1.0, 40))
def i_glasses(s):
    for w in WINDOWS:
        part(s, w)


@part_icon((1.45, 0.62, 52))
def i_front_bumper(s):
    part(s, FRONT_BUMPER)


@part_icon((-1.45, 0.62, 52))
def i_back_bumper(s):
    part(s, BACK_BUMPER)


@part_icon((0.0, 0.55, 36))
def i_side_skirt(s):
    part(s, SKIRT)


@part_icon((-1.55, 0.95, 48))
def i_spoiler(s):
    part(s, SPOILER)
    for x in (-1.95, -1.62):
        s.rect(x, 0.92, 0.1, 0.24, fill=W)


@part_icon((-0.2, 1.05, 46))
def i_roof_scoop(s):
    part(s, ROOF_SCOOP)


@part_icon((1.3, 0.85, 48))
def i_hood_scoop(s):
    part(s, HOOD_SCOOP)


@part_icon((1.65, 0.72, 50))
def i_lights(s):
    part(s, HEAD)
    for a in (-12, 8, 28):
        r0, r1 = 0.35, 0.85
        t = math.radians(a)
        s.line(2.15 + r0 * math.cos(t) - 0.3, 0.74 + r0 * math.sin(t), 2.15 + r1 * math.cos(t) - 0.3,
               0.74 + r1 * math.sin(t), stroke=W, stroke_width=0.12, stroke_linecap="round")


def i_neon(s):
    g = s.radial([(0, W, 1), (0.6, W, 0.45), (1, W, 0)])
    s.ellipse(64, 104, 60, 14, fill=g)
    open_car(s)
    car(s)
    s.close()
    s.rect(18, 101, 92, 6, rx=3, fill=W)


@part_icon((-1.55, 0.78, 50))
def i_trunk(s):
    part(s, TRUNK)


def i_details(s, n=None):
    open_car(s, (0.3, 0.85, 40))
    car(s)
    part(s, [(0.86, 0.96, 0.02), (0.96, 1.02, 0.04), (0.78, 1.12, 0.04), (0.62, 1.07, 0.04), (0.66, 0.96, 0.02)])
    s.rect(0.05, 0.80, 0.42, 0.09, rx=0.04, fill=W)
    s.rect(-1.0, 0.80, 0.42, 0.09, rx=0.04, fill=W)
    s.close()
    if n:
        badge(s, str(n), 104, 30, 20)


def i_wheels(s):
    open_car(s)
    car(s, wheels=False)
    for x in (RW, FW):
        s.path(ring_d(x, WR, WR + 0.05, WR * 0.45), fill=W)
    s.close()


def i_suspensions(s):
    pts = []
    for i in range(0, 121):
        t = i / 120
        y = 22 + 84 * t
        x = 64 + 28 * math.sin(t * 5 * 2 * math.pi)
        pts.append((x, y))
    s.path("M" + "L".join(f"{num(x)} {num(y)}" for x, y in pts), fill="none", stroke=W, stroke_width=9,
           stroke_linecap="round", stroke_linejoin="round")
    s.rect(24, 10, 80, 12, rx=6, fill=W)
    s.rect(24, 106, 80, 12, rx=6, fill=W)


def i_suspensions_angle(s):
    s.open(transform="rotate(-14 64 80) translate(8 6) scale(0.85)")
    open_car(s)
    car(s, filled=True)
    s.close()
    s.close()
    s.path("M10 114L118 114", stroke=W, stroke_width=6, stroke_linecap="round")
    arrow_arc(s, 14, 114, 44, -2, -30, width=5, head=8)


def i_rim_size(s):
    rim(s, 58, 64, 40)
    line(s, 108, 18, 108, 110, w=6)
    poly(s, [(108, 8), (118, 24), (98, 24)])
    poly(s, [(108, 120), (118, 104), (98, 104)])


def i_wheel_rim(s):
    rim(s)


def i_wheel_spinning_rim(s):
    rim(s, r=36, spokes=3)
    arrow_arc(s, 64, 64, 52, 200, 320, width=7, head=11)
    arrow_arc(s, 64, 64, 52, 20, 140, width=7, head=11)


def i_color(n):
    def draw(s):
        drop(s, 58, 74, 34)
        badge(s, str(n), 100, 100, 20)
    return draw


def i_speakers(s):
    poly(s, [(18, 48), (40, 48), (66, 24), (66, 104), (40, 80), (18, 80)], stroke=W, stroke_width=4,
         stroke_linejoin="round")
    for r in (22, 40):
        s.path(f"M{76} {64 - r * 0.8}A{r} {r} 0 0 1 {76} {64 + r * 0.8}", fill="none", stroke=W, stroke_width=8,
               stroke_linecap="round", transform=f"translate({r * 0.4} 0)")


def bike_silhouette(s, opacity=1.0):
    s.path(ring_d(30, 86, 22, 12), fill=W, fill_opacity=opacity)
    s.path(ring_d(100, 86, 22, 12), fill=W, fill_opacity=opacity)
    poly(s, [(30, 86), (52, 56), (84, 52), (100, 86), (92, 88), (80, 62), (56, 66), (38, 90)], fill_opacity=opacity)
    poly(s, [(46, 50), (86, 44), (100, 34), (108, 40), (96, 56), (52, 60)], fill_opacity=opacity)
    line(s, 94, 40, 102, 84, w=7)


def i_motorbike_color(s):
    bike_silhouette(s, 0.45)
    drop(s, 96, 46, 16)


def beetle_body():
    pts = [(-1.9, 0.3, 0.0), (-1.95, 0.7, 0.4), (-1.1, 1.45, 0.9), (0.2, 1.52, 0.8), (1.2, 0.95, 0.3),
           (1.9, 0.78, 0.2), (2.0, 0.34, 0.05)]
    return pts


BEETLE_XF = "translate(64 94) scale(26 -26)"


def beetle(s, highlight):
    s.open(transform=BEETLE_XF)
    s.path(path_d(beetle_body()), fill=W, fill_opacity=0.18, stroke=W, stroke_opacity=0.5, stroke_width=0.07)
    fenders = {"front": [(0.75, 0.3, 0), (0.85, 0.85, 0.3), (1.7, 0.85, 0.25), (1.95, 0.3, 0)],
               "back": [(-1.85, 0.3, 0), (-1.75, 0.95, 0.35), (-0.85, 0.95, 0.3), (-0.7, 0.3, 0)]}
    for name, f in fenders.items():
        s.path(path_d(f), fill=W, fill_opacity=1.0 if highlight == name + "_fender" else 0.3)
    if highlight == "trunk":
        s.path(path_d([(1.15, 0.97, 0.2), (1.9, 0.8, 0.15), (1.95, 0.62, 0), (1.1, 0.7, 0)]), fill=W)
    if highlight == "hood":
        s.path(path_d([(-1.92, 0.66, 0.2), (-1.6, 1.1, 0.35), (-1.05, 1.25, 0), (-1.2, 0.7, 0)]), fill=W)
    for x in (-1.28, 1.33):
        s.path(ring_d(x, 0.34, 0.36, 0.16), fill=W, fill_opacity=0.6)
    s.close()


# --- paint ----------------------------------------------------------------------------------

def i_brush(s):
    s.open(transform="rotate(40 64 64)")
    s.rect(56, 8, 16, 62, rx=7, fill=W)
    s.rect(52, 68, 24, 12, rx=3, fill=W)
    s.path("M52 84H76C76 104 70 118 64 122C58 118 52 104 52 84Z", fill=W)
    s.close()


def i_decal(s):
    s.rect(16, 16, 96, 96, rx=14, fill="none", stroke=W, stroke_width=8, stroke_dasharray="14 10")
    star(s, 64, 66, 34, 14)


def star(s, cx, cy, r, ri, points=5, **kw):
    pts = []
    for i in range(points * 2):
        a = math.radians(-90 + 180 * i / points)
        rr = r if i % 2 == 0 else ri
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    poly(s, pts, stroke=W, stroke_width=3, stroke_linejoin="round", **kw)


def i_sticker(s):
    s.path("M18 18H110V78L78 110H18Z", fill=W, fill_opacity=0.9)
    s.path("M110 78L78 110L82 82Z", fill=W, fill_opacity=0.45, stroke=W, stroke_width=3, stroke_linejoin="round")
    star(s, 58, 60, 24, 10, fill_opacity=0.0)
    s.path("M18 18H110V78L78 110H18Z", fill="none", stroke=W, stroke_width=4, stroke_linejoin="round")


def i_eraser(s):
    s.open(transform="rotate(-35 64 64)")
    s.rect(22, 42, 84, 44, rx=8, fill="none", stroke=W, stroke_width=8)
    s.rect(22, 42, 34, 44, rx=8, fill=W)
    s.close()
    line(s, 20, 112, 108, 112, w=6)


def i_clear(s):
    s.rect(20, 24, 88, 10, rx=5, fill=W)
    s.rect(50, 12, 28, 14, rx=5, fill=W)
    d = "".join(f"M{x - 3} 50h6v56h-6Z" for x in (46, 64, 82))
    s.path("M30 38h68v80h-68Z" + d, fill=W, fill_rule="evenodd")


def i_undo(s):
    arrow_arc(s, 64, 70, 38, 0, -200, width=11, head=16)


def i_redo(s):
    arrow_arc(s, 64, 70, 38, 180, 380, width=11, head=16)


def i_color_pick(s):
    s.open(transform="rotate(45 64 64)")
    s.rect(54, 4, 20, 36, rx=9, fill=W)
    s.rect(44, 38, 40, 10, rx=5, fill=W)
    s.path("M56 48H72V100L64 116L56 100Z", fill="none", stroke=W, stroke_width=6, stroke_linejoin="round")
    s.close()


def i_constant(s):
    s.rect(40, 40, 44, 78, rx=10, fill=W)
    s.rect(52, 24, 20, 18, rx=4, fill=W)
    for k, (x, y) in enumerate([(92, 22), (104, 32), (98, 12), (112, 18), (110, 44), (118, 30)]):
        s.circle(x, y, 4 + (k % 2), fill=W)


def i_intensity(s):
    d = drop(s, 64, 72, 36, fill_opacity=0.3)
    clip = s.clip_path("M0 72H128V128H0Z")
    s.open(clip_path=clip)
    s.path(d, fill=W)
    s.close()
    s.path(d, fill="none", stroke=W, stroke_width=5)


def i_palette(s):
    d = ("M64 14C96 14 118 36 118 62C118 80 104 84 94 80C84 76 78 84 82 94C86 106 76 116 60 114C32 112 10 90 10 62"
         "C10 34 34 14 64 14Z")
    holes = "".join(circle_d(x, y, 9, ccw=True) for x, y in ((40, 44), (64, 32), (88, 44), (34, 72)))
    s.path(d + holes, fill=W, fill_rule="evenodd")


# --- performance -------------------------------------------------------------------------

def i_motor(s):
    s.rect(34, 30, 52, 24, rx=4, fill=W)
    s.rect(44, 18, 32, 12, rx=3, fill=W)
    s.rect(96, 62, 18, 30, rx=4, fill=W)
    s.rect(8, 66, 16, 22, rx=4, fill=W)
    s.path("M22 52h74v50h-74Z" + "".join(f"M{x - 3} 60h6v34h-6Z" for x in (40, 56, 72)), fill=W, fill_rule="evenodd")


def i_transmission(s):
    for x in (28, 64, 100):
        line(s, x, 22, x, 106, w=9)
    line(s, 28, 64, 100, 64, w=9)
    for x in (28, 64, 100):
        for y in (22, 106):
            s.circle(x, y, 11, fill=W)


def i_turbo(s):
    s.path(ring_d(58, 70, 46, 34), fill=W)
    s.rect(58, 24, 60, 22, rx=4, fill=W)
    for k in range(7):
        a = 360 * k / 7
        blade = [(0, 0, 0), (20, -4, 0), (28, 6, 0), (8, 8, 0)]
        pts = rotate(blade, a)
        s.path(path_d([(58 + x, 70 + y, 0) for x, y, _ in pts]), fill=W)
    s.circle(58, 70, 8, fill=W)


def i_nitro(s):
    s.rect(54, 14, 20, 18, rx=3, fill=W)
    s.rect(48, 8, 32, 8, rx=3, fill=W)
    s.path("M60 30H68A18 18 0 0 1 86 48V100A18 18 0 0 1 68 118H60A18 18 0 0 1 42 100V48A18 18 0 0 1 60 30Z"
           "M54 56h20v8h-20Z" + "M58 74h12v30h-12Z", fill=W, fill_rule="evenodd")


def i_tires(s):
    notches = ""
    for i in range(18):
        a = 360 * i / 18
        pts = [(64 + 58 * math.cos(math.radians(a + d)), 64 + 58 * math.sin(math.radians(a + d))) for d in (-5, 5)]
        pts += [(64 + 47 * math.cos(math.radians(a + d)), 64 + 47 * math.sin(math.radians(a + d))) for d in (4, -4)]
        notches += "M" + "L".join(f"{num(x)} {num(y)}" for x, y in pts) + "Z"
    s.path(circle_d(64, 64, 54) + notches + circle_d(64, 64, 28), fill=W, fill_rule="evenodd")
    s.path(ring_d(64, 64, 20, 9), fill=W)


# --- general interface -------------------------------------------------------------------

def i_money(s):
    for y in (92, 78, 64):
        s.ellipse(52, y + 10, 38, 13, fill=W, fill_opacity=0.55)
        s.ellipse(52, y, 38, 13, fill=W)
    d = circle_d(88, 46, 30) + glyphs.text_d("$", 88, 60, 40, anchor="middle")
    s.path(d, fill=W, fill_rule="evenodd")


def i_lock(s):
    s.path("M40 58V42A24 24 0 0 1 88 42V58", fill="none", stroke=W, stroke_width=12)
    d = "M26 56H102V116H26Z" + circle_d(64, 80, 9, ccw=True) + "M60 84H68V102H60Z"
    s.path(d, fill=W, fill_rule="evenodd")


def i_tick(s):
    s.path("M20 66L50 96L108 32", fill="none", stroke=W, stroke_width=16, stroke_linecap="round",
           stroke_linejoin="round")


def i_close(s):
    line(s, 28, 28, 100, 100, w=16)
    line(s, 100, 28, 28, 100, w=16)


def i_back(s):
    s.path("M58 22L16 64L58 106", fill="none", stroke=W, stroke_width=14, stroke_linecap="round",
           stroke_linejoin="round")
    line(s, 20, 64, 112, 64, w=14)


def i_arrow(direction):
    def draw(s):
        tr = {"left": "", "right": "rotate(180 64 64)", "up": "rotate(90 64 64)", "down": "rotate(-90 64 64)"}[direction]
        s.open(transform=tr) if tr else s.open()
        s.path("M80 18L36 64L80 110", fill="none", stroke=W, stroke_width=16, stroke_linecap="round",
               stroke_linejoin="round")
        s.close()
    return draw


def i_play(s):
    s.path("M36 18L108 64L36 110Z", fill=W, stroke=W, stroke_width=10, stroke_linejoin="round")


def i_pause(s):
    s.rect(30, 20, 24, 88, rx=6, fill=W)
    s.rect(74, 20, 24, 88, rx=6, fill=W)


def i_restart(s):
    arrow_arc(s, 64, 66, 40, -60, 240, width=12, head=16)


def i_settings(s):
    teeth = 8
    pts = []
    for i in range(teeth * 4):
        a = math.radians(360 * i / (teeth * 4))
        r = 54 if (i % 4) in (1, 2) else 42
        pts.append((64 + r * math.cos(a), 64 + r * math.sin(a)))
    d = "M" + "L".join(f"{num(x)} {num(y)}" for x, y in pts) + "Z" + circle_d(64, 64, 18, ccw=True)
    s.path(d, fill=W, fill_rule="evenodd", stroke=W, stroke_width=2, stroke_linejoin="round")


def i_home(s):
    s.path("M14 62L64 18L114 62", fill="none", stroke=W, stroke_width=12, stroke_linecap="round",
           stroke_linejoin="round")
    s.path("M28 58V112H54V82H74V112H100V58L64 28Z", fill=W)


def i_garage(s):
    s.path("M10 50L64 16L118 50V114H102V60H26V114H10Z", fill=W)
    for y in (68, 82, 96, 110):
        s.rect(32, y - 8, 64, 9, rx=2, fill=W)


def i_multiplayer(s):
    for x in (20, 74):
        s.rect(x, 40, 34, 64, rx=6, fill="none", stroke=W, stroke_width=7)
    for r in (14, 28):
        s.path(f"M{64 - r} {32}A{r} {r} 0 0 1 {64 + r} {32}", fill="none", stroke=W, stroke_width=7,
               stroke_linecap="round", transform=f"translate(0 {r * 0.6})")
    s.circle(64, 40, 6, fill=W)


def i_music(s):
    s.path("M50 92V24L104 12V80", fill="none", stroke=W, stroke_width=10, stroke_linejoin="round")
    s.ellipse(38, 94, 16, 12, fill=W)
    s.ellipse(92, 82, 16, 12, fill=W)


def i_sound(s):
    poly(s, [(14, 48), (36, 48), (62, 24), (62, 104), (36, 80), (14, 80)])
    for r in (18, 34):
        s.path(f"M{74} {64 - r}A{r} {r} 0 0 1 {74} {64 + r}", fill="none", stroke=W, stroke_width=9,
               stroke_linecap="round")


def i_language(s):
    s.circle(64, 64, 48, fill="none", stroke=W, stroke_width=8)
    s.ellipse(64, 64, 20, 48, fill="none", stroke=W, stroke_width=7)
    line(s, 18, 64, 110, 64, w=7)
    s.path("M26 40H102M26 88H102", stroke=W, stroke_width=6)


def i_trophy(s):
    s.path("M34 16H94V44C94 64 80 76 64 76C48 76 34 64 34 44Z", fill=W)
    s.path("M34 26H16C16 48 26 56 38 58M94 26H112C112 48 102 56 90 58", fill="none", stroke=W, stroke_width=8)
    s.rect(56, 74, 16, 20, fill=W)
    s.rect(38, 94, 52, 10, rx=3, fill=W)
    s.rect(30, 104, 68, 12, rx=4, fill=W)


def i_flag(s):
    line(s, 24, 14, 24, 118, w=8)
    for i in range(3):
        for j in range(4):
            if (i + j) % 2 == 0:
                s.rect(28 + j * 20, 18 + i * 20, 20, 20, fill=W)
    s.rect(28, 18, 80, 60, fill="none", stroke=W, stroke_width=4)


def i_info(s):
    d = circle_d(64, 64, 52) + circle_d(64, 36, 8, ccw=True) + "M56 54H72V98H56Z"
    s.path(d, fill=W, fill_rule="evenodd")


def i_cart(s):
    s.path("M8 20H26L40 84H104L116 38H32", fill="none", stroke=W, stroke_width=9, stroke_linejoin="round",
           stroke_linecap="round")
    s.circle(48, 104, 10, fill=W)
    s.circle(96, 104, 10, fill=W)


def i_star(s):
    star(s, 64, 68, 56, 24)


def i_gift(s):
    s.path("M18 48h92v24h-92ZM26 72h76v46h-76Z" + "M60 48h8v70h-8Z", fill=W, fill_rule="evenodd")
    s.path("M64 46C50 20 26 26 36 40C42 48 64 46 64 46C64 46 86 48 92 40C102 26 78 20 64 46Z", fill="none",
           stroke=W, stroke_width=7)


def i_video(s):
    s.path("M10 24h108v76h-108Z" + "M52 44L84 62L52 80Z", fill=W, fill_rule="evenodd")
    s.rect(44, 106, 40, 8, rx=4, fill=W)


def i_plus(s):
    line(s, 64, 20, 64, 108, w=16)
    line(s, 20, 64, 108, 64, w=16)


def i_minus(s):
    line(s, 20, 64, 108, 64, w=16)


def i_shift(direction):
    def draw(s):
        tr = "" if direction == "up" else "rotate(180 64 64)"
        s.open(transform=tr) if tr else s.open()
        s.path("M64 14L112 66H84V114H44V66H16Z", fill=W, stroke=W, stroke_width=6, stroke_linejoin="round")
        s.close()
    return draw


def i_pedal(s):
    d = "M34 12H94L104 112H24Z" + "".join(f"M{36 + 0.05 * (y - 12)} {y}H{92 - 0.05 * (y - 12)}V{y + 6}"
                                         f"H{36 + 0.05 * (y - 12)}Z" for y in (28, 46, 64, 82))
    s.path(d, fill=W, fill_rule="evenodd")


def i_tuning(s):
    s.open(transform="rotate(-45 64 64)")
    s.rect(56, 40, 16, 80, rx=7, fill=W)
    s.path("M40 12A28 28 0 1 0 88 12V34H76V14H52V34H40Z", fill=W)
    s.close()


def i_performance(s):
    s.path("M14 96A54 54 0 1 1 114 96", fill="none", stroke=W, stroke_width=10, stroke_linecap="round")
    for a in range(200, 341, 28):
        x0, y0 = 64 + 40 * math.cos(math.radians(a)), 78 + 40 * math.sin(math.radians(a))
        x1, y1 = 64 + 30 * math.cos(math.radians(a)), 78 + 30 * math.sin(math.radians(a))
        line(s, x0, y0, x1, y1, w=6)
    line(s, 64, 78, 96, 46, w=9)
    s.circle(64, 78, 10, fill=W)


def i_car(s):
    open_car(s)
    car(s, filled=True)
    s.close()


def i_map(s):
    s.path("M64 118C64 118 24 74 24 48A40 40 0 0 1 104 48C104 74 64 118 64 118Z" + circle_d(64, 48, 14, ccw=True),
           fill=W, fill_rule="evenodd")


def i_exit(s):
    s.path("M70 18H24V110H70", fill="none", stroke=W, stroke_width=10, stroke_linejoin="round")
    line(s, 48, 64, 108, 64, w=10)
    s.path("M88 42L112 64L88 86", fill="none", stroke=W, stroke_width=10, stroke_linecap="round",
           stroke_linejoin="round")


def i_bet(s):
    for x, y in [(44, 80), (84, 80), (64, 48)]:
        d = circle_d(x, y, 28) + circle_d(x, y, 16, ccw=True)
        notches = "".join(circle_d(x + 22 * math.cos(math.radians(a)), y + 22 * math.sin(math.radians(a)), 3.5)
                          for a in range(0, 360, 60))
        s.path(d + notches, fill=W, fill_rule="evenodd")


def i_nitro_button(s):
    s.path("M70 8L30 72H60L52 120L100 52H68Z", fill=W, stroke=W, stroke_width=4, stroke_linejoin="round")


PART_ICONS = {
    "body": i_body, "glasses": i_glasses, "front_bumper": i_front_bumper, "back_bumper": i_back_bumper,
    "side_skirt": i_side_skirt, "spoiler": i_spoiler, "roof_scoop": i_roof_scoop, "hood_scoop": i_hood_scoop,
    "wheel_rim": i_wheel_rim, "wheel_spinning_rim": i_wheel_spinning_rim, "lights": i_lights, "neon": i_neon,
    "wheels": i_wheels, "suspensions": i_suspensions, "primary_color": i_color(1), "secondary_color": i_color(2),
    "speakers": i_speakers, "details_01": lambda s: i_details(s, 1), "details_02": lambda s: i_details(s, 2),
    "motorbike_color": i_motorbike_color, "trunk": i_trunk, "suspensions_angle": i_suspensions_angle,
    "details_03": lambda s: i_details(s, 3), "details_04": lambda s: i_details(s, 4), "rim_size": i_rim_size,
    "fusca_trunk": lambda s: beetle(s, "trunk"), "fusca_hood": lambda s: beetle(s, "hood"),
    "fusca_front_fender": lambda s: beetle(s, "front_fender"), "fusca_back_fender": lambda s: beetle(s, "back_fender"),
}
PAINT_ICONS = {"brush": i_brush, "decal": i_decal, "sticker": i_sticker, "eraser": i_eraser, "clear": i_clear,
               "undo": i_undo, "redo": i_redo, "color_pick": i_color_pick, "constant": i_constant,
               "intensity": i_intensity, "palette": i_palette}
PERFORMANCE_ICONS = {"motor": i_motor, "transmission": i_transmission, "turbo": i_turbo, "nitro": i_nitro,
                     "tires": i_tires}
GENERAL_ICONS = {
    "money": i_money, "lock": i_lock, "tick": i_tick, "close": i_close, "back": i_back, "play": i_play,
    "pause": i_pause, "restart": i_restart, "settings": i_settings, "home": i_home, "garage": i_garage,
    "multiplayer": i_multiplayer, "music": i_music, "sound": i_sound, "language": i_language, "trophy": i_trophy,
    "flag": i_flag, "info": i_info, "cart": i_cart, "star": i_star, "gift": i_gift, "video": i_video,
    "plus": i_plus, "minus": i_minus, "arrow_left": i_arrow("left"), "arrow_right": i_arrow("right"),
    "arrow_up": i_arrow("up"), "arrow_down": i_arrow("down"), "shift_up": i_shift("up"),
    "shift_down": i_shift("down"), "pedal": i_pedal, "nitro_button": i_nitro_button, "tuning": i_tuning,
    "performance": i_performance, "car": i_car, "motorbike": lambda s: bike_silhouette(s), "map": i_map,
    "exit": i_exit, "bet": i_bet,
}

SAVE_STRINGS = ["body", "glasses", "front_bumper", "back_bumper", "side_skirt", "spoiler", "roof_scoop",
                "hood_scoop", "wheel_rim", "wheel_spinning_rim", "lights", "neon", "wheels", "suspensions",
                "primary_color", "secondary_color", "speakers", "details_01", "details_02", "motorbike_color",
                "trunk", "suspensions_angle", "details_03", "details_04", "rim_size", "fusca_trunk", "fusca_hood",
                "fusca_front_fender", "fusca_back_fender"]


def build(out):
    assert list(PART_ICONS) == SAVE_STRINGS
    catalogue = {"pixels": [SIZE, SIZE], "pixelsPerUnit": 200, "note": "white: tint freely", "groups": {}}
    for group, table in (("parts", PART_ICONS), ("paint", PAINT_ICONS), ("performance", PERFORMANCE_ICONS),
                         ("general", GENERAL_ICONS)):
        names = []
        for name, fn in table.items():
            s = Svg(SIZE, SIZE)
            fn(s)
            rel = f"{FOLDER}/{group}/{name}.png"
            out.picture(rel, s, sprite={"pivot": [0.5, 0.5], "pixelsPerUnit": 200})
            names.append(name)
        catalogue["groups"][group] = {name: f"{group}/{name}.png" for name in names}
    catalogue["groups"]["parts_by_tag_value"] = [f"parts/{n}.png" for n in SAVE_STRINGS]
    out.write_text(f"{FOLDER}/icons.json", dump_json(catalogue))
