#pragma once

// Primary inductance of the wound primary.
namespace winding {

// L1 = μ0·μ_eff·n1²·(a·b·10⁻⁴)/(Lm·10⁻²) (H): a gapless core of gross section a × b (cm) and mean
// magnetic path Lm (cm), as the method's turns formula takes it.
double primaryInductance(double muEff, double n1, double aCm, double bCm, double lmCm);

} // namespace winding
