#pragma once

// Every entered and computed quantity of the current calculation. One instance lives
// for the whole run (theStageData()); all fields start at 0 and are never reset.
struct TStageData {
    double Pout = 0;        // W, requested output power of one channel
    double Ea = 0;          // V, anode supply voltage
    double Flow = 0;        // Hz, lower band edge
    double Fhigh = 0;       // Hz, upper band edge
    double Rn = 0;          // Ohm, load resistance
    double Kkd = 0;         // %, transformer efficiency typed on the first window
    double KkdTr = 0;       // fraction, transformer efficiency typed on the transformer window
    double M = 0;           // tubes per arm
    double Uc1 = 0;         // V, grid bias with its sign
    double PaMax = 0;       // W, maximum anode dissipation of one tube
    double Ri = 0;          // Ohm, internal resistance of the tube
    double UaMin = 0;       // V, minimum anode voltage
    double IaMax = 0;       // mA, maximum anode current
    double IaMin = 0;       // mA, minimum anode current
    double IaNorm = 0;      // mA, quiescent anode current
    double CoreArea = 0;    // cm^2, required core cross-section
    double PTubeNeeded = 0; // W, power each tube must deliver
    double PTube = 0;       // W, power one tube can deliver
    double Raa = 0;         // Ohm, anode-to-anode load
    double Iz = 0;          // mA, current Iz
    double L1 = 0;          // H, primary inductance
    double Ls = 0;          // H, leakage inductance
    double Ktr = 0;         // turns ratio
    double Lm = 0;          // cm, mean magnetic path length
    double N1 = 0;          // primary turns
    double N2 = 0;          // secondary turns
    double Lw = 0;          // cm, mean length of one turn
    double Rw = 0;          // Ohm, allowed primary winding resistance
    double D1 = 0;          // mm, primary wire diameter
    double D2 = 0;          // mm, secondary wire diameter
    double CoreA = 0;       // cm, core dimension a
    double CoreB = 0;       // cm, core dimension b
    double CoreY = 0;       // cm, core dimension y
    double CoreH = 0;       // cm, core dimension h
    double Kd = 0;          // %, nonlinear distortion
    double Sigma = 0;       // leakage ratio Ls / L1
    double Rk = 0;          // Ohm, cathode resistor
};

// The one record of the running program, shared by the first window's check and the
// transformer calculation.
TStageData &theStageData();
