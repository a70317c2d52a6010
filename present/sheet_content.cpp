#include "present/sheet_content.h"

#include "present/judge_texts.h"
#include "present/names.h"
#include "present/tap_texts.h"
#include "present/tube_curves_texts.h"
#include "present/winding_texts.h"

#include <optional>

namespace present {

namespace {

using Kind = SheetBlock::Kind;

class Writer {
public:
    explicit Writer(Sheet &sheet) : m_sheet(sheet) {}

    void text(std::string text, SheetStyle style = SheetStyle::Body)
    {
        if (text.empty())
            return;
        SheetBlock block;
        block.kind = Kind::Text;
        block.text = std::move(text);
        block.style = style;
        m_sheet.blocks.push_back(std::move(block));
    }
    void verdict(const VerdictLine &line)
    {
        if (line.text.empty())
            return;
        SheetBlock block;
        block.kind = Kind::Verdict;
        block.text = line.text;
        block.tone = line.tone;
        m_sheet.blocks.push_back(std::move(block));
    }
    void table(SheetTable table)
    {
        SheetBlock block;
        block.kind = Kind::Table;
        block.table = std::move(table);
        m_sheet.blocks.push_back(std::move(block));
    }
    void chart(SheetChart chart, double height)
    {
        SheetBlock block;
        block.kind = Kind::Chart;
        block.chart = chart;
        block.height = height;
        m_sheet.blocks.push_back(std::move(block));
    }
    void newPage()
    {
        SheetBlock block;
        block.kind = Kind::NewPage;
        m_sheet.blocks.push_back(std::move(block));
    }

private:
    Sheet &m_sheet;
};

// Lines of figures in two columns of caption and value.
SheetTable figureTable(const std::vector<FigureLine> &lines, bool titled, std::vector<double> widths)
{
    SheetTable table;
    if (titled)
        table.titles = {"Величина", "Значення"};
    for (const FigureLine &line : lines)
        table.rows.push_back({line.caption, line.value});
    table.widths = std::move(widths);
    return table;
}

// The lines in four columns of caption and value, the first half down the left; with or without
// the columns' titles.
SheetTable pairTable(const std::vector<FigureLine> &lines, bool titled = true)
{
    SheetTable table;
    if (titled)
        table.titles = {"Величина", "Значення", "Величина", "Значення"};
    table.widths = {0.3, 0.2, 0.3, 0.2};
    const std::size_t half = (lines.size() + 1) / 2;
    for (std::size_t i = 0; i < half; ++i) {
        std::vector<std::string> row;
        for (std::size_t j : {i, i + half}) {
            if (j < lines.size()) {
                row.push_back(lines[j].caption);
                row.push_back(lines[j].value);
            } else {
                row.push_back({});
                row.push_back({});
            }
        }
        table.rows.push_back(std::move(row));
    }
    return table;
}

void designPart(Writer &w, const AnalysisView &view, const SheetHeader &header, char sep)
{
    w.text("Аналіз трансформатора", SheetStyle::Title);
    if (!header.tubeName.empty())
        w.text("Лампа: " + header.tubeName, SheetStyle::Subheading);
    w.text("Вихідні дані", SheetStyle::Subheading);
    w.table(pairTable(header.inputs));
    w.text("Осердя: " + std::string(coreKindName(view.kind)));
    if (!header.results.empty()) {
        w.text("Результати розрахунку", SheetStyle::Subheading);
        w.table(pairTable(header.results));
        w.text(handEditsText(header), SheetStyle::Note);
    }
    w.text("Параметри моделі намотки", SheetStyle::Subheading);
    w.text(optionsText(view, sep));
}

void loadLinePart(Writer &w, const AnalysisView &view, char sep)
{
    w.text("1. Навантажувальна пряма", SheetStyle::Heading);
    w.chart(SheetChart::LoadLine, 430);
    w.table(figureTable(loadLineFigures(view.design, sep), true, {0.55, 0.45}));
    w.verdict(dissipationVerdict(view.design, sep));
}

void responsePart(Writer &w, const AnalysisView &view, char sep)
{
    w.text("2. АЧХ", SheetStyle::Heading);
    w.text(responseAssumptions(view, sep), SheetStyle::Small);
    w.text(designTapNote(view, sep), SheetStyle::Note);
    w.chart(SheetChart::Response, 420);
    w.verdict(bandVerdict(view, sep));
    SheetTable corners;
    corners.titles = {"Величина"};
    for (const std::string &column : responseColumns(view))
        corners.titles.push_back(column);
    for (const ResponseRow &r : responseRows(view, sep))
        corners.rows.push_back({r.caption, r.classA, r.classB});
    corners.widths = {0.4, 0.3, 0.3};
    w.table(std::move(corners));
    SheetTable inductances;
    inductances.titles = {"Величина", "потрібна методом", "передбачена"};
    for (const RequiredPredicted &r : requiredAndPredicted(view, sep))
        inductances.rows.push_back({r.caption, r.required, r.predicted});
    inductances.widths = {0.4, 0.3, 0.3};
    w.table(std::move(inductances));
}

// The ultralinear screen taps and the loudspeaker taps, when the design has them.
void tapsPart(Writer &w, const AnalysisView &view, char sep)
{
    w.text(screenTapsHeading(view, sep), SheetStyle::Subheading);
    for (const std::string &line : screenTapLines(view, sep))
        w.text(line);
    for (const std::string &note : screenTapNotes(view))
        w.text(note, SheetStyle::Note);
    const std::vector<SecondaryTapRow> rows = secondaryTapRows(view, sep);
    if (rows.empty())
        return;
    w.text(secondaryTapsHeading(view), SheetStyle::Subheading);
    w.text(secondaryTapsIntro(view, sep));
    SheetTable table;
    table.titles = secondaryTapColumns();
    table.widths = {0.14, 0.12, 0.2, 0.2, 0.34};
    table.small = true;
    for (const SecondaryTapRow &r : rows)
        table.rows.push_back({r.speaker, r.turns, r.raa, r.wire, r.where});
    w.table(std::move(table));
    for (const std::string &note : secondaryTapNotes(view, sep))
        w.text(note, SheetStyle::Note);
}

void windingPart(Writer &w, const AnalysisView &view, char sep)
{
    w.text("3. Намотка", SheetStyle::Heading);
    w.text(schemeText(view, sep));
    w.text(halvesText(view, sep), SheetStyle::Strong);
    const int coils = coilCount(view);
    for (int coil = 0; coil < coils; ++coil) {
        if (coils > 1)
            w.text("Котушка " + std::to_string(coil + 1), SheetStyle::Caption);
        SheetTable sections;
        sections.titles = sectionColumns();
        sections.widths = {0.13, 0.08, 0.2, 0.08, 0.07, 0.09, 0.35};
        sections.small = true;
        for (const SectionRow &r : sectionRows(view, coil, sep)) {
            sections.rows.push_back(r.insulation ? std::vector<std::string>{r.what}
                                                 : std::vector<std::string>{r.what, r.turns, r.wire, r.perLayer,
                                                                            r.layers, r.build, r.note});
            sections.shaded.push_back(r.insulation);
        }
        w.table(std::move(sections));
    }
    tapsPart(w, view, sep);
    w.verdict(buildVerdict(view, sep));
    w.text(buildAssumptions(view, sep), SheetStyle::Note);
    w.text(insulationText(view, sep), SheetStyle::Small);
    w.verdict(leakageVerdict(view, sep));
    SheetTable candidates;
    candidates.titles = candidateColumns();
    candidates.widths = {0.16, 0.26, 0.2, 0.19, 0.19};
    for (const CandidateRow &r : candidateRows(view, sep))
        candidates.rows.push_back({r.n + (r.chosen ? " (вибрано)" : ""), r.build, r.verdict, r.ls, r.c});
    w.table(std::move(candidates));
    w.text(capacitanceText(view, sep), SheetStyle::Small);
    w.text(inductanceText(view, sep), SheetStyle::Small);
    w.text(resistanceText(view, sep), SheetStyle::Small);
    w.text(copperText(view, sep), SheetStyle::Strong);
    w.text(copperNote(), SheetStyle::Note);
    w.text(designTapNote(view, sep), SheetStyle::Note);
    w.verdict(fluxVerdict(view, sep));
    w.text(dcFluxText(view, sep), SheetStyle::Note);
    if (const std::optional<std::string> hint = unitSlipHint(view, sep))
        w.verdict({{}, *hint, Tone::Warning});
    w.text(wireSourceShort(), SheetStyle::Note);
}

// The design's tube on its model's curves, with the load line and the method's points.
void tubePart(Writer &w, const SheetTube &t, char sep)
{
    const tube::TubeAnalysis &a = t.analysis;
    w.text("4. Лампа " + a.name + " на кривих моделі", SheetStyle::Heading);
    if (const std::optional<std::string> analogue = tubeAnalogueLine(a))
        w.text(*analogue, SheetStyle::Strong);
    w.chart(SheetChart::TubeCurves, 430);
    std::vector<FigureLine> figures = tubePointFigures(a, t.published, sep);
    const std::vector<FigureLine> method = tubeMethodFigures(a, t.published, sep);
    figures.insert(figures.end(), method.begin(), method.end());
    w.table(figureTable(figures, true, {0.55, 0.45}));
    if (const std::optional<std::string> outcome = tubePointsOutcomeLine(a))
        w.verdict({{}, *outcome, Tone::Warning});
    w.verdict(tubeTrustVerdict(a, t.published));
    w.text(tubeModelSource(a), SheetStyle::Small);
    w.text(tubeFitError(a, sep), SheetStyle::Small);
    w.text(tubeCurvesAssumptions(a, sep), SheetStyle::Note);
}

} // namespace

std::vector<std::string> Sheet::texts() const
{
    std::vector<std::string> out;
    for (const SheetBlock &block : blocks) {
        switch (block.kind) {
        case Kind::Text:
        case Kind::Verdict:
            out.push_back(block.text);
            break;
        case Kind::Table:
            out.insert(out.end(), block.table.titles.begin(), block.table.titles.end());
            for (const std::vector<std::string> &row : block.table.rows)
                out.insert(out.end(), row.begin(), row.end());
            break;
        case Kind::Chart:
        case Kind::NewPage:
            break;
        }
    }
    return out;
}

Sheet analysisSheet(const AnalysisView &view, const SheetHeader &header, char sep)
{
    Sheet sheet;
    sheet.title = "Аналіз трансформатора";
    Writer w(sheet);
    designPart(w, view, header, sep);
    w.newPage();
    loadLinePart(w, view, sep);
    w.newPage();
    responsePart(w, view, sep);
    w.newPage();
    windingPart(w, view, sep);
    if (header.tube) {
        w.newPage();
        tubePart(w, *header.tube, sep);
    }
    return sheet;
}

Sheet judgeSheet(const judge::Judgement &j, const std::vector<InputGroup> &inputs, char sep)
{
    Sheet sheet;
    sheet.title = "Оцінка готового трансформатора";
    Writer w(sheet);
    w.text("Оцінка готового трансформатора", SheetStyle::Title);
    w.text("Введені дані", SheetStyle::Subheading);
    for (const InputGroup &group : inputs) {
        if (group.lines.empty())
            continue;
        w.text(group.title, SheetStyle::Caption);
        w.table(pairTable(group.lines, false));
    }
    w.text("Висновки", SheetStyle::Heading);
    for (const VerdictLine &line : judgeVerdicts(j, sep))
        w.verdict(line);
    w.text("Відводи вторинної", SheetStyle::Heading);
    w.table(figureTable(tapFigures(j, sep), false, {0.34, 0.66}));
    w.newPage();
    w.text("Трансформатор з каскадом", SheetStyle::Heading);
    w.table(figureTable(judgeFigures(j, sep), false, {0.34, 0.66}));
    w.text("АЧХ", SheetStyle::Heading);
    w.chart(SheetChart::Response, 430);
    return sheet;
}

} // namespace present
