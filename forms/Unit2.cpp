#include "forms/Unit2.h"

#include "app/effect_replay.h"
#include "app/fonts.h"
#include "app/handler_guard.h"
#include "app/ui_services.h"
#include "app/window_primitives.h"
#include "app/window_registry.h"
#include "calc/stage_data.h"
#include "calc/transformer.h"
#include "forms/Unit1.h"
#include "forms/Unit19.h"
#include "forms/Unit3.h"
#include "forms/Unit4.h"
#include "forms/calc_effects.h"
#include "forms/core_advisor_button.h"
#include "forms/numeric_key_filter.h"
#include "forms/placed_controls.h"
#include "present/design_fields.h"
#include "present/transformer_texts.h"
#include "present/verdicts.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <stdexcept>

namespace {

// Geometry of the window, in pixels of its client area.
constexpr QSize kClientSize(643, 347);
constexpr QRect kTopStrip(8, 8, 627, 36);       // the required cross-section
constexpr QRect kSecondStrip(8, 50, 627, 36);   // the real output power
constexpr QRect kInputFrame(8, 94, 448, 180);   // a, b, kkd, y, h
constexpr QRect kRightFrame(464, 94, 171, 180); // Iz
constexpr QRect kLowestStrip(8, 282, 627, 57);
// In the input frame's free right part: under the efficiency, beside y and h.
constexpr QRect kSizeWarningAt(256, 88, 184, 86);
constexpr int kStripTextTop = 10;
constexpr int kFieldWidth = 80;
constexpr int kFieldHeight = 21;
constexpr int kCaptionToField = 18;
constexpr int kButtonTop = 294;
constexpr QSize kButtonSize(89, 33);

using app::kMsSansSerif;

struct FieldInfo {
    int edit;         // Edit<n>
    int label;        // its caption label, Label<n>
    QPoint captionAt; // in the frame
};

// The input frame's five fields and the right frame's Iz; their captions and default texts are the
// design's field table's (present/design_fields.h).
constexpr FieldInfo kInputFields[] = {
    {1, 6, {16, 40}}, {2, 7, {120, 40}}, {6, 11, {256, 40}}, {3, 8, {16, 100}}, {4, 9, {120, 100}},
};
constexpr FieldInfo kIzField = {5, 10, {16, 40}};

const present::DesignField &fieldOf(const FieldInfo &entry)
{
    return present::designFields()[kFirstTransformerField + static_cast<std::size_t>(entry.edit - 1)];
}

QString textOf(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

TForm2::TForm2() : TFormBase(QStringLiteral("Дані про трансформатор"), kClientSize, TitleButtons::CloseMinimize)
{
    setObjectName(QStringLiteral("Form2"));
    setFont(app::designFont(QString::fromLatin1(kMsSansSerif), 11));
    buildStrips();
    buildInputFrames();
    buildButtonStrip();
    setTabOrder();
    new CoreAdvisorButton(this); // "Підібрати осердя…", after the design's controls

    // Edit1KeyPress (message B, no minus sign) and Edit1KeyDown (Enter runs "Далі>") of all six fields.
    auto *edit1KeyPress = new NumericKeyFilter(
        NumericCharSet::WithoutMinus, QString::fromUtf8(kNumbersOnlyMessageB), [this] { Button2Click(); }, this);
    for (QLineEdit *edit : m_edits)
        edit1KeyPress->install(edit);
}

void TForm2::buildStrips()
{
    QFrame *top = placedFrame(QStringLiteral("Bevel1"), this, kTopStrip, Sunken::Bevel);
    QLabel *label1 = sizedLabel(
        "Label1", QStringLiteral("Вам необхідний вихідний трансформатор з поперечним перерізом  не менше, см.кв.:"),
        top);
    label1->move(8, kStripTextTop);
    m_label2 = sizedLabel(QStringLiteral("Label2"), QStringLiteral("Label2"), top);
    m_label2->move(label1->geometry().right() + 8, kStripTextTop);

    QFrame *second = placedFrame(QStringLiteral("Bevel2"), this, kSecondStrip, Sunken::Bevel);
    QLabel *label4 = sizedLabel(QStringLiteral("Label4"), QStringLiteral("P вихідна (реальна), Вт:"), second);
    label4->move(8, kStripTextTop);
    m_label3 = sizedLabel(QStringLiteral("Label3"), QStringLiteral("Label3"), second);
    m_label3->move(label4->geometry().right() + 8, kStripTextTop);
}

void TForm2::buildInputFrames()
{
    QFrame *input = placedFrame(QStringLiteral("Bevel3"), this, kInputFrame, Sunken::Bevel);
    QLabel *label5 = sizedLabel(QStringLiteral("Label5"),
                                QStringLiteral("Введіть параметри (вихідного звукового) трансформатора:"), input);
    label5->move(16, 12);
    QFrame *right = placedFrame(QStringLiteral("Bevel4"), this, kRightFrame, Sunken::Bevel);

    auto addField = [this](const FieldInfo &entry, QWidget *frame) {
        auto *edit = new QLineEdit(textOf(fieldOf(entry).defaultText), frame);
        edit->setObjectName(QStringLiteral("Edit%1").arg(entry.edit));
        edit->setGeometry(entry.captionAt.x(), entry.captionAt.y() + kCaptionToField, kFieldWidth, kFieldHeight);
        m_edits[static_cast<std::size_t>(entry.edit - 1)] = edit;
        QLabel *caption = sizedLabel(QStringLiteral("Label%1").arg(entry.label), textOf(fieldOf(entry).caption), frame);
        caption->move(entry.captionAt);
        caption->setBuddy(edit);
        m_captions[static_cast<std::size_t>(entry.edit - 1)] = caption;
    };
    for (const FieldInfo &entry : kInputFields)
        addField(entry, input);
    addField(kIzField, right);
    m_edits[4]->setToolTip(QString::fromStdString(present::izFieldTip()));
    buildSizeWarning(input);
}

// A core size that looks like millimetres is named as it is typed; the calculation and the
// window's controls stay as they are.
void TForm2::buildSizeWarning(QWidget *inputFrame)
{
    m_sizeWarning = new QLabel(inputFrame);
    m_sizeWarning->setObjectName(QStringLiteral("SizeWarning"));
    m_sizeWarning->setGeometry(kSizeWarningAt);
    m_sizeWarning->setWordWrap(true);
    m_sizeWarning->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_sizeWarning->setTextFormat(Qt::PlainText);
    QPalette palette = m_sizeWarning->palette();
    const std::string_view colour = present::toneColour(present::Tone::Warning);
    palette.setColor(QPalette::WindowText, QColor(QLatin1StringView(colour.data(), colour.size())));
    m_sizeWarning->setPalette(palette);
    for (int edit = 1; edit <= 4; ++edit)
        connect(field(edit), &QLineEdit::textChanged, this, &TForm2::updateSizeWarning);
}

void TForm2::updateSizeWarning()
{
    std::array<std::string, 4> dimensions;
    for (std::size_t i = 0; i < dimensions.size(); ++i)
        dimensions[i] = m_edits[i]->text().toStdString();
    const char separator = app::decimalSeparatorByte();
    const auto slips = cores::coreSizeSlips(dimensions, m_label2->text().toStdString(), separator);
    m_sizeWarning->setText(QString::fromStdString(present::coreSizeWarning(slips, separator)));
}

void TForm2::buildButtonStrip()
{
    placedFrame(QStringLiteral("Bevel5"), this, kLowestStrip, Sunken::Bevel);
    m_button3 = placedButton(QStringLiteral("Button3"), QStringLiteral("Допомога"), this,
                             QRect(QPoint(16, kButtonTop), kButtonSize));

    m_label12 = sizedLabel(QStringLiteral("Label12"), QString(), this);
    m_label12->setFont(app::designFont(QString::fromLatin1(kMsSansSerif), 20));
    QPalette palette = m_label12->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    m_label12->setPalette(palette);
    m_label12->move(116, 300);
    app::setLabelCaption(m_label12, QString());

    m_button1 = placedButton(QStringLiteral("Button1"), QStringLiteral("<Назад"), this,
                             QRect(QPoint(440, kButtonTop), kButtonSize));
    m_button2 = placedButton(QStringLiteral("Button2"), QStringLiteral("Далі>"), this,
                             QRect(QPoint(538, kButtonTop), kButtonSize));

    app::connectGuarded(m_button1, &QPushButton::clicked, this, &TForm2::Button1Click);
    app::connectGuarded(m_button2, &QPushButton::clicked, this, &TForm2::Button2Click);
    app::connectGuarded(m_button3, &QPushButton::clicked, this, &TForm2::Button3Click);
}

void TForm2::setTabOrder()
{
    const std::array<QWidget *, 9> order = {m_button1,  m_button2, m_edits[0], m_edits[1], m_edits[2],
                                            m_edits[3], m_button3, m_edits[4], m_edits[5]};
    for (std::size_t i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
}

QLineEdit *TForm2::field(int editNumber) const
{
    return m_edits.at(static_cast<std::size_t>(editNumber - 1));
}

void TForm2::setMessageLine(const QString &text)
{
    app::setLabelCaption(m_label12, text);
}

void TForm2::showCalcText(TransformerText target, const QString &text)
{
    switch (target) {
    case TransformerText::RequiredArea:
        app::setLabelCaption(m_label2, text);
        updateSizeWarning();
        return;
    case TransformerText::RealPower:
        app::setLabelCaption(m_label3, text);
        return;
    case TransformerText::Message:
        app::setLabelCaption(m_label12, text);
        return;
    case TransformerText::Efficiency:
        field(6)->setText(text);
        return;
    }
}

// Focus to the core dimension a whenever the window comes up; its text is selected, so typing
// replaces it.
void TForm2::FormShow()
{
    m_edits[0]->setFocus();
    m_edits[0]->selectAll();
}

// The close box: back to the first window.
void TForm2::FormClose()
{
    app::hide(this);
    app::show(app::window<TForm1>());
}

// "<Назад": back to the first window.
void TForm2::Button1Click()
{
    app::hide(this);
    app::show(app::window<TForm1>());
}

// "Далі>": the transformer calculation; its effects are replayed in the order the calculation
// made them (the message line and its beep, the error box and its beep, or the eleven figures
// with the hand-over to the results window).
void TForm2::Button2Click()
{
    TransformerInput input;
    for (std::size_t i = 0; i < m_edits.size(); ++i)
        input.edits[i] = m_edits[i]->text().toStdString();
    input.requiredArea = m_label2->text().toStdString();
    input.core = app::window<TForm19>()->shShapedCore() ? CoreType::ShShaped : CoreType::GOrPShaped;
    input.decimalSeparator = app::decimalSeparatorByte();
    const TransformerResult result = runTransformerCalculation(input, theStageData());
    m_lastCalculationDone = result.outcome == TransformerOutcome::Done;
    replayOnWindows(result.effects, [this](UiEffect::Kind kind) { handOver(kind); });
}

void TForm2::handOver(UiEffect::Kind kind)
{
    switch (kind) {
    case UiEffect::Kind::ShowResults:
        app::show(app::window<TForm4>());
        return;
    case UiEffect::Kind::HideTransformer:
        app::hide(this);
        return;
    default:
        throw std::logic_error("the transformer window hands over only to the results window");
    }
}

void TForm2::addReportTexts(ReportSources &sources) const
{
    for (std::size_t i = 0; i < sources.core.size(); ++i)
        sources.core[i] = {m_captions[i]->text(), m_edits[i]->text()};
    constexpr std::size_t kIz = 4;
    sources.iz = m_edits[kIz]->text();
}

// "Допомога": the pictures of the two core types, modal over this window.
void TForm2::Button3Click()
{
    app::showModal(app::window<TForm3>());
}
