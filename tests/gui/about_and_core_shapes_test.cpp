// The windows built at start-up that show fixed pictures: the core shapes (TForm3) and About (TForm5).
#include "tests/gui/ui_fixture.h"

#include "forms/Unit1.h"
#include "forms/Unit3.h"
#include "forms/Unit5.h"
#include "forms/Unit8.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

class PictureWindows : public uitest::StartupWindowsFixture {};

// A label as the window shows it.
struct LabelInfo {
    const char *name;
    const char *text;
    int pixelSize;
    bool bold;
};

TEST_F(PictureWindows, CoreShapesShowBothCoresUnderTheirHeadingsWithCloseCentredBelow)
{
    TForm3 *shapes = form<TForm3>();
    EXPECT_EQ(shapes->windowTitle(), QStringLiteral("Допомога"));
    EXPECT_EQ(shapes->size(), QSize(697, 341));
    EXPECT_EQ(shapes->titleButtons(), TFormBase::TitleButtons::None);

    const LabelInfo headings[] = {{"Label1", "Ш- подібний", 20, false}, {"Label2", "Г,чи П- подібний", 20, false}};
    for (const LabelInfo &h : headings) {
        auto *label = control<QLabel>(shapes, h.name);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), QString::fromUtf8(h.text));
        EXPECT_EQ(label->font().pixelSize(), h.pixelSize);
        EXPECT_NE(qobject_cast<QFrame *>(label->parentWidget())->frameShape(), QFrame::NoFrame) << "framed";
    }
    auto *left = control<QLabel>(shapes, "Image1");
    auto *right = control<QLabel>(shapes, "Image2");
    ASSERT_TRUE(left && right);
    EXPECT_TRUE(left->pixmap().isNull()) << "decoded only when the window is first shown";
    app::show(shapes);
    EXPECT_EQ(left->pixmap().size(), QSize(363, 305));
    EXPECT_EQ(left->size(), QSize(329, 229)) << "the picture is cut off by its box";
    EXPECT_EQ(right->pixmap().size(), QSize(333, 229));
    EXPECT_EQ(right->size(), QSize(326, 229));
    EXPECT_FALSE(left->hasScaledContents());
    app::hide(shapes);
    EXPECT_FALSE(right->hasScaledContents());
    EXPECT_LT(left->mapTo(shapes, QPoint()).x(), right->mapTo(shapes, QPoint()).x());
    EXPECT_GT(left->mapTo(shapes, QPoint()).y(), control<QLabel>(shapes, "Label1")->mapTo(shapes, QPoint()).y())
        << "the heading stands over its picture";

    auto *button1 = control<QPushButton>(shapes, "Button1");
    ASSERT_NE(button1, nullptr);
    EXPECT_EQ(button1->text(), QStringLiteral("Закрити"));
    EXPECT_EQ(button1->size(), QSize(93, 26));
    EXPECT_EQ(button1->font().pixelSize(), 13);
    EXPECT_LE(std::abs(2 * button1->x() + button1->width() - 697), 1) << "centred";
    auto *outer = control<QFrame>(shapes, "Bevel1");
    EXPECT_GT(button1->y(), outer->geometry().bottom()) << "below the outer frame";

    whenModal(shapes, [&] { click(button1); });
    app::showModal(shapes);
    EXPECT_FALSE(shapes->isVisible());
}

TEST_F(PictureWindows, AboutShowsTheProgramTheMakerAndTheEmblem)
{
    TForm5 *about = form<TForm5>();
    EXPECT_EQ(about->windowTitle(), QStringLiteral("About..."));
    EXPECT_EQ(about->size(), QSize(297, 189));
    EXPECT_EQ(about->titleButtons(), TFormBase::TitleButtons::None);
    const LabelInfo labels[] = {
        {"Label1", "QRT   V 1.03", 16, true},
        {"Label4", "Valvorix", 16, true},
        {"Label2", "Створив:  ", 16, true},
        {"Label3", "Гурт QRT", 20, false},
    };
    for (const LabelInfo &l : labels) {
        SCOPED_TRACE(l.name);
        auto *label = control<QLabel>(about, l.name);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), QString::fromUtf8(l.text));
        EXPECT_EQ(label->font().pixelSize(), l.pixelSize);
        EXPECT_EQ(label->font().bold(), l.bold);
        EXPECT_TRUE(about->rect().contains(label->mapTo(about, label->rect().bottomRight()))) << "inside the window";
    }
    auto *label2 = control<QLabel>(about, "Label2");
    auto *label3 = control<QLabel>(about, "Label3");
    EXPECT_GT(label3->mapTo(about, QPoint()).x(), label2->mapTo(about, QPoint()).x()) << "the name stands beside it";

    auto *icon = control<QLabel>(about, "Image2");
    auto *emblem = control<QLabel>(about, "Image1");
    ASSERT_TRUE(icon && emblem);
    app::show(about); // the emblem is decoded when the window is first shown
    EXPECT_EQ(icon->pixmap().size(), QSize(32, 32));
    EXPECT_EQ(icon->size(), QSize(37, 36));
    EXPECT_EQ(emblem->pixmap().size(), QSize(121, 114));
    EXPECT_EQ(emblem->size(), QSize(121, 116));
    EXPECT_GT(emblem->mapTo(about, QPoint()).x(), icon->mapTo(about, QPoint()).x()) << "the emblem on the right";

    auto *button1 = control<QPushButton>(about, "Button1");
    ASSERT_NE(button1, nullptr);
    EXPECT_EQ(button1->text(), QStringLiteral("Ok"));
    EXPECT_EQ(button1->size(), QSize(66, 26));
}

// A window that opens About, and how it does so.
struct AboutOpener {
    const char *name;
    std::function<TFormBase *()> window;
    std::function<void(TFormBase *)> open;
    // The control that had the focus when About opened: the button clicked, or the field.
    std::function<QWidget *(TFormBase *, QWidget *field)> focusAfter;
};

TEST_F(PictureWindows, AboutReturnsToTheWindowThatOpenedIt)
{
    const AboutOpener openers[] = {
        {"first window, About...", [] { return app::window<TForm1>(); },
         [this](TFormBase *w) { click(control<QPushButton>(w, "Button3")); },
         [this](TFormBase *w, QWidget *) -> QWidget * { return control<QPushButton>(w, "Button3"); }},
        // The worked example opens About the same way, from a handler of its own window.
        {"worked example", [] { return app::window<TForm8>(); },
         [](TFormBase *) { app::showModal(app::window<TForm5>()); }, [](TFormBase *, QWidget *field) { return field; }},
    };
    TForm5 *about = form<TForm5>();
    for (const AboutOpener &opener : openers) {
        SCOPED_TRACE(opener.name);
        TFormBase *window = opener.window();
        app::show(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        QWidget *lastField = window->findChildren<QLineEdit *>().value(0);
        ASSERT_NE(lastField, nullptr);
        lastField->setFocus();
        bool shown = false;
        whenModal(about, [&] {
            shown = true;
            EXPECT_FALSE(app::isUsable(window));
            click(control<QPushButton>(about, "Button1"));
        });
        opener.open(window);
        EXPECT_TRUE(shown);
        EXPECT_FALSE(about->isVisible());
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(app::isUsable(window)) << "the window that opened About is usable again";
        QWidget *focused = opener.focusAfter(window, lastField);
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        EXPECT_EQ(window->focusWidget(), focused) << "the focus is where it was";
        EXPECT_EQ(QApplication::focusWidget(), focused);
        EXPECT_EQ(app::activeModalWindow(), nullptr);
        app::hide(window);
    }
}

} // namespace
