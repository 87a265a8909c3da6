#!/usr/bin/env python3
# Turns the text pixel maps in this folder into res/pictrove.ico, res/tabs.bmp and res/hand.cur.
#
# Regenerate after editing a map:  python3 res/art/make_art.py   (from anywhere; Python 3, standard library only)
# The generated files are committed, so the build itself never needs Python.
#
# Map format: one text line per pixel row, one character per pixel, top row first.
# Colours are the sixteen standard Windows colours:
#   K black      r maroon   g green    o olive     n navy   p purple   t teal   s silver (192,192,192)
#   d dark grey  R red      G lime     Y yellow    B blue   M magenta  C cyan   W white
# '.' is transparent in the icon and the cursor, and the background in the tab strip: there it is
# the image list's mask grey (191,191,191) exactly, a colour of its own beside the sixteen, so that
# the tab control draws nothing of it (silver 's' stays part of the pictures).
# The cursor uses only K, W and '.'; '~' there inverts the screen.

import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
RES = os.path.dirname(HERE)

# Index order is the usual 16-colour palette, so a 4-bit image looks right on any display.
PALETTE = [
    ('K', (0, 0, 0)), ('r', (128, 0, 0)), ('g', (0, 128, 0)), ('o', (128, 128, 0)),
    ('n', (0, 0, 128)), ('p', (128, 0, 128)), ('t', (0, 128, 128)), ('s', (192, 192, 192)),
    ('d', (128, 128, 128)), ('R', (255, 0, 0)), ('G', (0, 255, 0)), ('Y', (255, 255, 0)),
    ('B', (0, 0, 255)), ('M', (255, 0, 255)), ('C', (0, 255, 255)), ('W', (255, 255, 255)),
]
INDEX = {ch: i for i, (ch, _) in enumerate(PALETTE)}
# The tab strip's background: the mask colour the main window loads the strip with.
MASK_GREY = (191, 191, 191)


def read_map(name, width, height, allowed):
    """Reads one map and checks its size and characters, naming the line of any mistake."""
    path = os.path.join(HERE, name)
    with open(path) as f:
        rows = [line.rstrip('\n') for line in f]
    rows = [r for r in rows if r != '']
    if len(rows) != height:
        sys.exit('%s: %d rows, expected %d' % (name, len(rows), height))
    for n, r in enumerate(rows, 1):
        if len(r) != width:
            sys.exit('%s:%d: %d columns, expected %d' % (name, n, len(r), width))
        bad = set(r) - set(allowed)
        if bad:
            sys.exit('%s:%d: unknown colour %s' % (name, n, ''.join(sorted(bad))))
    return rows


def palette_bytes(extra=()):
    return b''.join(struct.pack('<BBBB', b, g, r, 0) for r, g, b in [rgb for _, rgb in PALETTE] + list(extra))


def pack_rows(rows, bits, value):
    """Bottom-up rows of `bits` per pixel, each padded to 4 bytes; value(ch) gives the pixel."""
    out = b''
    for r in reversed(rows):
        acc, nbits, line = 0, 0, bytearray()
        for ch in r:
            acc = (acc << bits) | value(ch)
            nbits += bits
            if nbits == 8:
                line.append(acc)
                acc, nbits = 0, 0
        if nbits:
            line.append(acc << (8 - nbits))
        while len(line) % 4:
            line.append(0)
        out += bytes(line)
    return out


def info_header(width, height, bits, image_size, colours):
    return struct.pack('<IiiHHIIiiII', 40, width, height, 1, bits, 0, image_size, 0, 0, colours, 0)


def icon_image(rows):
    """4-bit colour image plus its transparency mask, as stored inside an .ico entry."""
    w, h = len(rows[0]), len(rows)
    xor = pack_rows(rows, 4, lambda ch: 0 if ch == '.' else INDEX[ch])
    mask = pack_rows(rows, 1, lambda ch: 1 if ch == '.' else 0)
    return info_header(w, 2 * h, 4, len(xor) + len(mask), 16) + palette_bytes() + xor + mask


def cursor_image(rows):
    """Monochrome image plus mask: K black, W white, '.' transparent, '~' inverted."""
    w, h = len(rows[0]), len(rows)
    xor = pack_rows(rows, 1, lambda ch: 1 if ch in 'W~' else 0)
    mask = pack_rows(rows, 1, lambda ch: 1 if ch in '.~' else 0)
    mono = struct.pack('<BBBBBBBB', 0, 0, 0, 0, 255, 255, 255, 0)
    return info_header(w, 2 * h, 1, len(xor) + len(mask), 2) + mono + xor + mask


def directory(kind, entries):
    """entries: (width, height, colours, field4, field6, image bytes); kind 1 icon, 2 cursor."""
    head = struct.pack('<HHH', 0, kind, len(entries))
    offset = 6 + 16 * len(entries)
    table, data = b'', b''
    for w, h, colours, f4, f6, img in entries:
        table += struct.pack('<BBBBHHII', w % 256, h % 256, colours, 0, f4, f6, len(img), offset)
        offset += len(img)
        data += img
    return head + table + data


def write(name, data):
    with open(os.path.join(RES, name), 'wb') as f:
        f.write(data)
    print('wrote res/%s (%d bytes)' % (name, len(data)))


def main():
    colours = ''.join(ch for ch, _ in PALETTE)

    big = read_map('icon32.txt', 32, 32, colours + '.')
    small = read_map('icon16.txt', 16, 16, colours + '.')
    write('pictrove.ico', directory(1, [
        (32, 32, 16, 1, 4, icon_image(big)),
        (16, 16, 16, 1, 4, icon_image(small)),
    ]))

    tabs = [read_map('tab%d.txt' % i, 16, 16, colours + '.') for i in range(5)]
    strip = [''.join(t[y] for t in tabs) for y in range(16)]
    # 8 bits per pixel: the sixteen colours, then the mask grey as entry 16 for the background.
    pixels = pack_rows(strip, 8, lambda ch: len(PALETTE) if ch == '.' else INDEX[ch])
    info = info_header(80, 16, 8, len(pixels), len(PALETTE) + 1) + palette_bytes([MASK_GREY])
    filehead = struct.pack('<2sIHHI', b'BM', 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
    write('tabs.bmp', filehead + info + pixels)

    hand = read_map('hand.txt', 32, 32, 'KW.~')
    # Hot spot: the tip of the index finger.
    write('hand.cur', directory(2, [(32, 32, 0, 5, 1, cursor_image(hand))]))


if __name__ == '__main__':
    main()
