// server_processes.h: the real nats-server and dolmir-referee, started and stopped by a test.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "referee/nats_handle.h"

namespace dolmir {

// A child process; killed at once (SIGKILL) by kill(), and at the latest by the destructor.
class Child {
  public:
    // Its output and errors go to the file `output`; `environment` ("NAME=VALUE") adds to ours.
    Child(const std::vector<std::string>& argv, const std::string& output,
          const std::vector<std::string>& environment = {});
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    void kill();
    // Sends it the signal; SIGSTOP returns once it has stopped.
    void signal(int number);
    bool running() const { return pid_ > 0; }
    // Whether it has ended by itself; reaps it if so.
    bool exited();
    // Its exit status once it has ended, waited for at most `most`; none if it went on, or
    // ended by a signal.
    std::optional<int> exitStatus(std::chrono::milliseconds most);

  private:
    pid_t pid_ = -1;
    int status_ = -1;
};

// A free TCP port on 127.0.0.1, as the kernel hands one out.
int freePort();

// nats-server with JetStream on 127.0.0.1, its store in a temporary folder removed at the end.
class NatsServer {
  public:
    // Open to anyone, or with the users and permissions the shipped make-users.sh writes for
    // `players` ("NAME PASSWORD" lines) and the referee's `refereePassword`.
    NatsServer();
    // `settings` are more lines of the server's configuration.
    NatsServer(const std::string& players, const std::string& refereePassword,
               const std::string& settings = "");
    // The three nodes as an operator installs them from packaging/server: the shipped
    // node.conf, the environment of node.env.example, nats-server started as the systemd
    // drop-in starts it, users.conf by make-users.sh and a certificate made here. Only the
    // addresses, the ports, the folders and the certificate's paths are changed.
    struct Shipped {};
    NatsServer(Shipped, const std::string& players, const std::string& refereePassword);
    ~NatsServer();
    // Every node's URL.
    ServerAddress address() const;
    const std::string& folder() const { return folder_; }
    // How many nodes keep the stream: all of them.
    int nodes() const { return static_cast<int>(ports_.size()); }
    // The node that a connection to the first URL reaches, killed.
    void killFirst() { processes_.front()->kill(); }
    // A server with users made to take these players, and the referee by this password, in
    // place of those it took: the connections of users it no longer takes are closed, and
    // refused as they call again. Waits until the server has the new users.
    bool reloadUsers(const std::string& players, const std::string& password);
    // How many connections the server has refused for their user or password.
    int refusals() const;

    // The referee's user, when the server has users: its password, or its public NKey and
    // the file of its seed.
    std::string refereePassword;
    std::string refereeSeedFile;
    // With TLS: the authority that signed the server's certificate, which clients check.
    std::string scheme = "nats";
    std::string caFile;

  private:
    // users.conf, as the shipped make-users.sh writes it for the players and the referee.
    void writeUsers(const std::string& players) const;
    // Runs `once`, which picks the ports and starts every node, until it has started them all:
    // a port free when looked at may be bound by another test's server, or taken by a
    // connection, before the node binds it.
    void launch(const std::function<bool()>& once);
    // Starts one node and waits until it serves; false when it ended first (its port taken).
    bool start(const std::vector<std::string>& argv, int port, const std::string& log,
               const std::vector<std::string>& environment = {});

    std::vector<int> ports_;
    std::string folder_;
    std::vector<std::unique_ptr<Child>> processes_;
    std::string failure_;  // the log of the last node that ended as it started
};

// The command line of a dolmir-referee on the server, as its own user when it has users, with
// more `options`.
std::vector<std::string> refereeCommand(const NatsServer& server,
                                        const std::vector<std::string>& options = {});

// A dolmir-referee process on the server, started and ready to answer.
class RefereeProcess {
  public:
    RefereeProcess(const NatsServer& server, const std::string& name,
                   const std::vector<std::string>& options = {});
    void kill() { process_.kill(); }
    // SIGSTOP and SIGCONT: a referee paused as by a long stall, and going on.
    void signal(int number) { process_.signal(number); }
    Child& process() { return process_; }

  private:
    std::string output_;
    Child process_;
};

}  // namespace dolmir
