#include "tests/siblingimport/SiblingTestSupport.h"

#include "datacore/BasicObjectList.h"
#include "siblingimport/model/RyCorrections.h"
#include "siblingimport/model/RyProducts.h"
#include "siblingimport/model/RySaleDocuments.h"
#include "tests/foundation/TestMoney.h"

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

void FillCorrectionSide(Rydataspace::TCrtSubrecord& side, double netPrice, double rate, double quantity) {
  Rydataspace::TProduct& product = *side.GetProduct();
  product.Name = QStringLiteral("Towar");
  product.Property464 = QStringLiteral("szt.");
  product.PriceBasis = 1U;
  product.NetPrice = Money(netPrice);
  product.VatRate.SetValue(rate);
  product.RecalculatePrices();
  side.GetQuantityObject()->Value.SetValue(quantity);
  side.Recalculate();
}

}  // namespace SiblingTest
