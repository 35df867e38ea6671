#include "gui/framework/edit/NipCheck.h"

#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "foundation/TaxIdentifiers.h"
#include "gui/framework/edit/NumberEdit.h"

#include <QLineEdit>

namespace {

constexpr const char* AskedAtSave = "zkNipAskedAtSave";

bool IsSuspect(const QString& nip)
{
  return IsSuspectDomesticNip(nip.toUtf8());
}

// The identifier in `edit` is no suspect one, or the user keeps it.
bool ConfirmTyped(QLineEdit* edit, bool (*suspect)(const QByteArray&), const char* section, const char* key)
{
  const QString text = edit->text().trimmed();
  if (!suspect(text.toUtf8()) || CautiousConfirmMsg(VRT_LngStrW(section, key, text))) return true;
  ShowFieldPage(edit->window(), edit);
  edit->setFocus();
  return false;
}

}  // namespace

bool ConfirmTypedNip(QLineEdit* edit, const char* section, const char* key)
{
  return ConfirmTyped(edit, IsSuspectDomesticNip, section, key);
}

bool ConfirmOwnNip(QLineEdit* edit, const char* section, const char* key)
{
  return ConfirmTyped(edit, IsSuspectTaxpayerNip, section, key);
}

bool ConfirmTypedPesel(QLineEdit* edit, const char* section, const char* key)
{
  return ConfirmTyped(edit, IsSuspectPesel, section, key);
}

void WarnOfSuspectNips(QLineEdit* edit)
{
  // The modified flag is set by the user's typing only (setText clears it):
  // a NIP loaded from the data is the user's to see, not to be told about.
  QObject::connect(edit, &QLineEdit::editingFinished, edit, [edit] {
    if (!edit->isModified() || edit->isReadOnly() || edit->property(AskedAtSave).toBool()) return;
    edit->setModified(false);
    const QString nip = edit->text().trimmed();
    if (IsSuspect(nip)) WarnMsg(VRT_LngStrW("GENERAL", "SuspectNipWarning", nip));
  });
}

void AskAboutNipAtSaveOnly(QLineEdit* edit)
{
  edit->setProperty(AskedAtSave, true);
}
