#pragma once

class TFormBase;

// Builds the window "Оцінка готового трансформатора", hidden and registered; the caller owns it.
// The hub reaches the window only through this function, so the window may live in a module
// loaded on demand.
TFormBase *createTransformerJudge();
