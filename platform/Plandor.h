#pragma once
// The geometry module: rectangle sizes and fitting for the print preview and
// the list frames, and the rescaling of column-width shares for list
// printouts. Rectangles are `QRect`, whose right and bottom edges belong to
// the rectangle, exactly as the module's callers count them. Built into the
// program; `InitPlandorLib` keeps its place in the start-up order. Nothing
// here throws except `InitPlandorLib`.
#include <QRect>
#include <QString>

// Makes the module ready. The path names the start-up step only: the module
// is part of the program and needs nothing from outside, so it always succeeds.
void InitPlandorLib(const QString& path);
// Nothing to release; kept so that start-up and shut-down read alike.
void FreePlandor();

// Scales `rect` keeping its proportions so that it is as large as fits into an
// area of the given width and height; centred in the area when `center`,
// otherwise it keeps its top-left corner. An empty rectangle stays as it is.
void Plnd_FitRectangleIntoArea(unsigned areaWidth, unsigned areaHeight, QRect& rect, bool center);
// Width and height counting both edges: right - left + 1, bottom - top + 1.
int Plnd_RectWidth(const QRect& rect);
int Plnd_RectHeight(const QRect& rect);
// Rescales the `count` values in place so that they add up to `total`. A set
// whose values add up to 0 becomes `count` equal shares of `total`.
void Plnd_NormalizeDoublePrecisionSet(double* values, unsigned count, double total);
