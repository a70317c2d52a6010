#pragma once

#include <cstdint>

// Checked 80-bit extended arithmetic. Each operation rounds to nearest, ties to even
// (the processor's default, never changed here) and throws CalcError on division by zero,
// an invalid operation or an overflow; underflow and inexact results pass silently.
namespace ext {

using Real = long double;

Real add(Real a, Real b);
Real sub(Real a, Real b);
Real mul(Real a, Real b);
Real div(Real a, Real b);
Real sqrt(Real a);

// Rounds an extended value to the double stored in the record; too large for a double is an overflow.
double store(Real a);

// Rounds to the nearest whole number, ties to even, as a signed 64-bit integer;
// a value outside that range is an invalid operation.
std::int64_t round(Real a);

// Multiplies two 64-bit integers; a product outside the range is an overflow.
std::int64_t mulInt(std::int64_t a, std::int64_t b);

} // namespace ext
