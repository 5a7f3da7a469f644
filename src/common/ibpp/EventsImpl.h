// Firebird event notifications of one attachment.
#pragma once

#include <ibase.h>
#include <memory>
#include <mutex>
#include <vector>

#include "ibpp/DatabaseImpl.h"

namespace IBPP {

class EventsImpl : public IEvents, public IAttachmentUser, public std::enable_shared_from_this<EventsImpl> {
public:
    explicit EventsImpl(Database db);
    ~EventsImpl() override;

    void Add(const std::string& name, EventInterface* handler) override;
    void Drop(const std::string& name) override;
    void List(std::vector<std::string>& names) override;
    void Clear() override;
    void Dispatch() override;
    bool Armed() const override;
    Database DatabasePtr() const override { return mDatabase; }

    void DetachFromDatabase() override;

private:
    struct Registration {
        std::string name;
        EventInterface* handler;
        uint32_t count;    // count last seen by this object
        bool initialised;  // the engine's first answer gives the current count, not a firing
    };

    // The engine calls this on a thread of its own when an event fires.
    static void OnEngineCallback(void* key, ISC_USHORT length, const ISC_UCHAR* updated);

    void Queue();
    void Cancel();
    // Cancels the queued request unless its answer has come; under the
    // registry lock. True when a request was queued.
    bool CancelLocked();
    DatabaseImpl* Db() const { return static_cast<DatabaseImpl*>(mDatabase.intf()); }

    Database mDatabase;
    uint64_t mKey;  // identifies this object to the engine callback
    std::vector<Registration> mEvents;
    std::vector<ISC_UCHAR> mEventBuffer;
    ISC_LONG mEventId = 0;
    // Guarded by the registry lock: a request is queued (mQueued), then
    // either answered (mTrapped, until Dispatch reads it) or cancelled.
    bool mQueued = false;
    // Counts queueings, so an answer to an older request is told apart.
    uint32_t mGeneration = 0;
    // Filled by the callback.
    std::vector<ISC_UCHAR> mResultBuffer;
    bool mTrapped = false;
    // The queued request names an event whose count the engine has not told
    // yet: it answers at once.
    bool mExpectAnswer = false;
};

}  // namespace IBPP
