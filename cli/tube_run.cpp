#include "cli/tube_run.h"

#include "calc/text_to_number.h"
#include "calc/tube/transfer.h"
#include "cli/cli_options.h"
#include "cli/message_text.h"

#include <cmath>

namespace {

using namespace tube;

[[noreturn]] void refuse(std::string_view what, std::string_view wanted, const std::string &text)
{
    throw UsageError(std::string(what) + " має бути " + std::string(wanted) + ", а не \"" + printableText(text) + "\"");
}

// The text of a design field: as given, or the field's default.
std::string fieldText(const DesignRequest &request, std::string_view name)
{
    const std::size_t index = *designFieldIndex(name);
    if (request.texts[index])
        return *request.texts[index];
    return std::string(kStageFieldDefaults[index]);
}

void readConnection(const std::string &text, char separator, TubeRequest &r)
{
    if (text == "pentode") {
        r.connection = ConnectionChoice::Pentode;
    } else if (text == "triode") {
        r.connection = ConnectionChoice::Triode;
    } else if (text.rfind("ul=", 0) == 0) {
        const std::optional<double> x = parseDouble(text.substr(3), separator);
        if (!x || !(*x > 0 && *x < 1))
            refuse("відвід --connection=ul=X", "числом між 0 і 1 (частка витків від B+)", text.substr(3));
        r.connection = ConnectionChoice::Ultralinear;
        r.tap = *x;
    } else {
        refuse("--connection", "pentode, ul=X або triode", text);
    }
}

} // namespace

TubeRun runTube(const TubeOptionTexts &texts, DesignRequest &request)
{
    return runTube(texts, request, builtInModelSets());
}

TubeRun runTube(const TubeOptionTexts &texts, DesignRequest &request, const std::vector<ModelSet> &sets)
{
    const char separator = request.decimalSeparator;
    TubeRun run;
    TubeRequest &r = run.request;
    r.name = *texts.name;
    run.curves = texts.curves;
    r.curves = texts.curves;
    run.plotFile = texts.plotCurves;

    const std::optional<double> raa = parseDouble(*texts.raa, separator);
    if (!raa || !(*raa > 0))
        refuse("--raa", "числом більше 0 (Ом)", *texts.raa);
    r.raa = *raa;
    if (texts.connection)
        readConnection(*texts.connection, separator, r);
    if (texts.ug2) {
        const std::optional<double> ug2 = parseDouble(*texts.ug2, separator);
        if (!ug2 || !(*ug2 > 0))
            refuse("--ug2", "числом більше 0 (В)", *texts.ug2);
        r.ug2 = *ug2;
    }
    if (texts.drive) {
        const std::optional<double> drive = parseDouble(*texts.drive, separator);
        if (!drive || !(*drive > 0 && *drive <= 1))
            refuse("--drive", "від 0 до 1", *texts.drive);
        r.drive = *drive;
    }
    if (texts.bias && *texts.bias == "cathode") {
        r.bias = Bias::Cathode;
        const std::optional<double> rk = parseDouble(*texts.rk, separator);
        if (!rk || !(*rk > 0))
            refuse("--rk", "числом більше 0 (Ом)", *texts.rk);
        r.rk = *rk;
    }

    const std::string ea = fieldText(request, "Ea"), uc1 = fieldText(request, "Uc1"), m = fieldText(request, "M");
    const std::optional<double> eaValue = parseDouble(ea, separator);
    if (!eaValue || !(*eaValue > 0))
        refuse("для --tube поле Ea", "числом більше 0 (В)", ea);
    const std::optional<double> uc1Value = parseDouble(uc1, separator);
    if (!uc1Value || !(*uc1Value < 0))
        refuse("для --tube поле Uc1", "від'ємним числом (В)", uc1);
    const std::optional<double> mValue = parseDouble(m, separator);
    if (!mValue || !(*mValue >= 1))
        refuse("для --tube поле M", "числом від 1", m);
    r.ea = *eaValue;
    r.uc1 = *uc1Value;
    r.m = *mValue;

    run.analysis = analyseTube(r, sets);
    if (run.analysis.refusal == TubeRefusal::ConnectionNotForTriode)
        throw UsageError("--connection=" + printableText(*texts.connection) +
                         " не підходить: " + printableText(r.name) + " — тріод");
    if (run.analysis.refusal)
        throw UsageError("--tube: модель не рахує цих значень"); // every other refusal is caught above
    if (!run.analysis.model)
        return run;

    const CurveReadTexts read = curveReadTexts(run.analysis, separator);
    const auto fill = [&](std::string_view name, const std::optional<std::string> &text) {
        const std::size_t index = *designFieldIndex(name);
        if (request.texts[index] || !text)
            return;
        request.texts[index] = *text;
        run.filled.emplace_back(name);
    };
    fill("Ri", read.ri);
    fill("UaMin", read.uaMin);
    fill("IaMax", read.iaMax);
    fill("IaMin", read.iaMin);
    fill("Iz", read.iz);
    return run;
}

std::optional<std::string> tubeWithoutModel(const TubeRun &run)
{
    if (run.analysis.model)
        return std::nullopt;
    return "для " + printableText(run.request.name) + " немає моделі лампи";
}
