#pragma once

#include "app/form_base.h"

// Remarks on the earlier stages; built anew by the help hub on each press.
class TForm10 : public TFormBase {
    Q_OBJECT

public:
    TForm10();
    void FormClose() override;

private:
    void Button1Click();
};
