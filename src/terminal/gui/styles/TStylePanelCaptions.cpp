// The captions the language writes on a style panel: a style's table of
// caption rows walked on a language change and once its screen is built,
// each row's words cased, cut and written on the widget of its slot.
#include "terminal/gui/styles/TStylePanel.h"

#include "MyUtils.h"
#include "TLangDescriptor.h"
#include "TLangMessages.h"
#include "terminal/round/TBetStake.h"
#include "terminal/round/TBets.h"
#include "terminal/gui/comp/SDLTrueTypeFont.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleGlyphLabel.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/comp/TStyleRadioButton.h"
#include "terminal/gui/comp/TStyleStateButton.h"

using styleplaces::CaptionKind;
using styleplaces::CaptionRow;
using styleplaces::Case;
using styleplaces::Cut;
using styleplaces::Only;

namespace {

// The painting word of a bet-mode radio with both words is padded with
// blanks to this many bytes.
constexpr size_t kCaptionsBetModeBytes = 10;

// Gives -1 when there are no messages, so callers can compare or pass on the id without a null
// check.
int CaptionsLanguageShown()
{
    return TPanelBase::pLangMessages != nullptr ? TPanelBase::pLangMessages->CurrentLanguageID.load() : -1;
}

} // namespace

// Message 0 means the text is used as it stands, without a lookup. The tail is joined after the
// casing and keeps its own: "Credit" with UPPER and tail " max" gives "CREDIT max". A null text
// gives an empty string, tail included.
std::string TStylePanel::CaptionText(const styleplaces::Words& words) const
{
    if (words.text == nullptr)
        return std::string();
    const std::string text = words.message != 0 ? Text(words.message, words.text) : std::string(words.text);
    switch (words.casing) {
    case Case::UPPER: return MyUtils::ToUppercase(text) + words.tail;
    case Case::LOWER: return MyUtils::ToLowercase(text) + words.tail;
    default: return text + words.tail;
    }
}

// Swaps in the shorter words of the language shown when the text does not fit the key on two
// lines. Without a key, a font, narrow words or messages the text comes back unchanged.
std::string TStylePanel::KeyText(const TStyleButton2* key, const std::string& text,
                                 const styleplaces::Words& narrow) const
{
    const gcn::Font* font = key != nullptr ? key->getFont() : nullptr;
    if (font == nullptr || narrow.text == nullptr || pLangMessages == nullptr)
        return text;
    const size_t blank = text.find(' ');
    const int room = key->getWidth() - 2 * styleplaces::kKeyWordsMargin;
    // Measures the text as split at its first blank: "NEW GAME NOW" is tested as "NEW" and "GAME
    // NOW", and both must fit the width less a margin on each side. Without a blank the one word
    // is the whole test.
    const bool fits = font->getWidth(text.substr(0, blank)) <= room &&
                      (blank == std::string::npos || font->getWidth(text.substr(blank + 1)) <= room);
    TLangDescriptor* language = fits ? nullptr : pLangMessages->GetDescriptor(CaptionsLanguageShown());
    if (language == nullptr)
        return text;
    const std::string own = language->GetMessage(narrow.message);
    // An empty message or "?" counts as no short form in this language, and the long text stays.
    if (own.empty() || own == "?")
        return text;
    // Message 0 makes CaptionText take these words as given instead of looking them up again. The
    // pointer into own is good for this call only.
    return CaptionText({0, own.c_str(), narrow.casing, narrow.tail});
}

std::string TStylePanel::LimitText(const styleplaces::Words& head, int64_t limit) const
{
    return CaptionText(head) + ": " + VirtualCreditMoney(limit) + " " + Currency;
}

// The key and the limits are independent: a style without the denomination key still gets its
// limits, and without bets or a stake only the key is written.
void TStylePanel::DenominationCaptions()
{
    if (pBtnDenomi != nullptr)
        pBtnDenomi->setCaption(CreditWorthText(), 0);
    TBetStake* stake = pBets != nullptr ? pBets->getStake() : nullptr;
    if (stake != nullptr)
        LimitCaptions(*stake);
}

std::string TStylePanel::PictureText(const CaptionRow& row) const
{
    std::string text = CaptionText(row.words);
    // Falls back to the row's raw words when the lookup came out empty, so the picture caption
    // still has a text.
    if (text.empty() && row.words.text != nullptr)
        text = row.words.text;
    return row.cut == Cut::FIRST_WORD ? FirstWord(text) : text;
}

void TStylePanel::WriteCaptions(const CaptionRow* rows, size_t count, gcn::Widget* const* widgets, size_t slots,
                                gcn::SDLTrueTypeFont* const* fonts, size_t fontCount)
{
    for (size_t k = 0; k < count; ++k) {
        const CaptionRow& row = rows[k];
        const Only only = row.only;
        // A row meant for the other wheel or the other kiosk state is skipped, leaving the
        // widget's caption as it was. With doubleZero set, SINGLE_ZERO rows drop out and
        // DOUBLE_ZERO rows are written.
        if ((only == Only::SINGLE_ZERO && doubleZero) || (only == Only::DOUBLE_ZERO && !doubleZero) ||
            (only == Only::KIOSK && !KioskMode()) || (only == Only::NOT_KIOSK && KioskMode()))
            continue;
        // A negative slot, or one past the end of the widget table, is passed over; a null widget
        // inside the table is caught by WriteCaption.
        if (row.slot >= 0 && static_cast<size_t>(row.slot) < slots)
            WriteCaption(widgets[row.slot], row, fonts, fontCount);
    }
}

// The kinds with rules of their own return from the switch; the plain ones fall through to the
// common part, where the widget's real type decides how the text is set.
void TStylePanel::WriteCaption(gcn::Widget* widget, const CaptionRow& row, gcn::SDLTrueTypeFont* const* fonts,
                               size_t fontCount)
{
    if (widget == nullptr)
        return;
    auto* key = dynamic_cast<TStyleButton2*>(widget);
    auto* radio = dynamic_cast<TStyleRadioButton*>(widget);
    switch (row.kind) {
    case CaptionKind::LANGUAGE:
    case CaptionKind::NEXT_LANGUAGE:
        if (key == nullptr)
            return;
        // LANGUAGE labels the key in the language shown, NEXT_LANGUAGE in the one that follows it.
        // The id must be set before setCaption, which uses it.
        if (row.kind == CaptionKind::LANGUAGE)
            key->LanguageID = CaptionsLanguageShown();
        else if (pLangMessages != nullptr)
            key->LanguageID = pLangMessages->GetNextLangID();
        // The key looks the message up in the language it names.
        key->setCaption(row.words.text, row.words.message);
        return;
    case CaptionKind::PICTURE: {
        const std::string text = PictureText(row);
        if (key != nullptr) {
            key->LanguageID = CaptionsLanguageShown();
            key->setImageCaption(text, row.words.message);
        } else if (auto* state = dynamic_cast<TStyleStateButton*>(widget)) {
            state->LanguageID = CaptionsLanguageShown();
            state->setImageCaption(text, row.words.message);
        }
        return;
    }
    case CaptionKind::BET_MODE:
        // One caption follows the state: a selected radio shows row.other, an unselected one
        // row.words.
        if (radio != nullptr)
            radio->setCaption(CaptionText(radio->isSelected() ? row.other : row.words));
        return;
    case CaptionKind::BET_MODES:
        if (radio != nullptr) {
            std::string paint = CaptionText(row.words);
            // "Paint" is 5 bytes long and gets 5 blanks. The count is in bytes, so a word with
            // letters of several bytes gets fewer blanks than its visible length suggests.
            if (paint.size() < kCaptionsBetModeBytes)
                paint.append(kCaptionsBetModeBytes - paint.size(), ' ');
            radio->setCaption(paint);
            radio->line2 = CaptionText(row.other);
        }
        return;
    default: break;
    }

    // A row marked orCurrency shows the currency while the balance is in money, and its own words
    // while it is in credits.
    std::string text = row.orCurrency && !ShowPlayerBalanceInCredit ? Currency : CaptionText(row.words);
    // The number is added after casing: "Station" on station 12 becomes "Station: 12".
    if (row.kind == CaptionKind::STATION)
        text += ": " + std::to_string(StationNumber());
    if (radio != nullptr) {
        radio->setCaption(text);
    } else if (auto* label = dynamic_cast<TStyleLabel*>(widget)) {
        label->setCaption(text, 0);
    } else if (auto* glyph = dynamic_cast<TStyleGlyphLabel*>(widget)) {
        glyph->SetText(text, 0);
    } else if (key != nullptr) {
        // A lateLanguage of 0 means no special case. Otherwise lateFrom reaches SplitCaption only
        // while that language is shown, and 0 goes in for the others.
        const bool late = row.lateLanguage != 0 && CaptionsLanguageShown() == row.lateLanguage;
        switch (row.cut) {
        case Cut::TWO_LINES:
        case Cut::TWO_LINES_AS_SET:
            SplitCaption(key, KeyText(key, text, row.narrow), row.cut == Cut::TWO_LINES, late ? row.lateFrom : 0);
            break;
        case Cut::FIRST_WORD: key->setCaption(FirstWord(text), 0); break;
        default:
            key->setCaption(text, 0);
            // Clears a second line left from an earlier caption, except for WHOLE, which leaves it
            // alone; ONE_LINE also hides the line.
            if (row.cut != Cut::WHOLE)
                key->setCaption2("");
            if (row.cut == Cut::ONE_LINE)
                key->Line2Visible = false;
            break;
        }
        // A long caption in the language shown takes the smaller font.
        const auto font = [&](int index) -> gcn::Font* {
            return index >= 0 && static_cast<size_t>(index) < fontCount ? fonts[index] : nullptr;
        };
        // Measured on the caption the key now holds, so it must come after the text is set. With
        // longFrom 12, 11 bytes take row.font and 12 take row.longFont. A font index outside the
        // table gives null, and the key keeps its font.
        if (row.longFrom != 0 && fonts != nullptr)
            if (gcn::Font* chosen = font(key->getCaption().size() < row.longFrom ? row.font : row.longFont))
                key->setFont(chosen);
    }
}
