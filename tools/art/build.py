#!/usr/bin/env python3
"""Generates every picture of the game: SVG sources beside their PNGs under assets/, the car and
UI manifests, and assets/art_manifest.json.

    python3 tools/art/build.py [--assets DIR] [--only SECTION ...] [--jobs N]

Sections run in order; 'thumbs' and 'manifest' read what the earlier sections rendered.
"""
import argparse
import os
import sys

sys.dont_write_bytecode = True

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import output  # noqa: E402

SECTIONS = ["cars", "bike", "wheels", "world", "particles", "ui", "icons", "paint", "thumbs", "manifest"]


def run_section(name, out):
    if name == "cars":
        import cars
        import car_designs
        for design in car_designs.DESIGNS:
            d = design()
            cars.CarBuilder(out, d, f"Sprites/Cars/{d['id']}").build()
    elif name == "bike":
        import bike
        bike.build(out)
    elif name == "wheels":
        import wheels
        wheels.build(out)
    elif name == "world":
        import world
        world.build(out)
    elif name == "particles":
        import particles
        particles.build(out)
    elif name == "ui":
        import ui_kit
        ui_kit.build(out)
    elif name == "icons":
        import icons
        icons.build(out)
    elif name == "paint":
        import paint
        paint.build(out)
    elif name == "thumbs":
        import thumbs
        thumbs.build(out)
    elif name == "manifest":
        import manifest
        manifest.build(out)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--assets", default=os.path.join(here, "..", "..", "assets"))
    ap.add_argument("--only", nargs="*", choices=SECTIONS)
    ap.add_argument("--jobs", type=int, default=4)
    args = ap.parse_args()
    out = output.Output(args.assets, jobs=args.jobs)
    for name in SECTIONS:
        if args.only and name not in args.only:
            continue
        run_section(name, out)
        n = out.render()
        print(f"{name}: {n} pictures")


if __name__ == "__main__":
    main()
