#include "present/analysis_texts.h"

#include "calc/number_format.h"
#include "calc/transformer.h"
#include "present/design_fields.h"
#include "present/format.h"

namespace present {

using namespace analysis;

namespace {

std::string point(const OperatingPoint &p, char sep)
{
    return number(p.ua, 1, sep) + " В; " + number(p.ia, 1, sep) + " мА";
}

std::string_view trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The figures a builder needs at the bench; the leakage ratio and the distortion stay in the report.
constexpr ResultFigure kSheetFigures[] = {ResultFigure::N1,  ResultFigure::N2,  ResultFigure::D1,
                                          ResultFigure::D2,  ResultFigure::L1,  ResultFigure::Ls,
                                          ResultFigure::Raa, ResultFigure::Ktr, ResultFigure::Rk};

bool listed(ResultFigure figure)
{
    for (const ResultFigure f : kSheetFigures)
        if (f == figure)
            return true;
    return false;
}

} // namespace

SheetHeader sheetHeader(const TStageData &stage, std::string tubeName, char sep,
                        const std::optional<ShownResults> &shown)
{
    SheetHeader header;
    header.tubeName = std::move(tubeName);
    for (const DesignField &field : designFields())
        header.inputs.push_back(
            {fieldCaption(field), formatGeneral(static_cast<ext::Real>(stage.*field.member * field.scale), sep)});
    const TransformerTexts texts = resultTexts(stage, sep);
    std::array<bool, kResultFigureCount> edited{};
    for (const ResultFigureInfo &info : kResultFigures) {
        const std::string &computed = texts.*info.text;
        if (!shown)
            break;
        const std::string_view typed = trimmed((*shown)[resultIndex(info.figure)]);
        if (typed == computed)
            continue;
        edited[resultIndex(info.figure)] = true;
        header.handEdits.push_back({std::string(info.caption), computed, std::string(typed)});
    }
    const auto addLine = [&](const ResultFigureInfo &info) {
        std::string value = texts.*info.text;
        if (edited[resultIndex(info.figure)])
            value += kHandEditMark;
        header.results.push_back({std::string(info.caption), std::move(value)});
    };
    for (const ResultFigure figure : kSheetFigures)
        addLine(kResultFigures[resultIndex(figure)]);
    for (const ResultFigureInfo &info : kResultFigures)
        if (edited[resultIndex(info.figure)] && !listed(info.figure))
            addLine(info);
    return header;
}

std::string handEditsText(const SheetHeader &header)
{
    if (header.handEdits.empty())
        return {};
    std::string text = std::string(trimmed(kHandEditMark)) + " Змінено вручну у вікні «Результат»: ";
    for (std::size_t i = 0; i < header.handEdits.size(); ++i) {
        const HandEdit &edit = header.handEdits[i];
        if (i > 0)
            text += "; ";
        text += std::string(trimmed(edit.caption)) + " — " + (edit.shown.empty() ? "порожньо" : edit.shown) +
                " (розраховано " + edit.computed + ")";
    }
    text += ". Аркуш показує розраховані значення: з них побудовано навантажувальну пряму, АЧХ і намотку.";
    return text;
}

std::vector<FigureLine> loadLineFigures(const DesignAnalysis &a, char sep)
{
    const LoadLine &l = a.loadLine;
    return {
        {"Точка a (Ua min, Ia max)", point(l.a, sep)},
        {"Точка b (Ea, Ia min)", point(l.b, sep)},
        {"Робоча точка (Ea, Ia norm)", point(l.quiescent, sep)},
        {"Допустима потужність розсіювання Pa max", watts(l.paMax, sep)},
        {"Ia на гіперболі при Ea", number(hyperbolaCurrent(l.paMax, l.b.ua), 1, sep) + " мА"},
    };
}

std::string quiescentDissipationText(double ua, double ia, char sep)
{
    return fill("Робоча точка Q (%1 В; %2 мА) розсіює %3 Вт",
                {number(ua, 1, sep), number(ia, 1, sep), number(ua * ia / 1000, 1, sep)});
}

VerdictLine dissipationVerdict(const DesignAnalysis &a, char sep)
{
    const LoadLine &l = a.loadLine;
    const double pa = l.quiescent.ua * l.quiescent.ia / 1000;
    const std::string figures = quiescentDissipationText(l.quiescent.ua, l.quiescent.ia, sep);
    if (pa > l.paMax)
        return {{},
                figures + " — більше за Pa max = " + watts(l.paMax, sep) +
                    ": лампа перегріватиметься; зменште Ia norm або Ea",
                Tone::Bad};
    return {{}, figures + " — не більше за Pa max = " + watts(l.paMax, sep), Tone::Good};
}

} // namespace present
