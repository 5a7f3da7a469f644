#pragma once
// The part of every operator-menu control that is bound to a configuration
// parameter: it follows the parameter's changes and works out whether the
// control may be edited (unlocked), only shown (locked) or hidden, with a
// translated explanation of why. A hidden one is hidden on the screen: the
// toolkit's own flag of the control and its captions, by which containers
// draw it and hand it touches, is what its page asked and its restriction
// allow together.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "TAppParam.h"

class TLangMessages;

namespace gcn {
class Widget;
}

namespace tavik_sdl2 {

enum LockedState { UNLOCKED = 0, LOCKED = 1, HIDDEN = 2 };

// Value of the highest set bit, the bits taken as unsigned; 0 for 0.
int64_t highestOrderBit(int64_t bits);

// Shared by every control: the catalogue and the explanations in the
// current language.
extern TLangMessages* pLangMessages;
extern std::string MessageRamClear;
extern std::string MessageLogicDoor;
extern std::string MessageUneditable;
extern const std::string EmptyStr;

class TDBParamControl {
public:
    // Restriction bits that the page works out for a parameter.
    typedef std::function<int64_t(TAppParam*)> CustomRestrictionFunction;

    TDBParamControl();
    virtual ~TDBParamControl();
    TDBParamControl(const TDBParamControl&) = delete;
    TDBParamControl& operator=(const TDBParamControl&) = delete;

    // Derived controls call this version first.
    virtual void OnParamChanged(TAppParam* parameter, int flags);

    // Binds the control to the parameter; null or the null parameter unbinds.
    void SetParam(TAppParam* parameter);
    TAppParam* Param() const { return pParam; }
    // Once per frame, from the derived control's logic.
    void logic();
    LockedState RestrictedState() const { return mLocked; }

    // Adds restriction bits from the function, worked out again whenever
    // the target (the bound parameter when none is given) changes.
    void SetCustomRestrictions(CustomRestrictionFunction function, TAppParam* target = nullptr);
    void OnRestrictionStateChange();
    // Has the operator menu show why the control is restricted.
    void ShowExplanationMessage() const;

    static void ReloadLang(void* userData, void* actionData, std::string actionName);
    static const std::string& GetRestrictionMessage(int64_t restrictions);

    std::string RestrictedStr;

protected:
    // The page shows or hides the control; its restriction may still hide it.
    void ShowByOwner(bool shown);
    // Writes the page's wish and the restriction together into the
    // control's flags; again whenever either changes.
    virtual void ShowAsRestricted() {}
    // The control and its captions (null ones left out) shown or hidden as
    // ShowAsRestricted wants them.
    void ApplyShown(gcn::Widget& control, std::initializer_list<gcn::Widget*> captions) const;
    bool HiddenByRestriction() const { return mLocked == HIDDEN; }

    TAppParam* pParam = nullptr;
    unsigned int myListener = 0;
    LockedState mLocked = UNLOCKED;
    int64_t mCustomRestrictions = 0;
    bool mNeedsUpdate = false;
    bool mShownByOwner = true;

private:
    // The listeners of SetCustomRestrictions: (parameter, listener id).
    std::vector<std::pair<TAppParam*, unsigned int>> mCustomListeners;
};

} // namespace tavik_sdl2
