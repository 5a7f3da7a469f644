// An attachment to the Firebird service manager.
#pragma once

#include <ibase.h>

#include "ibpp/ibpp.h"

namespace IBPP {

// Holds one service attachment, which the destructor detaches. SetSyncWrite throws unless Connect
// has succeeded first.
class ServiceImpl : public IService {
public:
    ServiceImpl(const std::string& server, const std::string& user, const std::string& password);
    ~ServiceImpl() override;

    void Connect() override;
    bool Connected() const override { return mHandle != 0; }
    void Disconnect() override;
    void SetSyncWrite(const std::string& dbfile, bool sync) override;

private:
    void WaitForCompletion();

    std::string mServer, mUser, mPassword;
    // Zero while detached; Connect does nothing when it is already set.
    isc_svc_handle mHandle = 0;
};

}  // namespace IBPP
