#include "forms/Unit18.h"

#include "app/fonts.h"
#include "app/handler_guard.h"
#include "app/window_primitives.h"
#include "app/window_registry.h"
#include "forms/Unit14.h"
#include "forms/Unit21.h"
#include "resources/resources.h"

#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

namespace {

// Geometry of the window, in pixels of its client area.
constexpr QSize kClientSize(466, 448);
constexpr int kTopStrip = 13;             // the notebook fills the window below this strip
constexpr QRect kButton1(392, 6, 70, 26); // "Закрити", beside the tab row
constexpr QSize kButton2Size(129, 25);    // "Потрібна вища якість?"
constexpr QPoint kButton2(6, 368);        // over the lower left of the first page's picture

// One page: its picture and the picture's box, placed relative to the page's top-left corner.
// An empty box size means a box sized to the picture.
struct PageInfo {
    Picture picture;
    QPoint boxOrigin;
    QSize boxSize;
};

constexpr PageInfo kPages[] = {
    {Picture::TheoryPage1, QPoint(0, 0), QSize(457, 409)}, {Picture::TheoryPage2, QPoint(-20, 0), QSize()},
    {Picture::TheoryPage3, QPoint(-26, 0), QSize()},       {Picture::TheoryPage4, QPoint(-4, -7), QSize()},
    {Picture::TheoryPage5, QPoint(0, 0), QSize(456, 401)}, {Picture::TheoryPage6, QPoint(0, 0), QSize(457, 169)},
};

} // namespace

TForm18::TForm18() : TFormBase(QStringLiteral("Теорія"), kClientSize, TitleButtons::None)
{
    setObjectName(QStringLiteral("Form18"));
    setFont(app::designFont(app::kMsSansSerif, 10));

    m_tabbedNotebook1 = new QTabWidget(this);
    m_tabbedNotebook1->setObjectName(QStringLiteral("TabbedNotebook1"));
    m_tabbedNotebook1->setGeometry(0, kTopStrip, kClientSize.width(), kClientSize.height() - kTopStrip);
    m_tabbedNotebook1->tabBar()->setFont(app::designFont(app::kMsSansSerif, 13));
    int number = 1;
    for (const PageInfo &entry : kPages) {
        auto *page = new QWidget;
        page->setObjectName(QStringLiteral("Page%1").arg(number));
        auto *image = new QLabel(page);
        image->setObjectName(QStringLiteral("Image%1").arg(number));
        const QPixmap picture = loadPixmap(entry.picture);
        image->setPixmap(picture); // drawn at its own size from the top-left, cut off by its box and the page
        image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        image->setGeometry(QRect(entry.boxOrigin, entry.boxSize.isEmpty() ? picture.size() : entry.boxSize));
        m_tabbedNotebook1->addTab(page, QStringLiteral("%1.стор").arg(number));
        ++number;
    }

    QWidget *page1 = m_tabbedNotebook1->widget(0);
    m_button2 = new QPushButton(QStringLiteral("Потрібна вища якість?"), page1);
    m_button2->setObjectName(QStringLiteral("Button2"));
    m_button2->setGeometry(QRect(kButton2, kButton2Size));

    m_button1 = new QPushButton(QStringLiteral("Закрити"), this);
    m_button1->setObjectName(QStringLiteral("Button1"));
    m_button1->setFont(app::designFont(app::kMsSansSerif, 13));
    m_button1->setGeometry(kButton1);
    m_button1->raise(); // above the notebook's empty tab row

    m_tabbedNotebook1->setCurrentIndex(0);
    app::connectGuarded(m_button1, &QPushButton::clicked, this, &TForm18::Button1Click);
    app::connectGuarded(m_button2, &QPushButton::clicked, this, &TForm18::Button2Click);
}

// "Закрити": ends the modal display; the close handler brings the hub back.
void TForm18::Button1Click()
{
    app::close(this);
}

void TForm18::FormClose()
{
    app::show(app::window<TForm14>());
}

// "Потрібна вища якість?": the ultralinear schematic above the theory window, which waits beneath.
void TForm18::Button2Click()
{
    app::showModal(app::window<TForm21>());
}
