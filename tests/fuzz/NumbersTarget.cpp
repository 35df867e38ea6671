// Number, money and date texts as the readers take them from files, requests
// and the user.
#include "tests/fuzz/FuzzTarget.h"

#include "foundation/NumberParsing.h"
#include "foundation/StorageTexts.h"

ZK_FUZZ_TARGET(Numbers)
{
  const QString text = QString::fromUtf8(input.left(4096));
  SafeStrToInt(text);
  SafeStrToInt64(text);
  SafeStrToFloat(text);
  SafeStrToCurr(text);
  SafeStrToCurrRounded(text, 2);
  double value = 0;
  TrySafeStrToFloat(text, value);
  Currency money;
  TrySafeStrToCurr(text, money);
  DbStrToFloat(text);
  DbStrToDate(text);
  DbStrToTime(text);
  DbStrToDateTime(text);
}
