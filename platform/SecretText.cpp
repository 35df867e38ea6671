#include "platform/SecretText.h"

#include <algorithm>

namespace Platform {

// The characters are written through the shared block itself: a non-const
// access would detach the string first and wipe only the new copy. A string
// over a literal or raw data has no block of its own (d_ptr is null) and
// is never written.
void WipeText(QString& text)
{
  if (!text.isEmpty() && text.data_ptr().d_ptr() != nullptr)
    std::fill_n(const_cast<QChar*>(text.constData()), text.size(), QChar(u'\0'));
  text = QString();
}

void WipeBytes(QByteArray& bytes)
{
  if (!bytes.isEmpty() && bytes.data_ptr().d_ptr() != nullptr)
    std::fill_n(const_cast<char*>(bytes.constData()), bytes.size(), '\0');
  bytes = QByteArray();
}

QString CopySecret(const QString& text)
{
  if (text.isEmpty()) return QString();
  return QString(text.constData(), text.size());
}

}  // namespace Platform
