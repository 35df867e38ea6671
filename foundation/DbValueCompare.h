#pragma once
// Ordering of stored value texts by column type, for sorting query results
// and lists (the callers reverse the sign for a descending order).
//
// Type codes: 1-3 integers, 4-5 numbers, 6, 10 and 12 texts (in the
// program's text order, foundation/TextOrder.h), 7 date-times,
// 8 dates, 9 times; every other code (11 blob, 13, 14, ...) compares equal.
// Nothing here raises: unreadable texts compare as their lenient value.
#include <QString>

// Storage date texts: an empty text comes first; texts of different lengths
// are equal; otherwise by characters, skipping positions where the first
// text has "-". Gives -1, 0 or 1.
int CompareDbDates(const QString& first, const QString& second);
// Negative, 0 or positive.
int CompareDbValues(const QString& first, const QString& second, int typeCode);
