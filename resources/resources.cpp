#include "resources/resources.h"

void initValvorixResources() {}
