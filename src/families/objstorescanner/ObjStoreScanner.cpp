#include "families/objstorescanner/ObjStoreScanner.h"

#include "devices/FromTransport.h"
#include "families/objstorescanner/ObjStoreScannerStates.h"

namespace tavdex {

ObjStoreScanner::ObjStoreScanner()
{
    setBidiAllowedFlag(true);
    ObjStoreScanner::setState(ObjStoreScannerClosed::instance);
}

void ObjStoreScanner::doAccept(Data& data)
{
    fromTransport(*this, [&] { getState().doAccept(*this, data); });
}

Status ObjStoreScanner::doOpen()
{
    return forward(&ObjStoreScannerState::doOpen);
}

Status ObjStoreScanner::doClose()
{
    return forward(&ObjStoreScannerState::doClose);
}

Status ObjStoreScanner::doSetString(const char* descriptor, const std::string& value)
{
    return forward(&ObjStoreScannerState::doSetString, descriptor, value);
}

Status ObjStoreScanner::doStartJob(ClientId clientId, const char* parameters)
{
    return forward(&ObjStoreScannerState::doStartJob, clientId, parameters);
}

Status ObjStoreScanner::doEndJob(ClientId clientId)
{
    return forward(&ObjStoreScannerState::doEndJob, clientId);
}

Status ObjStoreScanner::doExchangeData(ClientId clientId, Data& in, Data& out)
{
    return forward(&ObjStoreScannerState::doExchangeData, clientId, in, out);
}

Status ObjStoreScanner::doRegisterForAsyncData(ClientRegistration& registration)
{
    return forward(&ObjStoreScannerState::doRegisterForAsyncData, registration);
}

Status ObjStoreScanner::doUnregisterForAsyncData(ClientId clientId)
{
    return forward(&ObjStoreScannerState::doUnregisterForAsyncData, clientId);
}

Status ObjStoreScanner::doGetJobString(const char* key, std::string& out)
{
    return forward(&ObjStoreScannerState::doGetJobString, key, out);
}

void ObjStoreScanner::setState(ObjStoreScannerState& state)
{
    StateMachine::setState(state);
}

} // namespace tavdex
