#include "calc/winding/advisor_margin.h"

#include <algorithm>

namespace winding {

std::string_view limitedByName(LimitedBy limit)
{
    switch (limit) {
    case LimitedBy::Flux:
        return "flux";
    case LimitedBy::Build:
        return "build";
    case LimitedBy::Leakage:
        break;
    }
    return "leakage";
}

std::string_view advisorGroupName(AdvisorGroup group)
{
    return group == AdvisorGroup::Comfortable ? "comfortable" : "tight";
}

std::string_view excludedReasonName(ExcludedReason reason)
{
    switch (reason) {
    case ExcludedReason::Flux:
        return "flux";
    case ExcludedReason::Build:
        return "build";
    case ExcludedReason::Leakage:
        return "leakage";
    case ExcludedReason::Method:
        break;
    }
    return "method";
}

AdvisorMargin advisorMargin(const std::vector<SchemeRatios> &schemes)
{
    AdvisorMargin result;
    for (const SchemeRatios &s : schemes) {
        const double worst = std::max({s.flux, s.build, s.leakage});
        if (result.margin && !(worst < *result.margin))
            continue;
        result.margin = worst;
        result.n = s.n;
        if (s.flux == worst)
            result.limitedBy = LimitedBy::Flux;
        else if (s.build == worst)
            result.limitedBy = LimitedBy::Build;
        else
            result.limitedBy = LimitedBy::Leakage;
    }
    if (!result.margin || !(*result.margin <= 1.0)) {
        result.excluded = true;
        result.excludedReason = result.limitedBy == LimitedBy::Flux    ? ExcludedReason::Flux
                                : result.limitedBy == LimitedBy::Build ? ExcludedReason::Build
                                                                       : ExcludedReason::Leakage;
        result.group.reset();
        return result;
    }
    result.excluded = false;
    result.group = *result.margin <= 0.90 ? AdvisorGroup::Comfortable : AdvisorGroup::Tight;
    return result;
}

} // namespace winding
