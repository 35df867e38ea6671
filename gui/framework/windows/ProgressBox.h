#pragma once
// The three-state box of check columns: a 15 by 15 picture of a checked (1),
// half-checked (0) or unchecked (-1) box, copied unscaled into a canvas; any
// other state draws nothing. The pictures are the program's bitmap resources
// PROGRESSBOX_CHECKED, PROGRESSBOX_HALFCHECKED and PROGRESSBOX_UNCHECKED,
// loaded on first use and kept; the size used for placing is always the
// checked picture's.
class QPainter;

// Draws the box with its top-left corner at (x, y).
void DrawProgressBoxAt(QPainter& canvas, int x, int y, int state);
// Draws the box centred in the rectangle from (left, top) to (right, bottom),
// both corners inside; in a rectangle smaller than the box, at its top-left
// corner.
void DrawProgressBox(QPainter& canvas, int left, int top, int right, int bottom, int state);
