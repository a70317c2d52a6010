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

// A font of `family` whose character cell is `pixelSize` pixels high.
QFont designFont(const QString &family, int pixelSize, FontWeight weight = FontWeight::Regular);

// Registers the stand-ins for the design families; called once before any window is built.
void registerFontSubstitutes();

} // namespace app
