#include "cli/analysis_text.h"

#include "cli/json_writer.h"

namespace {

// A figure with ten significant digits and the user's decimal separator.
std::string figure(double value, char separator)
{
    std::string text;
    appendJsonNumber10(text, value);
    for (char &c : text)
        if (c == '.')
            c = separator;
    return text;
}

std::string point(const char *name, const analysis::OperatingPoint &p, char separator)
{
    return std::string(name) + " (" + figure(p.ua, separator) + " В; " + figure(p.ia, separator) + " мА)";
}

std::string winding(const char *title, const char *index, const analysis::Winding &w, char separator)
{
    std::string line = std::string("  ") + title + ": n" + index + " = " + std::to_string(w.turns) + ", d" + index +
                       " = " + figure(w.d, separator) + " мм, ";
    if (w.wire)
        line += "дріт " + figure(w.wire->nominal, separator) + " мм (з емаллю до " +
                figure(w.wire->maxOuter, separator) + " мм)";
    else
        line += "дроту такого діаметра немає в таблиці";
    line += ", AWG " + std::to_string(w.awg) + ", довжина " + figure(w.length, separator) +
            " м, R = " + figure(w.resistance, separator) + " Ом\n";
    return line;
}

} // namespace

std::string analysisSummary(const analysis::DesignAnalysis &a, char separator)
{
    const analysis::LoadLine &load = a.loadLine;
    std::string out = "Аналіз:\n";
    out += "  Навантажувальна пряма: " + point("a", load.a, separator) + ", " + point("b", load.b, separator) + ", " +
           point("Q", load.quiescent, separator) + "; Pa max = " + figure(load.paMax, separator) + " Вт\n";
    out += "  Rs, Ом = " + figure(a.model.rs, separator) + '\n';
    out += "  fL (−3 дБ), Гц = " + figure(a.fL, separator) + '\n';
    out += "  fH (−3 дБ), Гц = " + figure(a.fH, separator) + '\n';
    out += winding("Первинна обмотка", "1", a.primary, separator);
    out += winding("Вторинна обмотка", "2", a.secondary, separator);
    out += "  Заповнення вікна = " + figure(a.core.fill, separator) + " — " +
           std::string(analysis::verdictText(a.core.fillVerdict)) + '\n';
    out += "  Bmax на Fнижн, Тл = " + figure(a.core.bPeak, separator) + " — " +
           std::string(analysis::verdictText(a.core.fluxVerdict)) + '\n';
    out += "  Втрати в міді, Вт = " + figure(a.copperLoss, separator) + '\n';
    return out;
}
