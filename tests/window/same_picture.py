"""Compares a window's picture with a runner's BMP shot, pixel by pixel.

    same_picture.py WINDOW BMP ROWS

Samples the middle of each of the picture's pixels in the window (the picture
fills the window at 4:3, centred) for the top ROWS rows, and prints how many of
them differ from the shot by more than a rounding; status 0 when none do.
"""
import struct
import sys

from Xlib import X, display


def shot_colours(path):
    data = open(path, "rb").read()
    offset, = struct.unpack_from("<I", data, 10)
    width, height = struct.unpack_from("<ii", data, 18)
    palette = [data[54 + i * 4:54 + i * 4 + 3] for i in range(256)]
    rows = []
    for y in range(height):
        start = offset + (height - 1 - y) * width
        rows.append([tuple(palette[i][::-1]) for i in data[start:start + width]])
    return width, height, rows


def main():
    window_id, bmp, rows = int(sys.argv[1], 0), sys.argv[2], int(sys.argv[3])
    width, height, shot = shot_colours(bmp)
    window = display.Display().create_resource_object("window", window_id)
    size = window.get_geometry()
    w, h = size.width, size.height
    if w * 3 > h * 4:
        w = (h * 4 + 1) // 3
    else:
        h = (w * 3 + 2) // 4
    left, top = (size.width - w) // 2, (size.height - h) // 2
    image = window.get_image(0, 0, size.width, size.height, X.ZPixmap, 0xFFFFFFFF).data
    differ = 0
    for y in range(rows):
        wy = top + (2 * y + 1) * h // (2 * height)
        for x in range(width):
            wx = left + (2 * x + 1) * w // (2 * width)
            at = (wy * size.width + wx) * 4
            b, g, r = image[at], image[at + 1], image[at + 2]
            want = shot[y][x]
            if max(abs(r - want[0]), abs(g - want[1]), abs(b - want[2])) > 6:
                differ += 1
    print(differ)
    sys.exit(0 if differ == 0 else 1)


main()
