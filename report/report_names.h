#pragma once

#include <QString>

// The three file types the report window offers; the file's content is the same for all.
enum class ReportExtension {
    Txt, // "*.txt"
    Doc, // "*.doc"
    Rtf, // "*.rtf"
};

QString extensionText(ReportExtension extension); // ".txt", ".doc", ".rtf"

// The folder in which names are proposed, ending with its separator: "D:\" on Windows; on other
// systems, which have no drive D:, the user's documents folder followed by "/".
QString defaultReportFolder();

// The proposed name of the report file: the folder, "Ламповий підсилювач ", the requested output
// power as typed in TForm1.Edit1, " Вт" and the extension.
QString proposedReportName(const QString &powerText, ReportExtension extension,
                           const QString &folder = defaultReportFolder());

// The worked example's name field at start: the folder, then "ламповий підсилювач 40 Вт.txt"
// (lower-case first letter).
QString exampleReportName(const QString &folder = defaultReportFolder());
