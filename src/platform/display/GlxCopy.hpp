#pragma once
// Copying a rectangle of the back buffer to an X11 window, where the software rasteriser offers
// it: the back buffer then keeps its pixels from frame to frame, and a frame that changed a
// small part of the window sends only that part.

namespace trivok::glx {

// Whether the current context can copy rectangles to its window; asked once a context is current.
[[nodiscard]] bool canCopyRectangles();
// Copies the back buffer's pixels in the rectangle (GL's bottom-left origin) to the window.
void copyRectangle(int x, int y, int width, int height);

}  // namespace trivok::glx
