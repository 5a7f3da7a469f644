#pragma once
// A toolkit colour: red, green, blue and alpha as plain ints.
namespace gcn {

class Color {
public:
    Color() = default;
    // From 0xRRGGBB, opaque.
    Color(int color) : r((color >> 16) & 0xFF), g((color >> 8) & 0xFF), b(color & 0xFF) {}
    Color(int r_, int g_, int b_, int a_ = 255) : r(r_), g(g_), b(b_), a(a_) {}

    // Channel-wise sums and differences clamped to 0..255; the result is opaque.
    Color operator+(const Color& color) const;
    Color operator-(const Color& color) const;
    // Red, green and blue scaled and clamped; alpha kept.
    Color operator*(float value) const;
    bool operator==(const Color& color) const;
    bool operator!=(const Color& color) const;

    int r = 0;
    int g = 0;
    int b = 0;
    int a = 255;
};

} // namespace gcn
