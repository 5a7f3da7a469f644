#pragma once
// The parameter list of a setup page and the work on it: storing the
// changed ones for this station, storing all of them for every station in
// one transaction, reloading, going back to the wider scopes' values and
// marking them as needing a restart. Every store is checked: a page says
// "saved" only when every parameter was stored.
#include <set>
#include <string>
#include <vector>

#include "TAppParam.h"

class TDBManager;

namespace tavik_sdl2 {
class TParamMan;
}

class TSetupParams {
public:
    struct Result {
        int stored = 0;
        std::vector<std::string> failed; // names of the parameters not stored
        bool Ok() const { return failed.empty(); }
    };

    // A parameter without value is left out: the page never saves or reloads it.
    void Add(tavik_sdl2::TAppParam* param);
    const std::vector<tavik_sdl2::TAppParam*>& Params() const { return mParams; }

    // Stores every modified parameter, each synchronously with a change-log
    // row; a failed store is reported and does not stop the others.
    Result SaveChanged();
    // One request, one transaction: a parameter not read from "GLOBAL" has
    // every station's row of its key deleted and is stored in its
    // save-for-all place (changed or not); one read from "GLOBAL" is stored
    // when modified. Any failure rolls the whole save back, and the
    // parameters keep their edited values, still modified, for a retry.
    Result SaveForAll(TDBManager* manager, const std::string& globalDomain);
    // Reloads every parameter (unsaved edits are lost).
    int Refresh();
    // Deletes the values not stored for all stations and reloads, so the
    // next wider scope's value shows.
    int Defaults(const std::string& clientID);
    // Every parameter but those whose readers take the value at each use.
    void DemandRestart(tavik_sdl2::TParamMan* manager, const std::set<std::string>& takenAtOnce = {});

private:
    std::vector<tavik_sdl2::TAppParam*> mParams;
};
