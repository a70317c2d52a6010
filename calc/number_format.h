#pragma once

#include "calc/extended.h"

#include <cstdint>
#include <string>

// The general number format shown to the user: at most 15 significant digits, no trailing
// zeros and no bare separator, no thousands separator; plain notation when
// 0.0001 <= |x| < 10^15 (after rounding to 15 digits), otherwise mantissa, "E" and exponent
// ("1E15", "1,5E-5"); zero is "0". Infinities are "INF" and "-INF", a NaN is "NAN".
std::string formatGeneral(ext::Real value, char decimalSeparator);

// A whole number in the general number format.
std::string formatInteger(std::int64_t value, char decimalSeparator);

// The integer text: the value rounded to the nearest whole number (ties to even) as a signed
// 64-bit integer, in the general number format. Throws CalcError outside that range.
std::string integerText(ext::Real value, char decimalSeparator);
