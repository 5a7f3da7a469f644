#pragma once
// One vertical bar per row of a data set: the height from a column in
// thousandths of a percent of the plot height, each bar labelled with the
// text of another column. No input of its own.
#include <string>

#include "guisan/widgets/container.hpp"
#include "terminal/gui/widgets/TDBDataSet.h"

class TDBBarGraph : public gcn::Container {
public:
    TDBBarGraph(TDBDataSet* dataSet, gcn::Container* parent, int x, int y, int w, int h);
    ~TDBBarGraph() override = default;

    int Refresh();
    void draw(gcn::Graphics* graphics) override;

    TDBDataSet* pDataSet;
    std::string FNameForX;
    std::string FNameForY;
};
