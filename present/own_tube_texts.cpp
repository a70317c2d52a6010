#include "present/own_tube_texts.h"

#include "calc/tube/fit_plot.h"
#include "calc/tube/model_names.h"
#include "present/format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>

namespace present {

namespace {

using namespace tube;

// The largest value a cell may hold, as in a points file: V, and mA for the current.
constexpr double kLargestCell = 100000;

// A cell's value in the shortest form that reads back the same, with an ASCII minus, so that the
// user can change it as typed.
std::string cellNumber(double x, char separator)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, x);
    std::string text(buffer, result.ptr);
    for (char &c : text)
        if (c == '.')
            c = separator;
    return text;
}

// "1 точка", "2 точки", "5 точок".
std::string pointsWord(std::size_t n)
{
    const std::size_t last = n % 10, lastTwo = n % 100;
    if (last == 1 && lastTwo != 11)
        return std::to_string(n) + " точка";
    if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14))
        return std::to_string(n) + " точки";
    return std::to_string(n) + " точок";
}

// "1 крива", "2 криві", "5 кривих".
std::string curvesWord(std::size_t n)
{
    const std::size_t last = n % 10, lastTwo = n % 100;
    if (last == 1 && lastTwo != 11)
        return std::to_string(n) + " крива";
    if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14))
        return std::to_string(n) + " криві";
    return std::to_string(n) + " кривих";
}

std::string formCaption(Form form)
{
    const std::string key(formKey(form));
    switch (form) {
    case Form::Triode:
        return "тріод (" + key + ")";
    case Form::PentodeAtan:
        return "пентод (" + key + ")";
    case Form::PentodeAtanLam:
        return "пентод з нахилом анода LAM (" + key + ")";
    default:
        break;
    }
    return key;
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// A cell's text as a problem names it, cut short.
std::string shownCell(std::string_view text)
{
    std::string shown;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if ((c & 0xC0) != 0x80 && ++characters > 20)
            return shown + "…";
        shown += c < 0x20 ? ' ' : text[i];
    }
    return shown;
}

// A cell's text with the true minus sign (as the program writes it, and some spreadsheets) as "-".
std::string asciiMinus(std::string text)
{
    for (std::size_t at = text.find("−"); at != std::string::npos; at = text.find("−", at))
        text.replace(at, std::string_view("−").size(), "-");
    return text;
}

} // namespace

std::string_view pointColumnCaption(PointColumn column)
{
    switch (column) {
    case PointColumn::Ug2:
        return "Ug2, В";
    case PointColumn::Ug1:
        return "Ug1, В";
    case PointColumn::Ua:
        return "Ua, В";
    case PointColumn::Ia:
        break;
    }
    return "Ia, мА";
}

std::vector<FitFormChoice> fitFormChoices()
{
    std::vector<FitFormChoice> choices;
    for (const FitFormName &f : kFitForms)
        choices.push_back({f.form, formCaption(f.form)});
    return choices;
}

std::vector<PointRow> pastedPointRows(std::string_view text)
{
    std::vector<PointRow> rows;
    bool first = true;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (trimmed(line).empty())
            continue;
        const char separator = line.find('\t') != std::string_view::npos ? '\t' : ';';
        PointRow row;
        std::size_t column = 0;
        bool number = false;
        while (column < kPointColumnCount) {
            const std::size_t at = line.find(separator);
            const std::string_view cell = trimmed(line.substr(0, at));
            row[column++] = std::string(cell);
            number = number || pointsNumber(cell).has_value();
            if (at == std::string_view::npos)
                break;
            line.remove_prefix(at + 1);
        }
        const bool header = first && !number;
        first = false;
        if (!header)
            rows.push_back(std::move(row));
    }
    return rows;
}

PointRowsRead readPointRows(const std::vector<PointRow> &rows, bool triode)
{
    PointRowsRead read;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const PointRow &row = rows[r];
        if (std::all_of(row.begin(), row.end(), [](const std::string &cell) { return trimmed(cell).empty(); }))
            continue;
        const auto problem = [&](PointColumn column, const std::string &why) {
            read.problem = PointCellProblem{r, column,
                                            "Рядок " + std::to_string(r + 1) + ", " +
                                                std::string(pointColumnCaption(column)) + ": " + why};
            read.points.clear();
            read.rows.clear();
        };
        const auto value = [&](PointColumn column) -> std::optional<double> {
            const std::string &cell = row[static_cast<std::size_t>(column)];
            if (trimmed(cell).empty()) {
                problem(column, "порожня клітинка; впишіть число.");
                return std::nullopt;
            }
            const std::optional<double> v = pointsNumber(asciiMinus(cell));
            if (!v) {
                problem(column, "«" + shownCell(cell) + "» — не число.");
                return std::nullopt;
            }
            if (std::fabs(*v) > kLargestCell) {
                problem(column, "«" + shownCell(cell) + "» поза межами (за модулем до 100000).");
                return std::nullopt;
            }
            return v;
        };
        SheetPoint p;
        p.line = r + 1;
        if (!triode) {
            const std::optional<double> ug2 = value(PointColumn::Ug2);
            if (!ug2)
                return read;
            if (!(*ug2 > 0)) {
                problem(PointColumn::Ug2, "напруга екрана має бути більше 0 В (для тріода оберіть форму «тріод»).");
                return read;
            }
            p.ug2 = ug2;
        }
        const std::optional<double> ug1 = value(PointColumn::Ug1);
        if (!ug1)
            return read;
        const std::optional<double> ua = value(PointColumn::Ua);
        if (!ua)
            return read;
        if (!(*ua > 0)) {
            problem(PointColumn::Ua, "напруга анода має бути більше 0 В.");
            return read;
        }
        const std::optional<double> ia = value(PointColumn::Ia);
        if (!ia)
            return read;
        if (!(*ia > 0)) {
            problem(PointColumn::Ia,
                    "струм анода має бути більше 0 мА: точку за відсічкою (струм 0 чи від'ємний) модель не підбирає.");
            return read;
        }
        p.ug1 = *ug1;
        p.ua = *ua;
        p.iaMilliamps = *ia;
        read.points.push_back(p);
        read.rows.push_back(r);
    }
    return read;
}

PointRow pointRowTexts(const SheetPoint &p, char separator)
{
    return {p.ug2 ? cellNumber(*p.ug2, separator) : std::string(), cellNumber(p.ug1, separator),
            cellNumber(p.ua, separator), cellNumber(p.iaMilliamps, separator)};
}

std::string tooManyRowsText(std::size_t wouldBe, std::size_t most)
{
    return "У таблиці може бути щонайбільше " + std::to_string(most) + " точок, а стало б " + std::to_string(wouldBe) +
           ". Нічого не вставлено: точки залишились як були.";
}

std::string pointsImportText(const PointsRead &read, std::string_view shownFile)
{
    if (read.error)
        return "Файл «" + std::string(shownFile) + "» не прочитано: " + *read.error +
               ". Точки в таблиці залишились як були.";
    std::string text = "Прочитано " + pointsWord(read.points.size()) + " з файла «" + std::string(shownFile) + "».";
    if (!read.broken.empty()) {
        text += "\nРядки, яких не вдалося прочитати (їх пропущено):";
        for (const PointsLineError &line : read.broken)
            text += "\nрядок " + std::to_string(line.line) + ": " + line.reason;
    }
    return text;
}

std::string replacePointsQuestion(std::size_t points, std::string_view shownFile)
{
    // "42 точками", "1 точкою", "3 точками": the instrumental case.
    const std::size_t last = points % 10, lastTwo = points % 100;
    const char *word = last == 1 && lastTwo != 11 ? " точкою" : " точками";
    return "У таблиці вже є точки. Замінити їх " + std::to_string(points) + word + " з файла «" +
           std::string(shownFile) + "»?";
}

std::string pointsKeptText()
{
    return "Нічого не імпортовано: точки таблиці залишились як були.";
}

std::string pointsFileUnreadText(std::string_view shownFile, std::string_view reason)
{
    return "Не вдалося прочитати файл «" + std::string(shownFile) + "»: " + std::string(reason) +
           ". Точки в таблиці залишились як були.";
}

std::string pointsExportedText(std::string_view shownFile)
{
    return "Точки збережено у файл «" + std::string(shownFile) + "».";
}

std::string fitRefusalText(const FitResult &fit)
{
    // A fit that did not converge says itself that the points stay.
    if (fit.outcome == FitOutcome::NotConverged)
        return "Модель не підібрано: " + fit.message + ".";
    return "Модель не підібрано: " + fit.message + ". Точки залишились у таблиці.";
}

std::string fitDoneLine(const FitResult &fit, std::size_t points, char separator)
{
    return "Підібрано: " + formCaption(fit.form) + ", " + pointsWord(points) + " на " + curvesWord(fit.curves.size()) +
           ", середньоквадратична похибка " + fixedPlaces(fit.errors.rmsRelative * 100, 2, separator) + " %.";
}

std::vector<FigureLine> fitParameterFigures(const FitResult &fit, char d)
{
    const Params &p = fit.params;
    const bool triode = isTriodeForm(p.form);
    std::vector<FigureLine> lines = {
        {"μ", generalDigits(p.mu, 5, d)},
        {"Ex", generalDigits(p.ex, 5, d)},
        {"Kg1", generalDigits(p.kg1, 5, d)},
        {"Kp", generalDigits(p.kp, 5, d)},
        {"Kvb", generalDigits(p.kvb, 5, d) + (triode ? " В²" : " В")},
    };
    if (p.form == Form::PentodeAtanLam)
        lines.push_back({"LAM", generalDigits(p.lam, 5, d) + " 1/В"});
    if (!triode)
        lines.push_back({"Kg2", generalDigits(p.kg2, 5, d) + " (не підібрано: у точках немає струму екрана)"});
    return lines;
}

std::vector<FigureLine> fitErrorFigures(const FitResult &fit, const std::vector<std::size_t> &rows, char d)
{
    const FitErrors &e = fit.errors;
    const auto row = [&](std::size_t point) {
        return point < rows.size() ? " (рядок " + std::to_string(rows[point] + 1) + ")" : std::string();
    };
    return {
        {"Середньоквадратична похибка",
         fixedPlaces(e.rmsMilliamps, 2, d) + " мА; " + fixedPlaces(e.rmsRelative * 100, 2, d) + " %"},
        {"Найбільша похибка, мА", fixedPlaces(e.maxMilliamps, 2, d) + " мА" + row(e.worstMilliamps)},
        {"Найбільша похибка, %", fixedPlaces(e.maxRelative * 100, 2, d) + " %" + row(e.worstRelative)},
    };
}

std::vector<std::string> fitCurveColumns(bool triode)
{
    if (triode)
        return {"Ug1, В", "точок", "похибка, %"};
    return {"Ug2, В", "Ug1, В", "точок", "похибка, %"};
}

std::vector<std::vector<std::string>> fitCurveRows(const FitResult &fit, char d)
{
    std::vector<std::vector<std::string>> rows;
    const bool triode = isTriodeForm(fit.form);
    for (const FitCurve &c : fit.curves) {
        std::vector<std::string> row;
        if (!triode)
            row.push_back(c.ug2 ? generalDigits(*c.ug2, 6, d) : std::string());
        row.push_back(generalDigits(c.ug1, 6, d));
        row.push_back(std::to_string(c.points));
        row.push_back(fit.outcome == FitOutcome::Done ? fixedPlaces(c.rmsRelative * 100, 2, d) : std::string("—"));
        rows.push_back(std::move(row));
    }
    return rows;
}

TubeCurvesPlot ownTubeFitPlot(const std::vector<SheetPoint> &points, const FitResult *fit, char d)
{
    TubeCurvesPlot plot;
    plot.title = "Власна лампа: точки з паспорта і підібрана модель";
    plot.xTitle = "Ua, В";
    plot.yTitle = "Ia, мА";
    if (points.empty()) { // an empty frame of a power tube's usual range
        plot.xMax = 400;
        plot.yMax = 100;
        return plot;
    }
    double uaMax = 0, iaMax = 0;
    std::set<double> screens;
    for (const SheetPoint &p : points) {
        uaMax = std::max(uaMax, p.ua);
        iaMax = std::max(iaMax, p.iaMilliamps);
        if (p.ug2)
            screens.insert(*p.ug2);
    }
    plot.xMax = uaMax * 1.1;
    plot.yMax = iaMax * 1.2;
    if (fit && fit->outcome == FitOutcome::Done) {
        const bool severalScreens = !isTriodeForm(fit->form) && screens.size() > 1;
        bool first = true;
        for (const FittedCurve &c : fittedCurves(fit->params, fit->curves, plot.xMax, plot.yMax / 1000)) {
            if (c.points.empty())
                continue;
            TubeCurve curve;
            curve.name = "модель";
            curve.line = TubeLine::Family;
            curve.inLegend = first;
            first = false;
            for (const CurvePoint &q : c.points)
                curve.points.push_back({q.ua, q.i * 1000});
            std::string caption = generalDigits(c.ug1, 4, d) + " В";
            if (severalScreens && c.ug2)
                caption += "/" + generalDigits(*c.ug2, 4, d) + " В";
            // At the curve's last point a little under the plot's top, where the label shows whole.
            PlotPoint at = curve.points.front();
            for (const PlotPoint &q : curve.points)
                if (q.y <= plot.yMax * 0.97)
                    at = q;
            plot.labels.push_back({caption, at});
            plot.curves.push_back(std::move(curve));
        }
    }
    TubeCurve measured;
    measured.name = "точки з паспорта";
    measured.line = TubeLine::Measured;
    for (const SheetPoint &p : points)
        measured.points.push_back({p.ua, p.iaMilliamps});
    plot.curves.push_back(std::move(measured));
    return plot;
}

std::string ownTubeSheetText(std::size_t points)
{
    return "точки з таблиці, " + std::to_string(points);
}

std::string ownTubeNameRefusal(std::string_view problem)
{
    return "Назву не прийнято: " + std::string(problem) + ".";
}

std::string replaceOwnTubeQuestion(std::string_view name)
{
    return "Моя лампа «" + std::string(name) + "» уже є. Замінити її цією підгонкою?";
}

std::string ownTubeSavedText(std::string_view name, const OwnTubesChange &change, std::string_view shownFile)
{
    if (!change.done)
        return "Лампу «" + std::string(name) + "» не збережено: " + change.refusal + ".";
    if (!change.written)
        return change.writeError + " Лампа «" + std::string(name) +
               "» є у списку, доки відкрите це вікно, але у файлі її немає.";
    std::string text = "Збережено як мою лампу «" + std::string(name) + "» у файлі «" + std::string(shownFile) + "».";
    if (change.backup)
        text += " Рядки, яких не вдалося прочитати, залишились у копії «" + *change.backup + "».";
    return text;
}

std::string ownTubesOpenedText(const OwnTubesOpened &opened, std::string_view shownFile)
{
    if (opened.error)
        return "Ваших ламп не завантажено: " + *opened.error + ".";
    if (opened.broken.empty())
        return {};
    std::string text = "У файлі ваших ламп «" + std::string(shownFile) +
                       "» пропущено рядки, яких не вдалося прочитати (решту завантажено):";
    for (const OwnTubeLineError &line : opened.broken)
        text += "\nрядок " + std::to_string(line.line) + ": " + line.reason;
    return text;
}

std::string fitHintText()
{
    return "Впишіть або вставте точки, прочитані з анодних характеристик паспорта (кілька кривих, на кожній "
           "кілька точок), оберіть форму моделі й натисніть «Підібрати»: тут будуть її параметри та похибки.";
}

std::string pointsChangedText()
{
    return "Точки чи форму змінено: натисніть «Підібрати», щоб підібрати модель знову.";
}

std::string fitFirstText()
{
    return "Спершу підберіть модель: натисніть «Підібрати».";
}

std::string ownTubeKeptText(std::string_view name)
{
    return "Нічого не змінено: лампа «" + std::string(name) + "» залишилась як була.";
}

std::string nothingToExportText()
{
    return "У таблиці немає точок: експортувати нічого.";
}

std::string exportNotDoneText(std::string_view cellProblem)
{
    return std::string(cellProblem) + " Експорт не виконано.";
}

std::string pointsFileUnwrittenText(std::string_view shownFile, std::string_view reason)
{
    return "Не вдалося записати файл «" + std::string(shownFile) + "»: " + std::string(reason) +
           ". Файл залишився таким, як був.";
}

std::string ownTubeCaption(std::string_view name)
{
    return std::string(name) + " (моя)";
}

std::vector<std::string> tubeChoiceCaptions(const std::vector<std::string> &tubes, const std::vector<ModelSet> &sets)
{
    std::vector<std::string> captions;
    for (const std::string &name : tubes) {
        const std::optional<ModelChoice> choice = modelForTube(name, sets);
        captions.push_back(choice && choice->set->own ? ownTubeCaption(name) : name);
    }
    return captions;
}

} // namespace present
