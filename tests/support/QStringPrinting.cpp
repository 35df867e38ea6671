#include "tests/support/QStringPrinting.h"

#include <ostream>

void PrintTo(const QString& text, std::ostream* os)
{
  *os << '"' << text.toStdString() << '"';
}
