#include "cli/cores_run.h"

#include "calc/core_advisor.h"
#include "calc/stage_check.h"
#include "cli/design_fields.h"
#include "cli/json_writer.h"

#include <array>
#include <optional>

namespace {

constexpr std::size_t kIzField = kFirstTransformerField + 4;
constexpr std::size_t kEfficiencyField = kFirstTransformerField + 5;

// The text the check wrote last into `target`, if it wrote one.
std::optional<std::string> lastText(const UiEffects &effects, UiTarget target)
{
    std::optional<std::string> text;
    for (const UiEffect &effect : effects)
        if (effect.kind == UiEffect::Kind::SetText && effect.target == target)
            text = effect.text;
    return text;
}

std::string coresJson(const cores::Ranking &ranking)
{
    std::string json = "{\"cores\": [";
    bool first = true;
    for (const cores::FittingCore &fit : ranking.fits) {
        const cores::CatalogueCore &core = *fit.core;
        json += first ? "{" : ", {";
        first = false;
        json += "\"name\": ";
        appendJsonString(json, core.name);
        json += ", \"kind\": ";
        appendJsonString(json, cores::kindName(core.kind));
        const std::pair<const char *, double> numbers[] = {{"a", core.a},       {"b", core.b},      {"y", core.y},
                                                           {"h", core.h},       {"area", fit.area}, {"fill", fit.fill},
                                                           {"Bpeak", fit.bPeak}};
        for (const auto &[name, value] : numbers) {
            json += ", \"";
            json += name;
            json += "\": ";
            appendJsonNumber10(json, value);
        }
        json += ", \"n1\": " + std::to_string(fit.n1) + ", \"d1\": ";
        appendJsonNumber10(json, fit.d1);
        json += ", \"mass\": ";
        if (core.mass)
            appendJsonNumber10(json, *core.mass);
        else
            json += "null";
        json += '}';
    }
    json += "]}";
    return json;
}

} // namespace

int runCores(const CliOptions &options, char decimalSeparator, std::ostream &out, std::ostream &err)
{
    std::array<std::optional<std::string>, kDesignFieldCount> texts;
    for (const auto &[index, text] : options.fields)
        texts[index] = text; // a NAME given twice: the last one counts

    StageCheckInput checkInput;
    checkInput.decimalSeparator = decimalSeparator;
    for (int i = 0; i < kStageFieldCount; ++i) {
        const auto &text = texts[static_cast<std::size_t>(i)];
        checkInput.edits[static_cast<std::size_t>(i)] = text ? *text : std::string(kStageFieldDefaults[i]);
    }
    TStageData stage; // a fresh record, as right after start-up
    const StageCheckResult checked = runStageCheck(checkInput, stage);
    const cores::CatalogueLoad &catalogue = cores::builtInCatalogue();
    if (checked.verdict != StageVerdict::Passed || !catalogue.ok()) {
        out << "{\"cores\": []}\n";
        if (!catalogue.ok())
            err << "valvorix-calc: каталог осердь недоступний: " << catalogue.error << '\n';
        else if (!checked.error.empty())
            err << "valvorix-calc: перевірка каскаду зупинилась з помилкою: " << checked.error << '\n';
        else
            err << "valvorix-calc: каскад не пройшов перевірку: "
                << lastText(checked.effects, StageText::Message).value_or(std::string()) << '\n';
        return 1;
    }

    cores::AdvisorRequest request;
    request.kind = options.core;
    request.decimalSeparator = decimalSeparator;
    request.requiredArea = lastText(checked.effects, TransformerText::RequiredArea).value_or(std::string());
    request.iz = texts[kIzField] ? *texts[kIzField] : std::string(kTransformerFieldDefaults[4]);
    // The efficiency field holds what the check copied there unless it is given.
    request.efficiency = texts[kEfficiencyField] ? *texts[kEfficiencyField]
                                                 : lastText(checked.effects, TransformerText::Efficiency)
                                                       .value_or(std::string(kTransformerFieldDefaults[5]));
    const cores::Ranking ranking = cores::rankCores(catalogue.cores, stage, request);
    out << coresJson(ranking) << '\n';
    if (ranking.fits.empty()) {
        err << "valvorix-calc: " << cores::limitsText(ranking) << '\n';
        return 1;
    }
    return 0;
}
