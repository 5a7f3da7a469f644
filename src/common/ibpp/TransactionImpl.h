// One Firebird transaction on one attachment.
#pragma once

#include <ibase.h>

#include "ibpp/DatabaseImpl.h"

namespace IBPP {

// Keeps the settings given at construction and applies them on each Start, so one object can run
// several transactions in turn. The shared Database handle keeps the database object alive until
// this one is destroyed.
class TransactionImpl : public ITransaction, public IAttachmentUser {
public:
    TransactionImpl(Database db, TAM am, TIL il, TLR lr, int flags);
    ~TransactionImpl() override;

    void Start() override;
    bool Started() const override { return mHandle != 0; }
    void Commit() override;
    void CommitRetain() override;
    void Rollback() override;
    void RollbackRetain() override;
    uint64_t Serial() const override { return mSerial; }
    Database DatabasePtr() const override { return mDatabase; }
    // Hands out the address of the member itself, so the pointer is valid only while this object
    // lives.
    void* GetHandlePtr() override { return &mHandle; }

    void DetachFromDatabase() override;

private:
    DatabaseImpl* Db() const;
    void RequireStarted(const char* origin) const;
    void Ended();

    Database mDatabase;
    TAM mAccess;
    TIL mIsolation;
    TLR mLock;
    int mFlags;
    isc_tr_handle mHandle = 0;
    uint64_t mSerial = 0;
};

}  // namespace IBPP
