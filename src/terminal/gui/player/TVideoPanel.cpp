/*
 * Plays one video inside a panel and lets a touch switch it between its normal and enlarged
 * rectangle. LoadVideo does the main work: it creates the video component on first use, checks the
 * name with IsPlayable, and either shows the panel or hides it and turns off its touch area. Show,
 * Hide and setVisible pass visibility on to the component, and draw needs both to be visible.
 * Calls that tune the component, such as CropVideo or LoopVideo, do nothing before the first
 * LoadVideo.
 */
#include "terminal/gui/player/TVideoPanel.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "MyUtilsImages.h"
#include "TAppGuiModule.h"
#include "TApplication.h"
#include "components/TVideoControl2.h"
#include "Ticks.h"
#include "terminal/gui/comp/TStyleButton2.h"

using tavik_sdl2::pApp;

namespace {

std::string& MediaFolder()
{
    static std::string folder;
    return folder;
}

} // namespace

void TVideoPanel::SetMediaFolder(const std::string& folder)
{
    MediaFolder() = folder;
}

bool TVideoPanel::IsPlayable(const std::string& name)
{
    if (name.empty())
        return false;
    const size_t scheme = name.find("://");
    if (scheme != std::string::npos) {
        // The address's own protocol, not one named further in.
        const std::string protocol = name.substr(0, scheme);
        return (protocol == "rtsp" || protocol == "http" || protocol == "https") &&
               TVideoControl2::IsStreamAddress(name);
    }
    // A local file: only one that really lies inside the media folder.
    namespace fs = std::filesystem;
    std::error_code error;
    const std::string root = MediaFolder().empty() ? MyUtils::ImageDir() : MediaFolder();
    // Resolving links and ".." on both sides lets the comparison below work on real locations.
    const fs::path folder = fs::weakly_canonical(fs::absolute(root, error), error);
    const fs::path file = fs::weakly_canonical(fs::absolute(name, error), error);
    // An empty folder has no parts to compare, so without this test every file would count as
    // inside it.
    if (error || folder.empty())
        return false;
    auto f = file.begin();
    // Compares whole path parts, not characters: for the folder /media/vid, the file
    // /media/video2/a.mp4 fails at "vid" against "video2", though the text begins the same.
    for (auto part = folder.begin(); part != folder.end(); ++part, ++f) {
        if (part->empty())
            continue;
        if (f == file.end() || *f != *part)
            return false;
    }
    // Something must remain after the folder's parts, so the folder itself is not playable.
    return f != file.end();
}

TVideoPanel::TVideoPanel(gcn::Container* parent, int x, int y, int w, int h, SDL_Renderer*, const std::string&)
    : TPanelBase(parent, x, y, w, h)
{
    // A touch area only: the panel draws the video, never its children, so
    // the area holds no pieces of the screen pictures.
    mpBtnToggle = AddButton("btnToggleVideoSize", "", 0, 0, w, h, static_cast<TPanelButtonImages*>(nullptr), "",
                            gcn::Color(255, 255, 255));
    if (mpBtnToggle != nullptr) {
        mpBtnToggle->setEnabled(true);
        mpBtnToggle->ClickSound = "view_change.wav";
    }
    setFocusable(false);
    setVisible(true);
}

TVideoPanel::~TVideoPanel()
{
    if (mpVideoControl != nullptr) {
        mpVideoControl->FreeVideo(true);
        delete mpVideoControl;
        mpVideoControl = nullptr;
    }
    if (pApp != nullptr)
        pApp->UnregisterAllActionHandlersByRelatedObject(static_cast<TPanelBase*>(this), true);
}

// Also sets mAllowEvents again, so DisableMouseEvents lasts only if called after the load. The
// rectangle is kept in mStartRect for ReloadVideo.
int TVideoPanel::LoadVideo(const std::string& name, int x, int y, int w, int h, bool, int)
{
    if (mpVideoControl == nullptr) {
        SDL_Renderer* renderer = (pApp && pApp->GUI()) ? pApp->GUI()->GetRenderer() : nullptr;
        mpVideoControl = new TVideoControl2(renderer, x, y, w, h, "VideoControl");
    }
    // The address may carry a login: only its safe form is printed.
    std::printf("Loading video %s\n", TVideoControl2::SafeAddress(name).c_str());
    if (mpBtnToggle != nullptr) {
        mpBtnToggle->setPosition(0, 0);
        mpBtnToggle->setSize(w, h);
    }
    setPosition(x, y);
    setSize(w, h);
    mStartRect = {x, y, w, h};
    mAllowEvents = true;
    setVisible(true);
    setEnabled(true);
    if (mpBtnToggle != nullptr) {
        mpBtnToggle->setVisible(true);
        mpBtnToggle->setEnabled(true);
    }
    mFilename = name;
    // A refused name never reaches the component; it gives -1 and takes the same failure path as a
    // load that went wrong.
    mVideo1Loaded = IsPlayable(name) ? mpVideoControl->LoadVideo(name, true, 30, false) : -1;
    // The panel's DisableAudio and EnableAudio only set the flag, so a change is heard from the
    // next load on.
    if (mDisableAudio)
        mpVideoControl->DisableAudio();
    else
        mpVideoControl->EnableAudio();
    if (mVideo1Loaded < 0) {
        mAllowEvents = false;
        setVisible(false);
        setEnabled(false);
        if (mpBtnToggle != nullptr) {
            mpBtnToggle->setVisible(false);
            mpBtnToggle->setEnabled(false);
        }
        mpVideoControl->_setVisible(false);
    }
    return mVideo1Loaded;
}

// A new name is loaded into the rectangle of the last LoadVideo, so an enlarged panel returns to
// that size. An empty name returns 0 even when there is nothing to rewind.
int TVideoPanel::ReloadVideo(const std::string& name)
{
    if (name.empty()) {
        if (mpVideoControl != nullptr)
            mpVideoControl->SeekTo(0);
        return 0;
    }
    if (mpVideoControl != nullptr)
        mpVideoControl->FreeVideo(true);
    return LoadVideo(name, mStartRect.x, mStartRect.y, mStartRect.w, mStartRect.h, true, 30);
}

// Only 0 has an effect; another value does not turn resizing back on.
void TVideoPanel::EnableAutoZoom(int enable)
{
    if (enable == 0 && mpVideoControl != nullptr)
        mpVideoControl->DisableAutoResize();
}

void TVideoPanel::LoopVideo()
{
    if (mpVideoControl != nullptr)
        mpVideoControl->LoopVideo();
}

void TVideoPanel::SetExtendedSize(int x, int y, int w, int h)
{
    if (mpVideoControl != nullptr)
        mpVideoControl->SetExtendedSize(x, y, w, h);
    // Cancels an earlier drawBackground(), so a caller wanting the black background must ask for
    // it after this call.
    mDrawBackground = false;
}

void TVideoPanel::CropVideo(int top, int bottom, int left, int right)
{
    if (mpVideoControl != nullptr)
        mpVideoControl->CropVideo(top, bottom, left, right);
}

std::string TVideoPanel::GetFilename() const
{
    return mpVideoControl ? mpVideoControl->GetFilename() : std::string();
}

bool TVideoPanel::IsPlaying() const
{
    return mpVideoControl != nullptr && mpVideoControl->IsPlaying();
}

void TVideoPanel::setVisible(bool visible)
{
    if (visible)
        Show();
    else
        Hide();
    TPanelBase::setVisible(visible);
}

int TVideoPanel::Show()
{
    if (mpVideoControl != nullptr)
        mpVideoControl->Show();
    return TPanelBase::Show();
}

int TVideoPanel::Hide()
{
    if (mpVideoControl != nullptr)
        mpVideoControl->Hide();
    return TPanelBase::Hide();
}

void TVideoPanel::action(const gcn::ActionEvent& actionEvent)
{
    if (!isEnabled() || mpVideoControl == nullptr || !mAllowEvents || actionEvent.getId() != "btnToggleVideoSize")
        return;
    if (pApp != nullptr)
        pApp->GenerateAction("ToggleVideoSize", nullptr, tavik_sdl2::ACTION_ANY);
    const SDL_Rect rect = mpVideoControl->IsFullscreen() ? mpVideoControl->GetStartSize()
                                                         : mpVideoControl->GetExtendedSize();
    setPosition(rect.x, rect.y);
    setSize(rect.w, rect.h);
    // The touch area sits at 0, 0 inside the panel, so only its size has to follow for the next
    // touch to land anywhere on the video.
    if (mpBtnToggle != nullptr)
        mpBtnToggle->setSize(rect.w, rect.h);
    mLastEventTime = tavik_sdl2::GetTicks();
}

int TVideoPanel::foldLook(uint64_t& hash) const
{
    const int report = TPanelBase::foldLook(hash);
    const bool shown = mpVideoControl != nullptr && mpVideoControl->isVisible();
    foldValue(hash, shown);
    foldValue(hash, mDrawBackground);
    foldText(hash, mFilename);
    // std::max keeps a stronger report from the base; a playing video only raises a weaker one.
    return shown && IsPlaying() ? std::max(report, static_cast<int>(LOOK_MOVING)) : report;
}

void TVideoPanel::draw(gcn::Graphics* graphics)
{
    if (!isVisible() || mpVideoControl == nullptr || !mpVideoControl->isVisible())
        return;
    if (mDrawBackground) {
        graphics->setColor(gcn::Color(0, 0, 0, 255));
        graphics->fillRectangle(gcn::Rectangle(0, 0, getWidth(), getHeight()));
    }
    // The component draws with the renderer it got when it was created, not with graphics, so the
    // background must be filled first.
    mpVideoControl->draw();
}
