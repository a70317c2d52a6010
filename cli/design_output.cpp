#include "cli/design_output.h"

#include "cli/analysis_json.h"
#include "cli/json_writer.h"
#include "cli/winding_json.h"

#include <string_view>

namespace {

std::string_view verdictMeaning(StageVerdict verdict)
{
    switch (verdict) {
    case StageVerdict::TubeTooWeak:
        return "лампа недостатньо потужна";
    case StageVerdict::TooMuchPerTube:
        return "на лампу припадає більше допустимої потужності";
    case StageVerdict::EnterData:
        return "дані не введені";
    case StageVerdict::Passed:
        return "лампи підходять";
    case StageVerdict::EnterIaNorm:
        return "не введено Ia norm";
    case StageVerdict::PowerTooLow:
        return "потужність лампи менша за потрібну";
    case StageVerdict::PowerTooHigh:
        return "потужність лампи більша за потрібну";
    case StageVerdict::Error:
        break;
    }
    return "помилка";
}

std::string_view outcomeMeaning(TransformerOutcome outcome)
{
    switch (outcome) {
    case TransformerOutcome::CoreTooSmall:
        return "осердя замале";
    case TransformerOutcome::Unsuitable:
        return "трансформатор не підходить";
    case TransformerOutcome::Error:
        break;
    case TransformerOutcome::Done:
        return "розраховано";
    }
    return "помилка";
}

bool isBlank(const std::string &text)
{
    return text.find_first_not_of(' ') == std::string::npos;
}

// Puts "caption text" on its own line, unless the text is blank.
void addLine(std::string &out, std::string_view caption, const std::string &text)
{
    if (isBlank(text))
        return;
    out += caption;
    out += text;
    out += '\n';
}

} // namespace

namespace {

void writeDesign(JsonWriter &json, const DesignReport &report)
{
    const CheckReport &check = report.check;
    json.beginObject().key("check").beginObject();
    json.key("verdict").value(verdictName(check.verdict));
    json.key("Label1").value(check.message);
    json.key("Label16").value(check.advice);
    json.key("Label20").value(check.outputPower);
    json.key("beeps").value(static_cast<long long>(check.beeps));
    json.key("CoreArea").value(check.coreArea);
    json.key("RealPower").value(check.realPower);
    json.key("Efficiency").value(check.efficiency);
    json.key("error").value(check.error);
    json.endObject();

    json.key("transformer");
    if (!report.transformer) {
        json.null();
    } else {
        const TransformerReport &transformer = *report.transformer;
        json.beginObject();
        json.key("outcome").value(outcomeName(transformer.outcome));
        json.key("Label12").value(transformer.message);
        json.key("beeps").value(static_cast<long long>(transformer.beeps));
        json.key("error").value(transformer.error);
        for (const ResultFigureInfo &figure : kResultFigures)
            json.key(figure.key).value(transformer.results[resultIndex(figure.figure)]);
        json.endObject();
    }
}

} // namespace

std::string designToJson(const DesignReport &report)
{
    JsonWriter json;
    json.reserve(512);
    writeDesign(json, report);
    json.endObject();
    return json.take();
}

std::string designToJson(const DesignReport &report, const std::optional<present::AnalysisView> &view)
{
    JsonWriter json;
    json.reserve(8192);
    writeDesign(json, report);
    json.key("analysis");
    writeAnalysisJson(json, view);
    json.key("winding");
    writeWindingJson(json, view ? view->winding : std::nullopt);
    json.endObject();
    return json.take();
}

std::string designSummary(const DesignReport &report)
{
    const CheckReport &check = report.check;
    std::string out = "Вихідний каскад: ";
    out += verdictName(check.verdict);
    out += " — ";
    out += verdictMeaning(check.verdict);
    out += '\n';
    addLine(out, "  ", check.message);
    addLine(out, "  ", check.advice);
    addLine(out, "  Pвих реал., Вт = ", check.outputPower);
    if (check.error)
        addLine(out, "  Помилка: ", *check.error);
    out += "  Звукових сигналів: " + std::to_string(check.beeps) + '\n';
    if (check.coreArea)
        addLine(out, "  Поперечний переріз осердя не менше, см.кв.: ", *check.coreArea);
    if (check.realPower)
        addLine(out, "  P вихідна (реальна), Вт: ", *check.realPower);
    if (check.efficiency)
        addLine(out, "  kkd трансформатора,%: ", *check.efficiency);

    if (!report.transformer)
        return out;
    const TransformerReport &transformer = *report.transformer;
    out += "Трансформатор: ";
    out += outcomeMeaning(transformer.outcome);
    out += '\n';
    if (transformer.outcome != TransformerOutcome::Done)
        addLine(out, "  ", transformer.message);
    if (transformer.error)
        addLine(out, "  Помилка: ", *transformer.error);
    out += "  Звукових сигналів: " + std::to_string(transformer.beeps) + '\n';
    for (const ResultFigureInfo &figure : kResultFigures) {
        const std::optional<std::string> &result = transformer.results[resultIndex(figure.figure)];
        if (!result)
            continue;
        out += "  ";
        out += figure.caption;
        out += " = ";
        out += *result;
        out += '\n';
    }
    return out;
}
