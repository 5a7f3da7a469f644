#pragma once
// The ball pictures of a win-number history bar named the way the 1280- and
// 1920-wide styles name them: "<Blk|Red|Grn>Num[L]_<look>.png", the full
// look for a number with bets, the empty look without, and the pressed look
// the style names (its "_down" pictures, or the empty ones again). The image
// cache keeps them for the bar; the bar ends horizontal, with no empty-place
// picture and no red-black offset.
#include <string>

class TStyleNumberBar2;

void SetHistoryBarPictures(TStyleNumberBar2* bar, const std::string& pressedLook);
