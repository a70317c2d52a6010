#pragma once

#include "app/form_base.h"

// Asks whether an existing report file may be replaced.
class TForm20 : public TFormBase {
    Q_OBJECT

public:
    TForm20();
};
