#pragma once

#include "app/form_base.h"

// Results of the transformer calculation: the eleven figures.
class TForm4 : public TFormBase {
    Q_OBJECT

public:
    TForm4();
};
