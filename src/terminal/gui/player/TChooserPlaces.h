#pragma once
// Where the 1024-wide styles put the denomination chooser on their panel,
// and the size of its buttons there: the panels place it so, and the art
// tool paints its background and buttons to fit.
namespace chooser {

struct Place {
    int x, y, w, h;
};

inline constexpr Place kZelk{261, 200, 499, 100};
inline constexpr Place kFyo{261, 438, 499, 100};
inline constexpr Place kNaro{261, 435, 499, 100};
inline constexpr Place kPerux{210, 438, 858, 189};
// Its buttons in these styles.
inline constexpr int kButtonW = 140;
inline constexpr int kButtonH = 54;

} // namespace chooser
