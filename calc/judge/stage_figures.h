#pragma once

#include "calc/transformer.h"

// The method's own figures of a stage and a core, computed the way the transformer calculation
// computes them, so that a transformer judged against the stage meets the same numbers the
// calculation would have used.
namespace judge {

// Anode-to-anode load the stage needs, Ω: Raa = 4·(Ea − UaMin)/((IaMax − IaMin)/1000 · M), with
// Ea, UaMin in V, IaMax, IaMin in mA per tube and M tubes per arm. Throws CalcError when the
// arithmetic fails (IaMax = IaMin, M = 0).
double stageRaa(double ea, double uaMin, double iaMaxMa, double iaMinMa, double m);

// Mean magnetic path of the core, cm: Ш 2(y + h) + 3.14·a/2; Г/П 2(y + h) + 3.14·a (a, y, h in cm;
// 3.14 is the method's own value of π).
double magneticPath(double aCm, double yCm, double hCm, CoreType kind);

// Mean length of one turn, cm: Ш 2(a + b) + 3.14·y; Г/П 2(a + b) + 3.14·y/2.
double meanTurnLength(double aCm, double bCm, double yCm, CoreType kind);

// The method's required primary inductance for the lower band edge, H: 0.21·Raa/Flow.
double requiredL1(double raa, double fLow);
// The method's required leakage inductance for the upper band edge, H: 0.12·(Raa + Ri)/Fhigh.
double requiredLs(double raa, double ri, double fHigh);

} // namespace judge
