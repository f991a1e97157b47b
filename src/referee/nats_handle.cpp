// nats_handle.cpp: connecting with the options every part of the service shares.
#include "referee/nats_handle.h"

namespace dolmir {

NatsPtr<natsConnection> connectTo(const ServerAddress& where, const std::string& name) {
    natsOptions* raw = nullptr;
    check(natsOptions_Create(&raw), "options");
    NatsPtr<natsOptions> opts(raw);
    std::vector<const char*> urls;
    for (const std::string& u : where.urls) urls.push_back(u.c_str());
    check(natsOptions_SetServers(raw, urls.data(), static_cast<int>(urls.size())), "servers");
    if (!where.user.empty())
        check(natsOptions_SetUserInfo(raw, where.user.c_str(), where.password.c_str()), "user");
    check(natsOptions_SetName(raw, name.c_str()), "name");
    check(natsOptions_SetMaxReconnect(raw, -1), "reconnect");
    check(natsOptions_SetReconnectWait(raw, 200), "reconnect wait");
    natsConnection* c = nullptr;
    check(natsConnection_Connect(&c, raw), "connect");
    return NatsPtr<natsConnection>(c);
}

}  // namespace dolmir
