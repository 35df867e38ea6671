/*
 * Keeps name/value items and turns them into protocol lines. Add wraps each pair in a new item and
 * hands it to the container base. Values stay Unicode until WriteLines encodes them, so the mode
 * set at that moment also applies to items added earlier.
 */
#include "storage/Request.h"

#include "platform/Textmorf.h"
#include "storage/internal/TextLines.h"

namespace Network {

TRequestItem::TRequestItem(const QByteArray& name, const QString& value) : FName(name), FValue(value) {}

TRequestItem::TRequestItem(const TRequestItem& other) : FName(other.FName), FValue(other.FValue) {}

QByteArray TRequestItem::GetValueUTF8() const
{
  return UnicodeToUTF8_2(FValue);
}

TRequestItem::~TRequestItem() = default;

TRequest::TRequest() = default;

TRequest::TRequest(const TRequest& other) : FRawMode(other.FRawMode)
{
  // While this constructor runs, the virtual Add resolves to TRequest's own, even for a derived
  // object.
  for (int i = 0; i < other.GetCount(); ++i) Add(other.GetItem(i)->GetName(), other.GetItem(i)->GetValue());
}

void TRequest::Clear()
{
  CommonContainer<TRequestItem>::Clear();
}

int TRequest::GetCount() const
{
  return Count();
}

TRequestItem* TRequest::GetItem(int index) const
{
  return At(index);
}

void TRequest::Add(const QByteArray& name, const QString& value)
{
  CommonContainer<TRequestItem>::Add(new TRequestItem(name, value));
}

int TRequest::WriteLines(QByteArrayList& lines, int batchIndex) const
{
  const QByteArray prefix = batchIndex > 0 ? QByteArray::number(batchIndex) + '_' : QByteArray();
  for (int i = 0; i < GetCount(); ++i) {
    const TRequestItem* item = GetItem(i);
    QByteArray value = item->GetValueUTF8();
    value = FRawMode ? EscapeLineBreaks(value) : EncodeHttpPost_2(value);
    // The name is written unescaped, so it must hold no "=", or the reader would split the line
    // too early.
    lines.append(prefix + item->GetName() + '=' + value);
  }
  return GetCount();
}

}  // namespace Network
