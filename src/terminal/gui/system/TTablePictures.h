#pragma once
// The table and racetrack pictures of the style: screen-sized pictures in
// several looks, loaded once into the class-wide TTableSurfaces, of which
// three looks become the panel images every panel cuts its buttons from.
#include <SDL2/SDL.h>

#include <string>

class TTablePictures {
public:
    // The file of one look: folder, prefix ("00_Screen" or "Screen", and
    // "Track" in the same way), the screen width as text and the suffix.
    static std::string FileName(const std::string& folder, bool track, bool doubleZero, const std::string& screenW,
                                const std::string& suffix);
    // Whether the style's table has a racetrack picture.
    static bool HasTrack(int flavour);
    // Loads the TTableSurfaces; a missing file leaves its surface
    // null and loading goes on.
    static void Load(const std::string& folder, int screenW, bool doubleZero, int flavour);
    // The panel images of TPanelBase from the surfaces.
    static void MakePanelImages(SDL_Renderer* renderer, int screenW, int screenH);
    // Frees the surfaces.
    static void Release();
};
