// Pictures are decoded when they first come on screen, not when the windows are built.
#include "tests/gui/ui_fixture.h"

#include "app/lazy_picture.h"

#include <QLabel>

namespace {

class LazyPictures : public uitest::UiTestFixture {};

TEST_F(LazyPictures, ALabelGetsItsPictureOnItsFirstShowAndKeepsIt)
{
    QWidget window;
    auto *label = new QLabel(&window);
    label->setGeometry(0, 0, 100, 80); // smaller than the picture: it is cut off, not scaled
    app::setPictureWhenShown(label, Picture::AboutEmblem);
    EXPECT_TRUE(label->pixmap().isNull());
    window.show();
    ASSERT_EQ(label->pixmap().size(), QSize(121, 114));
    EXPECT_EQ(label->size(), QSize(100, 80));
    EXPECT_FALSE(label->hasScaledContents());
    EXPECT_EQ(label->alignment(), Qt::AlignLeft | Qt::AlignTop);
    const qint64 decoded = label->pixmap().cacheKey();
    window.hide();
    window.show();
    EXPECT_EQ(label->pixmap().cacheKey(), decoded) << "decoded once";
}

TEST_F(LazyPictures, BuildingTheStartupWindowsDecodesNoPictureBeyondTheIcons)
{
    createStartupWindows();
    for (TFormBase *window : app::WindowRegistry::instance().windows())
        for (QLabel *label : window->findChildren<QLabel *>()) {
            SCOPED_TRACE(window->objectName().toStdString() + "." + label->objectName().toStdString());
            const QSize size = label->pixmap().size();
            EXPECT_TRUE(size.width() <= 32 && size.height() <= 32) << size.width() << " x " << size.height();
        }
}

} // namespace
