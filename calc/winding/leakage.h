#pragma once

#include "calc/winding/interleave.h"

// Predicted leakage inductance of a layout, referred to the whole primary.
namespace winding {

// Fortescue's formula as Lee gives it ("Electronic Transformers and Circuits", the leakage page),
// each region at its own mean turn: Ls = Σ_coils μ0·(N1c/n)²/hw·[Σ MLT_k·c'_k/3 + Σ MLT_j·δ'] (H).
double leakageInductance(const Layout &layout);

// The class-B limit: one arm conducts twice the a-a current through its own half of the primary;
// the secondary sections of each coil balance that coil's ampere-turns in their shares. The
// primary section holding the centre tap splits there into two radial sub-regions. Each region of
// bulged thickness t' whose ampere-turns per ampere run from Fa to Fb adds
// (μ0/hw)·MLT·t'·(Fa² + Fa·Fb + Fb²)/3 (the field energy; Ls_B = 2E/I²).
enum class Arm {
    A, // "A": turns from anode A to the centre tap (inner on Ш)
    B, // "B": the centre tap to anode B
};
std::string_view armName(Arm arm);

struct ArmLeakage {
    double ls = 0;     // H, Ls_B of the arm
    double length = 0; // m, the arm's wire length Σ turns·MLT (for its resistance)
};
// n1 is the whole primary's turns; the centre tap is at n1/2 on Ш, at the coil boundary on Г/П.
ArmLeakage armLeakage(const Layout &layout, long long n1, CoreType kind, Arm arm);

} // namespace winding
