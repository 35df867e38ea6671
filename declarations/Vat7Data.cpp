/*
 * Builds the in-memory content of one declaration from the layout of its form version and then
 * treats its fields by kind. The constructor walks the layout once and makes one property per
 * entry; FProperties owns them, while FFields keeps a plain pointer per field for direct lookup.
 * The accessors, the clearing and the rounding go through FFields, where a null entry means that
 * the version lacks the field.
 */
#include "declarations/Vat7Data.h"

#include "foundation/Clock.h"
#include "ledger/Company.h"

namespace Zkdataspace {

namespace {

// The signer's texts a clearing empties from version 15 on.
bool IsSignerText(TVat7Field field) {
  return field == TVat7Field::SignerFirstName || field == TVat7Field::SignerLastName ||
         field == TVat7Field::SignatureText || field == TVat7Field::SignerEmail || field == TVat7Field::SignerPhone;
}

// The flags of the additional-information and attachment parts: every flag
// but the two of the header.
bool IsInformationFlag(TVat7Field field) {
  // Works by exclusion, so a field newly listed as a flag in Vat7FieldKind is cleared as well
  // unless it is named here.
  return Vat7FieldKind(field) == TVat7FieldKind::Flag && field != TVat7Field::Quarterly &&
         field != TVat7Field::Correction;
}

}  // namespace

TVat7DataBase::TVat7DataBase(TVat7Version version, TBasicDataObject* parent, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(Vat7DataObjectType(version), parent, linkColumn, false, bare), FVersion(version) {
  const std::span<const TVat7FieldPlace> layout = Vat7Layout(version);
  const unsigned firstId = Vat7FirstPropertyId(version);
  FProperties.reserve(layout.size());
  for (std::size_t i = 0; i < layout.size(); ++i) {
    const unsigned id = firstId + static_cast<unsigned>(i);
    std::unique_ptr<TObjectProperty> property;
    switch (Vat7FieldKind(layout[i].Field)) {
      case TVat7FieldKind::Amount: property = std::make_unique<TCurrencyProperty>(this, Currency(), id); break;
      case TVat7FieldKind::Flag: property = std::make_unique<TBooleanProperty>(this, false, id); break;
      case TVat7FieldKind::Text: property = std::make_unique<TVarcharProperty>(this, QString(), id); break;
      case TVat7FieldKind::Number: property = std::make_unique<TUnsignedIntegerProperty>(this, 0u, id); break;
      case TVat7FieldKind::Date: {
        auto date = std::make_unique<TDateProperty>(this, ::Date(), id);
        FFillingDate = date.get();
        property = std::move(date);
        break;
      }
    }
    // The plain pointer has to be taken before the move below, which leaves property null.
    FFields[Index(layout[i].Field)] = property.get();
    FProperties.push_back(std::move(property));
  }
  if (!bare) {
    // Each layout ends with CompanyLink, so the last id is the link of the taxpayer block: in the
    // base version 562 + 60 - 1 = 621.
    Company = new TCompany(this, static_cast<std::uint16_t>(firstId + layout.size() - 1));
  }
}

TVat7DataBase::~TVat7DataBase() = default;

template <class TKind>
TKind* TVat7DataBase::As(TVat7Field field) const {
  // Count is refused before it can index past FFields; a field the version lacks is a null entry,
  // which dynamic_cast passes on as null.
  return field < TVat7Field::Count ? dynamic_cast<TKind*>(FFields[Index(field)]) : nullptr;
}

TCurrencyProperty* TVat7DataBase::Amount(TVat7Field field) const { return As<TCurrencyProperty>(field); }
TBooleanProperty* TVat7DataBase::Flag(TVat7Field field) const { return As<TBooleanProperty>(field); }
TVarcharProperty* TVat7DataBase::Text(TVat7Field field) const { return As<TVarcharProperty>(field); }
TUnsignedIntegerProperty* TVat7DataBase::Number(TVat7Field field) const {
  return As<TUnsignedIntegerProperty>(field);
}

Currency TVat7DataBase::AmountOf(TVat7Field field) const {
  const TCurrencyProperty* amount = Amount(field);
  return amount != nullptr ? static_cast<Currency>(*amount) : Currency();
}

void TVat7DataBase::ClearAmounts() {
  const bool clearsSigner = FVersion != TVat7Version::Base;
  for (const TVat7FieldPlace& place : Vat7Layout(FVersion)) {
    const TVat7Field field = place.Field;
    const TVat7FieldKind kind = Vat7FieldKind(field);
    // VatZdCount is named by itself because its kind, Number, also covers the month, quarter, year
    // and company link, which must survive.
    if (kind == TVat7FieldKind::Amount || IsInformationFlag(field) || field == TVat7Field::VatZdCount ||
        (clearsSigner && IsSignerText(field))) {
      FFields[Index(field)]->Clear();
    }
  }
}

void TVat7DataBase::RoundAmounts() {
  for (const TVat7FieldPlace& place : Vat7Layout(FVersion)) {
    // Amount gives null for fields of the other kinds, which leaves them untouched.
    if (TCurrencyProperty* amount = Amount(place.Field)) {
      amount->RoundTo(0);
    }
  }
}

}  // namespace Zkdataspace
