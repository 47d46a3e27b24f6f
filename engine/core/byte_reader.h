#pragma once
// Reads a file format's fields from bytes in memory, each read checked against what is left:
// a read past the end fails and moves nothing. Values are in this machine's byte order, as the
// caches it reads (the font atlas, the program binaries) are written by the same machine.
#include <cstddef>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace eng {

class ByteReader {
public:
    explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}

    bool take(std::size_t n, std::string_view& out) {
        if (bytes_.size() - at_ < n) return false;
        out = bytes_.substr(at_, n);
        at_ += n;
        return true;
    }
    bool bytes(void* to, std::size_t n) {
        std::string_view b;
        if (!take(n, b)) return false;
        if (n > 0) std::memcpy(to, b.data(), n);
        return true;
    }
    template <class T>
    bool value(T& v) {
        static_assert(std::is_trivially_copyable_v<T>);
        return bytes(&v, sizeof(v));
    }
    bool done() const { return at_ == bytes_.size(); }

private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

} // namespace eng
