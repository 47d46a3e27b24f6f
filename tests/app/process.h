#pragma once
// Child processes for the app tests: the game binary and a virtual X server.
#include <string>
#include <vector>

#include <sys/types.h>

namespace apptest {

// Starts `args` (args[0] is the program), stdout and stderr to `logFile` (empty: inherited).
// Returns the pid, or -1.
pid_t spawn(const std::vector<std::string>& args, const std::string& logFile = {});
// Waits up to `seconds`; the exit code, 128 + signal when killed by one, or -1 on timeout
// (the child is then killed).
int waitFor(pid_t pid, double seconds);
// Without waiting or killing: true when the child has ended, with its code as for waitFor.
bool ended(pid_t pid, int& code);
// Runs to completion; see waitFor.
int run(const std::vector<std::string>& args, double seconds, const std::string& logFile = {});
// True when `name` is an executable on PATH.
bool onPath(const std::string& name);
// Whole file, or empty.
std::string readFile(const std::string& path);

} // namespace apptest
