/*
 * Gives access to a ParameterData that several handles can share, each registered as a listener on
 * the data it holds. Text fields are read and written under the data's mutex, and changes are
 * announced through Changed after that lock is released. A handle without data is null: getters
 * then give empty or fallback answers, and SetValue creates data. BeginEdit and EndEdit bracket a
 * group of changes, while mChangesRelativeToDB gathers change flags until UpdateOldValue or Reset
 * clears them.
 */
#include "Parameter.h"

#include <cerrno>
#include <cstdlib>
#include <sstream>

const std::string Parameter::GlobalParameterDomain = "GLOBAL";
const std::string Parameter::EmptyStr;

namespace {
// What a parameter without data reports as its limits.
const ParameterLimits NoLimit;
} // namespace

Parameter::Parameter() = default;

Parameter::Parameter(const std::string& domain)
    : mDomain(domain)
{
}

// The copy registers itself as a listener of its own and starts with no change flags, whatever the
// other handle has gathered.
Parameter::Parameter(const Parameter& other)
    : ParamChangeListener()
    , mDomain(other.mDomain)
    , mIsInEdit(other.mIsInEdit)
    , pData(other.pData)
{
    if (pData)
        pData->AddListener(this);
}

Parameter& Parameter::operator=(const Parameter& other)
{
    if (this == &other)
        return *this;
    mDomain = other.mDomain;
    if (pData != other.pData) {
        if (pData)
            pData->RemoveListener(this);
        pData = other.pData;
        if (pData)
            pData->AddListener(this);
    }
    return *this;
}

// The data can outlive this handle through other handles, so the registration has to end here.
Parameter::~Parameter()
{
    if (pData)
        pData->RemoveListener(this);
}

bool Parameter::IsNull() const
{
    return !pData;
}

// Call it without holding mTextMutex: a listener that reads a value would lock it again, and
// std::mutex is not recursive. The flags are recorded even without data.
void Parameter::Report(int flags)
{
    if (pData)
        pData->Changed(flags);
    mChangesRelativeToDB |= flags;
}

void Parameter::SetValue(const std::string& value)
{
    int flags = NONE;
    if (IsNull()) {
        Instantiate();
        std::lock_guard<std::mutex> guard(pData->mTextMutex);
        // Old and current value start equal, so Modified() is false although ALL is reported.
        pData->oldValue = value;
        pData->value = value;
        flags = ALL;
    } else {
        std::lock_guard<std::mutex> guard(pData->mTextMutex);
        if (value != pData->value
            && (!pData->mLimits.HasAnyLimits() || pData->mLimits.SatisfiesLimit(value))) {
            pData->value = value;
            flags = VALUE;
        }
    }
    Report(flags);
}

// Returns a copy made under the lock, so the caller holds no reference into data another thread
// may change.
template <typename T>
T Parameter::ReadLocked(T ParameterData::*field, const T& none) const
{
    if (!pData)
        return none;
    std::lock_guard<std::mutex> guard(pData->mTextMutex);
    return (*pData).*field;
}

std::string Parameter::Value() const { return ReadLocked(&ParameterData::value, EmptyStr); }

std::string Parameter::OldValue() const { return ReadLocked(&ParameterData::oldValue, EmptyStr); }

std::string Parameter::Caption() const { return ReadLocked(&ParameterData::caption, EmptyStr); }

std::string Parameter::Description() const { return ReadLocked(&ParameterData::description, EmptyStr); }

int64_t Parameter::Restrictions() const { return ReadLocked(&ParameterData::restrictions, int64_t(0)); }

ParameterLimits Parameter::Limits() const
{
    if (!pData)
        return NoLimit;
    return pData->Limits();
}

int64_t Parameter::AsInteger(int64_t fallback) const
{
    const std::string value = Value();
    if (value.empty())
        return fallback;
    std::istringstream in(value);
    int64_t number = 0;
    // Reading stops at the first character that does not belong ("12abc" is
    // 12); nothing readable gives 0, not the fallback.
    if (!(in >> number))
        return 0;
    return number;
}

// Parsed in float precision and then widened, so 0.1 comes back as about 0.100000001. Trailing
// text is ignored (1.5x gives 1.5), while unreadable text or a number past float's range, such as
// 1e39, gives the fallback.
double Parameter::AsFloat(double fallback) const
{
    const std::string value = Value();
    if (value.empty())
        return fallback;
    const char* start = value.c_str();
    char* end = nullptr;
    errno = 0;
    float number = std::strtof(start, &end);
    if (end == start || errno == ERANGE)
        return fallback;
    return number;
}

// Stricter than AsInteger: the whole text must be used up, so 12abc is no integer here though
// AsInteger reads 12. An empty text counts as one.
bool Parameter::IsInteger() const
{
    const std::string value = Value();
    if (value.empty())
        return true;
    char* end = nullptr;
    std::strtol(value.c_str(), &end, 10);
    return end != value.c_str() && *end == '\0';
}

bool Parameter::IsDouble() const
{
    const std::string value = Value();
    if (value.empty())
        return true;
    char* end = nullptr;
    std::strtod(value.c_str(), &end);
    return end != value.c_str() && *end == '\0';
}

// The order of the tests matters: GLOBAL, or a client ID without an underscore, would pass as a
// group if that test came first.
ParameterDomain Parameter::Domain(const std::string& clientID) const
{
    if (mDomain == GlobalParameterDomain)
        return PARAM_GLOBAL;
    if (mDomain == clientID)
        return PARAM_MINE;
    if (mDomain.empty())
        return PARAM_CACHE;
    if (mDomain.find('_') == std::string::npos)
        return PARAM_GROUP;
    return PARAM_OTHER;
}

// Unlike SetValue this creates no data: on a null handle the write is ignored. Storing an equal
// value reports nothing.
template <typename T>
void Parameter::WriteLocked(T ParameterData::*field, const T& value, int flag)
{
    if (!pData)
        return;
    bool changed;
    {
        std::lock_guard<std::mutex> guard(pData->mTextMutex);
        changed = (*pData).*field != value;
        (*pData).*field = value;
    }
    // Listeners run without the lock.
    if (changed)
        Report(flag);
}

void Parameter::SetCaption(const std::string& caption)
{
    WriteLocked(&ParameterData::caption, caption, CAPTION);
}

void Parameter::SetDescription(const std::string& description)
{
    WriteLocked(&ParameterData::description, description, DESCRIPTION);
}

void Parameter::SetRestrictions(int64_t restrictions)
{
    WriteLocked(&ParameterData::restrictions, restrictions, RESTRICTION);
}

void Parameter::SetLimits(const std::string& limitText)
{
    if (pData)
        pData->SetLimits(limitText);
}

bool Parameter::IsValueOK(const std::string& value) const
{
    if (!pData)
        return true;
    std::lock_guard<std::mutex> guard(pData->mTextMutex);
    return !pData->mLimits.HasAnyLimits() || pData->mLimits.SatisfiesLimit(value);
}

bool Parameter::Modified() const
{
    if (!pData)
        return false;
    std::lock_guard<std::mutex> guard(pData->mTextMutex);
    return pData->oldValue != pData->value;
}

// The depth counts even without data, so that Instantiate can open the bracket on data created
// later. Nested calls do not reach the data.
void Parameter::BeginEdit()
{
    if (mIsInEdit == 0 && pData)
        pData->BeginEdit();
    ++mIsInEdit;
}

int Parameter::EndEdit()
{
    if (mIsInEdit <= 0) {
        mIsInEdit = 0;
        return NONE;
    }
    // From depth 2, the first call leaves 1 and returns NONE; the second reaches 0 and returns
    // what the data collected.
    if (--mIsInEdit > 0 || !pData)
        return NONE;
    int flags = pData->EndEdit();
    mChangesRelativeToDB |= flags;
    return flags;
}

void Parameter::UpdateOldValue()
{
    if (pData) {
        bool differed;
        {
            std::lock_guard<std::mutex> guard(pData->mTextMutex);
            differed = pData->oldValue != pData->value;
            pData->oldValue = pData->value;
        }
        // Sent after the lock is released. The flags are cleared afterwards, so one raised on this
        // handle during the notification does not remain.
        if (differed)
            pData->Changed(OLD_VALUE);
    }
    mChangesRelativeToDB = NONE;
}

void Parameter::Reset()
{
    if (!pData)
        return;
    // OldValue() returns a copy and releases the lock before SetValue takes it. The VALUE flag
    // that SetValue may raise is cleared right after.
    SetValue(OldValue());
    mChangesRelativeToDB = NONE;
}

void Parameter::Instantiate()
{
    if (pData)
        pData->RemoveListener(this);
    pData = std::make_shared<ParameterData>();
    pData->AddListener(this);
    // Inside an open edit the fresh data collects too, so the bracket
    // reports everything at its end.
    if (mIsInEdit > 0)
        pData->BeginEdit();
}

// Other handles on the same data keep it; the domain, edit depth and change flags of this one
// stay.
void Parameter::Clear()
{
    if (pData)
        pData->RemoveListener(this);
    pData.reset();
}

// Copies the contents into the data this handle holds instead of sharing the other's. The bracket
// gathers the single changes into one result; inside an outer edit the call returns NONE, because
// that edit is still open.
int Parameter::CopyFrom(const Parameter& other)
{
    BeginEdit();
    // Checked against this handle's limits as they were.
    SetValue(other.Value());
    SetDescription(other.Description());
    SetCaption(other.Caption());
    SetRestrictions(other.Restrictions());
    if (pData)
        pData->SetLimits(other.Limits());
    return EndEdit();
}

// Shares rather than takes: the other handle keeps its data, and later changes show in both.
int Parameter::StealFrom(const Parameter& other)
{
    return SetData(other.pData);
}

int Parameter::SetData(const std::shared_ptr<ParameterData>& data)
{
    if (data == pData)
        return NONE;
    // Keep a reference: the old data may be shared only through this handle.
    std::shared_ptr<ParameterData> oldData = pData;
    // Moves the open bracket from the old data to the new, once whatever the depth, since nested
    // BeginEdit calls of this handle do not reach the data.
    if (mIsInEdit > 0) {
        if (data)
            data->BeginEdit();
        if (oldData)
            oldData->EndEdit();
    }
    // With data missing on either side there is nothing to compare, so ALL is reported.
    int flags = (oldData && data) ? oldData->Compare(*data) : static_cast<int>(ALL);

    if (oldData)
        oldData->RemoveListener(this);
    pData = data;
    if (pData) {
        pData->AddListener(this);
        pData->Changed(flags);
    }
    mChangesRelativeToDB |= flags;
    return flags;
}
