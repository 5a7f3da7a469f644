#include "ComponentUtils.h"

#include "TApplication.h"

namespace components {

int IntParam(const std::string& key, int fallback)
{
    if (tavik_sdl2::pApp == nullptr)
        return fallback;
    tavik_sdl2::TAppParam* param = tavik_sdl2::pApp->GetParam(key, 15);
    return param != nullptr ? int(param->AsInteger(fallback)) : fallback;
}

} // namespace components
