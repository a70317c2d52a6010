#pragma once

#include <QString>

namespace app {

// What the windows ask of the system besides windows: the beep, the three kinds of message box, a
// question and the user's decimal separator. The program uses QtUiServices; tests put their own in its place
// to count beeps, log the boxes and choose the separator.
class UiServices {
public:
    virtual ~UiServices() = default;

    virtual void beep() = 0;
    // Plain message: title "Valvorix", no icon, one "OK" button.
    virtual void plainMessage(const QString &text) = 0;
    // Calculation error box: title "Error", error icon, one "OK" button.
    virtual void calcErrorBox(const QString &text) = 0;
    // Box for an error that escapes a handler: title "Valvorix", stop icon, one "OK" button.
    // `text` is shown as given (standardErrorText() prepares it).
    virtual void standardErrorBox(const QString &text) = 0;
    // The locale's decimal separator.
    virtual QChar decimalSeparator() const = 0;
    // A question: title "Valvorix", question icon, the buttons "Так" (the default) and "Ні"; true
    // for "Так". Closing the box is "Ні".
    virtual bool question(const QString &text);
};

// The real services: QApplication::beep(), QMessageBox and the system locale.
class QtUiServices : public UiServices {
public:
    void beep() override;
    void plainMessage(const QString &text) override;
    void calcErrorBox(const QString &text) override;
    void standardErrorBox(const QString &text) override;
    QChar decimalSeparator() const override;
};

// The application's title, the caption of the plain message and of the standard error box.
inline constexpr const char *kApplicationTitle = "Valvorix";
inline constexpr const char *kCalcErrorTitle = "Error";

// The text of the standard error box: the error's text with a full stop appended when its last
// character sorts after ".".
QString standardErrorText(const QString &errorText);

// Shortcuts to the registry's services.
void beep();
void plainMessage(const QString &text);
void calcErrorBox(const QString &text);
void standardErrorBox(const QString &errorText); // appends the full stop itself
bool question(const QString &text);
QChar decimalSeparator();
// The separator as the calculation core takes it (a single byte; "." when the locale's is not ASCII).
char decimalSeparatorByte();

} // namespace app
