#include "present/winding_options.h"

#include "calc/text_to_number.h"
#include "calc/winding/taps.h"
#include "present/format.h"

#include <climits>
#include <cmath>
#include <utility>

namespace present {

namespace {

using winding::AmpClass;
using winding::Steel;

// A number with the decimal separator in use: "-234,45".
std::string withSeparator(const char *text, char separator)
{
    std::string out = text;
    for (char &c : out)
        if (c == '.')
            c = separator;
    return out;
}

// The spaces and tabs around a part of a list trimmed.
std::string_view trimmed(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The verb and what a taps list must be, by the model's reason for refusing it.
std::pair<std::string, std::string> tapsWanted(winding::TapsProblem problem, double rn, char separator)
{
    using winding::TapsProblem;
    switch (problem) {
    case TapsProblem::NoTaps:
        return {"має бути", "списком від одного до трьох опорів гучномовців"};
    case TapsProblem::TooMany:
        return {"має містити", "не більше трьох опорів"};
    case TapsProblem::NotPositive:
        return {"має містити", "лише додатні опори (Ом)"};
    case TapsProblem::Repeated:
        return {"має містити", "різні опори"};
    case TapsProblem::RnMissing:
        return {"має містити", "опір навантаження проекту Rн = " + ohms(rn, separator)};
    case TapsProblem::TurnsOutOfRange:
        break;
    }
    return {"має містити", "опори, що дають від 1 до 10⁹ витків (n2·√(R/Rн))"};
}

} // namespace

std::vector<std::optional<double>> tapListParts(std::string_view text, char separator)
{
    std::vector<std::optional<double>> parts;
    if (trimmed(text).empty())
        return parts;
    const char glue = text.find(';') != std::string_view::npos ? ';' : ',';
    for (;;) {
        const std::size_t at = text.find(glue);
        parts.push_back(parseDouble(std::string(trimmed(text.substr(0, at))), separator));
        if (at == std::string_view::npos)
            break;
        text.remove_prefix(at + 1);
    }
    return parts;
}

std::string_view windingOptionKey(WindingOption option)
{
    switch (option) {
    case WindingOption::Grade:
        return "grade";
    case WindingOption::Interfaces:
        return "interfaces";
    case WindingOption::Steel:
        return "steel";
    case WindingOption::BLimit:
        return "b-limit";
    case WindingOption::Ri:
        return "ri";
    case WindingOption::AmpClass:
        return "class";
    case WindingOption::Temperature:
        return "temperature";
    case WindingOption::Mu:
        return "mu";
    case WindingOption::Mismatch:
        return "mismatch";
    case WindingOption::Ul:
        return "ul";
    case WindingOption::Taps:
        break;
    }
    return "taps";
}

std::string_view windingOptionCaption(WindingOption option)
{
    switch (option) {
    case WindingOption::Grade:
        return "Емаль, клас";
    case WindingOption::Interfaces:
        return "Переходів";
    case WindingOption::Steel:
        return "Сталь";
    case WindingOption::BLimit:
        return "Межа B, Тл";
    case WindingOption::Ri:
        return "Ri, Ом";
    case WindingOption::AmpClass:
        return "Клас каскаду";
    case WindingOption::Temperature:
        return "Температура, °C";
    case WindingOption::Mu:
        return "μ_eff";
    case WindingOption::Mismatch:
        return "Розбаланс плечей";
    case WindingOption::Ul:
        return "УЛ-відвід, частка";
    case WindingOption::Taps:
        break;
    }
    return "Відводи вторинної, Ом";
}

std::optional<WindingOption> WindingOptionTexts::firstGiven() const
{
    for (WindingOption option : kAllWindingOptions)
        if ((*this)[option])
            return option;
    return std::nullopt;
}

std::variant<winding::WindingOptions, WindingOptionProblem> parseWindingOptions(const WindingOptionTexts &given,
                                                                                char separator)
{
    winding::WindingOptions o;
    using W = WindingOption;
    const auto problem = [&](W option, std::string wanted) {
        return WindingOptionProblem{option, std::move(wanted), *given[option]};
    };
    if (const auto &text = given[W::Grade]) {
        if (*text == "1")
            o.grade = 1;
        else if (*text == "2")
            o.grade = 2;
        else
            return problem(W::Grade, "1 або 2");
    }
    if (const auto &text = given[W::Interfaces]) {
        const std::optional<double> n = parseDouble(*text, separator);
        if (!n || *n < 1 || *n != std::floor(*n) || *n > INT_MAX)
            return problem(W::Interfaces, "цілим числом від 1");
        o.interfaces = static_cast<int>(*n);
    }
    if (const auto &text = given[W::Steel]) {
        const std::optional<Steel> steel = winding::steelFromKey(*text);
        if (!steel)
            return problem(W::Steel, "hot-rolled, cold-rolled-no, grain-oriented або amorphous");
        o.steel = *steel;
    }
    if (const auto &text = given[W::BLimit]) {
        // No steel carries more flux than its saturation: the chosen steel's, or the highest of the
        // list when the steel follows the core's kind (its steels saturate at that figure too).
        const double saturation = o.steel ? winding::steelSaturation(*o.steel) : winding::kHighestSaturation;
        const std::optional<double> b = parseDouble(*text, separator);
        if (!b || !(o.steel ? winding::isPossibleFluxLimit(*b, *o.steel) : winding::isPossibleFluxLimit(*b)))
            return problem(W::BLimit, "числом більше 0 і не більше " + teslas(saturation, separator) +
                                          (o.steel ? " (насичення вибраної сталі)" : " (насичення сталей списку)"));
        o.bLimit = *b;
    }
    if (const auto &text = given[W::Ri]) {
        const std::optional<double> ri = parseDouble(*text, separator);
        if (!ri || !(*ri >= 0))
            return problem(W::Ri, "числом від 0 (Ом)");
        o.ri = *ri;
    }
    if (const auto &text = given[W::AmpClass]) {
        if (*text == winding::ampClassName(AmpClass::A))
            o.ampClass = AmpClass::A;
        else if (*text == winding::ampClassName(AmpClass::AB))
            o.ampClass = AmpClass::AB;
        else
            return problem(W::AmpClass, "A або AB");
    }
    if (const auto &text = given[W::Temperature]) {
        // Above 20 − 1/α, where the copper's resistance would reach zero, and no hotter than the
        // enamel survives.
        const std::optional<double> temperature = parseDouble(*text, separator);
        if (!temperature || !(*temperature > 20 - 1 / o.alpha) || !(*temperature <= kHottestWinding))
            return problem(W::Temperature, "числом більше " + withSeparator("-234.45", separator) + " і не більше " +
                                               number(kHottestWinding, 0, separator) + " (°C)");
        o.temperature = *temperature;
    }
    if (const auto &text = given[W::Mu]) {
        const std::optional<double> mu = parseDouble(*text, separator);
        if (!mu || !(*mu > 0))
            return problem(W::Mu, "числом більше 0");
        o.muEff = *mu;
    }
    if (const auto &text = given[W::Mismatch]) {
        const std::optional<double> mismatch = parseDouble(*text, separator);
        if (!mismatch || !(*mismatch >= 0 && *mismatch <= 1))
            return problem(W::Mismatch, "числом від 0 до 1");
        o.mismatch = *mismatch;
    }
    if (const auto &text = given[W::Ul]) {
        const std::optional<double> ul = parseDouble(*text, separator);
        if (!ul || winding::checkUl(*ul))
            return problem(W::Ul, "числом більше 0 і менше 1");
        o.ul = *ul;
    }
    if (const auto &text = given[W::Taps]) {
        // The list's own rules here (a design without a load passes all of them and misses only its
        // Rn); whether it suits the design, tapsDesignProblem().
        std::vector<double> taps;
        for (const std::optional<double> &part : tapListParts(*text, separator))
            taps.push_back(part.value_or(std::nan("")));
        if (const std::optional<winding::TapsProblem> refused = winding::checkTaps(taps, 0, 0);
            refused && *refused != winding::TapsProblem::RnMissing) {
            auto [verb, wanted] = tapsWanted(*refused, 0, separator);
            WindingOptionProblem p = problem(W::Taps, std::move(wanted));
            p.verb = std::move(verb);
            return p;
        }
        o.taps = std::move(taps);
    }
    return o;
}

std::optional<WindingOptionProblem> tapsDesignProblem(const WindingOptionTexts &texts, double rn, long long n2,
                                                      char separator)
{
    const std::optional<std::string> &text = texts[WindingOption::Taps];
    if (!text)
        return std::nullopt;
    std::vector<double> taps;
    for (const std::optional<double> &part : tapListParts(*text, separator))
        taps.push_back(part.value_or(std::nan("")));
    const std::optional<winding::TapsProblem> refused = winding::checkTaps(taps, rn, n2);
    if (!refused)
        return std::nullopt;
    auto [verb, wanted] = tapsWanted(*refused, rn, separator);
    return WindingOptionProblem{WindingOption::Taps, std::move(wanted), *text, std::move(verb)};
}

std::string windingOptionProblemText(const WindingOptionProblem &problem, bool mayBeEmpty)
{
    const bool be = problem.verb == "має бути";
    return "«" + std::string(windingOptionCaption(problem.option)) + "» " + problem.verb + " " + problem.wanted +
           (mayBeEmpty ? (be ? " або порожнім" : " або бути порожнім") : "") + ".";
}

std::string designFileOptionProblemText(const WindingOptionProblem &problem)
{
    return std::string(windingOptionCaption(problem.option)) + " у файлі проекту («" + problem.text + "») " +
           problem.verb + " " + problem.wanted + ".";
}

} // namespace present
