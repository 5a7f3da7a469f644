#pragma once
// The operator menu of the whole station in a painted style, opened by the
// technician's card (every right).
#include <string>

#include "e2e/KorvaStyleArt.h"
#include "support/OperatorMenuStation.h"
#include "support/PaintedStyle.h"
#include "terminal/keys/TAdminKeySystem.h"

namespace station_test {

class TechnicianStyleFixture : public OperatorMenuFixture {
protected:
    // The station in the painted style, the technician's card (every right)
    // known to the key reader on the port; as in the demo, the menu closes
    // when the card goes.
    void TechnicianInStyle(const PaintedStyleCase& style, const std::string& keyReaderPort)
    {
        if (std::string(style.name) == "KORVA")
            EXPECT_TRUE(PaintKorvaStyle(folder + "/assets"));
        else
            EXPECT_TRUE(PaintStyle(folder, style.name, style.board, style.skin, style.paint));
        Setting("TERMINAL_FLAVOUR", style.name);
        Setting("ADMIN_KEY_TYPE", "1064960");
        Setting("ADMIN_KEY_PORT", keyReaderPort);
        Setting("KEY_1_CODE", OperatorKeyCode("technician"));
        Setting("KEY_1_RIGHTS", TAdminKeySystem::FULL_RIGHTS);
        Setting("KEY_1_DESC", "Technician");
        Setting("CLOSE_ADMIN_MENU_ON_KEY_OUT", "1");
    }
};

} // namespace station_test
