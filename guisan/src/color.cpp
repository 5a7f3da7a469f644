/*
 * Combines colours channel by channel and clamps red, green and blue to 0..255, so 200 + 100 gives
 * 255 instead of leaving the range. Sums and differences come out opaque.
 */
#include "guisan/color.hpp"

namespace gcn {

namespace {
int clamp255(int value)
{
    return value < 0 ? 0 : (value > 255 ? 255 : value);
}
} // namespace

Color Color::operator+(const Color& color) const
{
    return Color(clamp255(r + color.r), clamp255(g + color.g), clamp255(b + color.b), 255);
}

Color Color::operator-(const Color& color) const
{
    return Color(clamp255(r - color.r), clamp255(g - color.g), clamp255(b - color.b), 255);
}

Color Color::operator*(float value) const
{
    // Alpha is kept, unlike in + and -, and fractions are cut off: 51 * 0.5 becomes 25.
    return Color(clamp255(static_cast<int>(r * value)), clamp255(static_cast<int>(g * value)),
                 clamp255(static_cast<int>(b * value)), a);
}

bool Color::operator==(const Color& color) const
{
    return r == color.r && g == color.g && b == color.b && a == color.a;
}

bool Color::operator!=(const Color& color) const
{
    return !(*this == color);
}

} // namespace gcn
