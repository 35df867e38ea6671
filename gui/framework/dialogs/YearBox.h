#pragma once
// The program's year boxes: an up-down that also takes a typed year.
class QSpinBox;

namespace DialogControls {

// Makes the box take a typed year as well as its arrows: the digits without
// a group separator, centred. A typed year counts as soon as it is a year
// of the box's range, so a button pressed by its letter right after the
// digits reads the year typed, not the one before.
void MakeYearBox(QSpinBox* box);

} // namespace DialogControls
