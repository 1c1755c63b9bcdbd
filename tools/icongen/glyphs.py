"""The icon designs.

Every design draws on a 16-unit grid that the context scales to the image size, so an edge on a
whole unit lands on a pixel edge at 16 and at 32 pixels. Stroke widths are given per size: the
16-pixel images get relatively heavier strokes, and details marked `g.big` appear only at 32.
"""

from raster import (Arc, Border, Canvas, Circle, Ellipse, Grow, HalfPlane, Inter, Line, Linear,
                    Mirror, Poly, Radial, Rect, Stroke, Sub, Union, Xform, cos_sin, rgb, shade,
                    with_alpha)

INK = rgb("#27303c")
PAPER = rgb("#ffffff")
PAPER_EDGE = rgb("#6b788c")
BLUE = rgb("#2f7de1")
SKY = rgb("#7cc0f4")
GREEN = rgb("#35a845")
RED = rgb("#dc3b2c")
YELLOW = rgb("#f5c431")
FOLDER = rgb("#f2b53a")
ORANGE = rgb("#f08a1c")
PURPLE = rgb("#8454cc")
STEEL = rgb("#8995a6")
BROWN = rgb("#a86b32")
WHITE = rgb("#ffffff")


class G:
    """One image being drawn: grid helpers over a canvas of `size` pixels."""

    def __init__(self, size):
        self.size = size
        self.u = size / 16.0
        self.big = size >= 32
        self.cv = Canvas(size)

    def pick(self, v16, v32):
        return v32 if self.big else v16

    # -- geometry in grid units; widths are pixels at 16 (doubled at 32 unless given)
    def w(self, w16, w32=None):
        if self.big:
            return w32 if w32 is not None else w16 * 2
        return w16

    def rect(self, x0, y0, x1, y1, r=0.0):
        u = self.u
        return Rect(x0 * u, y0 * u, x1 * u, y1 * u, r * u)

    def circle(self, cx, cy, r):
        u = self.u
        return Circle(cx * u, cy * u, r * u)

    def ellipse(self, cx, cy, rx, ry):
        u = self.u
        return Ellipse(cx * u, cy * u, rx * u, ry * u)

    def poly(self, pts):
        u = self.u
        return Poly([(x * u, y * u) for x, y in pts])

    def stroke(self, pts, w16, w32=None):
        u = self.u
        return Stroke([(x * u, y * u) for x, y in pts], self.w(w16, w32))

    def line(self, x0, y0, x1, y1, w16, w32=None):
        u = self.u
        return Line(x0 * u, y0 * u, x1 * u, y1 * u, self.w(w16, w32))

    def arc(self, cx, cy, r, a0, a1, w16, w32=None):
        u = self.u
        return Arc(cx * u, cy * u, r * u, a0, a1, self.w(w16, w32))

    def rot(self, shape, deg, ox, oy):
        return Xform(shape, deg, ox * self.u, oy * self.u)

    def half(self, px, py, nx, ny):
        return HalfPlane(px * self.u, py * self.u, nx, ny)

    # -- painting
    def fill(self, shape, paint, opacity=1.0):
        self.cv.fill(shape, paint, opacity)

    def vgrad(self, shape, top, bottom):
        b = shape.bbox
        return Linear(0, b[1], 0, b[3], [(0.0, top), (1.0, bottom)])

    def ink(self, shape, colour=None):
        """Dark glyph with a faint light halo so it also reads on dark backgrounds."""
        self.fill(Grow(shape, 1.0), with_alpha(WHITE, 0.5))
        self.fill(shape, colour if colour else INK)

    def obj(self, shape, base, light=0.45, dark=-0.12, edge=-0.5, edge_colour=None):
        """A solid object: soft top-lit gradient, 1-pixel darker rim (softer at 16 pixels, where
        the rim is a larger share of the object)."""
        if not self.big:
            edge *= 0.72
        self.fill(shape, self.vgrad(shape, shade(base, light), shade(base, dark)))
        self.fill(Border(shape, 1.0), edge_colour if edge_colour else shade(base, edge))

    def gloss(self, shape, y_grid, opacity=0.35):
        """White sheen on the upper part of a shape."""
        clip = Inter(Grow(shape, -1.0), self.half(0, y_grid, 0, 1))
        b = clip.bbox
        self.fill(clip, Linear(0, b[1], 0, b[3], [(0.0, with_alpha(WHITE, opacity)),
                                                   (1.0, with_alpha(WHITE, opacity * 0.25))]))

    def ball(self, cx, cy, r, base):
        c = self.circle(cx, cy, r)
        u = self.u
        self.fill(c, Radial((cx - r * 0.35) * u, (cy - r * 0.45) * u, r * 1.5 * u,
                            [(0.0, shade(base, 0.5)), (0.55, base), (1.0, shade(base, -0.25))]))
        self.fill(Border(c, 1.0), shade(base, -0.5))
        self.gloss(c, cy - r * 0.05, 0.45)
        return c

    # -- recurring parts
    def doc(self, x0=3, y0=1, x1=13, y1=15, fold=4, lines=0):
        page = self.poly([(x0, y0), (x1 - fold, y0), (x1, y0 + fold), (x1, y1), (x0, y1)])
        self.fill(page, self.vgrad(page, PAPER, rgb("#e4e9f0")))
        if lines:
            step = self.pick(2, 1.5)
            y = self.pick(int(y0 + fold) + 1, y0 + fold + 1)
            n = 0
            while y < y1 - 1.5 and n < lines:
                xe = x1 - 2 if n % 3 != 2 else x1 - 4
                self.fill(self.rect(x0 + 2, y, xe, y + self.pick(1, 0.5)), rgb("#9aa8bb"))
                y += step
                n += 1
        self.fill(Border(page, 1.0), PAPER_EDGE)
        flap = self.poly([(x1 - fold, y0), (x1 - fold, y0 + fold), (x1, y0 + fold)])
        self.fill(flap, self.vgrad(flap, rgb("#f4f6f9"), rgb("#c9d2de")))
        self.fill(Border(flap, 1.0), PAPER_EDGE)
        return page

    def folder(self, x0=1, y0=3, x1=15, y1=14, open_=False, base=FOLDER):
        back = self.poly([(x0, y0), (x0 + 5, y0), (x0 + 6.5, y0 + 1.5), (x1 - 1, y0 + 1.5),
                          (x1 - 1, y1), (x0, y1)])
        self.obj(back, shade(base, -0.12), light=0.3)
        if open_:
            front = self.poly([(x0 + 2.5, y0 + 4), (x1, y0 + 4), (x1 - 2.5, y1), (x0, y1)])
        else:
            front = self.rect(x0, y0 + 3.5, x1 - 1, y1)
        self.obj(front, base, light=0.5)
        return front

    def floppy(self, x0=1, y0=1, x1=15, y1=15, base=BLUE):
        small = (x1 - x0) < 13
        body = self.poly([(x0, y0), (x1 - 2, y0), (x1, y0 + 2), (x1, y1), (x0, y1)])
        self.obj(body, base, light=0.35)
        label = self.rect(x0 + 2, y0 + (6 if small else 7.5), x1 - 2, y1)
        self.fill(label, self.vgrad(label, PAPER, rgb("#dfe6ee")))
        self.fill(Border(label, 1.0), shade(base, -0.45))
        if not small and self.big:
            for k in range(3):
                yy = y0 + 9.5 + k * 1.5
                self.fill(self.rect(x0 + 3.5, yy, x1 - 3.5, yy + 0.5), rgb("#9aa8bb"))
        shutter = self.rect(x0 + 3, y0, x1 - 4, y0 + (4 if small else 5))
        self.obj(shutter, rgb("#c9d1db"), light=0.5, edge=-0.45)
        self.fill(self.rect(x1 - 7, y0 + 1, x1 - 5.5, y0 + (3 if small else 4)), shade(base, -0.4))

    def star(self, cx, cy, ro, ri, points=5, rot=-90):
        pts = []
        for k in range(points * 2):
            c, s = cos_sin(rot + k * 180.0 / points)
            r = ro if k % 2 == 0 else ri
            pts.append((cx + c * r, cy + s * r))
        return self.poly(pts)

    def sector(self, cx, cy, r, a0, a1):
        """Pie slice from angle a0 to a1 (degrees, clockwise on screen)."""
        if a1 - a0 > 180:
            mid = (a0 + a1) / 2
            return Union(self.sector(cx, cy, r, a0, mid), self.sector(cx, cy, r, mid, a1))
        c0, s0 = cos_sin(a0)
        c1, s1 = cos_sin(a1)
        return Inter(self.circle(cx, cy, r), self.half(cx, cy, s0, -c0),
                     self.half(cx, cy, -s1, c1))

    def arrow(self, x0, y, x1, shaft, head, head_len, deg=0.0, ox=8, oy=8):
        """Arrow pointing right from x0 to x1 along row y, then rotated about (ox, oy)."""
        hx = x1 - head_len
        shape = self.poly([(x0, y - shaft / 2), (hx, y - shaft / 2), (hx, y - head / 2), (x1, y),
                           (hx, y + head / 2), (hx, y + shaft / 2), (x0, y + shaft / 2)])
        return self.rot(shape, deg, ox, oy) if deg else shape

    def magnifier(self, cx, cy, r, hx, hy, ring16=1.6, ring32=2.6):
        u = self.u
        handle = self.stroke([(cx + r * 0.72, cy + r * 0.72), (hx, hy)], self.w(2.6, 4.6))
        self.obj(handle, rgb("#5b4636"), light=0.3)
        glass = self.circle(cx, cy, r)
        self.fill(glass, Radial((cx - r * 0.4) * u, (cy - r * 0.4) * u, r * 1.6 * u,
                                [(0.0, with_alpha(WHITE, 0.95)), (1.0, with_alpha(SKY, 0.75))]))
        ring = Border(Grow(glass, 0.5 * self.w(ring16, ring32) - 0.5), self.w(ring16, ring32))
        self.fill(ring, self.vgrad(ring, rgb("#8c9bb0"), rgb("#3f4b5c")))


# ------------------------------------------------------------------------------------ documents


def new_doc(g):
    g.doc(lines=0)
    st = g.star(4.5, 4.5, 4.2, 1.6, points=4, rot=-90)
    g.obj(st, YELLOW, light=0.6, edge=-0.45)


def open_folder(g):
    g.folder(open_=True)


def save(g):
    g.floppy()


def save_all(g):
    g.floppy(1, 1, 12, 12, base=shade(BLUE, -0.15))
    g.floppy(4, 4, 15, 15)


def printer(g):
    sheet = g.rect(4, 1, 12, 6)
    g.fill(sheet, PAPER)
    g.fill(Border(sheet, 1.0), PAPER_EDGE)
    body = g.rect(1, 5, 15, 12, 1.5)
    g.obj(body, STEEL, light=0.55)
    g.fill(g.rect(3, 7, g.pick(4.5, 4), 8), GREEN)
    out = g.rect(4, 9, 12, 15)
    g.fill(out, g.vgrad(out, rgb("#f2f4f8"), PAPER))
    g.fill(Border(out, 1.0), PAPER_EDGE)
    g.fill(g.rect(5.5, 11, 10.5, g.pick(12, 11.5)), rgb("#9aa8bb"))
    if g.big:
        g.fill(g.rect(5.5, 12.5, 9.5, 13), rgb("#9aa8bb"))


def print_preview(g):
    g.doc(2, 1, 12, 15, fold=3.5, lines=5)
    g.magnifier(9.5, 9.5, 3.2, 14.2, 14.2)


def cut(g):
    steel = rgb("#aab4c2")
    b1 = g.stroke([(5.2, 9.8), (11, 1.2)], 1.6, 2.6)
    b2 = g.stroke([(10.8, 9.8), (5, 1.2)], 1.6, 2.6)
    g.obj(b1, steel, light=0.6, edge=-0.55)
    g.obj(b2, steel, light=0.6, edge=-0.55)
    for cx in (4.3, 11.7):
        ring = Sub(g.circle(cx, 11.8, 3.0), g.circle(cx, 11.8, 1.5))
        g.obj(ring, RED, light=0.4)
    g.fill(g.circle(8, 6.3, 0.8), INK)


def copy(g):
    g.doc(1, 1, 10, 11, fold=3, lines=3)
    g.doc(6, 5, 15, 15, fold=3, lines=3)


def paste(g):
    board = g.rect(1.5, 2, 11.5, 15, 1)
    g.obj(board, BROWN, light=0.35)
    clip = g.rect(4, 0.5, 9, 4, 1)
    g.obj(clip, rgb("#b7c0cc"), light=0.5, edge=-0.5)
    g.doc(6.5, 6, 15, 15, fold=3, lines=3)


def undo_redo(g, mirror):
    body = Union(g.arc(8.5, 10, 4.5, 180, 380, 2.2, 3.6),
                 g.poly([(0.8, 8.6), (7.2, 8.6), (4.0, 13.2)]))
    g.obj(Mirror(body, 8 * g.u) if mirror else body, BLUE, light=0.55, edge=-0.5)


def undo(g):
    undo_redo(g, False)


def redo(g):
    undo_redo(g, True)


def find(g):
    g.magnifier(6.3, 6.3, 4.6, 13.6, 13.6)


def gear(g):
    teeth = []
    count = g.pick(6, 8)
    for k in range(count):
        tooth = g.rect(g.pick(6.3, 6.6), 0.8, g.pick(9.7, 9.4), 4.5, 0.5)
        teeth.append(g.rot(tooth, k * 360.0 / count, 8, 8))
    body = Sub(Union(g.circle(8, 8, 5.3), *teeth), g.circle(8, 8, g.pick(2.4, 2.1)))
    g.obj(body, rgb("#7f8ea3"), light=0.55, edge=-0.5)


def question_glyph(g, col):
    g.fill(Union(g.arc(8, 6.2, 2.4, 180, 430, 1.9, 3.2),
                 g.stroke([(8.6, 8.5), (8, 9.3), (8, 10)], 1.9, 3.2)), col)
    g.fill(g.circle(8, 12.4, 1.15), col)


def help_(g):
    g.ball(8, 8, 7, BLUE)
    question_glyph(g, WHITE)


def nav_ball(g, deg):
    g.ball(8, 8, 7, GREEN)
    g.fill(g.arrow(3.6, 8, 12.6, 2.6, 7.4, 4.2, deg), WHITE)


def back(g):
    nav_ball(g, 180)


def forward(g):
    nav_ball(g, 0)


def refresh(g):
    col = GREEN
    a1 = Union(g.arc(8, 8, 5, 200, 340, 2.0, 3.4), g.poly([(10.6, 6.9), (15.4, 6.9), (13, 3)]))
    a2 = Union(g.arc(8, 8, 5, 20, 160, 2.0, 3.4), g.poly([(5.4, 9.1), (0.6, 9.1), (3, 13)]))
    g.obj(a1, col, light=0.5)
    g.obj(a2, col, light=0.5)


def home(g):
    walls = g.rect(3, 7, 13, 15)
    g.obj(walls, rgb("#f1e2c4"), light=0.4, edge=-0.5)
    door = g.rect(6.5, 10, 9.5, 15)
    g.obj(door, BROWN, light=0.3)
    if g.big:
        g.fill(g.rect(10.5, 9, 12, 10.5), SKY)
    roof = g.poly([(8, 1), (15.5, 8), (13.5, 8.8), (8, 3.8), (2.5, 8.8), (0.5, 8)])
    g.obj(roof, RED, light=0.4)


def trash(g):
    can = g.poly([(3, 4), (13, 4), (12, 15), (4, 15)])
    g.obj(can, rgb("#9aa6b6"), light=0.6, edge=-0.5)
    for x in g.pick((6, 9), (5.5, 7.5, 9.5)):
        g.fill(g.rect(x, 6, x + 1, 13), rgb("#5b6676"))
    lid = g.rect(1.5, 2, 14.5, 4.5, 0.5)
    g.obj(lid, rgb("#aeb8c6"), light=0.6, edge=-0.55)
    g.fill(g.rect(6, 0.5, 10, 2.2, 0.5), rgb("#6b788c"))


def mail(g):
    env = g.rect(1, 3, 15, 13)
    g.fill(env, g.vgrad(env, PAPER, rgb("#e2e8f0")))
    g.fill(Border(env, 1.0), PAPER_EDGE)
    g.fill(Inter(g.stroke([(1.5, 3.5), (8, 9), (14.5, 3.5)], 1.0, 1.5), env), PAPER_EDGE)
    if g.big:
        g.fill(Inter(g.stroke([(1.5, 12.5), (6, 7.5)], 1.0, 1.0), env), rgb("#b6c0ce"))
        g.fill(Inter(g.stroke([(14.5, 12.5), (10, 7.5)], 1.0, 1.0), env), rgb("#b6c0ce"))
        g.fill(g.rect(11, 4.5, 13.5, 7), RED)


def app_window(g):
    frame = g.rect(0.5, 1.5, 15.5, 14.5, 1)
    g.obj(frame, rgb("#e9eef5"), light=0.5, edge=-0.55)
    bar = Inter(frame, g.rect(0, 0, 16, 4.5))
    g.fill(bar, g.vgrad(bar, shade(BLUE, 0.35), BLUE))
    g.fill(g.circle(13.5, 3, 0.75), WHITE)
    tiles = [(2, 6, RED), (8.5, 6, GREEN), (2, 10, YELLOW), (8.5, 10, BLUE)]
    for x, y, c in tiles:
        g.obj(g.rect(x, y, x + 5.5, y + 3.3, 0.5), c, light=0.45)


def globe(g):
    c = g.ball(8, 8, 7, BLUE)
    line = rgb("#ffffff", 0.55)
    g.fill(Inter(Border(g.ellipse(8, 8, 3.2, 7), 1.0), c), line)
    g.fill(Inter(g.rect(8 - 0.5 / g.u, 0, 8 + 0.5 / g.u, 16), c), line)
    for yy in (4.5, 8, 11.5):
        g.fill(Inter(g.rect(0, yy - 0.5 / g.u, 16, yy + 0.5 / g.u), c), line)


# ---------------------------------------------------------------------------------- text editing


def letter_b(g):
    outer = Union(g.rect(3.5, 2, 9.5, 8.2, 2.6), g.rect(3.5, 7.2, 10.5, 14, 3.2),
                  g.rect(3.5, 2, 7, 14))
    holes = Union(g.rect(6.3, 4.4, 7.6, 6.4, 0.8), g.rect(6.3, 9.2, 8.3, 11.8, 1.0))
    g.ink(Sub(outer, holes))


def letter_i(g):
    g.ink(Union(g.poly([(7.5, 2), (10.5, 2), (8.5, 14), (5.5, 14)]),
                g.rect(6.5, 2, 12, 3.5), g.rect(4, 12.5, 9.5, 14)))


def letter_u(g):
    g.ink(Union(g.arc(8, 8.6, 3.3, 0, 180, 2.2, 3.6),
                g.line(4.7, 2, 4.7, 8.6, 2.2, 3.6), g.line(11.3, 2, 11.3, 8.6, 2.2, 3.6)))
    g.fill(g.rect(3, 14, 13, 15), BLUE)


def letter_s(g):
    g.ink(Union(g.arc(8, 5.2, 2.9, 90, 335, 2.0, 3.4), g.arc(8, 10.8, 2.9, 270, 515, 2.0, 3.4)))
    g.fill(g.rect(2, g.pick(8, 7.5), 14, g.pick(9, 8.75)), RED)


def text_lines(g, rows):
    g.ink(Union(*[g.rect(x0, y, x1, y + g.pick(1, 1.5)) for y, x0, x1 in rows]))


def align(g, mode):
    rows = []
    widths = [12, 8, 12, 6, 12] if mode != "justify" else [12, 12, 12, 12, 8]
    for k, wdt in enumerate(widths):
        y = 2 + k * g.pick(3, 2.75)
        if mode in ("left", "justify"):
            rows.append((y, 2, 2 + wdt))
        elif mode == "center":
            rows.append((y, 8 - wdt / 2, 8 + wdt / 2))
        else:
            rows.append((y, 14 - wdt, 14))
    text_lines(g, rows)


def bullets(g):
    for k in range(3):
        if g.big:
            y = 2.5 + k * 4.5
            g.ball(3, y + 0.5, 1.7, BLUE)
            g.ink(g.rect(6.5, y, 14.5, y + 1))
        else:
            y = 2 + k * 5
            g.fill(g.rect(1, y - 1, 4, y + 2, 0.6), BLUE)
            g.ink(g.rect(6, y, 15, y + 1))


DIGITS = {"1": ("010", "110", "010", "111"), "2": ("110", "001", "010", "111"),
          "3": ("111", "011", "001", "111")}


def numbering(g):
    for k, ch in enumerate("123"):
        top = 1 + k * 5
        cells = [g.rect(1 + c, top + r, 2 + c, top + r + 1)
                 for r, row in enumerate(DIGITS[ch]) for c, bit in enumerate(row) if bit == "1"]
        g.fill(Union(*cells), BLUE)
        g.ink(g.rect(6, top + 1, 15, top + 2))


def indent_outdent(g, inward):
    rows = []
    for k in range(5):
        y = 2 + k * g.pick(3, 2.75)
        x0 = 7 if 0 < k < 4 else 2
        rows.append(g.rect(x0, y, 14, y + g.pick(1, 1.5)))
    g.ink(Union(*rows))
    tri = [(1.5, 5), (5, 8), (1.5, 11)] if inward else [(5, 5), (1.5, 8), (5, 11)]
    g.obj(g.poly(tri), BLUE, light=0.5)


def font_colour(g):
    a = Sub(g.poly([(6.5, 1), (9.5, 1), (14, 11.5), (11.4, 11.5), (10.3, 8.6), (5.7, 8.6),
                    (4.6, 11.5), (2, 11.5)]),
            g.poly([(8, 3.8), (9.5, 6.8), (6.5, 6.8)]))
    g.ink(a)
    g.obj(g.rect(1, 12.5, 15, 15.5), RED, light=0.35)


def bucket(g):
    g.fill(g.arc(7, 6, 4, 180, 360, 1.2, 2.0), rgb("#5b6676"))
    pail = g.poly([(2, 6), (12, 6), (11, 15), (3, 15)])
    g.obj(pail, rgb("#c3ccd8"), light=0.55, edge=-0.55)
    paint = Union(g.ellipse(7, 6.3, 5, 1.6), g.rect(10, 6.3, 14.5, 8, 0.8),
                  g.rect(12.5, 6.3, 14.5, 11.5, 1.0))
    g.obj(paint, RED, light=0.35)


def zoom(g, plus):
    g.magnifier(6.5, 6.5, 5, 14.5, 14.5, ring16=1.2, ring32=2.2)
    bar = g.pick(1.6, 1.25)
    sym = g.rect(4, 6.5 - bar / 2 + 0.0, 9, 6.5 + bar / 2)
    if plus:
        sym = Union(sym, g.rect(6.5 - bar / 2, 4, 6.5 + bar / 2, 9))
    g.fill(sym, GREEN if plus else RED)


def zoom_in(g):
    zoom(g, True)


def zoom_out(g):
    zoom(g, False)


def plain_arrow(g, deg):
    g.obj(g.arrow(1, 8, 15, 4, 10, 6, deg), BLUE, light=0.55)


def first_last(g, last):
    shape = Union(g.arrow(1, 8, 12, 4, 10, 5.5), g.rect(12, 3, 14, 13))
    g.obj(shape if last else Mirror(shape, 8 * g.u), BLUE, light=0.55)


def folder_new(g):
    g.folder(0.5, 4, 14.5, 15)
    g.obj(g.star(11.5, 4.5, 4.5, 1.6, 4), rgb("#fff3a0"), light=0.6, edge=-0.6,
          edge_colour=ORANGE)


def folder_up(g):
    g.folder(1, 4, 15, 15)
    g.obj(g.arrow(6, 8.5, 14.5, 2.6, 7, 3.5, -90, ox=9.5, oy=9.5), GREEN, light=0.5)


# -------------------------------------------------------------------------------------- objects


def sort(g, ascending):
    g.obj(Union(g.line(4, 1, 4, 11, 2.0, 3.0), g.poly([(0.5, 10), (7.5, 10), (4, 15)])), BLUE,
          light=0.5)
    widths = [3, 5, 7] if ascending else [7, 5, 3]
    for k, wdt in enumerate(widths):
        y = 2 + k * g.pick(4, 4.5)
        g.obj(g.rect(9, y, 9 + wdt, y + 3), GREEN if ascending else ORANGE, light=0.4)


def funnel(g):
    f = g.poly([(1, 2), (15, 2), (9.5, 8.5), (9.5, 14.5), (6.5, 12.5), (6.5, 8.5)])
    g.obj(f, PURPLE, light=0.55)


def padlock(g, locked):
    if locked:
        shackle = g.arc(8, 6, 3.4, 180, 360, 1.8, 3.0)
    else:
        shackle = g.arc(11.5, 4.5, 2.8, 180, 360, 1.8, 3.0)
    legs = Union(g.line(4.6, 6, 4.6, 8, 1.8, 3.0), g.line(11.4, 6, 11.4, 8, 1.8, 3.0)) if locked \
        else g.line(14.3, 4.5, 14.3, 8, 1.8, 3.0)
    g.obj(Union(shackle, legs), rgb("#aab4c2"), light=0.6, edge=-0.55)
    body = g.rect(2.5, 7.5, 13.5 if locked else 11.5, 15, 1)
    g.obj(body, YELLOW if locked else rgb("#f0d27a"), light=0.45, edge=-0.55)
    cx = 8 if locked else 7
    keyhole = Union(g.circle(cx, 10.5, 1.2), g.rect(cx - 0.5, 10.5, cx + 0.5, 13))
    g.fill(keyhole, shade(YELLOW, -0.6))


def key(g):
    k = Union(Sub(g.circle(4.7, 5.5, 4), g.circle(3.8, 4.6, 1.2)),
              g.rot(Union(g.rect(4, 4.5, 15, 6.8), g.rect(11, 6, 12.5, 9),
                          g.rect(13.3, 6, 15, 8.5)),
                    40, 4.7, 5.5))
    g.obj(k, YELLOW, light=0.5, edge=-0.55)


def star_icon(g):
    g.obj(g.star(8, 8.6, 7.6, 3.1), YELLOW, light=0.6, edge=-0.45)


def flag(g):
    g.fill(g.rect(2, 1, 3.5, 15.5), rgb("#5b6676"))
    cloth = g.poly([(3.5, 1.5), (14.5, 2.5), (12, 5.5), (14.5, 8.5), (3.5, 9)])
    g.obj(cloth, RED, light=0.4)


def bell(g):
    body = Union(Inter(g.ellipse(8, 7, 4.7, 5.2), g.half(0, 8, 0, 1)),
                 g.poly([(3.3, 7.5), (12.7, 7.5),
                 (14.5, 12.5), (1.5, 12.5)]))
    g.obj(body, YELLOW, light=0.55, edge=-0.5)
    g.obj(g.circle(8, 13.8, 1.7), ORANGE, light=0.4)


def clock(g):
    face = g.circle(8, 8, 7)
    g.fill(face, Radial(7 * g.u, 6 * g.u, 9 * g.u, [(0.0, WHITE), (1.0, rgb("#dfe6ef"))]))
    g.fill(Border(face, g.w(1.5, 2.2)), shade(BLUE, -0.1))
    if g.big:
        for k in range(12):
            g.fill(g.rot(g.rect(7.75, 2, 8.25, 3), k * 30.0, 8, 8), rgb("#7f8ea3"))
    g.fill(g.stroke([(8, 3.6), (8, 8), (11, 10)], 1.2, 1.8), INK)
    g.fill(g.circle(8, 8, 0.8), RED)


def calendar(g):
    page = g.rect(1, 2, 15, 15, 1)
    g.fill(page, g.vgrad(page, PAPER, rgb("#e6ebf1")))
    g.fill(Border(page, 1.0), PAPER_EDGE)
    head = Inter(page, g.rect(0, 0, 16, 5.5))
    g.fill(head, g.vgrad(head, shade(RED, 0.3), RED))
    g.fill(Border(head), shade(RED, -0.4))
    for x in (4.5, 11.5):
        ring = g.pick(0.5, 0.75)
        g.fill(g.rect(x - ring, 0.5, x + ring, 3.5, 0.3), rgb("#5b6676"))
    for r in range(3):
        for c in range(4):
            x = g.pick(3 + c * 3, 2.5 + c * 3)
            y = g.pick(7 + r * 3, 7 + r * 2.5)
            col = BLUE if (r, c) == (1, 2) else rgb("#8a97a9")
            g.fill(g.rect(x, y, x + g.pick(1, 1.5), y + g.pick(1, 1.5)), col)


def person(g, cx, top, scale, base):
    head = g.circle(cx, top + 2.6 * scale, 2.6 * scale)
    g.obj(head, rgb("#f3c89b"), light=0.4, edge=-0.45)
    torso = Inter(g.ellipse(cx, top + 11.2 * scale, 5.2 * scale, 5.2 * scale),
                  g.half(0, top + 11 * scale, 0, 1))
    torso = Union(torso, g.rect(cx - 5.2 * scale, top + 10.5 * scale, cx + 5.2 * scale,
                                top + 12.5 * scale))
    g.obj(torso, base, light=0.45)


def user(g):
    person(g, 8, 1.5, 1.05, BLUE)


def users(g):
    person(g, 10.8, 0.8, 0.82, GREEN)
    person(g, 5.6, 3.2, 0.9, BLUE)


def bar_chart(g):
    g.fill(g.rect(1, 14, 15, 15), rgb("#5b6676"))
    for x, h, c in ((2, 6, BLUE), (6, 11, GREEN), (10, 8, ORANGE)):
        g.obj(g.rect(x, 14 - h, x + g.pick(3, 3.5), 14), c, light=0.45)


def pie_chart(g):
    edge = g.pick(-0.3, -0.5)
    g.obj(g.sector(7, 9, 6.5, 0, 150), BLUE, light=0.45, edge=edge)
    g.obj(g.sector(7, 9, 6.5, 150, 270), GREEN, light=0.45, edge=edge)
    g.obj(g.sector(8.5, 7.5, 6.5, 270, 360), ORANGE, light=0.45, edge=edge)


def table(g):
    t = g.rect(1, 2, 15, 14)
    g.fill(t, PAPER)
    head = g.rect(1, 2, 15, 5)
    g.fill(head, g.vgrad(head, shade(BLUE, 0.4), BLUE))
    grid = rgb("#8a97a9")
    for y in (8, 11):
        g.fill(g.rect(1, y, 15, y + g.pick(1, 0.5)), grid)
    for x in (5, 10):
        g.fill(g.rect(x, 5, x + g.pick(1, 0.5), 14), grid)
    g.fill(Border(t), shade(BLUE, -0.45))


def picture(g):
    frame = g.rect(1, 2, 15, 14)
    g.fill(frame, g.vgrad(frame, rgb("#9fd3fb"), rgb("#e8f5ff")))
    g.fill(g.circle(11.3, 5.4, 1.6), YELLOW)
    hills = Inter(Union(g.poly([(1, 13), (6, 6.5), (11, 13)]),
                        g.poly([(7, 13), (11, 9), (15, 13)])), frame)
    g.fill(hills, g.vgrad(hills, shade(GREEN, 0.25), shade(GREEN, -0.15)))
    g.fill(Border(frame), rgb("#5b6676"))


def music(g):
    col = PURPLE
    stems = Union(g.rect(5.5, 3, 7, 12), g.rect(12.5, 1.5, 14, 10.5),
                  g.poly([(5.5, 3), (14, 1), (14, 4), (5.5, 6)]))
    heads = Union(g.rot(g.ellipse(4.3, 12.4, 2.7, 2.0), -20, 4.3, 12.4),
                  g.rot(g.ellipse(11.3, 10.9, 2.7, 2.0), -20, 11.3, 10.9))
    g.obj(Union(stems, heads), col, light=0.5)


def film(g):
    strip = g.rect(2, 1, 14, 15)
    g.fill(strip, rgb("#39414d"))
    holes = []
    for k in range(5):
        y = g.pick(2 + k * 3, 2 + k * 2.5)
        holes += [g.rect(3, y, 4, y + 1), g.rect(12, y, 13, y + 1)]
    g.fill(Union(*holes), WHITE)
    for y in (2, 8.5):
        fr = g.rect(5, y, 11, y + g.pick(5, 5.5))
        g.fill(fr, g.vgrad(fr, SKY, shade(BLUE, -0.1)))


def computer(g):
    scr = g.rect(1, 1, 15, 11, 1)
    g.obj(scr, rgb("#c5ccd6"), light=0.5, edge=-0.55)
    glass = g.rect(2.5, 2.5, 13.5, 9.5)
    g.fill(glass, g.vgrad(glass, shade(BLUE, 0.35), shade(BLUE, -0.2)))
    g.fill(Inter(glass, g.poly([(2.5, 2.5), (9, 2.5), (5, 9.5), (2.5, 9.5)])), WHITE, 0.18)
    g.obj(g.rect(6, 11, 10, 13), rgb("#9aa6b6"), light=0.4, edge=-0.5)
    g.obj(g.rect(3, 13, 13, 15, 0.5), rgb("#aab4c2"), light=0.5, edge=-0.55)


def drive(g):
    box = g.rect(1, 5, 15, 12, 1)
    g.obj(box, rgb("#aab4c2"), light=0.55, edge=-0.55)
    g.fill(g.rect(3, 8, 10, 9), rgb("#5b6676"))
    g.fill(g.circle(12.2, 8.5, 1.0), GREEN)


def link(g):
    metal = rgb("#8fa0b6")
    for x0 in (0.5, 6.5):
        ring = g.rot(Sub(g.rect(x0, 5, x0 + 9, 11, 3), g.rect(x0 + 2, 7, x0 + 7, 9, 1)), -45, 8, 8)
        if g.big:
            g.obj(ring, metal, light=0.55, edge=-0.55)
        else:
            g.fill(ring, g.vgrad(ring, shade(metal, 0.3), shade(metal, -0.45)))


def paperclip(g):
    w16, w32 = 1.3, 2.2
    clip = Union(g.line(7.5, 5.5, 7.5, 12, w16, w32), g.arc(9, 12, 1.5, 0, 180, w16, w32),
                 g.line(10.5, 12, 10.5, 4, w16, w32), g.arc(7.5, 4, 3, 180, 360, w16, w32),
                 g.line(4.5, 4, 4.5, 12.5, w16, w32), g.arc(7.5, 12.5, 3, 0, 180, w16, w32),
                 g.line(10.5, 12.5, 10.5, 12, w16, w32))
    g.fill(clip, g.vgrad(clip, rgb("#9aa8bb"), rgb("#4f5d70")))


def tag(g):
    t = Sub(g.rot(g.poly([(1, 6), (5, 2), (15, 2), (15, 10), (5, 10)]), 45, 8, 8),
            g.rot(g.circle(5, 6, 1.3), 45, 8, 8))
    g.obj(t, ORANGE, light=0.5)


def check(g):
    g.obj(g.stroke([(2.2, 8.6), (6.2, 12.4), (13.8, 3.4)], 3.0, 5.0), GREEN, light=0.5)


def cross(g):
    x = Union(g.stroke([(3.2, 3.2), (12.8, 12.8)], 3.2, 5.2),
              g.stroke([(12.8, 3.2), (3.2, 12.8)], 3.2, 5.2))
    g.obj(x, RED, light=0.5)


def plus_icon(g):
    g.obj(Union(g.rect(6, 2, 10, 14, 0.8), g.rect(2, 6, 14, 10, 0.8)), GREEN, light=0.55)


def minus_icon(g):
    g.obj(g.rect(2, 6, 14, 10, 0.8), RED, light=0.55)


def warning(g):
    tri = Grow(g.poly([(8, 2.2), (14.3, 13.6), (1.7, 13.6)]), 0.9 * g.u)
    g.obj(tri, YELLOW, light=0.55, edge=-0.55)
    g.fill(Union(g.poly([(7, 5.2), (9, 5.2), (8.6, 10), (7.4, 10)]), g.circle(8, 12, 1.05)), INK)


def error(g):
    g.ball(8, 8, 7, RED)
    x = Union(g.stroke([(5.2, 5.2), (10.8, 10.8)], 1.9, 3.2),
              g.stroke([(10.8, 5.2), (5.2, 10.8)], 1.9, 3.2))
    g.fill(x, WHITE)


def info(g):
    g.ball(8, 8, 7, BLUE)
    g.fill(Union(g.circle(8, 4.4, 1.2), g.rect(7, 6.6, 9, 12.2, 0.3)), WHITE)


def question(g):
    g.ball(8, 8, 7, PURPLE)
    question_glyph(g, WHITE)


def bulb(g):
    glass = Union(g.circle(8, 6.2, 5), g.poly([(5, 9), (11, 9), (10, 11.5), (6, 11.5)]))
    g.fill(glass, Radial(7 * g.u, 5 * g.u, 7 * g.u, [(0.0, rgb("#fffbe0")), (0.6, YELLOW),
                                                      (1.0, shade(YELLOW, -0.15))]))
    g.fill(Border(glass), shade(YELLOW, -0.5))
    base = g.rect(5.8, 11.5, 10.2, 15, 0.8)
    g.obj(base, rgb("#9aa6b6"), light=0.5, edge=-0.55)
    g.fill(g.rect(5.8, 13, 10.2, g.pick(14, 13.5)), rgb("#5b6676"))


def pencil(g):
    body = g.rect(3, 6.3, 12.5, 9.7)
    tip = g.poly([(12.5, 6.3), (15.8, 8), (12.5, 9.7)])
    end = g.rect(0.5, 6.3, 3, 9.7, 0.6)
    parts = [(body, YELLOW), (tip, rgb("#f3d1a6")), (end, rgb("#f29aa8"))]
    for s, c in parts:
        g.obj(g.rot(s, -45, 8, 8), c, light=0.45, edge=-0.5)
    g.fill(g.rot(g.poly([(14.7, 7.45), (15.8, 8), (14.7, 8.55)]), -45, 8, 8), INK)


def eraser(g):
    pink = g.rot(g.rect(1.5, 5, 8.5, 11, 1), -40, 8, 8)
    blue = g.rot(g.rect(8, 5, 14.5, 11, 1), -40, 8, 8)
    g.obj(pink, rgb("#f28ca0"), light=0.45)
    g.obj(blue, BLUE, light=0.45)
    g.fill(g.pick(g.rect(1, 15, 15, 16), g.rect(1, 14.5, 15, 15.5)), rgb("#9aa6b6"))


def brush(g):
    handle = g.rot(g.rect(6, 6.7, 16, 9.3, 1.2), -45, 8, 8)
    g.obj(handle, BROWN, light=0.45)
    ferrule = g.rot(g.rect(4, 6.3, 6.5, 9.7), -45, 8, 8)
    g.obj(ferrule, rgb("#b6c0ce"), light=0.5, edge=-0.55)
    tip = g.rot(g.poly([(4, 6.5), (4, 9.5), (0.5, 9.5), (0.5, 8.6)]), -45, 8, 8)
    g.obj(tip, BLUE, light=0.45)


def line_tool(g):
    g.ink(g.stroke([(2.5, 13.5), (13.5, 2.5)], 1.6, 2.4))
    for x, y in ((2.5, 13.5), (13.5, 2.5)):
        g.obj(g.rect(x - 1.6, y - 1.6, x + 1.6, y + 1.6), WHITE, light=0.0, edge_colour=BLUE)


def rect_tool(g):
    r = g.rect(1, 3, 15, 13)
    g.fill(r, g.vgrad(r, shade(SKY, 0.3), SKY))
    g.fill(Border(r, g.w(1, 2)), BLUE)


def ellipse_tool(g):
    e = g.ellipse(8, 8, 6.8, 5.3)
    g.fill(e, g.vgrad(e, shade(SKY, 0.3), SKY))
    g.fill(Border(e, g.w(1.5, 2.0)), BLUE)


def pointer(g):
    p = g.poly([(3.5, 1), (12.8, 10.2), (8.8, 10.4), (11.2, 14.6), (9.2, 15.5), (6.9, 11.3),
                (3.5, 14)])
    g.fill(p, WHITE)
    g.fill(Border(p), INK)


def database(g):
    col = rgb("#5a8fd6")
    body = Union(g.rect(2, 3, 14, 13), g.ellipse(8, 13, 6, 2.2), g.ellipse(8, 3, 6, 2.2))
    g.obj(body, col, light=0.35)
    for y in (6.5, 10):
        band = Inter(Border(g.ellipse(8, y, 6, 2.2), 1.0), g.half(0, y, 0, -1))
        g.fill(band, shade(col, -0.5))
    top = g.ellipse(8, 3, 6, 2.2)
    g.fill(Grow(top, -0.5), shade(col, 0.45))
    g.fill(Border(top), shade(col, -0.5))


def cloud_shape(g, dy=0.0):
    return Union(g.circle(5, 9 + dy, 3.5), g.circle(8.8, 6.8 + dy, 4.3), g.circle(12, 10 + dy, 3),
                 g.rect(5, 8 + dy, 12, 13 + dy, 0))


def cloud(g):
    c = cloud_shape(g)
    g.fill(c, g.vgrad(c, WHITE, rgb("#cfdcec")))
    g.fill(Border(c), rgb("#6b86a8"))


def transfer(g, down):
    tray = g.poly([(1, 10), (4, 10), (4, 12.5), (12, 12.5), (12, 10), (15, 10), (15, 15), (1, 15)])
    g.obj(tray, rgb("#9aa6b6"), light=0.5, edge=-0.55)
    if down:
        arrow = g.poly([(6.5, 0.5), (9.5, 0.5), (9.5, 5.5), (12.5, 5.5), (8, 11), (3.5, 5.5),
                        (6.5, 5.5)])
        g.obj(arrow, GREEN, light=0.5)
    else:
        arrow = g.poly([(8, 0.5), (12.5, 6), (9.5, 6), (9.5, 11), (6.5, 11), (6.5, 6), (3.5, 6)])
        g.obj(arrow, BLUE, light=0.5)


def download(g):
    transfer(g, True)


def upload(g):
    transfer(g, False)


def exit_(g):
    frame = g.rect(1.5, 1, 10, 15)
    g.obj(frame, BROWN, light=0.3)
    door = g.poly([(3, 2.5), (8.5, 1.5), (8.5, 15), (3, 13.5)])
    g.fill(door, g.vgrad(door, rgb("#4c3a2c"), rgb("#2e2219")))
    g.obj(g.arrow(6.5, 8, 15.5, 2.6, 7, 3.8), GREEN, light=0.5)


def power(g):
    col = RED
    g.obj(Union(g.arc(8, 8.8, 5.6, 300, 600, 2.2, 3.6), g.rect(6.9, 1, 9.1, 8, 1)), col, light=0.5)


def bookmark(g):
    b = g.poly([(3.5, 1), (12.5, 1), (12.5, 15), (8, 11), (3.5, 15)])
    g.obj(b, RED, light=0.45)


def swatch(col):
    def draw(g):
        s = g.rect(1, 1, 14, 14, 2)
        g.fill(s, g.vgrad(s, shade(col, 0.35), shade(col, -0.1)))
        g.fill(Border(s), shade(col, -0.5) if col[0] + col[1] + col[2] > 0.6 else rgb("#000000"))
        g.gloss(s, 7, 0.4)
    return draw


def window_icon(g):
    frame = g.rect(1, 2, 15, 14)
    g.fill(frame, g.vgrad(frame, WHITE, rgb("#e6ebf1")))
    bar = g.rect(1, 2, 15, 5)
    g.fill(bar, g.vgrad(bar, shade(BLUE, 0.35), BLUE))
    g.fill(Border(frame), shade(BLUE, -0.45))
    g.fill(g.rect(11, 3, g.pick(14, 13.5), 4), WHITE)


GLYPHS = {
    "new": new_doc, "open": open_folder, "save": save, "print": printer, "cut": cut,
    "copy": copy, "paste": paste, "print_preview": print_preview, "undo": undo, "redo": redo,
    "find": find, "options": gear, "help": help_, "back": back, "forward": forward,
    "refresh": refresh, "home": home, "delete": trash, "mail": mail, "application": app_window,
    "web": globe, "bold": letter_b, "italic": letter_i, "underline": letter_u,
    "strikeout": letter_s,
    "align_left": lambda g: align(g, "left"), "align_center": lambda g: align(g, "center"),
    "align_right": lambda g: align(g, "right"), "justify": lambda g: align(g, "justify"),
    "bullets": bullets, "numbering": numbering, "font_colour": font_colour,
    "indent": lambda g: indent_outdent(g, True), "outdent": lambda g: indent_outdent(g, False),
    "fill_colour": bucket, "zoom_in": zoom_in, "zoom_out": zoom_out,
    "arrow_up": lambda g: plain_arrow(g, -90), "arrow_down": lambda g: plain_arrow(g, 90),
    "arrow_left": lambda g: plain_arrow(g, 180), "arrow_right": lambda g: plain_arrow(g, 0),
    "first": lambda g: first_last(g, False), "last": lambda g: first_last(g, True),
    "folder_new": folder_new, "folder_up": folder_up, "window": window_icon, "save_all": save_all,
    "sort_ascending": lambda g: sort(g, True), "sort_descending": lambda g: sort(g, False),
    "filter": funnel, "lock": lambda g: padlock(g, True), "unlock": lambda g: padlock(g, False),
    "key": key, "favourite": star_icon, "flag": flag, "bell": bell, "clock": clock,
    "calendar": calendar, "user": user, "users": users, "bar_chart": bar_chart,
    "pie_chart": pie_chart, "table": table, "picture": picture, "music": music, "film": film,
    "computer": computer, "drive": drive, "link": link, "attach": paperclip, "tag": tag,
    "ok": check, "cancel": cross, "add": plus_icon, "remove": minus_icon, "warning": warning,
    "error": error, "information": info, "question": question, "idea": bulb, "edit": pencil,
    "erase": eraser, "brush": brush, "line": line_tool, "rectangle": rect_tool,
    "ellipse": ellipse_tool, "select": pointer, "database": database, "download": download,
    "upload": upload, "cloud": cloud, "exit": exit_, "power": power, "bookmark": bookmark,
    "colour_red": swatch(RED), "colour_green": swatch(GREEN), "colour_blue": swatch(BLUE),
    "colour_yellow": swatch(YELLOW), "colour_black": swatch(rgb("#2a2a2e")),
    "colour_white": swatch(rgb("#f4f4f4")),
}
