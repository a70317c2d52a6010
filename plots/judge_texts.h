#pragma once

#include "calc/judge/judge.h"
#include "plots/analysis_texts.h"

#include <QList>
#include <QString>

// The judgement of a transformer in words and figures, as its window and its sheet show them.
namespace plots {

// How a verdict line is coloured: the analysis window's green and red, and amber for "near" and
// "tight".
enum class Tone { Good, Caution, Bad };
QString toneColour(Tone tone); // "#176b2c", "#a86400", "#b01010"

struct VerdictLine {
    QString name; // the line's object name in the window: LoadVerdict, PowerVerdict, BandVerdict, CopperVerdict,
                  // BuildVerdict
    QString text;
    Tone tone = Tone::Bad;
};

// One line per requirement (load, power at Flow, band, copper loss), then the build check.
QList<VerdictLine> judgeVerdicts(const judge::Judgement &j, char separator);

// The taps: turns, ratio, Raa with the loudspeaker, the loudspeaker the stage's Raa needs.
QList<FigureLine> tapFigures(const judge::Judgement &j, char separator);
// L1, Ls, C (measured or predicted), the winding resistances, copper loss and efficiency, the flux
// figures, the response's corners; the interleaved scheme's too when the interleave is unknown.
QList<FigureLine> judgeFigures(const judge::Judgement &j, char separator);

} // namespace plots
