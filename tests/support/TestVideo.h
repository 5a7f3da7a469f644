#pragma once
// Short video clips made by the tests themselves with FFmpeg's encoders:
// MPEG-4 pictures in a Matroska file, every picture one flat grey whose
// level tells its index, optionally with a sine-tone audio track.
#include <string>

struct TestVideoSpec {
    int width = 64;
    int height = 48;
    int fps = 25;
    int frames = 25;
    bool audio = false;
    // A moving texture instead of flat grey: real work for the codec.
    bool busy = false;
};

// The grey level (luma) of picture `index` of `frames`.
int TestVideoLevel(int index, int frames);

// Writes the clip; true on success.
bool MakeTestVideo(const std::string& path, const TestVideoSpec& spec);
