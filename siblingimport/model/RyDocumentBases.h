#pragma once
// The document and invoice bases of the sibling program's data.
//
// A document (TBasicDocument and everything derived from it) owns its
// document data (TBasicDocumentData, linked by 1832), which owns the two
// parties (customers linked by 1810 and 1811) and the issuers list (items
// linked by 2062). An invoice (TBasicInvoice, through TStockManagingDocument)
// adds its invoice data (TBasicInvoiceData, linked by 1882) with five lists:
// payment receipts (842), remittance forms (823), payments (1192, with the
// owner's type in 1193), the order specification (2462) and the invoice chain
// (2484), created in that order.
//
// Constructors take (owner, link column, bare flag); a bare object has none of
// its owned sub-objects and its getters answer null. A derived class runs its
// base's constructor, which gives the base's type number, and then sets its
// own. TBasicDocument and TBasicInvoice are never made by the factory.
// Nothing here raises.
#include "datacore/BasicDataObject.h"
#include "datacore/BasicObjectList.h"
#include "datacore/TypedProperties.h"

#include <cstdint>

namespace Rydataspace {

class TActualIssuer;
class TCustomer;
class TPaymentReceipt;
class TRemittanceForm;
class TInvoicePaymentsList;
class TOrderSpecificationItemsList;
class TInvoiceChainItemsList;

class TBasicDocumentData : public TBasicDataObject {
public:
  explicit TBasicDocumentData(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TCustomer* GetFirstParty() const { return FFirstParty; }
  TCustomer* GetSecondParty() const { return FSecondParty; }
  TBasicObjectList* GetIssuers() const { return FIssuers; }

  TUnsignedIntegerProperty DocumentKind;  // 1792: 1 .. 25; fixes the document class

private:
  TCustomer* FFirstParty = nullptr;
  TCustomer* FSecondParty = nullptr;
  TBasicObjectList* FIssuers = nullptr;  // TItemsListBase<TActualIssuer, 91, 96>
};

class TBasicDocument : public TBasicDataObject {
public:
  explicit TBasicDocument(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TBasicDocumentData* GetDocumentData() const { return FDocumentData; }
  // The document data's two parties (1810, 1811); null in a bare document.
  virtual TCustomer* GetFirstParty() const;
  virtual TCustomer* GetSecondParty() const;

private:
  TBasicDocumentData* FDocumentData = nullptr;
};

// A document that moves stock; keeps the type number its derived class sets.
class TStockManagingDocument : public TBasicDocument {
public:
  using TBasicDocument::TBasicDocument;
};

class TBasicInvoiceData : public TBasicDataObject {
public:
  explicit TBasicInvoiceData(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TBasicObjectList* GetPaymentReceipts() const { return FPaymentReceipts; }  // items TPaymentReceipt
  TBasicObjectList* GetRemittanceForms() const { return FRemittanceForms; }  // items TRemittanceForm
  TInvoicePaymentsList* GetPayments() const { return FPayments; }
  TOrderSpecificationItemsList* GetOrderSpecification() const { return FOrderSpecification; }
  TInvoiceChainItemsList* GetInvoiceChain() const { return FInvoiceChain; }

private:
  TBasicObjectList* FPaymentReceipts = nullptr;
  TBasicObjectList* FRemittanceForms = nullptr;
  TInvoicePaymentsList* FPayments = nullptr;
  TOrderSpecificationItemsList* FOrderSpecification = nullptr;
  TInvoiceChainItemsList* FInvoiceChain = nullptr;
};

class TBasicInvoice : public TStockManagingDocument {
public:
  explicit TBasicInvoice(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TBasicInvoiceData* GetInvoiceData() const { return FInvoiceData; }

private:
  TBasicInvoiceData* FInvoiceData = nullptr;
};

// Payment terms own nothing and take no flag.
class TPaymentTerms : public TBasicDataObject {
public:
  explicit TPaymentTerms(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0);
};

}  // namespace Rydataspace
