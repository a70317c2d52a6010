#include "resources/resources.h"

#include <QFile>
#include <QImageReader>
#include <QtDebug>

#include <utility>

void initValvorixResources()
{
    Q_INIT_RESOURCE(valvorix_pictures);
}

QString picturePath(Picture picture)
{
    const std::string_view file = pictureInfo(picture).file;
    return QStringLiteral(":/pictures/") + QString::fromLatin1(file.data(), static_cast<qsizetype>(file.size()));
}

QByteArray pictureBytes(Picture picture)
{
    QFile file(picturePath(picture));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

namespace {

QImage::Format decodedFormat(PictureDepth depth)
{
    switch (depth) {
    case PictureDepth::TwoColour:
        return QImage::Format_Mono;
    case PictureDepth::TrueColour:
    case PictureDepth::ProgressiveJpeg:
        return QImage::Format_RGB888;
    case PictureDepth::SixteenColour:
        return QImage::Format_Indexed8;
    case PictureDepth::IconArgb:
        return QImage::Format_ARGB32;
    }
    return QImage::Format_Invalid;
}

// A reader for a picture of ours, told its format by the file's suffix and looking no further: a
// reader left to detect the format asks every image plugin installed, loading each of them, even
// for a PNG that Qt itself decodes.
void prepareReader(QImageReader &reader, Picture picture)
{
    const QString path = picturePath(picture);
    reader.setFileName(path);
    reader.setFormat(path.section(QLatin1Char('.'), -1).toLatin1());
    reader.setAutoDetectImageFormat(false);
}

} // namespace

QImage loadPicture(Picture picture)
{
    const PictureInfo &info = pictureInfo(picture);
    QImageReader reader;
    prepareReader(reader, picture);
    QImage image = reader.read();
    if (image.isNull()) {
        qWarning().noquote() << "Valvorix: cannot decode" << picturePath(picture) << "-" << reader.errorString();
        return {};
    }
    const QImage::Format wanted = decodedFormat(info.depth);
    // A 16-colour BMP already decodes to an 8-bit index with its own palette; converting would lose the palette.
    if (image.format() != wanted && !(wanted == QImage::Format_Indexed8 && image.colorCount() > 0))
        image = image.convertToFormat(wanted, Qt::ThresholdDither | Qt::AvoidDither);
    return image;
}

QPixmap loadPixmap(Picture picture)
{
    // On screen the decoder's own format is the right one: converting to the stored depth first,
    // as loadPicture() does, would only be undone by the pixmap (24-bit pictures decode as 32-bit).
    QImageReader reader;
    prepareReader(reader, picture);
    QImage image = reader.read();
    if (image.isNull()) {
        qWarning().noquote() << "Valvorix: cannot decode" << picturePath(picture) << "-" << reader.errorString();
        return {};
    }
    // Handed over, not copied: the pixmap takes the decoded pixels where it can.
    return QPixmap::fromImage(std::move(image));
}

QIcon programIcon()
{
    QIcon icon(QStringLiteral(":/pictures/") +
               QString::fromLatin1(kProgramIconSvgFile.data(), static_cast<qsizetype>(kProgramIconSvgFile.size())));
    icon.addPixmap(loadPixmap(Picture::ProgramIcon));
    return icon;
}

QPixmap handbookGlyphPixmap()
{
    QImage glyph = loadPicture(Picture::HandbookGlyph).convertToFormat(QImage::Format_ARGB32);
    const QRgb background = 0xFF000000u | kHandbookGlyphBackground;
    for (int y = 0; y < glyph.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(glyph.scanLine(y));
        for (int x = 0; x < glyph.width(); ++x)
            if (line[x] == background)
                line[x] = qRgba(0, 0, 0, 0);
    }
    return QPixmap::fromImage(glyph);
}
