#pragma once
// Test pictures written as PNG files: strips of flat-coloured frames and
// flat images, so drawing tests can tell frames apart by colour.
#include <SDL2/SDL.h>

#include <cstdint>
#include <string>
#include <vector>

// A file name under the test scratch folder, unique to this process.
std::string TestImagePath(const std::string& name);

// The colour of a picture file at (x, y), as 0xRRGGBB; 0xFFFFFFFF when the
// file does not load.
uint32_t FilePixel(const std::string& file, int x, int y);

// Frames of w x h side by side (or stacked when vertical), frame i filled with colours[i].
bool WriteStripPng(const std::string& path, int w, int h, const std::vector<SDL_Color>& colours, bool vertical = false);
