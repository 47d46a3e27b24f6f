#include "uncaught.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <system_error>

namespace skyvane {

namespace {
[[noreturn]] void exitWithOneLine() {
    // Only fixed texts and what() here: the heap may be what ran out.
    const char* what = "an unknown error";
    try {
        if (const std::exception_ptr current = std::current_exception()) std::rethrow_exception(current);
        what = "std::terminate was called";
    } catch (const std::bad_alloc&) {
        what = "out of memory";
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    std::fprintf(stderr, "skyvane: stopped: %s; the saved progress is as the last save left it\n", what);
    std::fflush(stderr);
    std::_Exit(1);
}
} // namespace

void exitOnUncaughtException() { std::set_terminate(exitWithOneLine); }

} // namespace skyvane
