#pragma once

#include <QFont>
#include <QString>

namespace app {

// Fonts are asked for by the family names the windows were designed with ("MS Sans Serif",
// "System", "Arial", "Palatino Linotype"); where a family is not installed, a metric-compatible
// one with Cyrillic letters stands in for it (see registerFontSubstitutes()).
enum class FontWeight { Regular, Bold };

// The design's families; every window names its fonts by these.
inline constexpr const char *kMsSansSerif = "MS Sans Serif";
inline constexpr const char *kSystem = "System";
inline constexpr const char *kArial = "Arial";
inline constexpr const char *kPalatinoLinotype = "Palatino Linotype";

// The analysis charts, the PDF sheet and the SVG plot: a family with Cyrillic letters that the
// program's packages install, named as such in the SVG (with the generic family after it).
inline constexpr const char *kChartFamily = "DejaVu Sans";
inline constexpr const char *kChartGenericFamily = "sans-serif";

// A font of `family` whose character cell is `pixelSize` pixels high.
QFont designFont(const QString &family, int pixelSize, FontWeight weight = FontWeight::Regular);

// Registers the stand-ins for the design families; called once before any window is built.
void registerFontSubstitutes();

} // namespace app
