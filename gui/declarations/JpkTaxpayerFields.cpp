/*
 * Turns the blank fields a window has already picked out into one error message, then moves the
 * focus.
 */
#include "gui/declarations/JpkTaxpayerFields.h"

#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "gui/framework/edit/NumberEdit.h"

#include <QLineEdit>
#include <QStringList>

namespace {

// The label without the marks of a required field ("NIP*/**:" is "NIP").
QString RequiredFieldName(const QLineEdit& field)
{
  QString name = FieldLabelText(field);
  while (name.endsWith(u'*') || name.endsWith(u'/')) name.chop(1);
  return name.trimmed();
}

}  // namespace

bool RequiredTaxpayerFieldsFilled(const std::vector<QLineEdit*>& blank)
{
  if (blank.empty()) return true;
  QStringList names;
  for (const QLineEdit* field : blank) names << RequiredFieldName(*field);
  ErrorMsg(LngTextWithArgs("JPKMESSAGES", "ErrorTaxpayerFieldsMissing", {names.join(QStringLiteral(", "))}));
  blank.front()->setFocus();
  return false;
}
