#include "calc/winding/copper.h"

#include <cmath>
#include <numbers>

namespace winding {

double wireResistance20(double rho20, double lengthM, double dMm)
{
    return rho20 * lengthM / (std::numbers::pi * dMm * dMm / 4);
}

double sectionResistance20(double rho20, long long turns, double mltM, double dMm)
{
    return rho20 * static_cast<double>(turns) * mltM / (std::numbers::pi * dMm * dMm / 4);
}

double hotResistance(double r20, double alpha, double temperature)
{
    return r20 * (1 + alpha * (temperature - 20));
}

double secondaryCurrentRms(double pOut, double rn)
{
    return std::sqrt(pOut / rn);
}

double primaryCurrentAa(double i2, long long n1, long long n2)
{
    return i2 * static_cast<double>(n2) / static_cast<double>(n1);
}

CopperLoss copperLoss(AmpClass ampClass, double r1, double r2, double iaa, double i2, double m, double iaNormMa,
                      double iaMinMa, double pOut)
{
    CopperLoss loss;
    const double idle = m * iaNormMa / 1000;
    double signal1 = 0;
    if (ampClass == AmpClass::A) {
        loss.primary = r1 * (iaa * iaa + idle * idle);
        signal1 = r1 * iaa * iaa;
    } else {
        const double floor = m * iaMinMa / 1000;
        loss.primary = r1 * (2 * iaa * iaa + (4 * std::sqrt(2.0) / std::numbers::pi) * floor * iaa + floor * floor);
        signal1 = 2 * r1 * iaa * iaa;
    }
    loss.secondary = r2 * i2 * i2;
    loss.idle = r1 * idle * idle;
    loss.total = loss.primary + loss.secondary;
    loss.signal = signal1 + loss.secondary;
    loss.efficiency = pOut / (pOut + loss.signal);
    return loss;
}

} // namespace winding
