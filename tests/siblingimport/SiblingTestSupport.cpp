#include "tests/siblingimport/SiblingTestSupport.h"

#include "datacore/BasicObjectList.h"

namespace SiblingTest {

QString SubObjectsText(const TBasicDataObject& object) {
  QStringList parts;
  for (int i = 0; i < object.GetSubObjectCount(); ++i) {
    const TBasicDataObject* sub = object.GetSubObject(i);
    if (const auto* list = dynamic_cast<const TBasicObjectList*>(sub)) {
      QString text = QStringLiteral("L%1:%2").arg(list->TypeId).arg(list->LinkColumn);
      if (list->ParentTypeColumn != 0) {
        text += QStringLiteral("/%1").arg(list->ParentTypeColumn);
      }
      if (list->GetQuery()->GetQueryId() != 0) {
        text += QStringLiteral("?%1").arg(list->GetQuery()->GetQueryId());
      }
      parts.append(text);
    } else {
      parts.append(QStringLiteral("%1:%2").arg(sub->TypeId).arg(sub->LinkColumn));
    }
  }
  return parts.join(u' ');
}

}  // namespace SiblingTest
