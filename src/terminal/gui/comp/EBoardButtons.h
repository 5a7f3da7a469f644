#pragma once
// The ids of a board view's cells: the index into its cell table. 0 to 36
// are the numbers, 37 the double zero.
enum EBoardButtons {
    B_0 = 0, B01, B02, B03, B04, B05, B06, B07, B08, B09, B10, B11, B12, B13, B14, B15, B16, B17, B18,
    B19, B20, B21, B22, B23, B24, B25, B26, B27, B28, B29, B30, B31, B32, B33, B34, B35, B36,
    BDBLZ = 37, B1ST12, B2ND12, B3RD12, B12TO1, B22TO1, B32TO1, B1TO18, BEVEN, BBLACK, BRED, BOOD, B19TO36,
    BZ0, BZT, BZB, BZEROGAME, BBIGSERIES, BOPRHELINS, BSMALLSERIES,
    BUTTON_COUNT = 60
};
