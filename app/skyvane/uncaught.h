#pragma once
// The last stop for an exception nothing caught (an allocation that failed, a thread the system
// would not start): one line on stderr and exit 1, instead of an abort with a core dump. Nothing
// is flushed on the way out, so the save stays as the last finished save left it.

namespace skyvane {

// Installs the handler for every thread; call first thing in main().
void exitOnUncaughtException();

} // namespace skyvane
