#pragma once
// TJpkTaxOfficeFrame: the tax office a JPK_PKPIR file goes to, chosen from
// the published code list of offices, each shown as "code - NAME" in code
// order. The value is the office's four-digit code; a code that is not
// listed, or an empty one, chooses nothing and reads back as "". The owner
// calls FillItems once before the first SetValue.
#include "gui/framework/frames/XsdEnumarationComboFrame.h"
#include "xsd/EDeclarationCodeLists.h"

class TJpkTaxOfficeFrame : public TXsdEnumarationComboFrame {
  Q_OBJECT
public:
  explicit TJpkTaxOfficeFrame(QWidget* parent = nullptr);

private:
  // The code list's value already carries every office; the frame adds none.
  eDUs_v4_0E::TeDKodUS FKodUS{nullptr};
  TXsdEnumerationOf<eDUs_v4_0E::TeDKodUS> FOffices{FKodUS};
};
