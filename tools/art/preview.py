#!/usr/bin/env python3
"""Renders assembled cars for a look at them: every slot option in turn, tinted.

    python3 tools/art/preview.py CAR OUT.png [--choice tag=k ...] [--ppu N]
"""
import argparse
import os
import subprocess
import sys

sys.dont_write_bytecode = True
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import composite  # noqa: E402
import svgkit  # noqa: E402

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")


def wheel_sprites(rim="rim_classic", size=18):
    p = os.path.join(ASSETS, "Sprites", "Wheels", "wheels.json")
    if not os.path.exists(p):
        return None, None
    w = composite.load(p)
    rimrec = next(r for r in w["rims"] if r["id"] == rim)
    tire = w["tires"][size - 14]
    recs = [dict(tire["sprite"]), dict(w["brakeDisc"]), dict(w["caliper"]), dict(rimrec["sprite"])]
    if rimrec.get("spinner"):
        recs.append(dict(rimrec["spinner"]))
    return recs, os.path.join(ASSETS, "Sprites", "Wheels")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("car")
    ap.add_argument("out")
    ap.add_argument("--choice", nargs="*", default=[])
    ap.add_argument("--ppu", type=float, default=160)
    ap.add_argument("--color", default="0.85,0.12,0.1")
    ap.add_argument("--rim", default="rim_classic")
    ap.add_argument("--box", default=None, help="x0,y0,x1,y1 in metres")
    ap.add_argument("--size", type=int, default=18)
    args = ap.parse_args()
    if args.car == "motorbike":
        folder = os.path.join(ASSETS, "Sprites", "Motorbike")
        m = composite.load(os.path.join(folder, "bike.json"))
    else:
        folder = os.path.join(ASSETS, "Sprites", "Cars", args.car)
        m = composite.load(os.path.join(folder, "car.json"))
    choice = {}
    for c in args.choice:
        k, v = c.split("=")
        choice[k] = int(v)
    wheel, wfolder = wheel_sprites(args.rim, args.size)
    sprites = composite.vehicle_sprites(m, choice, wheel, args.size)
    col = [float(v) for v in args.color.split(",")]
    colors = {"primary_color": col + [1], "secondary_color": [0.15, 0.15, 0.16, 1],
              "glasses": [0.55, 0.65, 0.75, 0.7], "lights": [1, 1, 0.92, 1], "neon": [0.2, 0.9, 1, 1],
              "details_01": [0.2, 0.2, 0.22, 1], "wheel_rim": [0.85, 0.86, 0.88, 1], "motorbike_color": col + [1]}

    def folder_of(rec):
        return wfolder if rec.get("wheel") else folder

    L = m["length"]
    box = (-L / 2 - 0.4, -0.3, L / 2 + 0.4, m["height"] + 0.45)
    if args.box:
        box = tuple(float(v) for v in args.box.split(","))
    svg = svgkit.Svg(round((box[2] - box[0]) * args.ppu), round((box[3] - box[1]) * args.ppu))
    svg.rect(0, 0, svg.width, svg.height, fill="#8fa3b5")
    svg.rect(0, box[3] * args.ppu, svg.width, svg.height, fill="#3b3f44")
    composite.draw_sprites(svg, sprites, folder_of, colors, box, args.ppu)
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False) as f:
        f.write(svg.text())
        name = f.name
    subprocess.run(["rsvg-convert", "-o", args.out, name], check=True)
    os.unlink(name)


if __name__ == "__main__":
    main()
