// The chips of the panels that show them as pictures of their own (NARO2,
// TRIVEXA): a coloured ring round a light inlay, so that the value, printed
// dark by the panel, reads on every chip; the ring darker while the chip is
// not chosen. The eraser's inlay is crossed out; its chosen look is the
// board's eraser.
#include "PanelArtKit.h"

namespace panelart {
namespace kit {

bool PaintInlaidChips(Painter& p, int size)
{
    const Rgba colours[6] = {{150, 150, 150, 255}, {30, 90, 200, 255}, {200, 40, 40, 255},
                             {30, 150, 60, 255},   {120, 40, 160, 255}, {220, 150, 20, 255}};
    const Rgba inlay{245, 243, 235, 255}, cross{200, 30, 40, 255};
    const int ring = size * 2 / 15;
    for (int k = 0; k < 6; ++k) {
        const Rgba c = colours[k];
        const Rgba dim{Uint8(c.r * 3 / 5), Uint8(c.g * 3 / 5), Uint8(c.b * 3 / 5), 255};
        const auto chip = [=](Rgba face, Rgba edge) {
            return [=](SDL_Surface* s) {
                Ring(s, 0, 0, size, size, face, edge, 3);
                Ring(s, ring, ring, size - 2 * ring, size - 2 * ring, inlay, inlay, 0);
                if (k != 0)
                    return;
                const int middle = size / 2, arm = size / 5;
                for (int d = -arm; d <= arm; ++d)
                    for (int t = -2; t <= 2; ++t) {
                        SDL_Rect a = {middle + d + t, middle + d, 1, 1}, b = {middle + d + t, middle - d, 1, 1};
                        Fill(s, &a, cross);
                        Fill(s, &b, cross);
                    }
            };
        };
        const std::string stem = k == 0 ? std::string("chipX") : "chip" + std::to_string(k);
        p.Save(stem + "_D.png", size, size, chip(dim, {90, 90, 90, 255}));
        if (k != 0)
            p.Save(stem + "_N.png", size, size, chip(c, {255, 255, 255, 255}));
    }
    return p.Ok();
}

} // namespace kit
} // namespace panelart
