#include "datacore/ValueProperty.h"

#include "datacore/BasicDataObject.h"

QByteArray TAsciiTextProperty::AsUTF8() const { return AsString().toLatin1(); }

// The storage texts of these kinds hold no markup character, so the XML form
// needs no entity.
QByteArray TAsciiTextProperty::AsXmlUTF8() const { return AsUTF8(); }

void TAsciiTextProperty::SetAsUTF8(const QByteArray& value) { SetAsString(QString::fromLatin1(value)); }

void AddPropertyToOwner(TBasicDataObject* owner, TObjectProperty* property) {
  if (owner != nullptr) {
    owner->AddProperty(property);
  }
}
