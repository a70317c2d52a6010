#include "forms/Unit1.h"

#include "app/effect_replay.h"
#include "app/fonts.h"
#include "app/handler_guard.h"
#include "app/hour_glass.h"
#include "app/pictures.h"
#include "app/ui_services.h"
#include "app/window_primitives.h"
#include "app/window_registry.h"
#include "calc/stage_check.h"
#include "calc/stage_data.h"
#include "forms/Unit14.h"
#include "forms/Unit19.h"
#include "forms/Unit2.h"
#include "forms/Unit5.h"
#include "forms/calc_effects.h"
#include "forms/design_file_buttons.h"
#include "forms/numeric_key_filter.h"
#include "forms/placed_controls.h"
#include "forms/tube_curves_button.h"
#include "handbook/zuvazozi/zd.h"
#include "present/design_fields.h"
#include "resources/resources.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <initializer_list>
#include <stdexcept>

namespace {

// Geometry of the window, in pixels of its client area.
constexpr QSize kClientSize(658, 412);
constexpr QRect kBevel1(3, 3, 652, 350); // frames everything above the button row
constexpr QPoint kHeading(12, 8);
constexpr QPoint kLabel23(430, 10); // "Лампа:"
constexpr QPoint kLabel22(476, 10); // the tube's name
constexpr QRect kPanel1(10, 32, 638, 72);
constexpr int kPanelColumn = 106;
constexpr QRect kGroupBox1(10, 112, 638, 80);
constexpr int kGroupColumn = 79;
constexpr int kFieldWidthPanel = 92;
constexpr int kFieldWidthGroup = 70;
constexpr int kFieldHeight = 21;
constexpr QPoint kLabel1(12, 204);
constexpr QPoint kLabel16(12, 232);
constexpr QRect kBevel3(398, 300, 250, 42);
constexpr QRect kBevel2(3, 357, 652, 52); // the button row
constexpr int kButtonTop = 362;
constexpr int kButtonHeight = 42;
// The design file's two buttons, left of Bevel3 and under the message lines.
constexpr QRect kOpenDesign(12, 304, 158, 36);
constexpr QRect kSaveDesign(178, 304, 158, 36);
// The tube's curves, in the free row between the message lines and the design file's buttons.
constexpr QRect kTubeCurves(12, 262, 324, 34);

using app::kArial;
using app::kMsSansSerif;
// Label1 is painted on the system colour for the text of inactive title bars.
constexpr QColor kInactiveCaptionText(0xD8, 0xE4, 0xF8);

struct FieldInfo {
    int edit;        // Edit<n>
    int label;       // its caption label, Label<n>
    int secondLabel; // a second caption line under the first, 0 for none
};

// The six requirement fields of Panel1 and the eight tube fields of GroupBox1, left to right; their
// captions are the design's field table's (present/design_fields.h).
constexpr FieldInfo kPanelFields[] = {
    {1, 2, 0}, {3, 4, 0}, {4, 5, 0}, {5, 6, 0}, {6, 7, 17}, {7, 8, 15},
};
constexpr FieldInfo kGroupFields[] = {
    {2, 3, 0}, {8, 9, 0}, {9, 10, 0}, {10, 11, 0}, {11, 12, 0}, {12, 13, 0}, {13, 14, 0}, {14, 21, 0},
};

// Line `line` (0 or 1) of the caption of Edit<edit>; a caption on one label has no second line.
QString captionLine(int edit, int line)
{
    const std::string_view caption = present::designFields()[static_cast<std::size_t>(edit - 1)].caption;
    const std::size_t split = caption.find('\n');
    const std::string_view part = line == 0                         ? caption.substr(0, split)
                                  : split == std::string_view::npos ? std::string_view()
                                                                    : caption.substr(split + 1);
    return QString::fromUtf8(part.data(), static_cast<qsizetype>(part.size()));
}

// The four tube fields the handbook reads and fills: Uc1, Pa max, Ri, Ia norm.
constexpr int kHandbookFields[] = {8, 9, 10, 14};
// The anode voltage, which the handbook fills with the chosen point's.
constexpr int kEaField = 2;

} // namespace

TForm1::TForm1()
    : TFormBase(QStringLiteral("Розрахунок вихідного каскаду двотактного лампового підсилювача потужності"),
                kClientSize, TitleButtons::CloseMinimize)
{
    setObjectName(QStringLiteral("Form1"));
    setFont(app::designFont(QString::fromLatin1(kArial), 12));
    setWindowIcon(QIcon(app::programIcon()));

    auto *bevel1 = new QFrame(this);
    bevel1->setObjectName(QStringLiteral("Bevel1"));
    bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    bevel1->setGeometry(kBevel1);

    buildHeading();
    buildRequirementFields();
    buildTubeFields();
    buildMessageLines();
    buildButtonRow();
    setTabOrder();
    // "Відкрити проект…" and "Зберегти проект…" under the message lines, after the design's tab stops.
    const DesignFileButtons designButtons =
        addDesignFileButtons(this, m_bitBtn1, kOpenDesign, kSaveDesign, [this] { m_edits[0]->setFocus(); });
    // "Характеристики лампи…" over them, its tab stop after theirs.
    addTubeCurvesButton(this, designButtons.save, kTubeCurves);
    // The key filters of the fourteen fields (Edit7KeyPress with message A, Edit2KeyPress,
    // Edit9KeyPress and Edit14KeyPress with message B) and their Enter handling (Edit7KeyDown),
    // which runs Button1Click.
    const auto installKeyPress = [this](std::initializer_list<int> edits, const char *message) {
        auto *keyPress = new NumericKeyFilter(
            NumericCharSet::WithMinus, QString::fromUtf8(message), [this] { Button1Click(); }, this);
        for (int edit : edits)
            keyPress->install(field(edit));
    };
    installKeyPress({1, 3, 4, 5, 6, 7}, kNumbersOnlyMessageA);   // Edit7KeyPress
    installKeyPress({2}, kNumbersOnlyMessageB);                  // Edit2KeyPress
    installKeyPress({8, 9}, kNumbersOnlyMessageB);               // Edit9KeyPress
    installKeyPress({10, 11, 12, 13, 14}, kNumbersOnlyMessageB); // Edit14KeyPress
    // The tube's name stands for the handbook's figures: once the user changes one of the four by
    // hand, the fields no longer describe that tube and the name goes.
    for (int edit : kHandbookFields)
        connect(field(edit), &QLineEdit::textEdited, this, &TForm1::forgetTubeName);
}

void TForm1::forgetTubeName()
{
    m_chosenPoint.reset();
    if (m_label22->text().isEmpty() && !m_label23->isVisibleTo(this))
        return;
    app::setLabelCaption(m_label22, QString());
    m_label23->hide();
}

QString TForm1::tubeName() const
{
    return m_label22->text();
}

void TForm1::restoreTubeName(const QString &name)
{
    m_chosenPoint.reset(); // a design keeps the name, not the handbook's point
    app::setLabelCaption(m_label22, name);
    m_label23->setVisible(!name.isEmpty());
}

void TForm1::buildHeading()
{
    QLabel *heading = sizedLabel(QString(), QStringLiteral("Розрахунок одного каналу."), this);
    heading->setFont(app::designFont(QString::fromLatin1(kArial), 16, app::FontWeight::Bold));
    heading->adjustSize();
    heading->move(kHeading);

    m_label23 = sizedLabel(QStringLiteral("Label23"), QStringLiteral("Лампа:"), this);
    m_label23->move(kLabel23);
    m_label23->hide();
    m_label22 = sizedLabel(QStringLiteral("Label22"), QString(), this);
    m_label22->setFont(app::designFont(QString::fromLatin1(kArial), 13));
    m_label22->move(kLabel22);
}

void TForm1::buildRequirementFields()
{
    m_panel1 = new QFrame(this);
    m_panel1->setObjectName(QStringLiteral("Panel1"));
    m_panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_panel1->setGeometry(kPanel1);
    constexpr int kSecondLineTop = 22;
    constexpr int kFirstLineTop = 8;
    constexpr int kFieldTop = 40;
    int left = 8;
    for (const FieldInfo &entry : kPanelFields) {
        auto *edit = new QLineEdit(m_panel1);
        edit->setObjectName(QStringLiteral("Edit%1").arg(entry.edit));
        edit->setGeometry(left, kFieldTop, kFieldWidthPanel, kFieldHeight);
        m_edits[entry.edit - 1] = edit;
        QLabel *caption = sizedLabel(QStringLiteral("Label%1").arg(entry.label), captionLine(entry.edit, 0), m_panel1);
        caption->setBuddy(edit);
        m_captions[entry.edit - 1] = caption;
        if (entry.secondLabel) {
            caption->move(left, kFirstLineTop);
            QLabel *second =
                sizedLabel(QStringLiteral("Label%1").arg(entry.secondLabel), captionLine(entry.edit, 1), m_panel1);
            second->setBuddy(edit);
            second->move(left, kSecondLineTop);
            if (entry.secondLabel == 15)
                m_label15 = second;
        } else {
            caption->move(left, kSecondLineTop);
        }
        left += kPanelColumn;
    }
}

void TForm1::buildTubeFields()
{
    m_groupBox1 = new QGroupBox(QStringLiteral("Використовуючи ВАХ вибраної лампи введіть слідуючі дані:"), this);
    m_groupBox1->setObjectName(QStringLiteral("GroupBox1"));
    m_groupBox1->setGeometry(kGroupBox1);
    constexpr int kCaptionTop = 26;
    constexpr int kFieldTop = 44;
    int left = 8;
    for (const FieldInfo &entry : kGroupFields) {
        auto *edit = new QLineEdit(m_groupBox1);
        edit->setObjectName(QStringLiteral("Edit%1").arg(entry.edit));
        edit->setGeometry(left, kFieldTop, kFieldWidthGroup, kFieldHeight);
        m_edits[entry.edit - 1] = edit;
        QLabel *caption =
            sizedLabel(QStringLiteral("Label%1").arg(entry.label), captionLine(entry.edit, 0), m_groupBox1);
        caption->setBuddy(edit);
        m_captions[entry.edit - 1] = caption;
        caption->move(left, kCaptionTop);
        left += kGroupColumn;
    }
    for (int i = 0; i < kStageFieldCount; ++i)
        m_edits[i]->setText(QString::fromUtf8(kStageFieldDefaults[i].data(), kStageFieldDefaults[i].size()));
}

void TForm1::buildMessageLines()
{
    const QFont messageFont = app::designFont(QString::fromLatin1(kArial), 15);
    m_label1 = sizedLabel(QStringLiteral("Label1"), QString(), this);
    m_label1->setFont(messageFont);
    m_label1->setAutoFillBackground(true);
    QPalette palette1 = m_label1->palette();
    palette1.setColor(QPalette::WindowText, Qt::red);
    palette1.setColor(QPalette::Window, kInactiveCaptionText);
    m_label1->setPalette(palette1);
    m_label1->move(kLabel1);
    app::setLabelCaption(m_label1, QString());

    m_label16 = sizedLabel(QStringLiteral("Label16"), QString(), this);
    m_label16->setFont(messageFont);
    QPalette palette16 = m_label16->palette();
    palette16.setColor(QPalette::WindowText, Qt::red);
    m_label16->setPalette(palette16);
    m_label16->move(kLabel16);
    app::setLabelCaption(m_label16, QString());

    auto *bevel3 = new QFrame(this);
    bevel3->setObjectName(QStringLiteral("Bevel3"));
    bevel3->setFrameStyle(QFrame::Box | QFrame::Sunken);
    bevel3->setGeometry(kBevel3);
    QLabel *label19 = sizedLabel(QStringLiteral("Label19"), QStringLiteral("Pвих реал., Вт ="), bevel3);
    label19->move(10, (kBevel3.height() - label19->height()) / 2);
    m_label20 = sizedLabel(QStringLiteral("Label20"), QString(), bevel3);
    m_label20->setFont(app::designFont(QString::fromLatin1(kArial), 13));
    m_label20->move(label19->geometry().right() + 8, (kBevel3.height() - label19->height()) / 2);
}

void TForm1::buildButtonRow()
{
    auto *bevel2 = new QFrame(this);
    bevel2->setObjectName(QStringLiteral("Bevel2"));
    bevel2->setFrameStyle(QFrame::Box | QFrame::Sunken);
    bevel2->setGeometry(kBevel2);

    const QFont bold16 = app::designFont(QString::fromLatin1(kMsSansSerif), 16, app::FontWeight::Bold);
    m_button3 = focusButton(QStringLiteral("Button3"), QStringLiteral("About..."), this);
    m_button3->setGeometry(12, kButtonTop, 84, kButtonHeight);
    m_button4 = focusButton(QStringLiteral("Button4"), QStringLiteral("Допомога"), this);
    m_button4->setGeometry(104, kButtonTop, 96, kButtonHeight);
    m_bitBtn1 = focusButton(QStringLiteral("BitBtn1"), QStringLiteral("Довідник"), this);
    m_bitBtn1->setFont(bold16);
    m_bitBtn1->setIcon(QIcon(handbookGlyphPixmap()));
    m_bitBtn1->setIconSize(QSize(32, 32));
    m_bitBtn1->setGeometry(208, kButtonTop, 150, kButtonHeight);
    m_bitBtn1->setEnabled(false); // enabled at start-up when the handbook is found
    m_button1 = focusButton(QStringLiteral("Button1"), QStringLiteral("Далі>"), this);
    m_button1->setFont(bold16);
    m_button1->setGeometry(380, kButtonTop, 96, kButtonHeight);
    m_button2 = focusButton(QStringLiteral("Button2"), QStringLiteral("Вийти з програми"), this);
    m_button2->setFont(bold16);
    m_button2->setGeometry(484, kButtonTop, 164, kButtonHeight);

    app::connectGuarded(m_button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    app::connectGuarded(m_button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    app::connectGuarded(m_button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    app::connectGuarded(m_button4, &QPushButton::clicked, this, &TForm1::Button4Click);
    app::connectGuarded(m_bitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
}

void TForm1::setTabOrder()
{
    const std::array<QWidget *, 19> order = {m_button1,   m_button2,   m_button3,   m_button4,  m_edits[0],
                                             m_edits[2],  m_edits[3],  m_edits[4],  m_edits[5], m_edits[6],
                                             m_edits[1],  m_edits[7],  m_edits[8],  m_edits[9], m_edits[10],
                                             m_edits[11], m_edits[12], m_edits[13], m_bitBtn1};
    for (std::size_t i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
}

QLineEdit *TForm1::field(int editNumber) const
{
    return m_edits.at(static_cast<std::size_t>(editNumber - 1));
}

void TForm1::setMessageLines(const QString &label1, const QString &label16)
{
    app::setLabelCaption(m_label1, label1);
    app::setLabelCaption(m_label16, label16);
}

void TForm1::showCalcText(StageText line, const QString &text)
{
    switch (line) {
    case StageText::Message:
        app::setLabelCaption(m_label1, text);
        return;
    case StageText::Advice:
        app::setLabelCaption(m_label16, text);
        return;
    case StageText::RealPower:
        app::setLabelCaption(m_label20, text);
        return;
    }
}

// Focus to the output power field every time the window is shown.
void TForm1::FormShow()
{
    m_edits[0]->setFocus();
}

// "Далі>": the output stage check; its effects are replayed in the order the check made them.
void TForm1::Button1Click()
{
    StageCheckInput input;
    for (int i = 0; i < kStageFieldCount; ++i)
        input.edits[static_cast<std::size_t>(i)] = m_edits[static_cast<std::size_t>(i)]->text().toStdString();
    input.decimalSeparator = app::decimalSeparatorByte();
    const StageCheckResult result = runStageCheck(input, theStageData());
    replayOnWindows(result.effects, [this](UiEffect::Kind kind) { handOver(kind); });
}

void TForm1::handOver(UiEffect::Kind kind)
{
    if (kind != UiEffect::Kind::OpenTransformer)
        throw std::logic_error("the first window hands over only to the transformer window");
    app::hide(this);
    app::showModal(app::window<TForm19>()); // the core type; its answer is read by the transformer calculation
    app::show(app::window<TForm2>());
}

// "Вийти з програми"
void TForm1::Button2Click()
{
    app::endProgram();
}

// "About..."
void TForm1::Button3Click()
{
    app::showModal(app::window<TForm5>());
}

// "Допомога": the help hub takes this window's place.
void TForm1::Button4Click()
{
    app::show(app::window<TForm14>());
    app::hide(this);
}

void TForm1::addReportTexts(ReportSources &sources) const
{
    for (std::size_t i = 0; i < sources.stage.size(); ++i)
        sources.stage[i] = {m_captions[i]->text(), m_edits[i]->text()};
    // The number of tubes is captioned in two lines; the report joins them.
    constexpr std::size_t kTubesPerArm = 6;
    sources.stage[kTubesPerArm].caption += QLatin1Char(' ') + m_label15->text();
    sources.tubeName = m_label22->text();
}

void TForm1::connectHandbook(const std::string &libraryPath)
{
    m_handbook = std::make_unique<HandbookLibrary>(libraryPath);
}

// "Довідник": the handbook library, loaded anew, hands back the four tube figures and the tube's
// name, put in as they come, and the anode voltage of the chosen point where the library gives it;
// a library that cannot be used leaves the fields as they are.
void TForm1::BitBtn1Click()
{
    app::HourGlassCursor hourGlass{this, m_bitBtn1};
    app::setLabelCaption(m_label22, QString());
    m_label23->hide();
    m_chosenPoint.reset();
    if (!m_handbook)
        connectHandbook(zuvazozi::kLibraryFileName);
    const TubeFields current{field(8)->text().toStdString(), field(9)->text().toStdString(),
                             field(10)->text().toStdString(), field(14)->text().toStdString()};
    const HandbookPressResult result = m_handbook->press(current);
    if (!result.called) {
        if (result.message)
            app::plainMessage(QString::fromStdString(*result.message));
        return;
    }
    field(8)->setText(QString::fromStdString(result.fields.uc1));
    field(9)->setText(QString::fromStdString(result.fields.paMax));
    field(10)->setText(QString::fromStdString(result.fields.ri));
    field(14)->setText(QString::fromStdString(result.fields.iaNorm));
    if (result.ea)
        field(kEaField)->setText(QString::fromStdString(*result.ea));
    app::setLabelCaption(m_label22, QString::fromStdString(result.tubeName));
    m_label23->show();
    if (!result.tubeName.empty())
        m_chosenPoint = result;
}
