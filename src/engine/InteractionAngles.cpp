/*
 * Turns mouse offsets into angles in degrees. DragAngle measures clockwise from straight down and
 * is unwrapped past 0 and 360. CompassAngle measures clockwise from straight up.
 */
#include "engine/InteractionAngles.h"

#include <cmath>

namespace varnox {
namespace {

constexpr double kDegreesPerRadian = 180.0 / 3.14159265358979323846;

// 360 - atan2(dx, dy) in degrees, with atan2 taken into 0..360 first.
float ClockwiseFromDown(int dx, int dy) {
    float d = static_cast<float>(std::atan2(static_cast<double>(dx), static_cast<double>(dy)) * kDegreesPerRadian);
    if (d < 0.0f) d += 360.0f;
    return 360.0f - d;
}

}  // namespace

float DragAngle(int dx, int dy, float previous) {
    if (dy == 0) return 0.0f;
    float a = ClockwiseFromDown(dx, dy);
    // A previous angle below 90 and a new one above 180 means the drag crossed zero, so 350
    // becomes -10 and the motion stays continuous.
    if (previous < 90.0f && a > 180.0f) a -= 360.0f;
    if (previous > 270.0f && a < 180.0f) a += 360.0f;
    return a;
}

float CompassAngle(int dx, int dy) {
    if (dx == 0 && dy == 0) return 180.0f;
    // Subtracting 180 moves the zero from down to up: straight down becomes 360 - 180 = 180.
    float a = ClockwiseFromDown(dx, dy) - 180.0f;
    if (a < 0.0f) a += 360.0f;
    return a;
}

}  // namespace varnox
