#pragma once

#include "app/form_base.h"

// Worked example: saving its fixed report.
class TForm12 : public TFormBase {
    Q_OBJECT

public:
    TForm12();
};
