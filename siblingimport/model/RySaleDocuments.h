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
// A sale document can also be built from an order (an invoice for the order,
// an advance invoice, or a final invoice whose rows settle the earlier
// advances) and from inventory documents, and copied back into one. These
// operations fill a freshly made, complete document; the rows, copies of
// ordered items and chain items they add are marked inserted, the
// parties and payment terms they copy are new copies (object id 0).
//
// Constructors take (owner, link column, bare flag); a bare object has none of
// its owned sub-objects. Nothing here raises.
#include "siblingimport/model/RyDocumentBases.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace Rydataspace {

class TFiscalReceipt;
class TInventoryDocument;
class TOrder;
class TProduct;
class TSaleDocument;
class TStockManagingRecordBase;
class TFiscalReceiptRecordsList;
class TMarginInvoiceRecordsList;
class TReceiptRecordsList;
class TRegularInvoiceRecordsList;
class TRegularInvoiceRecordsListBase;

class TProductQuantity : public TBasicDataObject {
public:
  explicit TProductQuantity(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  // The quantity as text: a number with Decimals decimals (-1: only its
  // significant ones) in the language's separators, or a time as
  // hours:minutes ("2:00" for 1.999, "-0:30" for -0.5).
  virtual QString GetText() const;
  // The same in the separators of the regional settings.
  virtual QString GetSystemText() const;
  // Reads a number, or a time written with one ":" ("1:75" is 2.25 hours);
  // Decimals takes the text's decimals when keepDecimals is set, else -1.
  // Returns the value.
  virtual double SetFromText(const QString& text, bool keepDecimals);

  TBooleanProperty IsNumber;  // 232: false: a time in hours
  TDoubleProperty Value;      // 233
  TIntegerProperty Decimals;  // 234: -1 shows the significant decimals
};

class TSaleDocumentData : public TBasicDataObject {
public:
  explicit TSaleDocumentData(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TPaymentTerms* GetPaymentTerms() const { return FPaymentTerms; }

  TDateProperty SaleDate;                  // 1922
  TBooleanProperty Property1923;           // 1923
  TUnsignedIntegerProperty PaymentTermsId; // 1924: links the payment terms
  TBooleanProperty Property1925;           // 1925

private:
  TPaymentTerms* FPaymentTerms = nullptr;
};

// What a sale document built from an order needs of the order: the order
// itself and the sale documents already issued for it (not owned; the
// caller keeps them alive while it builds).
class TOrderContext {
public:
  explicit TOrderContext(const TOrder* order) : FOrder(order) {}

  const TOrder* GetOrder() const { return FOrder; }
  void AddDocument(const TSaleDocument* document) { FDocuments.push_back(document); }
  int GetDocumentCount() const { return static_cast<int>(FDocuments.size()); }
  const TSaleDocument* GetDocument(int index) const { return FDocuments.at(static_cast<std::size_t>(index)); }
  // The order's calculation kind: 1 net prices, 2 or 3 gross prices.
  std::uint32_t GetPriceBasis() const;
  // What an advance is a share of: the order rows' net total under net
  // prices, their gross total otherwise.
  Currency GetOrderAmount() const;

private:
  const TOrder* FOrder;
  std::vector<const TSaleDocument*> FDocuments;
};

// How a sale document is built from an order.
struct TOrderSettlementParameters {
  const TOrderContext* Context = nullptr;
  std::int32_t TargetKind = 1;   // document kind of the new document; 9 has its own rules
  std::int32_t RowSource = 1;    // 1 one row per VAT rate of the order, 2 copies of the order's rows
  std::int32_t AdvanceBase = 0;  // 2: the advance is AdvanceShare of the order's amount
  std::int32_t FinalRows = 1;    // final invoice: 1 a row per rate less the advances, 2 the order's
                                 // rows and a deducting row per advance invoice and rate
  std::int32_t Mode = 1;         // 1 invoice for an order, 2 advance invoice, 3 final invoice
  Currency AdvanceAmount;
  double AdvanceShare = 0.0;
  QString RowName;               // name of the generated rows; empty: the order's number
  QString RowProperty464;
  QString RowProperty463;
};

class TSaleDocument : public TBasicInvoice {
public:
  explicit TSaleDocument(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  // The base bits, with 2 for an incomplete first party and 4 for an
  // incomplete second party (RR invoices, kind 3, judge the parties their
  // own way).
  unsigned Validate() const override;
  TCustomer* GetPayer() const override { return GetSaleSecondParty(); }
  TCustomer* GetPayee() const override { return GetSaleFirstParty(); }
  // The due date of the payment terms from the issue date.
  TDateTime GetPaymentDueDate() const override;
  // The invoice's citation, then the sale date and flag, and the values of
  // the sale's two parties as the corrected parties.
  void FillCorrection(TCrtDocument* correction, bool useSecondParty) const override;
  // The parties on the issuing and the receiving side of the sale: the
  // document's first and second party.
  virtual TCustomer* GetSaleFirstParty() const { return GetFirstParty(); }
  virtual TCustomer* GetSaleSecondParty() const { return GetSecondParty(); }
  // The sale data's payment terms; null without sale data.
  virtual TPaymentTerms* GetPaymentTerms() const;
  // The inventory document's parties (new copies), currency, calculation
  // and discount settings, stock references and order; the document becomes
  // its follower (source id and kind) and settles nothing.
  virtual void CopyHeaderFromInventoryDocument(const TInventoryDocument* source);
  // One row per VAT rate of the order's rows, quantity 1, priced with the
  // rate's net sum (net prices, unless the new document is of kind 9) or
  // gross sum.
  virtual void AddOrderRowsPerVatRate(const TOrderSettlementParameters& parameters);
  // The printable lines about the order's advance invoices issued up to this
  // document's issue date, earliest first; nothing without any.
  virtual void AddPreviouslyIssuedLines(QStringList& lines, const TOrderSettlementParameters& parameters) const;
  // The printable lines with the order's estimated amounts.
  virtual void AddEstimateLines(QStringList& lines, const TOrderSettlementParameters& parameters) const;
  // The header, then new copies of the source's active rows.
  virtual void CopyFromInventoryDocument(const TInventoryDocument* source);
  // Adds the documents' rows, merging rows of one product name (trimmed, in
  // lower case) into one quantity; the header comes from the first document,
  // and from a later one while this document's first or second party is
  // still blank.
  virtual void MergeInventoryDocuments(const std::vector<const TInventoryDocument*>& documents);
  // The reverse of the header copy, then copies of the active rows that move
  // a stock item.
  virtual void CopyToInventoryDocument(TInventoryDocument* target) const;
  // Builds the whole document from the order by the mode: an advance is split
  // over the order's VAT rates at 2 decimals, the last rate taking the rest; a
  // final invoice deducts the advances. Texts come from the document language
  // (the GUI one comes back). Fills in the row name and a share's advance. True.
  virtual bool BuildPartialSettlementItems(TOrderSettlementParameters& parameters);

  TSaleDocumentData* GetSaleData() const { return FSaleData; }

  TUnsignedIntegerProperty SaleDataId;  // 202: links the sale data

private:
  TSaleDocumentData* FSaleData = nullptr;
};

// The invoices whose amounts come from a list of invoice rows (regular
// invoices and fiscal receipts): every amount question of the invoice bases
// is answered by the row list the concrete class hands over, which is also
// the document's stock row list. A bare invoice has no row list and answers
// zero amounts.
class TRegularInvoiceBase : public TSaleDocument {
public:
  explicit TRegularInvoiceBase(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false)
      : TSaleDocument(owner, linkColumn, bare) {}

  // The sale document's bits, with 0x80 while a row is incomplete.
  unsigned Validate() const override;
  Currency GetNetTotal() const override;
  Currency GetVatTotal() const override;
  Currency GetGrossTotal() const override;
  Currency GetConvertedNetTotal() const override;
  Currency GetConvertedVatTotal() const override;
  Currency GetConvertedGrossTotal() const override;
  int GetVatRateCount() const override;
  double GetVatRate(int index) const override;
  void GetDescriptionLines(QStringList& lines, bool distinctOnly) const override;
  // Makes the correction invoice correct this invoice: the cited data and
  // parties, the settings, and one correction row per active row, its after
  // side as the row stands (zeroAfter: quantity 0, recalculated).
  void FillCorrectionInvoice(TCrtDocument* correction, bool zeroAfter) const override;
  Currency GetNetForRate(double rate) const override;
  Currency GetVatForRate(double rate) const override;
  Currency GetGrossForRate(double rate) const override;
  Currency GetConvertedNetForRate(double rate) const override;
  Currency GetConvertedVatForRate(double rate) const override;
  Currency GetConvertedGrossForRate(double rate) const override;
  // For document kinds 1, 2, 5, 6 and 23: sets flag 1866, takes the issue
  // date as the sale date, clears flag 1864, makes every active row exempt
  // (-1) and, unless already so, switches to calculation kind 2 with
  // gross-priced rows. False, with nothing changed, for other kinds.
  bool SwitchOnFlag1866() override;
  // Clears flag 1866 and takes the issue date as the sale date.
  bool SwitchOffFlag1866() override;

  TRegularInvoiceRecordsListBase* GetRowList() const { return FRows; }

protected:
  void SetRowList(TRegularInvoiceRecordsListBase* rows);
  // Calculation kind 2 with gross-priced rows, unless the kind is 2 already.
  void SwitchToGrossCalculation();

private:
  void TakeIssueDateAsSaleDate();

  TRegularInvoiceRecordsListBase* FRows = nullptr;
};

class TRegularInvoiceData : public TBasicDataObject {
public:
  explicit TRegularInvoiceData(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TRegularInvoiceRecordsList* GetRecords() const { return FRecords; }

private:
  TRegularInvoiceRecordsList* FRecords = nullptr;
};

// The sibling program's ordinary sales invoice: document kinds 1, 2, 6 and
// 8, a new one of kind 1. Any other kind set on it (also while it is read)
// is refused and the present kind stays.
class TRegularInvoice : public TRegularInvoiceBase {
public:
  explicit TRegularInvoice(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  // 3 for an advance or final settlement (1868 is 2 or 3), otherwise 1.
  int GetVariantCode() const override;
  // The base switch; when it succeeds the invoice also turns to calculation
  // kind 2 with gross-priced rows.
  bool SwitchOnFlag1865() override;
  // The rows; null in a bare invoice.
  virtual TRegularInvoiceRecordsList* GetRecords() const;
  // Fills this (new, empty) invoice from the receipt: a new copy of its
  // first party, its calculation and discount settings, its currency, the
  // matching payment form and new copies of its active rows. The second
  // currency and the exchange rate are not taken. Answers true.
  virtual bool CopyFromFiscalReceipt(const TFiscalReceipt* receipt);

  TRegularInvoiceData* GetRegularInvoiceData() const { return FData; }

  TUnsignedIntegerProperty RegularInvoiceDataId;  // 272: links the regular invoice data

private:
  TRegularInvoiceData* FData = nullptr;
};

class TFiscalReceiptData : public TBasicDataObject {
public:
  explicit TFiscalReceiptData(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TFiscalReceiptRecordsList* GetRecords() const { return FRecords; }

  TBooleanProperty Property1752;                // 1752
  TUnsignedIntegerProperty SourceDocumentId;    // 1753: the invoice the receipt was made from
  TUnsignedIntegerProperty SourceDocumentType;  // 1754: that invoice's object type
  TUnsignedIntegerProperty PaymentForm;         // 1755: 0 .. 5
  TTimeProperty IssueTime;                      // 1756
  TIntegerProperty Property1757;                // 1757

private:
  TFiscalReceiptRecordsList* FRecords = nullptr;
};

// A fiscal receipt: kind 22 for good, always computed from gross values. A
// new one is dated today, in the home currency.
class TFiscalReceipt : public TRegularInvoiceBase {
public:
  explicit TFiscalReceipt(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  int GetVariantCode() const override { return 0; }
  // The data object's rows; null without it.
  virtual TFiscalReceiptRecordsList* GetRecords() const;
  // The issue date at the receipt's time of day.
  virtual TDateTime GetIssueDateTime() const;
  // Fills this new receipt from an invoice in the home currency whose rows
  // can all go on a receipt: its first party, discount, stock references,
  // payment form and rows (gross-priced), with the invoice as the source.
  // False, with nothing copied, for another currency or unusable rows.
  virtual bool CopyFromInvoice(const TRegularInvoice* invoice);

  TFiscalReceiptData* GetFiscalReceiptData() const { return FData; }

  TUnsignedIntegerProperty FiscalReceiptDataId;  // 1762: links the receipt data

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

// A simple receipt (kind 7): gross amounts only, no VAT, no VAT rates; its
// net total is its gross total. Converted amounts stay 0.
class TReceipt : public TSaleDocument {
public:
  explicit TReceipt(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  // The sale document's bits, with 0x80 while a row is incomplete.
  unsigned Validate() const override;
  Currency GetNetTotal() const override;
  Currency GetVatTotal() const override { return Currency(); }
  Currency GetGrossTotal() const override;
  int GetVariantCode() const override { return 0; }
  // The active rows' product names (distinctOnly: each once).
  void GetDescriptionLines(QStringList& lines, bool distinctOnly) const override;
  // The data object's rows; null without it.
  virtual TReceiptRecordsList* GetRecords() const;

  TReceiptData* GetReceiptData() const { return FData; }

  TUnsignedIntegerProperty ReceiptDataId;  // 502: links the receipt data

private:
  TReceiptData* FData = nullptr;
};

class TMarginInvoiceData : public TBasicDataObject {
public:
  explicit TMarginInvoiceData(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TMarginInvoiceRecordsList* GetRecords() const { return FRecords; }

  TBooleanProperty Property532;          // 532
  TUnsignedIntegerProperty Property533;  // 533

private:
  TMarginInvoiceRecordsList* FRecords = nullptr;
};

// A margin invoice (kind 9): gross amounts only, grouped by VAT rate, with
// no VAT; per rate and in total its net equals its gross. Converted amounts
// stay 0.
class TMarginInvoice : public TSaleDocument {
public:
  explicit TMarginInvoice(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  unsigned Validate() const override;
  Currency GetNetTotal() const override;
  Currency GetVatTotal() const override { return Currency(); }
  Currency GetGrossTotal() const override;
  int GetVatRateCount() const override;
  double GetVatRate(int index) const override;
  // 3 for an advance settlement (invoice property 1868 = 2), else 1.
  int GetVariantCode() const override;
  void GetDescriptionLines(QStringList& lines, bool distinctOnly) const override;
  Currency GetNetForRate(double rate) const override;
  Currency GetVatForRate(double) const override { return Currency(); }
  Currency GetGrossForRate(double rate) const override;
  virtual TMarginInvoiceRecordsList* GetRecords() const;

  TMarginInvoiceData* GetMarginInvoiceData() const { return FData; }

  TUnsignedIntegerProperty MarginInvoiceDataId;  // 542: links the margin invoice data

private:
  TMarginInvoiceData* FData = nullptr;
};

// Appends a new row to the list, marked inserted, with new copies of the
// product and the quantity (each when given); null, with nothing appended,
// for a null list or one whose items are no stock-moving rows.
TStockManagingRecordBase* AppendRowCopy(TBasicObjectList* rows, const TProduct* product,
                                        const TProductQuantity* quantity);

}  // namespace Rydataspace
