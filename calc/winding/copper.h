#pragma once

#include "calc/winding/options.h"

// Winding resistances at the working temperature and the copper loss in class A or AB.
namespace winding {

// Resistance at 20 °C of `lengthM` m of copper of diameter `dMm` mm: ρ20·ℓ/(π·d²/4), ρ20 in
// Ω·mm²/m.
double wireResistance20(double rho20, double lengthM, double dMm);
// Parallel sections of n2 turns each: 1/R = Σ (π·d_i²/4)/(ρ20·n2·MLT_i); d_i in mm, MLT_i in m.
// Returns the resistance of one section alone (one term).
double sectionResistance20(double rho20, long long turns, double mltM, double dMm);
// R = R20·(1 + α·(T − 20)), T in °C, α in 1/K.
double hotResistance(double r20, double alpha, double temperature);

// Secondary current at the requested output: I2 = √(Pout/Rn) (A); the a-a equivalent primary
// current Iaa = I2·n2/n1 (A).
double secondaryCurrentRms(double pOut, double rn);
double primaryCurrentAa(double i2, long long n1, long long n2);

struct CopperLoss {
    double primary = 0;    // W, heating loss of the primary
    double secondary = 0;  // W
    double idle = 0;       // W, R1·I0², information
    double total = 0;      // W, primary + secondary
    double signal = 0;     // W, the signal's loss: R1·Iaa² (A) or 2·R1·Iaa² (AB), plus the secondary
    double efficiency = 0; // Pout/(Pout + signal), core loss neglected
};

// Class A: both halves carry I0 ± Iaa, P1 = R1·(Iaa² + I0²), I0 = M·IaNorm/1000.
// Class AB/B: each half conducts a half-sine of peak 2√2·Iaa on the floor If = M·IaMin/1000:
// P1 = R1·(2·Iaa² + (4√2/π)·If·Iaa + If²). Secondary P2 = R2·I2². Resistances hot (Ω), currents
// in A, IaNorm and IaMin in mA per tube, M tubes per arm, Pout in W.
CopperLoss copperLoss(AmpClass ampClass, double r1, double r2, double iaa, double i2, double m, double iaNormMa,
                      double iaMinMa, double pOut);

} // namespace winding
