#pragma once
// The sums row under a list or a grid: one framed label a column, laid over
// its column. A sum is a figure, and a figure cut at its left reads as a
// smaller one: a column too narrow for its sum is widened to hold it whole,
// whatever width the user or the column proportions gave it. Every list
// window (TSelectResultFrame) and the ledger month's entries place their sum
// cells through PlaceSumCell. Nothing here throws.
class QHeaderView;
class QLabel;

// The width that shows the cell's text whole: the text in the cell's font,
// its frame and margins, and the indent a framed label keeps beside its
// text.
int SumCellWidth(const QLabel& cell);

// Widens the header's section when it is narrower than the cell needs, then
// lays the cell over the section: at x in the cell's parent, `height` tall,
// as wide as the section. Returns the section's width. Widening the section
// emits the header's sectionResized before this returns.
int PlaceSumCell(QHeaderView& header, int section, QLabel& cell, int x, int height);
