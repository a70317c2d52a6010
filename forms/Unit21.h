#pragma once

#include "app/form_base.h"

// Ultralinear output schematic.
class TForm21 : public TFormBase {
    Q_OBJECT

public:
    TForm21();

private:
    void Button1Click();
};
