"""Wheel pictures: rims (tinted by the wheel_rim colour), a spinner ornament, tyres for rim sizes
14 to 20, the brake disc and a calliper that stays upright while the wheel turns.

All are drawn at rim size 18 and graphic scale 1, centred on the wheel axis. The tyre's outer size
is the same for every rim size; only its opening grows with the rim (scale size / 18)."""
import math

import glyphs
from geom import rotate, arc
from output import WorldPanel, dump_json
from svgkit import num, ring_d, circle_d

PPU = 400
TIRE_R = 0.34          # outer tyre radius the pictures are drawn for
RIM_R = 0.255          # rim radius at size 18 (scale 1)
WIDE_TIRE = 1.07       # outer radius of a wide drag tyre over a normal one on the same rim: a taller sidewall
FOLDER = "Sprites/Wheels"
SPRITE = {"pivot": [0.5, 0.5], "pixelsPerUnit": PPU}
ORDER = {"tire": 20, "brake_disc": 21, "caliper": 22, "rim": 23, "spinner": 24}


def _panel(r):
    return WorldPanel((-r, -r, r, r), PPU, margin_px=2)


def _rec(rel, p, order, color_tag=None, scales_with_rim=True):
    rec = {"file": rel.split("/")[-1], "position": [0.0, 0.0], "pivot": [0.5, 0.5], "size": p.size,
           "pixels": p.pixel_size(), "order": order, "wheel": True, "scalesWithRimSize": scales_with_rim}
    if color_tag:
        rec["colorTag"] = color_tag
    return rec


def _lip(s, R, width=0.1):
    g = s.linear([(0, "#ffffff", 1), (0.5, "#c9c9c9", 1), (1, "#f2f2f2", 1)], -R, R, R, -R, user=True)
    s.path(ring_d(0, 0, R, R * (1 - width)), fill=g, stroke="#3a3c40", stroke_width=0.004)
    s.circle(0, 0, R * (1 - width * 0.5), fill="none", stroke="#ffffff", stroke_opacity=0.7, stroke_width=0.003)


def _barrel(s, R):
    g = s.radial([(0, "#2a2c30", 0), (0.6, "#2a2c30", 0), (0.85, "#17181b", 0.9), (1, "#0d0e10", 1)], 0, 0, R,
                 user=True)
    s.circle(0, 0, R * 0.92, fill=g)


def _hub(s, R, nuts=5, cap=0.16):
    s.circle(0, 0, R * 0.26, fill="#e6e6e6", stroke="#3a3c40", stroke_width=0.004)
    for i in range(nuts):
        a = math.radians(90 + 360 * i / nuts)
        x, y = R * 0.17 * math.cos(a), R * 0.17 * math.sin(a)
        s.circle(x, y, R * 0.035, fill="#8d9096", stroke="#2b2d31", stroke_width=0.002)
        s.circle(x - 0.001, y + 0.001, R * 0.015, fill="#d8d8d8")
    g = s.radial([(0, "#ffffff", 1), (1, "#bdbdbd", 1)], -R * 0.03, R * 0.03, R * cap, user=True)
    s.circle(0, 0, R * cap * 0.55, fill=g, stroke="#3a3c40", stroke_width=0.003)


def _spokes(s, shape, n, fill="#ededed", phase=90):
    for i in range(n):
        s.shape(rotate(shape, phase + 360 * i / n), fill=fill, stroke="#3a3c40", stroke_width=0.004,
                stroke_linejoin="round")


def rim_classic(s, R):
    _barrel(s, R)
    sp = [(R * 0.2, -R * 0.11, 0.01), (R * 0.88, -R * 0.075, 0.01), (R * 0.88, R * 0.075, 0.01),
          (R * 0.2, R * 0.11, 0.01)]
    _spokes(s, sp, 5)
    for i in range(5):
        a = 90 + 72 * i
        hl = rotate([(R * 0.25, R * 0.02, 0), (R * 0.85, R * 0.02, 0)], a)
        s.line(hl[0][0], hl[0][1], hl[1][0], hl[1][1], stroke="#ffffff", stroke_width=0.006, stroke_opacity=0.8)
    _lip(s, R)
    _hub(s, R)


def rim_mesh(s, R):
    _barrel(s, R)
    n = 10
    for sign in (1, -1):
        sp = [(R * 0.22, -R * 0.03, 0.0), (R * 0.9, -R * 0.035 + sign * R * 0.16, 0.0),
              (R * 0.9, R * 0.035 + sign * R * 0.16, 0.0), (R * 0.22, R * 0.03, 0.0)]
        _spokes(s, sp, n, fill="#e4e4e4")
    s.path(ring_d(0, 0, R * 0.93, R * 0.86), fill="#d9d9d9", stroke="#3a3c40", stroke_width=0.003)
    for i in range(20):
        a = math.radians(360 * i / 20)
        s.circle(R * 0.895 * math.cos(a), R * 0.895 * math.sin(a), R * 0.014, fill="#8d9096")
    _lip(s, R, 0.07)
    _hub(s, R, nuts=5, cap=0.2)


def rim_dish(s, R):
    _barrel(s, R)
    g = s.radial([(0, "#cfcfcf", 1), (0.7, "#f8f8f8", 1), (1, "#bcbcbc", 1)], 0, 0, R * 0.78, user=True)
    s.path(ring_d(0, 0, R * 0.8, R * 0.56), fill=g, stroke="#3a3c40", stroke_width=0.003)
    sp = [(R * 0.18, -R * 0.045, 0.0), (R * 0.6, -R * 0.035, 0.0), (R * 0.6, R * 0.035, 0.0), (R * 0.18, R * 0.045, 0.0)]
    _spokes(s, sp, 8)
    _lip(s, R, 0.2)
    for i in range(16):
        a = math.radians(360 * i / 16 + 11.25)
        s.circle(R * 0.9 * math.cos(a), R * 0.9 * math.sin(a), R * 0.02, fill="#9a9da3", stroke="#2b2d31",
                 stroke_width=0.0015)
    _hub(s, R, nuts=4)


def rim_turbine(s, R):
    _barrel(s, R)
    n = 12
    blade = []
    for i in range(9):
        t = i / 8
        rr = R * (0.24 + 0.66 * t)
        a = math.radians(28 * t)
        blade.append((rr * math.cos(a), rr * math.sin(a), 0.0))
    back = []
    for i in range(9):
        t = 1 - i / 8
        rr = R * (0.24 + 0.66 * t)
        a = math.radians(28 * t + 13 + 4 * t)
        back.append((rr * math.cos(a), rr * math.sin(a), 0.0))
    _spokes(s, blade + back, n, fill="#e9e9e9")
    _lip(s, R, 0.08)
    _hub(s, R, nuts=6, cap=0.22)


def rim_star(s, R):
    _barrel(s, R)
    for i in range(6):
        a = 90 + 60 * i
        for side in (-1, 1):
            sp = [(R * 0.22, side * R * 0.02, 0.0), (R * 0.55, side * R * 0.06, 0.02),
                  (R * 0.9, side * R * 0.2, 0.0), (R * 0.9, side * R * 0.1, 0.0), (R * 0.55, side * R * -0.005, 0.02),
                  (R * 0.22, side * R * -0.05, 0.0)]
            if side < 0:
                sp = list(reversed(sp))
            s.shape(rotate(sp, a), fill="#eeeeee", stroke="#3a3c40", stroke_width=0.004, stroke_linejoin="round")
    _lip(s, R, 0.08)
    _hub(s, R, nuts=5)


def rim_steel(s, R):
    g = s.radial([(0, "#dedede", 1), (0.55, "#f4f4f4", 1), (0.8, "#c8c8c8", 1), (1, "#e6e6e6", 1)], 0, 0, R,
                 user=True)
    holes = "".join(circle_d(R * 0.56 * math.cos(math.radians(360 * i / 8 + 22.5)),
                             R * 0.56 * math.sin(math.radians(360 * i / 8 + 22.5)), R * 0.11, ccw=True)
                    for i in range(8))
    s.path(circle_d(0, 0, R * 0.93) + holes, fill=g, stroke="#3a3c40", stroke_width=0.004)
    for i in range(8):
        a = math.radians(360 * i / 8 + 22.5)
        s.circle(R * 0.56 * math.cos(a), R * 0.56 * math.sin(a), R * 0.11, fill="#141518", fill_opacity=0.85)
    s.circle(0, 0, R * 0.36, fill="none", stroke="#a9a9a9", stroke_width=0.006)
    _lip(s, R, 0.07)
    _hub(s, R, nuts=4, cap=0.3)


def rim_spinner_base(s, R):
    _barrel(s, R)
    g = s.radial([(0, "#dcdcdc", 1), (0.8, "#fbfbfb", 1), (1, "#c2c2c2", 1)], 0, 0, R, user=True)
    s.path(ring_d(0, 0, R * 0.86, R * 0.7), fill=g, stroke="#3a3c40", stroke_width=0.003)
    sp = [(R * 0.2, -R * 0.06, 0.0), (R * 0.72, -R * 0.04, 0.0), (R * 0.72, R * 0.04, 0.0), (R * 0.2, R * 0.06, 0.0)]
    _spokes(s, sp, 6)
    _lip(s, R, 0.1)
    s.circle(0, 0, R * 0.22, fill="#e2e2e2", stroke="#3a3c40", stroke_width=0.004)
    s.circle(0, 0, R * 0.08, fill="#9a9da3")


def spinner(s, R):
    """The free-turning ornament: three swept blades on a bearing cap."""
    for i in range(3):
        blade = [(R * 0.12, -R * 0.06, 0.02)]
        for k in range(7):
            t = k / 6
            a = math.radians(-8 + 52 * t)
            rr = R * (0.2 + 0.62 * t)
            blade.append((rr * math.cos(a), rr * math.sin(a) - R * 0.06 * (1 - t), 0.03))
        for k in range(7):
            t = 1 - k / 6
            a = math.radians(-8 + 52 * t + 14 * (1 - t) + 8)
            rr = R * (0.2 + 0.6 * t)
            blade.append((rr * math.cos(a), rr * math.sin(a) + R * 0.05, 0.03))
        pts = rotate(blade, 90 + 120 * i)
        s.shape(pts, fill="#f3f3f3", stroke="#34363b", stroke_width=0.004, stroke_linejoin="round")
    g = s.radial([(0, "#ffffff", 1), (1, "#b5b5b5", 1)], -R * 0.03, R * 0.03, R * 0.18, user=True)
    s.circle(0, 0, R * 0.16, fill=g, stroke="#34363b", stroke_width=0.004)
    s.circle(0, 0, R * 0.06, fill="#8e9197")


RIMS = [
    ("rim_classic", "Classic five-spoke", rim_classic),
    ("rim_mesh", "Cross mesh", rim_mesh),
    ("rim_dish", "Deep dish", rim_dish),
    ("rim_turbine", "Turbine", rim_turbine),
    ("rim_star", "Split star", rim_star),
    ("rim_steel", "Steel", rim_steel),
    ("rim_spinner", "Spinner", rim_spinner_base),
]


def _text_on_circle(s, text, radius, size, centre_deg, fill):
    """Letters along a circle, reading clockwise across the top at angle centre_deg."""
    w = glyphs.text_width(text, size) + 0.004 * (len(text) - 1)
    total = math.degrees(w / radius)
    a = centre_deg + total / 2
    for ch in text:
        cw = glyphs.text_width(ch, size)
        da = math.degrees((cw + 0.004) / radius)
        mid = a - math.degrees(cw / 2 / radius)
        x, y = radius * math.cos(math.radians(mid)), radius * math.sin(math.radians(mid))
        d = glyphs.text_d(ch, -cw / 2, -size * 0.36, size, y_up=True)
        s.path(d, fill=fill, transform=f"translate({num(x)} {num(y)}) rotate({num(mid - 90)})")
        a -= da


def tire(s, size, outer=TIRE_R, wide=False):
    """A tyre of outer radius `outer` for a rim of `size`; a wide drag tyre has a taller sidewall,
    bolder lettering and a coarser tread."""
    r_open = RIM_R * size / 18.0 - 0.006
    g = s.radial([(0, "#3a3c40", 1), (0.7, "#25272a", 1), (1, "#111214", 1)], 0, 0, outer, user=True)
    s.path(ring_d(0, 0, outer, r_open), fill=g)
    # tread blocks on the running surface
    n = 36 if wide else 48
    depth = 0.024 if wide else 0.018
    for i in range(n):
        a0 = 360 * i / n
        a1 = a0 + 360 / n * 0.55
        pts = arc(0, 0, outer, a0, a1, 2) + arc(0, 0, outer - depth, a1 - 1, a0 + 1, 2)
        s.shape(pts, fill="#0b0c0d")
    s.circle(0, 0, outer - depth - 0.004, fill="none", stroke="#47494e", stroke_width=0.004)
    side = outer - depth - 0.004 - r_open
    s.circle(0, 0, r_open + 0.004, fill="none", stroke="#4d5055", stroke_width=0.006)
    if side > 0.05:
        rr = r_open + side * 0.52
        sz = min(0.04 if wide else 0.034, side * 0.42)
        if wide:
            _text_on_circle(s, "VOLTREAD DRAG", rr, sz, 90, "#b9bcc1")
            _text_on_circle(s, "RADIAL", rr, sz * 0.8, 270 + 180, "#8a8d92")
        else:
            _text_on_circle(s, "VOLTREAD", rr, sz, 90, "#8a8d92")
            _text_on_circle(s, "RADIAL", rr, sz * 0.8, 270 + 180, "#6b6e73")
    hl = s.linear([(0, "#ffffff", 0.12), (0.5, "#ffffff", 0.0), (1, "#000000", 0.2)], -outer, outer, outer,
                  -outer, user=True)
    s.path(ring_d(0, 0, outer, r_open), fill=hl)


def brake_disc(s, R):
    g = s.radial([(0, "#6b6e74", 1), (0.7, "#8e9197", 1), (1, "#55585e", 1)], 0, 0, R * 0.78, user=True)
    s.circle(0, 0, R * 0.78, fill=g, stroke="#2b2d31", stroke_width=0.003)
    for i in range(24):
        a = math.radians(360 * i / 24)
        for k, rr in enumerate((0.5, 0.6, 0.7)):
            aa = a + math.radians(5 * k)
            s.circle(R * rr * math.cos(aa), R * rr * math.sin(aa), R * 0.012, fill="#3c3e43")
    s.circle(0, 0, R * 0.36, fill="#4a4d52", stroke="#2b2d31", stroke_width=0.003)


def caliper(s, R):
    pts = arc(0, 0, R * 0.8, 18, 72, 10, 0.01) + arc(0, 0, R * 0.52, 72, 18, 10, 0.01)
    g = s.linear([(0, "#e8473a", 1), (1, "#8f1a12", 1)], 0, R * 0.8, 0, R * 0.3, user=True)
    s.shape(pts, fill=g, stroke="#3a0a06", stroke_width=0.004)
    mid = math.radians(45)
    s.path(glyphs.text_d("VT", -0.018, -0.008, 0.03, y_up=True), fill="#ffffff", fill_opacity=0.85,
           transform=f"translate({num(R * 0.66 * math.cos(mid))} {num(R * 0.66 * math.sin(mid))}) rotate(-45)")


def build(out):
    rims = []
    for rid, name, fn in RIMS:
        p = _panel(RIM_R)
        fn(p.svg, RIM_R)
        rel = out.picture(f"{FOLDER}/{rid}.png", p.svg, sprite=SPRITE)
        rec = {"id": rid, "name": name, "sprite": _rec(rel, p, ORDER["rim"], "wheel_rim")}
        if rid == "rim_spinner":
            q = _panel(RIM_R)
            spinner(q.svg, RIM_R)
            srel = out.picture(f"{FOLDER}/spinner.png", q.svg, sprite=SPRITE)
            rec["spinner"] = _rec(srel, q, ORDER["spinner"], "wheel_spinning_rim")
            rec["spinner"]["component"] = "WheelSpinnerBehavior"
        rims.append(rec)
    tires = []
    for size in range(14, 21):
        p = _panel(TIRE_R)
        tire(p.svg, size)
        rel = out.picture(f"{FOLDER}/tire_{size}.png", p.svg, sprite=SPRITE)
        rec = _rec(rel, p, ORDER["tire"], scales_with_rim=False)
        tires.append({"rimSize": size, "openingRadius": round(RIM_R * size / 18.0, 4), "sprite": rec})
    wide = []
    for size in range(14, 21):
        p = _panel(TIRE_R * WIDE_TIRE)
        tire(p.svg, size, TIRE_R * WIDE_TIRE, wide=True)
        rel = out.picture(f"{FOLDER}/tire_wide_{size}.png", p.svg, sprite=SPRITE)
        rec = _rec(rel, p, ORDER["tire"], scales_with_rim=False)
        wide.append({"rimSize": size, "openingRadius": round(RIM_R * size / 18.0, 4), "sprite": rec})
    p = _panel(RIM_R)
    brake_disc(p.svg, RIM_R)
    disc = _rec(out.picture(f"{FOLDER}/brake_disc.png", p.svg, sprite=SPRITE), p, ORDER["brake_disc"])
    p = _panel(RIM_R)
    caliper(p.svg, RIM_R)
    cal = _rec(out.picture(f"{FOLDER}/caliper.png", p.svg, sprite=SPRITE), p, ORDER["caliper"])
    cal["component"] = "BreakRotationController"
    manifest = {
        "pixelsPerUnit": PPU,
        "tireRadius": TIRE_R,
        "rimRadiusAtSize18": RIM_R,
        "note": "Drawn at rim size 18, scale 1, centred on the axle. A rim template holds brake_disc, "
                "caliper (kept upright) and the rim, all scaled with the rim size (14/18 .. 20/18); "
                "tyres are not scaled: there is one per rim size. A wide tyre (wideTires) fits the same rim "
                "with an outer radius of wideTireScale times a normal one's. Cars whose wheel radius differs from "
                "tireRadius scale the whole wheel graphic by radius / tireRadius.",
        "brakeDisc": disc,
        "caliper": cal,
        "rims": rims,
        "tires": tires,
        "wideTireScale": WIDE_TIRE,
        "wideTires": wide,
    }
    out.write_text(f"{FOLDER}/wheels.json", dump_json(manifest))
