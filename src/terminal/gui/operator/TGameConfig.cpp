/*
 * Builds one tab of sliders and buttons per game source, stores what the operator sets and pushes
 * volumes to the machines behind the sources. OnShow has Init throw the old controls away and
 * build new slots from the source list, then reads which preset was last loaded and refreshes the
 * values. From then on logic decides what is visible and enabled, from the selected tab and the
 * key's rights, while action turns button events into preset scripts or tab changes. The slots and
 * mSelectedRNG are the shared state: nearly every method reads them, so they must be built before
 * anything else runs. A wheel volume is tried through mVolumeDue, which logic polls; saving
 * applies the volumes, and hiding puts the stored ones back.
 */
#include "terminal/gui/operator/TGameConfig.h"

#include <algorithm>
#include <cstdio>

#include "TAnyGameClient.h"
#include "TApplication.h"
#include "TDBManager.h"
#include "TLangDescriptor.h"
#include "TLangMessages.h"
#include "TRNGManager.h"
#include "Ticks.h"
#include "calclient/calclient_drv.h"
#include "terminal/keys/TAdminKeySystem.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleConfirmButton2.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/comp/TStyleSlider.h"

using tavik_sdl2::pApp;
using tavik_sdl2::TAppParam;

namespace {

const gcn::Color kWhite(0xFFFFFF);
// Time a wheel's volume slider must rest before the level is tried; each further change starts the
// wait again.
constexpr uint32_t kVolumeDelayMs = 1000;
// Shown on a wheel's tab when its preset marker is outside 1 to 6, and after a save that contained
// changed settings.
const char* const kNotLoaded = "Preset NOT loaded, CUSTOM SETTINGS ARE SELECTED!";

// One choice of a slider: the caption, then the same setting as text and as a number. Num keeps
// text and number in step; the MUTE entry is the one written out by hand, with "00" for 0.
struct Option {
    std::string caption;
    std::string text;
    int value;
};
using Options = std::vector<Option>;

Option Num(const std::string& caption, int value)
{
    return {caption, std::to_string(value), value};
}

// Turns caption and number pairs into options. The numbers need not be seconds: the bets-open
// mode, the interval choice and the speech version use it too, with codes such as -2 or 7.
Options Seconds(std::initializer_list<std::pair<const char*, int>> list)
{
    Options out;
    for (const auto& o : list)
        out.push_back(Num(o.first, o.second));
    return out;
}

// Steps of 100 ms from one bound to the other, both included, so 700 to 1400 gives eight options.
// The stored value stays in milliseconds whatever the caption says.
Options BlowTimes(int from, int to)
{
    Options out;
    for (int ms = from; ms <= to; ms += 100) {
        char caption[32];
        // From one second on the caption has one decimal after a comma: 1500 gives 1500 / 1000 = 1
        // and 500 / 100 = 5, shown as "1,5 sec". The steps are whole hundreds, so nothing is cut
        // off as long as the lower bound is one too.
        if (ms < 1000)
            std::snprintf(caption, sizeof caption, "%d ms", ms);
        else
            std::snprintf(caption, sizeof caption, "%d,%d sec", ms / 1000, (ms % 1000) / 100);
        out.push_back(Num(caption, ms));
    }
    return out;
}

// The options keep the order of the codes in the call, which is the order the operator steps
// through. A code without a case of its own is captioned by its number, so 3 becomes "Speed 3".
Options Speeds(std::initializer_list<int> codes)
{
    Options out;
    for (int c : codes) {
        std::string caption;
        switch (c) {
        case 8: caption = "Random 1-6"; break;
        case 9: caption = "Do not change"; break;
        case 10: caption = "Random 0-7"; break;
        case 11: caption = "Random 1-7"; break;
        case 12: caption = "Random +/- 0,1,2"; break;
        case 13: caption = "Random 4-7"; break;
        case 14: caption = "Random 2-5"; break;
        case 15: caption = "Random 0-3"; break;
        case 17: caption = "Decrease"; break;
        case 18: caption = "Increase"; break;
        default: caption = "Speed " + std::to_string(c);
        }
        out.push_back(Num(caption, c));
    }
    return out;
}

// Sixteen entries, one for each element of WHEEL_VOLUME_LEVELS, in the same order.
// WheelVolumeLevel looks the level up by the position in this list, so an entry added, removed or
// moved here needs the same change in that table.
Options Volumes()
{
    Options out = {{"MUTE", "00", 0}};
    for (int v : {10, 20, 30, 40, 50, 55, 60, 65, 70, 75, 80, 85, 90, 95, 100})
        out.push_back(Num(std::to_string(v), v));
    return out;
}

// The catalogue's languages 0 to 49, lowest id first: the first three
// letters of each one's name.
Options SpeechLanguages()
{
    Options out;
    // Without a catalogue the loop ends at once and the list is empty; InitWheel then declares the
    // setting with an empty default.
    TLangMessages* catalogue = TPanelBase::pLangMessages;
    for (int id = 0; catalogue != nullptr && id < 50; ++id)
        if (TLangDescriptor* language = catalogue->GetDescriptor(id))
            out.push_back(Num(language->LangDescriptorCaption.substr(0, 3), language->LangDescriptorID));
    return out;
}

// Looks a source up by id at the moment of use, so no slot has to keep a pointer to one. An empty
// id matches nothing, which is why loops over the slots can pass unused ones here and get null
// back.
RNGDataPtr Source(const std::string& id)
{
    for (const RNGDataPtr& s : TRNGManager::GetAllRNGs())
        if (s && !id.empty() && s->Instance.ID == id)
            return s;
    return nullptr;
}

// Guards the volume scripts: the source must exist, report "ONLINE" and have a handle. The callers
// read source->pRPC right after this test without checking again.
bool Serviceable(const RNGDataPtr& s)
{
    return s && s->Instance.Status == "ONLINE" && s->pRPC != nullptr;
}

// The handle of the source that is current in TRNGManager, which may be another one than the tab
// being shown. Null when there is none.
void* CurrentHandle()
{
    RNGDataPtr current = TRNGManager::GetCurrent();
    return current ? current->pRPC : nullptr;
}

// A setting of the source under its own id, created with its default.
TAppParam* Declared(const std::string& id, const char* key, const char* def, const char* caption, int mode)
{
    return pApp != nullptr ? pApp->GetOrSetExactParam(id, key, def, caption, "", mode) : nullptr;
}

// Address of the group that belongs to a source. The wheel's preset marker is written and read
// under it, so both sides must build the address through this function.
std::string GroupOf(const std::string& id)
{
    return TAppParam::GetAddressOf(PARAM_GROUP, id);
}

} // namespace

constexpr int TGameConfig::WHEEL_VOLUME_LEVELS[16];

// The position wins over the value: option 5 is captioned 50 and yields 75 from the table. Outside
// the table the value itself is used, cut to the range, so index -1 with value 120 yields 100.
int TGameConfig::WheelVolumeLevel(int index, int value)
{
    if (index >= 0 && index < 16)
        return WHEEL_VOLUME_LEVELS[index];
    return std::clamp(value, 0, 100);
}

TGameConfig::TGameConfig(gcn::Container* parent, int x, int y, int w, int h) : TSetupBase(parent, x, y, w, h)
{
    SaveNeedsRight({RIGHT_PRESETS, RIGHT_ADVANCED});
    SetCaption(MenuText(918, "Game configuration"));
    // OnShow rebuilds the controls and calls Refresh itself at its end, once the sliders exist.
    bSkipRefreshAtShow = true;
    plCbVersion = AddLabel("", 412, h - 94, 390, 20, kWhite);
    plCbVersion->setAlignment(gcn::Graphics::RIGHT);
}

// A preset press leaves a Refresh task that fires 500 ms later with a pointer to this page. It has
// to be withdrawn before the page is gone. The volume trial needs nothing here, since logic polls
// it.
TGameConfig::~TGameConfig()
{
    if (pApp != nullptr)
        pApp->RemoveTimedTasksOf(this);
}

// Without a key system no right is granted, so the controls that depend on rights stay hidden or
// greyed.
bool TGameConfig::HasRight(int right) const
{
    return pAdminKeySystem != nullptr && pAdminKeySystem->KeyHasPermissionFor(static_cast<int16_t>(right), 0);
}

// ---- building --------------------------------------------------------------------------

void TGameConfig::ClearSlot(Slot& slot)
{
    // Takes a widget out of the container before deleting it, so the container is not left with a
    // dangling child. Null is accepted, because a slot may lack a tab and a slider may lack a
    // second label line.
    auto drop = [this](gcn::Widget* w) {
        if (w == nullptr)
            return;
        remove(w);
        delete w;
    };
    // A slider's labels are separate widgets reached through the slider, so they have to go before
    // it does. The timing, blower, volume and demoTime members point at sliders of this same list
    // and must not be deleted a second time.
    for (TStyleSlider* s : slot.selectors) {
        RemoveButton(s);
        drop(s->pLabel);
        drop(s->pLabelLine2);
        drop(s);
    }
    for (TStyleConfirmButton2* b : slot.presets)
        if (b != nullptr)
            RemoveButton(b);
    if (slot.pureRandom != nullptr)
        RemoveButton(slot.pureRandom);
    if (slot.tab != nullptr)
        RemoveButton(slot.tab);
    // The lastPreset label is in this list as well, through Remember, and is therefore freed here
    // and nowhere else.
    for (gcn::Widget* w : slot.widgets)
        drop(w);
    drop(slot.tab);
    // Resets the aliases along with the lists, so that no pointer to a deleted control survives
    // and the slot counts as unused: empty type, empty id, null controls.
    slot = Slot();
}

// Rebuilds the page from the present source list. It may run any number of times, because each run
// first clears the slots of the one before, and it always ends with the first tab selected.
void TGameConfig::Init()
{
    SetCaption(MenuText(918, "Game configuration"));
    mSelectedRNG = 0;
    for (Slot& slot : mSlots)
        ClearSlot(slot);
    // The removed controls leave the list the page saves.
    Params = TSetupParams();
    // A trial still waiting from before the rebuild would act on a slider that has just been
    // deleted and built anew.
    mVolumeDue = 0;

    const std::vector<RNGDataPtr> sources = TRNGManager::GetAllRNGs();
    // With twelve sources and ten slots this gives 2, which OnShow reports; with ten or fewer it
    // gives 0.
    mSourcesLeftOut = std::max(0, static_cast<int>(sources.size()) - SLOTS);
    const int y = tavik_sdl2::TerminalFlavour == tavik_sdl2::NARO2_FLAVOUR ? 55 : 50;
    for (int i = 0; i < SLOTS && i < static_cast<int>(sources.size()); ++i) {
        // A null source leaves its slot empty instead of moving the later ones up, so slot index,
        // tab position and button id go on matching the source's place in the list. Tab 3, for
        // instance, sits at 40 + 140 * 2 = 320 and answers to "btn3".
        if (!sources[i])
            continue;
        Slot& slot = mSlots[i];
        slot.type = sources[i]->Instance.Type;
        slot.id = sources[i]->Instance.ID;
        std::string caption = slot.id;
        // Only the caption loses its underscores; slot.id keeps them, since settings and sources
        // are looked up by the exact id.
        std::replace(caption.begin(), caption.end(), '_', ' ');
        const std::string n = std::to_string(i + 1);
        slot.tab = AddButton("btn" + n, caption, 40 + 140 * i, y, 140, 54, pPanelBigButtons, "[ " + n + " ]", kWhite);
        slot.tab->DrawHighInseadOfNormal = i == 0;
        // A source of any other type gets a tab but no controls. Its volume stays null, which the
        // volume code tests before using it.
        if (slot.type == "WHEEL")
            InitWheel(i, slot.id);
        else if (slot.type == "LADY")
            InitLady(i, slot.id);
    }
}

// Builds the wheel's controls and sorts the sliders into groups. Every slider goes into selectors;
// timing and blower name those that logic also ties to a right. A slider in neither group, such as
// the demo time or the audio ones, is shown whenever its tab is.
void TGameConfig::InitWheel(int idx, const std::string& id)
{
    Slot& slot = mSlots[idx];
    // The two modes differ in where a missing value is looked up: the timing and blower settings
    // may fall back to the global one, the audio settings stop at the group. Both write to the
    // source itself.
    const int mine = tavik_sdl2::PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_MINE;
    const int mineOrGroup = tavik_sdl2::PARAM_READ_MINE_OR_GROUP_WRITE_MINE;
    auto title = [&](int message, const char* text, int x, int y) {
        Remember(slot, AddLabel(MenuText(message, text), x, y, 179, 24, kWhite));
    };
    // Declares the setting, builds its slider and fills in the choices. It also registers the
    // slider in selectors, so a caller adds it to another group but never to selectors again.
    auto selector = [&](const char* key, int message, const char* caption, const char* paramCaption,
                        const char* def, int mode, const Options& options, int x, int y, int w, int captionW) {
        TAppParam* p = Declared(id, key, def, paramCaption, mode);
        TStyleSlider* s = AddValueSelect(MenuText(message, caption), p, x, y, w, 40, captionW, false, false);
        for (const Option& o : options)
            AddValue2ValueSelect(s, o.caption, o.text, o.value);
        slot.selectors.push_back(s);
        return s;
    };
    const int base = 50;
    title(1598, "Game Duration", 145, base + 62);
    slot.demoTime = selector("DEMO_TIME", 745, "Demo Time", "Demo time", "0", mine,
                             Seconds({{"OFF", 0}, {"1min", 60}, {"2min", 120}, {"5min", 300}, {"15min", 900},
                                      {"30min", 1800}, {"60min", 3600}, {"120min", 7200}}),
                             0, base + 100, 250, 150);
    TStyleSlider* gameTime = selector("GAME_TIME", 744, "Game Time", "Game time", "20", mine,
                                      Seconds({{"0s", 0}, {"5s", 5}, {"10s", 10}, {"15s", 15}, {"20s", 20},
                                               {"25s", 25}, {"30s", 30}, {"35s", 35}, {"40s", 40}, {"50s", 50},
                                               {"60s", 60}}),
                                      0, base + 138, 250, 150);
    TStyleSlider* random = selector("GAME_TIME_RANDOM", 741, "+ Random", "Game time random", "0", mine,
                                    Seconds({{"OFF", 0}, {"+1s", 1}, {"+2s", 2}, {"+3s", 3}, {"+4s", 4}, {"+5s", 5},
                                             {"+10s", 10}, {"+15s", 15}, {"+20s", 20}}),
                                    0, base + 167, 250, 150);
    Options ballOut = {Num("OFF", 0)};
    for (int s = 1; s <= 25; ++s)
        ballOut.push_back(Num(std::to_string(s) + " sec", s));
    TStyleSlider* ballOutTime = selector("BALL_OUT_TIME", 739, "Blow Before Bets Close", "Blow before bets close",
                                         "0", mine, ballOut, 0, base + 205, 250, 150);
    TStyleSlider* betsOpen = selector("BETS_OPEN_MODE", 1901, "Bets Open Mode", "Bets open mode", "0", mine,
                                      Seconds({{"Slow", 0}, {"Normal", 1}, {"Quick (default)", 2}}), 0, base + 243,
                                      250, 150);
    // The order matters: logic treats the last entry as the bets-open mode and leaves its enabled
    // state alone. A new timing slider has to go in before betsOpen.
    slot.timing = {gameTime, random, ballOutTime, betsOpen};

    title(1599, "Blower Behavior", 145, base + 290);
    TStyleSlider* blowAt = selector("BLOW_AT_LAST_WIN_NUMBER", 1602, "Blow When Wheel At", "Blow at last win number",
                                    "1", mine, Seconds({{"Last Win Number", 1}, {"Random Position", 0}}), 0,
                                    base + 328, 250, 150);
    TStyleSlider* interval = selector("BLOW_TIMES_PRESET", 1603, "Interval select", "Blow times preset", "0", mine,
                                      Seconds({{"Short", 0}, {"Medium", 1}, {"Long", 2}, {"Short & Medium", 5},
                                               {"Medium & Long", 6}, {"Short & Long", 7}, {"ALL", 4}}),
                                      0, base + 366, 250, 150);
    slot.blower = {blowAt, interval};
    // One row of the table below: the upper bound's setting first, then the lower bound's, each
    // with its default and the range offered.
    struct Interval {
        const char* maxKey;
        const char* maxCaption;
        const char* maxDefault;
        int maxFrom, maxTo;
        const char* minKey;
        int minMessage;
        const char* minText;
        const char* minCaption;
        const char* minDefault;
        int minFrom, minTo;
    };
    // In each row the lowest upper bound lies above the highest lower bound, for example 1500
    // against 1400. Whatever the operator picks, "From" stays below "To", with no check between
    // the two sliders. Changed ranges should keep that gap.
    const Interval intervals[3] = {
        {"BLOW_TIME_0_MAX", "Blow time 0 max", "1500", 1500, 2400, "BLOW_TIME_0_MIN", 1605, "Short Interval  From",
         "Blow time 0 min", "700", 700, 1400},
        {"BLOW_TIME_1_MAX", "Blow time 1 max", "2100", 2100, 3000, "BLOW_TIME_1_MIN", 1606, "Medium Interval  From",
         "Blow time 1 min", "1300", 1300, 2000},
        {"BLOW_TIME_2_MAX", "Blow time 2 max", "2800", 2800, 3700, "BLOW_TIME_2_MIN", 1607, "Long Interval  From",
         "Blow time 2 min", "1900", 1900, 2700}};
    // Each bound on a row of its own: a slider of full width shows its
    // value clear of its arrows.
    for (int i = 0; i < 3; ++i) {
        const Interval& v = intervals[i];
        // Two rows of 38 pixels per interval, with "From" above "To". The medium one starts at 50
        // + 404 + 76 = 530 and has its upper bound at 568.
        const int y = base + 404 + 76 * i;
        slot.blower.push_back(selector(v.maxKey, 1604, "To", v.maxCaption, v.maxDefault, mine,
                                       BlowTimes(v.maxFrom, v.maxTo), 0, y + 38, 250, 150));
        slot.blower.push_back(selector(v.minKey, v.minMessage, v.minText, v.minCaption, v.minDefault, mine,
                                       BlowTimes(v.minFrom, v.minTo), 0, y, 250, 150));
    }

    title(1600, "Wheel Speed", 535, base + 62);
    slot.blower.push_back(selector("MOTOR_SPEED_BETS_OPEN_1", 1608, "Bets Open Wheel Speed",
                                   "Motor speed bets open 1", "0", mine,
                                   Speeds({0, 1, 2, 3, 4, 5, 6, 7, 15, 10, 11, 8, 14, 13, 9, 12}), 410, base + 100,
                                   250, 130));
    slot.blower.push_back(selector("MOTOR_SPEED_BETS_CLOSING", 1609, "Bets Closing Wheel Speed",
                                   "Motor speed bets closing", "2", mine,
                                   Speeds({2, 3, 4, 5, 6, 7, 11, 8, 14, 13, 9, 12, 17, 18}), 410, base + 138, 250,
                                   130));
    slot.blower.push_back(selector("MOTOR_SPEED_BLOW_OUT_1", 1610, "Ball Blow Wheel Speed", "Motor speed blow out 1",
                                   "4", mine, Speeds({4, 5, 6, 7, 11, 14, 13, 9, 12, 17, 18}), 410, base + 176, 250,
                                   130));
    slot.blower.push_back(selector("MOTOR_SPEED_BETS_CLOSED_1", 1611, "Bets Close Wheel Speed",
                                   "Motor speed bets closed 1", "8", mine, Speeds({8, 14, 12, 17, 18}), 410,
                                   base + 214, 250, 130));

    title(1601, "Audio Settings", 535, base + 262);
    slot.volume = selector("PLAYBACK_VOLUME", 756, "Audio volume", "Playback volume", "0", mineOrGroup, Volumes(),
                           390, base + 300, 250, 150);
    slot.volume->soundEffectFilename = "";
    // Tried on the master a second after the last change.
    slot.volume->mpOnChangeCallback = mLife.Guard([this](int) { mVolumeDue = tavik_sdl2::GetTicks() + kVolumeDelayMs; });
    // The first language's id doubles as the default, so a source without a stored language starts
    // on an entry that the slider really offers.
    const Options languages = SpeechLanguages();
    selector("AUDIO_LANG", 752, "Speech lang", "Audio language",
             languages.empty() ? "" : languages.front().text.c_str(), mineOrGroup, languages, 390, base + 338, 250,
             150);
    selector("PLAYBACK_VOICE_VERSION_INDEX", 792, "Speech version", "Playback voice version index", "-2",
             mineOrGroup, Seconds({{"CIRC", -2}, {"RAND", -1}, {"1", 0}, {"2", 1}, {"3", 2}, {"4", 3}, {"5", 4}}),
             390, base + 376, 250, 150);

    // Two columns of three. For p = 3 the id is "btn13", the place is x = 600 and y = 50 + 438 +
    // 60 = 548, and the script is "game_preset4.sh". The ids start at 10 because action rebuilds
    // them as "btn" plus 10 + p.
    for (int p = 0; p < PRESETS; ++p) {
        const std::string key = std::to_string(10 + p);
        TStyleConfirmButton2* b =
            AddConfirmButton("btn" + key, "Preset " + std::to_string(p + 1), 450 + 150 * (p % 2),
                             base + 438 + 60 * (p / 2), 140, 54, pPanelBigButtons, "[ " + key + " ]", kWhite);
        b->mAfterFistPressCaption = "Load Preset?";
        b->sTag = "game_preset" + std::to_string(p + 1) + ".sh";
        slot.presets[p] = b;
    }
    slot.lastPreset = AddLabel("", 450, base + 628, 350, 20, kWhite);
    slot.lastPreset->setAlignment(gcn::Graphics::RIGHT);
    slot.lastPreset->setResizeMode(TStyleLabel::RESIZE_DOWN_UNIFORM);
    Remember(slot, slot.lastPreset);
}

// Builds the few controls of a server's tab. None of them goes into timing or blower, so the
// rights affect just the "Pure Random" button here.
void TGameConfig::InitLady(int idx, const std::string& id)
{
    Slot& slot = mSlots[idx];
    Remember(slot, AddLabel(MenuText(1613, "Alghorithm Intensity"), 145, 112, 179, 24, kWhite));
    // Only "Pure Random": the station offers no control that steers outcomes.
    slot.pureRandom = AddConfirmButton("btn20", MenuText(1700, "Pure Random"), 90, 150, 140, 54, pPanelBigButtons,
                                       "[ 20 ]", kWhite);
    slot.pureRandom->mAfterFistPressCaption = "Load?";
    slot.pureRandom->Tag = 0;
    Remember(slot, AddLabel(MenuText(1601, "Audio Settings"), 535, 112, 179, 24, kWhite));
    TAppParam* p = Declared(id, "PLAYBACK_VOLUME", "0", "Playback volume",
                            tavik_sdl2::PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_MINE);
    // No change callback is set on this slider, so moving it schedules no trial; the level goes
    // out when the page is saved.
    slot.volume = AddValueSelect(MenuText(756, "Audio volume"), p, 390, 150, 250, 40, 150, false, false);
    for (const Option& o : Volumes())
        AddValue2ValueSelect(slot.volume, o.caption, o.text, o.value);
    slot.selectors.push_back(slot.volume);
}

// ---- per frame and keys --------------------------------------------------------------------

void TGameConfig::logic()
{
    if (!isVisible())
        return;
    const bool presets = HasRight(RIGHT_PRESETS);
    const bool advanced = HasRight(RIGHT_ADVANCED);
    for (int i = 0; i < SLOTS; ++i) {
        Slot& slot = mSlots[i];
        const bool selected = i == mSelectedRNG;
        for (TStyleSlider* s : slot.selectors)
            s->setVisible(selected);
        // Either right shows the timing sliders, but only the advanced right lets them be changed.
        for (TStyleSlider* s : slot.timing) {
            s->setVisible(selected && (presets || advanced));
            if (s != slot.timing.back())   // the bets-open mode keeps its state
                s->setEnabled(advanced);
        }
        for (TStyleSlider* s : slot.blower) {
            s->setVisible(selected && presets);
            s->setEnabled(advanced);
        }
        // Titles and the preset note depend on the tab alone and stay visible even when the
        // controls below them are hidden for lack of a right.
        for (gcn::Widget* w : slot.widgets)
            w->setVisible(selected);
        for (TStyleConfirmButton2* b : slot.presets)
            if (b != nullptr)
                b->setVisible(selected && presets);
        if (slot.pureRandom != nullptr) {
            slot.pureRandom->setVisible(selected && presets);
            slot.pureRandom->DrawHighInseadOfNormal = mCurrentLadyPreset == 0;
        }
    }
    // The signed difference keeps the comparison right when the tick counter wraps. With the
    // counter at 4294967290 and a due time of 5, the difference is -11, so the trial waits; a
    // plain "greater or equal" would fire at once.
    if (mVolumeDue != 0 && static_cast<int32_t>(tavik_sdl2::GetTicks() - mVolumeDue) >= 0)
        OnVolumeTask();
    TSetupBase::logic();
}

void TGameConfig::SelectTab(int slot)
{
    for (int i = 0; i < SLOTS; ++i)
        if (mSlots[i].tab != nullptr)
            mSlots[i].tab->DrawHighInseadOfNormal = i == slot;
    // The selection has to be stored before the next two calls, as both read it. Calling logic
    // here swaps the controls at once instead of at the next run.
    mSelectedRNG = slot;
    UpdateCbVersionLabel();
    logic();
}

// Handles preset and tab buttons and hands the rest to the base class. A preset press returns
// early and never reaches the base.
void TGameConfig::action(const gcn::ActionEvent& actionEvent)
{
    if (!isVisible())
        return;
    const std::string& id = actionEvent.getId();
    Slot& shown = mSlots[mSelectedRNG];
    if (shown.type == "WHEEL") {
        for (int p = 0; p < PRESETS; ++p) {
            if (id != "btn" + std::to_string(10 + p))
                continue;
            // A hidden button counts as not offered. Since logic hides the presets without their
            // right, this test also stops a key press that arrives under the same id.
            TStyleConfirmButton2* b = shown.presets[p];
            if (b == nullptr || !b->isVisible())
                return;
            // The preset belongs to the wheel of the tab, whichever source plays.
            RNGDataPtr source = Source(shown.id);
            calclientdrv::ExecuteBashScript(source ? source->pRPC : nullptr, "/Caldrion/Presets/" + b->sTag, 3000);
            // The script changes settings behind the page's back, so the values are read again
            // half a second later, once.
            if (pApp != nullptr) {
                auto* task = new tavik_sdl2::TtthMember<TGameConfig, int>(
                    this, &TGameConfig::Refresh, 500, tavik_sdl2::TTimedTaskHandler::EXECUTE_ONCE,
                    "TGameConfig::Refresh, 500");
                pApp->AddTimedTask(task, tavik_sdl2::TASK_NORMAL);
                task->Enable();
            }
            for (TStyleConfirmButton2* other : shown.presets)
                other->DrawHighInseadOfNormal = other == b;
            // Presets are numbered from 1 in the marker, which leaves 0 free to mean that no
            // preset applies; BeforeSaveData writes that 0.
            if (pDBMngr != nullptr && pApp != nullptr)
                pDBMngr->SetSpecificParam(GroupOf(shown.id), pApp->ClientID(), "LAST_LOADED_GAME_PRESET",
                                          std::to_string(p + 1), "", "", false);
            shown.lastPreset->setCaption("", 0);
            return;
        }
    }
    // Takes the ids "btn20" to "btn28" for a server's tab. Just "btn20" acts; "btn24", for
    // example, ends here without reaching the tabs or the base class.
    if (shown.type == "LADY" && id.size() == 5 && id.compare(0, 4, "btn2") == 0 && id[4] >= '0' && id[4] <= '8') {
        if (shown.pureRandom == nullptr || id != "btn20" || !shown.pureRandom->isVisible())
            return;
        // Pure Random is already in force: nothing is written and no message appears.
        if (mCurrentLadyPreset == 0)
            return;
        if (pDBMngr != nullptr && pApp != nullptr)
            pDBMngr->SetSpecificParam(GroupOf(shown.id), pApp->ClientID(), "LAST_LOADED_LADY_PRESET", "0", "", "",
                                      false);
        mCurrentLadyPreset = 0;
        ShowMessage(MenuText(738, "PARAMETERS SAVED!"), MenuText(734, "They will become active in next game."), "",
                    2000);
        return;
    }
    for (int i = 0; i < SLOTS; ++i)
        if (mSlots[i].tab != nullptr && id == "btn" + std::to_string(i + 1)) {
            // The base class still gets the event after a tab change, because the loop is left
            // with break and not return.
            SelectTab(i);
            break;
        }
    TSetupBase::action(actionEvent);
}

// ---- show, hide, save ------------------------------------------------------------------------

int TGameConfig::OnShow()
{
    // Comes first, since everything below uses the slots it builds. The selected tab is then the
    // first one, which is why only that slot's preset state is read.
    Init();
    if (mSourcesLeftOut > 0)
        ShowMessage("", "Only the first " + std::to_string(SLOTS) + " game sources can be set up here.",
                    std::to_string(mSourcesLeftOut) + " left out", 4000);
    Slot& first = mSlots[0];
    if (first.type == "WHEEL" && pApp != nullptr) {
        // Read where a preset press writes it: the wheel's group.
        TAppParam* marker =
            pApp->GetOrSetExactParam(GroupOf(first.id), "LAST_LOADED_GAME_PRESET", "1", "Last Loaded Game Preset",
                                     "Which game preset was last loaded. It it not possible to be sure if this preset "
                                     "is still active, maybe some parameter was changed outside of this application.",
                                     tavik_sdl2::PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_MINE);
        // A missing marker reads as 0. That matches none of the buttons, which stand for 1 to 6,
        // and brings up the "NOT loaded" note.
        const int64_t loaded = marker != nullptr ? marker->AsInteger(0) : 0;
        for (int p = 0; p < PRESETS; ++p)
            first.presets[p]->DrawHighInseadOfNormal = loaded == p + 1;
        first.lastPreset->setCaption(loaded >= 1 && loaded <= PRESETS ? "" : kNotLoaded, 0);
        UpdateCbVersionLabel();
    } else if (first.type == "LADY" && pDBMngr != nullptr && pApp != nullptr) {
        const Parameter stored = pDBMngr->GetSpecificParam(first.id, "LAST_LOADED_LADY_PRESET");
        if (stored.IsNull()) {
            pDBMngr->SetSpecificParam("LADY", pApp->ClientID(), "LAST_LOADED_LADY_PRESET", "0",
                                      "Last Loaded Lady Preset",
                                      "Which Lady preset was last loaded. Every preset is more strict than previous.",
                                      false);
            mCurrentLadyPreset = 0;
        } else {
            // Only 0 lights the "Pure Random" button. Any other stored number leaves it dark and
            // lets a press through action's test.
            mCurrentLadyPreset = static_cast<int>(stored.AsInteger(0));
        }
    }
    Refresh();
    return 0;
}

// The slot must have a volume slider; the callers check that. A wheel at option 50 gives
// "set_audio_volume_wheel.sh 75", because its level comes from the table, while a server at 50
// gives "set_audio_volume_lady.sh 50".
std::string TGameConfig::VolumeCommand(int i) const
{
    const Slot& slot = mSlots[i];
    const int level = slot.type == "WHEEL" ? WheelVolumeLevel(slot.volume->getIndex(), slot.volume->GetintValue())
                                           : std::clamp(slot.volume->GetintValue(), 0, 100);
    return std::string("/home/ROULETTE/terminal/set_audio_volume_") + (slot.type == "WHEEL" ? "wheel" : "lady") +
           ".sh " + std::to_string(level) + " &>/dev/null";
}

// The type of the slot picks both the script's name and the call that runs it. The callers pass
// the handle of a source that has just proved serviceable.
void TGameConfig::ApplyVolume(int i, void* handle)
{
    if (mSlots[i].type == "WHEEL")
        calclientdrv::ExecuteBashScript(handle, VolumeCommand(i), 1000);
    else
        calclientdrv::ExecuteBashScriptUbuntu(handle, VolumeCommand(i), 1000);
}

void TGameConfig::OnVolumeTask()
{
    // Cleared before the checks, so a source that is offline drops the trial instead of having
    // logic repeat it on each run.
    mVolumeDue = 0;
    const Slot& slot = mSlots[mSelectedRNG];
    RNGDataPtr source = Source(slot.id);
    if (slot.volume == nullptr || !Serviceable(source))
        return;
    ApplyVolume(mSelectedRNG, source->pRPC);
    // Plays a sample at the new level. The first killall stops a sample still running from an
    // earlier trial, so two never overlap.
    calclientdrv::ExecuteBashScript(source->pRPC, "killall aplay; aplay /Caldrion/AUDIO/ENG/Yuhu.wav; killall aplay;",
                                    0);
}

int TGameConfig::OnHide()
{
    mVolumeDue = 0;
    // A volume tried but not saved is taken back on the masters.
    for (int i = 0; i < SLOTS; ++i) {
        Slot& slot = mSlots[i];
        RNGDataPtr source = Source(slot.id);
        if (slot.volume == nullptr || !Serviceable(source) || pDBMngr == nullptr)
            continue;
        const Parameter stored = pDBMngr->GetSpecificParam(slot.id, "PLAYBACK_VOLUME");
        // A source with no stored volume is set to 100, on the slider and on the machine alike.
        const int volume = stored.IsNull() ? 100 : static_cast<int>(stored.AsInteger(0));
        slot.volume->SetValue(std::to_string(volume), volume);
        ApplyVolume(i, source->pRPC);
    }
    // Putting a value back into a wheel's slider may run its change callback, which would start a
    // new trial for a page that is closing.
    mVolumeDue = 0;
    return TSetupBase::OnHide();
}

// Runs ahead of the base save and marks the wheel's preset as no longer loaded when a setting was
// changed by hand. One modified setting is enough, so the loop stops at the first. The empty
// result raises no objection to the save.
std::string TGameConfig::BeforeSaveData(const std::string&)
{
    Slot& shown = mSlots[mSelectedRNG];
    if (shown.type != "WHEEL" || pApp == nullptr)
        return std::string();
    for (TAppParam* p : Params.Params()) {
        if (p == nullptr || !p->Modified())
            continue;
        // The base save stores it with the others and reports a failure.
        pApp->SetExactParam(GroupOf(shown.id), "LAST_LOADED_GAME_PRESET", "0", true);
        shown.lastPreset->setCaption(kNotLoaded, 0);
        for (TStyleConfirmButton2* b : shown.presets)
            b->DrawHighInseadOfNormal = false;
        break;
    }
    return std::string();
}

void TGameConfig::AfterSaveData(const std::string&)
{
    ShowMessage(MenuText(738, "PARAMETERS SAVED!"), MenuText(734, "They will become active in next game."), "", 2000);
    // Goes through all tabs, not just the one shown, because the save covers the sliders of each
    // of them.
    for (int i = 0; i < SLOTS; ++i) {
        RNGDataPtr source = Source(mSlots[i].id);
        if (mSlots[i].volume != nullptr && Serviceable(source))
            ApplyVolume(i, source->pRPC);
    }
    // A client in game error is not told to continue; its volumes have been applied all the same.
    // The right decides which of the two codes the master gets.
    if (pClient == nullptr || !pClient->IsGameError()) {
        calclientdrv::ContinueGame(CurrentHandle(), HasRight(RIGHT_CONTINUE_CONFIRM) ? 2 : 1);
        if (pApp != nullptr)
            pApp->WriteLog(static_cast<tavik_sdl2::TLogType>(0xA01),
                           "GAME_CONTINUE signal sent to caldrion - from TGameConfig::AfterSaveData.");
    }
}

// Has an effect only on a wheel's tab; elsewhere the label is blanked, so a version read for a
// wheel does not linger after a tab change.
void TGameConfig::UpdateCbVersionLabel()
{
    if (mSlots[mSelectedRNG].type != "WHEEL") {
        plCbVersion->setCaption("", 0);
        return;
    }
    // The inner cat runs inside backticks, which strip the trailing newline, and echo -n adds
    // none, so the answer fits on one line of the label. The text "!NoData!" is the answer taken
    // as unknown.
    const std::string out = calclientdrv::ExecuteBashScript(
        CurrentHandle(), "/bin/echo -n `/bin/cat /Caldrion/VER/firmware_version_control_board.txt`", 1000);
    plCbVersion->setCaption(out == "!NoData!" ? "Control Board Firmware ver.: Unknown" : "Control Board Firmware " + out,
                            0);
}
