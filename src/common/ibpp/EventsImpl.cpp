#include "ibpp/EventsImpl.h"

#include <algorithm>
#include <map>

#include "ibpp/IscStatus.h"

namespace IBPP {

namespace {
// Live events objects by key, so that a late engine callback never reaches a
// destroyed object.
std::mutex gRegistryMutex;
std::map<uint64_t, EventsImpl*> gRegistry;
uint64_t gNextKey = 1;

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
    {
        std::lock_guard<std::mutex> lock(gRegistryMutex);
        gRegistry.erase(mKey);
    }
    Cancel();
}

// The callback argument carries the object's key and the queueing it answers.
static void* CallbackArg(uint64_t key, uint32_t generation) {
    return reinterpret_cast<void*>(static_cast<uintptr_t>(key << 32 | generation));
}

void EventsImpl::OnEngineCallback(void* arg, ISC_USHORT length, const ISC_UCHAR* updated) {
    const uint64_t value = reinterpret_cast<uintptr_t>(arg);
    std::lock_guard<std::mutex> lock(gRegistryMutex);
    auto it = gRegistry.find(value >> 32);
    if (it == gRegistry.end() || updated == nullptr || length == 0) return;
    EventsImpl* self = it->second;
    if (self->mGeneration != static_cast<uint32_t>(value)) return;
    size_t n = std::min<size_t>(length, self->mResultBuffer.size());
    std::copy(updated, updated + n, self->mResultBuffer.begin());
    self->mTrapped = true;
}

void EventsImpl::Cancel() {
    if (!mQueued) return;
    mQueued = false;
    bool answered;
    {
        std::lock_guard<std::mutex> lock(gRegistryMutex);
        answered = mTrapped;
    }
    // An answered request is spent: the engine has let go of it, and
    // cancelling it again can crash inside the client library.
    if (!answered) {
        IscStatus status;
        isc_cancel_events(status.Self(), static_cast<isc_db_handle*>(Db()->GetHandlePtr()), &mEventId);
    }
    Db()->Unregister(this);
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
        std::lock_guard<std::mutex> lock(gRegistryMutex);
        mResultBuffer = mEventBuffer;
        mTrapped = false;
        generation = ++mGeneration;
    }
    IscStatus status;
    isc_que_events(status.Self(), static_cast<isc_db_handle*>(Db()->GetHandlePtr()), &mEventId,
                   static_cast<ISC_USHORT>(mEventBuffer.size()), mEventBuffer.data(), OnEngineCallback,
                   CallbackArg(mKey, generation));
    status.ThrowIfError("Events::Queue");
    mQueued = true;
    Db()->Register(this);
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
        if (!mTrapped) return;
        mTrapped = false;
        result = mResultBuffer;
    }
    // The engine's answer ended this queueing: read the new counts, queue again,
    // then tell the handlers, which may add or drop events themselves.
    mQueued = false;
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

void EventsImpl::DetachFromDatabase() {
    Cancel();
}

}  // namespace IBPP
