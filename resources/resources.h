#pragma once

// Makes the embedded pictures available (the resource library is static).
void initValvorixResources();
