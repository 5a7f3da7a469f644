#include "ibpp/EventsImpl.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <thread>
#include <map>

#include "ibpp/IscStatus.h"

namespace IBPP {

namespace {
// Live events objects by key, so that a late engine callback never reaches a
// destroyed object. The lock also serialises queueing, answering and
// cancelling of every request (see Cancel).
std::mutex gRegistryMutex;
std::map<uint64_t, EventsImpl*> gRegistry;
uint64_t gNextKey = 1;
// The callback argument of the request being cancelled right now; 0: none.
std::atomic<uintptr_t> gCancelling{0};
// An answer arrived (guarded by the registry lock).
std::condition_variable gAnswered;
// How long a cancel waits for the answer the engine gives a fresh queueing.
constexpr std::chrono::milliseconds kFirstAnswerWait{2000};

uint32_t ReadCount(const ISC_UCHAR* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}
}  // namespace

EventsImpl::EventsImpl(Database db) : mDatabase(std::move(db)) {
    if (!mDatabase) throw LogicException("EventsFactory", "No database given.");
    std::lock_guard<std::mutex> lock(gRegistryMutex);
    mKey = gNextKey++;
    gRegistry[mKey] = this;
}

EventsImpl::~EventsImpl() {
    bool wasQueued;
    {
        std::lock_guard<std::mutex> lock(gRegistryMutex);
        wasQueued = CancelLocked();
        gRegistry.erase(mKey);
    }
    if (wasQueued) Db()->Unregister(this);
}

// The callback argument carries the object's key and the queueing it answers.
static uintptr_t CallbackArg(uint64_t key, uint32_t generation) {
    return static_cast<uintptr_t>(key << 32 | generation);
}

void EventsImpl::OnEngineCallback(void* arg, ISC_USHORT length, const ISC_UCHAR* updated) {
    const uintptr_t value = reinterpret_cast<uintptr_t>(arg);
    // Cancel holds the lock while the engine cancels. The answer to the very
    // request being cancelled gives up rather than wait: the engine may wait
    // for this answer to end before its cancel returns.
    std::unique_lock<std::mutex> lock(gRegistryMutex, std::defer_lock);
    while (!lock.try_lock()) {
        if (gCancelling.load() == value) return;
        std::this_thread::yield();
    }
    auto it = gRegistry.find(static_cast<uint64_t>(value) >> 32);
    if (it == gRegistry.end() || updated == nullptr || length == 0) return;
    EventsImpl* self = it->second;
    // Only the answer to the request still queued counts.
    if (!self->mQueued || self->mTrapped || self->mGeneration != static_cast<uint32_t>(value)) return;
    size_t n = std::min<size_t>(length, self->mResultBuffer.size());
    std::copy(updated, updated + n, self->mResultBuffer.begin());
    self->mTrapped = true;
    gAnswered.notify_all();
}

bool EventsImpl::CancelLocked() {
    if (!mQueued) return false;
    mQueued = false;
    // An answered request is spent: the engine has let go of it, and
    // cancelling it can crash inside the client library. An answer that
    // starts from here on finds the request no longer queued.
    if (!mTrapped) {
        gCancelling = CallbackArg(mKey, mGeneration);
        IscStatus status;
        isc_cancel_events(status.Self(), static_cast<isc_db_handle*>(Db()->GetHandlePtr()), &mEventId);
        gCancelling = 0;
    }
    mTrapped = false;
    return true;
}

void EventsImpl::Cancel() {
    bool wasQueued;
    {
        std::unique_lock<std::mutex> lock(gRegistryMutex);
        // The engine answers a queueing with counts it has not told yet at
        // once, on its own thread, and may already be on its way into the
        // callback where nothing here can see it: cancelling then frees what
        // that answer still uses. Such a request is left to be answered
        // (and so spent) instead of cancelled.
        if (mQueued && !mTrapped && mExpectAnswer)
            gAnswered.wait_for(lock, kFirstAnswerWait, [this] { return mTrapped; });
        wasQueued = CancelLocked();
    }
    // Outside the registry lock: the database takes its own lock around
    // Disconnect, which cancels through here.
    if (wasQueued) Db()->Unregister(this);
}

void EventsImpl::Queue() {
    Cancel();
    if (mEvents.empty() || !mDatabase->Connected()) return;
    mEventBuffer.assign(1, 1);  // event parameter block, version 1
    for (const Registration& r : mEvents) {
        mEventBuffer.push_back(static_cast<ISC_UCHAR>(r.name.size()));
        mEventBuffer.insert(mEventBuffer.end(), r.name.begin(), r.name.end());
        for (int i = 0; i < 4; ++i) mEventBuffer.push_back(static_cast<ISC_UCHAR>(r.count >> (8 * i)));
    }
    uint32_t generation;
    {
        // Queued before the engine is asked: it may answer at once, on its
        // own thread, before isc_que_events returns.
        std::lock_guard<std::mutex> lock(gRegistryMutex);
        mResultBuffer = mEventBuffer;
        mTrapped = false;
        mQueued = true;
        mExpectAnswer = std::any_of(mEvents.begin(), mEvents.end(), [](const Registration& r) { return !r.initialised; });
        generation = ++mGeneration;
    }
    Db()->Register(this);
    IscStatus status;
    // Not under the lock: an answer delivered on this very thread would
    // wait for it for good.
    isc_que_events(status.Self(), static_cast<isc_db_handle*>(Db()->GetHandlePtr()), &mEventId,
                   static_cast<ISC_USHORT>(mEventBuffer.size()), mEventBuffer.data(), OnEngineCallback,
                   reinterpret_cast<void*>(CallbackArg(mKey, generation)));
    if (status.Errors()) {
        {
            std::lock_guard<std::mutex> lock(gRegistryMutex);
            mQueued = false;
            mTrapped = false;
        }
        Db()->Unregister(this);
        status.ThrowIfError("Events::Queue");
    }
}

void EventsImpl::Add(const std::string& name, EventInterface* handler) {
    if (name.empty() || name.size() > 127) throw LogicException("Events::Add", "Invalid event name.");
    if (handler == nullptr) throw LogicException("Events::Add", "No handler given.");
    auto it = std::find_if(mEvents.begin(), mEvents.end(), [&](const Registration& r) { return r.name == name; });
    if (it != mEvents.end()) {
        it->handler = handler;
        return;
    }
    if (mEvents.size() >= 15) throw LogicException("Events::Add", "Too many events (15 at most).");
    mEvents.push_back({name, handler, 0, false});
    Queue();
}

void EventsImpl::Drop(const std::string& name) {
    auto it = std::find_if(mEvents.begin(), mEvents.end(), [&](const Registration& r) { return r.name == name; });
    if (it == mEvents.end()) return;
    mEvents.erase(it);
    Queue();
}

void EventsImpl::List(std::vector<std::string>& names) {
    names.clear();
    for (const Registration& r : mEvents) names.push_back(r.name);
}

void EventsImpl::Clear() {
    mEvents.clear();
    Cancel();
}

void EventsImpl::Dispatch() {
    std::vector<ISC_UCHAR> result;
    {
        std::lock_guard<std::mutex> lock(gRegistryMutex);
        if (!mQueued || !mTrapped) return;
        mTrapped = false;
        // The engine's answer ended this queueing.
        mQueued = false;
        result = mResultBuffer;
    }
    // Read the new counts, queue again, then tell the handlers, which may add
    // or drop events themselves.
    Db()->Unregister(this);
    std::vector<std::pair<std::string, int>> fired;
    size_t pos = 1;
    for (Registration& r : mEvents) {
        pos += 1 + r.name.size();
        if (pos + 4 > result.size()) break;
        uint32_t count = ReadCount(&result[pos]);
        if (count > r.count && r.initialised) fired.emplace_back(r.name, static_cast<int>(count - r.count));
        if (count > r.count) r.initialised = true;
        r.count = count;
        pos += 4;
    }
    Queue();
    Events self(std::static_pointer_cast<IEvents>(shared_from_this()));
    for (const auto& f : fired) {
        auto it = std::find_if(mEvents.begin(), mEvents.end(), [&](const Registration& r) { return r.name == f.first; });
        if (it != mEvents.end()) it->handler->ibppEventHandler(self, f.first, f.second);
    }
}

bool EventsImpl::Armed() const {
    return std::all_of(mEvents.begin(), mEvents.end(), [](const Registration& r) { return r.initialised; });
}

void EventsImpl::DetachFromDatabase() {
    Cancel();
}

}  // namespace IBPP
