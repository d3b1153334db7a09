#!/usr/bin/env python3
"""Contact sheet of pictures for reviewing them: a grid on a checkerboard, each fitted to a cell.

    python3 tools/art/sheet.py OUT.png FILE.png ... [--cell 200] [--cols 6] [--dark]
"""
import argparse
import base64
import os
import struct
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import glyphs  # noqa: E402
import svgkit  # noqa: E402


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    return struct.unpack(">II", head[16:24])


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("out")
    ap.add_argument("files", nargs="+")
    ap.add_argument("--cell", type=int, default=200)
    ap.add_argument("--cols", type=int, default=6)
    ap.add_argument("--dark", action="store_true")
    args = ap.parse_args()
    n = len(args.files)
    cols = min(args.cols, n)
    rows = (n + cols - 1) // cols
    cell, label = args.cell, 18
    s = svgkit.Svg(cols * cell, rows * (cell + label))
    s.rect(0, 0, s.width, s.height, fill="#20232a" if args.dark else "#d8dade")
    for i, f in enumerate(args.files):
        x, y = (i % cols) * cell, (i // cols) * (cell + label)
        k = 10
        for a in range(cell // k):
            for b in range(cell // k):
                if (a + b) % 2:
                    s.rect(x + a * k, y + b * k, k, k, fill="#000" if args.dark else "#fff", fill_opacity=0.08)
        w, h = png_size(f)
        sc = min((cell - 8) / w, (cell - 8) / h)
        with open(f, "rb") as fh:
            uri = "data:image/png;base64," + base64.b64encode(fh.read()).decode("ascii")
        s.image(uri, x + (cell - w * sc) / 2, y + (cell - h * sc) / 2, w * sc, h * sc)
        name = os.path.basename(f)[:-4][:28]
        s.path(glyphs.text_d(f"{name} {w}x{h}", x + 4, y + cell + 13, 10, bold=False),
               fill="#ddd" if args.dark else "#222")
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False) as t:
        t.write(s.text())
    subprocess.run(["rsvg-convert", "-o", args.out, t.name], check=True)
    os.unlink(t.name)


if __name__ == "__main__":
    main()
