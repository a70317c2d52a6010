#pragma once

#include "app/form_base.h"

// Example schematic: a complete amplifier; built anew by the help hub on each press.
class TForm22 : public TFormBase {
    Q_OBJECT

public:
    TForm22();
    void FormClose() override;

private:
    void Button1Click();
};
