#pragma once
// A row of a data set and the description of one of its columns.
#include <list>
#include <string>

#include "terminal/gui/widgets/TDBField.h"

struct TDBFieldCaption {
    std::string FieldName;
    std::string FieldAlias;
    short ix = -1;
};

struct TDBRow {
    // One field per column, in column order.
    std::list<TDBField> Fields;
    std::list<TDBField>::iterator ColumnCursor = Fields.begin();
    int Modified = 0;
};
