#pragma once
// Sale documents of the sibling program's data and the quantity of a row.
//
// TSaleDocument (a TBasicInvoice) owns its sale data (TSaleDocumentData,
// linked by its 202), which owns the payment terms (linked by 1924). Below
// it: regular invoices (type 28, through TRegularInvoiceBase), fiscal
// receipts (type 86, through TRegularInvoiceBase), simple receipts (type 32)
// and margin invoices (type 35). Each owns its own data object, which owns
// the document's rows list:
//
//   document        data (type, link)              rows list (items, link)
//   regular 28      TRegularInvoiceData (29, 272)  TRegularInvoiceRecordsList (27, 212)
//   fiscal 86       TFiscalReceiptData (85, 1762)  TFiscalReceiptRecordsList (87, 1782)
//   receipt 32      TReceiptData (33, 502)         TReceiptRecordsList (34, 452)
//   margin 35       TMarginInvoiceData (36, 542)   TMarginInvoiceRecordsList (37, 572)
//
// So a regular invoice owns, in creation order, its document data, invoice
// data, sale data and regular invoice data. TProductQuantity (type 30) is the
// quantity of one row; it owns nothing.
//
// Constructors take (owner, link column, bare flag); a bare object has none of
// its owned sub-objects. Nothing here raises.
#include "siblingimport/model/RyDocumentBases.h"

#include <cstdint>

namespace Rydataspace {

class TFiscalReceiptRecordsList;
class TMarginInvoiceRecordsList;
class TReceiptRecordsList;
class TRegularInvoiceRecordsList;

class TProductQuantity : public TBasicDataObject {
public:
  explicit TProductQuantity(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TBooleanProperty IsNumber;  // 232: false: a time in hours
  TDoubleProperty Value;      // 233
  TIntegerProperty Decimals;  // 234: -1 shows the significant decimals
};

class TSaleDocumentData : public TBasicDataObject {
public:
  explicit TSaleDocumentData(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TPaymentTerms* GetPaymentTerms() const { return FPaymentTerms; }

private:
  TPaymentTerms* FPaymentTerms = nullptr;
};

class TSaleDocument : public TBasicInvoice {
public:
  explicit TSaleDocument(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TSaleDocumentData* GetSaleData() const { return FSaleData; }
  // The parties on the issuing and the receiving side of the sale: the
  // document's first and second party.
  virtual TCustomer* GetSaleFirstParty() const { return GetFirstParty(); }
  virtual TCustomer* GetSaleSecondParty() const { return GetSecondParty(); }

  TUnsignedIntegerProperty SaleDataId;  // 202: links the sale data

private:
  TSaleDocumentData* FSaleData = nullptr;
};

class TRegularInvoiceBase : public TSaleDocument {
public:
  using TSaleDocument::TSaleDocument;
};

class TRegularInvoiceData : public TBasicDataObject {
public:
  explicit TRegularInvoiceData(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TRegularInvoiceRecordsList* GetRecords() const { return FRecords; }

private:
  TRegularInvoiceRecordsList* FRecords = nullptr;
};

class TRegularInvoice : public TRegularInvoiceBase {
public:
  explicit TRegularInvoice(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TRegularInvoiceData* GetRegularInvoiceData() const { return FData; }

private:
  TRegularInvoiceData* FData = nullptr;
};

class TFiscalReceiptData : public TBasicDataObject {
public:
  explicit TFiscalReceiptData(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TFiscalReceiptRecordsList* GetRecords() const { return FRecords; }

private:
  TFiscalReceiptRecordsList* FRecords = nullptr;
};

class TFiscalReceipt : public TRegularInvoiceBase {
public:
  explicit TFiscalReceipt(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TFiscalReceiptData* GetFiscalReceiptData() const { return FData; }

private:
  TFiscalReceiptData* FData = nullptr;
};

class TReceiptData : public TBasicDataObject {
public:
  explicit TReceiptData(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TReceiptRecordsList* GetRecords() const { return FRecords; }

private:
  TReceiptRecordsList* FRecords = nullptr;
};

class TReceipt : public TSaleDocument {
public:
  explicit TReceipt(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TReceiptData* GetReceiptData() const { return FData; }

private:
  TReceiptData* FData = nullptr;
};

class TMarginInvoiceData : public TBasicDataObject {
public:
  explicit TMarginInvoiceData(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TMarginInvoiceRecordsList* GetRecords() const { return FRecords; }

private:
  TMarginInvoiceRecordsList* FRecords = nullptr;
};

class TMarginInvoice : public TSaleDocument {
public:
  explicit TMarginInvoice(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TMarginInvoiceData* GetMarginInvoiceData() const { return FData; }

private:
  TMarginInvoiceData* FData = nullptr;
};

}  // namespace Rydataspace
