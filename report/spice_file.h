#pragma once

#include <QString>

#include <string_view>

// Saving a SPICE netlist (calc/spice/) the way the report and the sheets are saved, and the names
// the windows propose for it, beside their sheets'.

// The analysis window's proposed name: the folder, "Ламповий підсилювач ", the requested output
// power as typed, " Вт, трансформатор.cir".
QString proposedSpiceName(const QString &powerText, const QString &folder);

// The judge's window's: the folder, "Оцінка трансформатора ", the primary's turns as typed and " вит",
// ".cir".
QString proposedJudgeSpiceName(const QString &turnsText, const QString &folder);

// Why the named file could not be written, in the words of every saved file (fileWriteErrorText()):
// "Не вдалося записати файл «…»: теки «…» немає".
QString spiceWriteErrorText(const QString &fileName);

// Writes the netlist's text (UTF-8, as calc/spice/ gives it) into the named file through
// saveFileBytes(): a temporary file beside the named one replaces it only when completely written.
// Throws ReportError with spiceWriteErrorText(), or the SaveRefusedError of saving (another
// user's link, a FIFO or a device) with its own reason.
void saveSpiceFile(const QString &fileName, std::string_view netlist);
