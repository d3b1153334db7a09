"""Minimal PNG writing and header reading (stdlib only) for the pictures computed pixel by pixel."""
import struct
import zlib


def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def encode_rgba(width, height, rows):
    """rows: height byte strings of width*4 RGBA bytes, top row first."""
    raw = b"".join(b"\x00" + r for r in rows)
    ihdr = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", ihdr) + _chunk(b"IDAT", zlib.compress(raw, 9)) +
            _chunk(b"IEND", b""))


def read_header(path):
    """(width, height, bit depth, colour type) of a PNG file."""
    with open(path, "rb") as f:
        head = f.read(26)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        raise ValueError(f"{path} is not a PNG")
    w, h, depth, ctype = struct.unpack(">IIBB", head[16:26])
    return w, h, depth, ctype


def _unfilter(raw, width, height, bpp):
    stride = width * bpp
    rows = []
    prev = bytearray(stride)
    pos = 0
    for _ in range(height):
        f = raw[pos]
        line = bytearray(raw[pos + 1: pos + 1 + stride])
        pos += 1 + stride
        if f == 1:
            for x in range(bpp, stride):
                line[x] = (line[x] + line[x - bpp]) & 255
        elif f == 2:
            line = bytearray((a + b) & 255 for a, b in zip(line, prev))
        elif f == 3:
            for x in range(stride):
                left = line[x - bpp] if x >= bpp else 0
                line[x] = (line[x] + ((left + prev[x]) >> 1)) & 255
        elif f == 4:
            for x in range(stride):
                a = line[x - bpp] if x >= bpp else 0
                b = prev[x]
                c = prev[x - bpp] if x >= bpp else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else (b if pb <= pc else c))) & 255
        rows.append(line)
        prev = line
    return rows


def ensure_rgba(path):
    """Rewrites an 8-bit RGB PNG as RGBA (opaque alpha); RGBA files are left alone.

    rsvg-convert writes pictures without any transparency as RGB; the game's pictures are all RGBA."""
    with open(path, "rb") as f:
        data = f.read()
    pos = 8
    idat = []
    width = height = depth = ctype = None
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos: pos + 8])
        body = data[pos + 8: pos + 8 + n]
        if kind == b"IHDR":
            width, height, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if interlace:
                raise ValueError(f"{path}: interlaced PNG")
        elif kind == b"IDAT":
            idat.append(body)
        pos += 12 + n
    if ctype == 6:
        return False
    if ctype != 2 or depth != 8:
        raise ValueError(f"{path}: colour type {ctype}, depth {depth} not handled")
    rows = _unfilter(zlib.decompress(b"".join(idat)), width, height, 3)
    out = []
    for line in rows:
        rgba = bytearray(width * 4)
        rgba[0::4] = line[0::3]
        rgba[1::4] = line[1::3]
        rgba[2::4] = line[2::3]
        rgba[3::4] = b"\xff" * width
        out.append(bytes(rgba))
    with open(path, "wb") as f:
        f.write(encode_rgba(width, height, out))
    return True
