#include "calc/extended.h"

#include "calc/calc_error.h"

#include <cmath>

namespace ext {
namespace {

Real checked(Real result, const char *operation)
{
    if (std::isinf(result))
        throw CalcError(CalcErrorKind::Overflow, std::string("Floating point overflow in ") + operation);
    return result;
}

} // namespace

Real add(Real a, Real b) { return checked(a + b, "addition"); }
Real sub(Real a, Real b) { return checked(a - b, "subtraction"); }
Real mul(Real a, Real b) { return checked(a * b, "multiplication"); }

Real div(Real a, Real b)
{
    if (b == 0) {
        if (a == 0)
            throw CalcError(CalcErrorKind::InvalidOperation, "Invalid floating point operation (0 / 0)");
        throw CalcError(CalcErrorKind::DivisionByZero, "Floating point division by zero");
    }
    return checked(a / b, "division");
}

Real sqrt(Real a)
{
    if (a < 0)
        throw CalcError(CalcErrorKind::InvalidOperation, "Invalid floating point operation (square root of a negative number)");
    return std::sqrt(a);
}

double store(Real a)
{
    const double stored = static_cast<double>(a);
    if (std::isinf(stored))
        throw CalcError(CalcErrorKind::Overflow, "Floating point overflow (value too large for a double)");
    return stored;
}

std::int64_t round(Real a)
{
    // rintl rounds in the current mode, which is always round-to-nearest-even here.
    const Real whole = std::rint(a);
    constexpr Real limit = 9223372036854775808.0L; // 2^63
    if (!(whole >= -limit && whole < limit))
        throw CalcError(CalcErrorKind::InvalidOperation, "Invalid floating point operation (rounding outside the 64-bit range)");
    return static_cast<std::int64_t>(whole);
}

std::int64_t mulInt(std::int64_t a, std::int64_t b)
{
    std::int64_t product = 0;
    if (__builtin_mul_overflow(a, b, &product))
        throw CalcError(CalcErrorKind::Overflow, "Integer overflow");
    return product;
}

} // namespace ext
