#include "app/ui_services.h"

#include "app/window_registry.h"

#include <QApplication>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>

namespace app {

namespace {

void showBox(QMessageBox::Icon icon, const QString &title, const QString &text)
{
    QMessageBox box(icon, title, text, QMessageBox::Ok, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace

void QtUiServices::beep()
{
    QApplication::beep();
}

void QtUiServices::plainMessage(const QString &text)
{
    showBox(QMessageBox::NoIcon, QString::fromUtf8(kApplicationTitle), text);
}

void QtUiServices::calcErrorBox(const QString &text)
{
    showBox(QMessageBox::Critical, QString::fromUtf8(kCalcErrorTitle), text);
}

void QtUiServices::standardErrorBox(const QString &text)
{
    showBox(QMessageBox::Critical, QString::fromUtf8(kApplicationTitle), text);
}

QChar QtUiServices::decimalSeparator() const
{
    const QString point = QLocale::system().decimalPoint();
    return point.isEmpty() ? QChar('.') : point.front();
}

bool UiServices::question(const QString &text)
{
    QMessageBox box(QMessageBox::Question, QString::fromUtf8(kApplicationTitle), text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    QPushButton *yes = box.addButton(QStringLiteral("Так"), QMessageBox::YesRole);
    QPushButton *no = box.addButton(QStringLiteral("Ні"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

QString standardErrorText(const QString &errorText)
{
    if (!errorText.isEmpty() && errorText.back() > QChar('.'))
        return errorText + QChar('.');
    return errorText;
}

void beep()
{
    WindowRegistry::instance().services().beep();
}

void plainMessage(const QString &text)
{
    WindowRegistry::instance().services().plainMessage(text);
}

void calcErrorBox(const QString &text)
{
    WindowRegistry::instance().services().calcErrorBox(text);
}

void standardErrorBox(const QString &errorText)
{
    WindowRegistry::instance().services().standardErrorBox(standardErrorText(errorText));
}

bool question(const QString &text)
{
    return WindowRegistry::instance().services().question(text);
}

QChar decimalSeparator()
{
    return WindowRegistry::instance().services().decimalSeparator();
}

char decimalSeparatorByte()
{
    const QChar separator = decimalSeparator();
    return separator.unicode() < 0x80 ? static_cast<char>(separator.unicode()) : '.';
}

} // namespace app
