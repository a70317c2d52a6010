#pragma once

// Writes a rendered picture in the depth the program stores it in.

#include <QImage>
#include <QString>

// Black-on-white 1-bit PNG; every pixel darker than mid-grey becomes black.
bool writeTwoColourPng(const QImage &image, const QString &path);
// 24-bit RGB PNG (no alpha channel).
bool writeTrueColourPng(const QImage &image, const QString &path);
// 32-bit PNG with alpha.
bool writeArgbPng(const QImage &image, const QString &path);
// Progressive colour JPEG (three components, SOF2).
bool writeProgressiveJpeg(const QImage &image, const QString &path, int quality);
// 4-bit BMP with the 16-colour palette given, each pixel mapped to the nearest palette colour.
bool writeSixteenColourBmp(const QImage &image, const QList<QRgb> &palette, const QString &path);

// The 16 colours of the classic display palette (black, maroon, ..., white).
QList<QRgb> classicSixteenColours();
