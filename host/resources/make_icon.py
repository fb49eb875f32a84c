#!/usr/bin/env python3
"""Draws the program's icon (a rounded tile with a tick over two lines) at the ten sizes of
the icon group and writes brevola.ico: 32-bit images, the 256-pixel one stored as PNG."""
import math
import struct
import sys
import zlib

SIZES = [16, 20, 24, 32, 40, 48, 64, 96, 128, 256]
TOP = (0x2E, 0x9C, 0x8F)     # teal
BOTTOM = (0x3B, 0x4C, 0xC0)  # indigo


def seg_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def inside_tile(x, y, radius):
    cx = min(max(x, radius), 1 - radius)
    cy = min(max(y, radius), 1 - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius


def sample(x, y):
    """Colour and alpha at a point of the unit square."""
    if not (0.04 <= x <= 0.96 and 0.04 <= y <= 0.96) or not inside_tile((x - 0.04) / 0.92,
                                                                          (y - 0.04) / 0.92, 0.22):
        return (0, 0, 0, 0)
    t = y
    colour = tuple(TOP[i] + (BOTTOM[i] - TOP[i]) * t for i in range(3))
    tick = min(seg_distance(x, y, 0.24, 0.50, 0.42, 0.68), seg_distance(x, y, 0.42, 0.68, 0.78, 0.30))
    lines = min(seg_distance(x, y, 0.50, 0.80, 0.76, 0.80), seg_distance(x, y, 0.58, 0.66, 0.76, 0.66))
    if tick < 0.075 or lines < 0.035:
        return (255, 255, 255, 255)
    return (*colour, 255)


def render(size):
    steps = 4 if size <= 128 else 2
    pixels = []
    for row in range(size):
        line = []
        for col in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(steps):
                for sx in range(steps):
                    r, g, b, a = sample((col + (sx + 0.5) / steps) / size, (row + (sy + 0.5) / steps) / size)
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    acc[3] += a
            n = steps * steps
            alpha = acc[3] / n
            if alpha == 0:
                line.append((0, 0, 0, 0))
            else:
                line.append(tuple(int(round(acc[i] / acc[3])) for i in range(3)) + (int(round(alpha)),))
        pixels.append(line)
    return pixels


def dib(size, pixels):
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    xor = b''.join(bytes((b, g, r, a)) for row in reversed(pixels) for (r, g, b, a) in row)
    mask_row = ((size + 31) // 32) * 4
    return header + xor + b'\0' * (mask_row * size)


def png(size, pixels):
    raw = b''.join(b'\0' + b''.join(bytes(p) for p in row) for row in pixels)

    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', size, size, 8, 6, 0, 0, 0))
            + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


def main(path):
    images = []
    for size in SIZES:
        pixels = render(size)
        images.append((size, png(size, pixels) if size == 256 else dib(size, pixels)))
    out = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, data in images:
        out += struct.pack('<BBBBHHII', size % 256, size % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    out += b''.join(data for _, data in images)
    with open(path, 'wb') as f:
        f.write(out)


if __name__ == '__main__':
    main(sys.argv[1] if len(sys.argv) > 1 else 'brevola.ico')
