#pragma once
// The base of every panel of the screen (player panels, their sub-panels,
// operator pages): a styled container that finds the station's modules once
// for all panels, shares the button skins and operator backgrounds, makes
// styled buttons, radio buttons and labels with the station's common
// settings, moves a highlight over its buttons by hardware buttons, and
// shows and hides itself with a 200 ms opacity fade.
#include <SDL2/SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "TAnimation.h"
#include "TLifeToken.h"
#include "guisan.hpp"
#include "terminal/gui/comp/TStyleContainer.h"

namespace tavik_sdl2 {
class TAppModule;
}
class TLangMessages;
class TAdminKeySystem;
class TCounterSystem;
class TSystemDevices;
class TMoneyAcceptor;
class TDBManager;
class TBets;
class TAnyGameClient;
class THumanInputDevices;
class TRNGManager;
class TStyleButton2;
class TStyleConfirmButton2;
class TStyleRadioButton;
class TStyleStateButton;
class TStyleLabel;

// Four skin images of a button; one reference held on each. Never copied:
// shared sets live on the heap, factories build short-lived ones.
struct TPanelButtonImages {
    TPanelButtonImages(gcn::Image* normal, gcn::Image* high, gcn::Image* down, gcn::Image* disabled);
    ~TPanelButtonImages();
    TPanelButtonImages(const TPanelButtonImages&) = delete;
    TPanelButtonImages& operator=(const TPanelButtonImages&) = delete;

    gcn::Image* Normal;
    gcn::Image* High;
    gcn::Image* Down;
    gcn::Image* Disabled;
};

// A number kept under an index, with the caption of the button tied to it.
struct TValueDesc {
    TValueDesc(int index, int value, const std::string& caption, gcn::Button* button);
    int setCaption(const std::string& text);
    const std::string& getCaption() const { return caption; }
    int getValue() const { return value; }
    int setValue(int number)
    {
        value = number;
        return 0;
    }

    int value;
    int vIX;
    std::string caption;
    gcn::Button* pWidget;
};

class TPanelBase : public TStyleContainer {
public:
    TPanelBase(gcn::Container* parent, int x, int y, int width, int height);
    ~TPanelBase() override;

    void draw(gcn::Graphics* graphics) override;
    void drawLogic(gcn::Graphics* graphics) override;
    // A running fade moves.
    int foldLook(uint64_t& hash) const override;
    bool foldsItsLook() const override { return typeid(*this) == typeid(TPanelBase); }
    void action(const gcn::ActionEvent& actionEvent) override;

    // At once, without fade or hooks.
    virtual void setVisible(bool visible);
    virtual int Show();
    virtual int Hide();
    virtual int OnShow() { return 0; }
    virtual int AfterShow() { return 0; }
    virtual int OnHide() { return 0; }
    virtual int AfterHide() { return 0; }
    // Derived panels re-caption themselves here.
    virtual void OnMenuLanguageChange() {}
    // A new image (owning its texture, no reference taken yet) of a part of
    // the texture; null without texture or GUI. Draw thread only.
    virtual gcn::Image* SubImage(SDL_Texture* texture, int x, int y, int w, int h, int blendMode);
    // The same of a picture; one made from decoded pixels is cut from them.
    gcn::Image* SubImage(gcn::SDLTexture* picture, int x, int y, int w, int h, int blendMode);

    virtual TStyleRadioButton* AddRadioButtonCustom(const std::string& name, const std::string& caption,
                                                    const std::string& group, int x, int y, int w, int h,
                                                    TPanelButtonImages* images, gcn::Font* font, int textX,
                                                    int textY, const gcn::Color& textColor);
    virtual TStyleRadioButton* AddRadioButtonCustom(const std::string& name, const std::string& caption,
                                                    const std::string& group, int x, int y, int w, int h,
                                                    TPanelButtonImages* images, const std::string& descFile,
                                                    int textX, int textY);
    // Cut forms: x, y are screen coordinates; the skins are cut out of the
    // player screen images.
    virtual TStyleRadioButton* AddRadioButton(const std::string& name, const std::string& caption,
                                              const std::string& group, int x, int y, int w, int h,
                                              gcn::Font* font, int textX, int textY, const gcn::Color& textColor,
                                              int blendMode);
    virtual TStyleRadioButton* AddRadioButtonFromTrack(const std::string& name, const std::string& caption,
                                                       const std::string& group, int x, int y, int w, int h,
                                                       gcn::Font* font, int textX, int textY,
                                                       const gcn::Color& textColor, int blendMode);
    virtual TStyleRadioButton* AddRadioButton(const std::string& name, const std::string& caption,
                                              const std::string& group, int x, int y, int w, int h,
                                              TPanelButtonImages* images, const gcn::Color& textColor);
    virtual TStyleRadioButton* AddRadioButton(const std::string& name, const std::string& caption,
                                              const std::string& group, int x, int y, int w, int h,
                                              TPanelButtonImages* images, const std::string& descFile);
    virtual TStyleButton2* AddButton(const std::string& name, const std::string& caption, int x, int y, int w,
                                     int h, const std::string& line2, gcn::Font* font, int textX, int textY,
                                     const gcn::Color& textColor, int blendMode);
    virtual TStyleButton2* AddButton(const std::string& name, const std::string& caption, int x, int y, int w,
                                     int h, const std::string& line2, const std::string& descFile);
    virtual TStyleConfirmButton2* AddConfirmButton(const std::string& name, const std::string& caption, int x,
                                                   int y, int w, int h, const std::string& line2,
                                                   gcn::Font* font, int textX, int textY,
                                                   const gcn::Color& textColor);
    virtual TStyleButton2* AddButtonFromTrack(const std::string& name, const std::string& caption, int x, int y,
                                              int w, int h, const std::string& line2, gcn::Font* font, int textX,
                                              int textY, const gcn::Color& textColor, int blendMode);
    // Image-set forms: x, y inside the panel.
    virtual TStyleButton2* AddButton(const std::string& name, const std::string& caption, int x, int y, int w,
                                     int h, TPanelButtonImages* images, const std::string& line2,
                                     const gcn::Color& textColor);
    virtual TStyleButton2* AddButton(const std::string& name, const std::string& caption, int x, int y, int w,
                                     int h, TPanelButtonImages* images, const std::string& line2,
                                     const std::string& descFile);
    virtual TStyleConfirmButton2* AddConfirmButton(const std::string& name, const std::string& caption, int x,
                                                   int y, int w, int h, TPanelButtonImages* images,
                                                   const std::string& line2, const gcn::Color& textColor);
    virtual TStyleButton2* AddImageButton(const std::string& name, const std::string& caption, int x, int y,
                                          int w, int h, int messageId);
    virtual TStyleStateButton* AddStateButton(const std::string& name, const std::string& caption, int x, int y,
                                              int w, int h, int messageId);
    // One pixel higher than asked.
    TStyleLabel* AddLabel(const std::string& caption, int x, int y, int w, int h, const gcn::Color& textColor);

    virtual void OnFadeOutStart();
    virtual void OnFadeOutEnd();
    virtual void OnFadeInStart();
    virtual void OnFadeInEnd();
    void fadeIn();
    void fadeOut();
    void selectionLogic();
    void _AfterShow() {}

    int AddValue(int index, int value, const std::string& caption, gcn::Button* button);
    int SetValue(int index, int value);
    int GetValue(int index) const;
    int SetValueCaption(int index, const std::string& caption);
    std::string GetValueCaption(int index) const;

    void RemoveButton(TActionElement* element);
    void SetHighlightedButton(int index) { idxHighlight = index; }
    int HighlightedButton() const { return idxHighlight; }
    const std::vector<TActionElement*>& NavigationList() const { return mpButtons; }
    gcn::Widget* GetCurrentFocusedWidget();
    bool IsFadingIn() const { return mFadingIn; }
    bool IsFadingOut() const { return mFadingOut; }

    // Pure white becomes black in the UDN style.
    static gcn::Color StyleTextColor(const gcn::Color& color);
    // A hardware button keyboard is configured.
    static bool HasButtonKeyboard();
    // The catalogue's text of the message in the menu language, or the default.
    static std::string MenuText(int messageId, const std::string& defaultText);
    // A catalogue word as it stands inside a line in the language (-1: the
    // player's), English's without a catalogue; and the message's text so.
    static std::string InLineWord(const std::string& word, int langID = -1);
    static std::string InLineText(int messageId, const std::string& defaultText);

    gcn::Widget* pDefaultFocused;
    int BackgroundBlendMode;
    bool requestGuichanModalFocusOverPlayboard;
    int Tag;
    int Alpha;
    bool mSelectionEnabled;

    static int InstanceCount;
    static int MenuLanguage;
    static std::string Currency;
    static TLangMessages* pLangMessages;
    static TAdminKeySystem* pAdminKeySystem;
    static TCounterSystem* pCounterSys;
    static TSystemDevices* pSystemDevices;
    static TMoneyAcceptor* pMoneyAcceptor;
    // Their classes come with the jackpot and game issues.
    static tavik_sdl2::TAppModule* pJackpotClient;
    static TDBManager* pDBMngr;
    static tavik_sdl2::TAppModule* pGameSA;
    static TBets* pBets;
    static TAnyGameClient* pClient;
    static THumanInputDevices* pHID;
    static TRNGManager* pRNGManager;

    static gcn::SDLTexture* pimgNormal;
    static gcn::SDLTexture* pimgHover;
    static gcn::SDLTexture* pimgDisable;
    static gcn::SDLTexture* pimgNormalTrack;
    static gcn::SDLTexture* pimgHoverTrack;
    static gcn::SDLTexture* pimgDisableTrack;

    static TPanelButtonImages* pPanelButtons;
    static TPanelButtonImages* pPanelBigButtons;
    static TPanelButtonImages* pPanelLongButtons;
    static TPanelButtonImages* pPlayerSelectButtons;

    static gcn::Image* pAdminPanelImg;
    static gcn::Image* pCountersPanelImg;
    static gcn::Image* pKeyProgrammPanelImg;
    static gcn::Image* pOtherStationsPanelImg;
    static gcn::Image* pPowerPanelImg;
    static gcn::Image* pSetupPanelImg;
    static gcn::Image* pPayPanelImg;
    static gcn::Image* pLogPanelImg;
    static gcn::Image* pMsgPanelImg;

    // The operator menu's on-screen keyboard, set by the menu GUI that
    // makes it; a shown panel keeps it above itself.
    static gcn::Widget* pMenuKeyboard;

protected:
    // A set cut out of three screen images at (x, y, w, h), no highlight.
    TPanelButtonImages* CutImages(gcn::SDLTexture* normal, gcn::SDLTexture* hover, gcn::SDLTexture* disable, int x,
                                  int y, int w, int h, int blendMode);
    void AddToPanel(gcn::Widget* widget, int x, int y);
    void ListenTo(gcn::Widget* widget);
    void ApplyImages(TStyleButton2* button, TPanelButtonImages* images);
    // Listeners, size, skins, second line, id; into the navigation list and the panel.
    void PlaceButton(TStyleButton2* button, const std::string& name, int x, int y, int w, int h,
                     TPanelButtonImages* images, const std::string& line2);
    static void SetTextOffsets(TStyleButton2* button, int textX, int textY, bool always);
    // Text offsets and font of a made widget; null stays null.
    static TStyleRadioButton* FinishRadio(TStyleRadioButton* radio, gcn::Font* font, int textX, int textY);
    static TStyleButton2* FinishButton(TStyleButton2* button, gcn::Font* font, int textX, int textY, bool always);
    void StartFade(bool out);
    // Runs on the draw thread unless the panel is gone by then (queued even
    // from the draw thread when asked to).
    void DeferToDrawWhileAlive(const std::function<void()>& step, bool evenIfAlreadyInDraw = false);

    bool mFadingOut;
    bool mFadingIn;
    tavik_sdl2::TAnimation mFadeAnimation;
    std::vector<TActionElement*> mpButtons;
    int idxHighlight;
    std::vector<TValueDesc> Values;
    // Expires with the panel: deferred steps check it first.
    tavik_sdl2::TLifeToken mLife;
    // What had the focus when the panel came: it gets it back when the
    // panel goes (the cabinet's keys reach the focused widget).
    gcn::Widget* mFocusBeforeShow = nullptr;
};
