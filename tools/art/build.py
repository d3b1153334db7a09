#!/usr/bin/env python3
"""Generates every picture of the game: SVG sources beside their PNGs under assets/, the car and
UI manifests, and assets/art_manifest.json.

    python3 tools/art/build.py [--assets DIR] [--only SECTION ...] [--jobs N]

Sections run in order; 'thumbs' and 'manifest' read what the earlier sections rendered.
"""
import argparse
import importlib
import os
import sys

sys.dont_write_bytecode = True

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import output  # noqa: E402

GENERATED = ["Sprites", "UI"]   # folders written only by this tool
HAND_WRITTEN = ["UI/Templates"]  # designer-written object templates inside them, never pruned
SECTIONS = ["cars", "bike", "wheels", "world", "particles", "ui", "icons", "paint", "thumbs", "manifest"]


def run_section(name, out):
    if name == "cars":
        import cars
        import car_designs
        for design in car_designs.DESIGNS:
            d = design()
            cars.CarBuilder(out, d, f"Sprites/Cars/{d['id']}").build()
        return
    module = {"bike": "bike", "wheels": "wheels", "world": "world", "particles": "particles", "ui": "ui_kit",
              "icons": "icons", "paint": "paint", "thumbs": "thumbs", "manifest": "manifest"}[name]
    importlib.import_module(module).build(out)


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
        if name == "manifest" and not args.only:
            prune(out)
        run_section(name, out)
        n = out.render()
        print(f"{name}: {n} pictures rendered" if n else f"{name}: done")


def prune(out):
    """Removes files in the generated folders that this run did not write (left from older runs)."""
    written = set(out.written) | {p[:-4] + ".png" for p in out.written if p.endswith(".svg")}
    for top in GENERATED:
        for folder, subfolders, files in os.walk(os.path.join(out.assets, top)):
            rel_folder = os.path.relpath(folder, out.assets).replace(os.sep, "/")
            subfolders[:] = [d for d in subfolders if f"{rel_folder}/{d}" not in HAND_WRITTEN]
            for f in files:
                rel = os.path.relpath(os.path.join(folder, f), out.assets).replace(os.sep, "/")
                if rel not in written:
                    os.remove(os.path.join(folder, f))
                    print(f"removed stale {rel}")


if __name__ == "__main__":
    main()
