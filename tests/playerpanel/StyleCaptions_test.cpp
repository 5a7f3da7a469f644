// The style panels' captions as table rows: the shared step that writes each
// row's words on the widget of its slot, on real keys, labels, radios and
// bitmap-font labels of a style panel over a station's message catalogue on
// an embedded database, in the languages the catalogue holds.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "TLangMessages.h"
#include "support/PanelStatics.h"
#include "support/RouletteClientStation.h"
#include "support/WidgetHarness.h"
#include "terminal/gui/comp/SDLTrueTypeFont.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleGlyphLabel.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/comp/TStyleRadioButton.h"
#include "terminal/gui/comp/TStyleStateButton.h"
#include "terminal/gui/styles/TStylePanel.h"

using namespace styleplaces;

namespace {

constexpr int kCaptionsLanguage = 22;
constexpr int kCaptionsLateLanguage = 23;

TStyleHooks CaptionPanelHooks()
{
    TStyleHooks h;
    h.name = "CaptionPanel";
    return h;
}
const TStyleHooks kCaptionPanelHooks = CaptionPanelHooks();

// A style panel of no style: its widgets are the test's.
class CaptionPanel : public TStylePanel {
public:
    explicit CaptionPanel(gcn::Container* parent) : TStylePanel(parent, 0, 0, 640, 480, kCaptionPanelHooks) {}
    using TStylePanel::BuildLine;
    using TStylePanel::StationNumber;
    using TStylePanel::WriteCaption;
    using TStylePanel::WriteCaptions;
};

class StyleCaptionsTest : public ::testing::Test {
protected:
    StyleCaptionsTest()
    {
        cs.st.Exec("insert into LANGUAGES values (?, 'Romana', 1)", {std::to_string(kCaptionsLanguage)});
        cs.st.Exec("insert into LANGUAGES values (?, 'Other', 1)", {std::to_string(kCaptionsLateLanguage)});
        const std::pair<int, const char*> texts[] = {
            {677, "Ajutor"}, {694, "Pariu vecin"}, {1707, "Pic"}, {1706, "Tras"}, {715, "Masa"}, {1742, ""}, {1743, ""}};
        for (const auto& [id, text] : texts)
            cs.st.Exec("insert into LANG_MESSAGES values (?, 0, ?, ?)",
                       {std::to_string(id), std::to_string(kCaptionsLanguage), text});
        catalogue = dynamic_cast<TLangMessages*>(cs.st.app().GetModuleByName("LangMessages1"));
        EXPECT_NE(catalogue, nullptr);
        EXPECT_EQ(catalogue->Load(nullptr), 0);
        Speak(kCaptionsLanguage);
        panel = new CaptionPanel(harness.top);
        panel->TPanelBase::setVisible(true);
    }
    ~StyleCaptionsTest() override
    {
        harness.top->remove(panel);
        delete panel;
        ResetPanelStatics();
    }
    void Speak(int language) { catalogue->CurrentLanguageID = language; }
    // A key of the panel with both lines and its second line as given.
    TStyleButton2* Key(bool line2Visible)
    {
        auto* key = new TStyleButton2("old", gcn::Color(0xFFFFFF), "");
        panel->add(key, 0, 0);
        key->setCaption2("old2");
        key->Line2Visible = line2Visible;
        return key;
    }
    TStyleLabel* Label()
    {
        auto* label = new TStyleLabel("old", gcn::Color(0xFFFFFF));
        panel->add(label, 0, 0);
        return label;
    }
    TStyleRadioButton* Radio()
    {
        auto* radio = new TStyleRadioButton("old", gcn::Color(0xFFFFFF));
        panel->add(radio, 0, 0);
        return radio;
    }

    RouletteClientStation cs;
    WidgetHarness harness{cs.st.app(), 640, 480};
    TLangMessages* catalogue = nullptr;
    CaptionPanel* panel = nullptr;
};

TEST_F(StyleCaptionsTest, KeysTakeTheirWordsCasedAndCutAsTheirRowsSay)
{
    struct Expect {
        CaptionRow row;
        bool shownBefore;
        const char* first;
        const char* second;
        bool shownAfter;
    };
    const Expect cases[] = {
        // The catalogue's text in the language shown; the second line kept.
        {TextCaption(0, {677, "Help", Case::AS_WRITTEN}), false, "Ajutor", "old2", false},
        {TextCaption(0, {677, "Help", Case::UPPER}), true, "AJUTOR", "old2", true},
        // Message 0: the text as written.
        {TextCaption(0, {0, "Two Words", Case::LOWER}, Cut::WHOLE_CLEARED), false, "two words", "", false},
        {TextCaption(0, {0, "Two Words", Case::AS_WRITTEN}, Cut::ONE_LINE), true, "Two Words", "", false},
        {TextCaption(0, {694, "Neighbour Bet", Case::UPPER}, Cut::TWO_LINES), false, "PARIU", "VECIN", true},
        {TextCaption(0, {694, "Neighbour Bet", Case::UPPER}, Cut::TWO_LINES_AS_SET), false, "PARIU", "VECIN",
         false},
        {TextCaption(0, {0, "Repeat Add", Case::LOWER}, Cut::FIRST_WORD), false, "repeat", "old2", false},
        // No words: both lines emptied.
        {TextCaption(0, kNoWords, Cut::TWO_LINES), false, "", "", true},
        {TextCaption(0, {0, "Single", Case::UPPER}, Cut::TWO_LINES), false, "SINGLE", "", true},
    };
    std::vector<TStyleButton2*> keys;
    for (const Expect& c : cases) {
        keys.push_back(Key(c.shownBefore));
        panel->WriteCaption(keys.back(), c.row);
    }
    // A key takes its second line when it is drawn next.
    harness.Frame();
    for (size_t k = 0; k < keys.size(); ++k) {
        const Expect& c = cases[k];
        SCOPED_TRACE(c.first);
        EXPECT_EQ(keys[k]->getCaption(), c.first);
        EXPECT_EQ(keys[k]->getCaption2(), c.second);
        EXPECT_EQ(keys[k]->Line2Visible, c.shownAfter);
    }
}

// A label a places row builds starts with the same words a caption row
// writes: the catalogue's text in its case, then the tail as written.
TEST_F(StyleCaptionsTest, TheWordsOfLinesAndCaptionsEndInTheirTail)
{
    const Words game{715, "Playboard", Case::UPPER, ": 0"};
    const styleplaces::Line line{NO_LINE, {0, 0, 100, 20}, ALIGN_LEFT, kToolkitFont, 0xFFFFFF, game, false};
    EXPECT_EQ(panel->BuildLine(harness.top, line)->getCaption(), "MASA: 0");
    TStyleLabel* label = Label();
    panel->WriteCaption(label, TextCaption(0, Cased(game, Case::AS_WRITTEN)));
    EXPECT_EQ(label->getCaption(), "Masa: 0");
    // No text: no tail either.
    panel->WriteCaption(label, TextCaption(0, {0, nullptr, Case::AS_WRITTEN, ": 0"}));
    EXPECT_EQ(label->getCaption(), "");
}

TEST_F(StyleCaptionsTest, RowsForOtherStationsAndWidgetsThePanelLacksArePassedOver)
{
    const CaptionRow rows[] = {
        TextCaption(0, {0, "any", Case::AS_WRITTEN}),
        TextCaption(1, {0, "single", Case::AS_WRITTEN}).For(Only::SINGLE_ZERO),
        TextCaption(2, {0, "double", Case::AS_WRITTEN}).For(Only::DOUBLE_ZERO),
        TextCaption(3, {0, "kiosk", Case::AS_WRITTEN}).For(Only::KIOSK),
        TextCaption(4, {0, "player", Case::AS_WRITTEN}).For(Only::NOT_KIOSK),
        // No widget in this slot, and a slot past the panel's list.
        TextCaption(5, {0, "none", Case::AS_WRITTEN}),
        TextCaption(7, {0, "past", Case::AS_WRITTEN}),
    };
    struct Station {
        bool doubleZero, kiosk;
        std::vector<std::string> shown;
    };
    const Station stations[] = {{false, false, {"any", "single", "old", "old", "player"}},
                                {true, false, {"any", "old", "double", "old", "player"}},
                                {false, true, {"any", "single", "old", "kiosk", "old"}}};
    for (const Station& station : stations) {
        SCOPED_TRACE(std::string(station.doubleZero ? "00" : "0") + (station.kiosk ? " kiosk" : ""));
        panel->doubleZero = station.doubleZero;
        cs.client->mKioskMode = station.kiosk;
        TStyleLabel* labels[] = {Label(), Label(), Label(), Label(), Label()};
        gcn::Widget* const widgets[] = {labels[0], labels[1], labels[2], labels[3], labels[4], nullptr, Label()};
        panel->WriteCaptions(rows, widgets);
        for (size_t k = 0; k < station.shown.size(); ++k)
            EXPECT_EQ(labels[k]->getCaption(), station.shown[k]) << "slot " << k;
        EXPECT_EQ(static_cast<TStyleLabel*>(widgets[6])->getCaption(), "old");
    }
}

TEST_F(StyleCaptionsTest, LabelsRadiosBitmapLinesAndTheBetModeTakeTheirWords)
{
    harness.WriteBitmapFont("glyphs");
    auto* glyph = new TStyleGlyphLabel(panel, harness.canvas.renderer, 0, 0, 100, 20, "old", "glyphs", "glyph");
    TStyleLabel* credit = Label();
    TStyleLabel* station = Label();
    TStyleRadioButton* wide = Radio();
    TStyleRadioButton* chosen = Radio();
    TStyleRadioButton* both = Radio();
    const CaptionRow rows[] = {
        TextCaption(0, {677, "Help", Case::UPPER}),
        TextCaption(1, {1011, "Credit", Case::UPPER}).OrCurrency(),
        StationCaption(2, kPlayboardWords),
        TextCaption(3, {0, "+2", Case::AS_WRITTEN}),
        BetModeCaption(4, {1707, "Paint", Case::LOWER}, {1706, "Drag&Drop", Case::LOWER}, CaptionKind::BET_MODE),
        BetModeCaption(5, {1707, "Paint", Case::UPPER}, {1706, "Drag&Drop", Case::UPPER}, CaptionKind::BET_MODES),
    };
    gcn::Widget* const widgets[] = {glyph, credit, station, wide, chosen, both};
    TPanelBase::Currency = "EUR";
    panel->ShowPlayerBalanceInCredit = true;
    chosen->setSelected(false);
    panel->WriteCaptions(rows, widgets);
    EXPECT_EQ(glyph->GetText(), "AJUTOR");
    EXPECT_EQ(credit->getCaption(), "CREDIT");
    EXPECT_EQ(station->getCaption(), "Masa: " + std::to_string(CaptionPanel::StationNumber()));
    EXPECT_EQ(wide->getCaption(), "+2");
    // Painting while not chosen; the both-ways radio pads its first word.
    EXPECT_EQ(chosen->getCaption(), "pic");
    EXPECT_EQ(both->getCaption(), "PIC       ");
    EXPECT_EQ(both->line2, "TRAS");

    // In money the unit stands for the credit; the chosen radio drags.
    panel->ShowPlayerBalanceInCredit = false;
    chosen->setSelected(true);
    panel->WriteCaptions(rows, widgets);
    EXPECT_EQ(credit->getCaption(), "EUR");
    EXPECT_EQ(chosen->getCaption(), "tras");
    // Ten bytes and more are not padded.
    panel->WriteCaption(both, BetModeCaption(0, {0, "Paint with", Case::UPPER}, kNoWords, CaptionKind::BET_MODES));
    EXPECT_EQ(both->getCaption(), "PAINT WITH");
}

TEST_F(StyleCaptionsTest, LanguageDependentRowsFollowTheLanguageShown)
{
    // Late parting in its own language only.
    const CaptionRow late =
        TextCaption(0, {0, "DOUBLE ZERO GAME", Case::AS_WRITTEN}, Cut::TWO_LINES).PartsLaterIn(kCaptionsLateLanguage, 8);
    TStyleButton2* series = Key(false);
    for (const auto& [language, first, second] :
         {std::make_tuple(kCaptionsLanguage, "DOUBLE", "ZERO GAME"), std::make_tuple(kCaptionsLateLanguage, "DOUBLE ZERO", "GAME")}) {
        SCOPED_TRACE(language);
        Speak(language);
        panel->WriteCaption(series, late);
        harness.Frame();
        EXPECT_EQ(series->getCaption(), first);
        EXPECT_EQ(series->getCaption2(), second);
    }

    // From nine bytes on the first line the smaller font.
    Speak(kCaptionsLanguage);
    const std::unique_ptr<gcn::SDLTrueTypeFont> large(new gcn::SDLTrueTypeFont(WidgetHarness::kFont, 20));
    const std::unique_ptr<gcn::SDLTrueTypeFont> small(new gcn::SDLTrueTypeFont(WidgetHarness::kFont, 12));
    gcn::SDLTrueTypeFont* const fonts[] = {large.get(), small.get()};
    TStyleButton2* presets = Key(false);
    for (const auto& [text, font] : {std::make_pair("EIGHT BY", large.get()), std::make_pair("NINE BYTE", small.get()),
                                     std::make_pair("SHORT TWO LINES", large.get())}) {
        SCOPED_TRACE(text);
        const Cut cut = std::string(text).size() > 9 ? Cut::TWO_LINES : Cut::WHOLE;
        panel->WriteCaption(presets, TextCaption(0, {0, text, Case::AS_WRITTEN}, cut).LongFrom(9, 0, 1), fonts, 2);
        EXPECT_EQ(presets->getFont(), font);
    }

    // A picture caption: the key in the language shown; where the language
    // has neither the picture nor a text, the text as written, its first
    // word where the row cuts it.
    TStyleButton2* neighbours = Key(false);
    TStyleButton2* show = Key(false);
    TStyleButton2* credits = Key(false);
    auto* volume = new TStyleStateButton("old", 0, "");
    panel->add(volume, 0, 0);
    const CaptionRow pictures[] = {PictureCaption(0, {694, "Neighbours", Case::LOWER}, Cut::FIRST_WORD),
                                   PictureCaption(1, {1742, "Show Credits", Case::UPPER}, Cut::FIRST_WORD),
                                   PictureCaption(2, {1742, "Show Credits", Case::UPPER}),
                                   PictureCaption(3, {1743, "Volume", Case::UPPER})};
    gcn::Widget* const keys[] = {neighbours, show, credits, volume};
    panel->WriteCaptions(pictures, keys);
    for (TStyleButton2* key : {neighbours, show, credits})
        EXPECT_EQ(key->LanguageID, kCaptionsLanguage);
    EXPECT_EQ(neighbours->getCaption(), "Pariu vecin");
    EXPECT_EQ(show->getCaption(), "Show");
    EXPECT_EQ(credits->getCaption(), "Show Credits");
    EXPECT_EQ(volume->LanguageID, kCaptionsLanguage);

    // The language key names the language shown, or the one it changes to.
    TStyleButton2* language = Key(false);
    panel->WriteCaption(language, LanguageCaption(0));
    EXPECT_EQ(language->LanguageID, kCaptionsLanguage);
    EXPECT_EQ(language->getCaption(), "Romana");
    panel->WriteCaption(language, LanguageCaption(0, CaptionKind::NEXT_LANGUAGE));
    EXPECT_EQ(language->LanguageID, catalogue->GetNextLangID());
    EXPECT_NE(language->LanguageID, kCaptionsLanguage);
}

} // namespace
