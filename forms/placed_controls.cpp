#include "forms/placed_controls.h"

#include <QLabel>
#include <QPushButton>

QLabel *placedLabel(const QString &objectName, const QString &text, QWidget *parent, QPoint at)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->adjustSize();
    label->move(at);
    return label;
}

QPushButton *placedButton(const QString &objectName, const QString &caption, QWidget *parent, QRect at)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(objectName);
    button->setAutoDefault(true); // Enter presses the button that has the focus
    button->setGeometry(at);
    return button;
}
