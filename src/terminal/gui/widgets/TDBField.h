#pragma once
// One value of a data set row, kept in the member of its type, with the
// conversions the operator menu's grids and graphs draw with.
#include <cstdint>
#include <string>

#include "ibpp/ibpp.h"

class TDBField {
public:
    // fType codes: what the field holds and where.
    enum FieldType {
        FT_TEXT = 1,       // STR_Data
        FT_INTEGER = 2,    // INT_Data
        FT_FLOAT = 3,      // FLT_Data
        FT_INT64 = 4,      // LNG_Data
        FT_DOUBLE = 5,     // DBL_Data
        FT_TIMESTAMP = 6,  // TMS_Data
        FT_DATE = 7,       // DAT_Data
        FT_TIME = 8,       // TIM_Data
        FT_NUMERIC = 9,    // DBL_Data, a scaled 64-bit integer column
        FT_NONE = 10       // NULL, blobs, arrays
    };

    // Display text; whole numbers (ids, counts) as plain digits, money as
    // currency text when asked for.
    std::string asString(bool FormatAsCurrency = false) const;
    // -1 for what is not a plain non-negative number.
    int asInteger() const;
    int64_t asInt64() const;
    float asFloat() const;
    double asDouble() const;

    int fType = FT_NONE;

    std::string STR_Data;
    int32_t INT_Data = 0;
    int64_t LNG_Data = 0;
    double FLT_Data = 0;
    double DBL_Data = 0;
    IBPP::Date DAT_Data;
    IBPP::Time TIM_Data;
    IBPP::Timestamp TMS_Data;

    // Kept for owners that edit rows; the data set never writes back.
    std::string STR_Update;
    int32_t INT_Update = 0;
    int64_t LNG_Update = 0;
    float FLT_Update = 0;
    double DBL_Update = 0;
    IBPP::Date DAT_Update;
    IBPP::Time TIM_Update;
    IBPP::Timestamp TMS_Update;

    int Modified = 0;
    // Index of the field's column in the data set's captions.
    short ix = -1;
};
