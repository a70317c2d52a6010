#pragma once

#include "app/form_base.h"

// Results of the transformer calculation: the eleven figures.
class TForm4 : public TFormBase {
    Q_OBJECT

public:
    TForm4();

    // "Зберегти дані в файл": the report action. Shows the report window, hides this one and
    // writes the report into the report window's memo.
    void Button3Click();
};
