#pragma once
// Customers of the sibling program's data: the customer record itself, the
// entries of its customer directory, and the issuer and recipient records
// that wrap a full customer record inside a document or a customer.
//
// Rydataspace::TCustomer (type 16) is a party as the sibling program stores
// it, in its directory and inside every document; unless made bare it owns
// its recipients list (TActualRecipientsList, linked by the items' 2082). An
// issuer (type 91) or a recipient (type 92) owns one complete customer.
//
// Constructors take (owner, link column, bare flag); a customer also takes
// the referential flag. A bare object has none of its owned sub-objects: the
// members that would hold them are null, and every operation tests them.
//
// Names compare case-insensitively (both sides lower-cased, Polish letters
// included); VAT ids compare as tax identifiers. Nothing here raises. The
// list operations that add items make them through the default object
// factory, so they need the sibling factory as the default.
#include "datacore/BasicDataObject.h"
#include "datacore/ItemsListBase.h"
#include "datacore/TypedProperties.h"
#include "siblingimport/model/RyObjectTypes.h"

#include <QString>

#include <cstdint>

namespace Rydataspace {

class TActualRecipientsList;
class TBasicDocument;

class TCustomer : public TBasicDataObject {
public:
  explicit TCustomer(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false,
                     bool referential = false);

  // Another customer is the same party: with a VAT id on either side, when
  // the ids name the same identifier and the kind-1 recipients agree; else,
  // with Property432 on either side, when its digits agree; else when the
  // names are equal in lower case. False for an object of another class.
  bool IsDuplicateOf(const TBasicDataObject* other) const override;
  virtual bool ChecksDuplicates() const { return false; }
  // Keeps the discount within 0 .. 1.
  virtual void DiscountChanging(double& value);
  // The lower-cased names of both customers' kind-1 recipients agree ("" for
  // a customer without recipients list or kind-1 recipient).
  virtual bool HasSameKind1Recipient(const TCustomer* other) const;
  // The side of the document this very customer object stands on: 1 the
  // issuing side, 2 the receiving side, 0 neither (also for a null
  // document). Sale documents of kind 3 swap the sides; correction invoices
  // look only at the corrected parties, correction notes at both pairs;
  // daily reports are always 1; a goods dispatched note also counts the
  // customer of its second party's enabled kind-1 recipient as side 2;
  // documents of other classes give 0.
  virtual int GetRoleInDocument(const TBasicDocument* document) const;
  // Name, ", ", the address with each CR LF as ", "; the whole trimmed.
  virtual QString GetNameAndAddress() const;
  // Neither the name nor the address is blank.
  virtual bool HasNameAndAddress() const;
  // The source's values (links of the sub-objects kept), then Property438
  // cleared.
  virtual void AssignAsCopy(const TCustomer* source);

  // The recipients list; null in a bare customer.
  TActualRecipientsList* GetRecipients() const { return FRecipients; }

  TTextProperty Name;                      // 422
  TTextProperty Address;                   // 423: possibly several lines
  TVarcharProperty VatId;                  // 424
  TVarcharProperty Property425;            // 425
  TVarcharProperty Property426;            // 426
  TVarcharProperty Property427;            // 427
  TVarcharProperty Property428;            // 428
  TVarcharProperty Property429;            // 429: the party's account text of payment documents
  TVarcharProperty Property430;            // 430
  TVarcharProperty Property431;            // 431
  TVarcharProperty Property432;            // 432: compared by its digits when neither has a VAT id
  TVarcharProperty Property433;            // 433
  TVarcharProperty Property434;            // 434
  TDateProperty Property435;               // 435
  TUnsignedIntegerProperty Property436;    // 436
  TDoubleProperty Discount;                // 437: a fraction of 1
  TTextProperty Property438;               // 438: cleared by AssignAsCopy
  TUnsignedIntegerProperty Property439;    // 439
  TUnsignedIntegerProperty Property440;    // 440
  TBooleanProperty Property441;            // 441

private:
  TActualRecipientsList* FRecipients = nullptr;  // owned as a sub-object
};

// An entry of the sibling's customer directory.
class TCustomersDirItem : public TBasicDataObject {
public:
  TCustomersDirItem();

  TUnsignedIntegerProperty Property52;  // 52
};

// An issuing party recorded in a document's data.
class TActualIssuer : public TBasicDataObject {
public:
  explicit TActualIssuer(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  // The owned customer; null in a bare issuer.
  TCustomer* GetCustomer() const { return FCustomer; }

  TUnsignedIntegerProperty DocumentDataId;  // 2062: the owning document data
  TUnsignedIntegerProperty CustomerId;      // 2063: links the owned customer

private:
  TCustomer* FCustomer = nullptr;
};

// An alternative recipient attached to a customer.
class TActualRecipient : public TBasicDataObject {
public:
  explicit TActualRecipient(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  // The owned customer; null in a bare recipient.
  TCustomer* GetCustomer() const { return FCustomer; }

  TUnsignedIntegerProperty OwnerCustomerId;  // 2082: the owning customer
  TUnsignedIntegerProperty CustomerId;       // 2083: links the owned customer
  TUnsignedIntegerProperty RecipientKind;    // 2084: the list looks up kinds 1 and 2
  TBooleanProperty Enabled;                  // 2085

private:
  TCustomer* FCustomer = nullptr;
};

// A customer's recipients. Active items are those not marked deleted.
class TActualRecipientsList : public TItemsListBase<TActualRecipient, RyType::ActualRecipient, 102> {
public:
  TActualRecipientsList(TBasicDataObject* owner, std::uint16_t linkColumn, std::uint32_t parentTypeColumn = 0);

  // The first active item of the kind, or null.
  virtual TActualRecipient* GetKind2Recipient() const;
  virtual TActualRecipient* GetKind1Recipient() const;
  // That item, or a new one of the kind appended and marked inserted; null
  // only when no factory makes recipients.
  virtual TActualRecipient* ProvideKind2Recipient();
  virtual TActualRecipient* ProvideKind1Recipient();
  // Enabled set on every active item.
  virtual void DisableAll();
  virtual void EnableAll();
  // Enabled of the item of the kind; false when there is none.
  virtual bool IsKind2Enabled() const;
  virtual bool IsKind1Enabled() const;

private:
  TActualRecipient* FindKind(std::uint32_t kind) const;
  TActualRecipient* ProvideKind(std::uint32_t kind);
  void SetAllEnabled(bool enabled);
};

// A person at a customer, an entry of the sibling's public assistants list.
class TCustomerAssistant : public TBasicDataObject {
public:
  explicit TCustomerAssistant(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TVarcharProperty Name;    // 2352
  TBooleanProperty Active;  // 2353
};

}  // namespace Rydataspace
