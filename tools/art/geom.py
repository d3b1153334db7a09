"""Plane geometry for the art generators: outlines as lists of corner points.

An outline is a list of (x, y, r) corners: r is the fillet radius of that corner (0 = sharp).
A large r turns a run of corners into a smooth curve through the edge midpoints, which is how
car profiles get their curves while staying a short list of numbers.
"""
import math

KAPPA = 0.5523  # cubic control length for a quarter circle


def pt(p):
    return (p[0], p[1], p[2] if len(p) > 2 else 0.0)


def arc(cx, cy, radius, a0, a1, steps=None, r=0.0):
    """Corners along a circular arc from angle a0 to a1 (degrees, counter-clockwise positive)."""
    if steps is None:
        steps = max(4, int(abs(a1 - a0) / 6))
    out = []
    for i in range(steps + 1):
        a = math.radians(a0 + (a1 - a0) * i / steps)
        out.append((cx + radius * math.cos(a), cy + radius * math.sin(a), r))
    return out


def wheel_arch(cx, cy, radius, y_cut, forward=True):
    """Arch over a wheel as met when walking along the car's lower edge.

    forward=True walks rear to front (the arch is traversed over the top, clockwise)."""
    s = max(-0.999, min(0.999, (y_cut - cy) / radius))
    a = math.degrees(math.asin(s))
    if forward:
        return arc(cx, cy, radius, 180 - a, a)
    return arc(cx, cy, radius, a, 180 - a)


def ellipse_pts(cx, cy, rx, ry, steps=32, r=0.0):
    return [(cx + rx * math.cos(2 * math.pi * i / steps), cy + ry * math.sin(2 * math.pi * i / steps), r)
            for i in range(steps)]


def _norm(dx, dy):
    d = math.hypot(dx, dy)
    return (dx / d, dy / d, d) if d > 1e-12 else (0.0, 0.0, 0.0)


def path_d(points, closed=True, fmt=None):
    """SVG path data for an outline with filleted corners."""
    f = fmt or (lambda v: f"{v:.4f}".rstrip('0').rstrip('.') if '.' in f"{v:.4f}" else f"{v:.4f}")
    pts = [pt(p) for p in points]
    n = len(pts)
    if n < 2:
        return ""
    segs = []
    first = True

    def P(x, y):
        return f"{f(x)} {f(y)}"

    rng = range(n) if closed else range(n)
    for i in rng:
        x, y, r = pts[i]
        if not closed and (i == 0 or i == n - 1):
            segs.append(("M" if first else "L") + P(x, y))
            first = False
            continue
        px, py, _ = pts[i - 1]
        nx, ny, _ = pts[(i + 1) % n]
        ux, uy, lp = _norm(px - x, py - y)
        vx, vy, ln = _norm(nx - x, ny - y)
        if r <= 0 or lp == 0 or ln == 0:
            segs.append(("M" if first else "L") + P(x, y))
            first = False
            continue
        d = min(r, lp * 0.5, ln * 0.5)
        ax, ay = x + ux * d, y + uy * d
        bx, by = x + vx * d, y + vy * d
        c1x, c1y = ax + (x - ax) * KAPPA * 1.2, ay + (y - ay) * KAPPA * 1.2
        c2x, c2y = bx + (x - bx) * KAPPA * 1.2, by + (y - by) * KAPPA * 1.2
        segs.append(("M" if first else "L") + P(ax, ay))
        first = False
        segs.append("C" + P(c1x, c1y) + " " + P(c2x, c2y) + " " + P(bx, by))
    if closed:
        segs.append("Z")
    return "".join(segs)


def bbox(points):
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return (min(xs), min(ys), max(xs), max(ys))


def bbox_union(*boxes):
    boxes = [b for b in boxes if b]
    return (min(b[0] for b in boxes), min(b[1] for b in boxes),
            max(b[2] for b in boxes), max(b[3] for b in boxes))


def translate(points, dx, dy):
    return [(p[0] + dx, p[1] + dy, pt(p)[2]) for p in points]


def scale(points, sx, sy, ox=0.0, oy=0.0):
    return [(ox + (p[0] - ox) * sx, oy + (p[1] - oy) * sy, pt(p)[2]) for p in points]


def mirror_x(points, x0=0.0):
    return [(2 * x0 - p[0], p[1], pt(p)[2]) for p in reversed(points)]


def rotate(points, deg, ox=0.0, oy=0.0):
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    out = []
    for p in points:
        x, y = p[0] - ox, p[1] - oy
        out.append((ox + x * c - y * s, oy + x * s + y * c, pt(p)[2]))
    return out


def with_radius(points, r):
    return [(p[0], p[1], r) for p in points]


def lerp(a, b, t):
    return a + (b - a) * t


def y_on(points, x):
    """Highest y where the closed outline crosses the vertical line at x (None if it does not)."""
    best = None
    n = len(points)
    for i in range(n):
        x0, y0 = points[i][0], points[i][1]
        x1, y1 = points[(i + 1) % n][0], points[(i + 1) % n][1]
        if (x0 - x) * (x1 - x) <= 0 and x0 != x1:
            t = (x - x0) / (x1 - x0)
            y = y0 + (y1 - y0) * t
            best = y if best is None else max(best, y)
    return best


def convex_hull(points):
    pts = sorted(set((round(p[0], 6), round(p[1], 6)) for p in points))
    if len(pts) < 3:
        return pts

    def cross(o, a, b):
        return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])
    lower, upper = [], []
    for p in pts:
        while len(lower) >= 2 and cross(lower[-2], lower[-1], p) <= 0:
            lower.pop()
        lower.append(p)
    for p in reversed(pts):
        while len(upper) >= 2 and cross(upper[-2], upper[-1], p) <= 0:
            upper.pop()
        upper.append(p)
    return lower[:-1] + upper[:-1]


def simplify_hull(hull, max_points):
    """Drops the hull corners that cost the least area until at most max_points remain."""
    h = list(hull)
    while len(h) > max_points:
        best, bi = None, 0
        for i in range(len(h)):
            a, b, c = h[i - 1], h[i], h[(i + 1) % len(h)]
            area = abs((b[0] - a[0]) * (c[1] - a[1]) - (c[0] - a[0]) * (b[1] - a[1]))
            if best is None or area < best:
                best, bi = area, i
        h.pop(bi)
    return h
