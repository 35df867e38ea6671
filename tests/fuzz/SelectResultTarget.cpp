// A query result read from its XML document.
#include "tests/fuzz/FuzzTarget.h"

#include "datacore/SelectResult.h"

ZK_FUZZ_TARGET(SelectResult)
{
  TSelectResult result;
  if (!result.LoadFromXmlText(input)) return;
  QStringList lines;
  result.SaveToXml(lines);
}
