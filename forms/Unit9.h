#pragma once

#include "app/form_base.h"

// Worked example: transformer data with fixed texts.
class TForm9 : public TFormBase {
    Q_OBJECT

public:
    TForm9();
};
