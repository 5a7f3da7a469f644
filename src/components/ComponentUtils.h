#pragma once
// Small helpers shared by the drawable components.
#include <string>

namespace components {

// The integer configuration parameter (ScreenW, ScreenH, ...) read with the
// station's read scope; 0 without an application or value.
int IntParam(const std::string& key, int fallback = 0);

} // namespace components
