"""Inked, cel-shaded drawing: the manner of the cast and of the item icons."""

from canvas import INK, Canvas, light, shade

STEEL, WOOD = "#C9D4EC", "#8A5C48"


class Toon(Canvas):
    ink = 6

    def lit(self, colour):
        """A band of shadow on the left and a rim of light on the right."""
        dark = shade(colour, 0.26)
        return self.linear(dark, (dark, 1, 0.2), (colour, 1, 0.22), (light(colour, 0.1), 1, 0.86),
                           (light(colour, 0.42), 1, 0.9), to=(1, 0))

    def shape(self, outline, colour, paint=None):
        self.path(outline, paint or self.lit(colour), stroke=INK, stroke_width=self.ink)

    def flat(self, outline, colour):
        self.shape(outline, colour, colour)

    def ball(self, x, y, radius, colour):
        paint = self.radial(light(colour, 0.5), colour, shade(colour), cx=0.6, cy=0.3, r=0.8)
        self.circle(x, y, radius, paint, stroke=INK, stroke_width=self.ink)

    def rod(self, outline, colour, width):
        self.line(outline, INK, width + self.ink * 2)
        self.line(outline, colour, width)
