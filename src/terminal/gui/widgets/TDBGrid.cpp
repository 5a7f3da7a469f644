#include "terminal/gui/widgets/TDBGrid.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "TApplication.h"
#include "Ticks.h"
#include "guisan/font.hpp"
#include "guisan/graphics.hpp"
#include "guisan/key.hpp"
#include "guisan/keyevent.hpp"
#include "guisan/mouseevent.hpp"
#include "TSwipeData.h"
#include "terminal/gui/comp/SDLTrueTypeFont.h"

namespace {
const gcn::Color kGridBackground(0xA3A3A3);
const gcn::Color kBase(0xFEFEFE);
const gcn::Color kHeader(0x569292);
const gcn::Color kRow(0xFCFCFC);
const gcn::Color kSelectedRow(0xFFFFD0);
const gcn::Color kSelectedText(0x101010);
const gcn::Color kBlack(0x000000);

// Room left beside a cell's or caption's letters.
constexpr int kCellPadding = 8;
// Rows measured at most for the columns' widths.
constexpr size_t kMeasuredRows = 1000;

// The text as it fits the room: cut at a letter's start with ".." after it.
std::string FittedText(gcn::Font* font, const std::string& text, int room)
{
    if (font == nullptr || font->getWidth(text) <= room)
        return text;
    const std::string dots = "..";
    std::string cut = text;
    while (!cut.empty()) {
        cut.pop_back();
        while (!cut.empty() && (static_cast<unsigned char>(cut.back()) & 0xC0) == 0x80)
            cut.pop_back();
        if (!cut.empty() && (static_cast<unsigned char>(cut.back()) & 0xC0) == 0xC0) {
            cut.pop_back();
            continue;
        }
        if (font->getWidth(cut + dots) <= room)
            return cut + dots;
    }
    return font->getWidth(dots) <= room ? dots : std::string();
}

// A caption that is too wide for one line is split at the blank that
// leaves its longer line shortest.
std::pair<std::string, std::string> SplitCaption(gcn::Font* font, const std::string& text)
{
    std::pair<std::string, std::string> best{text, ""};
    int widest = font != nullptr ? font->getWidth(text) : 0;
    for (size_t blank = text.find(' '); blank != std::string::npos; blank = text.find(' ', blank + 1)) {
        const std::string first = text.substr(0, blank);
        const std::string second = text.substr(blank + 1);
        if (first.empty() || second.empty())
            continue;
        const int wider = std::max(font->getWidth(first), font->getWidth(second));
        if (wider < widest) {
            widest = wider;
            best = {first, second};
        }
    }
    return best;
}

void SetBold(gcn::Font* font, bool bold)
{
    if (auto* ttf = dynamic_cast<gcn::SDLTrueTypeFont*>(font)) {
        if (bold)
            ttf->setStyleBold();
        else
            ttf->setStyleNormal();
    }
}
} // namespace

// --- THeaderButton -----------------------------------------------------------

THeaderButton::THeaderButton(const std::string& caption, const std::string& captionLine2,
                             const std::string& fieldName)
    : gcn::Button(caption)
{
    FieldName = fieldName;
    CaptionLine2 = captionLine2;
    setFocusable(false);
    setTabInEnabled(false);
}

void THeaderButton::draw(gcn::Graphics* graphics)
{
    graphics->setColor(kHeader);
    graphics->fillRectangle(gcn::Rectangle(0, 0, getWidth(), getHeight()));
    gcn::Font* font = graphics->getFont() != nullptr ? graphics->getFont() : getFont();
    if (font == nullptr)
        return;
    graphics->setFont(font);
    const int fontHeight = font->getHeight();
    const int room = getWidth() - kCellPadding;
    std::string first = getCaption();
    std::string second = CaptionLine2;
    // Too wide for one line: two where the bar is high enough for them.
    if (second.empty() && font->getWidth(first) > room && getHeight() >= 2 * fontHeight)
        std::tie(first, second) = SplitCaption(font, first);
    first = FittedText(font, first, room);
    second = FittedText(font, second, room);
    int y = getHeight() / 2 - fontHeight / 2;
    int x = getWidth() / 2;
    const int shift = isPressed() ? 1 : 0;
    graphics->setColor(kBlack);
    if (second.empty()) {
        graphics->drawText(first, x + shift, y + shift, gcn::Graphics::CENTER);
    } else {
        graphics->drawText(first, x + shift, y - fontHeight / 2 + shift, gcn::Graphics::CENTER);
        graphics->drawText(second, x + shift, y + fontHeight / 2 + shift, gcn::Graphics::CENTER);
    }
}

int THeaderButton::foldLook(uint64_t& hash) const
{
    const int report = gcn::Button::foldLook(hash);
    foldText(hash, CaptionLine2);
    return report;
}

// --- TDBGridListBox ----------------------------------------------------------

TDBGridListBox::TDBGridListBox(TDBGridListModel* model, TDBDataSet* dataSet, TDBGrid* grid)
    : gcn::ListBox(model), ListModel(model), pDataSet(dataSet), pDBGrid(grid)
{
}

TDBGridListBox::~TDBGridListBox()
{
    for (TRowColor* rule : RowColors)
        delete rule;
}

int TDBGridListBox::RowCount()
{
    return pDataSet != nullptr ? pDataSet->Count() : 0;
}

void TDBGridListBox::setRowHeight(int height)
{
    RowHeight = std::max(1, height);
    nLines = Height / RowHeight;
}

void TDBGridListBox::setMyHeight(int height)
{
    Height = height;
    nLines = Height / RowHeight;
    gcn::Widget::setHeight(std::max(0, height));
}

void TDBGridListBox::addRowColorRule(const std::string& field, const std::string& value, const gcn::Color& colour)
{
    RowColors.push_back(new TRowColor{field, value, colour});
}

void TDBGridListBox::setSelected(int64_t s)
{
    const int64_t count = RowCount();
    if (s < 0)
        s = 0;
    if (s >= count)
        s = count - 1;
    if (s < mSelected) {
        if (s <= drawStart)
            drawStart = s;
    } else if (s >= drawStart + nLines) {
        drawStart = s - nLines + 1;
    }
    mSelected = int(s);
    if (pDataSet != nullptr && s >= 0) {
        pDataSet->First();
        int64_t row = 0;
        bool found = true;
        while (row < s) {
            if (!pDataSet->Next()) {
                found = false;
                break;
            }
            ++row;
        }
        if (found) {
            if (TDBField* field = pDataSet->GetFieldByName(pDataSet->KEY_FIELD))
                pSelectedField = field;
        }
    }
    if (onSelect)
        onSelect(sender, pSelectedField);
}

void TDBGridListBox::Last()
{
    const int count = RowCount();
    mSelected = count - 1;
    drawStart = count - nLines;
}

void TDBGridListBox::mousePressed(gcn::MouseEvent& mouseEvent)
{
    if (mouseEvent.getButton() != gcn::MouseEvent::LEFT)
        return;
    MouseStartY = mouseEvent.getY();
    setSelected(drawStart + mouseEvent.getY() / RowHeight);
    generateAction();
}

void TDBGridListBox::keyReleased(gcn::KeyEvent& keyEvent)
{
    const gcn::Key& key = keyEvent.getKey();
    if (key.getValue() != gcn::Key::SWIPE || key.getUserData() == nullptr)
        return;
    const auto* swipe = static_cast<const TSwipeData*>(key.getUserData());
    const int count = RowCount();
    switch (swipe->Direction) {
    case TSwipeData::START:
        mCurrent = (MouseStartY + swipe->StartDiff.y) / RowHeight;
        mScrollStartTS = 0;
        mVelocity = 0;
        break;
    case TSwipeData::UP: {
        const int current = (MouseStartY + swipe->StartDiff.y) / RowHeight;
        if (current != mCurrent) {
            ++drawStart;
            if (drawStart > count - nLines || count <= nLines)
                --drawStart;
            mCurrent = current;
        }
        break;
    }
    case TSwipeData::DOWN: {
        const int current = (MouseStartY + swipe->StartDiff.y) / RowHeight;
        if (current != mCurrent) {
            drawStart = std::max<int64_t>(0, drawStart - 1);
            mCurrent = current;
        }
        break;
    }
    case TSwipeData::STOP:
        mVelocity = float(swipe->Velocity.y);
        if (std::fabs(mVelocity) > 100 && std::abs(swipe->StartDiff.y) > RowHeight) {
            mScrollStartTS = tavik_sdl2::GetTicks();
            if (mScrollStartTS == 0)
                mScrollStartTS = 1;
            mScrollStartOffset = int(drawStart);
        }
        break;
    default:
        break;
    }
}

void TDBGridListBox::scrollListBox()
{
    if (mScrollStartTS == 0)
        return;
    const double t = std::min(1.0, double(tavik_sdl2::GetTicks() - mScrollStartTS) / 1200.0);
    const double s = std::sin(M_PI * t / 4);
    const int64_t position =
        int64_t(mScrollStartOffset - (t - 2 * s * s / (M_PI / 2)) * 1.2 * double(mVelocity));
    const int64_t count = RowCount();
    if (position < 0) {
        drawStart = 0;
        mScrollStartTS = 0;
    } else if (position > count - nLines) {
        drawStart = std::max<int64_t>(0, count - nLines);
        if (mVelocity < 0)
            mScrollStartTS = 0;
    } else {
        drawStart = position;
    }
    // The glide has run its course: the list rests there.
    if (t >= 1.0)
        mScrollStartTS = 0;
}

int TDBGridListBox::foldLook(uint64_t& hash) const
{
    // Not the list model's thousand empty elements: the rows are drawn
    // straight from the data set.
    const int report = gcn::Widget::foldLook(hash);
    const int64_t place[5] = {drawStart, mSelected, highlightedRow, nLines, RowHeight};
    foldValue(hash, place);
    for (const TRowColor* rule : RowColors) {
        foldText(hash, rule->FieldName);
        foldText(hash, rule->Value);
        foldColor(hash, rule->rColor);
    }
    if (pDBGrid != nullptr)
        for (const TCell* cell : pDBGrid->HeaderCells) {
            const int layout[3] = {cell->cw, static_cast<int>(cell->Allignment), cell->FormatAsCurrency};
            foldValue(hash, layout);
            foldText(hash, cell->FieldName);
        }
    foldValue(hash, pDataSet);
    if (pDataSet != nullptr) {
        auto lock = pDataSet->LockRows();
        foldValue(hash, pDataSet->isLoading.getCopy());
        foldValue(hash, pDataSet->Rows.size());
        const int64_t start = std::max<int64_t>(0, drawStart);
        const int64_t end = std::min<int64_t>(int64_t(pDataSet->Rows.size()), start + std::max<int64_t>(0, nLines));
        for (int64_t index = start; index < end; ++index) {
            const TDBRow* row = pDataSet->Rows[size_t(index)];
            foldValue(hash, row);
            for (const TDBField& field : row->Fields) {
                foldValue(hash, field.ix);
                foldText(hash, field.asString(false));
            }
        }
    }
    return mScrollStartTS != 0 ? static_cast<int>(LOOK_MOVING) : report;
}

void TDBGridListBox::draw(gcn::Graphics* graphics)
{
    if (pDataSet == nullptr || pDBGrid == nullptr)
        return;
    // The rows are read under the data set's lock: a refill on another
    // thread swaps whole lists in and never shows a half-filled one.
    auto lock = pDataSet->LockRows();
    if (pDataSet->Rows.empty() || pDataSet->isLoading.getCopy())
        return;
    scrollListBox();
    gcn::Font* font = getFont();
    graphics->setFont(font);
    const int fontHeight = font != nullptr ? font->getHeight() : 0;
    const int width = getWidth();
    int y = 4;
    int64_t drawn = 0;
    const int64_t start = std::max<int64_t>(0, drawStart);
    for (int64_t index = start; index < int64_t(pDataSet->Rows.size()) && drawn < nLines; ++index, ++drawn) {
        TDBRow* row = pDataSet->Rows[size_t(index)];
        const bool selected = index == mSelected;
        gcn::Color text = selected ? kSelectedText : kBlack;
        graphics->setColor(selected ? kSelectedRow : kRow);
        graphics->fillRectangle(gcn::Rectangle(0, y + 1, width, RowHeight - 1));
        auto fieldOf = [&](const std::string& name) -> TDBField* {
            const int ix = pDataSet->GetFieldIxByName(name);
            if (ix < 0)
                return nullptr;
            for (TDBField& field : row->Fields)
                if (field.ix == ix)
                    return &field;
            return nullptr;
        };
        for (TRowColor* rule : RowColors) {
            TDBField* field = fieldOf(rule->FieldName);
            if (field != nullptr) {
                const std::string value = field->asString(false);
                if (!value.empty() && value == rule->Value)
                    text = rule->rColor;
            }
        }
        const bool bold = highlightedRow >= 0 && index == highlightedRow - 1;
        if (bold)
            SetBold(font, true);
        int x = 0;
        for (TCell* cell : pDBGrid->HeaderCells) {
            graphics->setColor(kBlack);
            graphics->drawLine(x - 1, y, x - 1, y + RowHeight);
            if (TDBField* field = fieldOf(cell->FieldName)) {
                graphics->setColor(text);
                const int ty = y + RowHeight / 2 - fontHeight / 2;
                const int headerWidth = cell->widget != nullptr ? cell->widget->getWidth() : cell->cw;
                // A text longer than its cell ends in dots inside it.
                const std::string value =
                    FittedText(font, field->asString(cell->FormatAsCurrency), headerWidth - kCellPadding);
                switch (cell->Allignment) {
                case 1:
                    graphics->drawText(value, x + headerWidth / 2 - 2, ty, gcn::Graphics::CENTER);
                    break;
                case 2:
                    graphics->drawText(value, x + headerWidth - 4, ty, gcn::Graphics::RIGHT);
                    break;
                default:
                    graphics->drawText(value, x + 4, ty, gcn::Graphics::LEFT);
                    break;
                }
            }
            x += cell->cw;
        }
        if (bold)
            SetBold(font, false);
        y += RowHeight;
        graphics->setColor(kBlack);
        graphics->drawLine(0, y, width, y);
    }
}

// --- TDBGrid -----------------------------------------------------------------

TDBGrid::TDBGrid(TDBDataSet* dataSet, int headerHeight, int rowHeight, gcn::Container* parent, int x, int y, int w,
                 int h, gcn::Font* font)
    : pDataSet(dataSet)
{
    if (parent != nullptr)
        parent->add(this, x, y);
    else
        setPosition(x, y);
    if (dataSet == nullptr)
        return;
    setSize(w, h);
    setFocusable(false);
    setFont(font);
    TitleBar = new gcn::Container();
    TitleBar->setFocusable(false);
    TitleBar->setWidth(w - 2);
    add(TitleBar, 1, 1);
    mListModel = new TDBGridListModel();
    mListModel->pDataSet = dataSet;
    DBListBox = new TDBGridListBox(mListModel, dataSet, this);
    DBListBox->setFocusable(true);
    DBListBox->setWidth(w - 2);
    DBListBox->setFont(font);
    add(DBListBox, 1, headerHeight);
    setRowsHeight(rowHeight);
    setTitleBarHeight(headerHeight);
    setBaseColor(kBase);
    TitleBar->setBaseColor(kBase);
    setTabInEnabled(false);
    setTabOutEnabled(false);
}

TDBGrid::~TDBGrid()
{
    for (TCell* cell : HeaderCells) {
        if (TitleBar != nullptr && cell->widget != nullptr)
            TitleBar->remove(cell->widget);
        delete cell->widget;
        delete cell;
    }
    if (DBListBox != nullptr) {
        remove(DBListBox);
        delete DBListBox;
    }
    if (TitleBar != nullptr) {
        remove(TitleBar);
        delete TitleBar;
    }
    delete mListModel;
}

int TDBGrid::AddTitleColumn(const std::string& caption, const std::string& caption2, const std::string& fieldName,
                            int width, unsigned alignment, bool formatAsCurrency)
{
    int x = 0;
    for (TCell* cell : HeaderCells)
        x += cell->cw;
    if (width == -1)
        width = (TitleBar != nullptr ? TitleBar->getWidth() : getWidth()) - x;
    auto* cell = new TCell{width, fieldName, alignment, formatAsCurrency, nullptr};
    // The rest of a bar already full still asks for a readable column.
    constexpr int kLeastRest = 100;
    cell->want = std::max(width, kLeastRest);
    cell->widget = new THeaderButton(caption, caption2, fieldName);
    cell->widget->setSize(width, TitleBar != nullptr ? TitleBar->getHeight() : 0);
    if (TitleBar != nullptr)
        TitleBar->add(cell->widget, x, 0);
    HeaderCells.push_back(cell);
    MeasureColumns();
    return 0;
}

int TDBGrid::AddTitleColumn(const std::string& caption, const std::string& fieldName, int width, unsigned alignment,
                            bool formatAsCurrency)
{
    return AddTitleColumn(caption, "", fieldName, width, alignment, formatAsCurrency);
}

void TDBGrid::SetTitleColumnCaption(int column, const std::string& caption)
{
    if (column >= 1 && column <= int(HeaderCells.size()) && HeaderCells[size_t(column - 1)]->widget != nullptr)
    {
        HeaderCells[size_t(column - 1)]->widget->setCaption(caption);
        MeasureColumns();
    }
}

int TDBGrid::AddRowColorRule(const std::string& field, const std::string& value, const gcn::Color& colour)
{
    if (DBListBox == nullptr)
        return -1;
    DBListBox->addRowColorRule(field, value, colour);
    return 0;
}

int TDBGrid::setOnSelectFunction(TDBGridListBox::TSelectFunc function, void* sender)
{
    if (DBListBox != nullptr) {
        DBListBox->onSelect = std::move(function);
        DBListBox->sender = sender;
    }
    return 0;
}

void TDBGrid::setRowsHeight(int h)
{
    if (DBListBox != nullptr)
        DBListBox->setRowHeight(h);
}

void TDBGrid::setTitleBarHeight(int h)
{
    if (TitleBar != nullptr)
        TitleBar->setHeight(h);
    if (DBListBox != nullptr) {
        DBListBox->setMyHeight(getHeight() - h);
        DBListBox->setY(h);
    }
}

void TDBGrid::setNLines(int n)
{
    if (DBListBox != nullptr)
        DBListBox->nLines = n;
}

void TDBGrid::setHeight(int h)
{
    if (DBListBox != nullptr)
        DBListBox->setMyHeight(h - (TitleBar != nullptr ? TitleBar->getHeight() : 0));
    gcn::Container::setHeight(h);
}

void TDBGrid::SetFont(gcn::Font* font)
{
    setFont(font);
    if (DBListBox != nullptr)
        DBListBox->setFont(font);
    if (TitleBar != nullptr)
        TitleBar->setFont(font);
    MeasureColumns();
}

int TDBGrid::Open()
{
    if (pDataSet == nullptr)
        return -1;
    if (!pDataSet->Opened && pDataSet->Open() != 0)
        return -1;
    if (AutoGet == 1) {
        if (pDataSet->Captions.empty())
            return -1;
        for (const TDBFieldCaption& caption : pDataSet->Captions)
            AddTitleColumn(caption.FieldAlias, caption.FieldAlias, 200, 0, false);
    }
    return 0;
}

int TDBGrid::Refresh()
{
    tavik_sdl2::TApplication* app = tavik_sdl2::pApp;
    if (app != nullptr)
        app->unlockDrawMutex();
    if (pDataSet != nullptr) {
        pDataSet->Close();
        pDataSet->Open();
    }
    if (app != nullptr)
        app->lockDrawMutex();
    if (DBListBox != nullptr && DBListBox->getSelected() >= DBListBox->RowCount())
        DBListBox->Last();
    MeasureColumns();
    return 0;
}

void TDBGrid::MeasureColumns()
{
    gcn::Font* font = getFont();
    if (font == nullptr || pDataSet == nullptr)
        return;
    const int lines = TitleBar != nullptr && TitleBar->getHeight() >= 2 * font->getHeight() ? 2 : 1;
    for (TCell* cell : HeaderCells) {
        int need = 0;
        if (cell->widget != nullptr) {
            std::pair<std::string, std::string> caption{cell->widget->getCaption(), cell->widget->CaptionLine2};
            if (caption.second.empty() && lines == 2)
                caption = SplitCaption(font, caption.first);
            need = std::max(font->getWidth(caption.first), font->getWidth(caption.second));
        }
        cell->need = need;
    }
    {
        auto lock = pDataSet->LockRows();
        const size_t rows = std::min(pDataSet->Rows.size(), kMeasuredRows);
        for (TCell* cell : HeaderCells) {
            const int ix = pDataSet->GetFieldIxByName(cell->FieldName);
            if (ix < 0)
                continue;
            for (size_t r = 0; r < rows; ++r)
                for (const TDBField& field : pDataSet->Rows[r]->Fields)
                    if (field.ix == ix)
                        cell->need = std::max(cell->need, font->getWidth(field.asString(cell->FormatAsCurrency)));
        }
    }
    // A bold row's letters are a little wider.
    for (TCell* cell : HeaderCells)
        cell->need += cell->need / 16 + kCellPadding;
    FitColumns();
}

void TDBGrid::FitColumns()
{
    if (TitleBar == nullptr || HeaderCells.empty())
        return;
    const int room = TitleBar->getWidth();
    const size_t n = HeaderCells.size();
    // Each column as wide as asked, wider where its texts need it.
    std::vector<int> widths(n), needs(n);
    int total = 0;
    for (size_t i = 0; i < n; ++i) {
        needs[i] = HeaderCells[i]->need > 0 ? HeaderCells[i]->need : HeaderCells[i]->want;
        widths[i] = std::max(HeaderCells[i]->want, needs[i]);
        total += widths[i];
    }
    if (total > room) {
        // First what the texts leave free, in the measure each has it.
        int excess = total - room;
        int slack = 0;
        for (size_t i = 0; i < n; ++i)
            slack += widths[i] - needs[i];
        if (slack >= excess) {
            int taken = 0;
            for (size_t i = 0; i < n; ++i) {
                const int cut = static_cast<int>(int64_t(widths[i] - needs[i]) * excess / std::max(slack, 1));
                widths[i] -= cut;
                taken += cut;
            }
            for (size_t i = 0; taken < excess && i < n; ++i)
                if (widths[i] > needs[i]) {
                    --widths[i];
                    ++taken;
                }
        } else {
            // Then the widest give way, cut to one width that fits.
            widths = needs;
            int low = 0, high = room;
            while (low < high) {
                const int cap = (low + high + 1) / 2;
                int capped = 0;
                for (int w : widths)
                    capped += std::min(w, cap);
                if (capped <= room)
                    low = cap;
                else
                    high = cap - 1;
            }
            int used = 0;
            size_t widest = 0;
            for (size_t i = 0; i < n; ++i) {
                if (widths[i] >= low)
                    widest = i;
                widths[i] = std::min(widths[i], low);
                used += widths[i];
            }
            widths[widest] += room - used;
        }
    }
    int x = 0;
    for (size_t i = 0; i < n; ++i) {
        TCell* cell = HeaderCells[i];
        cell->cw = widths[i];
        if (cell->widget != nullptr) {
            cell->widget->setSize(widths[i], TitleBar->getHeight());
            cell->widget->setX(x);
        }
        x += widths[i];
    }
}

int TDBGrid::Previous()
{
    if (DBListBox != nullptr)
        DBListBox->setSelected(int64_t(DBListBox->getSelected()) - 1);
    return 0;
}

int TDBGrid::Next()
{
    if (DBListBox != nullptr)
        DBListBox->setSelected(int64_t(DBListBox->getSelected()) + 1);
    return 0;
}

int TDBGrid::PageUp()
{
    if (DBListBox != nullptr)
        DBListBox->setSelected(DBListBox->getSelected() - DBListBox->nLines);
    return 0;
}

int TDBGrid::PageDown()
{
    if (DBListBox != nullptr)
        DBListBox->setSelected(DBListBox->getSelected() + DBListBox->nLines);
    return 0;
}

int TDBGrid::SelectFirst()
{
    if (DBListBox != nullptr)
        DBListBox->setSelected(0);
    return 0;
}

int TDBGrid::SelectLast()
{
    if (DBListBox != nullptr)
        DBListBox->setSelected(DBListBox->RowCount());
    return 0;
}

void TDBGrid::draw(gcn::Graphics* graphics)
{
    graphics->setColor(kGridBackground);
    graphics->fillRectangle(gcn::Rectangle(0, 0, getWidth(), getHeight()));
    graphics->setFont(getFont());
    drawChildren(graphics);
    graphics->setColor(kBlack);
    const int w = getWidth(), h = getHeight();
    graphics->drawLine(0, 0, 0, h);
    graphics->drawLine(0, 0, w, 0);
    graphics->drawLine(w - 1, 0, w - 1, h - 1);
    graphics->drawLine(0, h - 1, w - 1, h - 1);
}
