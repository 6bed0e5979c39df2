#pragma once

namespace varnox {

// Limits a position to 0..FullScale.
int ClampToFullScale(int value);

}  // namespace varnox
