#pragma once
// Parameters of the station's own scope that belong together (the fields of
// one record) stored in one database request: a stop between them leaves
// all of them or none, never a mix of two records.
#include <string>
#include <utility>
#include <vector>

namespace tavik_sdl2 {
class TApplication;
class TAppParam;
}

// The parameter itself with the value set, created in the station's own
// scope when missing. Never put in the parameter manager's store queue: a
// queued store takes its value when it is queued and writes it back into
// memory when it ends, which could bring back a value changed meanwhile.
tavik_sdl2::TAppParam* OwnParam(tavik_sdl2::TApplication* app, const std::string& name, const std::string& value);

// Sets and stores every value; on the database thread every store joins one
// request, so they commit together (one by one without a connected database
// manager). False when the store failed. logChange: the parameter change
// log records the change.
bool SaveParamsTogether(tavik_sdl2::TApplication* app, const std::vector<std::pair<std::string, std::string>>& values,
                        bool logChange = false);

// Stores the parameters of the station's own scope as memory holds them
// when the store runs, together as above: a value changed in memory since
// the store was asked for is stored, never set back.
bool SaveParamsAsTheyAre(tavik_sdl2::TApplication* app, const std::vector<std::string>& names, bool logChange = false);
