#pragma once
// One video on the player screen: the picture of the current wheel source or
// the full-screen jackpot-win video. Owns its player component, made on the
// first load; a touch area over the video switches it between its normal and
// its enlarged rectangle.
#include <SDL2/SDL.h>

#include <string>

#include "terminal/gui/panel/TPanelBase.h"

class TVideoControl2;
class TStyleButton2;

class TVideoPanel : public TPanelBase {
public:
    TVideoPanel(gcn::Container* parent, int x, int y, int w, int h, SDL_Renderer* renderer = nullptr,
                const std::string& componentName = std::string());
    ~TVideoPanel() override;

    void draw(gcn::Graphics* graphics) override;
    // A playing video moves every frame; a still one is its file and frame.
    int foldLook(uint64_t& hash) const override;
    bool foldsItsLook() const override { return typeid(*this) == typeid(TVideoPanel); }
    void action(const gcn::ActionEvent& actionEvent) override;
    // Through Show or Hide, so the component follows the panel.
    void setVisible(bool visible) override;
    int Show() override;
    int Hide() override;

    // 0 when loaded, negative when not. A local file must lie inside the
    // media folder; a stream must use an allowed protocol.
    int LoadVideo(const std::string& name, int x, int y, int w, int h, bool freeVideo, int buffSize);
    // Empty: back to the start of the current video.
    int ReloadVideo(const std::string& name);
    void EnableAutoZoom(int enable);
    void LoopVideo();
    void DisableMouseEvents() { mAllowEvents = false; }
    void DisableAudio() { mDisableAudio = true; }
    void EnableAudio() { mDisableAudio = false; }
    void drawBackground() { mDrawBackground = true; }
    void SetExtendedSize(int x, int y, int w, int h);
    void CropVideo(int top, int bottom, int left, int right);
    std::string GetFilename() const;
    bool IsPlaying() const;
    bool IsVideoLoaded() const { return mVideo1Loaded >= 0; }
    TVideoControl2* GetVideoControl() const { return mpVideoControl; }
    uint32_t LastToggleTime() const { return mLastEventTime; }

    // The folder local videos must lie in; the image folder unless set.
    static void SetMediaFolder(const std::string& folder);
    static bool IsPlayable(const std::string& name);

private:
    TStyleButton2* mpBtnToggle = nullptr;
    TVideoControl2* mpVideoControl = nullptr;
    std::string mFilename;
    bool mDrawBackground = false;
    bool mAllowEvents = true;
    bool mDisableAudio = false;
    int mVideo1Loaded = -1;
    SDL_Rect mStartRect = {0, 0, 0, 0};
    uint32_t mLastEventTime = 0xFFFFFFFFu;
};
