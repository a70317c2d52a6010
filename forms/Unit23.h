#pragma once

#include "app/form_base.h"

#include <QStringList>

// How to connect the tube handbook: eight fixed lines and "Close".
class TForm23 : public TFormBase {
    Q_OBJECT

public:
    TForm23();

    // The eight lines of ListBox1, in their order.
    static QStringList listLines();

private:
    void Button1Click();
};
