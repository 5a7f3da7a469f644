// The GUI module: window, frame loop and component list.
#include "TAppGuiModule.h"

#include "DrawMutexTurns.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

#include "MyUtilsImages.h"
#include "TApplication.h"
#include "TFrameChange.h"
#include "TFramePacing.h"
#include "TFramePresent.h"
#include "TLogManager.h"
#include "TLogicRest.h"
#include "TRendererChoice.h"
#include "Ticks.h"

namespace tavik_sdl2 {

namespace {
// Turns in a row that drew nothing (only the draw thread turns frames), and
// how a screen at rest is looked at.
thread_local uint64_t idleTurns = 0;
thread_local uint32_t lastDrawnAt = 0;
constexpr uint64_t kBusyIdleTurns = 1;
constexpr int64_t kIdleTurnMs = 50;
// A screen at rest for longer than kRestMs is looked at only every
// kRestTurnMs: what changes on it marks the frame and wakes the turn at once.
constexpr uint32_t kRestMs = 1000;
constexpr int64_t kRestTurnMs = 100;
// With a resting logic loop, which wakes the look when its turn changed what
// is on screen without a mark: once a second.
constexpr int64_t kWokenRestTurnMs = 1000;
// Where a fold of drawn state starts.
constexpr uint64_t kFoldStart = 14695981039346656037ull;
// The renderer trials' outcome, with the display it holds for.
constexpr const char* kMeasuredRendererParam = "GUI_RENDERER_MEASURED";
} // namespace

SDL_Rect GlobalRect = {0, 0, 0, 0};
SDL_Rect GlobalRect2 = {0, 0, 0, 0};

SDL_PixelFormat TAppGuiModule::mGlobalPixelFormat = {};
SDL_Renderer* TAppGuiModule::mpGUIRendererStatic = nullptr;
SDL_Window* TAppGuiModule::mpWindowStatic = nullptr;
std::vector<SDL_Rect> TAppGuiModule::Displays;

namespace {

// Releases the application's draw mutex on every way out of a frame.
class DrawMutexGuard {
public:
    explicit DrawMutexGuard(TApplication* app) : mApp(app) { mApp->lockDrawMutex(); }
    ~DrawMutexGuard() { Release(); }
    void Release()
    {
        if (mApp != nullptr)
            mApp->unlockDrawMutex();
        mApp = nullptr;
    }

private:
    TApplication* mApp;
};

} // namespace

TAppGuiModule::TAppGuiModule()
    : Visible(0),
      pLoader(nullptr),
      mbRefreshSize(false),
      mpBackBuffer(nullptr),
      WindowNativeSize{0, 0, 0, 0},
      WindowCurrentSize{0, 0, 0, 0},
      selected_screen(-1),
      ScreenRotate(false),
      mpWindow(nullptr),
      mpGUIRenderer(nullptr),
      mFPS(0.0f),
      mFPS_noVsync(0.0f),
      mNumFrames(0),
      mLastDrawTime(GetTicks()),
      mSleepDiff(0),
      mTargetFPS(60),
      mDrawEnabled(true),
      mVsync(true),
      mLoadingScreen(nullptr)
{
    IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG);
    SDL_ShowCursor(SDL_DISABLE);
    // Filled by the first module that finds the displays.
    if (Displays.empty()) {
        int count = SDL_GetNumVideoDisplays();
        for (int i = 0; i < count; ++i) {
            SDL_Rect bounds = {0, 0, 0, 0};
            SDL_GetDisplayBounds(i, &bounds);
            Displays.push_back(bounds);
        }
    }
}

// ---------------------------------------------------------------------------
// Module operations

int TAppGuiModule::Load(void*)
{
    if (selected_screen < 0) {
        TApplication* app = pApplication != nullptr ? pApplication : pApp;
        selected_screen = 1;
        if (app != nullptr) {
            TAppParam* screen = app->GetOrSetParam("SCREEN_INDEX", "1", "Screen index",
                                                   "Index of screen on which the app will be shown.",
                                                   PARAM_READ_MINE_WRITE_MINE);
            selected_screen = static_cast<int>(screen->AsInteger(1));
        }
        if (selected_screen > static_cast<int>(Displays.size()))
            selected_screen = static_cast<int>(Displays.size());
    }
    if (Displays.empty())
        return -1;
    SDL_Rect bounds = GetScreenBounds(nullptr);
    if (bounds.w != 0 && bounds.h != 0 && mpWindow != nullptr) {
        SDL_SetWindowPosition(mpWindow, bounds.x, bounds.y);
        SDL_SetWindowSize(mpWindow, bounds.w, bounds.h);
        RefreshSize();
    }
    return 0;
}

int TAppGuiModule::CreateWindow(const std::string& title, int x, int y, int w, int h, Uint32 windowFlags,
                                int driverIndex, Uint32 rendererFlags, int)
{
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "best");
    // The trials' outcome on this display, kept from an earlier start: they
    // cost more than the rest of the way to the first frame.
    TApplication* app = pApplication != nullptr ? pApplication : pApp;
    std::string displayKey;
    TAppParam* measured = nullptr;
    const char* remembered = nullptr;
    if (driverIndex < 0 && ForcedRenderer() == nullptr && app != nullptr) {
        displayKey = RendererDisplayKey(w, h);
        measured = app->GetOrSetParam(kMeasuredRendererParam, "", "Measured renderer",
                                      "The renderer the start's trials found the cheaper on this display; "
                                      "emptied, the next start measures again.",
                                      PARAM_READ_MINE_WRITE_MINE, true);
        remembered = measured != nullptr ? RememberedRenderer(measured->AsString(), displayKey) : nullptr;
    }
    // A window for the software renderer alone loads no OpenGL.
    if (remembered != nullptr && std::string(remembered) == "software")
        windowFlags &= ~SDL_WINDOW_OPENGL;
    mpWindow = SDL_CreateWindow(title.c_str(), x, y, w, h, windowFlags);
    if (mpWindow == nullptr)
        return -2;

    if (pApp != nullptr) {
        mTargetFPS = static_cast<int>(pApp->TargetFPS.getCopy());
        mVsync = pApp->VSync.getCopy();
    }

    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "false");
    if (mVsync)
        rendererFlags |= SDL_RENDERER_PRESENTVSYNC;
    if (driverIndex >= 0) {
        // The caller's own renderer.
        mpGUIRenderer = SDL_CreateRenderer(mpWindow, driverIndex, rendererFlags);
    } else {
        std::string why;
        mpGUIRenderer = CreateChosenRenderer(mpWindow, w, h, rendererFlags, why, remembered);
        if (mpGUIRenderer != nullptr) {
            logman::WriteLog(0, 0, "GUI: renderer %s", why.c_str());
            std::printf("GUI: renderer %s\n", why.c_str());
            SDL_RendererInfo chosen{};
            // Kept anew when the trials ran, also after a kept renderer
            // that could no longer be made.
            if (measured != nullptr && SDL_GetRendererInfo(mpGUIRenderer, &chosen) == 0 &&
                (remembered == nullptr || std::string(chosen.name) != remembered))
                app->SetParam(kMeasuredRendererParam, displayKey + "=" + chosen.name, PARAM_MINE,
                              std::string(), std::string(), true);
        }
    }
    if (mpGUIRenderer == nullptr)
        return -3;
    SDL_SetRenderDrawBlendMode(mpGUIRenderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(mpGUIRenderer, 0, 0, 0, 0);
    SDL_RendererInfo info;
    mSoftwareWindow = SDL_GetRendererInfo(mpGUIRenderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    mWindowKept = false;

    if (SDL_WINDOWPOS_ISCENTERED(x) || SDL_WINDOWPOS_ISUNDEFINED(x))
        x = 0;
    if (SDL_WINDOWPOS_ISCENTERED(y) || SDL_WINDOWPOS_ISUNDEFINED(y))
        y = 0;
    WindowNativeSize = {x, y, w, h};
    WindowCurrentSize = {x, y, w, h};

    Uint32 windowFormat = SDL_GetWindowPixelFormat(mpWindow);
    mpBackBuffer = SDL_CreateTexture(mpGUIRenderer, windowFormat, SDL_TEXTUREACCESS_TARGET, w, h);
    if (mpBackBuffer == nullptr)
        return -4;
    SDL_SetRenderTarget(mpGUIRenderer, mpBackBuffer);

    // The window's own format, read without creating a window surface, which
    // would get in the way of the renderer.
    if (windowFormat != SDL_PIXELFORMAT_UNKNOWN) {
        if (SDL_PixelFormat* format = SDL_AllocFormat(windowFormat)) {
            SetGlobalPixelFormat(*format);
            SDL_FreeFormat(format);
        }
    }
    mpGUIRendererStatic = mpGUIRenderer;
    mpWindowStatic = mpWindow;
    mFrameKept = false;
    mLoaderShown = false;
    MarkFrameChanged();
    return 0;
}

void TAppGuiModule::DestroyWindow()
{
    if (mpBackBuffer != nullptr)
        SDL_DestroyTexture(mpBackBuffer);
    mpBackBuffer = nullptr;
    if (mpGUIRenderer != nullptr) {
        // The class-wide helpers must not draw with a destroyed renderer.
        if (mpGUIRendererStatic == mpGUIRenderer)
            mpGUIRendererStatic = nullptr;
        SDL_DestroyRenderer(mpGUIRenderer);
    }
    mpGUIRenderer = nullptr;
    if (mpWindow != nullptr) {
        if (mpWindowStatic == mpWindow)
            mpWindowStatic = nullptr;
        SDL_DestroyWindow(mpWindow);
    }
    mpWindow = nullptr;
}

void TAppGuiModule::ReleaseGraphics()
{
    delete pLoader;
    pLoader = nullptr;
    MyUtils::DestroyImages();
    GuiComponentList.DeleteAll(&ModuleName);
    DestroyWindow();
}

int TAppGuiModule::Destroy()
{
    ReleaseGraphics();
    return TAppModule::Destroy();
}

void TAppGuiModule::Show()
{
    if (Visible == 0)
        OnShow();
    Visible = 1;
}

void TAppGuiModule::Hide()
{
    if (Visible != 0)
        OnHide();
    Visible = 0;
}

void TAppGuiModule::RefreshSize()
{
    mbRefreshSize = true;
    MarkFrameChanged();
}

float TAppGuiModule::getFPS(float* noVsyncFps) const
{
    if (noVsyncFps != nullptr)
        *noVsyncFps = mFPS_noVsync;
    return mFPS;
}

SDL_Rect TAppGuiModule::GetScreenBounds(int* index) const
{
    if (Displays.empty())
        return SDL_Rect{0, 0, 0, 0};
    int chosen = std::min(selected_screen - 1, static_cast<int>(Displays.size()) - 1);
    chosen = std::max(chosen, 0);
    if (index != nullptr)
        *index = chosen;
    return Displays[static_cast<size_t>(chosen)];
}

SDL_Rect TAppGuiModule::GetCombinedScreenBounds()
{
    SDL_Rect combined = {0, 0, 0, 0};
    for (const SDL_Rect& display : Displays) {
        combined.w += display.w;
        combined.h += display.h;
    }
    return combined;
}

// ---------------------------------------------------------------------------
// Frames

int TAppGuiModule::draw()
{
    TApplication* app = pApp;
    if (app == nullptr)
        return 1;
    DrawMutexGuard drawLock(app);
    if (mpGUIRenderer == nullptr)
        return 2;
    TApplication::ApplicationState state = app->status();
    if (state == TApplication::APP_TERMINATE)
        return 1;

    const bool running = state == TApplication::APP_RUNNING;
    if (running) {
        app->ExecuteDeferredDrawMethods(mpGUIRenderer);
        app->ExecuteActions(ACTION_DRAW);
        app->ProcessTasks(TASK_DRAW);
    }
    const bool drawn = DrawFrame(running);
    // The logic thread runs the GUI logic once per drawn frame (and with
    // each of its own steps): a screen at rest does not wake it.
    if (drawn) {
        app->ComponentLogicCalled = false;
        app->WakeLogic();
    }
    drawLock.Release();
    GiveWayAtTheDrawMutex();

    FinishFrame(drawn, running);
    return 0;
}

bool TAppGuiModule::FoldDrawnState(uint64_t& hash) const
{
    bool marks = true;
    for (const TGuiComponent* component : GuiComponentList) {
        if (component->isVisible())
            marks = component->FoldDrawnState(hash) && marks;
    }
    return marks;
}

bool TAppGuiModule::ChangedSinceDrawn() const
{
    uint64_t state = kFoldStart;
    return FoldDrawnState(state) && (!mFrameKept || state != mDrawnState);
}

bool TAppGuiModule::FrameChanged()
{
    // Taken first: a mark made while this frame is drawn is for the next one.
    const bool marked = TakeFrameChanged();
    uint64_t state = kFoldStart;
    const bool marks = FoldDrawnState(state);
    return marked || !marks || state != mDrawnState;
}

size_t TAppGuiModule::TopCover(SDL_Rect& cover) const
{
    size_t index = GuiComponentList.size();
    for (auto it = GuiComponentList.rbegin(); it != GuiComponentList.rend(); ++it, --index) {
        if ((*it)->isVisible() && (*it)->OpaqueArea(cover))
            return index;
    }
    return 0;
}

bool TAppGuiModule::DrawFrame(bool running)
{
    mRegion.Reset(WindowNativeSize.w, WindowNativeSize.h);
    mDrawFrom = 0;
    if (running) {
        for (TGuiComponent* component : GuiComponentList) {
            if (component->isVisible())
                component->drawLogic();
        }
        if (FrameChanged() || mbRefreshSize || !mFrameKept)
            mRegion.AddWhole();
        SDL_Rect cover = {0, 0, 0, 0};
        const size_t covering = TopCover(cover);
        if (covering > 0) {
            const SDL_Rect screen = {0, 0, WindowNativeSize.w, WindowNativeSize.h};
            SDL_Rect covered = {0, 0, 0, 0};
            // The areas that changed under it are not seen: a frame only
            // for those left; over the whole screen only it and what lies
            // over it are drawn.
            mRegion.Hide(cover);
            if (mRegion.Whole() && SDL_IntersectRect(&screen, &cover, &covered) && covered.w == screen.w &&
                covered.h == screen.h)
                mDrawFrom = covering;
        }
        if (mRegion.Empty()) {
            // What is hidden is as good as drawn: its places are taken.
            if (mRegion.HasHidden()) {
                mLastRegion = mRegion;
                FrameDrawn();
            }
            return false;
        }
    } else {
        // The loader's screen, shown before the run, is drawn again only
        // when it changed (its message follows the log) or was marked: a
        // whole frame for the same picture costs as much as a new one.
        const bool marked = TakeFrameChanged();
        uint64_t state = kFoldStart;
        bool marks = true;
        if (pLoader != nullptr && pLoader->isVisible()) {
            pLoader->drawLogic();
            marks = pLoader->FoldDrawnState(state);
        }
        if (mLoaderShown && !marked && marks && !mbRefreshSize && state == mLoaderState)
            return false;
        mRegion.AddWhole();
    }

    if (mbRefreshSize) {
        mbRefreshSize = false;
        mWindowKept = false;
        SDL_GetWindowSize(mpWindow, &WindowCurrentSize.w, &WindowCurrentSize.h);
        SDL_SetRenderTarget(mpGUIRenderer, nullptr);
        SDL_RenderSetViewport(mpGUIRenderer, &WindowCurrentSize);
        SDL_SetRenderTarget(mpGUIRenderer, mpBackBuffer);
    }

    if (mRegion.Whole()) {
        SDL_RenderSetClipRect(mpGUIRenderer, nullptr);
        SDL_RenderClear(mpGUIRenderer);
    }
    if (running) {
        if (mRegion.Whole()) {
            DrawComponents(nullptr);
        } else {
            ++mPartFrames;
            for (const SDL_Rect& area : mRegion.Areas())
                DrawComponents(&area);
        }
        SDL_RenderSetClipRect(mpGUIRenderer, nullptr);
        mLastRegion = mRegion;
        FrameDrawn();
        // What drawing settled (children placed at their parents) is the
        // state the next turn is compared with.
        mDrawnState = kFoldStart;
        FoldDrawnState(mDrawnState);
    } else {
        mLoaderState = kFoldStart;
        if (pLoader != nullptr && pLoader->isVisible()) {
            pLoader->draw();
            // What drawing settled is what the next turn is compared with.
            pLoader->FoldDrawnState(mLoaderState);
        }
        mLoaderShown = true;
    }
    mFrameKept = running;
    mLastRegion = mRegion;

    SDL_SetRenderTarget(mpGUIRenderer, nullptr);
    CopyToWindow();
    return true;
}

void TAppGuiModule::CopyToWindow()
{
    mWindowAreas.clear();
    // The window keeps what the last present showed only on the software
    // renderer (its surface is the window's); unscaled, the parts copied
    // land on the same pixels a whole copy would.
    const bool part = !mRegion.Whole() && mWindowKept && mSoftwareWindow && WindowCurrentSize.w == WindowNativeSize.w &&
                      WindowCurrentSize.h == WindowNativeSize.h;
    if (!part) {
        SDL_RenderClear(mpGUIRenderer);
        SDL_RenderCopyEx(mpGUIRenderer, mpBackBuffer, &WindowNativeSize, &WindowCurrentSize,
                         ScreenRotate ? 180.0 : 0.0, nullptr, SDL_FLIP_NONE);
        return;
    }
    SDL_Rect viewport = {0, 0, 0, 0};
    SDL_RenderGetViewport(mpGUIRenderer, &viewport);
    const SDL_Rect& from = WindowNativeSize;
    const SDL_Rect& to = WindowCurrentSize;
    for (const SDL_Rect& drawn : mRegion.Areas()) {
        SDL_Rect area;
        if (!SDL_IntersectRect(&drawn, &from, &area))
            continue;
        SDL_Rect onWindow = {to.x + area.x - from.x, to.y + area.y - from.y, area.w, area.h};
        if (ScreenRotate) {
            onWindow.x = to.x + to.w - (area.x - from.x) - area.w;
            onWindow.y = to.y + to.h - (area.y - from.y) - area.h;
        }
        SDL_RenderCopyEx(mpGUIRenderer, mpBackBuffer, &area, &onWindow, ScreenRotate ? 180.0 : 0.0, nullptr,
                         SDL_FLIP_NONE);
        mWindowAreas.push_back({viewport.x + onWindow.x, viewport.y + onWindow.y, onWindow.w, onWindow.h});
    }
}

void TAppGuiModule::DrawComponents(const SDL_Rect* area)
{
    // Components before mDrawFrom (and the hooks') lie under a cover.
    size_t index = 0;
    mpPartDrawn = area;
    if (area != nullptr) {
        // The area starts from what is behind everything, as a whole frame does.
        Uint8 r, g, b, a;
        SDL_BlendMode blend;
        SDL_GetRenderDrawColor(mpGUIRenderer, &r, &g, &b, &a);
        SDL_GetRenderDrawBlendMode(mpGUIRenderer, &blend);
        SDL_RenderSetClipRect(mpGUIRenderer, area);
        SDL_SetRenderDrawBlendMode(mpGUIRenderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(mpGUIRenderer, 0, 0, 0, 0);
        SDL_RenderFillRect(mpGUIRenderer, area);
        SDL_SetRenderDrawColor(mpGUIRenderer, r, g, b, a);
        SDL_SetRenderDrawBlendMode(mpGUIRenderer, blend);
    }
    if (mDrawFrom == 0)
        BeforeDrawComponents();
    // Visibility is read again: drawLogic may have hidden a component.
    for (TGuiComponent* component : GuiComponentList) {
        if (++index < mDrawFrom)
            continue;
        // A component that drew through a texture of its own comes back
        // with the clip gone.
        if (area != nullptr)
            SDL_RenderSetClipRect(mpGUIRenderer, area);
        if (component->isVisible())
            component->draw();
    }
    if (area != nullptr)
        SDL_RenderSetClipRect(mpGUIRenderer, area);
    AfterDrawComponents();
    mpPartDrawn = nullptr;
}

bool TAppGuiModule::RestingTurn(int64_t frameDurationMs)
{
    // A screen at rest: the turns after the first wait in one sleep for a
    // mark, queued draw work, a due draw task or a look asked for (a
    // time-out in drawLogic), and else look again only
    // every kIdleTurnMs, or kRestTurnMs once at rest for kRestMs (what no
    // mark announces is seen that late).
    if (idleTurns + 1 <= kBusyIdleTurns || pApp == nullptr)
        return false;
    const int64_t restTurnMs = RestingLogicInterval() > 0 ? kWokenRestTurnMs : kRestTurnMs;
    const int64_t turnMs = GetTicks() - lastDrawnAt > kRestMs ? restTurnMs : kIdleTurnMs;
    const uint32_t wait = TakeDrawLookDue(
        pApp->MsUntilTaskDue(TASK_DRAW, static_cast<uint32_t>(std::max<int64_t>(turnMs, 0))));
    // Work due within a frame: the frame's own sleep paces the turn.
    if (static_cast<int64_t>(wait) <= frameDurationMs)
        return false;
    ++idleTurns;
    ++mSkippedFrames;
    mSleepDiff = 0;
    WaitForDrawWork(wait);
    mLastDrawTime = GetTicks();
    return true;
}

void TAppGuiModule::FinishFrame(bool drawn, bool running)
{
    const int64_t frameDurationMs = FramePacing::FrameDurationMs(mTargetFPS);
    // Before the run the build draws the loader between its steps: a turn
    // that kept its frame must not hold the build in a rest.
    if (!drawn && running && RestingTurn(frameDurationMs))
        return;
    const uint32_t elapsed = GetTicks() - mLastDrawTime;
    // Without a present nothing waits for the display: the turn sleeps.
    int64_t sleepMs = FramePacing::SleepMs(frameDurationMs, elapsed, mSleepDiff,
                                           drawn && FramePacing::VsyncPaces(mDrawEnabled, mVsync, mTargetFPS));
    if (sleepMs > 0) {
        uint32_t before = GetTicks();
        SDL_Delay(static_cast<Uint32>(sleepMs));
        mSleepDiff = static_cast<int64_t>(static_cast<uint32_t>(GetTicks() - before)) - sleepMs;
    } else {
        mSleepDiff = 0;
    }
    if (!drawn) {
        // Only an oversleep is carried: a clock that stood still (a test's
        // manual clock) must not lengthen every following sleep.
        mSleepDiff = std::max<int64_t>(mSleepDiff, 0);
        ++mSkippedFrames;
        ++idleTurns;
        mLastDrawTime = GetTicks();
        return;
    }
    idleTurns = 0;
    lastDrawnAt = GetTicks();
    ++mDrawnFrames;
    const int64_t periodBeforePresent = static_cast<int64_t>(static_cast<uint32_t>(GetTicks() - mLastDrawTime));

    if (mWindowAreas.empty()) {
        SDL_RenderPresent(mpGUIRenderer);
    } else {
        // Only the parts copied go to the screen.
        SDL_RenderFlush(mpGUIRenderer);
        SDL_UpdateWindowSurfaceRects(mpWindow, mWindowAreas.data(), static_cast<int>(mWindowAreas.size()));
    }
    FramePresented(GetTicks());
    mWindowKept = mSoftwareWindow;
    // What a start-up time is measured to.
    if (mDrawnFrames == 1) {
        // With the process's CPU and page faults to here, which a loaded
        // machine moves far less than the time.
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        const double cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
        std::printf("GUI: first frame presented at %u ms (CPU %.3f s, %ld page faults)\n", GetTicks(), cpu,
                    usage.ru_minflt + usage.ru_majflt);
    }
    // The back buffer keeps the frame: the next may draw only what changed.
    SDL_SetRenderTarget(mpGUIRenderer, mpBackBuffer);

    const uint32_t now = GetTicks();
    const int64_t wholePeriod = static_cast<int64_t>(static_cast<uint32_t>(now - mLastDrawTime));
    const int target = FramePacing::EffectiveTargetFps(mTargetFPS);
    mNumFrames = std::min<uint64_t>(mNumFrames + 1, static_cast<uint64_t>(target));
    mFPS = FramePacing::RunningAverage(mFPS, mNumFrames, wholePeriod);
    mFPS_noVsync = FramePacing::RunningAverage(mFPS_noVsync, mNumFrames, periodBeforePresent);
    mLastDrawTime = now;
}

void TAppGuiModule::mainLogic()
{
    for (TGuiComponent* component : GuiComponentList)
        component->mainLogic();
}

// ---------------------------------------------------------------------------
// Component list

TGuiComponent* TAppGuiModule::AddComponent(TGuiComponent* component)
{
    return GuiComponentList.Add(component, nullptr, ModuleName);
}

bool TAppGuiModule::RemoveComponent(TGuiComponent* component, bool deleteInstance)
{
    return GuiComponentList.Remove(component, deleteInstance, ModuleName);
}

bool TAppGuiModule::RemoveComponent(const std::string& name, bool deleteInstance)
{
    return GuiComponentList.Remove(name, deleteInstance, ModuleName);
}

TGuiComponent* TAppGuiModule::FindComponentByName(const std::string& name) const
{
    return GuiComponentList.FindByName(name);
}

bool TAppGuiModule::FindComponent(const TGuiComponent* component) const
{
    return GuiComponentList.Contains(component);
}

bool TAppGuiModule::BringComponentToFront(TGuiComponent* component)
{
    return GuiComponentList.BringToFront(component);
}

bool TAppGuiModule::SendComponentToBack(TGuiComponent* component)
{
    return GuiComponentList.SendToBack(component);
}

} // namespace tavik_sdl2
