#include "calc/extended.h"

#include "calc/calc_error.h"

#include <string>

namespace ext {

void throwOverflow(const char *operation)
{
    throw CalcError(CalcErrorKind::Overflow, std::string("Floating point overflow in ") + operation);
}

void throwDivisionByZero()
{
    throw CalcError(CalcErrorKind::DivisionByZero, "Floating point division by zero");
}

void throwInvalid(const char *what)
{
    throw CalcError(CalcErrorKind::InvalidOperation, std::string("Invalid floating point operation (") + what + ")");
}

} // namespace ext
