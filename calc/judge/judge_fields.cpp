#include "calc/judge/judge_fields.h"

#include "calc/text_to_number.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace judge {

namespace {

constexpr std::array<FieldInfo, kFieldCount> kInfos = {{
    {Field::Pout, "Pout"},
    {Field::Ea, "Ea"},
    {Field::Flow, "Flow"},
    {Field::Fhigh, "Fhigh"},
    {Field::Rn, "Rn"},
    {Field::Kkd, "Kkd"},
    {Field::M, "M"},
    {Field::Ri, "Ri"},
    {Field::UaMin, "UaMin"},
    {Field::IaMax, "IaMax"},
    {Field::IaMin, "IaMin"},
    {Field::IaNorm, "IaNorm"},
    {Field::CoreA, "CoreA"},
    {Field::CoreB, "CoreB"},
    {Field::CoreY, "CoreY"},
    {Field::CoreH, "CoreH"},
    {Field::N1, "N1"},
    {Field::D1, "D1"},
    {Field::R1, "R1"},
    {Field::N2, "N2"},
    {Field::N2b, "N2b"},
    {Field::N2c, "N2c"},
    {Field::D2, "D2"},
    {Field::R2, "R2"},
    {Field::Interfaces, "Interfaces"},
    {Field::L1, "L1"},
    {Field::Ls, "Ls"},
    {Field::Uc1, "Uc1"},
    {Field::PaMax, "PaMax"},
    {Field::Iz, "Iz"},
    {Field::Efficiency, "Efficiency"},
    {Field::S1, "S1"},
    {Field::S2, "S2"},
    {Field::Tpl1, "Tpl1"},
    {Field::Tpl2, "Tpl2"},
    {Field::Layers1, "Layers1"},
    {Field::Layers2, "Layers2"},
}};

constexpr bool inFieldOrder()
{
    for (std::size_t i = 0; i < kInfos.size(); ++i)
        if (static_cast<std::size_t>(kInfos[i].field) != i)
            return false;
    return true;
}
static_assert(inFieldOrder(), "the field table follows the order of judge::Field");

// The first window's defaults, which a stage field takes when it is left empty, as in a normal run.
std::string_view stageDefault(Field field)
{
    switch (field) {
    case Field::Pout:
    case Field::Ea:
    case Field::Ri:
    case Field::UaMin:
    case Field::IaMax:
    case Field::IaMin:
    case Field::IaNorm:
        return "0";
    case Field::Flow:
        return "20";
    case Field::Fhigh:
        return "20000";
    case Field::Rn:
        return "4";
    case Field::Kkd:
        return "85";
    case Field::M:
        return "1";
    default:
        return {};
    }
}

// Thrown inside the reader; becomes the FieldError of the result.
struct Refused {
    Field field;
    std::string problem;
};

class Reader {
public:
    Reader(const EntryTexts &texts, char separator) : m_texts(texts), m_separator(separator) {}

    std::string_view text(Field field) const
    {
        const std::string &t = m_texts[static_cast<std::size_t>(field)];
        if (isBlank(t))
            return stageDefault(field);
        return t;
    }
    bool given(Field field) const { return !text(field).empty(); }

    // A number; `what` says what it must be, for the refusal.
    double number(Field field, const char *what) const
    {
        const std::string_view t = text(field);
        if (t.empty())
            throw Refused{field, std::string("не задано: потрібне ") + what};
        const std::optional<ext::Real> v = parseNumber(t, m_separator);
        if (!v || !std::isfinite(static_cast<double>(*v)))
            throw Refused{field, std::string("має бути числом (") + what + ")"};
        return static_cast<double>(*v);
    }
    double positive(Field field) const
    {
        const double v = number(field, "додатне число");
        if (!(v > 0))
            throw Refused{field, "має бути більшим за 0"};
        return v;
    }
    double nonNegative(Field field) const
    {
        const double v = number(field, "число не менше 0");
        if (v < 0)
            throw Refused{field, "не може бути від'ємним"};
        return v;
    }
    std::optional<double> optionalPositive(Field field) const
    {
        if (!given(field))
            return std::nullopt;
        return positive(field);
    }
    std::optional<double> optionalNumber(Field field) const
    {
        if (!given(field))
            return std::nullopt;
        return number(field, "вольти, зі знаком");
    }
    std::optional<double> optionalNonNegative(Field field) const
    {
        if (!given(field))
            return std::nullopt;
        return nonNegative(field);
    }
    // A whole count from 1, when given.
    std::optional<long long> optionalCount(Field field) const
    {
        if (!given(field))
            return std::nullopt;
        const double v = number(field, "ціле число від 1");
        if (v != std::floor(v) || v < 1 || v > 1e6)
            throw Refused{field, "має бути цілим числом від 1"};
        return static_cast<long long>(v);
    }
    long long whole(Field field, long long least) const
    {
        const double v = number(field, "ціле число витків");
        if (v != std::floor(v) || v < static_cast<double>(least) || v > 1e9)
            throw Refused{field, "має бути цілим числом не менше " + std::to_string(least)};
        return static_cast<long long>(v);
    }

private:
    static bool isBlank(const std::string &t) { return t.find_first_not_of(' ') == std::string::npos; }

    const EntryTexts &m_texts;
    char m_separator;
};

constexpr int kMostInterfaces = 1000;

Entry read(const Reader &r, CoreType kind)
{
    Entry e;
    Stage &s = e.stage;
    s.pOut = r.positive(Field::Pout);
    s.ea = r.positive(Field::Ea);
    s.fLow = r.positive(Field::Flow);
    s.fHigh = r.positive(Field::Fhigh);
    if (!(s.fHigh > s.fLow))
        throw Refused{Field::Fhigh, "має бути більшою за Fнижн"};
    s.rn = r.positive(Field::Rn);
    const double kkd = r.positive(Field::Kkd);
    if (kkd > 100)
        throw Refused{Field::Kkd, "має бути не більшим за 100 %"};
    s.kkd = kkd / 100;
    s.m = r.positive(Field::M);
    s.ri = r.nonNegative(Field::Ri);
    s.uaMin = r.nonNegative(Field::UaMin);
    if (!(s.uaMin < s.ea))
        throw Refused{Field::UaMin, "має бути меншою за Ea"};
    s.iaMax = r.positive(Field::IaMax);
    s.iaMin = r.nonNegative(Field::IaMin);
    if (!(s.iaMin < s.iaMax))
        throw Refused{Field::IaMin, "має бути меншим за Ia max"};
    s.iaNorm = r.nonNegative(Field::IaNorm);

    e.kind = kind;
    e.a = r.positive(Field::CoreA);
    e.b = r.positive(Field::CoreB);
    e.y = r.positive(Field::CoreY);
    e.h = r.positive(Field::CoreH);

    e.n1 = r.whole(Field::N1, 2); // two halves about the centre tap
    e.d1 = r.optionalPositive(Field::D1);
    e.r1 = r.optionalPositive(Field::R1);
    if (!e.d1 && !e.r1)
        throw Refused{Field::D1, "не задано: потрібен діаметр дроту первинної або її виміряний опір R1"};

    e.taps.push_back(r.whole(Field::N2, 1));
    if (r.given(Field::N2b))
        e.taps.push_back(r.whole(Field::N2b, 1));
    if (r.given(Field::N2c)) {
        if (!r.given(Field::N2b))
            throw Refused{Field::N2c, "можна задати лише разом із відводом 2"};
        e.taps.push_back(r.whole(Field::N2c, 1));
    }
    e.d2 = r.optionalPositive(Field::D2);
    e.r2 = r.optionalPositive(Field::R2);
    if (!e.d2 && !e.r2)
        throw Refused{Field::D2, "не задано: потрібен діаметр дроту вторинної або її виміряний опір R2"};

    const std::string_view interfaces = r.text(Field::Interfaces);
    if (!interfaces.empty() && interfaces != kUnknownInterfaces && interfaces != kUnknownInterfacesName) {
        const double v = r.number(Field::Interfaces, "ціле число від 1 або «не знаю»");
        if (v != std::floor(v) || v < 1 || v > kMostInterfaces)
            throw Refused{Field::Interfaces,
                          "має бути цілим числом від 1 до " + std::to_string(kMostInterfaces) + " або «не знаю»"};
        e.interfaces = static_cast<int>(v);
    }
    e.l1 = r.optionalPositive(Field::L1);
    e.ls = r.optionalPositive(Field::Ls);

    s.uc1 = r.optionalNumber(Field::Uc1);
    s.paMax = r.optionalPositive(Field::PaMax);
    s.iz = r.optionalNonNegative(Field::Iz);
    if (const std::optional<double> efficiency = r.optionalPositive(Field::Efficiency)) {
        if (*efficiency > 100)
            throw Refused{Field::Efficiency, "має бути не більшим за 100 %"};
        s.efficiency = *efficiency / 100;
    }
    e.s1 = r.optionalCount(Field::S1).value_or(1);
    e.s2 = r.optionalCount(Field::S2).value_or(1);
    e.tpl1 = r.optionalCount(Field::Tpl1);
    e.tpl2 = r.optionalCount(Field::Tpl2);
    e.layers1 = r.optionalCount(Field::Layers1);
    e.layers2 = r.optionalCount(Field::Layers2);
    if (e.tpl1 && e.layers1)
        throw Refused{Field::Layers1, "не можна задавати разом із витками в шарі первинної: задайте одне з двох"};
    if (e.tpl2 && e.layers2)
        throw Refused{Field::Layers2, "не можна задавати разом із витками в шарі вторинної: задайте одне з двох"};
    return e;
}

} // namespace

const std::array<FieldInfo, kFieldCount> &fieldInfos()
{
    return kInfos;
}

const FieldInfo &fieldInfo(Field field)
{
    return kInfos[static_cast<std::size_t>(field)];
}

std::optional<Field> fieldByName(std::string_view name)
{
    for (const FieldInfo &s : kInfos)
        if (s.name == name)
            return s.field;
    return std::nullopt;
}

std::variant<Entry, FieldError> readJudgeEntry(const EntryTexts &texts, CoreType kind, char separator)
{
    try {
        return read(Reader(texts, separator), kind);
    } catch (const Refused &refused) {
        return FieldError{refused.field, refused.problem};
    }
}

std::string commandLineMessage(const FieldError &error)
{
    return "поле " + std::string(fieldInfo(error.field).name) + " " + error.problem;
}

} // namespace judge
