// Build-time tool: draws every picture of the program at its exact size and writes it in the depth the
// program stores it in. Usage: valvorix_picgen <output folder> <folder of the SVG sources>

#include "image_files.h"
#include "pictures.h"
#include "resources/picture_table.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>

namespace {

QString fileName(std::string_view name)
{
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

QImage render(const PictureInfo &info, const QDir &svgDir)
{
    const QSize size(info.width, info.height);
    switch (info.id) {
    case Picture::TheoryPage1:
        return renderTheoryPage(1, size);
    case Picture::TheoryPage2:
        return renderTheoryPage(2, size);
    case Picture::TheoryPage3:
        return renderTheoryPage(3, size);
    case Picture::TheoryPage4:
        return renderTheoryPage(4, size);
    case Picture::TheoryPage5:
        return renderTheoryPage(5, size);
    case Picture::TheoryPage6:
        return renderTheoryPage(6, size);
    case Picture::Ultralinear:
        return renderUltralinearSchematic(size);
    case Picture::Remarks:
        return renderRemarksPage(size);
    case Picture::ExampleSchematic:
        return renderExampleSchematic(size);
    case Picture::CoreShapeE:
        return renderCoreShapeE(size);
    case Picture::CoreShapeLU:
        return renderCoreShapeLU(size);
    case Picture::AboutEmblem:
        return renderAboutEmblem(size);
    case Picture::HubPhoto:
        return renderHubPhoto(size);
    case Picture::Splash:
        return renderSplash(size);
    case Picture::ProgramIcon:
        return renderSvg(svgDir.filePath(fileName(kProgramIconSvgFile)), size);
    case Picture::HandbookGlyph:
        // Drawn without antialiasing, in the sixteen colours only, on the background the button makes transparent.
        return renderSvg(svgDir.filePath(QStringLiteral("handbook_glyph.svg")), size,
                         QColor(QRgb(kHandbookGlyphBackground)), false);
    }
    return {};
}

bool write(const PictureInfo &info, const QImage &image, const QString &path)
{
    switch (info.depth) {
    case PictureDepth::TwoColour:
        return writeTwoColourPng(image, path);
    case PictureDepth::TrueColour:
        return writeTrueColourPng(image, path);
    case PictureDepth::ProgressiveJpeg:
        return writeProgressiveJpeg(image, path, 92);
    case PictureDepth::IconArgb:
        return writeArgbPng(image, path);
    case PictureDepth::SixteenColour:
        return writeSixteenColourBmp(image, classicSixteenColours(), path);
    }
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: valvorix_picgen <output folder> <svg folder>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const QDir svgDir(QString::fromLocal8Bit(argv[2]));
    if (!out.mkpath(QStringLiteral(".")))
        return 1;
    int failures = 0;
    for (const PictureInfo &info : kPictureTable) {
        const QString path = out.filePath(fileName(info.file));
        const QImage image = render(info, svgDir);
        if (image.size() != QSize(info.width, info.height)) {
            std::fprintf(stderr, "%s: drawn at the wrong size\n", qPrintable(path));
            ++failures;
            continue;
        }
        if (!write(info, image, path)) {
            std::fprintf(stderr, "%s: cannot write\n", qPrintable(path));
            ++failures;
        }
    }
    // The icon's scalable drawing goes into the resources as it is.
    const QString svgTarget = out.filePath(fileName(kProgramIconSvgFile));
    QFile::remove(svgTarget);
    if (!QFile::copy(svgDir.filePath(fileName(kProgramIconSvgFile)), svgTarget))
        ++failures;
    return failures == 0 ? 0 : 1;
}
