#pragma once

#include "app/form_base.h"

// How to connect the tube handbook.
class TForm23 : public TFormBase {
    Q_OBJECT

public:
    TForm23();

private:
    void Button1Click();
};
