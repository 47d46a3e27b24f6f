#include "engine/platform/web_link.h"

#include <array>
#include <cstdio>

namespace eng {

namespace {

constexpr std::string_view kScheme = "market://";
constexpr std::string_view kStoreWeb = "https://play.google.com/store/";

// The value of `name` in a query string "a=1&b=2", as written; empty when absent.
std::string_view queryValue(std::string_view query, std::string_view name) {
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        const std::size_t eq = pair.find('=');
        if (eq != std::string_view::npos && pair.substr(0, eq) == name) return pair.substr(eq + 1);
        query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
    }
    return {};
}

bool unreserved(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

std::string encoded(std::string_view value) {
    std::string out;
    for (char c : value) {
        if (unreserved(c)) {
            out += c;
        } else {
            std::array<char, 4> hex{};
            std::snprintf(hex.data(), hex.size(), "%%%02X", static_cast<unsigned char>(c));
            out += hex.data();
        }
    }
    return out;
}

} // namespace

std::string webLink(std::string_view url) {
    if (url.substr(0, kScheme.size()) != kScheme) return std::string(url);
    const std::string_view rest = url.substr(kScheme.size());
    const std::size_t q = rest.find('?');
    const std::string_view what = rest.substr(0, q);
    const std::string_view query = q == std::string_view::npos ? std::string_view{} : rest.substr(q + 1);
    const std::string_view id = queryValue(query, "id");
    if ((what == "details" || what == "comment") && !id.empty()) {
        return std::string(kStoreWeb) + "apps/details?id=" + encoded(id);
    }
    // The review link names the app by its search text.
    const std::string_view text = queryValue(query, "q");
    if (!text.empty()) {
        if (what == "comment") return std::string(kStoreWeb) + "apps/details?id=" + encoded(text);
        return std::string(kStoreWeb) + "search?q=" + encoded(text);
    }
    return std::string(kStoreWeb) + "apps";
}

} // namespace eng
