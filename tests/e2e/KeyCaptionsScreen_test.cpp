// Key captions read back from the whole station's screen as a player sees
// them: NARO's language, lock and help keys still readable when greyed by a
// lock, TRIVEXA's bet mode key written as large as the keys beside it.
#include "e2e/NaroPeruxTrivexaStyles.h"

#include <algorithm>
#include <map>
#include <string>

#include "support/LayoutRules.h"
#include "support/PlayerScreenReading.h"
#include "support/ScreenPicture.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleRadioButton.h"
#include "terminal/gui/styles/TBottomPanel.h"

namespace station_test {
namespace {

SDL_Color ColourOf(Uint32 argb)
{
    return SDL_Color{static_cast<Uint8>(argb >> 16), static_cast<Uint8>(argb >> 8), static_cast<Uint8>(argb), 255};
}

// The key's face: the most common colour inside its frame.
Uint32 FaceOf(const SDL_Surface* screen, const SDL_Rect& inside)
{
    std::map<Uint32, int> count;
    for (int y = inside.y; y < inside.y + inside.h; ++y)
        for (int x = inside.x; x < inside.x + inside.w; ++x)
            ++count[PictureAt(screen, x, y) & 0xFFFFFF];
    return std::max_element(count.begin(), count.end(), [](const auto& a, const auto& b) {
               return a.second < b.second;
           })->first;
}

// A caption's pixel: it stands out from the key's face by a readable contrast.
bool Ink(const SDL_Surface* screen, int x, int y, const SDL_Color& face)
{
    return layout::ContrastRatio(ColourOf(PictureAt(screen, x, y)), face) >= layout::kReadableContrast;
}

// The caption's readable pixels inside the key's frame.
int ReadablePixels(const SDL_Surface* screen, const SDL_Rect& key)
{
    const SDL_Rect inside{key.x + 4, key.y + 4, key.w - 8, key.h - 8};
    const SDL_Color face = ColourOf(FaceOf(screen, inside));
    int n = 0;
    for (int y = inside.y; y < inside.y + inside.h; ++y)
        for (int x = inside.x; x < inside.x + inside.w; ++x)
            n += Ink(screen, x, y, face) ? 1 : 0;
    return n;
}

// The height of a caption's letters: from its first row with ink to its last.
int InkHeight(const SDL_Surface* screen, const SDL_Rect& key)
{
    const SDL_Color face = ColourOf(FaceOf(screen, key));
    int top = -1, bottom = -1;
    for (int y = key.y; y < key.y + key.h; ++y)
        for (int x = key.x; x < key.x + key.w; ++x)
            if (Ink(screen, x, y, face)) {
                top = top < 0 ? y : top;
                bottom = y;
                break;
            }
    return top < 0 ? 0 : bottom - top + 1;
}

class KeyCaptionsScreen : public StyleScreenFixture {};

// Locked by the player's two touches, every key is greyed; the language's,
// the lock's and the help's captions still stand out from their grey faces.
TEST_P(KeyCaptionsScreen, TheGreyedKeysOfALockedStationStayReadable)
{
    Play([&](StationUnderTest& station) {
        const auto locked = [&] { return Panel(station)->pLockOverlay->isVisible() && !Panel(station)->isEnabled(); };
        ASSERT_TRUE(WaitForStation([&] {
            if (OnDraw<bool>(station, locked))
                return true;
            const SDL_Point lock = Find(station, [&] { return Panel(station)->pBtnLock; });
            if (lock.x >= 0)
                Touch(lock);
            WaitFor([&] { return OnDraw<bool>(station, [&] { return Panel(station)->lockPending || locked(); }); });
            return false;
        }));
        const auto keys = OnDraw<std::map<std::string, SDL_Rect>>(station, [&] {
            TBottomPanel* panel = Panel(station);
            return std::map<std::string, SDL_Rect>{{"language", DrawnArea(panel->pLang)},
                                                   {"lock", DrawnArea(panel->pBtnLock)},
                                                   {"help", DrawnArea(panel->pbtnHelp)}};
        });
        ScreenPicture screen = Screen(station, locked);
        ASSERT_TRUE(screen);
        Keep(screen, "locked-keys");
        // The keys' thin letters: a few whole pixels in each stroke.
        for (const auto& [name, key] : keys)
            EXPECT_GE(ReadablePixels(screen.get(), key), 10) << name;
        OnLogic(station, [&] { station.pClient->Lock.UnlockID(TBottomPanel::USER_LOCK_ID); });
    });
}

INSTANTIATE_TEST_SUITE_P(Naro, KeyCaptionsScreen, ::testing::Values(kNaroPeruxTrivexaStyles[0]), StyleName);

// The bet mode key's caption as tall as its neighbour's in the row below the
// board ("paint" and "orphans" each reach from an ascender to a "p").
class RowCaptionsScreen : public StyleScreenFixture {};

TEST_P(RowCaptionsScreen, TheBetModeCaptionIsAsLargeAsTheKeysBesideIt)
{
    Play([&](StationUnderTest& station) {
        const auto keys = OnDraw<std::pair<SDL_Rect, SDL_Rect>>(station, [&] {
            TBottomPanel* panel = Panel(station);
            return std::make_pair(DrawnArea(panel->pBtnBetMode), DrawnArea(ByAction(panel, "btnOrphans")));
        });
        ScreenPicture screen = Screen(station);
        ASSERT_TRUE(screen);
        Keep(screen, "row-captions");
        const int mode = InkHeight(screen.get(), keys.first);
        const int orphans = InkHeight(screen.get(), keys.second);
        ASSERT_GT(orphans, 0);
        EXPECT_GE(mode * 10, orphans * 9) << "bet mode " << mode << " px, orphans " << orphans << " px";
    });
}

INSTANTIATE_TEST_SUITE_P(Trivexa, RowCaptionsScreen, ::testing::Values(kNaroPeruxTrivexaStyles[3]), StyleName);

} // namespace
} // namespace station_test
