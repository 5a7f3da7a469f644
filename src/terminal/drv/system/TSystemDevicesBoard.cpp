// The start of the I/O board that IOBOARD_TYPE selects.
#include "TApplication.h"
#include "TLogManager.h"
#include "terminal/drv/system/TIOBoard.h"
#include "terminal/drv/system/TSystemDevices.h"

using namespace tavik_sdl2;

void TSystemDevices::StartIOBoard()
{
    mBoard.reset();
    const char* port = IOBoardPort.c_str();
    // Both model bits name no board: starting either would leave the other's
    // owner waiting for a board that is not there.
    if ((IOBoardType & 0x803000) == 0x803000) {
        logman::WriteLog(0xD05, 0, "I/O BOARD REFUSED: type %lld names two boards", static_cast<long long>(IOBoardType));
        return;
    }
    if ((IOBoardType & BOARD_DOVUVUZA) == BOARD_DOVUVUZA) {
        StatusFile("counters.type", "DovUvUza");
        StatusFile("counters.port", IOBoardPort);
        StatusFile("switches.type", "DovUvUza");
        StatusFile("switches.port", IOBoardPort);
        StatusFile("buttons.type", "DovUvUza");
        StatusFile("buttons.port", IOBoardPort);
        logman::WriteLog(0xD00, 0, "Loading I/O BOARD DovUvUza driver on \"%s\"", port);
        PostSDLEvnt(EV_DOVUVUZA_COMM_ERROR, nullptr, nullptr);
        logman::WriteLog(0xD00, 0, "DovUvUza driver LOAD FAILED on \"%s\"", port);
        return;
    }
    if ((IOBoardType & BOARD_VIRIDARARIZ6) == BOARD_VIRIDARARIZ6) {
        logman::WriteLog(0xD00, 0, "Loading VIRidarariZ6 Communication driver on \"%s\"", port);
        if (TApplication* app = App())
            if (TAppModule* money = app->GetModuleByName("MoneyAcceptor1"))
                money->Load(nullptr);
        return;
    }
    logman::WriteLog(0xD00, 0, "NOT LOADING I/O BOARD. Type=%d, Port=%s", static_cast<int>(IOBoardType), port);
}
