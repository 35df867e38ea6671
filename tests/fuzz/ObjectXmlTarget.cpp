// The object XML readers: a generic object built from the text alone.
#include "tests/fuzz/FuzzTarget.h"

#include "datacore/BasicDataObject.h"

ZK_FUZZ_TARGET(ObjectXml)
{
  TBasicDataObject object(0, nullptr, 0, false);
  if (!object.ReadXmlTreeText(input)) return;
  QStringList lines;
  object.WriteXml(lines, true, true);
}
