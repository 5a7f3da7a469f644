#pragma once
// The full-screen message after a confirmed kiosk order: the order keyword
// in large letters and the notes to pay at the cash desk. It stays for the
// time given or until a touch (not in its first 4 s), fades out, and then
// raises "OnKioskTicketDone".
#include <cstdint>
#include <string>

#include "terminal/gui/comp/TStyleContainer.h"

namespace gcn {
class Font;
}
namespace tavik_sdl2 {
class TTimedTaskHandler;
}
class TLangMessages;
class TStyleLabel;
class TStyleButton2;

class TKioskEndPanel : public TStyleContainer {
public:
    static constexpr uint32_t TOUCH_GUARD_MS = 4000;

    TKioskEndPanel(gcn::Container* parent, int x, int y, int w, int h, gcn::Image* background);
    ~TKioskEndPanel() override;

    void draw(gcn::Graphics* graphics) override;
    // Its opacity, moving while it fades.
    int foldLook(uint64_t& hash) const override;
    bool foldsItsLook() const override { return typeid(*this) == typeid(TKioskEndPanel); }
    void logic() override;
    void action(const gcn::ActionEvent& actionEvent) override;

    int ShowMessage(const std::string& keyword, int timeMs);
    int ShowForTime(int timeMs);
    int NHide();
    void OnLanguageChange();
    void fadeIn();
    void fadeOut();
    std::string Keyword() const;
    int CurrentAlpha() const { return Alpha; }

private:
    bool Fading() const;
    void _AfterShow();
    void _AfterHide();

    TLangMessages* pLangMessages = nullptr;
    int ShowTimeMS = 0;
    uint32_t ShownAt = 0;
    uint32_t HideAt = 0;
    TStyleLabel* pLblLine1 = nullptr;
    TStyleLabel* pLblLine2 = nullptr;
    TStyleLabel* pLblLine3 = nullptr;
    TStyleLabel* pLblLine4 = nullptr;
    TStyleButton2* pBtnExit = nullptr;
    tavik_sdl2::TTimedTaskHandler* pAnimationTaskFadeIn = nullptr;
    tavik_sdl2::TTimedTaskHandler* pAnimationTaskFadeOut = nullptr;
    int Alpha = 255;
    gcn::Font* mFonts[3] = {};
};
