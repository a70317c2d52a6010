#pragma once

#include "app/form_base.h"

// Report text and saving it to a file.
class TForm6 : public TFormBase {
    Q_OBJECT

public:
    TForm6();
};
