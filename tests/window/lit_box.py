"""Prints the box of the X screen's lit (not black) pixels: LEFT TOP RIGHT BOTTOM."""
from Xlib import X, display

screen = display.Display().screen().root
size = screen.get_geometry()
pixels = screen.get_image(0, 0, size.width, size.height, X.ZPixmap, 0xFFFFFFFF).data
lit_x, lit_y = [], []
for y in range(size.height):
    row = pixels[y * size.width * 4:(y + 1) * size.width * 4]
    xs = [x for x in range(size.width) if row[x * 4] | row[x * 4 + 1] | row[x * 4 + 2]]
    if xs:
        lit_x += [xs[0], xs[-1]]
        lit_y.append(y)
print(f"{min(lit_x)} {min(lit_y)} {max(lit_x)} {max(lit_y)}" if lit_y else "none")
