"""The interface kit: dark panels with one orange accent. Buttons, panels, bars and frames are
nine-slice pictures (their borders are in the sidecar JSON and in UI/ui_kit.json); the gauges,
rings, shift lights and the colour wheel are plain pictures. Everything is drawn at twice the
size it has on a 1280x720 screen (pixelsPerUnit 200 = 2 pixels per layout unit at 100)."""
import math

import glyphs
import pngio
from output import dump_json
from svgkit import Svg, num, ring_d, arc_band_d

FOLDER = "UI"
PPU = 200

ACCENT = "#ff7a1a"
ACCENT_DARK = "#c4520a"
ACCENT_LIGHT = "#ffb066"
PANEL = "#1c2029"
PANEL_EDGE = "#3a4150"
PANEL_DEEP = "#12151b"
TEXT = "#f2f4f7"
MUTED = "#8b93a3"
GOOD = "#2fd36b"
NICE = "#33c8ff"
WARN = "#ffc21a"
BAD = "#ff3b30"


def _rounded(s, x, y, w, h, r, **kw):
    s.rect(x, y, w, h, rx=r, ry=r, **kw)


def button(kind, pressed):
    """192x96, corner radius 26: border 32 on every side."""
    W, H, R = 192, 96, 26
    s = Svg(W, H)
    off = 4 if pressed else 0
    if kind == "accent":
        top, bottom, edge, shadow = (ACCENT_LIGHT, ACCENT, ACCENT_DARK, "#7a3206")
        if pressed:
            top, bottom = ACCENT, ACCENT_DARK
    elif kind == "dark":
        top, bottom, edge, shadow = ("#3a4150", "#262b36", "#4c5567", "#0b0d11")
        if pressed:
            top, bottom = "#262b36", "#1c2029"
    else:  # light, neutral: tintable
        top, bottom, edge, shadow = ("#ffffff", "#d9dde3", "#b8bec8", "#6a717d")
        if pressed:
            top, bottom = "#d9dde3", "#c4c9d1"
    if not pressed:
        _rounded(s, 2, 8, W - 4, H - 10, R, fill=shadow)
    g = s.linear([(0, top, 1), (1, bottom, 1)])
    _rounded(s, 2, 2 + off, W - 4, H - 12, R, fill=g, stroke=edge, stroke_width=2)
    hl = s.linear([(0, "#ffffff", 0.35), (1, "#ffffff", 0)])
    _rounded(s, 8, 6 + off, W - 16, (H - 12) * 0.45, R - 6, fill=hl)
    return s, [32, 32, 32, 32]


def round_button(kind, pressed, size=192):
    s = Svg(size, size)
    c = size / 2
    r = size / 2 - 8
    off = 5 if pressed else 0
    top, bottom, edge = {"accent": (ACCENT_LIGHT, ACCENT, ACCENT_DARK), "dark": ("#3a4150", "#1c2029", "#4c5567"),
                         "nitro": ("#7fe3ff", "#1a8fd6", "#0d5a8a")}[kind]
    if pressed:
        top, bottom = bottom, bottom
    if not pressed:
        s.circle(c, c + 6, r, fill="#000", fill_opacity=0.45)
    g = s.linear([(0, top, 1), (1, bottom, 1)])
    s.circle(c, c + off, r, fill=g, stroke=edge, stroke_width=4)
    hl = s.linear([(0, "#ffffff", 0.4), (1, "#ffffff", 0)])
    s.ellipse(c, c - r * 0.45 + off, r * 0.7, r * 0.38, fill=hl)
    return s


def panel(kind):
    """128x128 nine-slice panel, border 40."""
    W = 128
    s = Svg(W, W)
    if kind == "panel":
        g = s.linear([(0, "#242a35", 0.97), (1, PANEL, 0.97)])
        _rounded(s, 2, 2, W - 4, W - 4, 30, fill=g, stroke=PANEL_EDGE, stroke_width=3)
        _rounded(s, 6, 6, W - 12, W - 12, 26, fill="none", stroke="#ffffff", stroke_opacity=0.06, stroke_width=2)
    elif kind == "panel_header":
        g = s.linear([(0, ACCENT_LIGHT, 1), (1, ACCENT, 1)])
        _rounded(s, 2, 2, W - 4, W - 4, 30, fill=g, stroke=ACCENT_DARK, stroke_width=3)
    elif kind == "panel_inset":
        _rounded(s, 2, 2, W - 4, W - 4, 30, fill=PANEL_DEEP, stroke="#000", stroke_opacity=0.6, stroke_width=3)
        _rounded(s, 4, 6, W - 8, W - 8, 28, fill="none", stroke="#ffffff", stroke_opacity=0.05, stroke_width=2)
    elif kind == "frame":
        _rounded(s, 4, 4, W - 8, W - 8, 28, fill="none", stroke=ACCENT, stroke_width=6)
        _rounded(s, 10, 10, W - 20, W - 20, 22, fill="none", stroke=ACCENT_LIGHT, stroke_opacity=0.5, stroke_width=2)
    elif kind == "selection":
        _rounded(s, 2, 2, W - 4, W - 4, 30, fill=ACCENT, fill_opacity=0.22, stroke=ACCENT, stroke_width=4)
    elif kind == "tab":
        _rounded(s, 2, 2, W - 4, W + 30, 30, fill="#262b36", stroke=PANEL_EDGE, stroke_width=3)
    elif kind == "tab_selected":
        _rounded(s, 2, 2, W - 4, W + 30, 30, fill="#323947", stroke=ACCENT, stroke_width=3)
        s.rect(20, 8, W - 40, 6, rx=3, fill=ACCENT)
    return s, [40, 40, 40, 40]


def bar(kind):
    """Pills for sliders and progress bars: 128x32, border 16 left and right."""
    W, H = 128, 32
    s = Svg(W, H)
    if kind == "track":
        _rounded(s, 1, 1, W - 2, H - 2, 15, fill=PANEL_DEEP, stroke="#000", stroke_opacity=0.5, stroke_width=2)
        s.rect(14, 4, W - 28, 3, rx=1.5, fill="#000", fill_opacity=0.35)
    elif kind == "fill":
        g = s.linear([(0, ACCENT_LIGHT, 1), (1, ACCENT, 1)])
        _rounded(s, 1, 1, W - 2, H - 2, 15, fill=g)
        s.rect(12, 5, W - 24, 6, rx=3, fill="#fff", fill_opacity=0.35)
    elif kind == "fill_white":
        g = s.linear([(0, "#ffffff", 1), (1, "#cfd4db", 1)])
        _rounded(s, 1, 1, W - 2, H - 2, 15, fill=g)
    return s, [16, 8, 16, 8]


def slider_handle():
    s = Svg(64, 64)
    s.circle(32, 35, 27, fill="#000", fill_opacity=0.4)
    g = s.linear([(0, "#ffffff", 1), (1, "#d3d8df", 1)])
    s.circle(32, 32, 26, fill=g, stroke=ACCENT, stroke_width=4)
    s.circle(32, 32, 8, fill=ACCENT)
    return s


def toggle(on):
    s = Svg(120, 64)
    fill = ACCENT if on else "#3a4150"
    _rounded(s, 2, 2, 116, 60, 30, fill=fill, stroke="#000", stroke_opacity=0.4, stroke_width=2)
    cx = 88 if on else 32
    s.circle(cx, 34, 25, fill="#000", fill_opacity=0.35)
    s.circle(cx, 32, 25, fill="#ffffff")
    return s


def white():
    s = Svg(8, 8)
    s.rect(0, 0, 8, 8, fill="#ffffff")
    return s


# --- gauges ---------------------------------------------------------------------------------

def _pt(cx, cy, r, deg):
    """Point at a dial angle (degrees, counter-clockwise from +x, as on screen with y up)."""
    a = math.radians(deg)
    return cx + r * math.cos(a), cy - r * math.sin(a)


def _dial_face(s, c, r, rim=6):
    g = s.radial([(0, "#2a303c", 1), (0.85, "#161a21", 1), (1, "#0c0e12", 1)])
    s.circle(c, c, r, fill=g)
    s.circle(c, c, r, fill="none", stroke="#4c5567", stroke_width=rim)


def rev_counter():
    """Dial of 0..8 x1000 rpm: 0 at 225 degrees, 8000 at -25, clockwise, red from 7000."""
    S = 512
    c = S / 2
    s = Svg(S, S)
    _dial_face(s, c, 250)
    s.circle(c, c, 240, fill="none", stroke="#000", stroke_opacity=0.5, stroke_width=4)
    start, end = 225.0, -25.0

    def ang(rpm):
        return start - (start - end) * rpm / 8000.0
    # red zone band (drawn with y flipped: svg angles go clockwise, so negate)
    s.path(arc_band_d(c, c, 222, 200, -ang(7000), -ang(8000)), fill=BAD, fill_opacity=0.9)
    for k in range(0, 81):
        rpm = k * 100
        a = ang(rpm)
        major = k % 10 == 0
        half = k % 5 == 0
        r0 = 196 if major else (206 if half else 212)
        x0, y0 = _pt(c, c, r0, a)
        x1, y1 = _pt(c, c, 222, a)
        col = BAD if rpm >= 7000 else TEXT
        if major or half or k % 2 == 0:
            s.line(x0, y0, x1, y1, stroke=col, stroke_width=6 if major else (4 if half else 2),
                   stroke_linecap="round", stroke_opacity=1 if (major or half) else 0.6)
    for n in range(9):
        a = ang(n * 1000)
        x, y = _pt(c, c, 160, a)
        col = BAD if n >= 7 else TEXT
        s.path(glyphs.text_d(str(n), x, y + 20, 56, anchor="middle"), fill=col)
    s.path(glyphs.text_d("x1000 rpm", c, c + 110, 24, anchor="middle", bold=False), fill=MUTED)
    return s


def needle(size, length, pointing_deg, color=ACCENT, tail=0.18, width=14):
    """A needle around the picture centre, pointing at pointing_deg (counter-clockwise from +x)."""
    s = Svg(size, size)
    c = size / 2
    a = math.radians(pointing_deg)
    ux, uy = math.cos(a), -math.sin(a)
    nx, ny = -uy, ux
    tip = (c + ux * length, c + uy * length)
    back = (c - ux * length * tail, c - uy * length * tail)
    w = width / 2
    pts = [tip, (c + nx * w, c + ny * w), (back[0] + nx * w * 0.8, back[1] + ny * w * 0.8),
           (back[0] - nx * w * 0.8, back[1] - ny * w * 0.8), (c - nx * w, c - ny * w)]
    d = "M" + "L".join(f"{num(x)} {num(y)}" for x, y in pts) + "Z"
    s.path(d, fill="#000", fill_opacity=0.35, transform="translate(3 4)")
    s.path(d, fill=color, stroke="#000", stroke_opacity=0.4, stroke_width=2)
    s.circle(c, c, width * 1.4, fill="#2a303c", stroke="#5a6375", stroke_width=3)
    s.circle(c, c, width * 0.5, fill=color)
    return s


def turbo_gauge():
    """Boost dial: needle at 117 degrees for pressure ratio 0 and about -64 for ratio 1."""
    S = 320
    c = S / 2
    s = Svg(S, S)
    _dial_face(s, c, 156, rim=5)
    start = 117.0
    sweep = (117.0 - (-100.0)) * 2.5 / 3.0   # degrees per unit of pressure ratio

    def ang(p):
        return start - sweep * p
    s.path(arc_band_d(c, c, 138, 124, -ang(0.34), -ang(1.0)), fill=ACCENT, fill_opacity=0.85)
    for k in range(0, 21):
        p = k / 20
        a = ang(p)
        major = k % 5 == 0
        x0, y0 = _pt(c, c, 118 if major else 126, a)
        x1, y1 = _pt(c, c, 138, a)
        s.line(x0, y0, x1, y1, stroke=TEXT, stroke_width=5 if major else 2, stroke_linecap="round")
    for p, label in ((0.0, "-1"), (1 / 3, "0"), (2 / 3, "1"), (1.0, "2")):
        x, y = _pt(c, c, 92, ang(p))
        s.path(glyphs.text_d(label, x, y + 13, 36, anchor="middle"), fill=TEXT)
    s.path(glyphs.text_d("BOOST", c - 46, c + 58, 22, anchor="middle", bold=False), fill=MUTED)
    s.path(glyphs.text_d("bar", c - 46, c + 84, 20, anchor="middle", bold=False), fill=MUTED)
    return s


def ring(kind, size=256, width=24):
    s = Svg(size, size)
    c = size / 2
    r = c - width / 2 - 4
    if kind == "track":
        s.path(ring_d(c, c, r + width / 2, r - width / 2), fill=PANEL_DEEP, fill_opacity=0.85)
        s.path(ring_d(c, c, r + width / 2, r - width / 2), fill="none", stroke="#000", stroke_opacity=0.5,
               stroke_width=2)
    elif kind == "fill":
        s.path(ring_d(c, c, r + width / 2, r - width / 2), fill="#ffffff")
    elif kind == "glow":
        blur = s.blur(6, 0.1)
        s.path(ring_d(c, c, r + width / 2, r - width / 2), fill="#ffffff", fill_opacity=0.8, filter=blur)
    return s


def shift_light(color):
    s = Svg(96, 96)
    c = 48
    s.circle(c, c, 44, fill="#0c0e12", stroke="#4c5567", stroke_width=4)
    if color is None:
        s.circle(c, c, 32, fill="#2a303c")
        s.circle(c - 9, c - 10, 8, fill="#ffffff", fill_opacity=0.12)
    else:
        glow = s.radial([(0, "#ffffff", 1), (0.35, color, 1), (1, color, 0.5)])
        s.circle(c, c, 34, fill=glow)
        s.circle(c - 9, c - 10, 9, fill="#ffffff", fill_opacity=0.6)
    return s


def loading_icon():
    s = Svg(128, 128)
    for k in range(8):
        a = math.radians(90 - 45 * k)
        x, y = 64 + 44 * math.cos(a), 64 - 44 * math.sin(a)
        s.circle(x, y, 11 - k * 0.6, fill=ACCENT if k == 0 else TEXT, fill_opacity=1.0 - k * 0.1)
    return s


def color_wheel_indicator():
    s = Svg(64, 64)
    s.circle(32, 32, 22, fill="none", stroke="#000", stroke_opacity=0.6, stroke_width=8)
    s.circle(32, 32, 22, fill="none", stroke="#ffffff", stroke_width=4)
    return s


def lightness_bar():
    s = Svg(512, 48)
    g = s.linear([(0, "#000000", 1), (1, "#ffffff", 1)], 0, 0, 1, 0)
    _rounded(s, 2, 2, 508, 44, 22, fill=g, stroke="#000", stroke_opacity=0.5, stroke_width=2)
    return s


def alpha_bar():
    s = Svg(512, 48)
    clip = s.clip_path("M24 2H488A22 22 0 0 1 488 46H24A22 22 0 0 1 24 2Z")
    s.open(clip_path=clip)
    for i in range(0, 512, 16):
        for j in range(0, 48, 16):
            s.rect(i, j, 16, 16, fill="#ffffff" if (i // 16 + j // 16) % 2 else "#9aa0a8")
    g = s.linear([(0, "#ffffff", 0), (1, "#ffffff", 1)], 0, 0, 1, 0)
    s.rect(0, 0, 512, 48, fill=g)
    s.close()
    _rounded(s, 2, 2, 508, 44, 22, fill="none", stroke="#000", stroke_opacity=0.5, stroke_width=2)
    return s


def color_wheel_png(size=512):
    """Hue on the angle counter-clockwise from +x, saturation on the radius (white at the centre,
    the pure HSL(h, 1, 0.5) colour at the rim), as the colour picker reads it. Anti-aliased rim."""
    rows = []
    c = (size - 1) / 2
    R = size / 2 - 2
    for yy in range(size):
        row = bytearray()
        for xx in range(size):
            dx, dy = xx - c, c - yy
            d = math.hypot(dx, dy)
            cover = max(0.0, min(1.0, R + 0.5 - d))
            if cover <= 0:
                row += b"\x00\x00\x00\x00"
                continue
            sat = min(1.0, d / R)
            hue = math.degrees(math.atan2(dy, dx)) % 360.0
            h6 = hue / 60.0
            k = int(h6) % 6
            f = h6 - int(h6)
            pure = [(1, f, 0), (1 - f, 1, 0), (0, 1, f), (0, 1 - f, 1), (f, 0, 1), (1, 0, 1 - f)][k]
            rgb = [1 + (p - 1) * sat for p in pure]
            row += bytes(int(round(v * 255)) for v in rgb) + bytes([int(round(cover * 255))])
        rows.append(bytes(row))
    return pngio.encode_rgba(size, size, rows)


def build(out):
    kit = {"pixelsPerUnit": PPU, "accent": ACCENT, "panel": PANEL, "text": TEXT,
           "colors": {"good": GOOD, "nice": NICE, "warning": WARN, "bad": BAD, "muted": MUTED},
           "nineSlice": {}, "pictures": {}}

    def nine(name, pair):
        s, border = pair
        rel = f"{FOLDER}/Kit/{name}.png"
        out.picture(rel, s, sprite={"pivot": [0.5, 0.5], "pixelsPerUnit": PPU, "border": border})
        kit["nineSlice"][name] = {"file": rel[len(FOLDER) + 1:], "pixels": [s.width, s.height],
                                  "border": border, "borderOrder": "left, bottom, right, top (pixels)"}

    def plain(name, s, pivot=(0.5, 0.5), folder="Kit", **meta):
        rel = f"{FOLDER}/{folder}/{name}.png"
        out.picture(rel, s, sprite={"pivot": list(pivot), "pixelsPerUnit": PPU})
        entry = {"file": rel[len(FOLDER) + 1:], "pixels": [s.width, s.height]}
        entry.update(meta)
        kit["pictures"][name] = entry

    for kind in ("accent", "dark", "light"):
        nine(f"button_{kind}", button(kind, False))
        nine(f"button_{kind}_pressed", button(kind, True))
    for kind in ("panel", "panel_header", "panel_inset", "frame", "selection", "tab", "tab_selected"):
        nine(kind, panel(kind))
    for kind in ("track", "fill", "fill_white"):
        nine(f"bar_{kind}", bar(kind))
    for kind in ("accent", "dark", "nitro"):
        plain(f"round_button_{kind}", round_button(kind, False))
        plain(f"round_button_{kind}_pressed", round_button(kind, True))
    plain("slider_handle", slider_handle())
    plain("toggle_off", toggle(False))
    plain("toggle_on", toggle(True))
    plain("white", white(), note="plain white for tinted fills and the screen locker")
    plain("loading_icon", loading_icon(), note="8 steps of 45 degrees")
    plain("rev_counter_dial", rev_counter(), folder="Gauges",
          note="0 rpm at 225 degrees, 8000 rpm at -25 degrees, clockwise; centre is the needle pivot")
    plain("rev_counter_needle", needle(512, 215, 315), folder="Gauges",
          note="points at 315 degrees unrotated, so rotation -90 - rpm/8000*250 lands on the dial")
    plain("turbo_gauge_dial", turbo_gauge(), folder="Gauges",
          note="pressure ratio 0 at 117 degrees, 1 at -63.8 degrees (labels -1..2 bar)")
    plain("turbo_gauge_needle", needle(320, 130, 0, tail=0.2, width=10), folder="Gauges",
          note="points along +x unrotated: rotation is the dial angle")
    for kind in ("track", "fill", "glow"):
        plain(f"ring_{kind}", ring(kind), folder="Gauges", note="256 px ring, 24 px wide")
    plain("shift_light_off", shift_light(None), folder="Gauges")
    for name, col in (("green", GOOD), ("amber", WARN), ("red", BAD), ("blue", NICE), ("white", "#ffffff")):
        plain(f"shift_light_{name}", shift_light(col), folder="Gauges")
    rel = f"{FOLDER}/Color/color_wheel.png"
    out.write_bytes(rel, color_wheel_png())
    out.sidecar(rel, {"pivot": [0.5, 0.5], "pixelsPerUnit": PPU})
    kit["pictures"]["color_wheel"] = {"file": "Color/color_wheel.png", "pixels": [512, 512],
                                      "note": "hue counter-clockwise from +x, saturation on the radius, "
                                              "white centre, HSL(h, 1, 0.5) rim; written directly as PNG"}
    plain("color_wheel_indicator", color_wheel_indicator(), folder="Color")
    plain("lightness_bar", lightness_bar(), folder="Color")
    plain("alpha_bar", alpha_bar(), folder="Color")
    out.write_text(f"{FOLDER}/ui_kit.json", dump_json(kit))
