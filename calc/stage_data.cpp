#include "calc/stage_data.h"

TStageData &theStageData()
{
    static TStageData stage;
    return stage;
}
