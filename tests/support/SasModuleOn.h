#pragma once
// The station's SAS module "SAS1" made, loaded and opened on an application
// the test built (money station, money devices), on the host's port; null
// when it did not load. The test closes it.
#include <string>

#include "TApplication.h"
#include "terminal/drv/system/SAS/TStationSAS.h"
#include "terminal/app/TStationWiring.h"

inline TStationSAS* OpenSasModuleOn(tavik_sdl2::TApplication& app, const std::string& port)
{
    auto* sas = new TStationSAS(&app);
    WireStationSAS(*sas, app);
    sas->Init(&app, "SAS1", nullptr, 0);
    TSASModuleIF::TSASModuleInitData data;
    data.SASSerialPort = port;
    data.SASResponseTimeoutMs = 1000;  // contents, not timing, on a busy machine
    if (sas->Load(&data) != 0 || sas->Open() != 0)
        return nullptr;
    return sas;
}
