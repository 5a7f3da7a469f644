// libFuzzer target for the SAS packet parser and reply builders; built and
// run by scripts/run-sanitizers.sh fuzz.
#include <cstdlib>
#include <string>

#include "support/MinimalApplication.h"
#include "support/SasPollFuzz.h"
#include "terminal/drv/system/SAS/TStationSAS.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static MinimalApplication* app = [] {
        auto* a = new MinimalApplication();
        const char* tmp = std::getenv("STATION_TEST_TMP");
        a->SetParam("OldGamesDir", std::string(tmp ? tmp : "/tmp"), PARAM_CACHE);
        return a;
    }();
    static TStationSAS* module = [] {
        auto* m = new TStationSAS(app);
        m->Init(app, "SAS1", nullptr, 0);
        TSASModuleIF::TSASModuleInitData init;
        init.SASSerialPort = "unused";
        m->Load(&init);
        return m;
    }();
    static TSASChannel* channel = [] {
        sas_PopulateLongPollsDesc();
        return new TSASChannel(module);
    }();
    FuzzSasBytes(data, size, channel);
    return 0;
}
