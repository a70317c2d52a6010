#pragma once

#include <string>
#include <string_view>

// A user's text made fit for a one-line message: valid UTF-8, no control characters,
// at most `limit` bytes followed by "…" when cut.
std::string printableText(std::string_view text, std::size_t limit = 60);
