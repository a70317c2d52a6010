#pragma once

#include "calc/tube/tube_model.h"
#include "present/plot_content.h"

#include <optional>
#include <string>
#include <vector>

// What the tube model's charts show, without drawing them (plots/tube_charts.h draws them): the
// family of anode curves with the load line, the points and the dynamic path; one cycle of the
// push-pull stage; the harmonics; the drive sweep. The curves window, the analysis sheet's tube page
// and valvorix-calc --plot-curves all draw the curves from tubeCurvesPlot().
namespace present {

// What a line of the tube's charts stands for, which decides its pen.
enum class TubeLine {
    Family,     // an anode curve of the family (Ug1 = 0, −s, −2s, …)
    Bias,       // the curve of the bias Uc1 (the method's b)
    HalfBias,   // the curve of Uc1/2 (the method's Iz)
    Hyperbola,  // Ua · I = Pa max
    LoadLine,   // the load line for Raa through a and b
    Dynamic,    // the simulated (Ua1, I1) path over a cycle
    Arm1,       // arm 1's anode current over a cycle
    Arm2,       // arm 2's
    Output,     // the anode-to-anode voltage over a cycle
    Power,      // P against the drive
    Distortion, // THD against the drive
    Measured    // points read off a sheet, drawn as marks without a line
};

struct TubeCurve {
    std::string name;
    std::vector<PlotPoint> points;
    TubeLine line = TubeLine::Family;
    bool inLegend = true;
    bool rightAxis = false; // on the second value axis (the output voltage, THD)
};

struct TubeCurvesPlot {
    std::string title;          // "Анодні характеристики EL34 (модель)": the SVG's title
    std::string xTitle, yTitle; // "Ua, В", "I, мА"
    double xMax = 0, yMax = 0;  // the axes' ends
    std::vector<TubeCurve> curves;
    std::vector<PlotMark> labels; // each family curve's Ug1, as a note at its right end
    std::vector<PlotMark> marks;  // a, b, Iz with their figures
};

// The family of the analysis' connection (its curves must have been asked for), the curves of Uc1
// and Uc1/2, the Pa max hyperbola (when `paMax` is above 0, W), the load line across the plot, the
// points a, b and Iz with their figures, and the dynamic path of the simulation; Ua in V, I in mA.
// An analysis without a model or without curves gives a plot without lines.
TubeCurvesPlot tubeCurvesPlot(const tube::TubeAnalysis &analysis, std::optional<double> paMax, char separator);

// A chart of one or two value axes against one axis: the cycle (θ in degrees; the anode currents
// in mA left, the output in V right) and the drive sweep (drive in %; P in W left, THD in % right).
struct TwoAxisPlot {
    std::string xTitle, yTitle, y2Title;
    double xMin = 0, xMax = 0;
    std::vector<TubeCurve> curves;
};

// One cycle of the simulation: both tubes' anode currents (arm 2 half a cycle after arm 1) and the
// anode-to-anode voltage 2v; no curves when the simulation has no cycle.
TwoAxisPlot tubeCyclePlot(const tube::TubeAnalysis &analysis, char separator);
// P and THD against the drive, 5 … 100 %, the way a data sheet prints them.
TwoAxisPlot driveSweepPlot(const tube::TubeAnalysis &analysis, char separator);

// The harmonics 2 … 9 in dB below the fundamental, as bars; a harmonic too small to show (the even
// ones of the balanced pair) has none and is named in the note.
struct HarmonicsPlot {
    std::string xTitle, yTitle;
    std::vector<std::string> categories; // "2", "3", … "9"
    std::vector<std::optional<double>> db;
    double yBottom = -100; // the axis' end below the smallest bar, a multiple of 20 dB
    std::string note; // "парні гармоніки однакових ламп взаємно знищуються"
};
HarmonicsPlot harmonicsPlot(const tube::TubeAnalysis &analysis, char separator);

} // namespace present
