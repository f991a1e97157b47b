// nats_handle.h: the C client's objects owned by C++ handles, its errors as exceptions.
#pragma once

#include <nats/nats.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace dolmir {

struct NatsError : std::runtime_error {
    NatsError(const std::string& what, natsStatus s)
        : std::runtime_error(what + ": " + natsStatus_GetText(s)), status(s) {}
    natsStatus status;
};

inline void check(natsStatus s, const char* what) {
    if (s != NATS_OK)
        throw NatsError(what, s);
}

struct NatsDeleter {
    void operator()(natsConnection* c) const { natsConnection_Destroy(c); }
    void operator()(natsSubscription* s) const { natsSubscription_Destroy(s); }
    void operator()(natsMsg* m) const { natsMsg_Destroy(m); }
    void operator()(jsCtx* j) const { jsCtx_Destroy(j); }
    void operator()(kvStore* k) const { kvStore_Destroy(k); }
    void operator()(kvEntry* e) const { kvEntry_Destroy(e); }
    void operator()(jsPubAck* a) const { jsPubAck_Destroy(a); }
    void operator()(jsMsgMetaData* m) const { jsMsgMetaData_Destroy(m); }
    void operator()(natsOptions* o) const { natsOptions_Destroy(o); }
    void operator()(jsStreamInfo* i) const { jsStreamInfo_Destroy(i); }
};
template <class T>
using NatsPtr = std::unique_ptr<T, NatsDeleter>;

// Where and as whom to connect: one or more server URLs (a cluster's nodes), and the user by
// name and password or by the file of its NKey's seed; `caFile` holds the authority that signed
// the servers' certificates (a service's own), for TLS.
struct ServerAddress {
    std::vector<std::string> urls;
    std::string user;
    std::string password;
    std::string nkeySeedFile;
    std::string caFile;
};

// What a player's connection adds: replies under a prefix of its own, and a call when it is
// back after a lost server, to ask for what it missed meanwhile.
struct ClientHooks {
    std::string inboxPrefix;
    natsConnectionHandler reconnected = nullptr;
    void* closure = nullptr;
};

// A connection that calls again, for ever, when a server goes: a node of a cluster may die
// and another take its clients.
NatsPtr<natsConnection> connectTo(const ServerAddress& where, const std::string& name,
                                  const ClientHooks& hooks = {});

// The text of a message's data.
inline std::string dataOf(natsMsg* m) {
    return std::string(natsMsg_GetData(m), static_cast<size_t>(natsMsg_GetDataLength(m)));
}

}  // namespace dolmir
