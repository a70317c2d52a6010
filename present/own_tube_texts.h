#pragma once

#include "calc/tube/fit.h"
#include "calc/tube/fit_points.h"
#include "calc/tube/model_table.h"
#include "calc/tube/own_tube_store.h"
#include "present/analysis_texts.h"
#include "present/tube_plots.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the curves window's page "Власна лампа" says: the table of the points read off the builder's
// sheet (Ug2, Ug1, Ua, Ia) read from its cells or from pasted lines, the forms a fit takes, the
// fitted set and its errors, the plot of its curves over the points, and what saving the set as an
// own tube and the points' files did. The list of tubes marks the builder's own.
namespace present {

// The table's columns, left to right.
enum class PointColumn { Ug2, Ug1, Ua, Ia };
inline constexpr std::size_t kPointColumnCount = 4;
using PointRow = std::array<std::string, kPointColumnCount>; // the cells' texts, by PointColumn

// "Ug2, В", "Ug1, В", "Ua, В", "Ia, мА".
std::string_view pointColumnCaption(PointColumn column);

// The forms the page offers, in this order: "тріод (koren-triode)", "пентод (koren-pentode-atan)",
// "пентод з нахилом анода LAM (koren-pentode-atan-lam)".
struct FitFormChoice {
    tube::Form form;
    std::string caption;
};
std::vector<FitFormChoice> fitFormChoices();

// Lines pasted from a spreadsheet: one row a line, cells separated by tabs (or, in a line without
// a tab, by semicolons), CR LF taken; empty lines are skipped, and so is a first line that holds no
// number (the columns' header). Cells past the fourth are dropped, missing ones left empty.
std::vector<PointRow> pastedPointRows(std::string_view text);

// A cell that does not read, and why: "Рядок 3, Ua: «12в» — не число."
struct PointCellProblem {
    std::size_t row = 0; // from 0, the table's
    PointColumn column = PointColumn::Ua;
    std::string text;
};

// The table's points: each row that is not wholly empty read with the points file's number
// reader (a decimal comma or point); Ua and Ia must be above 0, Ug1 a number, Ug2 above 0 for a
// pentode's form and ignored for a triode's. The first cell that breaks a rule stops the reading.
struct PointRowsRead {
    std::vector<tube::SheetPoint> points;
    std::vector<std::size_t> rows; // the table's row of each point
    std::optional<PointCellProblem> problem;
};
PointRowsRead readPointRows(const std::vector<PointRow> &rows, bool triode);

// A point as the table's cells show it: the numbers in their shortest form with `separator`, Ug2
// empty when the point has none.
PointRow pointRowTexts(const tube::SheetPoint &point, char separator);

// The table would hold more than `most` points: "У таблиці може бути щонайбільше 1000 точок, а
// стало б 1200; вставлено нічого не було."
std::string tooManyRowsText(std::size_t wouldBe, std::size_t most);

// What importing a points file gave: "Прочитано 42 точки з файла «…»." and each line left out,
// "рядок 7: …"; or why the file cannot be used ("Файл «…» не прочитано: …"), the table then
// unchanged.
std::string pointsImportText(const tube::PointsRead &read, std::string_view shownFile);
// Before an import replaces the table's points: "У таблиці вже є точки. Замінити їх 42 точками з
// файла «…»?"; and when the builder says no: "Нічого не імпортовано: точки таблиці залишились як були."
std::string replacePointsQuestion(std::size_t points, std::string_view shownFile);
std::string pointsKeptText();
// "Не вдалося прочитати файл «…»: <reason>."
std::string pointsFileUnreadText(std::string_view shownFile, std::string_view reason);
// "Точки збережено у файл «…»."
std::string pointsExportedText(std::string_view shownFile);

// A fit that was not done: "Модель не підібрано: <why>. Точки залишились у таблиці." (a point is
// named by its row of the table, SheetPoint::line).
std::string fitRefusalText(const tube::FitResult &fit);
// A done fit in one line: "Підібрано: пентод (koren-pentode-atan), 42 точки на 6 кривих,
// середньоквадратична похибка 3,1 %."
std::string fitDoneLine(const tube::FitResult &fit, std::size_t points, char separator);

// The fitted parameters: μ, Ex, Kg1, Kp, Kvb (and LAM; Kg2 for a pentode with "не підібрано").
std::vector<FigureLine> fitParameterFigures(const tube::FitResult &fit, char separator);
// The errors: the rms in mA and %, the largest in mA and in % with the table's row each stands at.
std::vector<FigureLine> fitErrorFigures(const tube::FitResult &fit, const std::vector<std::size_t> &rows,
                                        char separator);
// Each curve of the points: its Ug2 (pentode), its Ug1, its points and its rms error.
std::vector<std::string> fitCurveColumns(bool triode); // "Ug2, В", "Ug1, В", "точок", "похибка, %"
std::vector<std::vector<std::string>> fitCurveRows(const tube::FitResult &fit, char separator);

// The points as marks and, for a done fit, the fitted set's curve through each curve of the
// points, named by its grid voltage ("−10 В", with "/250 В" of the screen where the screens differ).
TubeCurvesPlot ownTubeFitPlot(const std::vector<tube::SheetPoint> &points, const tube::FitResult *fit, char separator);

// The page's note for the set it saves: "точки з таблиці, 42".
std::string ownTubeSheetText(std::size_t points);
// Why the name cannot be taken: "Назву не прийнято: <why>."
std::string ownTubeNameRefusal(std::string_view problem);
// "Моя лампа «6П3С-мій» уже є. Замінити її цією підгонкою?"
std::string replaceOwnTubeQuestion(std::string_view name);
// What saving did: "Збережено як мою лампу «…» у файлі «…»." with the copy kept of a file with
// broken lines; or why not ("Лампу «…» не збережено: …").
std::string ownTubeSavedText(std::string_view name, const tube::OwnTubesChange &change, std::string_view shownFile);
// The own-tubes file's lines left out at the window's opening: "У файлі ваших ламп «…» пропущено
// рядки, яких не вдалося прочитати:\nрядок 3: …"; or why the file could not be read.
std::string ownTubesOpenedText(const tube::OwnTubesOpened &opened, std::string_view shownFile);

// The page's other lines: the hint before the first fit, the points changed since the fit, "save"
// before a fit, a replacement declined, an export without points or with a wrong cell, a points
// file that could not be written.
std::string fitHintText();
std::string pointsChangedText();
std::string fitFirstText();
std::string ownTubeKeptText(std::string_view name);
std::string nothingToExportText();
std::string exportNotDoneText(std::string_view cellProblem);
std::string pointsFileUnwrittenText(std::string_view shownFile, std::string_view reason);

// The list of tubes shows a builder's own set's name with this mark: "6П3С-мій (моя)".
std::string ownTubeCaption(std::string_view name);
// The captions of the list of `tubes`: the name, marked as above where the set that draws the tube
// (model_names.h) is one of the builder's own.
std::vector<std::string> tubeChoiceCaptions(const std::vector<std::string> &tubes,
                                            const std::vector<tube::ModelSet> &sets);

} // namespace present
