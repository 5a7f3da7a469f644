#pragma once
// The data of one parameter, shared through a std::shared_ptr by every
// Parameter handle that shows it. Every handle is registered as a listener
// and hears each change.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ParameterLimits.h"
#include "ParameterTypes.h"
#include "ThreadSafeProperty.h"

class Parameter;

class ParameterData : public std::enable_shared_from_this<ParameterData> {
public:
    // While a thread holds reports (it holds a parameter's lock or the
    // parameter manager's cache mutex), the changes it reports wait and reach
    // the listeners when it holds none any more: a listener may take other
    // locks or wait for another thread, which must never happen under those.
    static void HoldReports();
    static void ReleaseReports();
    class ReportHold {
    public:
        ReportHold() { HoldReports(); }
        ~ReportHold() { ReleaseReports(); }
        ReportHold(const ReportHold&) = delete;
        ReportHold& operator=(const ReportHold&) = delete;
    };

    ParameterData();
    virtual ~ParameterData();
    ParameterData(const ParameterData&) = delete;
    ParameterData& operator=(const ParameterData&) = delete;

    // Between BeginEdit and EndEdit changes are collected and reported once.
    void BeginEdit();
    int EndEdit();
    // Reports the flags to every listener, or collects them while an edit is
    // open or the thread holds reports.
    void Changed(int flags);

    void AddListener(ParamChangeListener* listener);
    void RemoveListener(ParamChangeListener* listener);
    bool FindListener(ParamChangeListener* listener) const;

    // The change flags that tell this data from the other (limits and old
    // values are not compared).
    int Compare(const ParameterData& other) const;

    ParameterLimits Limits() const;
    void SetLimits(const ParameterLimits& limits);
    void SetLimits(const std::string& limitText);

    static int GetNumInstances() { return mNumInstances; }

    ThreadSafeProperty<std::vector<ParamChangeListener*>> mListeners;

private:
    friend class Parameter;

    void Report(int flags);

    // The texts are written by the database thread while other threads read
    // them; this lock guards them (and the edit state) and is never held
    // while a listener runs.
    mutable std::mutex mTextMutex;

    int mAccumulatedChanges = -1;  // -1: no edit open
    // Listeners are called with no lock held (a listener may wait for
    // another thread), one thread at a time: the deliverer. Another thread
    // that reports meanwhile leaves its flags to it (mUndelivered). A
    // handle leaving the list waits while another thread calls it
    // (mCalling, the deliverer's calls, innermost last). All under
    // mTextMutex.
    int mUndelivered = 0;
    std::thread::id mDeliverer;
    std::vector<ParamChangeListener*> mCalling;
    std::condition_variable mCallEnded;
    ParameterLimits mLimits;
    std::string oldValue;
    std::string value;
    std::string caption;
    std::string description;
    int64_t restrictions = 0;

    // Data is made and dropped on the logic and the database threads.
    static std::atomic<int> mNumInstances;
};
