#pragma once
// Child processes for benchmarks that run the game binary or need an X server of their own.
#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace bench {

bool executable(const std::string& path);
// The first executable `name` on PATH.
std::optional<std::string> onPath(const std::string& name);
// The environment with DISPLAY replaced (empty: kept as it is).
std::vector<std::string> environmentWith(const std::string& display);
// stdout and stderr of the child into `out`; returns the pid or -1.
pid_t spawn(std::vector<std::string> args, std::vector<std::string> env, int out);

// A private X server on a display it picks itself, for as long as the object lives. `screen` is
// Xvfb's "WIDTHxHEIGHTxDEPTH".
class PrivateXServer {
public:
    PrivateXServer(const std::string& xvfb, const std::string& screen);
    ~PrivateXServer();
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

    // ":N", or empty when the server did not start.
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

} // namespace bench
