// Request lines as the server reads them, and a value written and read back
// unchanged.
#include "tests/fuzz/FuzzTarget.h"

#include "storage/PostArray.h"
#include "storage/Request.h"

#include <cstdlib>

ZK_FUZZ_TARGET(Request)
{
  Network::TPostArray params;
  params.LoadFromString(input);
  for (const char* key : {"action", "objecttype", "id", "date", "time", "amount"}) {
    params.GetString(key);
    params.GetInteger(key);
    params.GetFloat(key);
    params.GetDateTime(key);
  }
  // Values travel as zero-terminated texts through the conversions.
  const QString value = QString::fromUtf8(input).remove(QChar(0));
  Network::TRequest request;
  request.Add("v", value);
  QByteArrayList lines;
  request.WriteLines(lines, 0);
  Network::TPostArray back;
  back.LoadFromStrings(lines);
  if (back.GetString("v") != value) std::abort();
}
