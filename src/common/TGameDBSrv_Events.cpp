// Firebird events of the server object's connection: the command queue posts
// "NEW_CMD_" + addressee, and the database thread delivers what fired once a
// second through TriggerEvents.
#include "TGameDBSrv.h"

#include <algorithm>

void TGameDBSrv::ibppEventHandler(IBPP::Events /*events*/, const std::string& eventN, int firedN)
{
    if (mSignedUpListener)
        mSignedUpListener(eventN, firedN);
}

bool TGameDBSrv::RegisterEvent(const std::string& eventName)
{
    std::vector<std::string> registered;
    ev->List(registered);
    if (std::find(registered.begin(), registered.end(), eventName) != registered.end())
        return false;
    ev->Add(eventName, this);
    return true;
}

void TGameDBSrv::UnregisterEvent(const std::string& eventName)
{
    ev->Drop(eventName);
}

void TGameDBSrv::UnregisterAllEvents()
{
    ev->Clear();
}

void TGameDBSrv::TriggerEvents()
{
    ev->Dispatch();
}

bool TGameDBSrv::EventsArmed() const
{
    return ev && ev->Armed();
}

void TGameDBSrv::SetEventListener(DBEventListener listener)
{
    mSignedUpListener = std::move(listener);
}
