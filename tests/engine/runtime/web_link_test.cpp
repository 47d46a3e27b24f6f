// Store links become the store's web pages in a browser; values cannot reshape the address.
#include <gtest/gtest.h>

#include "engine/platform/web_link.h"

namespace {

// Runs a table of links through eng::webLink and compares each result with the exact address
// expected. A market link's route picks the page, its id or q value is escaped into the query, and
// links with another scheme come back unchanged.
TEST(WebLink, StoreLinksBecomeWebPagesAndOthersStayAsTheyAre) {
    // The value ends at a raw & or #, so id=a&b=c#x leaves just a. Percent signs are escaped
    // again, so x%2F..%2F becomes x%252F..%252F and reads back as the same text.
    const struct {
        const char* link;
        const char* web;
    } cases[] = {
        {"market://details?id=com.quarnel.skyvane",
         "https://play.google.com/store/apps/details?id=com.quarnel.skyvane"},
        {"market://comment?id=com.quarnel.skyvane",
         "https://play.google.com/store/apps/details?id=com.quarnel.skyvane"},
        {"market://comment?q=com.quarnel.skyvane", "https://play.google.com/store/apps/details?id=com.quarnel.skyvane"},
        {"market://search?q=bike games", "https://play.google.com/store/search?q=bike%20games"},
        {"market://details?id=a&b=c#x", "https://play.google.com/store/apps/details?id=a"},
        {"market://details?id=x%2F..%2F&evil", "https://play.google.com/store/apps/details?id=x%252F..%252F"},
        {"market://details?id=a/../../b?c", "https://play.google.com/store/apps/details?id=a%2F..%2F..%2Fb%3Fc"},
        {"market://details", "https://play.google.com/store/apps"},
        {"https://play.google.com/store/apps/developer?id=Quarnel",
         "https://play.google.com/store/apps/developer?id=Quarnel"},
        {"mailto:someone@example.org", "mailto:someone@example.org"},
    };
    for (const auto& c : cases) EXPECT_EQ(eng::webLink(c.link), c.web) << c.link;
}

} // namespace
