#pragma once

#include "app/window_decorations.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <QWidget>

// The common base of every window of the program: a fixed-size top-level window with its caption,
// its title-bar buttons and its optional show and close handlers. Closing it from the title bar
// goes through the close primitive (app/window_primitives.h), like every other close.
class TFormBase : public QWidget {
    Q_OBJECT

public:
    // The title-bar buttons a window offers.
    enum class TitleButtons {
        None,          // a title bar without system menu or buttons
        Close,         // system menu with the close box only
        CloseMinimize, // system menu with the close box and a minimise button
        NoTitleBar,    // no border and no title bar at all
    };
    // Where a window comes up.
    enum class Placement {
        ScreenCentre,   // centred on the desktop
        DesignPosition, // at the position given by setDesignPosition()
    };

    TFormBase(const QString &caption, QSize clientSize, TitleButtons buttons,
              Placement placement = Placement::ScreenCentre);
    ~TFormBase() override;

    // Show handler, run every time the window becomes visible.
    virtual void FormShow() {}
    // Close handler, run by the close primitive; the default has nothing to do.
    virtual void FormClose() {}

    QSize clientSize() const { return m_clientSize; }
    TitleButtons titleButtons() const { return m_titleButtons; }
    // The window's title-bar buttons as X11 window managers are told them.
    app::MotifHints motifHints() const;
    void setDesignPosition(QPoint topLeft);
    // Disabled by a modal display above it (app::showModal): it takes no input but looks as before.
    bool isDisabledByModal() const { return m_disabledByModal; }
    void setDisabledByModal(bool disabled) { m_disabledByModal = disabled; }
    void placeOnScreen();

    bool isResizable() const { return m_resizable; }

protected:
    // The user may resize the window, down to `minimum`; the frame gets a sizing border and a
    // maximise button. For a window whose controls are laid out to follow its size.
    void makeResizable(QSize minimum);

    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QSize m_clientSize;
    TitleButtons m_titleButtons;
    Placement m_placement;
    QPoint m_designPosition;
    bool m_disabledByModal = false;
    bool m_resizable = false;
};
