#pragma once

#include "app/form_base.h"

// Theory pages; built anew by the help hub on each press.
class TForm18 : public TFormBase {
    Q_OBJECT

public:
    TForm18();
    void FormClose() override;

private:
    void Button1Click();
};
