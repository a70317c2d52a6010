#pragma once

#include "app/form_base.h"

// Worked example: results with fixed texts.
class TForm11 : public TFormBase {
    Q_OBJECT

public:
    TForm11();
};
