#pragma once

#include "calc/extended.h"

#include <optional>
#include <string_view>

// Reads a field's text as a number: optional leading spaces, an optional sign, digits,
// optionally the decimal separator and more digits, optionally an exponent ("E" or "e",
// an optional sign, digits), optional trailing spaces, and nothing else. A text without
// any digit is refused unless it holds the separator, which alone reads as zero.
// The value is the extended number nearest to the text; nullopt when the text is refused
// or its value lies beyond the extended range.
std::optional<ext::Real> parseNumber(std::string_view text, char decimalSeparator);

// The same as a double: nullopt also when the value lies beyond what a double holds (an option's
// or an entry's text, which the calculation takes in doubles).
std::optional<double> parseDouble(std::string_view text, char decimalSeparator);

// The same, throwing CalcError(Conversion) for a refused text.
ext::Real textToNumber(std::string_view text, char decimalSeparator);
