#pragma once

#include "app/form_base.h"

// Core type choice: Ш-shaped, or Г- or П-shaped core.
class TForm19 : public TFormBase {
    Q_OBJECT

public:
    TForm19();

private:
    void Button1Click();
};
