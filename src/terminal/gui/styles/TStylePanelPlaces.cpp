// What the short style panels (NARO, PERUX, ZELK, FYO) build from the rows of
// their places tables: labels, keys, chips, the history bar, the light
// ring's pictures and the balance list.
#include "terminal/gui/styles/TStylePanel.h"

#include <cstdio>
#include <iterator>

#include "TApplication.h"
#include "terminal/gui/comp/SDLTrueTypeFont.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/comp/TStyleLights.h"
#include "terminal/gui/comp/TStyleListBox.h"
#include "terminal/gui/comp/TStyleNumberBar.h"
#include "terminal/gui/comp/TStyleRadioButton.h"

using tavik_sdl2::pApp;

// Turns the constant rows of a style's places table into widgets on the panel. The line, key and
// number-bar builders ask RowFont for the row's font, create the widget, set its looks and keep it
// in the panel's field for that kind of row. Rows without a field hand their widget back to the
// caller only. Fonts are looked up while building, so they must be in place before the first
// builder runs. The rows' alignments are passed on as plain numbers, which is why this check ties
// them to the toolkit's.
static_assert(unsigned{styleplaces::ALIGN_LEFT} == gcn::Graphics::LEFT &&
                  unsigned{styleplaces::ALIGN_CENTER} == gcn::Graphics::CENTER &&
                  unsigned{styleplaces::ALIGN_RIGHT} == gcn::Graphics::RIGHT,
              "the rows' alignments are the toolkit's");

gcn::SDLTrueTypeFont* TStylePanel::RowFont(int font) const
{
    switch (font) {
    case styleplaces::kGameMessageFont: return pGameStatusFont;
    case styleplaces::kBalanceFont: return pCreditStatusFont;
    // Indexes follow the style's font enum: FYO_APP27 is 4, the fifth entry. kToolkitFont (-1) and
    // an index past the end both give null; the sign is tested before the cast to size_t.
    default: return font >= 0 && static_cast<size_t>(font) < mRowFonts.size() ? mRowFonts[font] : nullptr;
    }
}

TStyleLabel* TStylePanel::BuildLine(gcn::Container* parent, const styleplaces::Line& row)
{
    std::string words;
    // A version row's own words are ignored; without an application its label starts empty.
    if (row.of == styleplaces::VERSION_LINE)
        words = pApp != nullptr ? pApp->Version() : std::string();
    else
        words = CaptionText(row.words);
    const styleplaces::Place& p = row.at;
    TStyleLabel* label = nullptr;
    if (row.onLayer) {
        // LayerLabel is given no ink, so the colour follows in a second step; AlignedLabel takes
        // it at once.
        label = LayerLabel(parent, words, p.x, p.y, p.w, p.h, row.align, RowFont(row.font));
        label->setForegroundColor(gcn::Color(static_cast<int>(row.ink)));
    } else {
        label = AlignedLabel(words, p.x, p.y, p.w, p.h, gcn::Color(static_cast<int>(row.ink)), row.align,
                             RowFont(row.font));
    }
    if (row.upper)
        label->setForceUpperCase(true);
    // In the order of LineOf.
    TStyleLabel** const members[] = {
        nullptr,         nullptr,      &plCommunicationStatus, &pPlayboardNum, &plRegistrationInfo, &plMalfunction,
        &plBillInfo,     &plTicketInfo, &plCoinInfo,           &plDenomi,      &pMainText};
    // This compares counts only: the last kind is 10, so 11 entries. It cannot see two entries
    // swapped, so a new kind must go in at the same position in the enum and here.
    static_assert(std::size(members) == styleplaces::GAME_MESSAGE_LINE + 1, "a line without its field");
    // NO_LINE and VERSION_LINE have a null entry. A second row of the same kind replaces the
    // pointer to the first label.
    if (TStyleLabel** member = members[row.of])
        *member = label;
    return label;
}

TStyleButton2* TStylePanel::BuildKey(const styleplaces::Key& row)
{
    using namespace styleplaces;
    const Place& p = row.at;
    const gcn::Color ink(static_cast<int>(row.ink));
    gcn::Font* font = RowFont(row.font);
    TStyleButton2* key = (row.traits & KEY_FROM_TRACK) != 0
                             ? AddButtonFromTrack(row.id, row.caption, p.x, p.y, p.w, p.h, "", font, 0, 0, ink, 1)
                             : AddButton(row.id, row.caption, p.x, p.y, p.w, p.h, "", font, 0, 0, ink, 1);
    // Without a button the panel's field keeps its earlier value.
    if (key == nullptr)
        return nullptr;
    if ((row.traits & KEY_QUIET) != 0)
        SetKeys({key}, KEY_SILENT);
    if ((row.traits & KEY_HIDDEN) != 0)
        key->setVisible(false);
    // With neither trait the button keeps the state it was made with; with both, enabled wins.
    if ((row.traits & (KEY_ENABLED | KEY_DISABLED)) != 0)
        key->setEnabled((row.traits & KEY_ENABLED) != 0);
    if (row.imageY != 0)
        key->drawImgYOfset = row.imageY;
    // The clear key's field holds a widget: a style may make it a radio.
    if (row.of == CLEAR_KEY) {
        // The clear key returns here, so its null entry (index 6) in the table below is not
        // reached and only keeps the later keys in step.
        pBtnClear = key;
        return key;
    }
    // In the order of KeyOf.
    TStyleButton2** const members[] = {
        nullptr,         &pbtnHelp,        &pBtnLock,       &pLang,           &pBtnRepeat,    &pBtnDoubleUp,
        nullptr,         &pBtnNeighb,      &pBtnTrack,      &pBtnBoard,       &pBtnZerroGame, &pBtnBigSeries,
        &pBtnOrphans,    &pBtnSmallSeries, &pBtnMax,        &pBtnMemory,      &pBtnPay,       &pBtnStart,
        &pBtnStatistics, &pBtnDenomi,      &pBtnDenomiPlus, &pBtnDenomiMinus};
    static_assert(std::size(members) == DENOMI_MINUS_KEY + 1, "a key without its field");
    if (TStyleButton2** member = members[row.of])
        *member = key;
    return key;
}

void TStylePanel::BuildSkinChipRow(const styleplaces::SkinChipRow& row, gcn::Font* font)
{
    // CHIP_COUNT guards pBtnChip, while the row's x and textX hold six values, so count must not
    // exceed 6. Ids count from 1: index 0 becomes btnChip1.
    for (int i = 0; i < row.count && i < CHIP_COUNT; ++i) {
        pBtnChip[i] = AddRadioButton("btnChip" + std::to_string(i + 1), "", "grpCHIPS", row.x[i], row.y, row.w,
                                     row.h, font, row.textX[i], row.textY, gcn::Color(0, 0, 0), 1);
        if (pBtnChip[i] != nullptr)
            pBtnChip[i]->SensibleToMouseDown = false;
    }
    // Runs after the loop, once the row's chips are in pBtnChip.
    SelectSecondChip();
}

TStyleNumberBar* TStylePanel::BuildNumberBar(const styleplaces::NumberBar& row)
{
    const styleplaces::Place& p = row.at;
    // The field is set first and the bar then filled through it. The ZELK row gives 22 numbers, a
    // first gap of 20 and 10 between the others.
    pWinNumbers = new TStyleNumberBar(this, p.x, p.y, p.w, p.h, RowFont(row.font));
    SetBallPictures(pWinNumbers, true, row.ballType);
    pWinNumbers->FirstGapWidth = row.firstGap;
    pWinNumbers->NormalGapWidth = row.normalGap;
    pWinNumbers->TextShiftY = row.textY;
    pWinNumbers->SetVertical(row.vertical);
    pWinNumbers->SetRedBlackOffset(row.redBlackOffset);
    pWinNumbers->NumbersToDraw = row.count;
    pWinNumbers->TextColor = gcn::Color(static_cast<int>(row.ink));
    return pWinNumbers;
}

// A picture's name is the stem, the light's number from 1 in at least two digits, the state's
// letter and the type: light 0 in state 1 with "Elipsa/elipsa" and ".gif" is
// "Elipsa/elipsa01r.gif". The letters' order fixes the state indexes.
void TStylePanel::SetLightPictures(TStyleLights* ring, const std::string& stem, const char* type)
{
    const char states[] = {'b', 'r', 'w'};
    for (int light = 0; light < ring->NumbersCount; ++light) {
        char number[12];
        std::snprintf(number, sizeof number, "%02d", light + 1);
        for (int state = 0; state < 3; ++state)
            ring->SetImage(light, state, Cached(stem + number + states[state] + type));
    }
}

TStyleListBox* TStylePanel::BuildBalanceList(gcn::Container* parent, const styleplaces::ListBox& row)
{
    const styleplaces::Place& p = row.at;
    pCreditInfo = OnLayer(new TStyleListBox(parent, p.x, p.y, p.w, p.h, row.columns, row.lines, row.top, row.border));
    // The list takes no mouse input: in the ZELK style the balance toggle lies at the same place.
    pCreditInfo->setMouseInput(gcn::Widget::NONE);
    mLockHidden.push_back(pCreditInfo);
    return pCreditInfo;
}
