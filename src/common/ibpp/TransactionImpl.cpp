/*
 * Runs a Firebird transaction from start to commit or rollback through the C API. A nonzero
 * mHandle is what marks it as started. Start registers the object with its database; a final
 * commit, rollback, detach or destruction ends in Ended, which undoes both. The retaining variants
 * skip Ended, so work goes on under the same handle and serial.
 */
#include "ibpp/TransactionImpl.h"

#include <atomic>
#include <string>

#include "ibpp/IscStatus.h"

namespace IBPP {

TransactionImpl::TransactionImpl(Database db, TAM am, TIL il, TLR lr, int flags)
    : mDatabase(std::move(db)), mAccess(am), mIsolation(il), mLock(lr), mFlags(flags) {
    if (!mDatabase) throw LogicException("TransactionFactory", "No database given.");
}

TransactionImpl::~TransactionImpl() {
    // An unfinished transaction is rolled back: nothing is committed by accident.
    if (mHandle != 0) {
        IscStatus status;
        isc_rollback_transaction(status.Self(), &mHandle);
        Ended();
    }
}

DatabaseImpl* TransactionImpl::Db() const { return static_cast<DatabaseImpl*>(mDatabase.intf()); }

void TransactionImpl::RequireStarted(const char* origin) const {
    if (mHandle == 0) throw LogicException(origin, "Transaction is not started.");
}

void TransactionImpl::Ended() {
    // After a lost connection the engine call may have failed and left the handle set, so it is
    // cleared by hand; Start can then be used again.
    mHandle = 0;
    Db()->Unregister(this);
}

void TransactionImpl::Start() {
    if (mHandle != 0) return;
    if (!mDatabase->Connected()) throw LogicException("Transaction::Start", "Database is not connected.");
    // The parameter block is a version byte followed by option bytes: the factory defaults give
    // four, namely version3, write, concurrency and wait.
    std::string tpb(1, static_cast<char>(isc_tpb_version3));
    tpb += static_cast<char>(mAccess == amWrite ? isc_tpb_write : isc_tpb_read);
    switch (mIsolation) {
    case ilConcurrency: tpb += static_cast<char>(isc_tpb_concurrency); break;
    case ilConsistency: tpb += static_cast<char>(isc_tpb_consistency); break;
    // Firebird has no dirty read, so both levels see committed data only; rec_version reads the
    // latest committed version even when a newer uncommitted one exists.
    case ilReadDirty:
    case ilReadCommitted:
        tpb += static_cast<char>(isc_tpb_read_committed);
        tpb += static_cast<char>(isc_tpb_rec_version);
        break;
    }
    tpb += static_cast<char>(mLock == lrWait ? isc_tpb_wait : isc_tpb_nowait);
    if (mFlags & tfIgnoreLimbo) tpb += static_cast<char>(isc_tpb_ignore_limbo);
    if (mFlags & tfAutoCommit) tpb += static_cast<char>(isc_tpb_autocommit);
    if (mFlags & tfNoAutoUndo) tpb += static_cast<char>(isc_tpb_no_auto_undo);

    IscStatus status;
    isc_start_transaction(status.Self(), &mHandle, 1, static_cast<isc_db_handle*>(Db()->GetHandlePtr()),
                          static_cast<unsigned short>(tpb.size()), tpb.data());
    if (status.Errors()) {
        mHandle = 0;
        status.ThrowIfError("Transaction::Start");
    }
    static std::atomic<uint64_t> serials{0};
    // Pre-increment makes the first serial 1, leaving 0 for an object that was never started.
    mSerial = ++serials;
    Db()->Register(this);
}

void TransactionImpl::Commit() {
    RequireStarted("Transaction::Commit");
    IscStatus status;
    isc_commit_transaction(status.Self(), &mHandle);
    // A failed commit throws before Ended, so the transaction stays started and registered and can
    // still be rolled back.
    status.ThrowIfError("Transaction::Commit");
    Ended();
}

void TransactionImpl::CommitRetain() {
    RequireStarted("Transaction::CommitRetain");
    IscStatus status;
    isc_commit_retaining(status.Self(), &mHandle);
    status.ThrowIfError("Transaction::CommitRetain");
}

void TransactionImpl::Rollback() {
    RequireStarted("Transaction::Rollback");
    IscStatus status;
    isc_rollback_transaction(status.Self(), &mHandle);
    if (status.Errors() && !IscStatus::IsConnectionLostCode(status.EngineCode())) {
        status.ThrowIfError("Transaction::Rollback");
    }
    // Rolled back, or gone with its attachment: either way nothing of it remains.
    Ended();
}

void TransactionImpl::RollbackRetain() {
    RequireStarted("Transaction::RollbackRetain");
    IscStatus status;
    isc_rollback_retaining(status.Self(), &mHandle);
    status.ThrowIfError("Transaction::RollbackRetain");
}

void TransactionImpl::DetachFromDatabase() {
    if (mHandle == 0) return;
    IscStatus status;
    // Ended unregisters this object during the call, so a caller walking its registered users must
    // allow for that list changing.
    isc_rollback_transaction(status.Self(), &mHandle);
    // The attachment is ending: its error, if any, changes nothing.
    Ended();
}

}  // namespace IBPP
