#pragma once

#include <string>
#include <string_view>
#include <vector>

// Quantities as a person reads them, each with one rounding rule and its unit, in the general
// number format (no trailing zeros, the given decimal separator, no thousands separator). The
// windows, the sheets and the readable summary of valvorix-calc all write their figures with these.
namespace present {

// `value` rounded to `decimals` places: "0,965", "15000", "-30".
std::string number(double value, int decimals, char separator);
// `value` with `digits` significant digits, at least its whole part: "38,7", "487", "15000".
std::string significant(double value, int digits, char separator);
// `value` with exactly `decimals` places, trailing zeros kept, U+2212 for a minus: "5,20", "−30,0".
// For figures a column or a fit's error lines up by (the tube's texts).
std::string fixedPlaces(double value, int decimals, char separator);
// `value` in the general format with at most `digits` significant digits, U+2212 for a minus:
// "1593,54", "−0,0421", "1e+06".
std::string generalDigits(double value, int digits, char separator);

// Inductance: from 1 H two decimals, "14,19 Гн"; below, three significant digits in mH, "28,3 мГн".
std::string henries(double henries, char separator);
// Capacitance, three significant digits in pF: "487 пФ".
std::string picofarads(double farads, char separator);
// Frequency, three significant digits in Hz, kHz or MHz: "38,7 Гц", "71,1 кГц", "1,2 МГц".
std::string hertz(double hertz, char separator);
// Resistance: from 1000 Ω whole ohms, "15000 Ом"; below, four significant digits, "313,9 Ом".
std::string ohms(double ohms, char separator);
// A build or a length of a coil given in metres, in mm with two decimals: "48,51 мм".
std::string millimetres(double metres, char separator);
// A wire diameter given in mm, three decimals: "0,224 мм".
std::string wireDiameter(double millimetres, char separator);
// Power, two decimals: "7,25 Вт".
std::string watts(double watts, char separator);
// A fraction as a percentage with one decimal: "94,8 %".
std::string percent(double fraction, char separator);
// Flux density, three decimals: "1,076 Тл", "0,8 Тл".
std::string teslas(double teslas, char separator);
// A cross-section, three significant digits: "17 см²", "20,5 см²".
std::string squareCentimetres(double area, char separator);

// `pattern` with %1 … %9 replaced by the arguments in order ("%1 з %2"): a placeholder without an
// argument stays as it is.
std::string fill(std::string_view pattern, const std::vector<std::string> &arguments);

// The parts joined by `glue`.
std::string join(const std::vector<std::string> &parts, std::string_view glue);

} // namespace present
