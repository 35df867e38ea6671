#pragma once
// Column type codes of a query result, as the lists read them.
enum : int {
  ctBoolean = 1,
  ctInteger = 2,
  ctUnsigned = 3,
  ctDouble = 4,
  ctCurrency = 5,
  ctShortText = 6,
  ctDateTime = 7,
  ctDate = 8,
  ctTime = 9,
  ctLongText = 10,
  ctText = 12,
};
