#pragma once
// A 64-bit running hash for checksums and keys kept in the game's own files, and for telling
// two frames' data apart: FNV-1a over whole 8-byte words with a fold after each, then the tail's
// bytes. Not for anything an adversary chooses to collide. O(n) in the bytes added.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace eng {

class Hash64 {
public:
    void add(const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (; n >= 8; n -= 8, p += 8) {
            std::uint64_t w = 0;
            std::memcpy(&w, p, 8);
            h_ = (h_ ^ w) * kPrime;
            h_ ^= h_ >> 29;
        }
        for (; n > 0; --n, ++p) h_ = (h_ ^ *p) * kPrime;
    }
    void add(std::string_view bytes) { add(bytes.data(), bytes.size()); }
    template <class T>
    void addValue(const T& v) {
        add(&v, sizeof(v));
    }
    std::uint64_t value() const { return h_; }

    static std::uint64_t of(std::string_view bytes) {
        Hash64 h;
        h.add(bytes);
        return h.value();
    }

private:
    static constexpr std::uint64_t kPrime = 0x100000001b3ull;
    std::uint64_t h_ = 0xcbf29ce484222325ull;
};

} // namespace eng
