#pragma once
// Picture scaling by the definitions' `stretch` factors. Sampling is nearest-neighbour, so
// every pixel of a stretched picture is a pixel of the original and the transparent
// magenta stays exact.
#include "document/Bitmap.h"
#include "document/Document.h"

namespace varnox {

// Scales to RoundValue(width * fx) x RoundValue(height * fy), each at least 1.
void StretchPicture(Bitmap& picture, float fx, float fy);

// Scales a strip of `frames` knob frames so that each frame scales as one picture.
void StretchStrip(Bitmap& picture, float fx, float fy, int frames);

// Stretches the pictures (and scales the offsets) of every definition whose stretch differs
// from 1.0.
void ApplyStretch(Document& doc);

}  // namespace varnox
