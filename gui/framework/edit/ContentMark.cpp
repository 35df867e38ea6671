#include "gui/framework/edit/ContentMark.h"

#include "datacore/BasicDataObject.h"
#include "datacore/BasicObjectList.h"

#include <QBuffer>

namespace {

void AppendContent(const TBasicDataObject& object, QByteArray& content)
{
  content.append(static_cast<char>(object.Inserted ? 1 : 0));
  content.append(static_cast<char>(object.Deleted ? 1 : 0));
  content.append(reinterpret_cast<const char*>(&object.TypeId), sizeof object.TypeId);
  QBuffer record(&content);
  record.open(QIODevice::WriteOnly | QIODevice::Append);
  object.WriteToStream(&record);
  // A list's order is that of its items, whatever the order of ownership.
  if (const auto* list = dynamic_cast<const TBasicObjectList*>(&object)) {
    const int count = list->GetCount();
    content.append(reinterpret_cast<const char*>(&count), sizeof count);
    for (int i = 0; i < count; ++i)
      if (const TBasicDataObject* item = list->TBasicObjectList::GetItem(i)) AppendContent(*item, content);
    return;
  }
  const int count = object.GetSubObjectCount();
  content.append(reinterpret_cast<const char*>(&count), sizeof count);
  for (int i = 0; i < count; ++i)
    if (const TBasicDataObject* sub = object.GetSubObject(i)) AppendContent(*sub, content);
}

}  // namespace

QByteArray TContentMark::ContentOf(const TBasicDataObject* object)
{
  QByteArray content;
  if (object != nullptr) AppendContent(*object, content);
  return content;
}

void TContentMark::Take(const TBasicDataObject* object)
{
  FContent = ContentOf(object);
}

bool TContentMark::Differs(const TBasicDataObject* object) const
{
  return object == nullptr || FContent.isEmpty() || ContentOf(object) != FContent;
}
