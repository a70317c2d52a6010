#pragma once

#include <optional>
#include <string_view>
#include <vector>

// The core advisor's margin of one core: how close the best interleave comes to the nearest of
// its three limits (flux, build, leakage).
namespace winding {

enum class LimitedBy {
    Flux,    // "flux"
    Build,   // "build"
    Leakage, // "leakage"
};
std::string_view limitedByName(LimitedBy limit);

enum class AdvisorGroup {
    Comfortable, // "comfortable": margin ≤ 0.90
    Tight,       // "tight": margin ≤ 1.00
};
std::string_view advisorGroupName(AdvisorGroup group);

enum class ExcludedReason {
    Flux,    // "flux"
    Build,   // "build"
    Leakage, // "leakage"
    Method,  // "method": the method itself rejected the core (set by the advisor, not here)
};
std::string_view excludedReasonName(ExcludedReason reason);

// One valid scheme's three ratios.
struct SchemeRatios {
    int n = 0;
    double flux = 0;    // B/Blim
    double build = 0;   // build/room
    double leakage = 0; // Ls_pred/Ls_required
};

struct AdvisorMargin {
    std::optional<double> margin; // nullopt: no valid scheme
    std::optional<int> n;         // the scheme reaching it (smallest n on ties)
    LimitedBy limitedBy = LimitedBy::Build;
    std::optional<AdvisorGroup> group; // nullopt when excluded
    bool excluded = true;
    std::optional<ExcludedReason> excludedReason;
};

// worst_n = max(flux, build, leakage) per valid scheme; the margin is the smallest worst_n (smallest
// n on ties), limitedBy the ratio setting it (flux, build, leakage in this order on equal ratios);
// excluded when the margin is above 1 or there is no valid scheme.
AdvisorMargin advisorMargin(const std::vector<SchemeRatios> &schemes);

} // namespace winding
