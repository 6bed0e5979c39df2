#pragma once
// Angles of the circular knob and the encoder, in degrees as 32-bit floats.
namespace varnox {

// Direction of a drag seen from its press point, clockwise from six o'clock (down 360,
// left 90, up 180, right 270), unwrapped against the previous angle; 0 when dy is 0.
float DragAngle(int dx, int dy, float previous);

// Direction from the encoder's centre, clockwise from twelve o'clock (up 0, right 90,
// down 180, left 270); 180 at the centre itself.
float CompassAngle(int dx, int dy);

}  // namespace varnox
