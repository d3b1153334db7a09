"""Swappable car parts generated from a car's dimensions: bumpers, side skirts, spoilers, scoops,
fender flares. Every function returns outlines in world units (metres, y up, car facing +x) and a
list of decorations (dark openings, black lips) drawn on top of the tinted panel."""
import math

from geom import arc, lerp

DARK = "#1b1c1f"
BLACK_TRIM = "#2a2b2f"


WIDE_TIRE = 1.07    # a wide drag tyre's outer radius over a normal one's on the same rim (wheels.py)


def rear_radius(car):
    """The rear wheel's radius: larger than the front's on a car with wide drag tyres."""
    return round(car["wheel_r"] * (WIDE_TIRE if car.get("wide_rear") else 1.0), 4)


def axle(car, which):
    """(x, y, arch radius) of the 'front' or 'rear' wheel: the arch keeps its gap over a larger tyre."""
    if which == "front":
        return car["front"], car["wheel_r"], car["arch_r"]
    r = rear_radius(car)
    return car["rear"], r, car["arch_r"] + (r - car["wheel_r"])


def arch_edge(cx, cy, R, x_e, y_top, y_bottom, side, steps=14):
    """Edge of a part that meets a wheel arch: a vertical line at x_e that steps around the arch
    circle where the circle bulges past it. side=+1: the part lies in front of the arch (+x)."""
    pts = []
    for i in range(steps + 1):
        y = lerp(y_top, y_bottom, i / steps)
        x = x_e
        dy = y - cy
        if abs(dy) < R:
            cxr = cx + side * math.sqrt(R * R - dy * dy)
            x = max(x, cxr) if side > 0 else min(x, cxr)
        pts.append((x, y, 0.0))
    return pts


def reshape(points, y_mid, y_low, drop, push, direction):
    """Pulls the lower part of an outline down by up to 'drop' and out (along direction) by 'push'."""
    out = []
    for x, y, r in points:
        w = max(0.0, min(1.0, (y_mid - y) / max(1e-6, (y_mid - y_low))))
        w = w * w * (3 - 2 * w)
        out.append((x + direction * push * w, y - drop * w, r))
    return out


# --- bumpers -------------------------------------------------------------------------------

def front_bumper(car, style):
    """Front bumper outline plus decorations. car['fb'] holds the stock front face."""
    fb = car["fb"]
    cx, cy, R = axle(car, "front")
    ov = 0.035
    top, bottom = fb["top"], fb["bottom"]
    # top-front to bottom-front; its top corner sits on the body's line so body and bumper meet flush
    face = [(car["upper"][0][0], fb["face"][0][1], 0.0)] + list(fb["face"][1:])
    deco = []
    if style == 1:
        face = reshape(face, top - 0.08, bottom, 0.035, 0.025, +1)
        bottom -= 0.035
    elif style == 2:
        face = reshape(face, top - 0.05, bottom, 0.055, 0.05, +1)
        face = [(x, y, r * 0.45) for x, y, r in face]
        bottom -= 0.055
    elif style == 3:
        face = reshape(face, top - 0.02, bottom, 0.02, 0.06, +1)
        bottom -= 0.02
    x_e = fb["joint"] - ov
    front_x = max(p[0] for p in face)
    bottom_front = face[-1]
    outline = [(x_e, top + ov, 0.0), (face[0][0] - 0.05, top + ov, 0.0)] + face
    outline += [(bottom_front[0] - 0.04, bottom, 0.02)]
    edge = arch_edge(cx, cy, R, x_e, top + ov, bottom, +1)
    outline += list(reversed(edge))[:-1]
    x_arch_bottom = edge[-1][0]
    mid_y = lerp(bottom, top, 0.45)
    # decorations in local terms of the bumper's length
    L = front_x - x_arch_bottom
    if style == 0:
        deco.append(("slot", front_x - L * 0.32, lerp(bottom, top, 0.35), L * 0.38, 0.035))
    elif style == 1:
        deco.append(("slot", front_x - L * 0.38, lerp(bottom, top, 0.42), L * 0.5, 0.06))
        deco.append(("lip", x_arch_bottom + 0.02, front_x + 0.035, bottom, 0.022))
        deco.append(("fog", front_x - L * 0.2, lerp(bottom, top, 0.18), 0.028))
    elif style == 2:
        deco.append(("mesh", front_x - L * 0.42, mid_y, L * 0.62, 0.10))
        deco.append(("lip", x_arch_bottom, front_x + 0.075, bottom, 0.03))
        deco.append(("canard", front_x - 0.05, lerp(bottom, top, 0.62), 0.11))
    elif style == 3:
        deco.append(("mesh", front_x - L * 0.35, lerp(bottom, top, 0.55), L * 0.45, 0.07))
        deco.append(("slot", front_x - L * 0.3, lerp(bottom, top, 0.2), L * 0.4, 0.03))
    return outline, deco


def back_bumper(car, style):
    rb = car["rb"]
    cx, cy, R = axle(car, "rear")
    ov = 0.035
    top, bottom = rb["top"], rb["bottom"]
    # top-rear to bottom-rear, its top corner on the body's line
    face = [(car["upper"][-1][0], rb["face"][0][1], 0.0)] + list(rb["face"][1:])
    deco = []
    if style == 1:
        face = reshape(face, top - 0.08, bottom, 0.03, 0.02, -1)
        bottom -= 0.03
    elif style == 2:
        face = reshape(face, top - 0.06, bottom, 0.05, 0.04, -1)
        face = [(x, y, r * 0.45) for x, y, r in face]
        bottom -= 0.05
    elif style == 3:
        face = reshape(face, top - 0.03, bottom, 0.02, 0.05, -1)
        bottom -= 0.02
    x_e = rb["joint"] + ov
    rear_x = min(p[0] for p in face)
    edge = arch_edge(cx, cy, R, x_e, top + ov, bottom, -1)
    bottom_rear = face[-1]
    outline = edge[:-1] + [(bottom_rear[0] + 0.04, bottom, 0.02)] + list(reversed(face))
    outline += [(face[0][0] + 0.05, top + ov, 0.0), (x_e, top + ov, 0.0)]
    x_arch_bottom = edge[-1][0]
    L = x_arch_bottom - rear_x
    if style == 0:
        deco.append(("reflector", rear_x + L * 0.25, lerp(bottom, top, 0.45), L * 0.22, 0.022))
    elif style == 1:
        deco.append(("lip", rear_x - 0.02, x_arch_bottom - 0.02, bottom, 0.02))
        deco.append(("reflector", rear_x + L * 0.3, lerp(bottom, top, 0.5), L * 0.28, 0.02))
    elif style == 2:
        deco.append(("diffuser", rear_x - 0.035, x_arch_bottom - 0.03, bottom, 0.07))
        deco.append(("mesh", rear_x + L * 0.35, lerp(bottom, top, 0.55), L * 0.3, 0.05))
    elif style == 3:
        deco.append(("diffuser", rear_x - 0.01, x_arch_bottom - 0.06, bottom, 0.045))
        deco.append(("reflector", rear_x + L * 0.3, lerp(bottom, top, 0.6), L * 0.3, 0.03))
    return outline, deco


# --- side skirts -----------------------------------------------------------------------------

def side_skirt(car, style):
    rx, ry, rR = axle(car, "rear")
    fx, fy, fR = axle(car, "front")
    y_top = car["sill"]
    ov = 0.04
    depth = car.get("skirt_depth", 0.08) + (0.0, 0.035, 0.055, 0.045)[style]
    y_bot = y_top - depth
    left = arch_edge(rx, ry, rR, rx + rR * 0.2, y_top + ov, y_bot, +1)
    right = arch_edge(fx, fy, fR, fx - fR * 0.2, y_top + ov, y_bot, -1)
    rr = 0.015 if style != 2 else 0.006
    bottom = [(left[-1][0] + 0.01, y_bot, rr), (right[-1][0] - 0.01, y_bot, rr)]
    outline = left + bottom + list(reversed(right))
    deco = []
    x0, x1 = left[-1][0], right[-1][0]
    if style == 1:
        deco.append(("lip", x0 + 0.04, x1 - 0.04, y_bot, 0.018))
    elif style == 2:
        deco.append(("lip", x0 + 0.02, x1 - 0.02, y_bot, 0.024))
        deco.append(("vent", x0 + 0.09, y_bot + depth * 0.55, 0.16, depth * 0.32))
    elif style == 3:
        deco.append(("groove", x0 + 0.05, x1 - 0.05, y_bot + depth * 0.45))
    return outline, deco


# --- spoilers --------------------------------------------------------------------------------

def spoiler(car, style):
    """style names: 'lip', 'ducktail', 'wing', 'gt', 'roof', 'tall'. Anchored at car['deck']."""
    ax, ay = car["deck"]
    s = car.get("spoiler_scale", 1.0)
    deco = []
    struts = []
    if style == "lip":
        outline = [(ax + 0.10, ay - 0.02, 0.0), (ax - 0.05, ay + 0.005, 0.01), (ax - 0.13 * s, ay + 0.045 * s, 0.004),
                   (ax - 0.15 * s, ay + 0.035 * s, 0.004), (ax - 0.10 * s, ay - 0.03, 0.0)]
    elif style == "ducktail":
        outline = [(ax + 0.30, ay - 0.025, 0.0), (ax + 0.05, ay + 0.02, 0.12), (ax - 0.16 * s, ay + 0.09 * s, 0.01),
                   (ax - 0.19 * s, ay + 0.08 * s, 0.01), (ax - 0.16 * s, ay - 0.04, 0.0)]
    elif style == "roof":
        outline = [(ax + 0.18, ay - 0.01, 0.0), (ax + 0.12, ay + 0.035, 0.03), (ax - 0.12 * s, ay + 0.045 * s, 0.01),
                   (ax - 0.20 * s, ay + 0.005, 0.008), (ax - 0.12 * s, ay - 0.035, 0.01), (ax + 0.05, ay - 0.035, 0.0)]
    else:
        height = {"wing": 0.13, "gt": 0.22, "tall": 0.30}[style] * s
        chord = {"wing": 0.32, "gt": 0.42, "tall": 0.38}[style] * s
        thick = {"wing": 0.04, "gt": 0.05, "tall": 0.045}[style] * s
        lx = ax - chord * 0.55
        ly = ay + height
        outline = [(lx + chord, ly + thick * 0.15, 0.02), (lx + chord * 0.55, ly + thick, 0.06),
                   (lx, ly + thick * 0.9, 0.008), (lx - 0.015, ly + thick * 1.35, 0.004),
                   (lx - 0.03, ly + thick * 1.3, 0.004), (lx - 0.01, ly - thick * 0.3, 0.008),
                   (lx + chord * 0.5, ly - thick * 0.2, 0.05)]
        for fx in (0.3, 0.72):
            sx = lx + chord * fx
            struts.append([(sx - 0.015, ay - 0.03, 0.0), (sx + 0.03, ay - 0.03, 0.0),
                           (sx + 0.012, ly + 0.005, 0.0), (sx - 0.022, ly + 0.005, 0.0)])
        if style == "gt":
            # the near endplate, seen flat behind the wing's profile
            struts.insert(0, [(lx - 0.035, ly - thick * 0.45, 0.015), (lx + chord * 0.55, ly - thick * 0.3, 0.02),
                              (lx + chord * 0.6, ly + thick * 1.35, 0.02), (lx - 0.02, ly + thick * 1.7, 0.015)])
    return outline, struts, deco


# --- scoops --------------------------------------------------------------------------------

def hood_scoop(car, style, hood_y):
    """hood_y(x): the hood's surface height. style: 'bulge', 'ram', 'blower', 'naca'."""
    ax = car["hood"]
    base = []
    deco = []
    if style == "bulge":
        L, H = 0.55, 0.045
        xs = [ax + L * 0.5 - L * i / 10 for i in range(11)]
        top = [(x, hood_y(x) + H * math.sin(math.pi * (i / 10)) ** 0.6, 0.02) for i, x in enumerate(xs)]
        base = [(ax - L * 0.5, hood_y(ax - L * 0.5) - 0.01, 0.0), (ax + L * 0.5, hood_y(ax + L * 0.5) - 0.01, 0.0)]
        outline = base[1:] + top + base[:1]
    elif style == "ram":
        L, H = 0.46, 0.10
        x0, x1 = ax - L * 0.5, ax + L * 0.5
        outline = [(x1, hood_y(x1) - 0.01, 0.0), (x1 - 0.02, hood_y(x1) + H * 0.95, 0.01),
                   (x1 - 0.05, hood_y(x1) + H, 0.02), (x0 + 0.08, hood_y(x0) + H * 0.55, 0.12),
                   (x0, hood_y(x0) - 0.01, 0.0)]
        deco.append(("mouth", x1 - 0.02, hood_y(x1) + 0.015, 0.03, H * 0.8))
    elif style == "blower":
        L, H = 0.36, 0.22
        x0, x1 = ax - L * 0.5, ax + L * 0.5
        hb = max(hood_y(x0), hood_y(x1))
        outline = [(x1, hood_y(x1) - 0.01, 0.0), (x1 - 0.02, hb + H * 0.55, 0.01), (x1 + 0.02, hb + H * 0.62, 0.005),
                   (x1 + 0.02, hb + H, 0.01), (x0 - 0.02, hb + H, 0.01), (x0 - 0.02, hb + H * 0.62, 0.005),
                   (x0 + 0.02, hb + H * 0.55, 0.01), (x0, hood_y(x0) - 0.01, 0.0)]
        deco.append(("blower", x0, x1, hb + H * 0.12, hb + H * 0.52))
        deco.append(("mouth", x1 + 0.02, hb + H * 0.66, 0.035, H * 0.3))
    else:  # naca: low flat duct
        L, H = 0.40, 0.035
        x0, x1 = ax - L * 0.5, ax + L * 0.5
        outline = [(x1, hood_y(x1) - 0.01, 0.0), (x1 - 0.01, hood_y(x1) + H, 0.01),
                   (x0 + 0.1, hood_y(x0 + 0.1) + H * 0.8, 0.1), (x0, hood_y(x0) - 0.01, 0.0)]
        deco.append(("mouth", x1 - 0.01, hood_y(x1) + 0.006, 0.02, H * 0.75))
    return outline, deco


def roof_scoop(car, style, roof_y):
    ax = car["roof"]
    deco = []
    if style == "intake":
        L, H = 0.42, 0.07
        x0, x1 = ax - L * 0.5, ax + L * 0.5
        outline = [(x1, roof_y(x1) - 0.01, 0.0), (x1 - 0.015, roof_y(x1) + H, 0.01),
                   (x0 + 0.12, roof_y(x0 + 0.12) + H * 0.85, 0.15), (x0, roof_y(x0) - 0.01, 0.0)]
        deco.append(("mouth", x1 - 0.015, roof_y(x1) + 0.01, 0.025, H * 0.75))
    elif style == "snorkel":
        L, H = 0.32, 0.15
        x0, x1 = ax - L * 0.5, ax + L * 0.5
        outline = [(x1, roof_y(x1) - 0.01, 0.0), (x1 + 0.01, roof_y(x1) + H, 0.015),
                   (x1 - 0.08, roof_y(x1) + H * 1.02, 0.03), (x0 + 0.06, roof_y(x0) + H * 0.45, 0.1),
                   (x0, roof_y(x0) - 0.01, 0.0)]
        deco.append(("mouth", x1 + 0.01, roof_y(x1) + H * 0.45, 0.03, H * 0.5))
    else:  # vent: flat rally roof vent
        L, H = 0.28, 0.04
        x0, x1 = ax - L * 0.5, ax + L * 0.5
        outline = [(x1, roof_y(x1) - 0.01, 0.0), (x1 - 0.01, roof_y(x1) + H, 0.008),
                   (x0 + 0.05, roof_y(x0) + H * 0.9, 0.04), (x0, roof_y(x0) - 0.01, 0.0)]
        deco.append(("mouth", x1 - 0.01, roof_y(x1) + 0.005, 0.02, H * 0.75))
    return outline, deco


# --- fender flares -------------------------------------------------------------------------

def fender_flare(car, which, style):
    """A flare band around a wheel arch: which = 'front' or 'rear'; style 1 bolt-on, 2 wide."""
    cx, cy, R = axle(car, which)
    w = (0.0, 0.055, 0.085)[style]
    drop = (0.0, 0.02, 0.035)[style]
    a0 = -math.degrees(math.asin(min(0.9, drop / R))) - 8
    outer = arc(cx, cy, R + w, a0, 180 - a0, 36)
    inner = arc(cx, cy, R - 0.012, 180 - a0 + 2, a0 - 2, 36)
    outer[0] = (outer[0][0], outer[0][1], 0.01)
    outer[-1] = (outer[-1][0], outer[-1][1], 0.01)
    outline = outer + inner
    bolts = []
    if style == 1:
        for a in (20, 55, 90, 125, 160):
            r = R + w * 0.5
            bolts.append((cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a))))
    return outline, bolts
