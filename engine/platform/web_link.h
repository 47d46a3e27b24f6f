#pragma once
// A browser opens web pages only: a store link (market://details?id=APP, market://comment?id=APP,
// market://search?q=TEXT) becomes the store's web page for the same thing. Any other link comes
// back as it is. Values are percent-encoded, so nothing in them can change the page's address.
#include <string>
#include <string_view>

namespace eng {

std::string webLink(std::string_view url);

} // namespace eng
