/*
 * Orders two stored texts by converting both with the reader that fits the type code and comparing
 * the results; dates are compared directly as text.
 */
#include "foundation/DbValueCompare.h"

#include "foundation/NumberParsing.h"
#include "foundation/StorageTexts.h"
#include "foundation/TextOrder.h"

namespace {

template <typename T>
int Sign(T first, T second) {
  // Comparing instead of subtracting avoids overflow for distant 64-bit integers.
  return first > second ? 1 : first < second ? -1 : 0;
}

}  // namespace

int CompareDbDates(const QString& first, const QString& second) {
  if (first.isEmpty() && second.isEmpty()) return 0;
  if (first.isEmpty()) return -1;
  if (second.isEmpty()) return 1;
  if (first.size() != second.size()) return 0;
  for (qsizetype i = 0; i < first.size(); ++i) {
    if (first[i] == u'-') continue;
    // The first differing character decides, so the order follows the calendar only for texts of
    // equal layout with the year in front.
    if (first[i] != second[i]) return first[i] < second[i] ? -1 : 1;
  }
  return 0;
}

int CompareDbValues(const QString& first, const QString& second, int typeCode) {
  switch (typeCode) {
    case 1:
    case 2:
    case 3:
      return Sign(SafeStrToInt64(first), SafeStrToInt64(second));
    case 4:
    case 5:
      return Sign(DbStrToFloat(first), DbStrToFloat(second));
    case 6:
    case 10:
    case 12:
      return CompareTextOrder(first, second);
    case 7:
      return Sign(DbStrToDateTime(first), DbStrToDateTime(second));
    case 8:
      return CompareDbDates(first, second);
    case 9:
      return Sign(DbStrToTime(first), DbStrToTime(second));
    default:
      return 0;
  }
}
