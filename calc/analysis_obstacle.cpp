#include "calc/analysis_obstacle.h"

#include "calc/analysis.h"

#include <cmath>

namespace analysis {

namespace {

// The fields the analysis reads, as the two windows label them.
constexpr InputField kPout{"Pout", "Pвих, Вт", false};
constexpr InputField kEa{"Ea", "Ea, V", false};
constexpr InputField kFlow{"Flow", "Fнижн, Гц", false};
constexpr InputField kFhigh{"Fhigh", "Fверх, Гц", false};
constexpr InputField kRn{"Rn", "Rн, Ом", false};
constexpr InputField kM{"M", "m (кільк. ламп в одному плечі)", false};
constexpr InputField kPaMax{"PaMax", "Pa max, Вт", false};
constexpr InputField kRi{"Ri", "Ri, Ом", false};
constexpr InputField kUaMin{"UaMin", "Ua min, V", false};
constexpr InputField kIaMax{"IaMax", "Ia max, mA", false};
constexpr InputField kIaMin{"IaMin", "Ia min, mA", false};
constexpr InputField kIaNorm{"IaNorm", "Ia norm", false};
constexpr InputField kCoreA{"CoreA", "a, см", true};
constexpr InputField kCoreB{"CoreB", "b, см", true};
constexpr InputField kCoreY{"CoreY", "y, см", true};
constexpr InputField kCoreH{"CoreH", "h, см", true};
constexpr InputField kEfficiency{"Efficiency", "kkd трансформатора,%", true};

constexpr std::string_view kNotPositive = "потрібне число, більше за нуль";
constexpr std::string_view kNotFinite = "потрібне скінченне число";

bool positive(double x)
{
    return std::isfinite(x) && x > 0;
}

Obstacle obstacle(std::vector<const InputField *> fields, std::string_view problem)
{
    return {std::move(fields), problem};
}

void appendFieldList(std::string &out, const std::vector<const InputField *> &fields, bool captions)
{
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out += i + 1 == fields.size() ? " і " : ", ";
        if (captions) {
            out += "«";
            out += fields[i]->caption;
            out += "»";
        } else {
            out += fields[i]->name;
        }
    }
}

} // namespace

std::optional<Obstacle> analysisObstacle(const TStageData &s)
{
    // The entered figures, in the order of the first window and then the transformer window.
    const std::pair<const InputField *, double> mustBePositive[] = {{&kPout, s.Pout},   {&kEa, s.Ea}, {&kFlow, s.Flow},
                                                                    {&kFhigh, s.Fhigh}, {&kRn, s.Rn}, {&kM, s.M},
                                                                    {&kPaMax, s.PaMax}};
    for (const auto &[field, value] : mustBePositive)
        if (!positive(value))
            return obstacle({field}, kNotPositive);
    if (!std::isfinite(s.Ri))
        return obstacle({&kRi}, kNotFinite);
    if (s.Ri < 0)
        return obstacle({&kRi}, "внутрішній опір лампи не може бути від'ємним");
    const std::pair<const InputField *, double> mustBeFinite[] = {
        {&kUaMin, s.UaMin}, {&kIaMax, s.IaMax}, {&kIaMin, s.IaMin}, {&kIaNorm, s.IaNorm}};
    for (const auto &[field, value] : mustBeFinite)
        if (!std::isfinite(value))
            return obstacle({field}, kNotFinite);
    const std::pair<const InputField *, double> coreSides[] = {
        {&kCoreA, s.CoreA}, {&kCoreB, s.CoreB}, {&kCoreY, s.CoreY}, {&kCoreH, s.CoreH}};
    for (const auto &[field, value] : coreSides)
        if (!positive(value))
            return obstacle({field}, kNotPositive);
    // With an efficiency of 100 % no winding resistance is allowed: the wire comes out infinitely thick.
    if (!positive(s.KkdTr) || !(s.KkdTr < 1))
        return obstacle({&kEfficiency}, "ККД трансформатора має бути більшим за 0 і меншим за 100 %");

    // The calculated figures, traced back to the fields that drive them.
    if (!positive(s.Raa))
        return obstacle(
            {&kEa, &kM, &kUaMin, &kIaMax, &kIaMin},
            "опір навантаження анод–анод 4·(Ea − Ua min) / ((Ia max − Ia min)·m) виходить не більшим за нуль");
    if (!positive(s.L1))
        return obstacle({&kFlow}, "нижня межа смуги така висока, що індуктивність первинної обмотки "
                                  "L1 = 0,21·Raa / Fнижн округлюється до 0 Гн");
    if (!positive(s.Ls))
        return obstacle({&kFhigh}, "верхня межа смуги така висока, що індуктивність розсіювання "
                                   "Ls = 0,12·(Raa + Ri) / Fверх округлюється до 0 Гн");
    if (!std::isfinite(s.N1) || shownTurns(s.N1) < 1)
        return obstacle({&kCoreA, &kCoreB}, "переріз осердя a·b такий великий, що первинна обмотка виходить без "
                                            "жодного витка");
    if (!std::isfinite(s.N2) || shownTurns(s.N2) < 1)
        return obstacle({&kRn}, "опір навантаження такий малий, що вторинна обмотка виходить без жодного витка");
    if (!positive(s.D1))
        return obstacle({&kEfficiency}, "ККД трансформатора такий низький, що діаметр дроту первинної обмотки "
                                        "округлюється до 0 мм");
    if (!positive(s.D2))
        return obstacle({&kRn}, "опір навантаження такий великий, що діаметр дроту вторинної обмотки "
                                "округлюється до 0 мм");
    // A record no calculation of the entered fields leaves (the core's sides above give Lw > 0).
    if (!positive(s.Lw))
        return obstacle({}, "розрахунок не дав довжини витка");
    return std::nullopt;
}

std::string obstacleMessage(const Obstacle &o)
{
    std::string text = "Аналіз неможливий";
    if (!o.fields.empty()) {
        text += o.fields.size() == 1 ? " через поле " : " через поля ";
        appendFieldList(text, o.fields, true);
        text += o.fields.front()->onTransformerWindow ? " вікна «Дані про трансформатор»" : " першого вікна";
    }
    text += ": ";
    text += o.problem;
    text += '.';
    return text;
}

std::string obstacleLine(const Obstacle &o)
{
    std::string text = "аналіз неможливий";
    if (!o.fields.empty()) {
        text += " через ";
        appendFieldList(text, o.fields, false);
    }
    text += ": ";
    text += o.problem;
    return text;
}

} // namespace analysis
