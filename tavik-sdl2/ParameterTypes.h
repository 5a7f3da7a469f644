#pragma once
// The enumerations and small records shared by every parameter class: where a
// value lives (domain), when an operator may touch it (restrictions), which
// parts of it changed (change flags), how a read may be answered and where a
// missing value is created (access modes), and the answer of a store.
#include <cstdint>
#include <string>

// Bit values, so several domains combine into a read set.
enum ParameterDomain {
    PARAM_CACHE = 1,   // read: a cached value may be used; write: cache only
    PARAM_GLOBAL = 2,  // shared by every station ("GLOBAL")
    PARAM_GROUP = 4,   // shared by the stations of one group
    PARAM_MINE = 8,    // this station's own value
    PARAM_OTHER = 16,  // another station's own value
};

enum ParameterRestrictions : int64_t {
    RESTRICTION_NONE = 0,
    RESTRICTION_UNEDITABLE = 1,
    RESTRICTION_RAM_CLEAR = 2,   // editable only on a RAM-cleared machine
    RESTRICTION_LOGIC_DOOR = 4,  // editable only with the logic door open
    RESTRICTION_HIDDEN = 1024,
    RESTRICTION_ALL = 1031,
};

// Whatever wants to hear about changes of a ParameterData.
class ParamChangeListener {
public:
    // The bits with which every change is reported.
    enum ParameterProperty {
        NONE = 0,
        VALUE = 1,
        CAPTION = 2,
        DESCRIPTION = 4,
        RESTRICTION = 8,
        OLD_VALUE = 16,  // the stored value was replaced (stored or reloaded)
        ALL = 31,        // new data as a whole
    };

    virtual void OnValueChanged(int /*flags*/) {}

protected:
    ~ParamChangeListener() = default;
};

// What the database answers after storing a value.
struct SetParamResult {
    std::string Value;
    int64_t Restrictions = 0;
    std::string Limits;
};

namespace tavik_sdl2 {

// The domains are plain global names; the framework's code may also reach
// them beside the access modes.
using ::ParameterDomain;
using ::PARAM_CACHE;
using ::PARAM_GLOBAL;
using ::PARAM_GROUP;
using ::PARAM_MINE;
using ::PARAM_OTHER;

// Low four bits: the domains a read may be answered from (with PARAM_CACHE a
// cached value may be used). Bits 4 and up: the one domain a missing
// parameter is created in.
enum ParameterReadWriteMode {
    PARAM_READ_CACHE_WRITE_CACHE = 17,
    PARAM_READ_NOCACHE_MINE_OR_GROUP_OR_GLOBAL_WRITE_GLOBAL = 46,
    PARAM_READ_NOCACHE_MINE_OR_GROUP_OR_GLOBAL_WRITE_GROUP = 78,
    PARAM_READ_NOCACHE_MINE_OR_GROUP_OR_GLOBAL_WRITE_MINE = 142,
    PARAM_READ_NOCACHE_GROUP_OR_GLOBAL_WRITE_GLOBAL = 38,
    PARAM_READ_NOCACHE_GROUP_OR_GLOBAL_WRITE_GROUP = 70,
    PARAM_READ_NOCACHE_MINE_OR_GROUP_WRITE_GROUP = 76,
    PARAM_READ_NOCACHE_MINE_OR_GROUP_WRITE_MINE = 140,
    PARAM_READ_NOCACHE_GLOBAL_WRITE_GLOBAL = 34,
    PARAM_READ_NOCACHE_GROUP_WRITE_GROUP = 68,
    PARAM_READ_NOCACHE_MINE_WRITE_MINE = 136,
    PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_GLOBAL = 47,
    PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_GROUP = 79,
    PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_MINE = 143,
    PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_CACHE = 31,
    PARAM_READ_GROUP_OR_GLOBAL_WRITE_GLOBAL = 39,
    PARAM_READ_GROUP_OR_GLOBAL_WRITE_GROUP = 71,
    PARAM_READ_MINE_OR_GROUP_WRITE_GROUP = 77,
    PARAM_READ_MINE_OR_GROUP_WRITE_MINE = 141,
    PARAM_READ_GLOBAL_WRITE_GLOBAL = 35,
    PARAM_READ_GROUP_WRITE_GROUP = 69,
    PARAM_READ_MINE_WRITE_MINE = 137,
};

} // namespace tavik_sdl2
