/*
 * Binds the office code list to the inherited combo, each entry showing value and description
 * together.
 */
#include "gui/declarations/JpkTaxOfficeFrame.h"

#include <QComboBox>

TJpkTaxOfficeFrame::TJpkTaxOfficeFrame(QWidget* parent) : TXsdEnumarationComboFrame(parent)
{
  setObjectName(QStringLiteral("JpkTaxOfficeFrame"));
  SetEnumeration(&FOffices);
  SetShowValues(true);
  SetShowDescriptions(true);
  CBDictionary->setMaxVisibleItems(36);
}
