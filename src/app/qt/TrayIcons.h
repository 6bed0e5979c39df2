#pragma once
// The nine activity icons, drawn in code: a MIDI socket with an IN
// and an OUT light, each dark (port closed), dim green (open) or bright (traffic).
#include <QIcon>
#include <QPixmap>

namespace varnox {

inline constexpr int kTrayIconCount = 9;

// Icon `index` 0..8 at `size` pixels.
QPixmap DrawActivityIcon(int index, int size);
QIcon ActivityIcon(int index);
// The program's own icon: the socket with both lights ready.
QIcon ProgramIcon();

}  // namespace varnox
