/*
 * Implements the party records of the imported data and the rules for recognising a party and
 * placing it in a document. Unless made bare, a customer owns a recipients list, and a recipient
 * or an issuer owns a whole customer, so the records nest: customer, list, recipient, customer.
 * The kind-1 recipient links the parts: it takes part in the duplicate test and, for goods
 * dispatched notes, in finding a customer's side. Duplicates are found by content, sides by object
 * identity. Lookups by kind share one search that skips deleted items, so a deleted recipient
 * counts as absent.
 */
#include "siblingimport/model/RyCustomers.h"

#include "foundation/TaxIdentifiers.h"
#include "foundation/VatArithmetic.h"
#include "siblingimport/model/RyCorrections.h"
#include "siblingimport/model/RyDailyAndRR.h"
#include "siblingimport/model/RyGoodsNotes.h"
#include "siblingimport/model/RyObjectTypes.h"
#include "siblingimport/model/RyOrders.h"
#include "siblingimport/model/RySaleDocuments.h"
#include "siblingimport/model/RySalesRegister.h"
#include "siblingimport/model/RyVindication.h"

namespace Rydataspace {

namespace {

const QByteArray Since340 = "RY340KRV19";
const QByteArray Mq140 = "MQ140KRV17";

// The lower-cased name of the customer held by the kind-1 recipient; "" when
// there is none.
QString Kind1RecipientName(const TCustomer& customer) {
  // Each link of the chain may be null: a bare customer has no list, the list may hold no kind-1
  // item, and a bare recipient has no customer. Enabled is not looked at, so a disabled kind-1
  // recipient still supplies its name.
  const TActualRecipientsList* recipients = customer.GetRecipients();
  const TActualRecipient* recipient = recipients != nullptr ? recipients->GetKind1Recipient() : nullptr;
  const TCustomer* held = recipient != nullptr ? recipient->GetCustomer() : nullptr;
  return held != nullptr ? held->Name.LowerCase() : QString();
}

}  // namespace

TCustomer::TCustomer(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare, bool referential)
    : TBasicDataObject(RyType::Customer, owner, linkColumn, referential, bare),
      Name(this, QString(), 422),
      Address(this, QString(), 423),
      VatId(this, QString(), 424),
      Property425(this, QString(), 425),
      Property426(this, QString(), 426),
      Property427(this, QString(), 427),
      Property428(this, QString(), 428),
      Property429(this, QString(), 429),
      Property430(this, QString(), 430),
      Property431(this, QString(), 431),
      Property432(this, QString(), 432),
      Property433(this, QString(), 433),
      Property434(this, QString(), 434),
      Property435(this, 0.0, 435),
      Property436(this, 1, 436),
      Discount(this, 0.0, 437),
      Property438(this, QString(), 438),
      Property439(this, 1, 439, Since340, Mq140),
      Property440(this, 0, 440, Since340, Mq140),
      Property441(this, true, 441, Since340, Mq140) {
  // A bare customer keeps the null that the member starts with. 2082 is the column of
  // TActualRecipient::OwnerCustomerId, through which the items point back to this customer.
  if (!bare) {
    FRecipients = new TActualRecipientsList(this, 2082, 0);
  }
  // The handler gets the value by reference and can correct it. It calls the virtual method, so an
  // override in a derived class takes effect here too.
  Discount.SetOnChange([this](double& value) { DiscountChanging(value); });
}

// The first criterion that either side can supply settles the answer, with no fall-through to the
// next. If one customer has a VAT id and the other has none, equal names are never looked at.
bool TCustomer::IsDuplicateOf(const TBasicDataObject* other) const {
  // The cast also gives null for a null argument, so that too returns false.
  const auto* customer = dynamic_cast<const TCustomer*>(other);
  if (customer == nullptr) {
    return false;
  }
  // Trimming makes an id of blanks only count as missing, which lets the comparison move on to
  // Property432.
  const QByteArray vatId = VatId.Trimmed().toUtf8();
  const QByteArray otherVatId = customer->VatId.Trimmed().toUtf8();
  if (!vatId.isEmpty() || !otherVatId.isEmpty()) {
    return CompareTaxIds(vatId, otherVatId) == 0 && HasSameKind1Recipient(customer);
  }
  const QByteArray number = Property432.Trimmed().toUtf8();
  const QByteArray otherNumber = customer->Property432.Trimmed().toUtf8();
  if (!number.isEmpty() || !otherNumber.isEmpty()) {
    return SameTaxIdDigits(number, otherNumber);
  }
  // Reached only when both VAT ids and both Property432 values are blank. Names are not trimmed
  // here, and two customers with empty names count as duplicates.
  return Name.LowerCase() == customer->Name.LowerCase();
}

void TCustomer::DiscountChanging(double& value) { ClampFraction(value); }

// Two customers without a kind-1 recipient agree, since both yield "". A kind-1 recipient with an
// empty name also agrees with having none.
bool TCustomer::HasSameKind1Recipient(const TCustomer* other) const {
  return other != nullptr && Kind1RecipientName(*this) == Kind1RecipientName(*other);
}

// The class tests run in order and the first match decides. Only the very object held by the
// document is recognised: another customer object with the same data gets 0.
int TCustomer::GetRoleInDocument(const TBasicDocument* document) const {
  if (document == nullptr) {
    return 0;
  }
  // The first party is tested first, so an object standing on both sides gives 1. A null party
  // matches nothing.
  const auto sideAmong = [this](const TCustomer* first, const TCustomer* second) {
    return this == first ? 1 : this == second ? 2 : 0;
  };
  if (dynamic_cast<const TOrder*>(document) != nullptr) {
    return sideAmong(document->GetFirstParty(), document->GetSecondParty());
  }
  if (const auto* sale = dynamic_cast<const TSaleDocument*>(document)) {
    const TBasicDocumentData* data = sale->GetDocumentData();
    const bool swapped = data != nullptr && data->DocumentKind == 3U;
    const int side = sideAmong(sale->GetSaleFirstParty(), sale->GetSaleSecondParty());
    // 3 - side turns 1 into 2 and 2 into 1. Side 0 has to be kept out, or a customer who is no
    // party would get 3.
    return swapped && side != 0 ? 3 - side : side;
  }
  if (const auto* correction = dynamic_cast<const TCrtInvoice*>(document)) {
    return sideAmong(correction->GetCorrectedFirstParty(), correction->GetCorrectedSecondParty());
  }
  if (const auto* note = dynamic_cast<const TCrtNote*>(document)) {
    // The note's own parties come first; the corrected pair is asked only when they give 0. A
    // customer found in both pairs gets the side from the note itself.
    if (const int side = sideAmong(note->GetFirstParty(), note->GetSecondParty()); side != 0) {
      return side;
    }
    return sideAmong(note->GetCorrectedFirstParty(), note->GetCorrectedSecondParty());
  }
  if (dynamic_cast<const TDailyReport*>(document) != nullptr) {
    return 1;
  }
  if (dynamic_cast<const TReminder*>(document) != nullptr || dynamic_cast<const TInterestNote*>(document) != nullptr ||
      dynamic_cast<const TAccountingNote*>(document) != nullptr) {
    return sideAmong(document->GetFirstParty(), document->GetSecondParty());
  }
  if (const auto* dispatched = dynamic_cast<const TGoodsDispatchedNote*>(document)) {
    if (const int side = sideAmong(dispatched->GetFirstParty(), dispatched->GetSecondParty()); side != 0) {
      return side;
    }
    const TCustomer* second = dispatched->GetSecondParty();
    const TActualRecipientsList* recipients = second != nullptr ? second->GetRecipients() : nullptr;
    // IsKind1Enabled is true only when the list finds a kind-1 item, so it must stay ahead of the
    // GetKind1Recipient call, whose result is used without a null test.
    if (recipients != nullptr && recipients->IsKind1Enabled() && recipients->GetKind1Recipient()->GetCustomer() == this) {
      return 2;
    }
    return 0;
  }
  if (const auto* received = dynamic_cast<const TGoodsReceivedNote*>(document)) {
    return sideAmong(received->GetFirstParty(), received->GetNoteSecondParty());
  }
  return 0;
}

// The name "Firm" with the address "Street 1", CR LF, "Town" gives "Firm, Street 1, Town". The
// separator is added even when a part is blank: an empty address gives "Firm,". A lone LF is not
// replaced.
QString TCustomer::GetNameAndAddress() const {
  QString address = Address.AsString();
  address.replace(QStringLiteral("\r\n"), QStringLiteral(", "));
  return (Name.AsString() + QStringLiteral(", ") + address).trimmed();
}

bool TCustomer::HasNameAndAddress() const { return !Name.IsBlank() && !Address.IsBlank(); }

void TCustomer::AssignAsCopy(const TCustomer* source) {
  AssignValues(source, false);
  // Must follow AssignValues, which would otherwise bring the source's value back in.
  Property438.Clear();
}

TCustomersDirItem::TCustomersDirItem()
    : TBasicDataObject(RyType::CustomersDirItem, nullptr, 0, false), Property52(this, 0, 52) {}

TActualIssuer::TActualIssuer(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(RyType::ActualIssuer, owner, linkColumn, false, bare),
      DocumentDataId(this, 0, 2062),
      CustomerId(this, 0, 2063) {
  // 2063 is the column of CustomerId above, so the link column passed here and that property must
  // stay the same.
  if (!bare) {
    FCustomer = new TCustomer(this, 2063);
  }
}

// A new recipient starts with kind 0 and disabled. Neither kind lookup finds it until a kind is
// set, and it is not in effect until Enabled is set.
TActualRecipient::TActualRecipient(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(RyType::ActualRecipient, owner, linkColumn, false, bare),
      OwnerCustomerId(this, 0, 2082),
      CustomerId(this, 0, 2083),
      RecipientKind(this, 0, 2084),
      Enabled(this, false, 2085) {
  if (!bare) {
    FCustomer = new TCustomer(this, 2083);
  }
}

TActualRecipientsList::TActualRecipientsList(TBasicDataObject* owner, std::uint16_t linkColumn,
                                             std::uint32_t parentTypeColumn)
    : TItemsListBase(owner, linkColumn, parentTypeColumn) {}

// With several active items of one kind the earliest in the list wins, and later ones stay hidden
// until it is deleted.
TActualRecipient* TActualRecipientsList::FindKind(std::uint32_t kind) const {
  for (int i = 0, count = GetCount(); i < count; ++i) {
    TActualRecipient* recipient = GetItem(i);
    if (recipient != nullptr && !recipient->Deleted && recipient->RecipientKind == kind) {
      return recipient;
    }
  }
  return nullptr;
}

// A deleted item of the kind is not revived; a new one is appended beside it. Enabled is left as
// the new item has it, so providing a recipient does not switch it on.
TActualRecipient* TActualRecipientsList::ProvideKind(std::uint32_t kind) {
  if (TActualRecipient* found = FindKind(kind)) {
    return found;
  }
  TActualRecipient* recipient = AddNewItem();
  if (recipient != nullptr) {
    // Without the kind, FindKind would miss this item and the next call would append another.
    recipient->RecipientKind = kind;
    recipient->Inserted = true;
  }
  return recipient;
}

// Covers active items of whatever kind, not just 1 and 2.
void TActualRecipientsList::SetAllEnabled(bool enabled) {
  for (int i = 0, count = GetCount(); i < count; ++i) {
    TActualRecipient* recipient = GetItem(i);
    if (recipient != nullptr && !recipient->Deleted) {
      recipient->Enabled = enabled;
    }
  }
}

TActualRecipient* TActualRecipientsList::GetKind2Recipient() const { return FindKind(2); }
TActualRecipient* TActualRecipientsList::GetKind1Recipient() const { return FindKind(1); }
TActualRecipient* TActualRecipientsList::ProvideKind2Recipient() { return ProvideKind(2); }
TActualRecipient* TActualRecipientsList::ProvideKind1Recipient() { return ProvideKind(1); }
void TActualRecipientsList::DisableAll() { SetAllEnabled(false); }
void TActualRecipientsList::EnableAll() { SetAllEnabled(true); }

// False covers both a missing and a disabled recipient; GetKind2Recipient tells the two apart.
bool TActualRecipientsList::IsKind2Enabled() const {
  const TActualRecipient* recipient = FindKind(2);
  return recipient != nullptr && recipient->Enabled;
}

bool TActualRecipientsList::IsKind1Enabled() const {
  const TActualRecipient* recipient = FindKind(1);
  return recipient != nullptr && recipient->Enabled;
}

TCustomerAssistant::TCustomerAssistant(TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(RyType::CustomerAssistant, owner, linkColumn, false, bare),
      Name(this, QString(), 2352),
      Active(this, true, 2353) {}

}  // namespace Rydataspace
