#include "ParameterData.h"

#include <algorithm>
#include <cstdio>
#include <exception>

std::atomic<int> ParameterData::mNumInstances{0};

namespace {

struct PendingReport {
    std::shared_ptr<ParameterData> data;
    int flags;
};

thread_local int tReportHolds = 0;
// In the order the changes came; one entry per data, its flags merged.
thread_local std::vector<PendingReport> tPendingReports;

} // namespace

void ParameterData::HoldReports()
{
    ++tReportHolds;
}

void ParameterData::ReleaseReports()
{
    if (tReportHolds > 0 && --tReportHolds > 0)
        return;
    // A listener may hold and release again: its own reports go out at its
    // release, the ones taken here are already out of the list.
    while (!tPendingReports.empty()) {
        std::vector<PendingReport> due;
        due.swap(tPendingReports);
        for (const PendingReport& pending : due) {
            // Called from lock guards' destructors: nothing may escape.
            try {
                pending.data->Report(pending.flags);
            } catch (const std::exception& e) {
                std::printf("Parameter change listener failed: %s\n", e.what());
            } catch (...) {
                std::printf("Parameter change listener failed\n");
            }
        }
    }
}

ParameterData::ParameterData()
{
    ++mNumInstances;
}

ParameterData::~ParameterData()
{
    --mNumInstances;
}

void ParameterData::BeginEdit()
{
    std::lock_guard<std::mutex> guard(mTextMutex);
    mAccumulatedChanges = 0;
}

int ParameterData::EndEdit()
{
    int flags;
    {
        std::lock_guard<std::mutex> guard(mTextMutex);
        // Closing an edit that was never opened reports nothing.
        flags = mAccumulatedChanges < 0 ? 0 : mAccumulatedChanges;
        mAccumulatedChanges = -1;
    }
    Changed(flags);
    return flags;
}

void ParameterData::Changed(int flags)
{
    if (flags == 0)
        return;
    {
        std::lock_guard<std::mutex> guard(mTextMutex);
        if (mAccumulatedChanges >= 0) {
            mAccumulatedChanges |= flags;
            return;
        }
    }
    if (tReportHolds > 0) {
        for (PendingReport& pending : tPendingReports) {
            if (pending.data.get() == this) {
                pending.flags |= flags;
                return;
            }
        }
        tPendingReports.push_back(PendingReport{shared_from_this(), flags});
        return;
    }
    Report(flags);
}

void ParameterData::Report(int flags)
{
    const std::thread::id self = std::this_thread::get_id();
    // Outermost: takes the deliverer's part. Nested (a listener changed this
    // data): delivers at once, before the outer walk goes on.
    bool outer;
    {
        std::lock_guard<std::mutex> guard(mTextMutex);
        mUndelivered |= flags;
        if (mDeliverer != std::thread::id() && mDeliverer != self)
            return;
        outer = mDeliverer == std::thread::id();
        mDeliverer = self;
    }
    struct EndDelivery {
        ParameterData& data;
        bool outer;
        ~EndDelivery()
        {
            if (!outer)
                return;
            // Normally already given up with the last look at the flags;
            // here when a listener threw.
            std::lock_guard<std::mutex> guard(data.mTextMutex);
            if (data.mDeliverer == std::this_thread::get_id())
                data.mDeliverer = std::thread::id();
        }
    } endDelivery{*this, outer};

    for (;;) {
        int due;
        {
            std::lock_guard<std::mutex> guard(mTextMutex);
            due = mUndelivered;
            mUndelivered = 0;
            // In the same hold: a report coming after it delivers itself.
            if (due == 0 && outer)
                mDeliverer = std::thread::id();
        }
        if (due == 0)
            return;
        // Index walk: a listener may add or remove listeners while it runs.
        for (size_t i = 0;; ++i) {
            ParamChangeListener* listener;
            {
                ScopedLock lock(mListeners);
                const std::vector<ParamChangeListener*>& listeners = &mListeners;
                if (i >= listeners.size())
                    break;
                listener = listeners[i];
                std::lock_guard<std::mutex> guard(mTextMutex);
                mCalling.push_back(listener);
            }
            struct EndCall {
                ParameterData& data;
                ~EndCall()
                {
                    {
                        std::lock_guard<std::mutex> guard(data.mTextMutex);
                        data.mCalling.pop_back();
                    }
                    data.mCallEnded.notify_all();
                }
            } endCall{*this};
            listener->OnValueChanged(due);
        }
    }
}

void ParameterData::AddListener(ParamChangeListener* listener)
{
    ScopedLock lock(mListeners);
    mListeners->push_back(listener);
}

void ParameterData::RemoveListener(ParamChangeListener* listener)
{
    {
        ScopedLock lock(mListeners);
        auto it = std::find(mListeners->begin(), mListeners->end(), listener);
        if (it == mListeners->end())
            return;
        mListeners->erase(it);
    }
    // A handle is freed after it leaves: a call of it on another thread ends
    // first. The deliverer's own calls do not wait (a listener that drops a
    // handle of this data).
    std::unique_lock<std::mutex> guard(mTextMutex);
    mCallEnded.wait(guard, [&]() {
        return mDeliverer == std::this_thread::get_id()
               || std::find(mCalling.begin(), mCalling.end(), listener) == mCalling.end();
    });
}

bool ParameterData::FindListener(ParamChangeListener* listener) const
{
    ScopedLock lock(mListeners);
    return std::find(mListeners->begin(), mListeners->end(), listener) != mListeners->end();
}

int ParameterData::Compare(const ParameterData& other) const
{
    std::string otherValue, otherCaption, otherDescription;
    int64_t otherRestrictions;
    {
        std::lock_guard<std::mutex> guard(other.mTextMutex);
        otherValue = other.value;
        otherCaption = other.caption;
        otherDescription = other.description;
        otherRestrictions = other.restrictions;
    }
    std::lock_guard<std::mutex> guard(mTextMutex);
    int flags = ParamChangeListener::NONE;
    if (value != otherValue)
        flags |= ParamChangeListener::VALUE;
    if (caption != otherCaption)
        flags |= ParamChangeListener::CAPTION;
    if (description != otherDescription)
        flags |= ParamChangeListener::DESCRIPTION;
    if (restrictions != otherRestrictions)
        flags |= ParamChangeListener::RESTRICTION;
    return flags;
}

ParameterLimits ParameterData::Limits() const
{
    std::lock_guard<std::mutex> guard(mTextMutex);
    return mLimits;
}

void ParameterData::SetLimits(const ParameterLimits& limits)
{
    std::lock_guard<std::mutex> guard(mTextMutex);
    mLimits = limits;
}

void ParameterData::SetLimits(const std::string& limitText)
{
    try {
        ParameterLimits parsed(limitText);
        SetLimits(parsed);
    } catch (const std::exception& e) {
        std::printf("Error creating limits from string <%s>: %s\n", limitText.c_str(), e.what());
    }
}
