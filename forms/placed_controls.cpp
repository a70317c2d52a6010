#include "forms/placed_controls.h"

#include <QLabel>
#include <QLineEdit>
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

QLineEdit *placedCaptionedField(const CaptionedField &field, QWidget *parent, QSize fieldSize, int captionToField)
{
    auto *edit = new QLineEdit(QString::fromUtf8(field.text), parent);
    edit->setObjectName(QStringLiteral("Edit%1").arg(field.edit));
    edit->setGeometry(QRect(field.at + QPoint(0, captionToField), fieldSize));
    edit->setCursorPosition(0);
    placedLabel(QStringLiteral("Label%1").arg(field.label), QString::fromUtf8(field.caption), parent, field.at)
        ->setBuddy(edit);
    return edit;
}
