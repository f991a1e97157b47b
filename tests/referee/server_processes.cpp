// server_processes.cpp: children by posix_spawn, each waited for until it serves.
#include "server_processes.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace dolmir {

namespace {

using namespace std::chrono_literals;

// Starts nats-server and the referee as child processes; the constructors of NatsServer and
// RefereeProcess return only once their processes are ready, so a test can connect at once. A
// NatsServer makes a temporary folder, writes its configuration there and gives launch() a
// function that picks the ports and calls start() for each node; when a node ends early, launch()
// runs that function again with new ports. Readiness is read from the log files the children
// write, polled through waitFor(). Child owns a process from the fork until it is reaped, and the
// servers are killed before their folder is removed.
bool waitFor(const auto& ready, std::chrono::milliseconds most) {
    // The steady clock keeps the limit right when the system time is changed. The condition is
    // tested before the deadline, so it runs at least once, even with a limit of 0.
    const auto until = std::chrono::steady_clock::now() + most;
    while (!ready()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

// Makes one loopback connection and drops it. The result tells that somebody listens on the port,
// not which process it is.
bool accepts(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    close(fd);
    return ok;
}

// A file that cannot be opened reads as an empty string, so a log can be polled before it exists.
std::string readAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

}  // namespace

Child::Child(const std::vector<std::string>& argv, const std::string& output,
             const std::vector<std::string>& environment) {
    // execvp wants a null-terminated array of pointers. These point into the strings of `argv`,
    // which outlive the call.
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // Set in this process before the fork, so the child inherits them and later children do too; a
    // later value replaces an earlier one. The split is at the first '=', so "A=b=c" sets A to
    // "b=c".
    for (const std::string& e : environment) {
        const size_t eq = e.find('=');
        setenv(e.substr(0, eq).c_str(), e.substr(eq + 1).c_str(), 1);
    }
    // Truncating matters when a start is tried again: a ready line left by the last attempt would
    // pass for the new process's own. O_CLOEXEC closes this descriptor at the exec, while the
    // copies dup2 makes stay open.
    const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ == 0) {
        // A test that dies (an assertion, a sanitizer's report) takes its servers with it.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // If the parent died between the fork and the prctl, the death signal would never come.
        // The child then has another parent than the pid noted before the fork, and leaves.
        if (getppid() != parent)
            _exit(127);
        dup2(out, 1);
        dup2(out, 2);
        execvp(args[0], args.data());
        // Reached only when execvp failed. _exit skips the exit handlers and the buffered output
        // the child copied from the test.
        _exit(127);
    }
    close(out);
    if (pid_ < 0)
        throw std::runtime_error("cannot start " + argv[0]);
}

Child::~Child() {
    kill();
}

bool Child::exited() {
    if (pid_ <= 0)
        return true;
    // With WNOHANG the call returns 0 while the child still runs. `status_` is filled as the child
    // is reaped and kept for exitStatus().
    if (waitpid(pid_, &status_, WNOHANG) != pid_)
        return false;
    // A reaped pid may be given to another process, so it is forgotten here; signal() and kill()
    // then do nothing.
    pid_ = -1;
    return true;
}

std::optional<int> Child::exitStatus(std::chrono::milliseconds most) {
    // The wait comes first, since the status means nothing before the child is reaped. After
    // kill(), which stores no status, `status_` is still -1; WIFEXITED is false for that, so the
    // answer is none.
    if (!waitFor([this] { return exited(); }, most) || !WIFEXITED(status_))
        return std::nullopt;
    return WEXITSTATUS(status_);
}

void Child::signal(int number) {
    if (pid_ <= 0)
        return;
    ::kill(pid_, number);
    // A stop signal is sent before the process has stopped, and a busy machine may let it run
    // on a moment: the caller goes on once it has.
    if (number == SIGSTOP) {
        int status = 0;
        // WUNTRACED makes waitpid report a stop as well as an end; without it the call would block
        // until the child ended.
        while (waitpid(pid_, &status, WUNTRACED) == pid_ && !WIFSTOPPED(status)) {
        }
    }
}

void Child::kill() {
    if (pid_ <= 0)
        return;
    ::kill(pid_, SIGKILL);
    // SIGKILL takes effect a moment after it is sent. Waiting here means the process has let go of
    // its port and files on return, and leaves no zombie.
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

int freePort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port is still 0 here, which asks the kernel to choose one; getsockname then reads the
    // choice back.
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    close(fd);
    return ntohs(a.sin_port);
}

namespace {

std::string temporaryFolder() {
    // mkdtemp writes the folder's name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/dolmir-nats-XXXXXX";
    return mkdtemp(pattern);
}

// The shipped mapping of matches to partitions, beside the node's configuration.
void copyPartitions(const std::string& folder) {
    std::filesystem::copy_file(DOLMIR_PACKAGING_DIR "/server/partitions.conf",
                               folder + "/partitions.conf",
                               std::filesystem::copy_options::overwrite_existing);
}

}  // namespace

NatsServer::NatsServer() : folder_(temporaryFolder()) {
    copyPartitions(folder_);
    launch([this] {
        // Picked inside the function, so that each attempt of launch() tries another port.
        ports_ = {freePort()};
        // The stream is a temporary: it is flushed and closed at the end of the statement, before
        // start() runs the server that reads the file.
        std::ofstream(folder_ + "/node.conf")
            << "listen: 127.0.0.1:" << ports_[0] << "\njetstream { store_dir: \"" << folder_
            << "/store\" }\ninclude partitions.conf\n";
        return start({"nats-server", "-c", folder_ + "/node.conf"}, ports_[0], "server.log");
    });
}

NatsServer::NatsServer(const std::string& players, const std::string& password,
                       const std::string& settings)
    : refereePassword(password), folder_(temporaryFolder()) {
    // The configuration includes users.conf and partitions.conf, so both must be in the folder
    // before the server starts.
    writeUsers(players);
    copyPartitions(folder_);
    launch([&] {
        ports_ = {freePort()};
        std::ofstream(folder_ + "/node.conf")
            << "listen: 127.0.0.1:" << ports_[0] << "\njetstream { store_dir: \"" << folder_
            << "/store\" }\ninclude partitions.conf\ninclude users.conf\n"
            << settings;
        return start({"nats-server", "-c", folder_ + "/node.conf"}, ports_[0], "server.log");
    });
}

void NatsServer::writeUsers(const std::string& players) const {
    std::ofstream(folder_ + "/players") << players;
    // A user's public NKey has 56 characters and begins with U. Anything else is taken as a
    // password, so callers pass either in the same argument.
    const bool nkey = refereePassword.size() == 56 && refereePassword[0] == 'U';
    const std::string users =
        "cd '" + folder_ + "' && " +
        (nkey ? "DOLMIR_REFEREE_NKEY='" : "DOLMIR_REFEREE_PASSWORD='") + refereePassword +
        "' sh '" DOLMIR_PACKAGING_DIR "/server/make-users.sh' players > users.conf";
    // The parts are joined by &&, so a failed cd gives a non-zero status just as a failed script
    // does.
    if (std::system(users.c_str()) != 0)
        throw std::runtime_error("make-users.sh failed");
}

bool NatsServer::reloadUsers(const std::string& players, const std::string& password) {
    // This is the log name that the two single-node constructors use.
    const std::string log = folder_ + "/server.log";
    // Counts the reloads instead of looking for one, because the log keeps the lines of earlier
    // reloads: after one reload `before` is 1, and the wait ends at 2.
    const auto reloads = [&log] {
        const std::string text = readAll(log);
        size_t n = 0;
        for (size_t at = text.find("Reloaded server configuration"); at != std::string::npos;
             at = text.find("Reloaded server configuration", at + 1))
            ++n;
        return n;
    };
    const size_t before = reloads();
    // writeUsers() takes the referee's password from the member, so the new one is put there for
    // that call only. Afterwards refereeCommand() goes on using the old one.
    const std::string kept = refereePassword;
    refereePassword = password;
    writeUsers(players);
    refereePassword = kept;
    // SIGHUP makes nats-server read its configuration again. The count was taken before this, or a
    // quick reload would be missed and the wait would run out.
    processes_.front()->signal(SIGHUP);
    return waitFor([&] { return reloads() > before; }, 10s);
}

namespace {

// `text` with every `from` put as `to`; a shipped file that no longer holds `from` is one the
// test no longer installs as the operator does.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    if (at == std::string::npos)
        throw std::runtime_error("the shipped file no longer holds " + from);
    // The search goes on behind the text just put in, so a `to` that contains `from` does not
    // loop: "aa" with "a" put as "ab" becomes "abab".
    for (; at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The variables of a systemd EnvironmentFile: NAME=VALUE lines, a value's quotes taken off.
std::vector<std::string> environmentOf(const std::string& text) {
    std::istringstream lines(text);
    std::vector<std::string> variables;
    for (std::string line; std::getline(lines, line);) {
        const size_t eq = line.find('=');
        if (line.empty() || line[0] == '#' || eq == std::string::npos)
            continue;
        std::string value = line.substr(eq + 1);
        // NAME="x y" becomes NAME=x y. The size test keeps a value of one single quote mark from
        // being taken as a pair.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        variables.push_back(line.substr(0, eq) + "=" + value);
    }
    return variables;
}

// The command line of a systemd unit's last ExecStart (the drop-in's empty one clears
// Debian's), split at its spaces.
std::vector<std::string> commandOf(const std::string& unit) {
    std::istringstream lines(unit);
    std::string command;
    // Each match overwrites the one before, so the last ExecStart wins; 10 is the length of
    // "ExecStart=".
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("ExecStart=", 0) == 0)
            command = line.substr(10);
    std::istringstream words(command);
    std::vector<std::string> argv;
    for (std::string word; words >> word;) argv.push_back(word);
    if (argv.empty())
        throw std::runtime_error("the drop-in starts nothing");
    return argv;
}

}  // namespace

NatsServer::NatsServer(Shipped, const std::string& players, const std::string& password)
    : refereePassword(password), scheme("tls"), folder_(temporaryFolder()) {
    const std::string shipped = DOLMIR_PACKAGING_DIR "/server/";
    const std::string dropIn = readAll(shipped + "dolmir-nats.conf");
    // No systemd runs here: the file is read by environmentOf() instead. This check ties the test
    // to the drop-in, and the newlines on both sides demand the whole line.
    if (dropIn.find("\nEnvironmentFile=/etc/nats/dolmir/node.env\n") == std::string::npos)
        throw std::runtime_error("the drop-in reads no /etc/nats/dolmir/node.env");
    // The certificate is self-signed, so the same file serves as the authority clients check it
    // against.
    caFile = folder_ + "/server.crt";
    const std::string openssl =
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1 "
        "-subj /CN=localhost -addext subjectAltName=IP:127.0.0.1,DNS:localhost -keyout '" +
        folder_ + "/server.key' -out '" + caFile + "' 2>/dev/null";
    if (std::system(openssl.c_str()) != 0)
        throw std::runtime_error("openssl made no certificate");
    writeUsers(players);
    copyPartitions(folder_);
    const std::string letters = "abc";
    launch([&] {
        std::vector<int> routes;
        ports_.clear();
        // All ports are chosen before any node starts, because each node's environment names the
        // routes of all three.
        for (size_t i = 0; i < letters.size(); ++i) {
            ports_.push_back(freePort());
            routes.push_back(freePort());
        }
        for (size_t i = 0; i < letters.size(); ++i) {
            // The node's /etc/nats/dolmir/ and its store, each a folder of its own.
            const std::string etc = folder_ + "/node-" + letters[i] + "/";
            std::filesystem::create_directories(etc);
            for (const char* file : {"server.crt", "server.key", "users.conf", "partitions.conf"})
                std::filesystem::copy_file(folder_ + "/" + file, etc + file,
                                           std::filesystem::copy_options::overwrite_existing);
            std::string conf = readAll(shipped + "node.conf");
            conf = replaced(conf, "0.0.0.0:4222", "127.0.0.1:" + std::to_string(ports_[i]));
            conf = replaced(conf, "0.0.0.0:6222", "127.0.0.1:" + std::to_string(routes[i]));
            conf = replaced(conf, "/var/lib/nats/dolmir", etc + "store");
            conf = replaced(conf, "/etc/nats/dolmir/", etc);
            std::ofstream(etc + "node.conf") << conf;
            std::string env = readAll(shipped + "node.env.example");
            env = replaced(env, "DOLMIR_NODE_NAME=dolmir-a",
                           std::string("DOLMIR_NODE_NAME=dolmir-") + letters[i]);
            for (size_t j = 0; j < letters.size(); ++j)
                env = replaced(env, std::string(1, letters[j]) + ".dolmir.example.org:6222",
                               "127.0.0.1:" + std::to_string(routes[j]));
            std::ofstream(etc + "node.env") << env;
            std::vector<std::string> argv = commandOf(dropIn);
            // Without its folder the program is looked up on PATH by execvp.
            argv[0] = replaced(argv[0], "/usr/sbin/nats-server", "nats-server");
            // Only arguments that begin with the folder are changed; replaced() would throw on the
            // others.
            for (std::string& a : argv)
                if (a.rfind("/etc/nats/dolmir/", 0) == 0)
                    a = replaced(a, "/etc/nats/dolmir/", etc);
            // Each node must be ready by itself before the next one starts. One early end gives up
            // the whole attempt, since the other nodes' environments already hold its route port.
            if (!start(argv, ports_[i], std::string("node-") + letters[i] + ".log",
                       environmentOf(env)))
                return false;
        }
        return true;
    });
}

int NatsServer::refusals() const {
    std::istringstream log(readAll(folder_ + "/server.log"));
    std::string line;
    int n = 0;
    while (std::getline(log, line)) n += line.find("authentication error") != std::string::npos;
    return n;
}

ServerAddress NatsServer::address() const {
    ServerAddress a;
    // The URLs follow the order in which the nodes were started, so the first URL belongs to the
    // process that killFirst() kills.
    for (int p : ports_) a.urls.push_back(scheme + "://127.0.0.1:" + std::to_string(p));
    a.caFile = caFile;
    return a;
}

void NatsServer::launch(const std::function<bool()>& once) {
    for (int attempt = 1; attempt <= 5; ++attempt) {
        // Destroying the children kills the nodes left from the last attempt before new ones start
        // on the same folders.
        processes_.clear();
        // Only an early end is tried again; an exception, such as the one for a start that takes
        // too long, passes straight through.
        if (once())
            return;
    }
    throw std::runtime_error("nats-server ended five times as it started: " + failure_);
}

bool NatsServer::start(const std::vector<std::string>& argv, int port, const std::string& log,
                       const std::vector<std::string>& environment) {
    processes_.push_back(std::make_unique<Child>(argv, folder_ + "/" + log, environment));
    // The vector holds pointers, so this reference stays valid when more nodes are added.
    Child& node = *processes_.back();
    // Ready only when it says so: a port that accepts may be another server's that took it.
    const auto ready = [&] {
        return readAll(folder_ + "/" + log).find("Server is ready") != std::string::npos &&
               accepts(port);
    };
    // There are three ways out: ten seconds without either event throw, an ended node gives false,
    // and a ready one gives true. exited() also reaps the node, which is what makes running()
    // false below.
    if (!waitFor([&] { return ready() || node.exited(); }, 10s))
        throw std::runtime_error("nats-server did not start: " + readAll(folder_ + "/" + log));
    if (!node.running())
        failure_ = readAll(folder_ + "/" + log);
    return node.running();
}

NatsServer::~NatsServer() {
    // Done by hand because members are destroyed only after this body, when the folder would
    // already have been removed under running servers.
    processes_.clear();
    std::filesystem::remove_all(folder_);
}

std::vector<std::string> refereeCommand(const NatsServer& server,
                                        const std::vector<std::string>& options) {
    std::vector<std::string> argv{DOLMIR_REFEREE, "--replicas", std::to_string(server.nodes())};
    argv.insert(argv.end(), options.begin(), options.end());
    for (const std::string& url : server.address().urls) {
        argv.push_back("--server");
        argv.push_back(url);
    }
    if (!server.caFile.empty()) {
        argv.push_back("--ca");
        argv.push_back(server.caFile);
    }
    // The seed file goes first: with an NKey, `refereePassword` holds the public key and is not a
    // password to log in with.
    if (!server.refereeSeedFile.empty()) {
        argv.push_back("--nkey-seed");
        argv.push_back(server.refereeSeedFile);
    } else if (!server.refereePassword.empty()) {
        // The command line carries only the variable's name; RefereeProcess puts the password
        // itself into the environment.
        for (const char* a :
             {"--user", "referee", "--password-env", "DOLMIR_TEST_REFEREE_PASSWORD"})
            argv.push_back(a);
    }
    return argv;
}

RefereeProcess::RefereeProcess(const NatsServer& server, const std::string& name,
                               const std::vector<std::string>& options)
    : output_(server.folder() + "/" + name + ".log"),
      process_(refereeCommand(server, options), output_,
               {"DOLMIR_TEST_REFEREE_PASSWORD=" + server.refereePassword}) {
    // `output_` is declared before `process_`, so the path is set by the time the child is started
    // with it.
    if (!waitFor([this] { return readAll(output_).find("ready") != std::string::npos; }, 15s))
        throw std::runtime_error("the referee did not start: " + readAll(output_));
}

}  // namespace dolmir
