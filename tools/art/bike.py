"""The motorbike: a sport bike with its rider, side view facing +x, in the same manifest format as
the cars (origin on the ground midway between the axles)."""
import cars
from geom import path_d, bbox, convex_hull, simplify_hull, rotate
from output import WorldPanel, dump_json

PPU = cars.PPU
FOLDER = "Sprites/Motorbike"
R = 0.31
REAR, FRONT = -0.70, 0.72

BODY = [(0.82, 0.90, 0.04), (0.76, 0.74, 0.05), (0.60, 0.52, 0.08), (0.40, 0.34, 0.06), (0.06, 0.33, 0.03),
        (0.02, 0.42, 0.02), (0.16, 0.58, 0.04), (0.10, 0.70, 0.03), (-0.28, 0.80, 0.05), (-0.66, 0.84, 0.05),
        (-0.99, 0.99, 0.02), (-0.93, 1.03, 0.02), (-0.62, 0.98, 0.06), (-0.32, 0.95, 0.04), (-0.22, 1.03, 0.08),
        (0.22, 1.09, 0.1), (0.40, 1.07, 0.03), (0.63, 1.00, 0.06)]
SCREEN = [(0.38, 1.06, 0.01), (0.43, 1.22, 0.03), (0.50, 1.215, 0.02), (0.66, 1.01, 0.02)]
HEAD = [(0.815, 0.89, 0.02), (0.70, 0.93, 0.02), (0.70, 0.86, 0.02), (0.79, 0.80, 0.02)]
TAIL = [(-0.99, 0.99, 0.01), (-0.93, 1.025, 0.01), (-0.88, 1.005, 0.01), (-0.94, 0.975, 0.01)]


def _sprite(out, name, p, tag, order, color_tag=None, alpha=None):
    return cars.sprite_record(out, FOLDER, name, p, tag, order, color_tag, None, alpha)


def chassis(s):
    """Frame, engine, fork tubes, shock and headers behind the bodywork: bare metal, never tinted."""
    head, axle = (0.43, 1.02), (FRONT, R)
    s.shape([(head[0] - 0.025, head[1], 0), (head[0] + 0.025, head[1], 0), (axle[0] + 0.03, axle[1] + 0.02, 0),
             (axle[0] - 0.03, axle[1] - 0.01, 0)], fill="#aeb3bb", stroke="#2a2d32", stroke_width=0.008)
    # rear shock
    s.line(-0.20, 0.55, -0.40, 0.72, stroke="#c8a23a", stroke_width=0.035, stroke_linecap="round")
    # engine block and cylinders
    s.shape([(-0.14, 0.38, 0.04), (0.22, 0.35, 0.04), (0.30, 0.48, 0.03), (0.30, 0.70, 0.03), (0.08, 0.74, 0.03),
             (-0.12, 0.66, 0.04)], fill="#4a4e55", stroke="#1d1f23", stroke_width=0.01)
    for k in range(5):
        y = 0.52 + k * 0.04
        s.line(0.05, y, 0.29, y + 0.02, stroke="#7e838b", stroke_width=0.012)
    s.circle(0.02, 0.47, 0.07, fill="#8e939b", stroke="#2a2d32", stroke_width=0.008)
    s.circle(0.02, 0.47, 0.03, fill="#50545b")
    # twin-spar frame
    s.shape([(0.40, 0.98, 0.02), (0.44, 0.90, 0.02), (-0.10, 0.66, 0.04), (-0.24, 0.56, 0.03), (-0.18, 0.48, 0.02),
             (-0.06, 0.58, 0.03), (0.34, 0.80, 0.03)], fill="#a8adb5", stroke="#2a2d32", stroke_width=0.008)
    # subframe under the seat
    s.line(-0.12, 0.74, -0.70, 0.90, stroke="#6d7178", stroke_width=0.03, stroke_linecap="round")
    # exhaust: header under the engine, muffler rising under the tail
    s.path(path_d([(0.26, 0.45, 0), (0.22, 0.33, 0.06), (-0.10, 0.32, 0.08), (-0.30, 0.40, 0)], closed=False),
           fill="none", stroke="#9a7e5c", stroke_width=0.04, stroke_linecap="round")
    # handlebar and footpeg
    s.line(0.38, 1.04, 0.30, 1.03, stroke="#222", stroke_width=0.03, stroke_linecap="round")
    s.circle(-0.22, 0.55, 0.02, fill="#333")
    # seat
    s.shape([(-0.30, 0.93, 0.03), (-0.62, 0.96, 0.04), (-0.60, 1.00, 0.03), (-0.30, 0.99, 0.03)], fill="#202226")


def front_layer(s):
    """Near-side pieces drawn over the wheels: swingarm, fork legs and the muffler."""
    s.shape([(-0.18, 0.50, 0.03), (REAR, R + 0.04, 0.02), (REAR - 0.02, R - 0.03, 0.02), (-0.16, 0.42, 0.03)],
            fill="#5b5f66", stroke="#22242a", stroke_width=0.008)
    s.circle(REAR, R, 0.035, fill="#9aa0a8", stroke="#22242a", stroke_width=0.006)
    muff = rotate([(-0.28, 0.36, 0.03), (-0.62, 0.36, 0.03), (-0.66, 0.42, 0.02), (-0.62, 0.48, 0.03),
                   (-0.28, 0.48, 0.03)], 14, -0.3, 0.42)
    g = s.linear([(0, "#eef0f2", 1), (0.5, "#a1a7ae", 1), (1, "#5c6168", 1)], 0, 0.50, 0, 0.34, user=True)
    s.shape(muff, fill=g, stroke="#2a2d32", stroke_width=0.008)
    head, axle = (0.43, 1.02), (FRONT, R)
    t = 0.64
    top = (head[0] + (axle[0] - head[0]) * t, head[1] + (axle[1] - head[1]) * t)
    fork = [(top[0] - 0.025, top[1], 0), (top[0] + 0.025, top[1], 0), (axle[0] + 0.03, axle[1] + 0.02, 0),
            (axle[0] - 0.03, axle[1] - 0.01, 0)]
    s.shape(fork, fill="#c9ced6", stroke="#2a2d32", stroke_width=0.008)
    s.circle(axle[0], axle[1], 0.03, fill="#9aa0a8", stroke="#22242a", stroke_width=0.006)
    # gold lower slider along the fork axis
    dx, dy = head[0] - axle[0], head[1] - axle[1]
    L = (dx * dx + dy * dy) ** 0.5
    ux, uy = dx / L, dy / L
    nx, ny = -uy * 0.036, ux * 0.036
    a, b = (axle[0] - ux * 0.03, axle[1] - uy * 0.03), (axle[0] + ux * L * 0.33, axle[1] + uy * L * 0.33)
    s.shape([(a[0] + nx, a[1] + ny, 0.015), (b[0] + nx, b[1] + ny, 0.005), (b[0] - nx, b[1] - ny, 0.005),
             (a[0] - nx, a[1] - ny, 0.015)], fill="#d6a53a", stroke="#2a2d32", stroke_width=0.008)
    s.circle(axle[0], axle[1], 0.028, fill="#9aa0a8", stroke="#22242a", stroke_width=0.006)


HELMET = (0.15, 1.43, 0.15)   # centre and radius: a full-face helmet sized for a grown rider


def _limb(s, points, width, fill, outline="#0e0f12"):
    """A rounded limb or torso along points: an outline stroke under a narrower fill stroke."""
    d = path_d([(x, y, 0.06) for x, y in points], closed=False)
    s.path(d, fill="none", stroke=outline, stroke_width=width + 0.018, stroke_linecap="round", stroke_linejoin="round")
    s.path(d, fill="none", stroke=fill, stroke_width=width, stroke_linecap="round", stroke_linejoin="round")


def rider(s):
    """A rider tucked in: seat, knee on the tank, boot on the peg, hands on the bar, chin over the
    tank. Leathers with a light stripe; the near leg is in front of the bodywork."""
    suit, panel, trim = "#23262c", "#3a3f48", "#e8e8e8"
    hip, knee, ankle = (-0.40, 1.04), (0.03, 0.86), (-0.17, 0.58)
    shoulder, elbow, hand = (0.00, 1.30), (0.17, 1.13), (0.35, 1.05)
    # torso: hip to shoulder, broad, its back curving over the tail
    _limb(s, [hip, (-0.25, 1.22), shoulder], 0.26, suit)
    s.path(path_d([(-0.47, 1.10, 0), (-0.30, 1.29, 0.1), (0.02, 1.40, 0)], closed=False), fill="none", stroke=panel,
           stroke_width=0.05, stroke_linecap="round")
    s.path(path_d([(-0.46, 1.14, 0), (-0.28, 1.31, 0.1), (0.00, 1.41, 0)], closed=False), fill="none", stroke=trim,
           stroke_width=0.018, stroke_linecap="round")
    # leg: thigh along the seat and tank, shin down to the peg, knee slider
    _limb(s, [hip, knee], 0.16, suit)
    _limb(s, [knee, ankle], 0.11, suit)
    s.path(path_d([(hip[0] + 0.05, hip[1] + 0.02, 0), (knee[0] - 0.04, knee[1] + 0.03, 0)], closed=False),
           fill="none", stroke=panel, stroke_width=0.03, stroke_linecap="round")
    s.ellipse(knee[0] + 0.02, knee[1] - 0.02, 0.05, 0.035, fill="#c9ccd2", stroke="#0e0f12", stroke_width=0.008)
    # boot on the peg, toe forward
    s.shape([(ankle[0] - 0.07, ankle[1] + 0.06, 0.02), (ankle[0] + 0.05, ankle[1] + 0.05, 0.02),
             (ankle[0] + 0.15, ankle[1] - 0.02, 0.03), (ankle[0] + 0.13, ankle[1] - 0.06, 0.01),
             (ankle[0] - 0.08, ankle[1] - 0.06, 0.02)], fill="#15171b", stroke="#000", stroke_width=0.008)
    s.line(ankle[0] - 0.07, ankle[1] - 0.045, ankle[0] + 0.12, ankle[1] - 0.045, stroke="#c23228", stroke_width=0.012)
    # arm to the bar, glove round the grip
    _limb(s, [shoulder, elbow], 0.10, suit)
    _limb(s, [elbow, hand], 0.085, suit)
    s.line(shoulder[0] - 0.02, shoulder[1] + 0.03, elbow[0], elbow[1] + 0.04, stroke=trim, stroke_width=0.014,
           stroke_linecap="round")
    s.circle(hand[0], hand[1], 0.05, fill="#15171b", stroke="#000", stroke_width=0.008)
    # helmet: shell, visor, chin bar and a stripe
    hx, hy, hr = HELMET
    g = s.radial([(0, "#ffffff", 1), (0.7, "#e4e6ea", 1), (1, "#a9adb5", 1)], hx - 0.04, hy + 0.05, hr * 1.2, user=True)
    s.shape([(hx - hr, hy + 0.01, hr * 0.9), (hx - 0.02, hy + hr, hr * 0.8), (hx + hr * 0.95, hy + 0.03, hr * 0.5),
             (hx + hr * 0.9, hy - hr * 0.55, 0.03), (hx + hr * 0.25, hy - hr * 0.9, 0.04),
             (hx - hr * 0.75, hy - hr * 0.7, 0.05)], fill=g, stroke="#1a1b1f", stroke_width=0.009)
    s.shape([(hx + hr * 0.05, hy + hr * 0.28, 0.02), (hx + hr * 0.93, hy + hr * 0.12, 0.04),
             (hx + hr * 0.9, hy - hr * 0.3, 0.02), (hx + hr * 0.1, hy - hr * 0.12, 0.03)], fill="#1e2a3a",
            stroke="#0b0d12", stroke_width=0.006)
    s.path(path_d([(hx + hr * 0.2, hy + hr * 0.2, 0), (hx + hr * 0.75, hy + hr * 0.1, 0)], closed=False), fill="none",
           stroke="#9fc3ff", stroke_opacity=0.6, stroke_width=0.01, stroke_linecap="round")
    s.path(path_d([(hx - hr * 0.72, hy + hr * 0.2, 0), (hx - hr * 0.15, hy + hr * 0.7, 0.1),
                   (hx + hr * 0.45, hy + hr * 0.5, 0)], closed=False), fill="none", stroke="#e23b2e",
           stroke_width=0.026, stroke_linecap="round")


def build(out):
    parts = []
    box = bbox(BODY)
    p = WorldPanel(box, PPU)
    p.svg.shape(BODY, fill=cars.BASE, stroke=cars.EDGE, stroke_width=cars.EDGE_W, stroke_linejoin="round")
    body_rec = _sprite(out, "body", p, "body", 10, "motorbike_color")
    body_rec["paintTag"] = "body"
    q = WorldPanel(box, PPU)
    s = q.svg
    d = path_d(BODY)
    s.open(clip_path=s.clip_path(d))
    g = s.linear([(0, "#ffffff", 0.5), (0.45, "#ffffff", 0.0), (0.6, "#000000", 0.0), (1, "#000000", 0.4)],
                 0, box[3], 0, box[1], user=True)
    s.path(d, fill=g)
    s.path(path_d([(0.78, 0.84, 0), (0.45, 0.80, 0.2), (0.20, 0.62, 0)], closed=False), fill="none", stroke="#fff",
           stroke_opacity=0.6, stroke_width=0.01)
    s.path(path_d([(0.20, 1.05, 0), (-0.20, 1.00, 0)], closed=False), fill="none", stroke="#fff", stroke_opacity=0.7,
           stroke_width=0.012)
    s.path(d, fill="none", stroke="#000", stroke_opacity=0.3, stroke_width=0.025)
    s.close()
    shade = _sprite(out, "body_shade", q, "body", 11)
    shade["overlay"] = True

    cb = (REAR - 0.06, 0.28, 0.78, 1.06)
    c = WorldPanel(cb, PPU)
    chassis(c.svg)
    chassis_rec = _sprite(out, "chassis", c, "body", 4)

    fp = WorldPanel((REAR - 0.06, R - 0.06, FRONT + 0.06, 0.72), PPU)
    front_layer(fp.svg)
    front_rec = _sprite(out, "chassis_front", fp, "body", 25)

    rb = (-0.62, 0.44, 0.44, HELMET[1] + HELMET[2] + 0.02)
    rp = WorldPanel(rb, PPU)
    rider(rp.svg)
    rider_rec = _sprite(out, "rider", rp, "body", 12)

    sp = WorldPanel(bbox(SCREEN), PPU)
    gsd = path_d(SCREEN)
    gg = sp.svg.linear([(0, "#f2f6f8", 0.9), (1, "#c9d2d8", 0.8)], 0.4, 1.22, 0.6, 1.0, user=True)
    sp.svg.path(gsd, fill=gg, stroke="#2a2c30", stroke_width=0.008)
    glass_rec = _sprite(out, "glasses", sp, "glasses", 9, "glasses", alpha=[0.1, 0.9])

    hp = WorldPanel(bbox(HEAD), PPU)
    hp.svg.shape(HEAD, fill="#f7f7f7", stroke=cars.EDGE, stroke_width=cars.EDGE_W)
    hp.svg.circle(0.77, 0.86, 0.025, fill="#ffffff", stroke="#b0b0b0", stroke_width=0.005)
    head_rec = _sprite(out, "lights", hp, "lights", 14, "lights")
    tp = WorldPanel(bbox(TAIL), PPU)
    tp.svg.shape(TAIL, fill="#e0281c", stroke="#3b0906", stroke_width=0.006)
    tail_rec = _sprite(out, "tail_lights", tp, "lights", 14)

    nb = (REAR - 0.4, -0.16, FRONT + 0.4, 0.16)
    npn = WorldPanel(nb, PPU, margin_px=0)
    g = npn.svg.radial([(0, "#ffffff", 0.95), (0.4, "#ffffff", 0.5), (1, "#ffffff", 0)], 0.5, 0.5, 0.5)
    npn.svg.ellipse(0, 0, FRONT + 0.4, 0.16, fill=g)
    neon_rec = _sprite(out, "neon", npn, "neon", -2, "neon")
    neon_rec["groundGlow"] = True

    parts = [chassis_rec, glass_rec, body_rec, shade, rider_rec, head_rec, tail_rec, front_rec, neon_rec]
    top = HELMET[1] + HELMET[2]
    outline = BODY + [(REAR - R, R, 0), (FRONT + R, R, 0), (HELMET[0], top, 0), (-0.45, 1.25, 0)]
    hull = simplify_hull(convex_hull([(x, y) for x, y, *_ in outline]), 8)
    manifest = {
        "id": "motorbike",
        "name": "Sport bike",
        "character": "inline-four sport bike with its rider",
        "pixelsPerUnit": PPU,
        "origin": "ground contact line, midway between the axles; +x is the front, +y up, metres",
        "length": round(FRONT + R - (REAR - R) + 0.05, 3),
        "height": round(HELMET[1] + HELMET[2], 3),
        "engineSound": "Sounds/Engines/engine_four_tuner.wav",
        "wheels": {"radius": R, "positions": [[REAR, R], [FRONT, R]], "stockRim": "rim_star", "rimSize": 17,
                   "order": {"tire": 20, "brakeDisc": 21, "caliper": 22, "rim": 23, "spinner": 24},
                   "note": "rear wheel first; wheel pictures are drawn for radius 0.34, scale by radius / 0.34"},
        "collider": {"type": "polygon", "points": [[round(x, 3), round(y, 3)] for x, y in hull]},
        "exhaust": [-0.64, 0.47],
        "lightPoints": {"head": [0.80, 0.86], "tail": [-0.97, 1.0]},
        "defaultColors": {"motorbike_color": [0.10, 0.45, 0.95, 1]},
        "panels": parts,
        "slots": [],
    }
    out.write_text(f"{FOLDER}/bike.json", dump_json(manifest))
