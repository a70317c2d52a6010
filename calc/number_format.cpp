#include "calc/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kPrecision = 15; // significant digits of the general format

constexpr int kAllDigits = 18;                             // digits of the first, correctly rounded conversion
constexpr std::uint64_t kLowest18 = 100000000000000000ULL; // 10^17
constexpr std::uint64_t kPast18 = 1000000000000000000ULL;  // 10^18

using U128 = unsigned __int128;

// Powers of ten that fit in 128 bits, 10^0 ... 10^38.
constexpr int kMaxPower = 38;
struct PowersOfTen {
    U128 value[kMaxPower + 1];
    constexpr PowersOfTen() : value()
    {
        value[0] = 1;
        for (int i = 1; i <= kMaxPower; ++i)
            value[i] = value[i - 1] * 10;
    }
};
constexpr PowersOfTen kPowersOfTen;

// The 18 leading digits of `magnitude` rounded to nearest, ties to even, as an integer in
// [10^17, 10^18), and the decimal exponent of the first digit, by exact integer arithmetic:
// magnitude = m * 2^k with a 64-bit m, so magnitude * 10^q = (m * 10^q) >> -k, a 192-bit
// product shifted with its lost bits deciding the rounding. Covers 10^-21 <= magnitude < 10^17;
// false outside, where the C library's conversion is used instead.
bool leadingDigitsExact(ext::Real magnitude, std::uint64_t &digits, int &exponent10)
{
    static_assert(sizeof(ext::Real) >= 10);
    unsigned char bytes[sizeof(ext::Real)];
    std::memcpy(bytes, &magnitude, sizeof bytes);
    std::uint64_t m;
    std::uint16_t signAndExponent;
    std::memcpy(&m, bytes, 8);
    std::memcpy(&signAndExponent, bytes + 8, 2);
    const int biased = signAndExponent & 0x7FFF;
    if (biased == 0 || biased == 0x7FFF || !(m >> 63))
        return false;                  // zero, denormal, infinite, not a number or not normalised
    const int k = biased - 16383 - 63; // magnitude = m * 2^k
    // floor(log10(magnitude)) is this estimate or the next one up (78913 / 2^18 is just below log10(2)).
    int p = ((63 + k) * 78913) >> 18;
    if (k >= 0 || 17 - p > kMaxPower + 1 || 17 - p < 0)
        return false;
    const unsigned s = static_cast<unsigned>(-k); // below 192 in this range
    const unsigned wordShift = s / 64, bitShift = s % 64;
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int q = 17 - p; // scale so that 18 digits stand before the point
        if (q < 0 || q > kMaxPower)
            return false;
        // m * 10^q as three 64-bit limbs, lowest first.
        const U128 power = kPowersOfTen.value[q];
        const U128 low = static_cast<U128>(m) * static_cast<std::uint64_t>(power);
        const U128 high = static_cast<U128>(m) * static_cast<std::uint64_t>(power >> 64);
        const U128 middle = (low >> 64) + static_cast<std::uint64_t>(high);
        const std::uint64_t limbs[4] = {static_cast<std::uint64_t>(low), static_cast<std::uint64_t>(middle),
                                        static_cast<std::uint64_t>((middle >> 64) + (high >> 64)), 0};
        // The whole part: bits s ... s + 63, which must hold all the set bits from s up.
        const std::uint64_t next = limbs[wordShift + 1];
        std::uint64_t whole = limbs[wordShift] >> bitShift;
        std::uint64_t above = 0;
        if (bitShift != 0) {
            whole |= next << (64 - bitShift);
            above = next >> bitShift;
        } else {
            above = next;
        }
        for (unsigned i = wordShift + 2; i < 3; ++i)
            above |= limbs[i];
        if (above != 0 || whole >= kPast18) {
            ++p;
            continue;
        }
        if (whole < kLowest18) {
            --p;
            continue;
        }
        // The bits shifted out: the first decides, the others break a tie.
        // s > 0 here, so there is at least one.
        bool half = false;
        bool sticky = false;
        unsigned wholeLimbsLost = 0; // limbs lying wholly below the first lost bit
        if (bitShift != 0) {
            half = (limbs[wordShift] >> (bitShift - 1)) & 1U;
            sticky = (limbs[wordShift] & ((std::uint64_t{1} << (bitShift - 1)) - 1)) != 0;
            wholeLimbsLost = wordShift;
        } else {
            half = limbs[wordShift - 1] >> 63;
            sticky = (limbs[wordShift - 1] << 1) != 0;
            wholeLimbsLost = wordShift - 1;
        }
        for (unsigned i = 0; i < wholeLimbsLost; ++i)
            sticky = sticky || limbs[i] != 0;
        if (half && (sticky || (whole & 1U)))
            ++whole;
        if (whole == kPast18) {
            whole = kLowest18;
            ++p;
        }
        digits = whole;
        exponent10 = p;
        return true;
    }
    return false;
}

// The value's 18 leading digits, rounded to nearest, then cut to 15 digits by rounding
// the 16th digit half up, as the extended-to-text conversion of the original program does.
// Gives the 15 digits (the first not zero) and the exponent: |value| = 0.d1d2...d15 * 10^exponent.
std::uint64_t leadingDigits(ext::Real magnitude, int &exponent)
{
    std::uint64_t all = 0;
    int exponent10 = 0;
    if (!leadingDigitsExact(magnitude, all, exponent10)) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.17Le", magnitude); // d.ddddddddddddddddde±x
        all = static_cast<std::uint64_t>(buffer[0] - '0');
        for (int i = 2; i < kAllDigits + 1; ++i)
            all = all * 10 + static_cast<std::uint64_t>(buffer[i] - '0');
        exponent10 = std::atoi(buffer + 20);
    }
    constexpr std::uint64_t kPast15 = 1000000000000000ULL; // 10^15
    std::uint64_t digits = all / 1000;
    if (all % 1000 >= 500)
        ++digits;
    if (digits == kPast15) {
        digits /= 10;
        ++exponent10;
    }
    exponent = exponent10 + 1;
    return digits;
}

} // namespace

std::string formatGeneral(ext::Real value, char decimalSeparator)
{
    // No digits to show: the words the original program's conversion writes.
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return std::signbit(value) ? "-INF" : "INF";
    if (value == 0)
        return "0";
    int exponent = 0; // |value| = 0.digits * 10^exponent
    std::uint64_t leading = leadingDigits(std::fabs(value), exponent);
    char digits[kPrecision];
    int count = kPrecision;
    while (leading % 10 == 0) { // no trailing zeros; at least the first digit stays
        leading /= 10;
        --count;
    }
    for (int i = count - 1; i >= 0; --i) {
        digits[i] = static_cast<char>('0' + leading % 10);
        leading /= 10;
    }

    char text[48];
    char *out = text;
    if (std::signbit(value))
        *out++ = '-';
    if (exponent > -4 && exponent <= kPrecision) {
        // Plain notation: 0.0001 <= |x| < 10^15.
        if (exponent <= 0) {
            *out++ = '0';
            *out++ = decimalSeparator;
            for (int i = 0; i < -exponent; ++i)
                *out++ = '0';
            out = std::copy(digits, digits + count, out);
        } else if (count <= exponent) {
            out = std::copy(digits, digits + count, out);
            for (int i = count; i < exponent; ++i)
                *out++ = '0';
        } else {
            out = std::copy(digits, digits + exponent, out);
            *out++ = decimalSeparator;
            out = std::copy(digits + exponent, digits + count, out);
        }
        return std::string(text, out);
    }
    // Exponent notation: one digit before the separator.
    *out++ = digits[0];
    if (count > 1) {
        *out++ = decimalSeparator;
        out = std::copy(digits + 1, digits + count, out);
    }
    *out++ = 'E';
    const std::string power = std::to_string(exponent - 1);
    out = std::copy(power.begin(), power.end(), out);
    return std::string(text, out);
}

std::string formatInteger(std::int64_t value, char decimalSeparator)
{
    // Below 10^15 in magnitude a whole number is written with all its digits, as formatGeneral would.
    constexpr std::int64_t kPlainLimit = 1000000000000000LL;
    if (value > -kPlainLimit && value < kPlainLimit) {
        char text[24];
        const auto end = std::to_chars(text, text + sizeof text, value).ptr;
        return std::string(text, end);
    }
    return formatGeneral(static_cast<ext::Real>(value), decimalSeparator);
}

std::string integerText(ext::Real value, char decimalSeparator)
{
    return formatInteger(ext::round(value), decimalSeparator);
}
