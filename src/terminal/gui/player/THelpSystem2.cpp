/*
 * Shows help pages cut from one long picture and lets the player leaf through them by keys,
 * buttons or swipes. Showing the component loads the picture of the current language, cuts it into
 * one texture per page and drops the decoded picture. The place in the strip is kept in pixels:
 * SwipePosition is what is shown, SwipeOffset where the next drag starts. Ioctl turns input into
 * jumps, drags or a timed slide, and draw() moves the slide along and ends it. A SwipeReleaseTS
 * other than 0 means that a slide is running.
 */
#include "terminal/gui/player/THelpSystem2.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "terminal/gui/system/InputEvents.h"
#include "MyUtilsImages.h"
#include "TActionAdapters.h"
#include "TAnyGameClient.h"
#include "TAppGuiModule.h"
#include "TApplication.h"
#include "TLangMessages.h"
#include "TLogManager.h"
#include "Ticks.h"
#include "TSwipeData.h"

using namespace tavik_sdl2;

// False for a flavour without areas of its own; Ioctl then falls back to the corner keys.
bool THelpSystem2::AreasOf(int flavour, Areas& areas)
{
    switch (flavour) {
    case TRIVEXA_FLAVOUR: areas = {{1156, 1275, 407, 688}, {517, 755, 1, 111}, {19, 138, 407, 688}}; return true;
    case UDN_FLAVOUR: areas = {{1779, 1893, 869, 983}, {904, 1018, 12, 126}, {28, 142, 869, 983}}; return true;
    case KORVA_FLAVOUR:
    case MORVELT_FLAVOUR: areas = {{1002, 1198, 932, 1023}, {1415, 1541, 949, 1006}, {724, 920, 932, 1023}}; return true;
    case NARO2_FLAVOUR: areas = {{682, 879, 904, 993}, {1072, 1269, 908, 997}, {404, 601, 905, 994}}; return true;
    default: return false;
    }
}

namespace {

// A missing application, parameter or value all give 0, which LoadLangImage treats as an unusable
// page size.
int ParamInt(const char* name)
{
    TAppParam* p = pApp != nullptr ? pApp->GetParam(name, 15) : nullptr;
    return p != nullptr && !p->IsNull() ? static_cast<int>(p->AsInteger(0)) : 0;
}

void Play(const char* sound)
{
    if (pApp != nullptr)
        pApp->PlaySound(sound, 0);
}

} // namespace

THelpSystem2::THelpSystem2(SDL_Renderer* renderer, int x, int y, int w, int h, const std::string& name)
    : TGuiComponent(renderer, x, y, w, h, name)
{
    _setVisible(false);
}

THelpSystem2::~THelpSystem2()
{
    ReloadDisplay(true);
    if (pHelpSurface != nullptr)
        SDL_FreeSurface(pHelpSurface);
}

int THelpSystem2::Load(void*)
{
    // Matches no language, so the first show loads the pages.
    CurrentLang = -1;
    SwipePosition = SwipeOffset = 0;
    SwipeReleaseTS = 0;
    pClient = nullptr;
    if (pApp == nullptr)
        return -1;
    // Each listener gets an adapter of its own bound to this object; Unload takes them all off
    // again by that relation.
    auto handler = [this](void (THelpSystem2::*member)()) {
        return new TahMember<THelpSystem2, void>(this, member, TActionHandler::ahtExecuteEndless);
    };
    pApp->AddActionListener("ShowHelp", handler(&THelpSystem2::ActionShow), ACTION_DRAW);
    pApp->AddActionListener("OnAdminKeyIn", handler(&THelpSystem2::ActionHide), ACTION_DRAW);
    pApp->AddActionListener("SACloseBetsEnter", handler(&THelpSystem2::HideOnlyIfBets), ACTION_DRAW);
    pApp->AddActionListener("SACalculateWinsCreate", handler(&THelpSystem2::HideOnlyIfBets), ACTION_DRAW);
    pLangMessages = dynamic_cast<TLangMessages*>(pApp->GetModuleByName("LangMessages1"));
    if (pLangMessages == nullptr)
        return -1;
    ScreenW = ParamInt("ScreenW");
    ScreenH = ParamInt("ScreenH");
    // The pages are decoded when the help is first shown (on the draw
    // thread, before its first frame): the start does not pay for them.
    _Hide();
    return 0;
}

int THelpSystem2::Unload()
{
    // Taken out of the GUI and off the actions first, so that neither reaches the component
    // through them while its textures go.
    if (pApp != nullptr && pApp->GUI() != nullptr)
        pApp->GUI()->RemoveComponent(this, false);
    if (pApp != nullptr)
        pApp->UnregisterAllActionHandlersByRelatedObject(this, true);
    ReloadDisplay(true);
    pHelpTextures.clear();
    if (pHelpSurface != nullptr)
        SDL_FreeSurface(pHelpSurface);
    // The destructor frees the surface as well if it is set, so the pointer must be cleared here.
    pHelpSurface = nullptr;
    return 0;
}

// Names are tried in order and the first that loads wins. For language 5 with the double zero:
// 00_Help_5 in three formats, then the 00_ files of language 11, and only then Help_5. So a
// double-zero page in the fallback language goes before a single-zero page in the player's own.
int THelpSystem2::LoadLangImage(int language, int slideW, int slideH)
{
    SlideW = slideW;
    SlideH = slideH;
    const std::string folder = MyUtils::ImageDir();
    const std::string id = std::to_string(language);
    std::vector<std::string> names;
    auto family = [&](const std::string& prefix) {
        for (const char* ext : {".png", ".jpg", ".bmp"})
            names.push_back(prefix + "Help_" + id + ext);
        names.push_back(prefix + "Help_11.png");
        names.push_back(prefix + "Help_11.jpg");
        names.push_back(prefix + "Help11.jpg");
        names.push_back(prefix + "Help11.bmp");
    };
    if (ParamInt("IS_DOUBLE_ZERO") != 0)
        family("00_");
    family("");
    SDL_Surface* loaded = nullptr;
    for (const std::string& name : names) {
        loaded = IMG_Load((folder + name).c_str());
        if (loaded != nullptr)
            break;
    }
    if (loaded == nullptr) {
        logman::WriteLog(0x206, 0, "Can not load help file for lang_id=%d", language);
        SlidesCount = 0;
        return -1;
    }
    // The textures must be destroyed before assign() below overwrites their pointers.
    ReloadDisplay(true);
    if (pHelpSurface != nullptr)
        SDL_FreeSurface(pHelpSurface);
    pHelpSurface = loaded;
    CurrentLang = language;
    SlidesCount = 0;
    if (slideW > 0 && slideH > 0) {
        // A picture as high as a page is a row of pages, one as wide as a page is a column. With
        // pages of 1280 x 1024 a picture of 6400 x 1024 gives 5 side by side, and 1280 x 3072
        // gives 3 stacked. Any other size gives no page and fails.
        if (loaded->h == slideH) {
            mStacked = false;
            SlidesCount = loaded->w / slideW;
        } else if (loaded->w == slideW) {
            mStacked = true;
            SlidesCount = loaded->h / slideH;
        }
    }
    if (SlidesCount < 1) {
        SlidesCount = 0;
        return -1;
    }
    // Only empty places so far; ReloadDisplay(false) cuts the pages into them.
    pHelpTextures.assign(SlidesCount, nullptr);
    return 0;
}

SDL_Texture* THelpSystem2::GetSlideFromImage(int index)
{
    SDL_Renderer* renderer = GetRenderer();
    if (pHelpSurface == nullptr || renderer == nullptr)
        return nullptr;
    // The slide's texture straight from the strip's pixels: no slide-sized
    // picture in between.
    const int x = mStacked ? 0 : index * SlideW;
    const int y = mStacked ? index * SlideH : 0;
    SDL_Texture* texture = TAppGuiModule::TextureFromSurface(pHelpSurface, x, y, SlideW, SlideH);
    if (texture == nullptr)
        return nullptr;
    // Pages are copied as opaque pictures, whatever alpha the file holds.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    return texture;
}

// Destroys the page textures but keeps their places in the list. Unless destroyOnly is set it then
// cuts them anew, which works only straight after LoadLangImage, while the decoded picture is
// still there.
int THelpSystem2::ReloadDisplay(bool destroyOnly)
{
    for (SDL_Texture*& texture : pHelpTextures) {
        if (texture != nullptr)
            SDL_DestroyTexture(texture);
        texture = nullptr;
    }
    if (destroyOnly)
        return 0;
    for (int i = 0; i < SlidesCount && i < static_cast<int>(pHelpTextures.size()); ++i)
        pHelpTextures[i] = GetSlideFromImage(i);
    // Cut: the decoded strip (every slide again) is not kept beside them;
    // the next cut reads the file again.
    if (pHelpSurface != nullptr)
        SDL_FreeSurface(pHelpSurface);
    pHelpSurface = nullptr;
    SwipePosition = 0;
    SwipeOffset = 0;
    MarkChanged();
    return 0;
}

void THelpSystem2::ActionShow()
{
    Show();
}

void THelpSystem2::ActionHide()
{
    Hide();
}

void THelpSystem2::Show()
{
    if (isVisible())
        return;
    if (pApp != nullptr)
        pApp->GenerateAction("HideLadyWindow", nullptr, ACTION_ANY);
    TGuiComponent::Show();
}

void THelpSystem2::Hide()
{
    if (isVisible())
        TGuiComponent::Hide();
}

// The way out by the player's own keys, and the state Load leaves behind. It raises the
// counterpart of the action that Show raises; Hide does not.
void THelpSystem2::_Hide()
{
    TGuiComponent::Hide();
    if (pApp != nullptr)
        pApp->GenerateAction("ShowLadyWindow", nullptr, ACTION_ANY);
}

// The game client is looked up at the first call and then remembered. A player without a bet can
// go on reading while the round closes.
void THelpSystem2::HideOnlyIfBets()
{
    if (pClient == nullptr && pApp != nullptr)
        pClient = dynamic_cast<TAnyGameClient*>(pApp->GetModuleByName("GameClient1"));
    if (pClient != nullptr && pClient->GetBetCredit() > 0)
        Hide();
}

void THelpSystem2::onShow()
{
    SwipePosition = 0;
    SwipeReleaseTS = 0;
    // 11 is also the language whose files LoadLangImage falls back to.
    ShowHelp(pLangMessages != nullptr ? pLangMessages->CurrentLanguageID.load() : 11);
}

void THelpSystem2::onHide()
{
    Play("menu_back.wav");
}

// The same language with pages at hand only goes back to the first page. Otherwise the file is
// read again, and if that fails the old textures are destroyed, so no page of another language is
// left on screen.
int THelpSystem2::ShowHelp(int language)
{
    // Pages not made yet (the first show) are loaded whatever the language.
    if (language == CurrentLang && !pHelpTextures.empty()) {
        FirstHelp();
        return 0;
    }
    if (LoadLangImage(language, ScreenW, ScreenH) == 0)
        ReloadDisplay(false);
    else
        ReloadDisplay(true);
    return 0;
}

void THelpSystem2::FirstHelp()
{
    SwipePosition = 0;
    SwipeOffset = 0;
    Play("menu_select.wav");
    MarkChanged();
}

int THelpSystem2::NextHelp()
{
    const int w = getWidth();
    // Pages count from 0: with 4 pages of width 1280 the position 2560 is page 2 and may move on
    // to 3840, where it stops.
    if (w <= 0 || SwipePosition / w >= SlidesCount - 1)
        return 0;
    SwipePosition += w;
    // Moves along with the position, otherwise the next drag would start from the page before.
    SwipeOffset += w;
    Play("menu_select.wav");
    MarkChanged();
    return 1;
}

int THelpSystem2::PrevHelp()
{
    const int w = getWidth();
    if (SwipePosition < w)
        return 0;
    SwipePosition -= w;
    SwipeOffset -= w;
    Play("menu_select.wav");
    MarkChanged();
    return 1;
}

// The strip position at the part t of the slide, 0 at release and 1 at the end. The three curves
// all start at the release position and end on a page edge; Ioctl picks the speed, duration and
// factor to make that so.
double THelpSystem2::GetCurrentOffset(double t)
{
    const int w = std::max<int>(getWidth(), 1);
    const double P = SwipePosition;
    const double D = SwipeDurationTS / 1000.0;
    const double V = SwipeVelocity;
    const double F = SwipeFallofFactor;
    if (V == 0) {
        // A slow release settles on the nearer page with a smooth start and stop. With w 1000 and
        // position 1300, a is 300 and the travel -300; at 1700 the travel would be +300.
        const int a = ((SwipePosition % w) + w) % w;
        const double travel = a > w / 2 ? w - a : -a;
        return std::round(P + travel * (1 - std::cos(M_PI * t)) / 2);
    }
    if (F < 0)
        return P - V * D * (1 - std::pow(1 - t, 1 - F)) / (1 - F);
    // The division by F holds because Ioctl picks this curve only for factors above 0; the
    // borderline case gets -1 and the curve above.
    return P + V * F * D * t * ((1 / F - 1) * t / 2 + t * t / 3 - 1 / F);
}

int THelpSystem2::Ioctl(unsigned int id, unsigned long param)
{
    // A hidden help takes no input, so everything passes on to others.
    if (!isVisible())
        return 0;
    if (id != IOCTL_SDL_EVENT || param == 0) {
        std::printf("not AIOCTL_HANDLE_SDL_EVENT\n");
        return 0;
    }
    const SDL_Event& event = *reinterpret_cast<const SDL_Event*>(param);
    // During a slide clicks and keys turn no page; they end at the last line, which still claims
    // pointer and button events.
    const bool animating = SwipeReleaseTS != 0;
    if (event.type == SDL_MOUSEBUTTONUP && !animating) {
        const int x = event.button.x, y = event.button.y;
        Areas areas{};
        if (AreasOf(TerminalFlavour, areas)) {
            if (areas.next.Holds(x, y))
                NextHelp();
            else if (areas.close.Holds(x, y))
                _Hide();
            else if (areas.previous.Holds(x, y))
                PrevHelp();
        } else if (kCornerKeys.next.Holds(x, y)) {
            // The order settles overlaps: next goes before the closing strip at the bottom, and
            // that strip before previous and first.
            NextHelp();
        } else if (y >= kCornerCloseFromY) {
            _Hide();
        } else if (kCornerKeys.previous.Holds(x, y)) {
            PrevHelp();
        } else if (kCornerKeys.first.Holds(x, y)) {
            FirstHelp();
        }
        return 1;
    }
    if (event.type == SDL_USEREVENT) {
        const Sint32 code = event.user.code;
        // The code is a set of bits, so all bits of the kind are compared and others may be set
        // too.
        if ((code & inputcode::SWIPE) == inputcode::SWIPE) {
            auto* swipe = static_cast<TSwipeData*>(event.user.data1);
            if (swipe == nullptr)
                return 1;
            const int w = std::max<int>(getWidth(), 1);
            const int M = w * std::max(SlidesCount - 1, 0);
            const int dx = swipe->StartDiff.x;
            const double vx = swipe->Velocity.x;
            if (swipe->Direction == TSwipeData::LEFT || swipe->Direction == TSwipeData::RIGHT) {
                // Movements up to 29 pixels do not drag. Beyond that the strip follows the finger
                // from where the drag began: offset 1280 and dx -200 give 1480, held between the
                // first page and the last.
                if (std::abs(dx) > 29)
                    SwipePosition = std::clamp(SwipeOffset - dx, 0, M);
                MarkChanged();
            } else if (swipe->Direction == TSwipeData::START && animating) {
                // A new touch catches the strip in mid-slide: it stops where it is now, and the
                // drag goes on from there.
                const double t = std::min(1.0, static_cast<double>(GetTicks() - SwipeReleaseTS) /
                                                   std::max<uint32_t>(SwipeDurationTS, 1));
                SwipePosition = SwipeOffset = std::clamp(static_cast<int>(std::lround(GetCurrentOffset(t))), 0, M);
                SwipeReleaseTS = 0;
            } else if (swipe->Direction == TSwipeData::STOP) {
                // Distances to the page edges on either side: position 1300 with w 1000 gives L =
                // -300 and R = 700. Exactly on a page L is 0 and R a full width.
                const int L = -(((SwipePosition % w) + w) % w);
                const int R = w + L;
                SwipeDurationTS = 0;
                // A quick swipe goes on in its direction however short the drag was; a finger
                // moving right brings the page on the left. Anything slower settles on the nearer
                // page.
                if (static_cast<int32_t>(swipe->EndTS - swipe->StartTS) > 10 && std::abs(vx) > 100) {
                    SwipeVelocity = vx;
                    const double d = vx > 0 ? L : R;
                    // No slide past the first or last page, nor one of length 0, which the
                    // divisions below could not take; the duration then stays 0.
                    if (SwipePosition + d >= 0 && SwipePosition + d <= M && d != 0) {
                        // A full page takes 1.5 seconds, a part of it accordingly less. With w
                        // 1000, position 1300 and speed 2000, d is -300 and s 0.45; the test gives
                        // 1.5, so the factor is -2 and the curve travels 2000 * 0.45 / 3 = 300,
                        // right onto page 1.
                        const double s = 1.5 * std::abs(d) / w;
                        SwipeDurationTS = static_cast<uint32_t>(std::lround(s * 1000));
                        if (std::abs(vx * s / (2 * d)) < 1)
                            SwipeFallofFactor = 6 * (std::abs(d / (vx * s)) - 0.5);
                        else
                            SwipeFallofFactor = -(std::abs(vx * s / d) - 1);
                    }
                } else {
                    SwipeVelocity = 0;
                    SwipeDurationTS = static_cast<uint32_t>(
                        std::lround(1500.0 * std::min(std::abs(L), std::abs(R)) / w));
                }
                // 0 stands for no slide, so a clock that reads 0 is stored as 1.
                SwipeReleaseTS = SwipeDurationTS > 0 ? std::max<uint32_t>(GetTicks(), 1) : 0;
            }
            return 1;
        }
        if ((code & inputcode::KEY_PRESS) == inputcode::KEY_PRESS && !animating) {
            // The two pointers carry plain numbers here, the key's column and row, and must not be
            // followed.
            const intptr_t column = reinterpret_cast<intptr_t>(event.user.data1);
            const intptr_t row = reinterpret_cast<intptr_t>(event.user.data2);
            auto at = [&](intptr_t c, intptr_t r) { return column == c && row == r; };
            if (at(214, 214) || at(226, 226) || at(11, 7))
                NextHelp();
            else if (at(212, 212) || at(210, 210) || at(15, 7))
                PrevHelp();
            else if (at(218, 218) || at(110, 110))
                _Hide();
            return 1;
        }
    }
    return IsPointerOrButtonEvent(event) ? 1 : 0;
}

void THelpSystem2::draw()
{
    SDL_Renderer* renderer = GetRenderer();
    if (!isVisible() || renderer == nullptr || pHelpTextures.empty())
        return;
    const int w = std::max<int>(getWidth(), 1);
    const int h = getHeight();
    const int M = w * std::max(SlidesCount - 1, 0);
    int position = SwipePosition;
    if (SwipeReleaseTS != 0) {
        const double t = std::min(1.0, static_cast<double>(GetTicks() - SwipeReleaseTS) /
                                           std::max<uint32_t>(SwipeDurationTS, 1));
        position = std::clamp(static_cast<int>(std::lround(GetCurrentOffset(t))), 0, M);
        if (t >= 1.0) {
            // The end is rounded to a whole page, so that no rounding error of the curve stays,
            // and the next drag starts there.
            SwipePosition = static_cast<int>(std::lround(static_cast<double>(position) / w)) * w;
            SwipeOffset = SwipePosition;
            SwipeReleaseTS = 0;
            position = SwipePosition;
        }
    }
    int index = position / w;
    // Begins with the page cut off at the left edge and goes on until the width is filled:
    // position 1300 with w 1000 draws page 1 at -300 and page 2 at 700. A page without a texture
    // leaves its place empty and does not shift the others.
    for (int x = -(position % w); x < w && index < static_cast<int>(pHelpTextures.size()); x += w, ++index) {
        if (pHelpTextures[index] == nullptr)
            continue;
        SDL_Rect target = {getX() + x, getY(), w, h};
        SDL_RenderCopy(renderer, pHelpTextures[index], nullptr, &target);
    }
}
