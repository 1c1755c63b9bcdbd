"""Small anti-aliased vector rasteriser for the icon generator.

Shapes are signed-distance functions in pixel units (negative inside); a pixel's coverage is the
distance at its centre mapped onto a one-pixel ramp, which anti-aliases straight and curved edges
alike and keeps edges on pixel boundaries crisp. Shapes combine by min/max (union, intersection,
difference), grow or shrink by an offset, and turn into inner borders.  The canvas holds
premultiplied floating-point RGBA and composites source-over.

Only + - * / and sqrt touch pixel values, so output bytes are identical from run to run; the few
trigonometric constants are rounded before use.
"""

import math

INF = float("inf")


def rounded(v):
    return round(v, 9)


def cos_sin(deg):
    a = math.radians(deg)
    return rounded(math.cos(a)), rounded(math.sin(a))


# ---------------------------------------------------------------------------------------- shapes


class Shape:
    bbox = (0.0, 0.0, 0.0, 0.0)

    def sd(self, x, y):
        raise NotImplementedError


class Rect(Shape):
    """Axis-aligned box from (x0, y0) to (x1, y1), corners rounded by r."""

    def __init__(self, x0, y0, x1, y1, r=0.0):
        self.cx, self.cy = (x0 + x1) / 2, (y0 + y1) / 2
        self.hx, self.hy = (x1 - x0) / 2, (y1 - y0) / 2
        self.r = min(r, self.hx, self.hy)
        self.bbox = (x0, y0, x1, y1)

    def sd(self, x, y):
        r = self.r
        qx = abs(x - self.cx) - self.hx + r
        qy = abs(y - self.cy) - self.hy + r
        ox, oy = max(qx, 0.0), max(qy, 0.0)
        return math.sqrt(ox * ox + oy * oy) + min(max(qx, qy), 0.0) - r


class Circle(Shape):
    def __init__(self, cx, cy, r):
        self.cx, self.cy, self.r = cx, cy, r
        self.bbox = (cx - r, cy - r, cx + r, cy + r)

    def sd(self, x, y):
        dx, dy = x - self.cx, y - self.cy
        return math.sqrt(dx * dx + dy * dy) - self.r


class Ellipse(Shape):
    def __init__(self, cx, cy, rx, ry):
        self.cx, self.cy, self.rx, self.ry = cx, cy, rx, ry
        self.bbox = (cx - rx, cy - ry, cx + rx, cy + ry)

    def sd(self, x, y):
        px, py = (x - self.cx) / self.rx, (y - self.cy) / self.ry
        k0 = math.sqrt(px * px + py * py)
        if k0 == 0.0:
            return -min(self.rx, self.ry)
        qx, qy = px / self.rx, py / self.ry
        k1 = math.sqrt(qx * qx + qy * qy)
        return k0 * (k0 - 1.0) / k1


def _seg_dist(x, y, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    px, py = x - ax, y - ay
    ll = dx * dx + dy * dy
    t = 0.0 if ll == 0.0 else max(0.0, min(1.0, (px * dx + py * dy) / ll))
    ex, ey = px - dx * t, py - dy * t
    return math.sqrt(ex * ex + ey * ey)


class Poly(Shape):
    """Closed polygon, even-odd filled."""

    def __init__(self, pts):
        self.pts = [(float(a), float(b)) for a, b in pts]
        xs = [p[0] for p in self.pts]
        ys = [p[1] for p in self.pts]
        self.bbox = (min(xs), min(ys), max(xs), max(ys))

    def sd(self, x, y):
        pts = self.pts
        n = len(pts)
        d = INF
        inside = False
        j = n - 1
        for i in range(n):
            ax, ay = pts[j]
            bx, by = pts[i]
            d = min(d, _seg_dist(x, y, ax, ay, bx, by))
            if (by > y) != (ay > y):
                if x < (ax - bx) * (y - by) / (ay - by) + bx:
                    inside = not inside
            j = i
        return -d if inside else d


class Stroke(Shape):
    """Open polyline of width w with round joins and caps."""

    def __init__(self, pts, w):
        self.pts = [(float(a), float(b)) for a, b in pts]
        self.h = w / 2
        xs = [p[0] for p in self.pts]
        ys = [p[1] for p in self.pts]
        self.bbox = (min(xs) - self.h, min(ys) - self.h, max(xs) + self.h, max(ys) + self.h)

    def sd(self, x, y):
        pts = self.pts
        d = INF
        for i in range(len(pts) - 1):
            d = min(d, _seg_dist(x, y, pts[i][0], pts[i][1], pts[i + 1][0], pts[i + 1][1]))
        return d - self.h


def Line(x0, y0, x1, y1, w):
    """Segment with square ends flush at the end points (no cap overhang)."""
    dx, dy = x1 - x0, y1 - y0
    ln = math.sqrt(dx * dx + dy * dy)
    nx, ny = -dy / ln * w / 2, dx / ln * w / 2
    return Poly([(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)])


class Arc(Shape):
    """Circular arc stroke from angle a0 to a1 (degrees, clockwise on screen), round caps."""

    def __init__(self, cx, cy, r, a0, a1, w):
        self.cx, self.cy, self.r, self.h = cx, cy, r, w / 2
        self.c0, self.s0 = cos_sin(a0)
        self.c1, self.s1 = cos_sin(a1)
        self.e0 = (cx + r * self.c0, cy + r * self.s0)
        self.e1 = (cx + r * self.c1, cy + r * self.s1)
        self.big = ((a1 - a0) % 360) > 180
        e = r + self.h
        self.bbox = (cx - e, cy - e, cx + e, cy + e)

    def _in_sector(self, dx, dy):
        a = self.c0 * dy - self.s0 * dx >= 0
        b = self.c1 * dy - self.s1 * dx <= 0
        return (a or b) if self.big else (a and b)

    def sd(self, x, y):
        dx, dy = x - self.cx, y - self.cy
        if self._in_sector(dx, dy):
            d = abs(math.sqrt(dx * dx + dy * dy) - self.r)
        else:
            ax, ay = x - self.e0[0], y - self.e0[1]
            bx, by = x - self.e1[0], y - self.e1[1]
            d = math.sqrt(min(ax * ax + ay * ay, bx * bx + by * by))
        return d - self.h


class HalfPlane(Shape):
    """Everything on the side of the line through (px, py) that normal (nx, ny) points away from."""

    def __init__(self, px, py, nx, ny):
        ln = math.sqrt(nx * nx + ny * ny)
        self.px, self.py, self.nx, self.ny = px, py, nx / ln, ny / ln
        self.bbox = (-1e3, -1e3, 1e3, 1e3)

    def sd(self, x, y):
        return (x - self.px) * self.nx + (y - self.py) * self.ny


def _bbox_union(a, b):
    return (min(a[0], b[0]), min(a[1], b[1]), max(a[2], b[2]), max(a[3], b[3]))


def _bbox_inter(a, b):
    return (max(a[0], b[0]), max(a[1], b[1]), min(a[2], b[2]), min(a[3], b[3]))


class Union(Shape):
    def __init__(self, *parts):
        self.parts = parts
        bb = parts[0].bbox
        for p in parts[1:]:
            bb = _bbox_union(bb, p.bbox)
        self.bbox = bb

    def sd(self, x, y):
        return min(p.sd(x, y) for p in self.parts)


class Inter(Shape):
    def __init__(self, *parts):
        self.parts = parts
        bb = parts[0].bbox
        for p in parts[1:]:
            bb = _bbox_inter(bb, p.bbox)
        self.bbox = bb

    def sd(self, x, y):
        return max(p.sd(x, y) for p in self.parts)


class Sub(Shape):
    def __init__(self, a, b):
        self.a, self.b = a, b
        self.bbox = a.bbox

    def sd(self, x, y):
        return max(self.a.sd(x, y), -self.b.sd(x, y))


class Grow(Shape):
    def __init__(self, s, r):
        self.s, self.r = s, r
        b = s.bbox
        self.bbox = (b[0] - r, b[1] - r, b[2] + r, b[3] + r)

    def sd(self, x, y):
        return self.s.sd(x, y) - self.r


class Border(Shape):
    """The band of width w just inside the shape's edge."""

    def __init__(self, s, w=1.0):
        self.s, self.w = s, w
        self.bbox = s.bbox

    def sd(self, x, y):
        d = self.s.sd(x, y)
        return max(d, -(d + self.w))


class Xform(Shape):
    """The shape rotated by deg about (ox, oy)."""

    def __init__(self, s, deg, ox, oy):
        self.s = s
        self.c, self.si = cos_sin(deg)
        self.ox, self.oy = ox, oy
        b = s.bbox
        corners = [self._fwd(b[0], b[1]), self._fwd(b[2], b[1]), self._fwd(b[0], b[3]),
                   self._fwd(b[2], b[3])]
        xs = [p[0] for p in corners]
        ys = [p[1] for p in corners]
        self.bbox = (min(xs), min(ys), max(xs), max(ys))

    def _fwd(self, x, y):
        dx, dy = x - self.ox, y - self.oy
        return (self.ox + dx * self.c - dy * self.si, self.oy + dx * self.si + dy * self.c)

    def sd(self, x, y):
        dx, dy = x - self.ox, y - self.oy
        return self.s.sd(self.ox + dx * self.c + dy * self.si, self.oy - dx * self.si + dy * self.c)


class Mirror(Shape):
    """The shape reflected about the vertical line x = axis."""

    def __init__(self, s, axis):
        self.s, self.axis = s, axis
        b = s.bbox
        self.bbox = (2 * axis - b[2], b[1], 2 * axis - b[0], b[3])

    def sd(self, x, y):
        return self.s.sd(2 * self.axis - x, y)


# ---------------------------------------------------------------------------------------- paints


def rgb(hexstr, a=1.0):
    v = int(hexstr.lstrip("#"), 16)
    return ((v >> 16) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0, a)


def mix(c0, c1, t):
    return tuple(c0[i] + (c1[i] - c0[i]) * t for i in range(4))


def shade(c, k):
    """k < 0 darkens towards black, k > 0 lightens towards white."""
    if k < 0:
        return (c[0] * (1 + k), c[1] * (1 + k), c[2] * (1 + k), c[3])
    return (c[0] + (1 - c[0]) * k, c[1] + (1 - c[1]) * k, c[2] + (1 - c[2]) * k, c[3])


def with_alpha(c, a):
    return (c[0], c[1], c[2], c[3] * a)


class Solid:
    def __init__(self, c):
        self.c = c

    def at(self, x, y):
        return self.c


class Linear:
    """Gradient along the segment (x0, y0)-(x1, y1) through sorted stops [(t, colour), ...]."""

    def __init__(self, x0, y0, x1, y1, stops):
        self.x0, self.y0 = x0, y0
        dx, dy = x1 - x0, y1 - y0
        ll = dx * dx + dy * dy
        self.dx, self.dy = dx / ll, dy / ll
        self.stops = stops

    def at(self, x, y):
        t = (x - self.x0) * self.dx + (y - self.y0) * self.dy
        st = self.stops
        if t <= st[0][0]:
            return st[0][1]
        for i in range(1, len(st)):
            if t <= st[i][0]:
                t0, c0 = st[i - 1]
                t1, c1 = st[i]
                return mix(c0, c1, (t - t0) / (t1 - t0))
        return st[-1][1]


class Radial:
    def __init__(self, cx, cy, r, stops):
        self.cx, self.cy, self.r = cx, cy, r
        self.lin = Linear(0, 0, 1, 0, stops)

    def at(self, x, y):
        dx, dy = x - self.cx, y - self.cy
        return self.lin.at(math.sqrt(dx * dx + dy * dy) / self.r, 0)


# ---------------------------------------------------------------------------------------- canvas


class Canvas:
    def __init__(self, size):
        self.n = size
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(size * size)]

    def fill(self, shape, paint, opacity=1.0):
        if not hasattr(paint, "at"):
            paint = Solid(paint)
        n = self.n
        b = shape.bbox
        x0, y0 = max(0, int(math.floor(b[0] - 1))), max(0, int(math.floor(b[1] - 1)))
        x1, y1 = min(n, int(math.ceil(b[2] + 1))), min(n, int(math.ceil(b[3] + 1)))
        for y in range(y0, y1):
            cy = y + 0.5
            row = y * n
            for x in range(x0, x1):
                cx = x + 0.5
                d = shape.sd(cx, cy)
                if d >= 0.5:
                    continue
                cov = 1.0 if d <= -0.5 else 0.5 - d
                r, g, bl, a = paint.at(cx, cy)
                a *= cov * opacity
                if a <= 0.0:
                    continue
                p = self.px[row + x]
                k = 1.0 - a
                p[0] = r * a + p[0] * k
                p[1] = g * a + p[1] * k
                p[2] = bl * a + p[2] * k
                p[3] = a + p[3] * k

    def under(self, other):
        """Composite this canvas over `other` in place of this one."""
        for p, q in zip(self.px, other.px):
            k = 1.0 - p[3]
            for i in range(4):
                p[i] = p[i] + q[i] * k

    def shadow(self, dx, dy, blur, opacity, colour=(0.0, 0.0, 0.0)):
        """Puts a soft drop shadow of the current content beneath it."""
        n = self.n
        alpha = [p[3] for p in self.px]
        rad = max(1, int(math.ceil(blur * 2.5)))
        kern = [rounded(math.exp(-(i * i) / (2.0 * blur * blur))) for i in range(-rad, rad + 1)]
        ks = sum(kern)
        kern = [k / ks for k in kern]

        def sample(src, x, y):
            if 0 <= x < n and 0 <= y < n:
                return src[y * n + x]
            return 0.0

        # Fractional offsets by bilinear sampling, then a separable Gaussian.
        ix, iy = int(math.floor(dx)), int(math.floor(dy))
        fx, fy = dx - ix, dy - iy
        moved = [0.0] * (n * n)
        for y in range(n):
            for x in range(n):
                sx, sy = x - ix, y - iy
                moved[y * n + x] = (sample(alpha, sx, sy) * (1 - fx) * (1 - fy)
                                    + sample(alpha, sx - 1, sy) * fx * (1 - fy)
                                    + sample(alpha, sx, sy - 1) * (1 - fx) * fy
                                    + sample(alpha, sx - 1, sy - 1) * fx * fy)
        tmp = [0.0] * (n * n)
        for y in range(n):
            for x in range(n):
                tmp[y * n + x] = sum(kern[i + rad] * sample(moved, x + i, y)
                                     for i in range(-rad, rad + 1))
        out = Canvas(n)
        for y in range(n):
            for x in range(n):
                a = sum(kern[i + rad] * sample(tmp, x, y + i) for i in range(-rad, rad + 1))
                a = min(1.0, a * opacity)
                q = out.px[y * n + x]
                q[0], q[1], q[2], q[3] = colour[0] * a, colour[1] * a, colour[2] * a, a
        self.under(out)

    def bgra(self):
        """Straight-alpha BGRA bytes, top row first."""
        out = bytearray()
        for p in self.px:
            a = min(1.0, max(0.0, p[3]))
            ab = int(a * 255.0 + 0.5)
            if ab == 0:
                out += b"\0\0\0\0"
                continue
            cols = [min(255, int(min(1.0, max(0.0, p[i] / a)) * 255.0 + 0.5)) for i in (2, 1, 0)]
            out += bytes(cols) + bytes([ab])
        return bytes(out)

