#include "calc/calc_error.h"
#include "calc/extended.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <functional>

namespace {

CalcErrorKind errorOf(const std::function<void()> &operation)
{
    try {
        operation();
    } catch (const CalcError &e) {
        return e.kind();
    }
    ADD_FAILURE() << "no error raised";
    return CalcErrorKind::Conversion;
}

TEST(Extended, RaisesTheTypedErrors)
{
    EXPECT_EQ(errorOf([] { ext::div(1, 0); }), CalcErrorKind::DivisionByZero);
    EXPECT_EQ(errorOf([] { ext::div(-5, -0.0L); }), CalcErrorKind::DivisionByZero);
    EXPECT_EQ(errorOf([] { ext::div(0, 0); }), CalcErrorKind::InvalidOperation);
    EXPECT_EQ(errorOf([] { ext::sqrt(-1e-30L); }), CalcErrorKind::InvalidOperation);
    EXPECT_EQ(errorOf([] { ext::mul(LDBL_MAX, 2); }), CalcErrorKind::Overflow);
    EXPECT_EQ(errorOf([] { ext::add(LDBL_MAX, LDBL_MAX); }), CalcErrorKind::Overflow);
    EXPECT_EQ(errorOf([] { ext::sub(-LDBL_MAX, LDBL_MAX); }), CalcErrorKind::Overflow);
    EXPECT_EQ(errorOf([] { ext::div(LDBL_MAX, 0.5L); }), CalcErrorKind::Overflow);
    EXPECT_EQ(errorOf([] { ext::store(1e400L); }), CalcErrorKind::Overflow);
    EXPECT_EQ(errorOf([] { ext::round(1e19L); }), CalcErrorKind::InvalidOperation);
    EXPECT_EQ(errorOf([] { ext::mulInt(INT64_MAX / 5, 10); }), CalcErrorKind::Overflow);
}

TEST(Extended, PassesUnderflowDenormalsAndSignedZero)
{
    EXPECT_EQ(ext::mul(LDBL_MIN, LDBL_MIN), 0.0L);
    EXPECT_GT(ext::div(LDBL_MIN, 4), 0.0L);
    EXPECT_EQ(ext::sqrt(-0.0L), 0.0L);
    EXPECT_EQ(ext::store(1e-320L), 1e-320); // a denormal double
    EXPECT_EQ(ext::store(DBL_MAX), DBL_MAX);
}

TEST(Extended, WorksInExtendedPrecision)
{
    // 1 + 2^-60 is exact in the 64-bit significand and lost in a double.
    const long double tiny = 1.0L / (1ULL << 60);
    EXPECT_NE(ext::add(1, tiny), 1.0L);
    EXPECT_EQ(ext::store(ext::add(1, tiny)), 1.0);
    EXPECT_EQ(ext::round(2.5L), 2);
    EXPECT_EQ(ext::round(3.5L), 4);
    EXPECT_EQ(ext::round(-2.5L), -2);
}

} // namespace
