#include "calc/winding/build.h"

#include <algorithm>
#include <cmath>

namespace winding {

std::string_view buildVerdictName(BuildVerdict verdict)
{
    switch (verdict) {
    case BuildVerdict::Fits:
        return "fits";
    case BuildVerdict::Tight:
        return "tight";
    case BuildVerdict::DoesNotFit:
        break;
    }
    return "does-not-fit";
}

double windingWidth(double hCm, double cheekMm, double marginMm)
{
    return 10 * hCm - 2 * cheekMm - 2 * marginMm;
}

double availableBuild(double yCm, double clearanceMm, CoreType kind)
{
    const double room = 10 * yCm - clearanceMm;
    return kind == CoreType::ShShaped ? room : room / 2;
}

long long turnsPerLayer(double lay, double hwMm, double outerMm)
{
    const double perLayer = std::floor(lay * hwMm / outerMm + 1e-9);
    if (!(perLayer >= 1))
        return 0;
    return static_cast<long long>(std::min(perLayer, 1e15));
}

long long layerCount(long long turns, long long perLayer)
{
    return (turns + perLayer - 1) / perLayer;
}

double sectionThickness(long long layers, double outerMm, double interlayerMm)
{
    return static_cast<double>(layers) * outerMm + static_cast<double>(layers - 1) * interlayerMm;
}

bool isPartialLayer(long long turns, long long perLayer)
{
    return 2 * turns < perLayer;
}

InterfaceInsulation interfaceInsulation(double ea, double uaMin, double sheetMm, double sheetKv, int minSheets,
                                        double wrapMinMm)
{
    InterfaceInsulation ins;
    ins.peakVoltage = 2 * ea - uaMin;
    ins.testVoltage = 2 * ins.peakVoltage + 1000;
    const double byVoltage = std::ceil(ins.testVoltage / (1000 * sheetKv) - 1e-9);
    ins.sheets = std::max<long long>(minSheets, byVoltage > 0 ? static_cast<long long>(byVoltage) : 0);
    ins.thickness = static_cast<double>(ins.sheets) * sheetMm;
    ins.outerWrap = std::max(wrapMinMm, ins.thickness);
    return ins;
}

double coilBuild(double tubeMm, double bulge, double sumSectionsMm, int interfaces, double interfaceMm, double wrapMm)
{
    return tubeMm + bulge * (sumSectionsMm + interfaces * interfaceMm) + wrapMm;
}

BuildVerdict judgeBuild(double ratio, double fitsRatio)
{
    if (ratio <= fitsRatio)
        return BuildVerdict::Fits;
    if (ratio <= 1.0)
        return BuildVerdict::Tight;
    return BuildVerdict::DoesNotFit;
}

} // namespace winding
