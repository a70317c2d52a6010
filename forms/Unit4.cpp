#include "forms/Unit4.h"

#include "app/fonts.h"
#include "app/handler_guard.h"
#include "app/window_primitives.h"
#include "app/window_registry.h"
#include "forms/Unit1.h"
#include "forms/Unit2.h"
#include "forms/Unit6.h"
#include "forms/chart_windows.h"
#include "forms/design_file_buttons.h"
#include "forms/placed_controls.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <iterator>

namespace {

// Geometry of the window, in pixels of its client area.
constexpr QSize kClientSize(505, 316);
constexpr QRect kFirstRow(8, 8, 489, 64);
constexpr QRect kSecondRow(8, 80, 489, 64);
constexpr QRect kThirdFrame(8, 152, 489, 64);
constexpr QRect kButtonFrame(8, 232, 489, 76);
constexpr int kCaptionTop = 10;
constexpr int kFieldTop = 30;
constexpr int kFieldHeight = 21;
constexpr int kButtonTop = 254;
constexpr int kButtonHeight = 33;
constexpr QRect kSaveDesign(340, 172, 145, 30);

using app::kMsSansSerif;

struct PairInfo {
    int label;           // Label<n>
    int edit;            // Edit<n>
    ResultFigure figure; // the figure it shows, under its caption
};

// Label over field, left to right in each frame.
constexpr PairInfo kFirstRowPairs[] = {
    {1, 1, ResultFigure::N1}, {2, 2, ResultFigure::N2}, {3, 3, ResultFigure::D1},
    {4, 4, ResultFigure::D2}, {5, 5, ResultFigure::L1},
};
constexpr PairInfo kSecondRowPairs[] = {
    {6, 6, ResultFigure::Ls},
    {7, 7, ResultFigure::Sigma},
    {8, 8, ResultFigure::Kd},
    {9, 9, ResultFigure::Raa},
};
constexpr PairInfo kThirdFramePairs[] = {
    {11, 11, ResultFigure::Ktr},
    {13, 10, ResultFigure::Rk},
};

} // namespace

TForm4::TForm4() : TFormBase(QStringLiteral("Результат"), kClientSize, TitleButtons::CloseMinimize)
{
    setObjectName(QStringLiteral("Form4"));
    setFont(app::designFont(QString::fromLatin1(kMsSansSerif), 11));
    buildFrames();
    buildButtonFrame();
    setTabOrder();
}

void TForm4::buildFrames()
{
    struct FrameInfo {
        const char *bevel;
        QRect geometry;
        const PairInfo *pairs;
        std::size_t count;
        int column; // pixels from one pair to the next
        int fieldWidth;
    };
    const FrameInfo frames[] = {
        {"Bevel1", kFirstRow, kFirstRowPairs, std::size(kFirstRowPairs), 96, 84},
        {"Bevel2", kSecondRow, kSecondRowPairs, std::size(kSecondRowPairs), 120, 108},
        {"Bevel3", kThirdFrame, kThirdFramePairs, std::size(kThirdFramePairs), 120, 108},
    };
    for (const FrameInfo &frameInfo : frames) {
        QFrame *frame = placedFrame(QString::fromLatin1(frameInfo.bevel), this, frameInfo.geometry, Sunken::Bevel);
        int left = 10;
        for (std::size_t i = 0; i < frameInfo.count; ++i) {
            const PairInfo &pair = frameInfo.pairs[i];
            auto *edit = new QLineEdit(QStringLiteral("Edit%1").arg(pair.edit), frame);
            edit->setObjectName(QStringLiteral("Edit%1").arg(pair.edit));
            edit->setGeometry(left, kFieldTop, frameInfo.fieldWidth, kFieldHeight);
            m_edits[static_cast<std::size_t>(pair.edit - 1)] = edit;
            m_results[resultIndex(pair.figure)] = edit;
            const std::string_view caption = kResultFigures[resultIndex(pair.figure)].caption;
            QLabel *label = placedLabel(QStringLiteral("Label%1").arg(pair.label),
                                        QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())),
                                        frame, QPoint(left, kCaptionTop));
            label->setBuddy(edit);
            m_resultCaptions[resultIndex(pair.figure)] = label;
            left += frameInfo.column;
        }
    }
}

void TForm4::buildButtonFrame()
{
    placedFrame(QStringLiteral("Bevel4"), this, kButtonFrame, Sunken::Bevel);

    m_button3 = placedButton(QStringLiteral("Button3"), QStringLiteral("Зберегти дані в файл"), this,
                             QRect(20, kButtonTop, 161, kButtonHeight));
    m_button2 = placedButton(QStringLiteral("Button2"), QStringLiteral("<Назад"), this,
                             QRect(290, kButtonTop, 89, kButtonHeight));
    m_button1 = placedButton(QStringLiteral("Button1"), QStringLiteral("Закрити"), this,
                             QRect(392, kButtonTop, 89, kButtonHeight));
    // The analysis, in the free space between "Зберегти дані в файл" and "<Назад".
    m_button4 = placedButton(QStringLiteral("Button4"), QStringLiteral("Аналіз…"), this,
                             QRect(193, kButtonTop, 85, kButtonHeight));

    app::connectGuarded(m_button1, &QPushButton::clicked, this, &TForm4::Button1Click);
    app::connectGuarded(m_button2, &QPushButton::clicked, this, &TForm4::Button2Click);
    app::connectGuarded(m_button3, &QPushButton::clicked, this, &TForm4::Button3Click);
    app::connectGuarded(m_button4, &QPushButton::clicked, this, &TForm4::Button4Click);
}

void TForm4::setTabOrder()
{
    std::array<QWidget *, 15> order = {m_button1};
    std::size_t n = 1;
    for (int edit : {1, 2, 3, 4, 5, 6, 7, 8, 9, 11})
        order[n++] = field(edit);
    order[n++] = m_button2;
    order[n++] = m_button3;
    order[n++] = field(10);
    order[n++] = m_button4; // the analysis comes after the design's controls
    for (std::size_t i = 0; i + 1 < n; ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
    // The design saved from here too, in the free right part of the third frame.
    addSaveDesignButton(this, m_button4, kSaveDesign);
}

QLineEdit *TForm4::field(int editNumber) const
{
    return m_edits.at(static_cast<std::size_t>(editNumber - 1));
}

QLineEdit *TForm4::resultField(ResultFigure figure) const
{
    return m_results[resultIndex(figure)];
}

void TForm4::showResult(ResultFigure figure, const QString &text)
{
    resultField(figure)->setText(text);
}

void TForm4::addReportTexts(ReportSources &sources) const
{
    for (std::size_t i = 0; i < kResultFigureCount; ++i)
        sources.results[i] = {m_resultCaptions[i]->text(), m_results[i]->text()};
}

// Focus to "Зберегти дані в файл" whenever the window comes up.
void TForm4::FormShow()
{
    m_button3->setFocus();
}

// The close box: back to the first window; the transformer window's message line is blanked.
void TForm4::FormClose()
{
    app::hide(this);
    app::show(app::window<TForm1>());
    app::window<TForm2>()->setMessageLine(QStringLiteral(" "));
}

// "Закрити": back to the first window.
void TForm4::Button1Click()
{
    app::hide(this);
    app::hide(app::window<TForm2>());
    app::show(app::window<TForm1>());
}

// "<Назад": back to the transformer window, with its message line blanked.
void TForm4::Button2Click()
{
    app::hide(this);
    TForm2 *form2 = app::window<TForm2>();
    app::show(form2);
    form2->setMessageLine(QStringLiteral(" "));
}

// "Зберегти дані в файл": the report window takes this window's place (its FormShow proposes the
// file name first), then the report is written into its memo.
void TForm4::Button3Click()
{
    TForm6 *form6 = app::window<TForm6>();
    app::show(form6);
    app::hide(this);
    form6->writeReportLines();
}

// "Аналіз…": the analysis of the calculated transformer, modal over this window.
void TForm4::Button4Click()
{
    program::openChartWindow(program::kAnalysisWindow, m_button4);
}
