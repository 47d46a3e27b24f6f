#pragma once
// The saved progress as text, for `--print-store`.
#include <cstdio>
#include <string>

namespace skyvane {

// `--print-store`: every key=value of the store file, sorted by key, one a line, with '\',
// newline, carriage return, NUL and '=' in keys and values written as \\, \n, \r, \0 and \=. The store
// is read without creating, changing or moving any file; a missing file prints nothing.
// Returns the exit code: 1 (with a line on stderr) when the file cannot be read.
int printStore(const std::string& path, std::FILE* out);

} // namespace skyvane
