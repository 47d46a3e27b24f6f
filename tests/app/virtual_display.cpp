/*
 * Runs an Xvfb child and learns its display number through a pipe. The constructor leaves number_
 * at -1 on every early return, so ok stays false and error_ says why. The destructor goes by pid_
 * alone, so a server that started but gave no number is stopped too.
 */
#include "virtual_display.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "process.h"

namespace apptest {

VirtualDisplay::VirtualDisplay(int width, int height) {
    int fds[2];
    if (pipe(fds) != 0) {
        error_ = "no pipe";
        return;
    }
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    pid_ = spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screen, "-nolisten", "tcp"},
                 "/dev/null");
    // With the parent's write end closed, read reports end of file if Xvfb exits early.
    close(fds[1]);
    if (pid_ < 0) {
        close(fds[0]);
        error_ = "Xvfb did not start";
        return;
    }
    // Xvfb writes the display number once it accepts connections.
    std::string text;
    pollfd p{fds[0], POLLIN, 0};
    // The number may come in pieces, so reading goes on to the newline: "7\n" gives display 7.
    // Each wait lasts up to 15 seconds.
    while (text.find('\n') == std::string::npos && poll(&p, 1, 15000) > 0) {
        char buf[32];
        const ssize_t n = read(fds[0], buf, sizeof(buf));
        if (n <= 0) break;
        text.append(buf, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    if (text.empty()) {
        error_ = "Xvfb gave no display number";
        return;
    }
    number_ = std::atoi(text.c_str());
}

VirtualDisplay::~VirtualDisplay() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    if (waitFor(pid_, 10.0) == -1) kill(pid_, SIGKILL);
}

} // namespace apptest
