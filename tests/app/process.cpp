/*
 * Starts child programs with posix_spawnp and folds every way they can end into one int. run
 * chains spawn and waitFor, and waitFor polls ended every 10 ms until the child is gone or the
 * deadline passes. The child is reaped by the first call of ended that returns true, or by waitFor
 * after its kill, so a pid must not be waited for again after that.
 */
#include "process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>

#include "engine/core/file_io.h"

extern char** environ;

namespace apptest {

pid_t spawn(const std::vector<std::string>& args, const std::string& logFile) {
    // The pointers borrow from args, which outlives the call; the closing null marks the end of
    // the list.
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!logFile.empty()) {
        posix_spawn_file_actions_addopen(&actions, 1, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // Must follow the open: descriptor 2 becomes a copy of the new 1, so both streams share
        // one file offset and do not overwrite each other.
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
    }
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

bool ended(pid_t pid, int& code) {
    int status = 0;
    const pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == 0) return false;
    // Exit code 2 gives 2 and a death by SIGKILL gives 128 + 9 = 137. A waitpid error, as for a
    // pid already reaped, counts as ended with -1, which stops waitFor from polling on.
    code = r < 0 ? -1 : WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
    return true;
}

int waitFor(pid_t pid, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (true) {
        int code = 0;
        if (ended(pid, code)) return code;
        // Checked after ended, so a child that finished during the last sleep still reports its
        // own code. The blocking waitpid after SIGKILL leaves no zombie.
        if (std::chrono::steady_clock::now() > deadline) {
            int status = 0;
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

int run(const std::vector<std::string>& args, double seconds, const std::string& logFile) {
    const pid_t pid = spawn(args, logFile);
    return pid < 0 ? -1 : waitFor(pid, seconds);
}

bool onPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::stringstream ss(path);
    std::string dir;
    while (std::getline(ss, dir, ':')) {
        const std::filesystem::path p = std::filesystem::path(dir) / name;
        if (access(p.c_str(), X_OK) == 0) return true;
    }
    return false;
}

std::string readFile(const std::string& path) { return eng::readFile(path, std::size_t{1} << 30).value_or(""); }

} // namespace apptest
