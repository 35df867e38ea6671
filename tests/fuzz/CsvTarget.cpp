// CSV records as the import reads them: lines decoded from the file's
// character set, then records decoded line by line as the callers loop.
#include "tests/fuzz/FuzzTarget.h"

#include "platform/Textmorf.h"

#include <QStringList>

ZK_FUZZ_TARGET(Csv)
{
  if (input.isEmpty()) return;
  // The first byte picks the separator and the character set.
  const QChar separator = QLatin1Char(input[0] & 1 ? ';' : ',');
  const auto code = static_cast<std::uint8_t>(1 + static_cast<unsigned char>(input[0]) % 27);
  const QString text = ConvertToUnicode_2(input.mid(1), code);
  const QStringList lines = text.split(QLatin1Char('\n'));
  QStringList values;
  for (int index = 0; index < lines.size(); ++index) {
    const int before = index;
    CSVDecodeValues(lines, index, values, separator);
    if (index < before) return;
    QByteArray line;
    if (!values.isEmpty()) CSVEncodeValues(values, line, separator);
  }
}
