// libFuzzer target: the master's XML-RPC answers to the game state poll
// (phase, win number, jackpots, history) and to the cylinder poll, as the
// XML of a value, checked and applied on both wheels; the history and the
// jackpot levels then read back through the driver's own calls.
#include <list>
#include <string>

#include <xmlrpcpp/XmlRpcValue.h>

#include "FuzzFrame.h"
#include "calclient/calclient_internal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string xml(reinterpret_cast<const char*>(data), size);
    XmlRpc::XmlRpcValue answer;
    int offset = 0;
    if (!answer.fromXml(xml, &offset))
        return 0;
    const int elements = answer.getType() == XmlRpc::XmlRpcValue::TypeArray ? answer.size() : 0;
    for (bool doubleZero : {false, true}) {
        const calclientdrv::TBadElement bad = calclientdrv::FirstBadGameStateElement(answer, doubleZero);
        fuzz::Require(bad.Index >= -1 && bad.Index <= elements);
        calclientdrv::TGameStatus status;
        calclientdrv::handleStatusUpdate(status, answer, doubleZero);
        // A number the checks let through is one the wheel has.
        if (bad.Index < 0 || bad.Index > calclientdrv::GAME_WIN_NUM)
            fuzz::Require(status.WinNumber >= -1 && status.WinNumber <= (doubleZero ? 37 : 36));
        calclientdrv::TMyData driver;
        driver.pGameStatus = &status;
        std::list<int> history;
        fuzz::Require(calclientdrv::WinNumberHistory(&driver, history, 0) == 0);
        if (bad.Index < 0 || bad.Index > calclientdrv::HISTORY)
            for (int number : history)
                fuzz::Require(number >= -1 && number <= (doubleZero ? 37 : 36));
        for (int level = -1; level <= 4; ++level) {
            calclientdrv::JackpotPotValueCents(&driver, level);
            calclientdrv::JackpotReloadPotValueCents(&driver, level);
            calclientdrv::JackpotStatus(&driver, level);
        }
        calclientdrv::FirstBadCylinderStateElement(answer, doubleZero);
        calclientdrv::TCylinderStatus cylinder;
        calclientdrv::ApplyCylinderAnswer(cylinder, answer, doubleZero);
    }
    return 0;
}
