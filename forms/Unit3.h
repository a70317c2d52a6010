#pragma once

#include "app/form_base.h"

// Core shapes: pictures of the two core types and their dimensions.
class TForm3 : public TFormBase {
    Q_OBJECT

public:
    TForm3();

private:
    void Button1Click();
};
