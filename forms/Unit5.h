#pragma once

#include "app/form_base.h"

// About: the program's name, version and maker.
class TForm5 : public TFormBase {
    Q_OBJECT

public:
    TForm5();

private:
    void Button1Click();
};
