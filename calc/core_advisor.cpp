#include "calc/core_advisor.h"

#include "calc/analysis.h"
#include "calc/number_format.h"
#include "calc/text_to_number.h"
#include "calc/winding/flux.h"
#include "calc/winding/interleave.h"
#include "calc/winding/leakage.h"
#include "calc/winding/winding_model.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace cores {

namespace {

// The texts of Iz and of the efficiency as the transformer window captions them.
constexpr std::string_view kIzCaption = "«Введіть Iz, mA»";
constexpr std::string_view kEfficiencyCaption = "«kkd трансформатора,%»";

// Within a group: cores with a mass first, lightest first; the others after them by cross-section.
bool lighter(const RankedCore &x, const RankedCore &y)
{
    const auto &mx = x.core->mass;
    const auto &my = y.core->mass;
    if (mx && my && *mx != *my)
        return *mx < *my;
    if (mx.has_value() != my.has_value())
        return mx.has_value();
    return x.area < y.area;
}

// Comfortable before tight, then lighter first.
bool ranksBefore(const RankedCore &x, const RankedCore &y)
{
    if (x.group != y.group)
        return x.group == winding::AdvisorGroup::Comfortable;
    return lighter(x, y);
}

// The text of a core dimension as the transformer window gets it.
std::string dimensionText(const CatalogueCore &core, std::size_t index, double value, char separator)
{
    if (core.texts[index].empty())
        return formatGeneral(value, separator);
    std::string text = core.texts[index];
    std::replace(text.begin(), text.end(), '.', separator);
    return text;
}

Limit limitOf(TransformerOutcome outcome)
{
    switch (outcome) {
    case TransformerOutcome::CoreTooSmall:
        return Limit::CrossSection;
    case TransformerOutcome::Unsuitable:
        return Limit::Wire;
    default:
        return Limit::Error;
    }
}

Limit limitOf(const winding::AdvisorMargin &advisor)
{
    if (!advisor.excludedReason)
        return Limit::Build;
    switch (*advisor.excludedReason) {
    case winding::ExcludedReason::Flux:
        return Limit::Flux;
    case winding::ExcludedReason::Leakage:
        return Limit::Leakage;
    default:
        return Limit::Build;
    }
}

// A figure for a message: `digits` significant digits, a decimal comma.
std::string figure(double value, int digits = 3)
{
    if (!std::isfinite(value) || value == 0)
        return formatGeneral(value, ',');
    const int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    const double scale = std::pow(10.0, digits - 1 - magnitude);
    return formatGeneral(std::nearbyint(value * scale) / scale, ',');
}

// The model's figures of a core after a done calculation, in `ranked`: the part of the wound-
// transformer model (winding::analyseWinding) that the margin needs, every interleave's layout and
// leakage and the flux, without the capacitance, copper and response the advisor does not show.
// It calls the model's own functions in the model's order, so it gives the full run's advisor,
// flux and candidates (the tests compare them); the full run would rank 1,000 cores in about
// 0.2 s of one core, this in a few hundredths.
void applyModel(RankedCore &ranked, const TStageData &stage, const AdvisorRequest &request)
{
    winding::WindingOptions options = request.options;
    if (!options.steel && !ranked.core->steel.empty())
        options.steel = winding::steelFromKey(ranked.core->steel);
    const std::optional<winding::WindingInput> in = winding::windingInputFromRecord(stage);
    if (!in) {
        ranked.excludedBy = Limit::Error;
        return;
    }
    const winding::LayoutInput geometry{in->n1, in->n2, in->d1, in->d2, in->a, in->b, in->y, in->h, in->ea, in->uaMin};
    const winding::Steel steel = options.steel ? *options.steel : winding::defaultSteel(request.kind);
    const double stacking = winding::stackingFactor(options.stacking, steel, request.kind);
    const double uaa = winding::antiPhaseVoltage(in->pOut, in->raa, in->kkdTr, in->ea, in->uaMin);
    ranked.steel = steel;
    ranked.bPeak = winding::peakFluxDensity(uaa, in->fLow, in->n1, stacking, in->a, in->b);
    ranked.bLimit = options.bLimit ? *options.bLimit : winding::steelLimit(steel);
    ranked.lsRequired = in->lsRequired;

    std::vector<winding::SchemeRatios> ratios;
    std::vector<std::pair<double, double>> figures; // build ratio and Ls per valid scheme
    for (int n = 1; n <= std::max(options.nMax, 0); ++n) {
        const winding::Layout layout = winding::layoutScheme(geometry, request.kind, options, n);
        if (!layout.valid)
            continue;
        const double ls = winding::leakageInductance(layout);
        ratios.push_back({n, ranked.bPeak / ranked.bLimit, layout.ratio, ls / in->lsRequired});
        figures.emplace_back(layout.ratio, ls);
        if (!ranked.smallestBuildRatio || layout.ratio < *ranked.smallestBuildRatio)
            ranked.smallestBuildRatio = layout.ratio;
        if (layout.ratio <= 1.0 && (!ranked.smallestFittingLs || ls < *ranked.smallestFittingLs))
            ranked.smallestFittingLs = ls;
    }
    const winding::AdvisorMargin advisor = winding::advisorMargin(ratios);
    ranked.margin = advisor.margin;
    ranked.limitedBy = advisor.limitedBy;
    ranked.n = advisor.n;
    ranked.group = advisor.group;
    for (std::size_t i = 0; i < ratios.size(); ++i)
        if (advisor.n && ratios[i].n == *advisor.n) {
            ranked.buildRatio = figures[i].first;
            ranked.lsPredicted = figures[i].second;
        }
    if (advisor.excluded)
        ranked.excludedBy = limitOf(advisor);
}

std::size_t count(const Ranking &ranking, Limit limit)
{
    return ranking.rejected[static_cast<std::size_t>(limit)];
}

// The excluded core that came closest past `limit`: the smallest of `key` among them.
template <typename Key>
std::optional<double> closest(const Ranking &ranking, Limit limit, Key key)
{
    std::optional<double> best;
    for (const RankedCore &core : ranking.excluded) {
        if (core.excludedBy != limit)
            continue;
        const std::optional<double> value = key(core);
        if (value && (!best || *value < *best))
            best = value;
    }
    return best;
}

// "каталогу", "з ваших", "каталогу чи ваших" for the texts.
std::string noneFits(CoreSelection selection)
{
    switch (selection) {
    case CoreSelection::BuiltIn:
        return "Жодне осердя каталогу не підходить.";
    case CoreSelection::Own:
        return "Жодне з ваших осердь не підходить.";
    case CoreSelection::Both:
        break;
    }
    return "Жодне осердя каталогу чи ваше не підходить.";
}

std::string largestOf(CoreSelection selection)
{
    switch (selection) {
    case CoreSelection::BuiltIn:
        return "найбільше осердя каталогу";
    case CoreSelection::Own:
        return "найбільше з ваших осердь";
    case CoreSelection::Both:
        break;
    }
    return "найбільше осердя каталогу й ваших";
}

std::string crossSectionText(const Ranking &ranking, CoreSelection selection)
{
    if (!ranking.requiredArea)
        return "замалий переріз a·b (потрібно більше 85 % необхідного)";
    const double needed = leastCoreArea(*ranking.requiredArea);
    std::string text = "потрібен переріз понад " + figure(needed) + " см²";
    if (count(ranking, Limit::CrossSection) == ranking.candidates)
        text += ", " + largestOf(selection) + " — " + figure(ranking.largestArea) + " см²";
    return text;
}

std::string fluxText(const Ranking &ranking)
{
    std::string text = "індукція на нижній частоті понад межу сталі";
    const RankedCore *best = nullptr;
    for (const RankedCore &core : ranking.excluded)
        if (core.excludedBy == Limit::Flux && (!best || core.bPeak / core.bLimit < best->bPeak / best->bLimit))
            best = &core;
    if (best)
        text += " (найменша — " + figure(best->bPeak) + " Тл при межі " + figure(best->bLimit) + " Тл, " +
                std::string(steelText(best->steel)) + " сталь)";
    return text;
}

std::string buildText(const Ranking &ranking)
{
    std::string text = "обмотка не вміщується у вікно навіть без секціонування";
    if (const auto ratio = closest(ranking, Limit::Build, [](const RankedCore &c) { return c.smallestBuildRatio; }))
        text += " (щонайменше " + figure(*ratio * 100) + " % місця)";
    return text;
}

std::string leakageText(const Ranking &ranking)
{
    std::string text = "жодне секціонування, що вміщується, не дає потрібної індуктивності розсіювання";
    for (const RankedCore &core : ranking.excluded)
        if (core.excludedBy == Limit::Leakage) {
            text += " (потрібно не більше " + figure(core.lsRequired * 1e3) + " мГн";
            if (const auto ls =
                    closest(ranking, Limit::Leakage, [](const RankedCore &c) { return c.smallestFittingLs; }))
                text += ", найменше — " + figure(*ls * 1e3) + " мГн";
            text += ")";
            break;
        }
    return text;
}

} // namespace

std::optional<BadField> badField(const AdvisorRequest &request)
{
    using Field = BadField::Field;
    if (!parseNumber(request.iz, request.decimalSeparator))
        return BadField{Field::Iz, true, request.iz};
    const std::optional<ext::Real> efficiency = parseNumber(request.efficiency, request.decimalSeparator);
    if (!efficiency)
        return BadField{Field::Efficiency, true, request.efficiency};
    if (!(*efficiency > 0 && *efficiency < 100))
        return BadField{Field::Efficiency, false, request.efficiency};
    return std::nullopt;
}

std::string badFieldReason(const BadField &bad, std::string_view shownText)
{
    if (bad.notANumber)
        return "не число: \"" + std::string(shownText) + "\"";
    return "має бути більше 0 і менше 100, а не " + std::string(shownText);
}

std::string badFieldText(const AdvisorRequest &request)
{
    const std::optional<BadField> bad = badField(request);
    if (!bad)
        return {};
    const std::string_view caption = bad->field == BadField::Field::Iz ? kIzCaption : kEfficiencyCaption;
    return "Поле " + std::string(caption) + " вікна «Дані про трансформатор» " + badFieldReason(*bad, bad->text) + ".";
}

Ranking rankCores(const std::vector<CatalogueCore> &cores, const TStageData &stage, const AdvisorRequest &request)
{
    Ranking ranking;
    if (const auto area = parseNumber(request.requiredArea, request.decimalSeparator))
        ranking.requiredArea = static_cast<double>(*area);
    TransformerInput input;
    input.requiredArea = request.requiredArea;
    input.core = request.kind;
    input.decimalSeparator = request.decimalSeparator;
    input.edits[4] = request.iz;
    input.edits[5] = request.efficiency;
    const char sep = request.decimalSeparator;
    for (const CatalogueCore &core : cores) {
        if (core.kind != request.kind)
            continue;
        ++ranking.candidates;
        RankedCore ranked;
        ranked.core = &core;
        ranked.area = core.a * core.b;
        ranking.largestArea = std::max(ranking.largestArea, ranked.area);
        const double dimensions[] = {core.a, core.b, core.y, core.h};
        for (std::size_t i = 0; i < 4; ++i)
            ranked.edits[i] = dimensionText(core, i, dimensions[i], sep);
        std::copy(ranked.edits.begin(), ranked.edits.end(), input.edits.begin());

        TStageData s = stage; // the window's record stays as the user left it
        const TransformerResult result = runTransformerCalculation(input, s);
        if (result.outcome != TransformerOutcome::Done) {
            ranked.excludedBy = limitOf(result.outcome);
            if (ranked.excludedBy == Limit::Error && ranking.error.empty())
                ranking.error = result.error;
        } else {
            ranked.n1 = analysis::shownTurns(s.N1);
            ranked.d1 = s.D1; // rounded to the results window's three decimals
            applyModel(ranked, s, request);
        }
        if (ranked.excludedBy) {
            ++ranking.rejected[static_cast<std::size_t>(*ranked.excludedBy)];
            ranking.excluded.push_back(std::move(ranked));
        } else {
            ranking.fits.push_back(std::move(ranked));
        }
    }
    std::stable_sort(ranking.fits.begin(), ranking.fits.end(), ranksBefore);
    return ranking;
}

std::vector<CatalogueCore> selectedCores(const std::vector<CatalogueCore> &builtIn,
                                         const std::vector<CatalogueCore> &own, CoreSelection selection)
{
    std::vector<CatalogueCore> cores;
    if (selection != CoreSelection::Own)
        cores = builtIn;
    if (selection != CoreSelection::BuiltIn)
        cores.insert(cores.end(), own.begin(), own.end());
    return cores;
}

std::string limitsText(const Ranking &ranking, CoreSelection selection)
{
    if (!ranking.fits.empty())
        return {};
    if (ranking.candidates == 0) {
        switch (selection) {
        case CoreSelection::BuiltIn:
            return "У каталозі немає осердь цього типу; додайте свої на вкладці «Мої осердя».";
        case CoreSelection::Own:
            return "Серед ваших осердь немає осердь цього типу; додайте їх на вкладці «Мої осердя».";
        case CoreSelection::Both:
            break;
        }
        return "Ні в каталозі, ні серед ваших осердь немає осердь цього типу; додайте свої на вкладці «Мої осердя».";
    }
    std::string text = noneFits(selection);
    const std::pair<Limit, std::string> reasons[] = {
        {Limit::CrossSection, crossSectionText(ranking, selection)},
        {Limit::Wire, "провід первинної обмотки за цього ККД затонкий для найбільшого струму анода (вищий ККД "
                      "трансформатора дає товщий провід)"},
        {Limit::Flux, fluxText(ranking)},
        {Limit::Build, buildText(ranking)},
        {Limit::Leakage, leakageText(ranking)},
        {Limit::Error, "розрахунок зупинився з помилкою в полях"},
    };
    bool first = true;
    for (const auto &[limit, reason] : reasons) {
        if (count(ranking, limit) == 0)
            continue;
        text += first ? " Обмежує: " : "; ";
        text += reason + " — " + std::to_string(count(ranking, limit));
        first = false;
    }
    text += '.';
    return text;
}

std::string exclusionText(const RankedCore &core, char separator, std::optional<double> requiredArea)
{
    if (!core.excludedBy)
        return {};
    // A figure in the list's decimal separator; the commas between the text's parts stay commas.
    const auto shown = [separator](double value) {
        std::string text = figure(value);
        std::replace(text.begin(), text.end(), ',', separator);
        return text;
    };
    switch (*core.excludedBy) {
    case Limit::CrossSection:
        if (requiredArea)
            return "переріз " + shown(core.area) + " см², потрібно понад " + shown(leastCoreArea(*requiredArea)) +
                   " см²";
        return "замалий переріз: " + shown(core.area) + " см²";
    case Limit::Wire:
        return "затонкий провід первинної обмотки";
    case Limit::Flux:
        return "індукція " + shown(core.bPeak) + " Тл понад межу " + shown(core.bLimit) + " Тл";
    case Limit::Build:
        return core.smallestBuildRatio ? "обмотка не вміщується: " + shown(*core.smallestBuildRatio * 100) + " % місця"
                                       : "обмотка не вміщується";
    case Limit::Leakage:
        return core.smallestFittingLs ? "Ls щонайменше " + shown(*core.smallestFittingLs * 1e3) + " мГн, потрібно до " +
                                            shown(core.lsRequired * 1e3) + " мГн"
                                      : "завелика індуктивність розсіювання";
    case Limit::Error:
        break;
    }
    return "розрахунок зупинився з помилкою";
}

std::string_view limitedByText(winding::LimitedBy limit)
{
    switch (limit) {
    case winding::LimitedBy::Flux:
        return "індукція";
    case winding::LimitedBy::Build:
        return "намотка";
    case winding::LimitedBy::Leakage:
        return "розсіювання";
    }
    return "намотка";
}

std::string_view steelText(winding::Steel steel)
{
    switch (steel) {
    case winding::Steel::HotRolled:
        return "гарячекатана";
    case winding::Steel::ColdRolledNo:
        return "холоднокатана ізотропна";
    case winding::Steel::GrainOriented:
        return "холоднокатана текстурована";
    case winding::Steel::Amorphous:
        return "аморфна";
    }
    return "гарячекатана";
}

} // namespace cores
