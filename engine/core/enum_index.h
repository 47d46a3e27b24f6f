#pragma once
// Lists indexed by an enum class whose values run from 0 without gaps and end in `Count`.
// A table sized by its initialiser and checked against enumCount fails to compile when the enum
// gains a value the table does not:
//
//   enum class Kind : std::size_t { A, B, Count };
//   constexpr const char* kKindNames[] = {"A", "B"};
//   static_assert(std::size(kKindNames) == eng::enumCount<Kind>());
#include <cstddef>
#include <type_traits>
#include <vector>

namespace eng {

template <class E>
constexpr std::size_t enumCount() {
    static_assert(std::is_enum_v<E>);
    return static_cast<std::size_t>(E::Count);
}

template <class E>
constexpr std::size_t enumIndex(E value) {
    static_assert(std::is_enum_v<E>);
    return static_cast<std::size_t>(value);
}

// Every value of E before Count, in order: `for (Kind k : eng::enumValues<Kind>())`.
template <class E>
struct EnumValues {
    struct Iterator {
        std::size_t i;
        E operator*() const { return static_cast<E>(i); }
        Iterator& operator++() {
            ++i;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return i != other.i; }
    };
    Iterator begin() const { return {0}; }
    Iterator end() const { return {enumCount<E>()}; }
};

template <class E>
constexpr EnumValues<E> enumValues() {
    return {};
}

// A list filled by position that must hold one entry per value of E:
// `eng::enumList<Kind, const Thing*>({&a, &b})` fails to compile when the count is off.
template <class E, class T, std::size_t N>
std::vector<T> enumList(const T (&items)[N]) {
    static_assert(N == enumCount<E>(), "one entry per value of the enum");
    return std::vector<T>(items, items + N);
}

} // namespace eng
