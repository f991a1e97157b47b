// nats_handle.cpp: connecting with the options every part of the service shares.
#include "referee/nats_handle.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "referee/nkey.h"

namespace dolmir {

NatsPtr<natsConnection> connectTo(const ServerAddress& where, const std::string& name,
                                  const ClientHooks& hooks) {
    natsOptions* raw = nullptr;
    check(natsOptions_Create(&raw), "options");
    NatsPtr<natsOptions> opts(raw);
    std::vector<const char*> urls;
    for (const std::string& u : where.urls) urls.push_back(u.c_str());
    check(natsOptions_SetServers(raw, urls.data(), static_cast<int>(urls.size())), "servers");
    // Over the internet the nodes have certificates: checked against the service's own
    // authority when one is given, else the system's.
    const bool tls = std::any_of(where.urls.begin(), where.urls.end(),
                                 [](const std::string& u) { return u.rfind("tls://", 0) == 0; });
    if (tls || !where.caFile.empty()) {
        check(natsOptions_SetSecure(raw, true), "tls");
        const std::string ca =
            where.caFile.empty() ? "/etc/ssl/certs/ca-certificates.crt" : where.caFile;
        check(natsOptions_LoadCATrustedCertificates(raw, ca.c_str()), "certificate authority");
    }
    if (!where.nkeySeedFile.empty()) {
        std::ifstream file(where.nkeySeedFile);
        std::stringstream text;
        text << file.rdbuf();
        const auto key = userPublicKeyOf(seedInFile(text.str()));
        if (!key)
            throw NatsError("no user NKey seed in " + where.nkeySeedFile, NATS_INVALID_ARG);
        check(natsOptions_SetNKeyFromSeed(raw, key->c_str(), where.nkeySeedFile.c_str()), "nkey");
    } else if (!where.user.empty()) {
        check(natsOptions_SetUserInfo(raw, where.user.c_str(), where.password.c_str()), "user");
    }
    check(natsOptions_SetName(raw, name.c_str()), "name");
    check(natsOptions_SetMaxReconnect(raw, -1), "reconnect");
    check(natsOptions_SetReconnectWait(raw, 200), "reconnect wait");
    if (!hooks.inboxPrefix.empty())
        check(natsOptions_SetCustomInboxPrefix(raw, hooks.inboxPrefix.c_str()), "inbox prefix");
    if (hooks.reconnected)
        check(natsOptions_SetReconnectedCB(raw, hooks.reconnected, hooks.closure), "reconnected");
    natsConnection* c = nullptr;
    natsStatus status = natsConnection_Connect(&c, raw);
    // libnats 3.4 sends a signature of the server's nonce that begins with a nought byte as
    // though there were none, so nats-server refuses one NKey connection in 256. Each attempt
    // signs a new nonce: a refusal is tried again, and a wrong key is refused every time.
    for (int again = 0;
         again < 4 && status == NATS_CONNECTION_AUTH_FAILED && !where.nkeySeedFile.empty(); ++again)
        status = natsConnection_Connect(&c, raw);
    check(status, "connect");
    return NatsPtr<natsConnection>(c);
}

}  // namespace dolmir
