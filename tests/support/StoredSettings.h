#pragma once
// The settings rows a panel wrote when it was built, as the operator's pages
// and the database show them: the value (the default where nobody set one),
// the caption and the description.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TApplication.h"
#include "TAppParam.h"

struct StoredSetting {
    const char* key;
    const char* value;
    const char* caption;
    const char* description;
};

inline void ExpectStoredSettings(tavik_sdl2::TApplication& app, const std::vector<StoredSetting>& rows)
{
    for (const StoredSetting& row : rows) {
        SCOPED_TRACE(row.key);
        const tavik_sdl2::TAppParam* param = app.GetParam(row.key, 15);
        ASSERT_NE(param, nullptr);
        EXPECT_EQ(param->Value(), row.value);
        EXPECT_EQ(param->Caption(), row.caption);
        EXPECT_EQ(param->Description(), row.description);
    }
}

// The rows of the font sizes and of the widest lateral bet as a style's
// panel writes them, from its defaults and descriptions.
inline std::vector<StoredSetting> StyleFontAndLateralRows(const char* chip, const char* chipDescription,
                                                          const char* box, const char* game, const char* balance,
                                                          const char* description, const char* lateral)
{
    return {{"FONT_SZ_CHIP", chip, "ChipSelect FontSize", chipDescription},
            {"FONT_SZ_MSG_BOX", box, "MessageBox FontSize", description},
            {"FONT_SZ_GAME_MESSAGE", game, "GameMessage FontSize", description},
            {"FONT_SZ_BALANCE", balance, "GameMessage FontSize", description},
            {"LATERAL_BET_MAX_WIDTH", lateral, "LateralBetMaxWidth",
             "What is the maximum width allowed when pressing the Lateral key. Max = 10!"}};
}

// Whether the live video zooms with the game's phase.
inline const StoredSetting kVideoZoomRow{
    "VIDEO_AUTO_ZOOM", "0", "Video auto zoom",
    "Video auto zoom: 1 = video se avtomatsko povecuje/pomanjsuje glede na fazo igre, 0 = izklopljena ta funkcija."};
