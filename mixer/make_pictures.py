#!/usr/bin/env python3
"""Draws the pictures of the demo mixers as 24-bit Windows bitmaps.

Magenta (FF00FF) is the transparent colour of every picture. Run from any folder:
    python3 mixer/make_pictures.py
Only the standard library is used, so the output is the same everywhere.
"""
import math
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "pictures")
MAGENTA = (255, 0, 255)


class Picture:
    def __init__(self, width, height, fill=MAGENTA):
        self.width = width
        self.height = height
        self.pixels = [[fill] * width for _ in range(height)]

    def set(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def rect(self, x0, y0, x1, y1, colour):
        for y in range(max(0, y0), min(self.height, y1)):
            for x in range(max(0, x0), min(self.width, x1)):
                self.pixels[y][x] = colour

    def save(self, name):
        row_bytes = (self.width * 3 + 3) & ~3
        size = 54 + row_bytes * self.height
        header = struct.pack("<2sIHHI", b"BM", size, 0, 0, 54)
        info = struct.pack("<IiiHHIIiiII", 40, self.width, self.height, 1, 24, 0,
                           row_bytes * self.height, 2835, 2835, 0, 0)
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(header + info)
            for y in range(self.height - 1, -1, -1):  # rows are stored bottom-up
                row = bytearray()
                for r, g, b in self.pixels[y]:
                    row += bytes((b, g, r))
                row += b"\0" * (row_bytes - len(row))
                f.write(row)


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def panel_texture():
    # A brushed-metal tile that repeats without seams.
    p = Picture(64, 64)
    for y in range(64):
        for x in range(64):
            grain = (math.sin(x * 0.9 + math.sin(y * 0.35) * 2.0) + 1.0) * 0.5
            v = int(46 + grain * 10 + (y % 8 == 0) * 3)
            p.set(x, y, (v, v + 3, v + 8))
    p.save("panel.bmp")


def fader_track():
    # Slot with scale marks; the thumb slides over it.
    p = Picture(40, 184)
    p.rect(17, 4, 23, 180, (20, 22, 26))
    p.rect(18, 5, 22, 179, (8, 9, 11))
    for i in range(11):
        y = 12 + i * 16
        length = 8 if i % 5 == 0 else 5
        p.rect(2, y, 2 + length, y + 1, (150, 160, 170))
        p.rect(38 - length, y, 38, y + 1, (150, 160, 170))
    p.save("fader_track.bmp")


def fader_thumb():
    p = Picture(34, 18)
    for y in range(18):
        shade = mix((225, 228, 232), (120, 125, 132), y / 17.0)
        p.rect(1, y, 33, y + 1, shade)
    p.rect(0, 1, 1, 17, (90, 95, 100))
    p.rect(33, 1, 34, 17, (90, 95, 100))
    p.rect(3, 8, 31, 10, (250, 120, 40))  # the line that shows the value
    p.save("fader_thumb.bmp")


def knob_strip(frames=32, size=48):
    # One frame per position, pointer sweeping 270 degrees from lower left to lower right.
    p = Picture(frames * size, size)
    c = (size - 1) / 2.0
    radius = size / 2.0 - 4
    for f in range(frames):
        angle = math.radians(225 - 270 * f / (frames - 1))
        ox = f * size
        for y in range(size):
            for x in range(size):
                dx, dy = x - c, y - c
                d = math.hypot(dx, dy)
                if d <= radius:
                    light = max(0.0, 1.0 - (dx + dy + size) / (2.5 * size))
                    p.set(ox + x, y, mix((70, 74, 80), (170, 176, 184), light))
                elif d <= radius + 1.5:
                    p.set(ox + x, y, (25, 27, 30))
        # value arc outside the body
        for step in range(0, 271, 3):
            a = math.radians(225 - step)
            lit = step <= 270 * f / (frames - 1)
            colour = (250, 120, 40) if lit else (60, 62, 66)
            px = c + math.cos(a) * (radius + 3)
            py = c - math.sin(a) * (radius + 3)
            p.set(ox + int(round(px)), int(round(py)), colour)
        for r in range(4, int(radius) - 1):
            px = c + math.cos(angle) * r
            py = c - math.sin(angle) * r
            for w in (-1, 0, 1):
                p.set(ox + int(round(px + w * math.sin(angle) * 0.6)),
                      int(round(py + w * math.cos(angle) * 0.6)), (245, 245, 245))
    p.save("knob_strip.bmp")


def button(name, body, lamp):
    p = Picture(52, 28)
    p.rect(1, 1, 51, 27, (20, 22, 26))
    for y in range(2, 26):
        p.rect(2, y, 50, y + 1, mix(body, (body[0] // 2, body[1] // 2, body[2] // 2), (y - 2) / 23.0))
    p.rect(18, 6, 34, 10, lamp)
    p.save(name)


def main():
    os.makedirs(OUT, exist_ok=True)
    panel_texture()
    fader_track()
    fader_thumb()
    knob_strip()
    button("button_off.bmp", (120, 124, 130), (50, 40, 35))
    button("button_on.bmp", (140, 144, 150), (255, 150, 50))


if __name__ == "__main__":
    main()
