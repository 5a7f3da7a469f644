#pragma once
// A handle on one ParameterData together with the domain string under which
// it is addressed. Values are always text; numbers are decimal text.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "ParameterData.h"
#include "ParameterLimits.h"
#include "ParameterTypes.h"

class Parameter : public ParamChangeListener {
public:
    static const std::string GlobalParameterDomain;  // "GLOBAL"
    static const std::string EmptyStr;

    Parameter();
    explicit Parameter(const std::string& domain);
    // Copies the domain and the edit depth and shares the data.
    Parameter(const Parameter& other);
    // Copies the domain and shares the data.
    Parameter& operator=(const Parameter& other);
    virtual ~Parameter();

    virtual bool IsNull() const;
    // A null parameter gets fresh data holding the text (limits are not
    // consulted); otherwise a text that differs and passes the limits becomes
    // the value. A refused text is dropped silently (no change reported).
    virtual void SetValue(const std::string& value);

    std::string Value() const;
    std::string AsString() const { return Value(); }
    std::string OldValue() const;
    std::string Caption() const;
    std::string Description() const;
    int64_t Restrictions() const;
    ParameterLimits Limits() const;

    int64_t AsInteger(int64_t fallback) const;
    double AsFloat(double fallback) const;
    bool IsInteger() const;
    bool IsDouble() const;

    ParameterDomain Domain(const std::string& clientID) const;
    const std::string& GetRawDomain() const { return mDomain; }
    int64_t IsRestricted(int64_t activeRestrictions) const { return Restrictions() & activeRestrictions; }

    void SetCaption(const std::string& caption);
    void SetDescription(const std::string& description);
    void SetRestrictions(int64_t restrictions);
    void SetLimits(const std::string& limitText);
    bool IsValueOK(const std::string& value) const;

    bool Modified() const;
    // The change flags since the value was last stored or loaded: what a
    // store must write.
    int Changes() const { return mChangesRelativeToDB; }

    void BeginEdit();
    int EndEdit();

    void UpdateOldValue();
    void Reset();
    void Instantiate();
    void Clear();
    int CopyFrom(const Parameter& other);
    int StealFrom(const Parameter& other);
    int SetData(const std::shared_ptr<ParameterData>& data);

protected:
    std::string mDomain;
    int mIsInEdit = 0;
    // Raised by whichever thread changes the data, read by the store.
    std::atomic<int> mChangesRelativeToDB{0};
    std::shared_ptr<ParameterData> pData;

private:
    void Report(int flags);
    // One field of the data, read under its text lock; `none` without data.
    template <typename T>
    T ReadLocked(T ParameterData::*field, const T& none) const;
    // Stores a field under the text lock and reports `flag` when it changed.
    template <typename T>
    void WriteLocked(T ParameterData::*field, const T& value, int flag);
};
