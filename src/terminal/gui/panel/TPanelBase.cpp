/*
 * Gives the panels their common base: shared modules and pictures, factories for buttons, radio
 * buttons and labels, button navigation, and fading in and out. The static slots are filled by the
 * first panel that finds them empty and are used by all later ones. Factories dress a widget, make
 * the panel its listener and add it; buttons also go into mpButtons, whose order action() follows
 * when it moves the highlight. Show() and Hide() set the state at once and defer the fade to the
 * draw thread. There drawLogic() turns the running fade into Alpha, ends it through the OnFade
 * hooks, and draw() applies Alpha to all that the panel contains.
 */
#include "terminal/gui/panel/TPanelBase.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <utility>

#include "MyUtilsImages.h"
#include "TAppGuiModule.h"
#include "TApplication.h"
#include "TLangMessages.h"
#include "TRNGManager.h"
#include "TAnyGameClient.h"
#include "TDBManager.h"
#include "Ticks.h"
#include "terminal/keys/TAdminKeySystem.h"
#include "terminal/round/TBets.h"
#include "terminal/meters/TCounterSystem.h"
#include "terminal/drv/HID/THumanInputDevices.h"
#include "terminal/drv/money/TMoneyAcceptor.h"
#include "terminal/drv/system/TSystemDevices.h"
#include "terminal/gui/comp/TFirstDrawImage.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleConfirmButton2.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/comp/TStyleRadioButton.h"
#include "terminal/gui/comp/TStyleStateButton.h"

using tavik_sdl2::pApp;

namespace {

// The length of a whole fade. StartFade() also uses it to work out where a reversed fade begins,
// so the animation must be built with this same value.
constexpr long kFadeMs = 200;
const char* const kPanelClick = "button_press.wav";

template <class T>
void FindModule(T*& slot, const char* name)
{
    // A slot already filled is left alone. A module that is absent or of another type leaves it
    // null, and the next panel built tries again, so code using these pointers has to check for
    // null.
    if (slot == nullptr && pApp != nullptr)
        slot = dynamic_cast<T*>(pApp->GetModuleByName(name));
}

// Loads the four looks of one button style: the stem smallButton gives smallButtonN.png, H, P and
// D, in the order normal, high, down, disabled. The constructor of TPanelBase builds the same
// names for its early decoding, so the endings must agree.
TPanelButtonImages* LoadSet(const std::string& stem)
{
    return new TPanelButtonImages(gcn::Image::Lend(stem + "N.png"), gcn::Image::Lend(stem + "H.png"),
                                  gcn::Image::Lend(stem + "P.png"), gcn::Image::Lend(stem + "D.png"));
}

} // namespace

// Takes one reference on each picture for as long as the set lives. Slots may be null: CutImages()
// passes no high picture.
TPanelButtonImages::TPanelButtonImages(gcn::Image* normal, gcn::Image* high, gcn::Image* down, gcn::Image* disabled)
    : Normal(normal), High(high), Down(down), Disabled(disabled)
{
    for (gcn::Image* image : {Normal, High, Down, Disabled})
        gcn::Image::incRef(image);
}

// Gives back the references taken in the constructor, so a set made for a single button can be
// dropped as soon as the button has its pictures.
TPanelButtonImages::~TPanelButtonImages()
{
    for (gcn::Image* image : {Normal, High, Down, Disabled})
        gcn::Image::decRef(image);
}

// A number filed under an index, with a caption that a button may show. The button is optional,
// and nothing here deletes it.
TValueDesc::TValueDesc(int index, int number, const std::string& text, gcn::Button* button)
    : value(number), vIX(index), caption(text), pWidget(button)
{
    // The qualified name calls the toolkit's own setter directly and passes by any override in the
    // button's class.
    if (pWidget != nullptr)
        pWidget->gcn::Button::setCaption(caption);
}

int TValueDesc::setCaption(const std::string& text)
{
    caption = text;
    if (pWidget != nullptr)
        pWidget->gcn::Button::setCaption(caption);
    return 0;
}

// Counts living panels, so that the last destructor knows when to free the shared button sets.
int TPanelBase::InstanceCount = 0;
// -1 means not read yet. The first panel with an application replaces it, and every panel then
// shows its texts in this language.
int TPanelBase::MenuLanguage = -1;
std::string TPanelBase::Currency;
// These module pointers are shared by all panels and not owned by them. Each stays null while its
// module cannot be found.
TLangMessages* TPanelBase::pLangMessages = nullptr;
TAdminKeySystem* TPanelBase::pAdminKeySystem = nullptr;
TCounterSystem* TPanelBase::pCounterSys = nullptr;
TSystemDevices* TPanelBase::pSystemDevices = nullptr;
TMoneyAcceptor* TPanelBase::pMoneyAcceptor = nullptr;
tavik_sdl2::TAppModule* TPanelBase::pJackpotClient = nullptr;
TDBManager* TPanelBase::pDBMngr = nullptr;
tavik_sdl2::TAppModule* TPanelBase::pGameSA = nullptr;
TBets* TPanelBase::pBets = nullptr;
TAnyGameClient* TPanelBase::pClient = nullptr;
THumanInputDevices* TPanelBase::pHID = nullptr;
TRNGManager* TPanelBase::pRNGManager = nullptr;
// The full pictures from which CutImages() cuts button faces, with a second trio for the track. No
// code here loads them; the constructor merely reports when one of the first three is not there.
gcn::SDLTexture* TPanelBase::pimgNormal = nullptr;
gcn::SDLTexture* TPanelBase::pimgHover = nullptr;
gcn::SDLTexture* TPanelBase::pimgDisable = nullptr;
gcn::SDLTexture* TPanelBase::pimgNormalTrack = nullptr;
gcn::SDLTexture* TPanelBase::pimgHoverTrack = nullptr;
gcn::SDLTexture* TPanelBase::pimgDisableTrack = nullptr;
// Sets shared by all panels. The constructor loads those that are null, so setting one back to
// null makes the next panel load it again.
TPanelButtonImages* TPanelBase::pPanelButtons = nullptr;
TPanelButtonImages* TPanelBase::pPanelBigButtons = nullptr;
TPanelButtonImages* TPanelBase::pPanelLongButtons = nullptr;
TPanelButtonImages* TPanelBase::pPlayerSelectButtons = nullptr;
gcn::Image* TPanelBase::pAdminPanelImg = nullptr;
gcn::Image* TPanelBase::pCountersPanelImg = nullptr;
gcn::Image* TPanelBase::pKeyProgrammPanelImg = nullptr;
gcn::Image* TPanelBase::pOtherStationsPanelImg = nullptr;
gcn::Image* TPanelBase::pPowerPanelImg = nullptr;
gcn::Image* TPanelBase::pSetupPanelImg = nullptr;
gcn::Image* TPanelBase::pPayPanelImg = nullptr;
gcn::Image* TPanelBase::pLogPanelImg = nullptr;
gcn::Image* TPanelBase::pMsgPanelImg = nullptr;
// Show() raises this keyboard after the panel when both have the same parent, so a panel that
// opens does not cover it.
gcn::Widget* TPanelBase::pMenuKeyboard = nullptr;

TPanelBase::TPanelBase(gcn::Container* parent, int x, int y, int width, int height)
    : TStyleContainer(parent, x, y, width, height, nullptr),
      pDefaultFocused(this),
      BackgroundBlendMode(-1),
      requestGuichanModalFocusOverPlayboard(false),
      Tag(0),
      Alpha(255),
      mSelectionEnabled(true),
      mFadingOut(false),
      mFadingIn(false),
      mFadeAnimation(0, 255, kFadeMs, tavik_sdl2::AT_LINEAR),
      idxHighlight(0)
{
    FindModule(pLangMessages, "LangMessages1");
    FindModule(pAdminKeySystem, "AdminKeySystem1");
    FindModule(pCounterSys, "CounterSystem1");
    FindModule(pSystemDevices, "SystemDevices1");
    FindModule(pMoneyAcceptor, "MoneyAcceptor1");
    FindModule(pJackpotClient, "JackpotClient1");
    FindModule(pDBMngr, "DBManager1");
    FindModule(pGameSA, "GameSA1");
    FindModule(pBets, "Bets1");
    FindModule(pClient, "GameClient1");
    FindModule(pHID, "HID1");
    FindModule(pRNGManager, "RNGManager1");

    // An empty or absent parameter leaves the text empty, so the next panel asks again.
    if (Currency.empty() && pApp != nullptr) {
        tavik_sdl2::TAppParam* currency = pApp->GetParam("BILL_CURRENCY", 15);
        if (currency != nullptr && !currency->IsNull())
            Currency = currency->AsString();
    }
    ++InstanceCount;
    if (MenuLanguage == -1 && pApp != nullptr) {
        std::string language;
        tavik_sdl2::TAppParam* def = pApp->GetParam("DEF_LANGUAGE", 15);
        if (def != nullptr && !def->IsNull())
            language = def->AsString();
        // If no menu language has been stored, the parameter is created with the value of
        // DEF_LANGUAGE. A null result falls back to language 0, which also ends the reading for
        // later panels.
        tavik_sdl2::TAppParam* menu =
            pApp->GetOrSetParam("MENU_LANGUAGE", language, "Menu language",
                                "Menu language - default is same as DEF_LANGUAGE",
                                tavik_sdl2::PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_GLOBAL, false);
        MenuLanguage = (menu != nullptr && !menu->IsNull()) ? static_cast<int>(menu->AsInteger(0)) : 0;
    }
    if (pimgNormal == nullptr || pimgHover == nullptr || pimgDisable == nullptr)
        std::printf("Images not loaded\n");

    // The pictures every panel shares, loaded by the first. A background
    // marked optional is loaded only where its file is.
    const std::pair<TPanelButtonImages**, const char*> buttonSets[] = {{&pPanelButtons, "smallButton"},
                                                                       {&pPanelBigButtons, "bigButton"},
                                                                       {&pPanelLongButtons, "longButton"},
                                                                       {&pPlayerSelectButtons, "PlayerSelectButton"}};
    // Ties each background slot to its file. Two slots name SetupPanel2.png on purpose and end up
    // sharing one picture.
    const struct {
        gcn::Image** slot;
        const char* file;
        bool optional;
    } backgrounds[] = {{&pAdminPanelImg, "AdminPanel2.png", false},
                       {&pCountersPanelImg, "CountersPanel2.png", false},
                       {&pKeyProgrammPanelImg, "KeyProgrammPanel2.png", true},
                       {&pOtherStationsPanelImg, "OtherStationsPanel2.png", false},
                       {&pPowerPanelImg, "PowerPanel2.png", false},
                       {&pSetupPanelImg, "SetupPanel2.png", false},
                       {&pPayPanelImg, "PayPanel2.png", false},
                       {&pLogPanelImg, "SetupPanel2.png", false},
                       {&pMsgPanelImg, "MsgPanel.png", false}};
    auto exists = [](const std::string& file) { return std::filesystem::exists(MyUtils::ImageDir() + file); };
    // Those still missing are decoded at once; the loads below find them
    // cached. Files missing as named are left to those loads.
    std::vector<std::string> files;
    // With no set loaded this collects 4 stems times 4 looks, 16 names. Sets that are already
    // there add nothing, so later panels normally decode no files.
    for (const auto& [slot, stem] : buttonSets)
        if (*slot == nullptr)
            for (const char* look : {"N.png", "H.png", "P.png", "D.png"})
                files.push_back(std::string(stem) + look);
    files.erase(std::remove_if(files.begin(), files.end(), [&](const std::string& file) { return !exists(file); }),
                files.end());
    // These references keep the decoded pictures alive until the sets below have taken their own;
    // they are dropped after the backgrounds are done.
    const std::vector<gcn::Image*> held = gcn::Image::GetImages(files, true, gcn::BLEND_BLEND);

    for (const auto& [slot, stem] : buttonSets)
        if (*slot == nullptr)
            *slot = LoadSet(stem);
    // The backgrounds are the pages' own, most shown only later: each made
    // at its first drawing, one picture for the slots that share its file.
    for (const auto& background : backgrounds) {
        // A filled slot is kept. An optional background whose file is absent stays null, so its
        // users must allow for that.
        if (*background.slot != nullptr || (background.optional && !exists(background.file)))
            continue;
        for (const auto& other : backgrounds)
            if (&other != &background && *other.slot != nullptr && std::strcmp(other.file, background.file) == 0) {
                *background.slot = *other.slot;
                // Each slot counts as a holder of its own. The setup slot comes first in the
                // table, so the log slot finds its picture here and takes a second reference.
                gcn::Image::incRef(*background.slot);
                break;
            }
        if (*background.slot == nullptr)
            *background.slot = TFirstDrawImage::Make(MyUtils::ImageDir() + background.file, 1);
        // The second choice, for when no picture could be made for the first drawing: the file is
        // then fetched at once.
        if (*background.slot == nullptr)
            *background.slot = gcn::Image::GetImage(background.file, true, 1);
    }
    for (gcn::Image* image : held)
        gcn::Image::decRef(image);

    // Every panel starts hidden and opens through Show(). The qualified name makes plain that a
    // derived override takes no part while the base is being built.
    TPanelBase::setVisible(false);
    setFocusable(true);
    setTabInEnabled(false);

    // The handler holds this panel's address and stays registered after each call, so the
    // destructor has to remove it. It runs on the draw thread, where captions can be changed.
    if (pApp != nullptr)
        pApp->AddActionListener("OnMenuLanguageChange",
                                new tavik_sdl2::TahMember<TPanelBase, void>(
                                    this, &TPanelBase::OnMenuLanguageChange,
                                    tavik_sdl2::TActionHandler::ahtExecuteEndless),
                                tavik_sdl2::ACTION_DRAW);
}

TPanelBase::~TPanelBase()
{
    // Comes first, so that fade steps still waiting for the draw thread are cut off before any
    // part of the panel goes away.
    mLife.End();
    if (pApp != nullptr)
        pApp->UnregisterAllActionHandlersByRelatedObject(this, true);
    // With the last panel gone these sets are deleted and set to null, which both prevents use of
    // a dead pointer and lets a later first panel load them anew.
    if (--InstanceCount == 0) {
        delete pPanelBigButtons;
        pPanelBigButtons = nullptr;
        delete pPanelButtons;
        pPanelButtons = nullptr;
        delete pPanelLongButtons;
        pPanelLongButtons = nullptr;
    }
}

// Turns white text black on one terminal flavour and leaves other colours alone. Applying it twice
// gives the same result, which matters because some factories call it before passing the colour to
// another that calls it again.
gcn::Color TPanelBase::StyleTextColor(const gcn::Color& color)
{
    if (tavik_sdl2::TerminalFlavour == tavik_sdl2::UDN_FLAVOUR && color == gcn::Color(0xFFFFFF))
        return gcn::Color(0x000000);
    return color;
}

// Without the language module the default text is returned as given, so a caption is never lost
// for want of a translation.
std::string TPanelBase::MenuText(int messageId, const std::string& defaultText)
{
    if (pLangMessages == nullptr)
        return defaultText;
    return pLangMessages->GetMessage2(messageId, defaultText, MenuLanguage);
}

// Looks the word up in the language the caller names, not in MenuLanguage. Without the module the
// default language's form is built from the word itself.
std::string TPanelBase::InLineWord(const std::string& word, int langID)
{
    if (pLangMessages == nullptr)
        return TLangMessages::WordInLine(word, TLangMessages::DEFAULT_LANGUAGE);
    return pLangMessages->InLine(word, langID);
}

std::string TPanelBase::InLineText(int messageId, const std::string& defaultText)
{
    if (pLangMessages == nullptr)
        return TLangMessages::WordInLine(defaultText, TLangMessages::DEFAULT_LANGUAGE);
    return pLangMessages->GetMessageInLine(messageId, defaultText);
}

bool TPanelBase::HasButtonKeyboard()
{
    // No input module and keyboard type 0 both count as no button keyboard. The factories show a
    // button's second line by this answer.
    return pHID != nullptr && pHID->GetKeyboardType() != 0;
}

// --- Factories -----------------------------------------------------------------

gcn::Image* TPanelBase::SubImage(SDL_Texture* texture, int x, int y, int w, int h, int blendMode)
{
    // Nothing can be cut without a texture, a renderer or a positive size. Callers get null and
    // have to pass it on as a button without that picture.
    if (texture == nullptr || pApp == nullptr || pApp->GUI() == nullptr || w <= 0 || h <= 0)
        return nullptr;
    SDL_Renderer* renderer = pApp->GUI()->GetRenderer();
    if (renderer == nullptr)
        return nullptr;
    // A texture that can be drawn into, with an alpha channel, so transparent corners of a button
    // survive the copy.
    SDL_Texture* piece = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (piece == nullptr)
        return nullptr;
    // The renderer's target is remembered and put back after the copy; otherwise the rest of the
    // frame would be drawn into this piece.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, piece);
    SDL_SetTextureBlendMode(piece, SDL_BLENDMODE_NONE);
    // The new texture's content is undefined, so it is cleared to full transparency. Parts of the
    // cut lying outside the source then stay clear.
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    // The piece is copied as it is, alpha included.
    SDL_BlendMode sourceMode;
    // The source is shared by many cuts and used elsewhere, so its blend mode is changed for this
    // one copy and then restored.
    SDL_GetTextureBlendMode(texture, &sourceMode);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_Rect source = {x, y, w, h};
    // With no target rectangle the copy fills the whole piece. Both are w by h, so nothing is
    // scaled.
    SDL_RenderCopy(renderer, texture, &source, nullptr);
    SDL_SetTextureBlendMode(texture, sourceMode);
    SDL_SetRenderTarget(renderer, previous);
    auto* image = new gcn::SDLTexture(piece, true);
    image->setBlendMode(blendMode);
    return image;
}

gcn::Image* TPanelBase::SubImage(gcn::SDLTexture* picture, int x, int y, int w, int h, int blendMode)
{
    if (picture == nullptr)
        return nullptr;
    // A picture that puts off its texture until first drawn may be able to cut the piece from its
    // decoded data. Where that gives nothing, or the picture is of another kind, the piece is
    // copied from the texture.
    auto* decoded = dynamic_cast<TFirstDrawImage*>(picture);
    SDL_Texture* piece = decoded != nullptr ? decoded->CutFromDecoded(x, y, w, h) : nullptr;
    if (piece == nullptr)
        return SubImage(picture->getSurface(), x, y, w, h, blendMode);
    auto* image = new gcn::SDLTexture(piece, true);
    image->setBlendMode(blendMode);
    return image;
}

// Cuts the same rectangle out of three full pictures, so x and y are positions in those pictures.
// The new set belongs to the caller; the callers here hold it in a unique_ptr until the button has
// been given its pictures.
TPanelButtonImages* TPanelBase::CutImages(gcn::SDLTexture* normal, gcn::SDLTexture* hover, gcn::SDLTexture* disable,
                                          int x, int y, int w, int h, int blendMode)
{
    auto cut = [&](gcn::SDLTexture* screen) {
        return SubImage(screen, x, y, w, h, blendMode);
    };
    gcn::Image* n = cut(normal);
    gcn::Image* d = cut(hover);
    gcn::Image* x2 = cut(disable);
    // The hover picture serves as the pressed look, and there is no highlighted look in a cut set.
    auto* set = new TPanelButtonImages(n, nullptr, d, x2);
    return set;
}

void TPanelBase::AddToPanel(gcn::Widget* widget, int x, int y)
{
    widget->setVisible(true);
    add(widget, x, y);
}

// Makes the panel hear the widget's keys and actions, which is how a press arrives at action()
// with the widget's id.
void TPanelBase::ListenTo(gcn::Widget* widget)
{
    widget->addKeyListener(this);
    widget->addActionListener(this);
}

// The common last steps for plain and confirm buttons: listeners, size, pictures, second line, id,
// then the place in the panel. The position is relative to the panel.
void TPanelBase::PlaceButton(TStyleButton2* button, const std::string& name, int x, int y, int w, int h,
                             TPanelButtonImages* images, const std::string& line2)
{
    ListenTo(button);
    button->setWidth(w);
    button->setHeight(h);
    ApplyImages(button, images);
    button->setCaption2(line2);
    button->Line2Visible = HasButtonKeyboard();
    // The toolkit's setter is not virtual: a confirm button gets its id
    // through its own, or it would act on the first tap.
    if (auto* confirm = dynamic_cast<TStyleConfirmButton2*>(button))
        confirm->setActionEventId(name);
    else
        button->setActionEventId(name);
    // The order of these calls is the order in which the highlight moves from button to button.
    mpButtons.push_back(button);
    AddToPanel(button, x, y);
}

void TPanelBase::ApplyImages(TStyleButton2* button, TPanelButtonImages* images)
{
    // Without a set the button keeps its own look, and scaling is not turned on either.
    if (images == nullptr)
        return;
    // One picture set serves buttons of many sizes.
    button->enableScale(true);
    button->setHighImage(images->High);
    button->setDownImage(images->Down);
    button->setNormalImage(images->Normal);
    button->setDisabledImage(images->Disabled);
}

// Sets the text offsets even when both are 0, unlike FinishButton(), and replaces the font if one
// is given. Null goes in and out unchanged, so it can wrap a factory call directly.
TStyleRadioButton* TPanelBase::FinishRadio(TStyleRadioButton* radio, gcn::Font* font, int textX, int textY)
{
    if (radio == nullptr)
        return nullptr;
    radio->drawTxtXOfset = textX;
    radio->drawTxtYOfset = textY;
    if (font != nullptr)
        radio->setFont(font);
    return radio;
}

TStyleButton2* TPanelBase::FinishButton(TStyleButton2* button, gcn::Font* font, int textX, int textY, bool always)
{
    if (button == nullptr)
        return nullptr;
    SetTextOffsets(button, textX, textY, always);
    if (font != nullptr)
        button->setFont(font);
    return button;
}

void TPanelBase::SetTextOffsets(TStyleButton2* button, int textX, int textY, bool always)
{
    // Offsets of 0 and 0 normally mean no wish, and the button keeps its own. With always set, as
    // for buttons on the track, they are written even when 0.
    if (button == nullptr || (!always && textX == 0 && textY == 0))
        return;
    button->drawTxtXOfset = textX;
    button->drawTxtYOfset = textY;
}

TStyleRadioButton* TPanelBase::AddRadioButtonCustom(const std::string& name, const std::string& caption,
                                                    const std::string& group, int x, int y, int w, int h,
                                                    TPanelButtonImages* images, gcn::Font* font, int textX,
                                                    int textY, const gcn::Color& textColor)
{
    // The caller brings the pictures here, so x and y are already relative to the panel and are
    // not shifted.
    return FinishRadio(AddRadioButton(name, caption, group, x, y, w, h, images, StyleTextColor(textColor)), font,
                       textX, textY);
}

TStyleRadioButton* TPanelBase::AddRadioButtonCustom(const std::string& name, const std::string& caption,
                                                    const std::string& group, int x, int y, int w, int h,
                                                    TPanelButtonImages* images, const std::string& descFile,
                                                    int textX, int textY)
{
    // Keeps just the normal and pressed pictures, so the other two looks are passed on as null.
    // With no set given, all four are null.
    TPanelButtonImages local(images ? images->Normal : nullptr, nullptr, images ? images->Down : nullptr, nullptr);
    return FinishRadio(AddRadioButton(name, caption, group, x, y, w, h, &local, descFile), nullptr, textX, textY);
}

TStyleRadioButton* TPanelBase::AddRadioButton(const std::string& name, const std::string& caption,
                                              const std::string& group, int x, int y, int w, int h,
                                              gcn::Font* font, int textX, int textY, const gcn::Color& textColor,
                                              int blendMode)
{
    // Here x and y are positions in the full picture, needed as they are for the cut. The panel's
    // own position is taken off for placing: for a panel at 100, 50 a button at 340, 250 is added
    // at 240, 200.
    std::unique_ptr<TPanelButtonImages> set(CutImages(pimgNormal, pimgHover, pimgDisable, x, y, w, h, blendMode));
    return FinishRadio(
        AddRadioButton(name, caption, group, x - getX(), y - getY(), w, h, set.get(), StyleTextColor(textColor)),
        font, textX, textY);
}

TStyleRadioButton* TPanelBase::AddRadioButtonFromTrack(const std::string& name, const std::string& caption,
                                                       const std::string& group, int x, int y, int w, int h,
                                                       gcn::Font* font, int textX, int textY,
                                                       const gcn::Color& textColor, int blendMode)
{
    // Works as the version above, but cuts from the pictures of the track.
    std::unique_ptr<TPanelButtonImages> set(
        CutImages(pimgNormalTrack, pimgHoverTrack, pimgDisableTrack, x, y, w, h, blendMode));
    return FinishRadio(
        AddRadioButton(name, caption, group, x - getX(), y - getY(), w, h, set.get(), StyleTextColor(textColor)),
        font, textX, textY);
}

namespace {

// The radio button's counterpart of ApplyImages(), without the scaling; its pictures should
// therefore match the button's size.
void ApplyRadioImages(TStyleRadioButton* radio, TPanelButtonImages* images)
{
    if (images == nullptr)
        return;
    radio->setHighImage(images->High);
    radio->setDownImage(images->Down);
    radio->setNormalImage(images->Normal);
    radio->setDisabledImage(images->Disabled);
}

} // namespace

// Radio buttons do not go into mpButtons, so the highlight passes them by; they are chosen by
// touch or through their listeners.
TStyleRadioButton* TPanelBase::AddRadioButton(const std::string& name, const std::string& caption,
                                              const std::string& group, int x, int y, int w, int h,
                                              TPanelButtonImages* images, const gcn::Color& textColor)
{
    auto* radio = new TStyleRadioButton(caption, StyleTextColor(textColor));
    ListenTo(radio);
    radio->setPadding(10);
    radio->setWidth(w);
    radio->setHeight(h);
    ApplyRadioImages(radio, images);
    radio->setActionEventId(name);
    radio->setGroup(group);
    radio->Line2Visible = HasButtonKeyboard();
    AddToPanel(radio, x, y);
    return radio;
}

TStyleRadioButton* TPanelBase::AddRadioButton(const std::string& name, const std::string& caption,
                                              const std::string& group, int x, int y, int w, int h,
                                              TPanelButtonImages* images, const std::string& descFile)
{
    // This form builds the button from a description file with its parent and place, and sets no
    // padding or text colour. Size, pictures and group are then applied as in the other form.
    auto* radio = new TStyleRadioButton(caption, this, x, y, w, h, descFile);
    ListenTo(radio);
    radio->setWidth(w);
    radio->setHeight(h);
    ApplyRadioImages(radio, images);
    radio->setActionEventId(name);
    radio->setGroup(group);
    radio->Line2Visible = HasButtonKeyboard();
    AddToPanel(radio, x, y);
    return radio;
}

TStyleButton2* TPanelBase::AddButton(const std::string& name, const std::string& caption, int x, int y, int w,
                                     int h, const std::string& line2, gcn::Font* font, int textX, int textY,
                                     const gcn::Color& textColor, int blendMode)
{
    // The position is used twice, in the picture for the cut and, less the panel's origin, for
    // placing the button so that it lies exactly over its own piece.
    std::unique_ptr<TPanelButtonImages> set(CutImages(pimgNormal, pimgHover, pimgDisable, x, y, w, h, blendMode));
    return FinishButton(
        AddButton(name, caption, x - getX(), y - getY(), w, h, set.get(), line2, StyleTextColor(textColor)), font,
        textX, textY, false);
}

TStyleButton2* TPanelBase::AddButton(const std::string& name, const std::string& caption, int x, int y, int w,
                                     int h, const std::string& line2, const std::string& descFile)
{
    std::unique_ptr<TPanelButtonImages> set(CutImages(pimgNormal, pimgHover, pimgDisable, x, y, w, h, 1));
    return AddButton(name, caption, x - getX(), y - getY(), w, h, set.get(), line2, descFile);
}

TStyleConfirmButton2* TPanelBase::AddConfirmButton(const std::string& name, const std::string& caption, int x,
                                                   int y, int w, int h, const std::string& line2,
                                                   gcn::Font* font, int textX, int textY,
                                                   const gcn::Color& textColor)
{
    std::unique_ptr<TPanelButtonImages> set(CutImages(pimgNormal, pimgHover, pimgDisable, x, y, w, h, 1));
    TStyleConfirmButton2* button =
        AddConfirmButton(name, caption, x - getX(), y - getY(), w, h, set.get(), line2, StyleTextColor(textColor));
    FinishButton(button, font, textX, textY, false);
    return button;
}

TStyleButton2* TPanelBase::AddButtonFromTrack(const std::string& name, const std::string& caption, int x, int y,
                                              int w, int h, const std::string& line2, gcn::Font* font, int textX,
                                              int textY, const gcn::Color& textColor, int blendMode)
{
    std::unique_ptr<TPanelButtonImages> set(
        CutImages(pimgNormalTrack, pimgHoverTrack, pimgDisableTrack, x, y, w, h, blendMode));
    // The last argument writes the text offsets even when both are 0, which the plain version does
    // not do.
    return FinishButton(
        AddButton(name, caption, x - getX(), y - getY(), w, h, set.get(), line2, StyleTextColor(textColor)), font,
        textX, textY, true);
}

TStyleButton2* TPanelBase::AddButton(const std::string& name, const std::string& caption, int x, int y, int w,
                                     int h, TPanelButtonImages* images, const std::string& line2,
                                     const gcn::Color& textColor)
{
    auto* button = new TStyleButton2(caption, StyleTextColor(textColor), "");
    button->ClickSound = kPanelClick;
    button->setPadding(10);
    PlaceButton(button, name, x, y, w, h, images, line2);
    return button;
}

TStyleButton2* TPanelBase::AddButton(const std::string& name, const std::string& caption, int x, int y, int w,
                                     int h, TPanelButtonImages* images, const std::string& line2,
                                     const std::string& descFile)
{
    auto* button = new TStyleButton2(caption, this, x, y, w, h, descFile, "");
    button->ClickSound = kPanelClick;
    PlaceButton(button, name, x, y, w, h, images, line2);
    return button;
}

TStyleConfirmButton2* TPanelBase::AddConfirmButton(const std::string& name, const std::string& caption, int x,
                                                   int y, int w, int h, TPanelButtonImages* images,
                                                   const std::string& line2, const gcn::Color& textColor)
{
    auto* button = new TStyleConfirmButton2(caption, StyleTextColor(textColor), kPanelClick);
    // The captions for the two taps: the first asks, the second confirms. PlaceButton() sees the
    // button's class and gives it its id by its own setter.
    button->mAfterFistPressCaption = "Confirm?";
    button->mAfterSecondPressCaption = "OK!";
    PlaceButton(button, name, x, y, w, h, images, line2);
    return button;
}

// Makes a button whose caption is a picture chosen by message id, without a picture set or second
// line. It skips PlaceButton(), so it has to enter itself into mpButtons for the highlight to
// reach it.
TStyleButton2* TPanelBase::AddImageButton(const std::string& name, const std::string& caption, int x, int y,
                                          int w, int h, int messageId)
{
    auto* button = new TStyleButton2(caption, gcn::Color(0xFFFFFF), "");
    button->ClickSound = kPanelClick;
    ListenTo(button);
    button->setWidth(w);
    button->setHeight(h);
    if (pLangMessages != nullptr)
        button->LanguageID = pLangMessages->CurrentLanguageID;
    button->setImageCaption(caption, messageId);
    button->setActionEventId(name);
    mpButtons.push_back(button);
    AddToPanel(button, x, y);
    return button;
}

// Resembles AddImageButton(), but the button is not entered into mpButtons, so the highlight never
// stops on it.
TStyleStateButton* TPanelBase::AddStateButton(const std::string& name, const std::string& caption, int x, int y,
                                              int w, int h, int messageId)
{
    auto* button = new TStyleStateButton(caption, messageId, "");
    button->ClickSound = kPanelClick;
    ListenTo(button);
    button->setWidth(w);
    button->setHeight(h);
    button->setPadding(10);
    if (pLangMessages != nullptr)
        button->LanguageID = pLangMessages->CurrentLanguageID;
    button->setImageCaption(caption, messageId);
    button->setActionEventId(name);
    AddToPanel(button, x, y);
    return button;
}

TStyleLabel* TPanelBase::AddLabel(const std::string& caption, int x, int y, int w, int h, const gcn::Color& textColor)
{
    auto* label = new TStyleLabel(caption, textColor);
    label->setWidth(w);
    // One pixel more than asked for: a height of 23 makes a label 24 high.
    label->setHeight(h + 1);
    AddToPanel(label, x, y);
    return label;
}

// --- Values ----------------------------------------------------------------------

int TPanelBase::AddValue(int index, int value, const std::string& caption, gcn::Button* button)
{
    // The index is a key the caller picks, not a position, and it is not checked for duplicates.
    // With two entries of one index the setters change both, while the getters answer from the one
    // added first.
    Values.emplace_back(index, value, caption, button);
    return 0;
}

int TPanelBase::SetValue(int index, int value)
{
    for (TValueDesc& entry : Values)
        if (entry.vIX == index)
            entry.setValue(value);
    return 0;
}

// An unknown index gives 0, which a caller cannot tell from a stored 0.
int TPanelBase::GetValue(int index) const
{
    for (const TValueDesc& entry : Values)
        if (entry.vIX == index)
            return entry.getValue();
    return 0;
}

int TPanelBase::SetValueCaption(int index, const std::string& caption)
{
    for (TValueDesc& entry : Values)
        if (entry.vIX == index)
            entry.setCaption(caption);
    return 0;
}

std::string TPanelBase::GetValueCaption(int index) const
{
    for (const TValueDesc& entry : Values)
        if (entry.vIX == index)
            return entry.getCaption();
    return std::string();
}

// --- Navigation ----------------------------------------------------------------

void TPanelBase::RemoveButton(TActionElement* element)
{
    for (auto it = mpButtons.begin(); it != mpButtons.end(); ++it)
        if (*it == element) {
            // Erasing makes the iterator invalid, so the loop must end here. The element itself is
            // not deleted, just taken out of the navigation.
            mpButtons.erase(it);
            return;
        }
}

gcn::Widget* TPanelBase::GetCurrentFocusedWidget()
{
    gcn::FocusHandler* handler = _getFocusHandler();
    return handler ? handler->getFocused() : nullptr;
}

// Maps the keys of the button keyboard to the panel: two move the highlight, one presses the
// highlighted button and two move a highlighted slider. A panel with no buttons answers none of
// them.
void TPanelBase::action(const gcn::ActionEvent& actionEvent)
{
    const int n = static_cast<int>(mpButtons.size());
    if (n == 0)
        return;
    const std::string& id = actionEvent.getId();
    auto selectable = [&](int index) { return mpButtons[index] != nullptr && mpButtons[index]->IsSelectable(); };
    // Highlight index may have been set out of range by a derived panel.
    const int base = ((idxHighlight % n) + n) % n;
    // Searches backwards, wrapping round. With 5 buttons and the highlight on 1 it tries 0, 4, 3,
    // 2 and stops at the first that can be selected; if none can, the highlight stays.
    if (id == "btnPayout") {
        for (int k = n - 1; k >= 1; --k)
            if (selectable((base + k) % n)) {
                SetHighlightedButton((base + k) % n);
                return;
            }
        return;
    }
    // The same search forwards: from 1 of 5 it tries 2, 3, 4, 0.
    if (id == "btnGameSelect") {
        for (int k = 1; k <= n - 1; ++k)
            if (selectable((base + k) % n)) {
                SetHighlightedButton((base + k) % n);
                return;
            }
        return;
    }
    if (id == "btnAutoSpin") {
        // Passed on under another id through the virtual action(), so a derived panel handles this
        // key exactly as it handles btnClear.
        gcn::ActionEvent clear(this, "btnClear");
        action(clear);
        return;
    }
    // Checks the highlight as it stands, not the wrapped value used for moving: with an index out
    // of range no button is pressed.
    if (idxHighlight < 0 || idxHighlight >= n || mpButtons[idxHighlight] == nullptr)
        return;
    TActionElement* element = mpButtons[idxHighlight];
    if (id == "btnSpin") {
        element->DoAction();
        return;
    }
    if (element->actionType != "slider")
        return;
    int direction = 0;
    if (id == "btnGambleBlack")
        direction = 1;
    else if (id == "btnGambleRed")
        direction = -1;
    // On this flavour the two keys work the other way round, so black steps by -1 and red by 1.
    if (tavik_sdl2::TerminalFlavour == tavik_sdl2::FYO_FLAVOUR)
        direction = -direction;
    if (direction != 0)
        element->OnNextPageButton(direction);
}

// --- Showing and hiding ------------------------------------------------------

void TPanelBase::DeferToDrawWhileAlive(const std::function<void()>& step, bool evenIfAlreadyInDraw)
{
    // With no application there is no draw thread to wait for, so the step runs at once in the
    // caller.
    if (pApp == nullptr) {
        step();
        return;
    }
    // The step is tied to mLife, which the destructor ends, so that a panel deleted in the
    // meantime is not touched by it.
    pApp->DeferToDraw(mLife.Guard(step), evenIfAlreadyInDraw);
}

void TPanelBase::setVisible(bool visible)
{
    // Hidden outright while fading in: a hidden panel runs no fade logic,
    // so the fade ends here, or its flag would refuse every later Show (the
    // operator menu left for a page while it faded in never opened again).
    if (!visible && mFadingIn) {
        // Alpha goes back to full as well, or a value from the middle of the fade would remain
        // with the hidden panel.
        mFadeAnimation.reset();
        mFadingIn = false;
        Alpha = 255;
    }
    gcn::Widget::setVisible(visible);
    if (visible && !isVisible())
        Show();
}

int TPanelBase::Show()
{
    // A second call while the panel is open or fading in does nothing, so the remembered focus and
    // the modal request are not repeated.
    if (isVisible() || mFadingIn)
        return 0;
    // Clear from the moment it is visible: until the deferred fade starts
    // the panel must not read (or draw) as faded in whole.
    Alpha = 0;
    DeferToDrawWhileAlive([this] { fadeIn(); });
    if (requestGuichanModalFocusOverPlayboard && pApp != nullptr)
        pApp->GenerateAction("requestGUICHAN_MODAL_FOCUS", nullptr, tavik_sdl2::ACTION_ANY);
    // Has to be read before the focus moves below. OnFadeOutEnd() gives the focus back to this
    // widget.
    mFocusBeforeShow = _getFocusHandler() != nullptr ? _getFocusHandler()->getFocused() : nullptr;
    gcn::Widget::setVisible(true);
    requestMoveToTop();
    if (pMenuKeyboard != nullptr && pMenuKeyboard->getParent() == getParent())
        pMenuKeyboard->requestMoveToTop();
    if (pDefaultFocused != this && pDefaultFocused != nullptr && pDefaultFocused->isFocusable()) {
        if (pDefaultFocused->_getFocusHandler() != nullptr)
            pDefaultFocused->requestFocus();
        // Removing before adding keeps the panel registered once, however often it is shown;
        // otherwise one press would arrive several times.
        pDefaultFocused->removeActionListener(this);
        pDefaultFocused->addActionListener(this);
        pDefaultFocused->removeKeyListener(this);
        pDefaultFocused->addKeyListener(this);
    } else if (_getFocusHandler() != nullptr) {
        requestFocus();
    }
    // The language may have changed while the panel was hidden, so the captions are set again on
    // each opening.
    OnMenuLanguageChange();
    return 0;
}

int TPanelBase::Hide()
{
    // The panel stays visible during the fade and is hidden by OnFadeOutEnd(), so the flag is
    // needed to recognise a second call.
    if (!isVisible() || mFadingOut)
        return 0;
    if (requestGuichanModalFocusOverPlayboard && pApp != nullptr)
        pApp->GenerateAction("releaseGUICHAN_MODAL_FOCUS", nullptr, tavik_sdl2::ACTION_ANY);
    // Under way from now: a second Hide before the draw thread starts the
    // fade must not release the modal focus again.
    mFadingOut = true;
    DeferToDrawWhileAlive([this] { fadeOut(); });
    return 0;
}

void TPanelBase::StartFade(bool out)
{
    const long now = static_cast<long>(tavik_sdl2::GetTicks());
    long start = now;
    // A fade turned round goes on from the opacity reached.
    if (mFadeAnimation.state(now) == tavik_sdl2::ASTATE_RUNNING)
        start = now - (kFadeMs - mFadeAnimation.elapsedMs(now));
    mFadeAnimation.setReverse(out);
    mFadeAnimation.start(start);
}

void TPanelBase::fadeIn()
{
    // The hook runs first because it calls OnShow(). StartFade() reads the clock afterwards, so
    // time spent there is not taken from the fade.
    OnFadeInStart();
    StartFade(false);
}

void TPanelBase::fadeOut()
{
    OnFadeOutStart();
    StartFade(true);
}

void TPanelBase::OnFadeInStart()
{
    // Sets the flags for this direction and clears the opposite one, as a fade-out may still have
    // been under way.
    Alpha = 0;
    mFadingIn = true;
    mFadingOut = false;
    OnShow();
}

void TPanelBase::OnFadeInEnd()
{
    // The state is final before the hooks run, so AfterShow() finds a fully opaque panel and may
    // already call Hide().
    Alpha = 255;
    mFadingIn = false;
    AfterShow();
    _AfterShow();
}

void TPanelBase::OnFadeOutStart()
{
    Alpha = 255;
    mFadingOut = true;
    mFadingIn = false;
    OnHide();
}

void TPanelBase::OnFadeOutEnd()
{
    // Read before the panel is hidden on the next line, since afterwards it would always be false.
    // A panel already hidden by other means does not pull the focus to itself.
    const bool giveFocusBack = isVisible() && getParent() != nullptr;
    gcn::Widget::setVisible(false);
    gcn::Widget* before = mFocusBeforeShow;
    mFocusBeforeShow = nullptr;
    // Walks from a widget up through its parents. It refuses one that lies within this panel or
    // under anything hidden, where the focus would be lost from view.
    const auto shown = [this](const gcn::Widget* w) {
        for (; w != nullptr; w = w->getParent())
            if (w == this || !w->isVisible())
                return false;
        return true;
    };
    // The remembered widget may have been deleted while the panel was open, so widgetExists() has
    // to come before any call on it. If it cannot take the focus, the parent gets it.
    if (giveFocusBack && before != nullptr && gcn::Widget::widgetExists(before) && before->isFocusable() &&
        before->_getFocusHandler() != nullptr && shown(before))
        before->requestFocus();
    else if (giveFocusBack && getParent()->_getFocusHandler() != nullptr)
        getParent()->requestFocus();
    Alpha = 0;
    mFadingOut = false;
    // Runs last, when the panel is hidden, the flags are clear and the focus has moved, so a
    // derived panel may open another one from here.
    AfterHide();
}

void TPanelBase::selectionLogic()
{
    // A fade advances on visible panels alone, which is why setVisible() has to end a fade-in
    // itself when it hides the panel.
    if (!isVisible())
        return;
    const long now = static_cast<long>(tavik_sdl2::GetTicks());
    const tavik_sdl2::EAnimationState state = mFadeAnimation.state(now);
    if (state == tavik_sdl2::ASTATE_RUNNING) {
        Alpha = mFadeAnimation.intValue(now);
    } else if (state == tavik_sdl2::ASTATE_COMPLETED) {
        // Reset before the end hooks run, so each fade ends once and a new fade started from a
        // hook is not wiped out. The direction is read after the reset and must survive it.
        mFadeAnimation.reset();
        if (mFadeAnimation.reverse())
            OnFadeOutEnd();
        else
            OnFadeInEnd();
    }
}

void TPanelBase::drawLogic(gcn::Graphics* graphics)
{
    // Alpha is brought up to date before the children's logic, so the whole panel works with this
    // frame's opacity.
    selectionLogic();
    TStyleContainer::drawLogic(graphics);
}

int TPanelBase::foldLook(uint64_t& hash) const
{
    int report = TStyleContainer::foldLook(hash);
    // Opacity belongs to the look: a change in Alpha changes the hash even if no child has
    // changed. While a fade runs the report is at least LOOK_MOVING, because the next frame will
    // differ.
    foldValue(hash, Alpha);
    if (mFadeAnimation.state(static_cast<long>(tavik_sdl2::GetTicks())) == tavik_sdl2::ASTATE_RUNNING)
        report = std::max(report, static_cast<int>(LOOK_MOVING));
    return report;
}

void TPanelBase::draw(gcn::Graphics* graphics)
{
    const int outer = graphics->getAlpha();
    // Multiplies the panel's opacity with the one already set, so a panel inside a fading parent
    // fades with it. Alpha 128 under an outer 128 gives 64. The outer value is put back afterwards
    // for whatever is drawn next.
    graphics->setAlpha(static_cast<int>(Alpha * (outer / 255.0)));
    TStyleContainer::draw(graphics);
    graphics->setAlpha(outer);
}
