#pragma once
// One setting a host's set-type poll changes; a poll's settings are one
// unit, stored together or not at all.
#include <string>
#include <vector>

struct TSASSetting {
    std::string name;
    std::string value;
    // The parameter change log records it.
    bool logChange = false;

    bool operator==(const TSASSetting& other) const
    {
        return name == other.name && value == other.value && logChange == other.logChange;
    }
};

using TSASSettings = std::vector<TSASSetting>;
