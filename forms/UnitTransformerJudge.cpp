/*
 * Shows a modal window that judges a finished transformer from typed dimensions, windings and
 * stage data. The constructor builds the input page, the result pages and the button strips, then
 * loads the texts kept with the design; closing writes them back and shows the hub again. Pressing
 * the judge button reads the widgets as text, parses entry and options, runs the calculation and
 * stores the judgement with a snapshot of its inputs. The result pages, the PDF sheet and the
 * SPICE export work from that stored state, so later edits in the fields do not alter them until
 * the next successful judgement.
 */
#include "forms/UnitTransformerJudge.h"

#include "app/handler_guard.h"
#include "app/hour_glass.h"
#include "app/ui_services.h"
#include "app/window_primitives.h"
#include "app/window_registry.h"
#include "calc/calc_error.h"
#include "forms/Unit1.h"
#include "forms/Unit14.h"
#include "forms/Unit6.h"
#include "forms/design_keeper.h"
#include "forms/numeric_key_filter.h"
#include "forms/placed_controls.h"
#include "forms/result_widgets.h"
#include "forms/spice_export.h"
#include "forms/transformer_judge_factory.h"
#include "plots/analysis_charts.h"
#include "plots/judge_sheet.h"
#include "present/judge_fields.h"
#include "present/judge_texts.h"
#include "present/names.h"
#include "present/plot_content.h"
#include "present/spice_texts.h"
#include "present/winding_options.h"
#include "report/sheet_file.h"
#include "report/spice_file.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>
#include <memory>
#include <variant>

namespace {

// Geometry of the window, in pixels of its client area.
constexpr QSize kClientSize(1000, 700);
constexpr QRect kPages(8, 8, 984, 600); // "Дані", "Оцінка", "АЧХ"
// The pages end at y = 608, so this strip starts 8 px lower. Its buttons are 30 px high and end at
// 646, before the second strip at 652; the status line under that ends at 698 of the 700 px client
// height.
constexpr int kFirstStripTop = 616;
constexpr int kSecondStripTop = 652;
constexpr int kFieldWidth = 76;

using judge::Field;

QString optionCaption(present::WindingOption option)
{
    return QString::fromStdString(std::string(present::windingOptionCaption(option)));
}

// The steel list's first item: the steel by the core's kind, which its tooltip names.
QString steelByKind()
{
    return QString::fromStdString(std::string(present::judgeSteelByKind()));
}

// Serves both as the tooltip of the closed list and as the tooltip of its first item, so the steel
// behind the default choice can be seen either way.
QString steelByKindTip()
{
    return QStringLiteral("Ш — %1, Г/П — %2")
        .arg(QString::fromStdString(std::string(present::steelName(winding::defaultSteel(CoreType::ShShaped)))),
             QString::fromStdString(std::string(present::steelName(winding::defaultSteel(CoreType::GOrPShaped)))));
}

// The list offers 1 to 12. A kept design may hold a larger number, which takeFromDesign appends as
// an extra item.
constexpr int kListedInterfaces = 12;

// The label's object name derives from the field's, so the field must be named before this call:
// EditBLimit gives EditBLimitCaption.
QLabel *captionFor(QLineEdit *field, const QString &caption, QWidget *parent)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(field->objectName() + QStringLiteral("Caption"));
    label->setBuddy(field);
    return label;
}

QGroupBox *group(const QString &objectName, const QString &title, QWidget *parent)
{
    auto *box = new QGroupBox(title, parent);
    box->setObjectName(objectName);
    return box;
}

} // namespace

// Hands over a raw pointer that the caller must own; openTransformerJudge puts it straight into a
// unique_ptr.
TFormBase *createTransformerJudge()
{
    return app::create<TFormTransformerJudge>();
}

// Blocks until the judge window is closed. The hub is optional: without one the window still
// opens, with no hour glass and nothing to hide.
bool openTransformerJudge(QWidget *pressed)
{
    TForm14 *hub = app::window<TForm14>();
    std::unique_ptr<TFormBase> window;
    {
        // The cursor lives in this inner scope, so it is gone before the modal loop starts and
        // covers just the building of the window.
        std::optional<app::HourGlassCursor> hourGlass;
        if (hub && pressed)
            hourGlass.emplace(std::initializer_list<QWidget *>{hub, pressed});
        window.reset(createTransformerJudge()); // destroyed when this returns, or on an error
    }
    // Hidden only after the window has been built: if the constructor throws, the hub is still on
    // screen.
    if (hub)
        app::hide(hub);
    app::showModal(window.get()); // the window's close handler brings the hub back
    return true;
}

// The order of the build calls matters. buildInputs needs the separator for the steel captions,
// buildResults puts the page made by buildInputs into the tabs, setTabOrder links widgets from all
// three builders, and takeFromDesign fills widgets that must exist by then.
TFormTransformerJudge::TFormTransformerJudge()
    : TFormBase(QStringLiteral("Оцінка готового трансформатора"), kClientSize, TitleButtons::Close)
{
    setObjectName(QStringLiteral("FormTransformerJudge"));
    m_separator = app::decimalSeparatorByte();
    buildInputs();
    buildResults();
    buildStrip();
    setTabOrder();

    // The number fields refuse what the program's other number fields refuse; Enter judges. The
    // grid bias takes its minus sign, as on the first window.
    auto *keys = new NumericKeyFilter(
        NumericCharSet::WithoutMinus, QString::fromUtf8(kNumbersOnlyMessageB), [this] { JudgeClick(); }, this);
    auto *signedKeys = new NumericKeyFilter(
        NumericCharSet::WithMinus, QString::fromUtf8(kNumbersOnlyMessageB), [this] { JudgeClick(); }, this);
    // The filter is chosen by comparing pointers, so the grid bias field alone gets the one that
    // lets a minus through.
    for (QLineEdit *edit : m_fields)
        (edit == field(Field::Uc1) ? signedKeys : keys)->install(edit);
    // The induction limit is an option, not a judge field, so it is not in m_fields and the loop
    // above does not reach it.
    keys->install(m_bLimit);
    takeFromDesign();
}

// Mirror of keepInDesign. Judge entries are restored only if the design has them; steel, limit and
// class come from the analysis options, which are read in either case.
void TFormTransformerJudge::takeFromDesign()
{
    using design::AnalysisOption;
    const DesignKeeper *keeper = designKeeper();
    if (const std::optional<design::JudgeTexts> &kept = keeper->judgeTexts()) {
        // Looked up by the stored core type, not by position, so the items of the list can be
        // reordered freely.
        m_kind->setCurrentIndex(m_kind->findData(int(kept->kind)));
        for (const judge::FieldInfo &entry : judge::fieldInfos()) {
            const QString text = QString::fromStdString(kept->fields[static_cast<std::size_t>(entry.field)]);
            if (entry.field != Field::Interfaces) {
                field(entry.field)->setText(text);
            } else if (text.isEmpty() || text == QString::fromLatin1(judge::kUnknownInterfacesName.data())) {
                // Item 0 is the "unknown" choice; an empty text and the stored name for unknown
                // both lead to it.
                m_interfaces->setCurrentIndex(0);
            } else {
                // With the standard items 0 to 12, a kept "15" is not found, gets appended as item
                // 13 and is then selected, so closing the window writes the same number back.
                if (m_interfaces->findText(text) < 0)
                    m_interfaces->addItem(text); // more than the list offers, as a file may hold
                m_interfaces->setCurrentIndex(m_interfaces->findText(text));
            }
        }
    }
    const design::AnalysisTexts &options = keeper->analysisTexts();
    // The list: the steel by the core's kind, then every steel.
    m_steel->setCurrentIndex(0);
    // Item 0 means "by the core's kind", so the steel at position i of kAllSteels is item i + 1. A
    // key that is not recognised leaves item 0 selected.
    if (const std::optional<winding::Steel> steel = winding::steelFromKey(options[AnalysisOption::Steel]))
        for (std::size_t i = 0; i < std::size(winding::kAllSteels); ++i)
            if (winding::kAllSteels[i] == *steel)
                m_steel->setCurrentIndex(static_cast<int>(i) + 1);
    m_bLimit->setText(QString::fromStdString(options[AnalysisOption::BLimit]));
    // Any text other than "A", an empty one included, selects item 0, the AB class.
    m_class->setCurrentIndex(options[AnalysisOption::AmpClass] == "A" ? 1 : 0);
}

// Runs when the window closes, whether or not anything was judged. Texts are stored as typed,
// without parsing, so unfinished or wrong input survives until the window is opened again.
void TFormTransformerJudge::keepInDesign() const
{
    using design::AnalysisOption;
    DesignKeeper *keeper = designKeeper();
    design::JudgeTexts texts;
    texts.kind = static_cast<CoreType>(m_kind->currentData().toInt());
    // Once a design has judge entries they are rewritten even if every field is now empty;
    // otherwise clearing the fields would leave the old texts in the design.
    bool any = keeper->judgeTexts().has_value();
    for (const judge::FieldInfo &entry : judge::fieldInfos()) {
        std::string &text = texts.fields[static_cast<std::size_t>(entry.field)];
        // The unknown choice is stored under a fixed name instead of its caption, and
        // takeFromDesign compares against that same name.
        if (entry.field == Field::Interfaces)
            text = m_interfaces->currentIndex() == 0 ? std::string(judge::kUnknownInterfacesName)
                                                     : m_interfaces->currentText().toStdString();
        else
            text = field(entry.field)->text().toStdString();
        // The interleave list always has some value, so it does not count as an entry made by the
        // user; one non-empty field does.
        any = any || (entry.field != Field::Interfaces && !text.empty());
    }
    if (any) // a window opened and closed untouched adds no entries to the design
        keeper->setJudgeTexts(texts);

    // Edits a copy of the whole set and writes it back, so analysis options this window does not
    // show keep their values.
    design::AnalysisTexts options = keeper->analysisTexts();
    // "" for the steel by the core's kind.
    options[AnalysisOption::Steel] = optionTexts()[present::WindingOption::Steel].value_or(std::string());
    options[AnalysisOption::BLimit] = m_bLimit->text().toStdString();
    // "AB (і B)" is the class a design without one has: its text stays as it was.
    const bool classA = m_class->currentIndex() == 1;
    // Written only when the choice differs in meaning: a kept empty text with AB selected stays
    // empty, while a kept "A" with AB selected becomes "AB".
    if (classA != (options[AnalysisOption::AmpClass] == "A"))
        options[AnalysisOption::AmpClass] = classA ? "A" : "AB";
    keeper->setAnalysisTexts(options);
}

// Creates an edit for every judge field first, then places them group by group. The placing
// helpers look the edits up through field(), so the creation loop has to come before them.
void TFormTransformerJudge::buildInputs()
{
    using present::JudgeGroup;
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("InputPanel"));
    auto *columns = new QHBoxLayout(panel);
    auto *column = new QVBoxLayout;       // the stage and the core
    auto *secondColumn = new QVBoxLayout; // the windings as wound and what was measured
    columns->addLayout(column, 1);
    columns->addLayout(secondColumn, 1);

    for (const judge::FieldInfo &entry : judge::fieldInfos()) {
        auto *edit = new QLineEdit(panel);
        edit->setObjectName(QStringLiteral("Edit") + QString::fromLatin1(entry.name.data(), int(entry.name.size())));
        edit->setFixedWidth(kFieldWidth);
        // Indexed by the enum value, the same index that EntryTexts and the kept texts use;
        // JudgeClick copies the texts across by plain index because of this.
        m_fields[static_cast<std::size_t>(entry.field)] = edit;
    }
    const auto caption = [this](Field f, QWidget *parent) {
        return captionFor(field(f), QString::fromStdString(present::judgeFieldLabel(f)), parent);
    };
    // Takes two neighbouring grid columns, caption then edit, so callers pass 0 or 2 as the
    // column. Adding the edit to the grid also moves it from the panel into the group box.
    const auto pair = [&](QGridLayout *grid, int row, int column, Field f, QWidget *parent) {
        grid->addWidget(caption(f, parent), row, column);
        grid->addWidget(field(f), row, column + 1);
    };
    const auto groupBox = [&](const char *objectName, JudgeGroup g) {
        QGroupBox *box = group(QString::fromLatin1(objectName),
                               QString::fromStdString(std::string(present::judgeGroupTitle(g))), panel);
        auto *grid = new QGridLayout(box);
        grid->setVerticalSpacing(2);
        return std::pair{box, grid};
    };

    // The stage in two columns, as the first window orders its fields.
    const auto [stage, stageGrid] = groupBox("GroupStage", JudgeGroup::Stage);
    m_fromFirst = focusButton(QStringLiteral("ButtonFromFirstWindow"), QStringLiteral("Взяти з першого вікна"), stage);
    stageGrid->addWidget(m_fromFirst, 0, 0, 1, 4);
    const std::vector<Field> stageFields = present::judgeGroupFields(JudgeGroup::Stage);
    // Rounds up, so the left column gets the extra field. With 9 fields half is 5: field 4 lands
    // in row 5 on the left, and field 5 in row 1, grid column 2. Row 0 is taken by the button
    // across all four columns.
    const int half = static_cast<int>(stageFields.size() + 1) / 2;
    for (int i = 0; i < static_cast<int>(stageFields.size()); ++i)
        pair(stageGrid, i % half + 1, 2 * (i / half), stageFields[static_cast<std::size_t>(i)], stage);
    field(Field::PaMax)
        ->setToolTip(QStringLiteral("Для перевірки розсіювання на аноді в робочій точці; порожнє — "
                                    "не перевіряти"));
    column->addWidget(stage);

    const auto [core, coreGrid] = groupBox("GroupCore", JudgeGroup::Core);
    m_kind = new QComboBox(core);
    m_kind->setObjectName(QStringLiteral("ComboKind"));
    // The core type travels as item data, and the rest of the code reads currentData instead of
    // the index.
    m_kind->addItem(QStringLiteral("Ш подібне"), int(CoreType::ShShaped));
    m_kind->addItem(QStringLiteral("Г або П подібне"), int(CoreType::GOrPShaped));
    auto *kindCaption = new QLabel(QStringLiteral("Вид"), core);
    kindCaption->setBuddy(m_kind);
    coreGrid->addWidget(kindCaption, 0, 0);
    coreGrid->addWidget(m_kind, 0, 1, 1, 3);
    pair(coreGrid, 1, 0, Field::CoreA, core);
    pair(coreGrid, 1, 2, Field::CoreB, core);
    pair(coreGrid, 2, 0, Field::CoreY, core);
    pair(coreGrid, 2, 2, Field::CoreH, core);
    m_steel = new QComboBox(core);
    m_steel->setObjectName(QStringLiteral("ComboSteel"));
    // Must stay the first item: optionTexts and sheetInputs treat index 0 as "no steel chosen" and
    // subtract 1 from the others to index kAllSteels.
    m_steel->addItem(steelByKind());
    m_steel->setItemData(0, steelByKindTip(), Qt::ToolTipRole);
    m_steel->setToolTip(steelByKindTip());
    for (winding::Steel steel : winding::kAllSteels)
        m_steel->addItem(QString::fromStdString(present::steelChoice(steel, m_separator)));
    auto *steelCaption = new QLabel(optionCaption(present::WindingOption::Steel), core);
    steelCaption->setBuddy(m_steel);
    coreGrid->addWidget(steelCaption, 3, 0);
    coreGrid->addWidget(m_steel, 3, 1, 1, 3);
    m_bLimit = new QLineEdit(core);
    m_bLimit->setObjectName(QStringLiteral("EditBLimit"));
    m_bLimit->setFixedWidth(kFieldWidth);
    m_bLimit->setToolTip(QStringLiteral("Порожнє поле: межа вибраної сталі"));
    coreGrid->addWidget(captionFor(m_bLimit, optionCaption(present::WindingOption::BLimit), core), 4, 0);
    coreGrid->addWidget(m_bLimit, 4, 1);
    m_class = new QComboBox(core);
    m_class->setObjectName(QStringLiteral("ComboClass"));
    // AB first, then A: the class is read back by index, with 1 meaning A.
    m_class->addItem(QString::fromStdString(std::string(present::judgeClassChoice(winding::AmpClass::AB))));
    m_class->addItem(QString::fromStdString(std::string(present::judgeClassChoice(winding::AmpClass::A))));
    auto *classCaption = new QLabel(optionCaption(present::WindingOption::AmpClass), core);
    classCaption->setBuddy(m_class);
    coreGrid->addWidget(classCaption, 4, 2);
    coreGrid->addWidget(m_class, 4, 3);
    coreGrid->addWidget(caption(Field::Efficiency, core), 5, 0, 1, 3);
    coreGrid->addWidget(field(Field::Efficiency), 5, 3);
    field(Field::Efficiency)
        ->setToolTip(
            QStringLiteral("ККД, на який розраховано трансформатор (вікно «Дані про трансформатор»); порожнє — "
                           "kkd першого вікна"));
    column->addWidget(core);

    // Each winding: its turns, one wire's diameter, the wires in parallel, the turns per layer or
    // the layers as wound (optional), the measured resistance.
    const auto winding = [&](const char *objectName, JudgeGroup g) {
        // The group's fields go one under another in the order judgeGroupFields gives, so both
        // windings share a layout as far as their field lists match.
        const auto [box, grid] = groupBox(objectName, g);
        int row = 0;
        for (Field f : present::judgeGroupFields(g))
            pair(grid, row++, 0, f, box);
        secondColumn->addWidget(box);
    };
    winding("GroupPrimary", JudgeGroup::Primary);
    winding("GroupSecondary", JudgeGroup::Secondary);
    // What was measured, and the interleave as wound.
    const auto [wound, woundGrid] = groupBox("GroupWound", JudgeGroup::Wound);
    m_interfaces = new QComboBox(wound);
    m_interfaces->setObjectName(QStringLiteral("ComboInterfaces"));
    // Must stay item 0, which is what takeFromDesign and keepInDesign take as unknown. JudgeClick
    // passes the caption itself on to the entry reader.
    m_interfaces->addItem(QString::fromUtf8(judge::kUnknownInterfaces.data(), int(judge::kUnknownInterfaces.size())));
    for (int n = 1; n <= kListedInterfaces; ++n)
        m_interfaces->addItem(QString::number(n));
    auto *interfacesCaption = new QLabel(QString::fromStdString(present::judgeFieldCaption(Field::Interfaces)), wound);
    interfacesCaption->setBuddy(m_interfaces);
    woundGrid->addWidget(interfacesCaption, 0, 0, 1, 2);
    woundGrid->addWidget(m_interfaces, 0, 2, 1, 2);
    pair(woundGrid, 1, 0, Field::L1, wound);
    pair(woundGrid, 1, 2, Field::Ls, wound);
    secondColumn->addWidget(wound);

    // A placeholder is only drawn in an empty field; text() still returns an empty string, which
    // is what the reader gets.
    for (Field f : {Field::S1, Field::S2}) {
        field(f)->setPlaceholderText(QStringLiteral("1"));
        field(f)->setToolTip(QStringLiteral("Скільки дротів намотано поруч як один виток; порожнє — один"));
    }
    for (Field f : {Field::Tpl1, Field::Tpl2, Field::Layers1, Field::Layers2}) {
        field(f)->setPlaceholderText(QStringLiteral("не знаю"));
        field(f)->setToolTip(QStringLiteral("Як намотано, якщо відомо: витки в шарі або шари в котушці (одне з "
                                            "двох); порожнє — оцінити за коефіцієнтом укладання"));
    }
    column->addStretch(1);
    secondColumn->addStretch(1);
    // The panel has no parent yet; buildResults hands it to the tab widget, which takes ownership.
    m_inputsPage = panel;
    // The hidden edits stay in m_fields, so loops over the judge fields need no gaps. The text of
    // this one is replaced by the list's wherever entries are collected.
    field(Field::Interfaces)->hide(); // the list above stands for it
    field(Field::Iz)->hide();         // kept with a design, not used by the judgement

    app::connectGuarded(m_fromFirst, &QPushButton::clicked, this, &TFormTransformerJudge::FromFirstWindowClick);
}

// Adds the pages in a fixed order: inputs 0, judgement 1, response 2. showJudgement switches to
// the judgement page by that index.
void TFormTransformerJudge::buildResults()
{
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    m_pages->setGeometry(kPages);
    m_pages->addTab(m_inputsPage, QStringLiteral("Дані"));

    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("TabSheet1"));
    // Lets the page follow the width of the scroll area, so the word-wrapped texts wrap to the
    // window instead of scrolling sideways.
    scroll->setWidgetResizable(true);
    m_resultsPage = new QWidget;
    m_resultsPage->setObjectName(QStringLiteral("ResultsPage"));
    m_resultsLayout = new QVBoxLayout(m_resultsPage);
    // Shown until the first judgement; showJudgement empties the whole layout, and this hint goes
    // with it.
    auto *hint =
        new QLabel(QStringLiteral("Введіть дані трансформатора і каскаду та натисніть «Оцінити»."), m_resultsPage);
    hint->setObjectName(QStringLiteral("ResultsHint"));
    hint->setWordWrap(true);
    m_resultsLayout->addWidget(hint);
    m_resultsLayout->addStretch(1);
    scroll->setWidget(m_resultsPage);
    m_pages->addTab(scroll, QStringLiteral("Оцінка"));

    auto *chartPage = new QWidget;
    chartPage->setObjectName(QStringLiteral("TabSheet2"));
    auto *chartLayout = new QVBoxLayout(chartPage);
    // An empty chart holds the place until showJudgement swaps in a real one.
    m_responseView = new QChartView(new QChart, chartPage);
    m_responseView->setObjectName(QStringLiteral("Chart1"));
    m_responseView->setRenderHint(QPainter::Antialiasing);
    m_responseView->setFocusPolicy(Qt::NoFocus);
    chartLayout->addWidget(m_responseView);
    m_pages->addTab(chartPage, QStringLiteral("АЧХ"));
}

void TFormTransformerJudge::buildStrip()
{
    m_judge =
        placedButton(QStringLiteral("ButtonJudge"), QStringLiteral("Оцінити"), this, QRect(8, kFirstStripTop, 120, 30));
    m_message = placedLabel(QStringLiteral("LabelMessage"), QString(), this, QPoint(140, kFirstStripTop + 7));
    // Ends at x = 852, 10 px before the SPICE button, which starts at 1000 - 138 = 862.
    m_message->setGeometry(140, kFirstStripTop + 7, 712, 20); // up to "Експорт SPICE…"
    m_message->setStyleSheet(QStringLiteral("color: #b01010"));

    QLabel *sheetCaption = placedLabel(QStringLiteral("LabelSheet"), QStringLiteral("Аркуш оцінки (PDF):"), this,
                                       QPoint(8, kSecondStripTop + 4));
    m_sheetName = new QLineEdit(this);
    m_sheetName->setObjectName(QStringLiteral("EditSheet"));
    // Placed from the caption's right edge, and the save button from this field's right edge, so
    // the row shifts with the caption's width.
    m_sheetName->setGeometry(sheetCaption->geometry().right() + 8, kSecondStripTop, 520, 24);
    sheetCaption->setBuddy(m_sheetName);
    m_save = placedButton(QStringLiteral("ButtonSave"), QStringLiteral("Зберегти PDF…"), this,
                          QRect(m_sheetName->geometry().right() + 10, kSecondStripTop - 2, 130, 28));
    m_save->setEnabled(false); // until something is judged
    m_close = placedButton(QStringLiteral("ButtonClose"), QStringLiteral("Закрити"), this,
                           QRect(kClientSize.width() - 108, kSecondStripTop - 2, 100, 28));
    // At the first strip's end, above "Закрити", where the message line leaves room.
    m_spiceButton = placedButton(QStringLiteral("ButtonSpice"), results::qt(std::string(present::kSpiceExportButton)),
                                 this, QRect(kClientSize.width() - 138, kFirstStripTop, 130, 30));
    m_spiceButton->setEnabled(false); // until something is judged
    m_status = placedLabel(QStringLiteral("LabelStatus"), QString(), this, QPoint(8, kSecondStripTop + 28));
    m_status->setGeometry(8, kSecondStripTop + 28, 984, 18);

    // The report folder comes from this window if it exists, otherwise from the default;
    // showJudgement makes the same choice.
    const TForm6 *form6 = app::window<TForm6>();
    // The callback dereferences m_judgement without a test, so every path that starts a save must
    // check it first, as SaveClick and SheetNameReturn do.
    m_saving = new results::SheetSaving(this, m_sheetName, m_status, [this] {
        return plots::judgeSheetPdf(*m_judgement, m_judgedInputs, m_separator);
    });
    m_saving->propose(proposedJudgeSheetName(QString(), form6 ? form6->reportFolder() : defaultReportFolder()));

    app::connectGuarded(m_judge, &QPushButton::clicked, this, &TFormTransformerJudge::JudgeClick);
    app::connectGuarded(m_save, &QPushButton::clicked, this, &TFormTransformerJudge::SaveClick);
    app::connectGuarded(m_sheetName, &QLineEdit::returnPressed, this, &TFormTransformerJudge::SheetNameReturn);
    app::connectGuarded(m_close, &QPushButton::clicked, this, [this] { app::close(this); });
    // Works from the judged entry and options, not from the fields, so the export matches the
    // judgement on screen even after the fields were edited. It dereferences both optionals;
    // SpiceClick tests them beforehand.
    m_spice = new SpiceExport(
        this, m_status, [this] { return spice::designFromJudgement(*m_judgedEntry, *m_judgement, m_judgedOptions); });
    app::connectGuarded(m_spiceButton, &QPushButton::clicked, this, &TFormTransformerJudge::SpiceClick);
}

// Group fields are taken in the order the presentation layer lists them, the same order the grids
// were filled in, so Tab follows the layout on screen.
void TFormTransformerJudge::setTabOrder()
{
    using present::JudgeGroup;
    QList<QWidget *> order{m_pages, m_fromFirst};
    for (Field f : present::judgeGroupFields(JudgeGroup::Stage))
        order.append(field(f));
    order.append({m_kind, field(Field::CoreA), field(Field::CoreB), field(Field::CoreY), field(Field::CoreH), m_steel,
                  m_bLimit, m_class, field(Field::Efficiency)});
    for (JudgeGroup g : {JudgeGroup::Primary, JudgeGroup::Secondary})
        for (Field f : present::judgeGroupFields(g))
            order.append(field(f));
    order.append({m_interfaces, field(Field::L1), field(Field::Ls), m_judge, m_pages, m_sheetName, m_save, m_close,
                  m_spiceButton});
    // Each call puts the second widget after the first, so the pairs must be linked from front to
    // back. The qualified name is needed because this class's own setTabOrder hides the one of
    // QWidget.
    for (int i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
}

void TFormTransformerJudge::FormShow()
{
    m_fromFirst->setFocus();
}

// Escape closes the window like "Закрити", wherever the focus is (the fields leave the key to it;
// an open list closes itself first).
void TFormTransformerJudge::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Accepted before closing, so the key does not travel on to a parent widget.
        event->accept();
        app::guarded([this] { app::close(this); });
        return;
    }
    TFormBase::keyPressEvent(event);
}

// The hub comes back when the window closes; the entries stay with the design.
void TFormTransformerJudge::FormClose()
{
    // The widgets still exist here: the window object is destroyed later, when
    // openTransformerJudge returns.
    keepInDesign();
    if (TForm14 *hub = app::window<TForm14>())
        app::show(hub);
}

// Overwrites the fields listed in kFromFirstWindow, even with empty texts, and leaves the rest
// alone. Nothing is judged until the user asks for it.
void TFormTransformerJudge::FromFirstWindowClick()
{
    TForm1 *form1 = app::window<TForm1>();
    if (!form1)
        return;
    for (const judge::FirstWindowField &f : judge::kFromFirstWindow)
        field(f.field)->setText(form1->field(f.edit)->text());
}

// Options as the parser expects them, where an option left unset means its default: steel by the
// core's kind, the limit of the chosen steel. The class is always set. keepInDesign also uses this
// to get the steel key.
present::WindingOptionTexts TFormTransformerJudge::optionTexts() const
{
    present::WindingOptionTexts texts;
    if (m_steel->currentIndex() > 0)
        texts.set(
            present::WindingOption::Steel,
            std::string(winding::steelKey(winding::kAllSteels[static_cast<std::size_t>(m_steel->currentIndex() - 1)])));
    texts.set(present::WindingOption::AmpClass,
              std::string(
                  winding::ampClassName(m_class->currentIndex() == 1 ? winding::AmpClass::A : winding::AmpClass::AB)));
    // A field holding only spaces counts as empty, so the option stays unset instead of reaching
    // the parser as a bad number.
    if (!m_bLimit->text().trimmed().isEmpty())
        texts.set(present::WindingOption::BLimit, m_bLimit->text().trimmed().toStdString());
    return texts;
}

// Reads, parses, calculates, then stores and shows. Any refusal returns before the stored state is
// touched, so the previous judgement, its sheet and its export stay usable.
void TFormTransformerJudge::JudgeClick()
{
    judge::EntryTexts texts;
    for (std::size_t i = 0; i < judge::kFieldCount; ++i)
        texts[i] = m_fields[i]->text().toStdString();
    texts[static_cast<std::size_t>(Field::Interfaces)] = m_interfaces->currentText().toStdString();
    const CoreType kind = static_cast<CoreType>(m_kind->currentData().toInt());

    // Common end of every failed attempt: the message in the strip, a beep, and the focus on the
    // widget to correct.
    const auto refuse = [this](QWidget *where, const QString &text) {
        m_message->setText(text);
        app::beep();
        where->setFocus();
    };
    const std::variant<judge::Entry, judge::FieldError> read = judge::readJudgeEntry(texts, kind, m_separator);
    if (const auto *error = std::get_if<judge::FieldError>(&read)) {
        // The edit for the interleave is hidden and cannot take the focus, so the list that stands
        // for it gets it.
        QWidget *where = error->field == Field::Interfaces ? static_cast<QWidget *>(m_interfaces) : field(error->field);
        refuse(where, QString::fromStdString(present::judgeFieldProblemText(*error)));
        return;
    }
    const auto options = present::parseWindingOptions(optionTexts(), m_separator);
    if (const auto *problem = std::get_if<present::WindingOptionProblem>(&options)) {
        // Steel and class come from fixed lists; the limit is the one option typed by hand, so the
        // focus goes there.
        refuse(m_bLimit, QString::fromStdString(present::windingOptionProblemText(*problem, true)));
        return;
    }
    m_message->clear();
    try {
        // If the calculation throws, the assignment does not happen and m_judgement keeps its
        // earlier value.
        m_judgement = judge::judgeTransformer(std::get<judge::Entry>(read), std::get<winding::WindingOptions>(options));
    } catch (const CalcError &e) {
        // Figures the model's arithmetic cannot hold (a core of 1e308 cm): said in the line, as a
        // refusal is; the judgement shown before stays.
        refuse(m_judge, QString::fromStdString(present::judgeStoppedMessage(e.kind())));
        return;
    }
    // Taken together, and only after success, so that the judgement, the printed inputs, the entry
    // and the options describe the same transformer.
    m_judgedInputs = sheetInputs();
    m_judgedEntry = std::get<judge::Entry>(read);
    m_judgedOptions = std::get<winding::WindingOptions>(options);
    showJudgement();
}

// Needs m_judgement to be set; JudgeClick calls it right after storing the result. Replaces the
// verdicts, the figures and the chart, then proposes file names and enables saving.
void TFormTransformerJudge::showJudgement()
{
    const judge::Judgement &j = *m_judgement;
    // The page's contents are rebuilt on each judgement.
    while (QLayoutItem *item = m_resultsLayout->takeAt(0)) {
        // Deleting a layout item does not delete its widget, so both go. For the stretch at the
        // end widget() is null, and deleting null does nothing.
        delete item->widget();
        delete item;
    }
    for (const present::VerdictLine &line : present::judgeVerdicts(j, m_separator))
        m_resultsLayout->addWidget(results::verdictLabel(results::qt(line.name), line, m_resultsPage));
    m_resultsLayout->addWidget(results::captionLabel(QStringLiteral("TapsHeading"),
                                                     QStringLiteral("<b>Відводи вторинної</b>"), m_resultsPage));
    m_resultsLayout->addWidget(
        results::figureGrid(present::tapFigures(j, m_separator), QStringLiteral("Tap"), m_resultsPage));
    m_resultsLayout->addWidget(results::captionLabel(QStringLiteral("FiguresHeading"),
                                                     QStringLiteral("<b>Трансформатор з каскадом</b>"), m_resultsPage));
    m_resultsLayout->addWidget(
        results::figureGrid(present::judgeFigures(j, m_separator), QStringLiteral("Figure"), m_resultsPage));
    m_resultsLayout->addStretch(1);

    // setChart takes ownership of the new chart but gives up the old one, so the old pointer is
    // fetched first and deleted after the swap.
    QChart *old = m_responseView->chart();
    m_responseView->setChart(plots::responseChart(present::judgeResponsePlot(j, m_separator), m_separator).release());
    delete old;

    const TForm6 *form6 = app::window<TForm6>();
    // The proposed names carry the primary turns as typed; the field still holds the judged value
    // here, since this runs within the same click.
    m_saving->propose(
        proposedJudgeSheetName(field(Field::N1)->text(), form6 ? form6->reportFolder() : defaultReportFolder()));
    m_spice->propose(
        proposedJudgeSpiceName(field(Field::N1)->text(), form6 ? form6->reportFolder() : defaultReportFolder()));
    m_status->clear();
    // Once enabled the buttons stay so: a later refused attempt leaves this judgement in place,
    // and it can still be saved.
    m_save->setEnabled(true);
    m_spiceButton->setEnabled(true);
    m_pages->setCurrentIndex(1);
}

// Gathers the inputs as text for the PDF sheet. It reads the live widgets, so it has to be called
// in the same click as the judgement, before the user can edit anything.
std::vector<present::InputGroup> TFormTransformerJudge::sheetInputs() const
{
    judge::EntryTexts texts;
    for (std::size_t i = 0; i < judge::kFieldCount; ++i)
        texts[i] = m_fields[i]->text().toStdString();
    texts[static_cast<std::size_t>(Field::Interfaces)] = m_interfaces->currentText().toStdString();
    present::JudgeChoices choices;
    choices.kind = static_cast<CoreType>(m_kind->currentData().toInt());
    // Left unset for item 0, so the sheet can tell a steel chosen by the user from one that
    // follows the core's kind.
    if (m_steel->currentIndex() > 0)
        choices.steel = winding::kAllSteels[static_cast<std::size_t>(m_steel->currentIndex() - 1)];
    choices.bLimit = m_bLimit->text().trimmed().toStdString();
    choices.ampClass = m_class->currentIndex() == 1 ? winding::AmpClass::A : winding::AmpClass::AB;
    return present::judgeInputGroups(texts, choices, m_separator);
}

// "Зберегти PDF…": the save dialog, which asks before it replaces a file.
void TFormTransformerJudge::SaveClick()
{
    if (m_judgement)
        m_saving->saveWithDialog();
}

// "Експорт SPICE…": the save dialog, which asks before it replaces a file.
void TFormTransformerJudge::SpiceClick()
{
    // Both are tested because the export callback dereferences both.
    if (m_judgement && m_judgedEntry)
        m_spice->exportWithDialog();
}

// Enter in the name field: an existing file is replaced only on a second Enter for the same name.
void TFormTransformerJudge::SheetNameReturn()
{
    // The name field is usable from the start, unlike the save button, so Enter can arrive before
    // anything was judged; it then does nothing.
    if (m_judgement)
        m_saving->saveAsTyped();
}
