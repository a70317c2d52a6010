#pragma once

#include <cstddef>
#include <string_view>

namespace text {

// The length (1 … 4) of the valid UTF-8 sequence that starts at byte `i` of `s`, or 0 when none
// starts there: shortest forms only, no surrogates, nothing above U+10FFFF. `i` < s.size().
std::size_t validSequenceLength(std::string_view s, std::size_t i);

// Whether the bytes are valid UTF-8: shortest forms only, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(std::string_view s);

} // namespace text
