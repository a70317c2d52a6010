#include "calc/number_format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kPrecision = 15; // significant digits of the general format

struct Decimal {
    bool negative = false;
    std::string digits; // exactly kPrecision digits, the first non-zero
    int exponent = 0;   // value = 0.d1d2d3... * 10^exponent
};

constexpr int kAllDigits = 18;   // digits of the first, correctly rounded conversion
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
        return false; // zero, denormal, infinite, not a number or not normalised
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
Decimal toDecimal(ext::Real value)
{
    Decimal d;
    d.negative = std::signbit(value);
    char all[kAllDigits + 1];
    int exponent = 0;
    std::uint64_t leading = 0;
    int exponent10 = 0;
    if (leadingDigitsExact(std::fabs(value), leading, exponent10)) {
        for (int i = kAllDigits - 1; i >= 0; --i) {
            all[i] = static_cast<char>('0' + leading % 10);
            leading /= 10;
        }
        exponent = exponent10 + 1;
    } else {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.17Le", std::fabs(value)); // d.ddddddddddddddddde±x
        all[0] = buffer[0];
        std::memcpy(all + 1, buffer + 2, kAllDigits - 1);
        exponent = std::atoi(buffer + 20) + 1;
    }

    std::string digits(all, kPrecision);
    if (all[kPrecision] >= '5') {
        int i = kPrecision - 1;
        while (i >= 0 && digits[i] == '9')
            digits[i--] = '0';
        if (i >= 0) {
            ++digits[i];
        } else {
            digits.insert(digits.begin(), '1');
            digits.pop_back();
            ++exponent;
        }
    }
    d.digits = digits;
    d.exponent = exponent;
    return d;
}

} // namespace

std::string formatGeneral(ext::Real value, char decimalSeparator)
{
    if (value == 0)
        return "0";
    const Decimal d = toDecimal(value);
    std::string digits = d.digits;
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string text = d.negative ? "-" : "";
    const int exponent = d.exponent; // value = 0.digits * 10^exponent
    if (exponent > -4 && exponent <= kPrecision) {
        // Plain notation: 0.0001 <= |x| < 10^15.
        if (exponent <= 0) {
            text += '0';
            text += decimalSeparator;
            text.append(static_cast<std::size_t>(-exponent), '0');
            text += digits;
        } else if (static_cast<int>(digits.size()) <= exponent) {
            text += digits;
            text.append(static_cast<std::size_t>(exponent) - digits.size(), '0');
        } else {
            text += digits.substr(0, static_cast<std::size_t>(exponent));
            text += decimalSeparator;
            text += digits.substr(static_cast<std::size_t>(exponent));
        }
        return text;
    }
    // Exponent notation: one digit before the separator.
    text += digits[0];
    if (digits.size() > 1) {
        text += decimalSeparator;
        text += digits.substr(1);
    }
    text += 'E';
    text += std::to_string(exponent - 1);
    return text;
}

std::string formatInteger(std::int64_t value, char decimalSeparator)
{
    return formatGeneral(static_cast<ext::Real>(value), decimalSeparator);
}

std::string integerText(ext::Real value, char decimalSeparator)
{
    return formatInteger(ext::round(value), decimalSeparator);
}
