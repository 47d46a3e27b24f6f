/*
 * Starts child processes with a chosen environment and output, and runs an X server for as long as
 * its object lives. PrivateXServer goes through spawn like other callers, then learns its display
 * from a pipe whose write end the server inherits.
 */
#include "processes.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>

extern char** environ;

namespace bench {

namespace fs = std::filesystem;

bool executable(const std::string& path) { return !path.empty() && access(path.c_str(), X_OK) == 0; }

std::optional<std::string> onPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    if (!path) return std::nullopt;
    const std::string all = path;
    for (std::size_t b = 0; b <= all.size();) {
        // The last entry has no colon, so npos becomes the length and b steps past it:
        // "/bin:/usr/bin" gives e = 4, then 13, and b = 14 ends the loop.
        const std::size_t e = std::min(all.find(':', b), all.size());
        const fs::path p = fs::path(all.substr(b, e - b)) / name;
        if (e > b && executable(p.string())) return p.string();
        b = e + 1;
    }
    return std::nullopt;
}

std::vector<std::string> environmentWith(const std::string& display) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        // Dropped first, since getenv would find the old entry before the appended one.
        if (!display.empty() && std::strncmp(*e, "DISPLAY=", 8) == 0) continue;
        env.emplace_back(*e);
    }
    if (!display.empty()) env.push_back("DISPLAY=" + display);
    return env;
}

namespace {

// The pointers go into the strings' own buffers, so the strings must outlive the call and stay
// unchanged.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> p;
    for (auto& s : strings) p.push_back(s.data());
    p.push_back(nullptr);
    return p;
}

} // namespace

pid_t spawn(std::vector<std::string> args, std::vector<std::string> env, int out) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out, 1);
    posix_spawn_file_actions_adddup2(&actions, out, 2);
    auto argv = pointers(args);
    auto envp = pointers(env);
    pid_t pid = -1;
    // Takes argv[0] as a path, without a PATH search, and returns an error number on failure.
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

PrivateXServer::PrivateXServer(const std::string& xvfb, const std::string& screen) {
    int fds[2];
    if (pipe(fds) != 0) return;
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    const int devnull = open("/dev/null", O_WRONLY | O_CLOEXEC);
    std::vector<std::string> args = {xvfb, "-displayfd", std::to_string(fds[1]), "-screen", "0", screen,
                                     "-nolisten", "tcp"};
    pid_ = spawn(args, environmentWith(""), devnull >= 0 ? devnull : 2);
    if (devnull >= 0) close(devnull);
    // With our copy closed, a server that dies early ends the read at once instead of running out
    // the timeout.
    close(fds[1]);
    // Xvfb writes its display number once it accepts connections.
    std::string text;
    pollfd p{fds[0], POLLIN, 0};
    while (pid_ > 0 && text.find('\n') == std::string::npos && poll(&p, 1, 15000) > 0) {
        char buf[32];
        const ssize_t n = read(fds[0], buf, sizeof(buf));
        if (n <= 0) break;
        text.append(buf, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    if (!text.empty()) display_ = ":" + std::to_string(std::atoi(text.c_str()));
}

PrivateXServer::~PrivateXServer() {
    // A pid of -1 passed to kill would signal every process we may signal.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
}

} // namespace bench
