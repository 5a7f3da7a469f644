#pragma once
// The module that keeps an ordered list of drawable components and draws
// them once per frame. The one instance that creates the window also owns
// the window, its renderer and the off-screen back buffer: each frame is
// drawn into the back buffer, copied onto the window (turned by 180 degrees
// on a screen mounted upside down), presented and paced. A draw turn in
// which nothing on screen changed (see TFrameChange.h and the change marking
// of TGuiComponent) draws and presents nothing and only keeps the pace. The
// back buffer keeps the last frame: when a derived module can name the areas
// that changed, only those are drawn again (clipped to each) over it, and
// on the software renderer only those are copied to the window and
// presented; a mark, a changed component, a resize or a lost target draw it
// whole. What an opaque component covers is not drawn. The class-wide
// image helpers load, cut and layer pictures with the last renderer created
// and write and read PNG files with text chunks.
#include <SDL2/SDL.h>
#include <png.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "TAppModule.h"
#include "TDrawRegion.h"
#include "TGuiComponent.h"
#include "TGuiComponentList.h"

namespace tavik_sdl2 {

extern SDL_Rect GlobalRect;
extern SDL_Rect GlobalRect2;

class TAppGuiModule : public TAppModule {
public:
    // Buffer sizes GetPNGInfo relies on for each entry's key and text; a
    // longer text is cut to fit.
    static constexpr size_t PNG_INFO_KEY_BUFFER = 80;
    static constexpr size_t PNG_INFO_TEXT_BUFFER = 200;

    TAppGuiModule();
    // Frees the list only: Destroy (or whoever removes them) deletes the components.
    ~TAppGuiModule() override = default;

    // Moves the window onto the display chosen by SCREEN_INDEX; -1 without a display.
    int Load(void* initData) override;

    // 0, or -2 (window), -3 (renderer), -4 (back buffer) on failure.
    int CreateWindow(const std::string& title, int x, int y, int w, int h, Uint32 windowFlags, int driverIndex,
                     Uint32 rendererFlags, int spare = 0);
    void DestroyWindow();

    // Deletes the loader and the components, frees the cached images and the
    // window, then unloads, unregisters and deletes the module.
    virtual int Destroy();
    virtual void OnShow() {}
    virtual void OnHide() {}
    virtual void Show();
    virtual void Hide();
    // The next frame applies the window's current size.
    virtual void RefreshSize();
    // One draw turn: 0 after a turn (drawn or left unchanged), 1 when the
    // application terminates, 2 without renderer.
    virtual int draw();
    // Frames drawn and presented, and turns left unchanged, since the window
    // opened. The two counts of frames drawn are read from any thread.
    uint64_t DrawnFrames() const { return mDrawnFrames.load(); }
    uint64_t SkippedFrames() const { return mSkippedFrames; }
    // Of the frames drawn, those drawn in part over the kept one.
    uint64_t PartFrames() const { return mPartFrames.load(); }
    // What the last frame drawn drew again (or, on a turn that drew nothing,
    // hid under an opaque component).
    const TDrawRegion& LastRegion() const { return mLastRegion; }
    // Logic-thread work of every component, visible or not.
    virtual void mainLogic();
    // Logic thread, under the draw mutex: whether what the components would
    // draw now differs from the last frame (a change made without a mark).
    // One that does not mark its changes is drawn every turn anyway.
    virtual bool ChangedSinceDrawn() const;

    float getFPS(float* noVsyncFps = nullptr) const;
    SDL_Renderer* GetRenderer() const { return mpGUIRenderer; }
    void SetRenderer(SDL_Renderer* renderer) { mpGUIRenderer = renderer; }
    SDL_Window* getWindow() const { return mpWindow; }
    void RotateScreen(bool rotate) { ScreenRotate = rotate; }
    bool IsScreenRotated() const { return ScreenRotate; }
    void SetLoader(TGuiComponent* loader) { pLoader = loader; }
    TGuiComponent* Loader() const { return pLoader; }

    // The chosen display's bounds (all zero without a display); the display
    // index, from 0, goes to `index` when given.
    SDL_Rect GetScreenBounds(int* index = nullptr) const;
    // Width and height the sums of those of all displays.
    static SDL_Rect GetCombinedScreenBounds();

    // --- Component list ------------------------------------------------------
    TGuiComponent* AddComponent(TGuiComponent* component);
    bool RemoveComponent(TGuiComponent* component, bool deleteInstance);
    bool RemoveComponent(const std::string& name, bool deleteInstance);
    TGuiComponent* FindComponentByName(const std::string& name) const;
    bool FindComponent(const TGuiComponent* component) const;
    bool BringComponentToFront(TGuiComponent* component);
    bool SendComponentToBack(TGuiComponent* component);

    // --- Class-wide image helpers (the last renderer created) ------------------
    // A new copy of the picture with blend mode blend, owned by the caller.
    static SDL_Texture* LoadImage(const std::string& file, bool alphaBlend = true, bool transparentColor = false,
                                  int r = 0, int g = 0, int b = 0);
    static SDL_Surface* LoadSurface(const std::string& file, bool alphaBlend = true, bool transparentColor = false,
                                    int r = 0, int g = 0, int b = 0);
    // LoadSurface of each file, decoded at once on worker threads, as ARGB:
    // the textures' format, so a piece goes to a texture as it is.
    static std::vector<SDL_Surface*> LoadSurfaces(const std::vector<std::string>& files);
    static SDL_Texture* SubImage(SDL_Texture* source, int x, int y, int w, int h);
    // The area of a picture as a texture like SubImage's, made straight
    // from the picture's pixels; null when the area is not inside it.
    static SDL_Texture* TextureFromSurface(SDL_Surface* source, int x, int y, int w, int h);
    static SDL_Surface* SubSurface(SDL_Surface* source, int x, int y, int w, int h);
    // A transparent ARGB8888 render-target texture with blend mode blend.
    static SDL_Texture* CreateLayer(const SDL_PixelFormat& format, int width, int height, bool transparent = true,
                                    int r = 0, int g = 0, int b = 0, int bitDepth = 32);
    // A 32-bit surface keyed on (r, g, b) and filled with it.
    static SDL_Surface* CreateSurface(const SDL_PixelFormat& format, int width, int height, bool transparent = true,
                                      int r = 255, int g = 0, int b = 255, int bitDepth = 32);
    // The same over pixels the caller owns (width * height of them, rows
    // packed), which outlive the surface.
    static SDL_Surface* CreateSurfaceFrom(Uint32* pixels, int width, int height, int r = 255, int g = 0, int b = 255);
    // Slide `index` of a vertical or horizontal strip of equal slides, or null.
    static SDL_Texture* GetSlideFromImage(SDL_Texture* source, int slideWidth, int slideHeight, int index);
    static SDL_Rect* CreateRect(int x, int y, int w, int h);
    static SDL_Rect* CreateRect2(int x, int y, int w, int h);
    // Writes the surface as an RGB PNG with the text chunks before the image:
    // 0, or -7 (no surface), -6 (no name), -2 (memory), -5 (libpng), -3 (open), -4 (write).
    static int SavePNG(SDL_Surface* surface, const char* fileName, png_text* chunks, int count);
    // Copies the file's text chunks into the caller's entries, at most *count
    // of them, and sets *count to the number copied; entries and count stay
    // as given for a file without text chunks. Each entry's key and text
    // point to buffers of PNG_INFO_KEY_BUFFER and PNG_INFO_TEXT_BUFFER bytes.
    // -1 for missing arguments or a file that is not a readable PNG.
    static int GetPNGInfo(const char* fileName, png_text* chunks, int* count);
    static void SetGlobalPixelFormat(const SDL_PixelFormat& format);
    static void SetRendererStatic(SDL_Renderer* renderer) { mpGUIRendererStatic = renderer; }
    static void SetWindowStatic(SDL_Window* window) { mpWindowStatic = window; }

    int Visible;

    static SDL_PixelFormat mGlobalPixelFormat;
    static SDL_Renderer* mpGUIRendererStatic;
    static SDL_Window* mpWindowStatic;
    static std::vector<SDL_Rect> Displays;

protected:
    // A module that draws more in these hooks extends FrameChanged (or marks
    // the frame) for what it draws there. Drawing in part, they run once per
    // area, with the renderer clipped to PartDrawn(). A frame that a
    // component covers whole runs neither.
    virtual void BeforeDrawComponents() {}
    virtual void AfterDrawComponents() {}
    // Once after a frame was drawn (whole or in part), before it is presented.
    virtual void FrameDrawn() {}
    // Whether this turn must be drawn whole: after the draw-thread work and
    // the components' drawLogic, when the frame was marked, the visible
    // components' drawn state differs from the last frame, or a visible
    // component does not mark its changes. An override may instead add the
    // areas that changed to ChangedRegion(): areas of what
    // BeforeDrawComponents draws, under every component (an area that an
    // opaque component covers is then not drawn).
    virtual bool FrameChanged();
    // What this turn draws again, for FrameChanged to add the areas that
    // changed (window coordinates).
    TDrawRegion& ChangedRegion() { return mRegion; }
    // The area being drawn now, or null while the frame is drawn whole.
    const SDL_Rect* PartDrawn() const { return mpPartDrawn; }
    // Deletes the loader and the components and frees the cached images and
    // the window: what Destroy releases before the module goes.
    void ReleaseGraphics();

    TGuiComponentList GuiComponentList;
    TGuiComponent* pLoader;
    bool mbRefreshSize;
    SDL_Texture* mpBackBuffer;
    SDL_Rect WindowNativeSize;
    SDL_Rect WindowCurrentSize;
    int selected_screen;
    bool ScreenRotate;
    SDL_Window* mpWindow;
    SDL_Renderer* mpGUIRenderer;
    float mFPS;
    float mFPS_noVsync;
    uint64_t mNumFrames;
    uint32_t mLastDrawTime;
    int64_t mSleepDiff;
    int mTargetFPS;
    bool mDrawEnabled;
    bool mVsync;
    TGuiComponent* mLoadingScreen;

private:
    // The frame's drawing into the back buffer and the copy onto the window,
    // under the draw mutex; false when the turn is left unchanged.
    bool DrawFrame(bool running);
    // The back buffer onto the window: whole, or the areas drawn when the
    // window still shows the frame before (their window places go to
    // mWindowAreas, which the present then updates alone).
    void CopyToWindow();
    // The hooks and the visible components, over the whole back buffer or
    // clipped to one area of it.
    void DrawComponents(const SDL_Rect* area);
    // Pacing, present and the rate averages, outside the draw mutex; a turn
    // left unchanged only keeps the pace.
    void FinishFrame(bool drawn, bool running);
    // An unchanged turn past the first after a frame: sleeps until there is
    // work or the next look is due; false leaves the turn to the frame pace.
    bool RestingTurn(int64_t frameDurationMs);
    // The topmost visible component that covers part of the screen opaquely
    // (1 for the first in the list), and the part; 0 when none does.
    size_t TopCover(SDL_Rect& cover) const;
    // The visible components' drawn state; false when one does not mark its changes.
    bool FoldDrawnState(uint64_t& hash) const;

    uint64_t mDrawnState = 0;
    // The back buffer holds the last frame drawn whole or in part since.
    bool mFrameKept = false;
    // The loader's drawn state in the last frame before the run.
    uint64_t mLoaderState = 0;
    bool mLoaderShown = false;
    // The renderer draws into the window's own surface, which keeps the
    // last frame presented; mWindowKept while it shows the back buffer's.
    bool mSoftwareWindow = false;
    bool mWindowKept = false;
    std::vector<SDL_Rect> mWindowAreas;
    TDrawRegion mRegion;
    TDrawRegion mLastRegion;
    // The frame draws the components from this one on (1 for the first),
    // and not the hooks: the others are covered; 0 draws them all.
    size_t mDrawFrom = 0;
    const SDL_Rect* mpPartDrawn = nullptr;
    std::atomic<uint64_t> mPartFrames{0};
    std::atomic<uint64_t> mDrawnFrames{0};
    uint64_t mSkippedFrames = 0;
};

} // namespace tavik_sdl2
