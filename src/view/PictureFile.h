#pragma once
// Decodes picture files (Windows bitmaps and the other formats Qt reads) into our Bitmap.
#include <optional>
#include <string>

#include "document/Bitmap.h"

namespace varnox {

// The picture in `path` as 32-bit pixels, or nothing when it cannot be decoded.
std::optional<Bitmap> LoadPictureFile(const std::string& path);

}  // namespace varnox
