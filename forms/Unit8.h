#pragma once

#include "app/form_base.h"

// Worked example: stage data with fixed texts.
class TForm8 : public TFormBase {
    Q_OBJECT

public:
    TForm8();
};
