#pragma once

// The decimal separator of the user's locale, the one the program's windows read and write
// numbers with: ',' or '.' (a locale with any other separator gets '.').
char systemDecimalSeparator();
