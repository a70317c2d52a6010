#pragma once

#include "calc/transformer.h"

#include <string_view>

// The layer-by-layer build of a coil against the room of the core window (standard practice of
// layer-wound transformers: turns per layer from the winding width and the wire's outer
// diameter, whole layers, interlayer sheets, interface insulation, bulge, bobbin tube and wrap).
namespace winding {

enum class BuildVerdict {
    Fits,       // build / room ≤ fitsRatio (0.90)
    Tight,      // ≤ 1.00: goes in only when wound as carefully as assumed
    DoesNotFit, // above 1.00, or an invalid scheme
};
std::string_view buildVerdictName(BuildVerdict verdict); // "fits", "tight", "does-not-fit"

// Winding width (traverse) between the cheeks and margins, mm: hw = 10·h − 2·cheek − 2·margin,
// h in cm, cheek and margin in mm.
double windingWidth(double hCm, double cheekMm, double marginMm);

// Radial room per coil, mm: Ш 10·y − clearance; Г/П (10·y − clearance)/2 (two coils share the
// window). y in cm, clearance in mm.
double availableBuild(double yCm, double clearanceMm, CoreType kind);

// Whole turns per layer: ⌊lay·hw/dO + 10⁻⁹⌋; hw and the outer diameter dO in mm.
long long turnsPerLayer(double lay, double hwMm, double outerMm);

// Layers of a section of `turns` (≥ 1) at `perLayer` (≥ 1) turns per layer: ⌈turns/perLayer⌉; a
// partial last layer counts full.
long long layerCount(long long turns, long long perLayer);

// Radial build of a section, mm: c = L·dO + (L − 1)·interlayer.
double sectionThickness(long long layers, double outerMm, double interlayerMm);

// A partial section: fewer than half a layer of turns (it does not span the winding width).
bool isPartialLayer(long long turns, long long perLayer);

// The primary–secondary interface insulation by the withstand rule "twice the working voltage
// plus 1000 V" (standard practice): the anode peak Upk = 2·Ea − UaMin (V), Utest = 2·Upk + 1000 V,
// sheets = max(minSheets, ⌈Utest/(1000·sheetKv) − 10⁻⁹⌉), δ = sheets·sheet (mm), the outer wrap
// max(wrapMin, δ) (mm).
struct InterfaceInsulation {
    double peakVoltage = 0; // V
    double testVoltage = 0; // V
    long long sheets = 0;
    double thickness = 0; // mm, δ
    double outerWrap = 0; // mm
};
InterfaceInsulation interfaceInsulation(double ea, double uaMin, double sheetMm, double sheetKv, int minSheets,
                                        double wrapMinMm);

// Total build of a coil, mm: tube + bulge·(Σc + n·δ) + wrap.
double coilBuild(double tubeMm, double bulge, double sumSectionsMm, int interfaces, double interfaceMm, double wrapMm);

// The verdict of build/room: fits ≤ fitsRatio, tight ≤ 1.00, else does not fit.
BuildVerdict judgeBuild(double ratio, double fitsRatio);

} // namespace winding
