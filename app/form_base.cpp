#include "app/form_base.h"

#include "app/handler_guard.h"
#include "app/window_decorations.h"
#include "app/window_primitives.h"
#include "app/window_registry.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>

namespace {

Qt::WindowFlags flagsFor(TFormBase::TitleButtons buttons)
{
    using B = TFormBase::TitleButtons;
    Qt::WindowFlags flags = Qt::Window | Qt::MSWindowsFixedSizeDialogHint;
    switch (buttons) {
    case B::None:
        return flags | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    case B::Close:
        return flags | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
               Qt::WindowCloseButtonHint;
    case B::CloseMinimize:
        return flags | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
               Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint;
    case B::NoTitleBar:
        return flags | Qt::FramelessWindowHint;
    }
    return flags;
}

} // namespace

TFormBase::TFormBase(const QString &caption, QSize clientSize, TitleButtons buttons, Placement placement)
    : QWidget(nullptr, flagsFor(buttons)), m_clientSize(clientSize), m_titleButtons(buttons), m_placement(placement)
{
    setWindowTitle(caption);
    setFixedSize(clientSize);
    setAttribute(Qt::WA_QuitOnClose, false);
    setAttribute(Qt::WA_DeleteOnClose, false);
    placeOnScreen();
}

TFormBase::~TFormBase()
{
    if (app::WindowRegistry::exists())
        app::WindowRegistry::instance().remove(this);
}

void TFormBase::setDesignPosition(QPoint topLeft)
{
    m_placement = Placement::DesignPosition;
    m_designPosition = topLeft;
    placeOnScreen();
}

void TFormBase::placeOnScreen()
{
    if (m_placement == Placement::DesignPosition) {
        move(m_designPosition);
        return;
    }
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.topLeft() +
             QPoint((area.width() - m_clientSize.width()) / 2, (area.height() - m_clientSize.height()) / 2));
    }
}

app::MotifHints TFormBase::motifHints() const
{
    using B = TitleButtons;
    return app::motifHints(m_titleButtons != B::NoTitleBar,
                           m_titleButtons == B::Close || m_titleButtons == B::CloseMinimize,
                           m_titleButtons == B::CloseMinimize, m_resizable);
}

void TFormBase::makeResizable(QSize minimum)
{
    m_resizable = true;
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setMinimumSize(minimum);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(m_clientSize);
}

void TFormBase::showEvent(QShowEvent *event)
{
    // Before the window is mapped, so that the window manager frames it with the right buttons.
    if (!event->spontaneous())
        app::setMotifHints(this, motifHints());
    QWidget::showEvent(event);
    if (!event->spontaneous())
        app::guarded([this] { FormShow(); });
}

void TFormBase::closeEvent(QCloseEvent *event)
{
    // The close box and the system's close command mean the close primitive; Qt itself never
    // closes a window of ours. A window disabled under a modal display cannot be closed.
    event->ignore();
    if (!app::isUsable(this))
        return;
    app::guarded([this] { app::close(this); });
}
