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

FONT = {
    "0": (14, 17, 19, 21, 25, 17, 14), "1": (4, 12, 4, 4, 4, 4, 14), "2": (14, 17, 1, 2, 4, 8, 31),
    "3": (31, 2, 4, 2, 1, 17, 14), "4": (2, 6, 10, 18, 31, 2, 2), "5": (31, 16, 30, 1, 1, 17, 14),
    "6": (6, 8, 16, 30, 17, 17, 14), "7": (31, 1, 2, 4, 8, 8, 8), "8": (14, 17, 17, 14, 17, 17, 14),
    "9": (14, 17, 17, 15, 1, 2, 12), "V": (17, 17, 17, 17, 17, 10, 4), "A": (14, 17, 17, 31, 17, 17, 17),
    "R": (30, 17, 17, 30, 20, 18, 17), "N": (17, 25, 21, 19, 17, 17, 17), "O": (14, 17, 17, 17, 17, 17, 14),
    "X": (17, 17, 10, 4, 10, 17, 17),
}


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

    def disc(self, cx, cy, r, colour):
        for y in range(int(cy - r) - 1, int(cy + r) + 2):
            for x in range(int(cx - r) - 1, int(cx + r) + 2):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    self.set(x, y, colour)

    def ring(self, cx, cy, r0, r1, colour):
        for y in range(int(cy - r1) - 1, int(cy + r1) + 2):
            for x in range(int(cx - r1) - 1, int(cx + r1) + 2):
                if r0 * r0 <= (x - cx) ** 2 + (y - cy) ** 2 <= r1 * r1:
                    self.set(x, y, colour)

    def frame(self, x0, y0, x1, y1, colour):
        self.rect(x0, y0, x1, y0 + 1, colour)
        self.rect(x0, y1 - 1, x1, y1, colour)
        self.rect(x0, y0, x0 + 1, y1, colour)
        self.rect(x1 - 1, y0, x1, y1, colour)

    def gradient(self, x0, y0, x1, y1, top, bottom):
        for y in range(y0, y1):
            t = (y - y0) / max(1, y1 - y0 - 1)
            self.rect(x0, y, x1, y + 1, mix(top, bottom, t))

    def polygon(self, points, colour):
        # Even-odd fill, sampled at pixel centres.
        ys = [p[1] for p in points]
        for y in range(int(min(ys)), int(max(ys)) + 1):
            yc = y + 0.5
            xs = []
            for i in range(len(points)):
                (xa, ya), (xb, yb) = points[i], points[(i + 1) % len(points)]
                if (ya <= yc < yb) or (yb <= yc < ya):
                    xs.append(xa + (yc - ya) * (xb - xa) / (yb - ya))
            xs.sort()
            for a, b in zip(xs[0::2], xs[1::2]):
                for x in range(int(math.ceil(a - 0.5)), int(math.floor(b - 0.5)) + 1):
                    self.set(x, y, colour)

    def text(self, x, y, string, colour, scale=1):
        # Our own 5 x 7 pixel letters, for numbers on cells and the logo.
        for ch in string:
            rows = FONT.get(ch.upper())
            if rows:
                for r, bits in enumerate(rows):
                    for c in range(5):
                        if bits & (16 >> c):
                            self.rect(x + c * scale, y + r * scale, x + (c + 1) * scale, y + (r + 1) * scale, colour)
            x += 6 * scale

    def paste(self, other, x0, y0):
        for y in range(other.height):
            for x in range(other.width):
                if other.pixels[y][x] != MAGENTA:
                    self.set(x0 + x, y0 + y, other.pixels[y][x])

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


def knob_strip(frames=32, size=48, name="knob_strip.bmp"):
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
    p.save(name)


def button(name, body, lamp):
    p = Picture(52, 28)
    p.rect(1, 1, 51, 27, (20, 22, 26))
    for y in range(2, 26):
        p.rect(2, y, 50, y + 1, mix(body, (body[0] // 2, body[1] // 2, body[2] // 2), (y - 2) / 23.0))
    p.rect(18, 6, 34, 10, lamp)
    p.save(name)


ORANGE = (250, 120, 40)
DARK = (20, 22, 26)
STEEL = (120, 124, 130)


def strip_fader():
    # Shorter track and a narrow cap for the sixteen channel strips.
    p = Picture(28, 124)
    p.rect(12, 4, 16, 120, DARK)
    p.rect(13, 5, 15, 119, (5, 6, 8))
    for i in range(9):
        y = 8 + i * 13
        length = 6 if i % 4 == 0 else 3
        p.rect(2, y, 2 + length, y + 1, (150, 160, 170))
        p.rect(26 - length, y, 26, y + 1, (150, 160, 170))
    p.save("strip_track.bmp")
    t = Picture(24, 12)
    t.gradient(1, 0, 23, 12, (225, 228, 232), (120, 125, 132))
    t.rect(0, 1, 1, 11, (90, 95, 100))
    t.rect(23, 1, 24, 11, (90, 95, 100))
    t.rect(3, 5, 21, 7, ORANGE)
    t.save("strip_thumb.bmp")


def horizontal_fader():
    p = Picture(184, 40)
    p.rect(4, 17, 180, 23, DARK)
    p.rect(5, 18, 179, 22, (8, 9, 11))
    for i in range(11):
        x = 12 + i * 16
        length = 8 if i % 5 == 0 else 5
        p.rect(x, 2, x + 1, 2 + length, (150, 160, 170))
        p.rect(x, 38 - length, x + 1, 38, (150, 160, 170))
    p.save("hfader_track.bmp")
    t = Picture(18, 34)
    for x in range(18):
        t.rect(x, 1, x + 1, 33, mix((225, 228, 232), (120, 125, 132), x / 17.0))
    t.rect(1, 0, 17, 1, (90, 95, 100))
    t.rect(1, 33, 17, 34, (90, 95, 100))
    t.rect(8, 3, 10, 31, ORANGE)
    t.save("hfader_thumb.bmp")


def bender():
    # A wheel seen from the front: ribbed body in a slot, springs back to the middle.
    p = Picture(40, 150)
    p.rect(2, 0, 38, 150, DARK)
    p.rect(4, 2, 36, 148, (10, 11, 13))
    p.rect(6, 74, 34, 76, (90, 60, 40))
    p.save("bender_track.bmp")
    t = Picture(30, 40)
    for y in range(40):
        shade = 0.35 + 0.65 * math.sin(math.pi * (y + 0.5) / 40)
        base = mix((40, 42, 46), (190, 194, 200), shade)
        if y % 4 == 0:
            base = mix(base, (0, 0, 0), 0.35)
        t.rect(0, y, 30, y + 1, base)
    t.rect(0, 19, 30, 21, ORANGE)
    t.save("bender_thumb.bmp")


def encoder_strip(frames=24, size=48):
    # An endless knob: a dot runs round the rim, no start or end mark.
    p = Picture(frames * size, size)
    c = (size - 1) / 2.0
    radius = size / 2.0 - 3
    for f in range(frames):
        ox = f * size
        for y in range(size):
            for x in range(size):
                dx, dy = x - c, y - c
                d = math.hypot(dx, dy)
                if d <= radius:
                    ridge = 0.5 + 0.5 * math.cos(math.atan2(dy, dx) * 18 + f * 2 * math.pi * 18 / frames)
                    light = max(0.0, 1.0 - (dx + dy + size) / (2.5 * size))
                    body = mix((55, 58, 64), (150, 156, 164), light)
                    if d > radius - 4:
                        body = mix(body, (30, 32, 36), 0.4 * ridge)
                    p.set(ox + x, y, body)
                elif d <= radius + 1.5:
                    p.set(ox + x, y, (25, 27, 30))
        a = 2 * math.pi * f / frames
        p.disc(ox + c + math.sin(a) * (radius - 8), c - math.cos(a) * (radius - 8), 3, ORANGE)
    p.save("encoder_strip.bmp")


def big_knob_strip(frames=64, size=64):
    # A large knob turned by circular dragging; the pointer covers 300 degrees.
    p = Picture(frames * size, size)
    c = (size - 1) / 2.0
    radius = size / 2.0 - 7
    for f in range(frames):
        ox = f * size
        for y in range(size):
            for x in range(size):
                dx, dy = x - c, y - c
                d = math.hypot(dx, dy)
                if d <= radius:
                    light = max(0.0, 1.0 - (dx + dy + size) / (2.3 * size))
                    p.set(ox + x, y, mix((45, 48, 54), (160, 166, 176), light))
                elif d <= radius + 1.5:
                    p.set(ox + x, y, (15, 16, 18))
        for step in range(0, 301, 2):
            a = math.radians(240 - step)
            lit = step <= 300 * f / (frames - 1)
            for r in (radius + 3, radius + 4):
                p.set(ox + int(round(c + math.cos(a) * r)), int(round(c - math.sin(a) * r)),
                      ORANGE if lit else (60, 62, 66))
        a = math.radians(240 - 300 * f / (frames - 1))
        p.disc(ox + c + math.cos(a) * (radius - 7), c - math.sin(a) * (radius - 7), 3, (245, 245, 245))
    p.save("big_knob_strip.bmp")


def display():
    # The window of a list: an amber display; brighter while the list is open or hovered.
    for name, glass, edge in (("display.bmp", (28, 22, 14), (70, 74, 80)),
                              ("display_hover.bmp", (44, 34, 20), (150, 156, 164)),
                              ("display_open.bmp", (70, 50, 24), ORANGE)):
        p = Picture(96, 22)
        p.rect(0, 0, 96, 22, edge)
        p.rect(1, 1, 95, 21, DARK)
        p.rect(2, 2, 94, 20, glass)
        p.polygon([(84, 9), (90, 9), (87, 13)], ORANGE)
        p.save(name)


def xy_pad():
    p = Picture(168, 168)
    p.rect(0, 0, 168, 168, DARK)
    p.gradient(4, 4, 164, 164, (30, 40, 52), (16, 20, 28))
    for i in range(1, 8):
        v = 4 + i * 20
        colour = (60, 78, 96) if i != 4 else (90, 110, 130)
        p.rect(v, 4, v + 1, 164, colour)
        p.rect(4, v, 164, v + 1, colour)
    p.save("xy_pad.bmp")
    # The cursor picture is twice the pad area; its centre follows the pad position.
    q = Picture(320, 320)
    q.rect(159, 0, 161, 320, (110, 170, 230))
    q.rect(0, 159, 320, 161, (110, 170, 230))
    q.ring(160, 160, 7, 10, ORANGE)
    q.disc(160, 160, 3, (255, 230, 200))
    q.save("xy_cursor.bmp")


def leds():
    for name, lamp in (("led_off.bmp", (70, 40, 28)), ("led_on.bmp", (255, 150, 50))):
        p = Picture(20, 20)
        p.disc(9.5, 9.5, 9, DARK)
        p.disc(9.5, 9.5, 7, lamp)
        p.disc(7, 7, 2, mix(lamp, (255, 255, 255), 0.6))
        p.save(name)


def wide_buttons():
    # Push button (momentary), navigation tabs with a hover look, transport buttons.
    for name, body in (("push_off.bmp", (110, 60, 50)), ("push_on.bmp", (220, 110, 60))):
        p = Picture(64, 28)
        p.rect(1, 1, 63, 27, DARK)
        p.gradient(2, 2, 62, 26, body, mix(body, (0, 0, 0), 0.5))
        p.save(name)
    for name, body, edge in (("nav_off.bmp", (70, 76, 86), (30, 32, 36)),
                             ("nav_on.bmp", (200, 120, 60), (255, 170, 90)),
                             ("nav_hover.bmp", (96, 104, 116), (170, 176, 184))):
        p = Picture(88, 24)
        p.rect(0, 0, 88, 24, edge)
        p.gradient(1, 1, 87, 23, body, mix(body, (0, 0, 0), 0.45))
        p.save(name)
    symbols = {
        "play": lambda p, c: p.polygon([(16, 7), (16, 21), (28, 14)], c),
        "pause": lambda p, c: (p.rect(14, 7, 18, 21, c), p.rect(22, 7, 26, 21, c)),
        "stop": lambda p, c: p.rect(14, 8, 26, 20, c),
    }
    for sym, draw in symbols.items():
        for state, body, mark in (("off", (70, 74, 82), (170, 176, 184)), ("on", (60, 64, 70), (120, 230, 120))):
            p = Picture(40, 28)
            p.rect(1, 1, 39, 27, DARK)
            p.gradient(2, 2, 38, 26, body, mix(body, (0, 0, 0), 0.5))
            draw(p, mark)
            p.save("%s_%s.bmp" % (sym, state))


def step_pads():
    for name, body in (("step_off.bmp", (58, 62, 70)), ("step_on.bmp", (250, 140, 50))):
        p = Picture(26, 26)
        p.rect(1, 1, 25, 25, DARK)
        p.gradient(2, 2, 24, 24, mix(body, (255, 255, 255), 0.15), body)
        p.save(name)
    p = Picture(20, 84)
    p.rect(8, 2, 12, 82, DARK)
    p.rect(9, 3, 11, 81, (5, 6, 8))
    p.save("step_track.bmp")


def channel_plane():
    # Sixteen channel cells, 8 x 2, numbered with our own pixel digits.
    for name, body, digit in (("channels_off.bmp", (62, 66, 74), (170, 176, 184)),
                              ("channels_on.bmp", (230, 120, 50), (255, 255, 255)),
                              ("channels_hover.bmp", (92, 98, 108), (230, 232, 236))):
        p = Picture(8 * 32, 2 * 24)
        for n in range(16):
            x, y = (n % 8) * 32, (n // 8) * 24
            p.rect(x + 1, y + 1, x + 31, y + 23, DARK)
            p.gradient(x + 2, y + 2, x + 30, y + 22, body, mix(body, (0, 0, 0), 0.4))
            label = str(n + 1)
            p.text(x + 16 - len(label) * 3, y + 8, label, digit)
        p.save(name)


def wood_texture():
    p = Picture(64, 64)
    for y in range(64):
        for x in range(64):
            # Long streaks along x with a slow wave, faint enough to sit behind controls.
            wave = math.sin(x * 2 * math.pi / 64) * 1.5
            grain = math.sin((y + wave) * 2 * math.pi / 8) * 0.5 + math.sin((y + wave) * 2 * math.pi / 16 + 1) * 0.3
            v = 0.5 + 0.35 * grain
            p.set(x, y, mix((58, 36, 22), (92, 60, 36), v))
    p.save("wood.bmp")


def dark_texture():
    p = Picture(32, 32)
    for y in range(32):
        for x in range(32):
            v = 30 + ((x * 7 + y * 13) % 5) + (3 if (x + y) % 16 == 0 else 0)
            p.set(x, y, (v, v + 2, v + 6))
    p.save("dark.bmp")


def section_frame(name, width, height, tint):
    # A rounded panel that groups controls; the corners are transparent.
    p = Picture(width, height)
    r = 10
    for y in range(height):
        for x in range(width):
            cx = min(max(x, r), width - 1 - r)
            cy = min(max(y, r), height - 1 - r)
            d = math.hypot(x - cx, y - cy)
            if d <= r - 1.5:
                p.set(x, y, mix(tint, (0, 0, 0), 0.25 + 0.35 * y / height))
            elif d <= r:
                p.set(x, y, mix(tint, (255, 255, 255), 0.25))
    p.save(name)


def logo():
    p = Picture(200, 48)
    p.polygon([(8, 6), (22, 42), (36, 6), (29, 6), (22, 28), (15, 6)], ORANGE)
    p.text(48, 10, "VARNOX", (235, 238, 242), scale=4)
    p.save("logo.bmp")


def scroll_pictures():
    # Horizontal bar with 16-pixel ends, its thumb and the look of a pressed part; the
    # vertical bar is the same pictures turned.
    bar = Picture(200, 14)
    bar.rect(0, 0, 200, 14, (24, 26, 30))
    bar.rect(1, 1, 199, 13, (44, 48, 54))
    for end in (0, 184):
        bar.rect(end + 1, 1, end + 15, 13, (70, 76, 86))
    bar.polygon([(11, 3), (11, 11), (5, 7)], (190, 196, 204))
    bar.polygon([(189, 3), (189, 11), (195, 7)], (190, 196, 204))
    bar.save("scroll_bar.bmp")
    thumb = Picture(60, 14)
    thumb.rect(0, 1, 60, 13, (30, 32, 36))
    thumb.gradient(1, 2, 59, 12, (170, 176, 184), (110, 116, 126))
    thumb.save("scroll_thumb.bmp")
    hover = Picture(200, 14)
    hover.rect(0, 0, 200, 14, (90, 60, 40))
    hover.rect(1, 1, 199, 13, ORANGE)
    hover.save("scroll_hover.bmp")


def main():
    os.makedirs(OUT, exist_ok=True)
    panel_texture()
    fader_track()
    fader_thumb()
    knob_strip()
    knob_strip(32, 32, "small_knob_strip.bmp")
    button("button_off.bmp", (120, 124, 130), (50, 40, 35))
    button("button_on.bmp", (140, 144, 150), (255, 150, 50))
    strip_fader()
    horizontal_fader()
    bender()
    encoder_strip()
    big_knob_strip()
    display()
    xy_pad()
    leds()
    wide_buttons()
    step_pads()
    channel_plane()
    wood_texture()
    dark_texture()
    section_frame("section_wide.bmp", 440, 200, (58, 64, 74))
    section_frame("section_tall.bmp", 200, 330, (58, 64, 74))
    section_frame("section_small.bmp", 200, 200, (58, 64, 74))
    logo()
    scroll_pictures()


if __name__ == "__main__":
    main()
