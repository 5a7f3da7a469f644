#pragma once
// The station's binding of the SAS link, module "SAS1".
#include "terminal/drv/system/SAS/TSASModule.h"

class TStationSAS : public TSASModule {
public:
    explicit TStationSAS(tavik_sdl2::TApplication* app = nullptr) : TSASModule(app) {}
};
