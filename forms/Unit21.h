#pragma once

#include "app/form_base.h"

// Ultralinear output schematic, opened from the first theory page.
class TForm21 : public TFormBase {
    Q_OBJECT

public:
    TForm21();

private:
    void Button1Click();
};
