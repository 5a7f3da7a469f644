#pragma once
// The pictures of the lucky-number hint, in the order of the hint button's
// states 1 to 9: dozens, halves, even, odd, black, red. The panel shows them,
// the style art paints them.
namespace luckyhints {

constexpr int kCount = 9;
inline constexpr const char* kPictures[kCount] = {
    "LuckyHint/1-12.png", "LuckyHint/13-24.png", "LuckyHint/25-36.png", "LuckyHint/1-18.png", "LuckyHint/19-36.png",
    "LuckyHint/even.png", "LuckyHint/odd.png",   "LuckyHint/black.png", "LuckyHint/red.png"};

} // namespace luckyhints
