#!/usr/bin/env python3
"""Draws the three icon files that Tavik carries as resources.

  sctavikdesktop.ico  blank shortcut overlay: 256 (PNG), 48, 32 and 16 pixels,
                      32-bit, fully transparent at every size
  baidu.ico           16x16 search-provider icon, an 8-bit and a 32-bit image
  google.ico          16x16 search-provider icon, one 32-bit image

Only the standard library is used, and the output is byte-for-byte the same on
every run:  python3 make_icons.py  (writes next to this script).
"""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def png_rgba(width, height, pixels):
    """pixels: rows of (r, g, b, a) tuples, top row first."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + b"".join(bytes(p) for p in row) for row in pixels)
    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def and_mask(width, height, pixels):
    """1 bit per pixel, set where the pixel is transparent; rows bottom-up, 32-bit padded."""
    stride = ((width + 31) // 32) * 4
    out = bytearray()
    for row in reversed(pixels):
        line = bytearray(stride)
        for x, p in enumerate(row):
            if p[3] == 0:
                line[x // 8] |= 0x80 >> (x % 8)
        out += line
    return bytes(out)


def bmp_header(width, height, bits, image_bytes):
    # The height counts the colour image and the mask.
    return struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, bits, 0, image_bytes, 0, 0, 0, 0)


def dib32(width, height, pixels):
    colour = b"".join(bytes((b, g, r, a)) for row in reversed(pixels) for (r, g, b, a) in row)
    mask = and_mask(width, height, pixels)
    return bmp_header(width, height, 32, len(colour) + len(mask)) + colour + mask


def dib8(width, height, pixels):
    palette = []
    for (r, g, b, a) in (p for row in pixels for p in row):
        if a and (r, g, b) not in palette:
            palette.append((r, g, b))
    palette = [(0, 0, 0)] + palette  # index 0 is used under transparent pixels
    assert len(palette) <= 256
    table = b"".join(bytes((b, g, r, 0)) for (r, g, b) in palette) + bytes(4 * (256 - len(palette)))
    stride = ((width + 3) // 4) * 4
    colour = bytearray()
    for row in reversed(pixels):
        line = bytearray(stride)
        for x, (r, g, b, a) in enumerate(row):
            line[x] = palette.index((r, g, b)) if a else 0
        colour += line
    mask = and_mask(width, height, pixels)
    return bmp_header(width, height, 8, len(colour) + len(mask)) + table + bytes(colour) + mask


def ico(images):
    """images: (width, height, bits, data) in directory order."""
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = len(header) + 16 * len(images)
    directory, body = b"", b""
    for (w, h, bits, data) in images:
        directory += struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0, 1, bits, len(data), offset)
        offset += len(data)
        body += data
    return header + directory + body


def blank(size):
    return [[(0, 0, 0, 0)] * size for _ in range(size)]


GLYPH_B = ["####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."]
GLYPH_G = [".####", "#....", "#....", "#..##", "#...#", "#...#", ".####"]


def badge(fill, edge, glyph, ink):
    """A 16x16 round badge with a 5x7 letter in its middle."""
    px = blank(16)
    for y in range(16):
        for x in range(16):
            d = ((x - 7.5) ** 2 + (y - 7.5) ** 2) ** 0.5
            if d <= 7.6:
                px[y][x] = (*edge, 255) if d > 6.4 else (*fill, 255)
    for gy, line in enumerate(glyph):
        for gx, c in enumerate(line):
            if c == "#":
                # Each stroke two pixels wide, so the letter reads at 16 pixels.
                px[4 + gy][5 + gx] = (*ink, 255)
                px[4 + gy][6 + gx] = (*ink, 255)
    return px


def main():
    overlay = ico([(256, 256, 32, png_rgba(256, 256, blank(256)))]
                  + [(s, s, 32, dib32(s, s, blank(s))) for s in (48, 32, 16)])
    baidu_px = badge((41, 50, 225), (20, 30, 160), GLYPH_B, (255, 255, 255))
    baidu = ico([(16, 16, 8, dib8(16, 16, baidu_px)), (16, 16, 32, dib32(16, 16, baidu_px))])
    google_px = badge((255, 255, 255), (66, 133, 244), GLYPH_G, (219, 68, 55))
    google = ico([(16, 16, 32, dib32(16, 16, google_px))])
    for name, data in (("sctavikdesktop.ico", overlay), ("baidu.ico", baidu), ("google.ico", google)):
        with open(os.path.join(HERE, name), "wb") as f:
            f.write(data)
        print(name, len(data))


if __name__ == "__main__":
    main()
