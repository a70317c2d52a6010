#pragma once

// The program's pictures: which file each one is, its exact size in pixels and how it is stored.
// The build's picture generator, the loading functions and the tests all read this one table.

#include <array>
#include <cstddef>
#include <string_view>

enum class Picture {
    TheoryPage1,      // TForm18, page 1
    TheoryPage2,      // TForm18, page 2
    TheoryPage3,      // TForm18, page 3
    TheoryPage4,      // TForm18, page 4
    TheoryPage5,      // TForm18, page 5
    TheoryPage6,      // TForm18, page 6
    Ultralinear,      // TForm21, simplified schematic with ultralinear output
    Remarks,          // TFrame24 in TForm10, the tall remarks page
    ExampleSchematic, // TForm22, a complete amplifier
    CoreShapeE,       // TForm3 left, E-shaped core
    CoreShapeLU,      // TForm3 right, L- or U-shaped core
    AboutEmblem,      // TForm5, the maker's emblem
    HubPhoto,         // TForm14, the hub's portrait picture
    Splash,           // TZast, the splash picture
    ProgramIcon,      // the program's 32 x 32 icon
    HandbookGlyph,    // TForm1.BitBtn1, the handbook button's glyph
};

// How a picture is stored in the program.
enum class PictureDepth {
    TwoColour,       // 1 bit per pixel, black on white (PNG)
    TrueColour,      // 24 bits per pixel (PNG, colour type RGB)
    ProgressiveJpeg, // progressive colour JPEG, three components
    IconArgb,        // 32 bits per pixel with alpha (PNG)
    SixteenColour,   // 4 bits per pixel, 16-colour palette (BMP)
};

struct PictureInfo {
    Picture id;
    std::string_view file; // name inside the resource folder
    int width;             // px
    int height;            // px
    PictureDepth depth;
};

inline constexpr std::array<PictureInfo, 16> kPictureTable{{
    {Picture::TheoryPage1, "theory_page1.png", 502, 400, PictureDepth::TwoColour},
    {Picture::TheoryPage2, "theory_page2.png", 519, 371, PictureDepth::TwoColour},
    {Picture::TheoryPage3, "theory_page3.png", 507, 412, PictureDepth::TwoColour},
    {Picture::TheoryPage4, "theory_page4.png", 489, 411, PictureDepth::TwoColour},
    {Picture::TheoryPage5, "theory_page5.png", 471, 399, PictureDepth::TwoColour},
    {Picture::TheoryPage6, "theory_page6.png", 477, 157, PictureDepth::TwoColour},
    {Picture::Ultralinear, "ultralinear.png", 415, 318, PictureDepth::TrueColour},
    {Picture::Remarks, "remarks.png", 654, 2500, PictureDepth::TwoColour},
    {Picture::ExampleSchematic, "example_schematic.jpg", 535, 473, PictureDepth::ProgressiveJpeg},
    {Picture::CoreShapeE, "core_e.png", 363, 305, PictureDepth::TrueColour},
    {Picture::CoreShapeLU, "core_lu.png", 333, 229, PictureDepth::TrueColour},
    {Picture::AboutEmblem, "emblem.png", 121, 114, PictureDepth::TrueColour},
    {Picture::HubPhoto, "hub_photo.png", 699, 402, PictureDepth::TrueColour},
    {Picture::Splash, "splash.png", 401, 265, PictureDepth::TrueColour},
    {Picture::ProgramIcon, "program_icon.png", 32, 32, PictureDepth::IconArgb},
    {Picture::HandbookGlyph, "handbook_glyph.bmp", 32, 32, PictureDepth::SixteenColour},
}};

constexpr bool pictureTableInEnumOrder()
{
    for (std::size_t i = 0; i < kPictureTable.size(); ++i)
        if (static_cast<std::size_t>(kPictureTable[i].id) != i)
            return false;
    return true;
}
static_assert(pictureTableInEnumOrder(), "kPictureTable must list the pictures in the order of enum Picture");

constexpr const PictureInfo &pictureInfo(Picture p)
{
    return kPictureTable[static_cast<std::size_t>(p)];
}

// The remarks page ends with a rule on this row (0-based); every row below it is white.
inline constexpr int kRemarksLastDrawnRow = 2451;

// The scalable source of the program's icon, embedded beside the 32 x 32 picture.
inline constexpr std::string_view kProgramIconSvgFile = "program_icon.svg";

// The glyph's background colour, which a button shows as transparent.
inline constexpr unsigned kHandbookGlyphBackground = 0xC0C0C0;
