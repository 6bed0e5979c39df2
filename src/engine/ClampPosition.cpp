/*
 * Limits a position to 0..FullScale, the range every control value uses.
 */
#include "engine/ClampPosition.h"

#include "document/Document.h"

namespace varnox {

int ClampToFullScale(int value) {
    if (value < 0) return 0;
    if (value > FullScale) return FullScale;
    return value;
}

}  // namespace varnox
