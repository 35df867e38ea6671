#pragma once
// Amounts as tests write them: Money(12.34).
#include "foundation/Currency.h"

inline Currency Money(double value) { return Currency(value); }
