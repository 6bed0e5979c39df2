#pragma once
// The statistics box: what the loaded mixer is made of and an estimate of the memory its
// objects and the page pictures take.
#include <cstdint>
#include <string>
#include <string_view>

#include "document/Document.h"

namespace varnox {

struct PictureExtent {
    int width = 0;
    int height = 0;
};

// The three page bitmaps the window paints from.
struct PagePictureExtents {
    PictureExtent pageBackground;
    PictureExtent viewBackground;
    PictureExtent frameBuffer;
};

// 0 without a picture, else 56 + width * height * 4.
std::uint64_t PictureSize(const Bitmap* picture);
std::uint64_t PictureSize(PictureExtent extent);

// Bytes taken by the document's controls, definitions, labels and help entries.
std::uint64_t ObjectEstimate(const Document& doc);

// Bytes taken by the three page bitmaps.
std::uint64_t PagePictureEstimate(const PagePictureExtents& pictures);

// Pages among the 20 that have a name.
int NamedPageCount(const Document& doc);

// The report, lines ending in CR LF; `language` 1 is Polish, anything else English.
std::string StatisticsText(const Document& doc, std::string_view mixerPath, const PagePictureExtents& pictures,
                           int language);

// The caption of the box: "Varnox 1.18 : Statistics".
std::string StatisticsCaption(int language);

}  // namespace varnox
