/*
 * Ties a control to a parameter and turns restriction bits into a state and an explanation. The
 * parameter's listener, the "OnRestrictionsChange" action and the listeners of custom targets all
 * lead to OnParamChanged, which works the state out afresh and ends in ShowAsRestricted;
 * ShowByOwner takes that same last step for the page's wish. The catalogue pointer and the message
 * texts are shared by the controls and refreshed by ReloadLang.
 */
#include "terminal/gui/comp/TDBParamControl.h"

#include "TApplication.h"
#include "TLangMessages.h"
#include "guisan/widget.hpp"

namespace tavik_sdl2 {

TLangMessages* pLangMessages = nullptr;
std::string MessageRamClear;
std::string MessageLogicDoor;
std::string MessageUneditable;
const std::string EmptyStr;

namespace {

const int kAnyDomainReadMode = PARAM_CACHE | PARAM_GLOBAL | PARAM_GROUP | PARAM_MINE;

} // namespace

int64_t highestOrderBit(int64_t bits)
{
    // Unsigned, so that shifting a negative value right brings in zeros and the loop below ends.
    uint64_t value = static_cast<uint64_t>(bits);
    if (value == 0)
        return 0;
    // Doubles once for each shift that leaves something: 10 goes to 5, 2, 1, three doublings, so
    // the result is 8.
    uint64_t highest = 1;
    while (value >>= 1)
        highest <<= 1;
    return static_cast<int64_t>(highest);
}

TDBParamControl::TDBParamControl()
{
    if (pApp == nullptr)
        return;
    if (pLangMessages == nullptr) {
        pLangMessages = dynamic_cast<TLangMessages*>(pApp->GetModuleByName("LangMessages1"));
        // One handler for all controls; until the catalogue exists the next
        // control looks again.
        if (pLangMessages != nullptr) {
            // ReloadLang is static, so this handler does not depend on the control that happened
            // to register it.
            pApp->AddActionListener("LanguageChanged",
                                    new TahCallback(&TDBParamControl::ReloadLang, nullptr,
                                                    TActionHandler::ahtExecuteEndless),
                                    ACTION_NORMAL);
            // Called by hand once, so the texts are there before any language change.
            ReloadLang(nullptr, nullptr, std::string());
        }
    }
    pApp->AddActionListener("OnRestrictionsChange",
                            new TahMember<TDBParamControl, void>(this, &TDBParamControl::OnRestrictionStateChange,
                                                                 TActionHandler::ahtExecuteEndless),
                            ACTION_NORMAL);
}

TDBParamControl::~TDBParamControl()
{
    // The action handlers and both kinds of listener call into this object, so all are withdrawn
    // before it goes.
    if (pApp != nullptr)
        pApp->UnregisterAllActionHandlersByRelatedObject(this, true);
    if (pParam != nullptr && myListener != 0)
        pParam->RemoveListener(myListener);
    for (const auto& entry : mCustomListeners)
        entry.first->RemoveListener(entry.second);
}

void TDBParamControl::SetParam(TAppParam* parameter)
{
    // Otherwise the old parameter would go on driving this control.
    if (pParam != nullptr && myListener != 0) {
        pParam->RemoveListener(myListener);
        myListener = 0;
    }
    // The null parameter is stored as nullptr, so the other methods need only one test for
    // "unbound".
    pParam = (parameter != nullptr && !parameter->IsNull()) ? parameter : nullptr;
    // The state is worked out at the next logic call, also after unbinding, when the old
    // parameter's lock must not linger.
    mNeedsUpdate = true;
    if (pParam != nullptr)
        myListener = pParam->AddListener([this](TAppParam* changed, int flags) { OnParamChanged(changed, flags); });
}

void TDBParamControl::logic()
{
    if (!mNeedsUpdate)
        return;
    OnParamChanged(pParam, ParamChangeListener::ALL);
    mNeedsUpdate = false;
}

void TDBParamControl::OnParamChanged(TAppParam* parameter, int flags)
{
    // A change without the restriction flag matters only while custom bits are set.
    if (!(flags & ParamChangeListener::RESTRICTION) && mCustomRestrictions == 0)
        return;
    int64_t bits = mCustomRestrictions;
    if (parameter != nullptr) {
        TParamMan* manager = TParamMan::Current();
        bits |= parameter->IsRestricted(manager != nullptr ? manager->GetRestrictionState() : 0);
    }
    RestrictedStr = GetRestrictionMessage(bits);
    // The hidden bit wins over all others here, while the message follows the highest bit alone.
    if (bits == 0)
        mLocked = UNLOCKED;
    else if (bits & RESTRICTION_HIDDEN)
        mLocked = HIDDEN;
    else
        mLocked = LOCKED;
    ShowAsRestricted();
}

void TDBParamControl::ShowByOwner(bool shown)
{
    mShownByOwner = shown;
    ShowAsRestricted();
}

void TDBParamControl::ApplyShown(gcn::Widget& control, std::initializer_list<gcn::Widget*> captions) const
{
    // Hidden while restricted, but only shown again where its page wants it.
    const bool shown = mShownByOwner && mLocked != HIDDEN;
    // The qualified call bypasses a control's own setVisible; one that calls ShowByOwner would
    // otherwise lead straight back here.
    control.gcn::Widget::setVisible(shown);
    for (gcn::Widget* caption : captions)
        if (caption != nullptr)
            caption->setVisible(shown);
}

void TDBParamControl::SetCustomRestrictions(CustomRestrictionFunction function, TAppParam* target)
{
    // Without a target the parameter bound at this moment is used, so SetParam has to come first.
    // The listener stays on that parameter even if another is bound later.
    if (target == nullptr)
        target = pParam;
    if (target == nullptr)
        return;
    const unsigned int id = target->AddListener([this, function, target](TAppParam*, int) {
        mCustomRestrictions = function ? function(target) : 0;
        // Passing RESTRICTION gets past the early return even when the function's bits have just
        // dropped to 0, so the lock is lifted again.
        OnParamChanged(pParam, ParamChangeListener::RESTRICTION);
    });
    mCustomListeners.emplace_back(target, id);
    // Runs the new listener at once, so the custom bits hold before the target first changes.
    target->TriggerListener(id, ParamChangeListener::VALUE);
}

void TDBParamControl::OnRestrictionStateChange()
{
    OnParamChanged(pParam, ParamChangeListener::RESTRICTION);
}

void TDBParamControl::ShowExplanationMessage() const
{
    if (RestrictedStr.empty() || pApp == nullptr)
        return;
    // Points into this control: the receiver copies the text.
    pApp->GenerateAction("ShowMenuPopupMessage", const_cast<char*>(RestrictedStr.c_str()), ACTION_ANY);
}

void TDBParamControl::ReloadLang(void* /*userData*/, void* /*actionData*/, std::string /*actionName*/)
{
    if (pLangMessages == nullptr)
        return;
    MessageRamClear = pLangMessages->GetMessage2(1830, "Only editable in RAM CLEAR", -1);
    MessageLogicDoor = pLangMessages->GetMessage2(1831, "Logic door is not opened", -1);
    const std::string jurisdiction =
        pApp != nullptr ? pApp->GetParam("JURISDICTION", kAnyDomainReadMode)->AsString() : std::string();
    MessageUneditable = pLangMessages->GetMessage2(1832, "Uneditable in ", -1) + jurisdiction;
}

const std::string& TDBParamControl::GetRestrictionMessage(int64_t restrictions)
{
    // With several restrictions only the highest bit picks the text. No bits, or a highest bit
    // without a text, give the empty string, on which ShowExplanationMessage stays silent.
    switch (highestOrderBit(restrictions)) {
    case RESTRICTION_UNEDITABLE:
        return MessageUneditable;
    case RESTRICTION_RAM_CLEAR:
        return MessageRamClear;
    case RESTRICTION_LOGIC_DOOR:
        return MessageLogicDoor;
    default:
        return EmptyStr;
    }
}

} // namespace tavik_sdl2
