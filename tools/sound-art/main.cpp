// sound-art: writes the station's sounds into <output-folder>, the layout of
// a style's AUDIO folder.
//
//   sound-art <output-folder>
#include <cstdio>

#include "SoundArt.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output-folder>\n", argv[0]);
        return 2;
    }
    if (!soundart::WriteSounds(argv[1])) {
        std::fprintf(stderr, "sound-art: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
