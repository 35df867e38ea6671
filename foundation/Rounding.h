#pragma once
// Rounding and small numeric helpers that every computed amount passes through.
//
// RoundToDecimals is the program's one rounding rule for computed values:
// half away from zero, applied to the value as the double holds it (so
// 2.675 rounds up to 2.68 while 1.005 rounds down to 1.00). Its steps are
// plain double operations in a fixed order; the build forbids fused
// multiply-add so that every platform gets the same results. Nothing here throws.
#include <vector>

double RoundToDecimals(double x, unsigned decimals);
double AbsValue(double x);
// The largest element; 0 for an empty sequence.
double MaxValue(std::vector<double> values);
// How many decimals the value shows at six decimals at most: 1.25 gives 2,
// and a whole number gives -1 (not 0).
int GetDecimalPlaces(double x);

// 10 to the power n as a double, exact up to 10^22.
double PowerOfTen(unsigned n);
