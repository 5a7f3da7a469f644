#pragma once
// Parameters behind the two restrictions the operator menu meets most, both
// in force, with the catalogue that explains the logic door in English.
#include <string>
#include <utility>

#include "TApplication.h"
#include "TLangMessages.h"

// Registers the catalogue "LangMessages1" with message 1831; returns
// (a parameter locked by the closed logic door, a hidden one).
inline std::pair<tavik_sdl2::TAppParam*, tavik_sdl2::TAppParam*>
MakeRestrictedParams(tavik_sdl2::TApplication& app, tavik_sdl2::TAppParam* locked, tavik_sdl2::TAppParam* hidden)
{
    auto* catalogue = new TLangMessages();
    catalogue->AddDescriptor(11, "English");
    catalogue->GetDescriptor(11)->AddLangMessage(1831, 0, "Logic door is not opened");
    if (catalogue->Init(&app, "LangMessages1", nullptr, 0) != 0)
        delete catalogue;
    locked->SetRestrictions(RESTRICTION_LOGIC_DOOR);
    hidden->SetRestrictions(RESTRICTION_HIDDEN);
    app.SetRestriction(RESTRICTION_LOGIC_DOOR, true);
    app.SetRestriction(RESTRICTION_HIDDEN, true);
    return {locked, hidden};
}
