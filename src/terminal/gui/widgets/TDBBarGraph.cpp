/*
 * Draws the rows a TDBDataSet holds, reading them straight from its row list under the rows lock,
 * so drawing does not move the data set's cursor. Refresh reruns the query, and the next draw
 * picks up the rows then held. Bars and labels appear only for column names that the result has.
 */
#include "terminal/gui/widgets/TDBBarGraph.h"

#include <cstdlib>

#include "guisan/graphics.hpp"

namespace {
const gcn::Color kBackground(0xA3A3A3);
const gcn::Color kBlack(0x000000);
const gcn::Color kWhite(0xFFFFFF);
const gcn::Color kBar(0xA3FFA3);

// Matches the caption index stored in the field, not its position in the row; null for an unknown
// column or a row whose fields were cleared.
TDBField* FieldOf(TDBDataSet& data, TDBRow& row, const std::string& name)
{
    const int ix = data.GetFieldIxByName(name);
    if (ix < 0)
        return nullptr;
    for (TDBField& field : row.Fields)
        if (field.ix == ix)
            return &field;
    return nullptr;
}
} // namespace

TDBBarGraph::TDBBarGraph(TDBDataSet* dataSet, gcn::Container* parent, int x, int y, int w, int h)
    : pDataSet(dataSet)
{
    if (parent != nullptr)
        parent->add(this, x, y);
    else
        setPosition(x, y);
    setSize(w, h);
    setFocusable(false);
    setTabInEnabled(false);
    setTabOutEnabled(false);
}

int TDBBarGraph::Refresh()
{
    if (pDataSet != nullptr) {
        pDataSet->Close();
        pDataSet->Open();
    }
    return 0;
}

void TDBBarGraph::draw(gcn::Graphics* graphics)
{
    const int w = getWidth(), h = getHeight();
    graphics->setColor(kBackground);
    graphics->fillRectangle(gcn::Rectangle(0, 0, w, h));
    drawChildren(graphics);
    graphics->setColor(kBlack);
    graphics->drawLine(0, 0, 0, h);
    graphics->drawLine(0, 0, w, 0);
    graphics->drawLine(w - 1, 0, w - 1, h - 1);
    graphics->drawLine(0, h - 1, w - 1, h - 1);
    graphics->drawLine(20, 20, 20, h - 10);
    graphics->drawLine(10, h - 20, w - 20, h - 20);
    if (pDataSet == nullptr)
        return;
    // Held until draw returns: Close and Fill take the same mutex to swap rows out, so the row
    // pointers stay valid through the loop.
    auto lock = pDataSet->LockRows();
    if (pDataSet->isLoading.getCopy())
        return;
    const int bottom = h - 30, top = 20;
    // Whole pixels per percent: h = 250 gives 2, so a stored 50000 becomes 50.0 and a bar 100
    // pixels high, from y = 120 down to 220.
    const int percent = (h - 50) > 0 ? (h - 50) / 100 : 100;
    const int rows = pDataSet->Count();
    const int barWidth = (rows > 0 && w - 50 >= 1) ? (w - 50) / rows : 10;
    int x = 30;
    bool upper = true;
    graphics->setFont(getFont());
    for (TDBRow* row : pDataSet->Rows) {
        TDBField* yField = FieldOf(*pDataSet, *row, FNameForY);
        const double value = yField != nullptr ? double(std::atoll(yField->asString(false).c_str())) / 1000.0 : 0;
        const double bar = percent * value;
        graphics->setColor(kWhite);
        graphics->fillRectangle(gcn::Rectangle(x, int(bottom - bar), barWidth, int(bar)));
        graphics->setColor(kBar);
        graphics->fillRectangle(gcn::Rectangle(x + 2, int(bottom - bar + 2), barWidth - 4, int(bar - 4)));
        if (TDBField* xField = FieldOf(*pDataSet, *row, FNameForX)) {
            graphics->setColor(kBlack);
            graphics->drawText(xField->asString(false), x + 8, (bottom - top) / 2 + (upper ? 0 : 10),
                               gcn::Graphics::CENTER);
        }
        x += barWidth;
        // Neighbouring labels alternate between two heights 10 pixels apart, so wide texts collide
        // less.
        upper = !upper;
    }
}
