/*
 * Shows the win numbers through child buttons that stay in place while the numbers move through
 * them. Both constructors build one button per shown slot, with Setup, PlaceCursor and
 * FinishButton sharing the work, and button i stands for slot i of the base class. AddNumber lets
 * the base shift its slots and then gives every button the caption, tag and pictures of its slot;
 * ClearAll empties them. Pictures and OffsetInPix are read in AddNumber, so they must be set
 * before it to show.
 */
#include "TStyleNumberBar2.h"

#include <algorithm>

#include "TApplication.h"
#include "TStyleButton2.h"

using tavik_sdl2::TerminalFlavour;
using tavik_sdl2::TRIVEXA_FLAVOUR;
using tavik_sdl2::UDN_FLAVOUR;

TStyleNumberBar2::TStyleNumberBar2(int Count, int NormalGapWidth, int FirstGapWidth, int btnW, int btnH, int, int,
                                   bool Vertical, const gcn::Color& TextColor, gcn::Container* parent, int x, int y,
                                   int w, int h, gcn::Font* font)
    : TStyleNumberBar(parent, x, y, w, h, font)
{
    // Setup comes first, as the loop and PlaceCursor read the count and gaps it stores.
    Setup(Count, NormalGapWidth, FirstGapWidth);
    this->Vertical = Vertical;
    this->TextColor = TextColor;
    // The vertical strip is refused: every use is horizontal.
    if (Vertical)
        return;
    for (int i = 0; i < NumbersToDraw; ++i) {
        auto* button = new TStyleButton2("", TextColor, "");
        PlaceCursor(i, btnW, btnW, btnH);
        button->setSize(btnW, btnH);
        add(button, btn_x, btn_y);
        if (font != nullptr)
            button->setFont(font);
        FinishButton(button, TerminalFlavour == UDN_FLAVOUR || TerminalFlavour == TRIVEXA_FLAVOUR);
        Buttons[i] = button;
    }
}

TStyleNumberBar2::TStyleNumberBar2(int Count, int NormalGapWidth, int FirstGapWidth, int NormalBtnW, int NormalBtnH,
                                   int FirstBtnW, int FirstBtnH, int, int, bool Vertical, gcn::Container* parent,
                                   int x, int y, int w, int h, const std::string& glyphFont)
    : TStyleNumberBar(parent, x, y, w, h, nullptr)
{
    Setup(Count, NormalGapWidth, FirstGapWidth);
    this->Vertical = Vertical;
    if (Vertical)
        return;
    for (int i = 0; i < NumbersToDraw; ++i) {
        // Only button 0 has the first size. PlaceCursor gets this button's own height, so large
        // and small buttons are each centred in the bar.
        const int bw = i == 0 ? FirstBtnW : NormalBtnW;
        const int bh = i == 0 ? FirstBtnH : NormalBtnH;
        PlaceCursor(i, FirstBtnW, NormalBtnW, bh);
        auto* button = new TStyleButton2("", this, btn_x, btn_y, bw, bh, glyphFont, "");
        add(button, btn_x, btn_y);
        button->setPadding(0);
        button->setSize(bw, bh);
        FinishButton(button, TerminalFlavour == TRIVEXA_FLAVOUR);
        Buttons[i] = button;
    }
}

void TStyleNumberBar2::Setup(int count, int normalGap, int firstGap)
{
    // The limit keeps the loops over NumbersToDraw inside Buttons and numbers, which both have
    // kSlots entries.
    NumbersToDraw = std::max(0, std::min(count, static_cast<int>(kSlots)));
    this->NormalGapWidth = normalGap;
    this->FirstGapWidth = firstGap;
}

void TStyleNumberBar2::PlaceCursor(int i, int firstW, int normalW, int buttonH)
{
    btn_y = (getHeight() - buttonH) / 2;
    // The first button's width and gap count once, the normal ones for each button between. With a
    // first width of 60, gap 10, normal width 40 and gap 5, buttons 0, 1 and 2 start at 0, 70 and
    // 115.
    btn_x = i == 0 ? 0 : firstW + FirstGapWidth + (i - 1) * (normalW + NormalGapWidth);
}

void TStyleNumberBar2::FinishButton(TStyleButton2* button, bool keepCaptionWhenPressed)
{
    button->ClickSound = "button_press.wav";
    // The listener is the bar's parent, not the bar. With no parent, or one that is not a
    // TStyleContainer, the cast gives null and no listener is added.
    auto* container = dynamic_cast<TStyleContainer*>(getParent());
    if (container != nullptr) {
        button->addKeyListener(container);
        button->addActionListener(container);
    }
    button->Line2Visible = false;
    // The buttons share one event id, so the id alone does not tell which game was tapped; the
    // button's Tag carries that slot's value.
    button->setActionEventId("historyButton");
    button->setVisible(true);
    if (keepCaptionWhenPressed) {
        // Without these offsets the caption stays still while the button is held.
        button->drawTxtStateDownXOfset = 0;
        button->drawTxtStateDownYOfset = 0;
    }
}

gcn::Image* TStyleNumberBar2::Pick(int color, bool large, gcn::Image* red, gcn::Image* grn, gcn::Image* blk,
                                   gcn::Image* redL, gcn::Image* grnL, gcn::Image* blkL) const
{
    switch (color) {
    case COLOR_RED: return large ? redL : red;
    case COLOR_GREEN: return large ? grnL : grn;
    case COLOR_BLACK: return large ? blkL : blk;
    // A slot without a colour gets no picture, which leaves its button bare.
    default: return nullptr;
    }
}

int TStyleNumberBar2::AddNumber(int Number, int Tag)
{
    // The base call must come first, because the loop reads the slots after the shift.
    TStyleNumberBar::AddNumber(Number, Tag);
    for (int p = 0; p < NumbersToDraw; ++p) {
        TStyleButton2* button = Buttons[p];
        if (button == nullptr)
            continue;
        const TBarWinNum& slot = numbers[p];
        button->setCaption(slot.Number < 0 ? std::string() : NumberText(slot.Number), 0);
        button->Tag = slot.Tag;
        const bool large = p == 0;
        gcn::Image* normal;
        gcn::Image* pressed;
        gcn::Image* down = Pick(slot.Color, large, RedImage_down, GrnImage_down, BlkImage_down, RedImageL_down,
                                GrnImageL_down, BlkImageL_down);
        // Tag 0 stands for a game without bets. Cleared slots have tag -1 and take the first
        // branch, but having no colour they still get null pictures.
        if (slot.Tag != 0) {
            normal = Pick(slot.Color, large, RedImage, GrnImage, BlkImage, RedImageL, GrnImageL, BlkImageL);
            pressed = down;
        } else {
            normal = Pick(slot.Color, large, RedImage_nobets, GrnImage_nobets, BlkImage_nobets, RedImageL_nobets,
                          GrnImageL_nobets, BlkImageL_nobets);
            // In this flavour a game without bets looks the same when pressed.
            pressed = TerminalFlavour == UDN_FLAVOUR ? normal : down;
        }
        button->setNormalImage(normal);
        button->setDownImage(pressed);
        // The place is set again at each number because the button now holds another colour. In a
        // bar 60 high with buttons of 40 and an offset of 6, green goes to y 10, black to 4 and
        // red to 16, and the caption offset moves the same way. The first button is left centred.
        if (p >= 1 && slot.Color != COLOR_NONE) {
            int y = (getHeight() - button->getHeight()) / 2;
            int textY = 0;
            if (slot.Color == COLOR_BLACK) {
                y -= OffsetInPix;
                textY = -OffsetInPix;
            } else if (slot.Color == COLOR_RED) {
                y += OffsetInPix;
                textY = OffsetInPix;
            }
            button->setY(y);
            button->drawTxtYOfset = textY;
        }
    }
    return 0;
}

void TStyleNumberBar2::ClearAll()
{
    TStyleNumberBar::ClearAll();
    // The walk covers all of Buttons, not just the shown count, and the tag matches that of the
    // emptied slots.
    for (TStyleButton2* button : Buttons) {
        if (button == nullptr)
            continue;
        button->setCaption("", 0);
        button->Tag = -1;
        button->setNormalImage(nullptr);
        button->setDownImage(nullptr);
    }
}

void TStyleNumberBar2::draw(gcn::Graphics* graphics)
{
    // The base class's draw is passed over, as it would paint its own balls as well.
    if (isVisible())
        drawChildren(graphics);
}
