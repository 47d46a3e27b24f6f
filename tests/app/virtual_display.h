#pragma once
// A private X server (Xvfb) on a free display for as long as the object lives.
#include <string>

#include <sys/types.h>

namespace apptest {

class VirtualDisplay {
public:
    // Starts `Xvfb :N -screen 0 WxHx24` on a display number it picks itself (-displayfd).
    VirtualDisplay(int width, int height);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool ok() const { return number_ >= 0; }
    // ":N"
    std::string name() const { return ":" + std::to_string(number_); }
    const std::string& error() const { return error_; }

private:
    pid_t pid_ = -1;
    int number_ = -1;
    std::string error_;
};

} // namespace apptest
