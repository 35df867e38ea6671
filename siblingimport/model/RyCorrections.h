#pragma once
// Correction notes and correction invoices of the sibling program's data.
//
// TCrtDocument (a TBasicInvoice) owns its correction data (TCrtDocumentData,
// linked by 662), which owns the corrected first and second parties
// (customers linked by 646 and 647). A correction note (type 44) adds its note
// data (linked by 692); a correction invoice (type 58) adds its invoice data
// (linked by 1162) with the rows list (linked by 1126). A correction invoice
// always builds its base part complete; only its own data follows the flag.
// Both documents lock their document kind (4 note, 5 correction invoice).
//
// A row (TCrtInvoiceRecord, type 56) owns its two sides (TCrtSubrecord,
// linked by 1124 and 1125), each owning a quantity (1105) and a product
// (1106), and always holds one more quantity without link column: not a
// sub-object, not in its XML, freed with the row.
//
// Amounts. Each side stores the net, VAT and gross value it had when last
// recalculated by the invoice's calculation kind (1 net values only, 2 gross
// values only, 3 all three). Every amount the invoice reports is after side
// minus before side, computed on demand: under kind 3 totals are sums of row
// differences; under kinds 1 and 2 the VAT (and the value derived from it)
// is found per VAT rate from the summed differences. Rows are grouped by the
// after side's VAT rate only. A positive gross total means the second party
// pays the first; otherwise the first pays the second.
//
// Sides and rows read their invoice through their owners; outside an
// invoice they answer zero amounts. A regular invoice (or fiscal receipt)
// fills a correction invoice that corrects it with FillCorrectionInvoice,
// which is defined with the correction classes: one correction row per
// active row, the before side as the row stands. Nothing here raises.
#include "siblingimport/model/RyDocumentBases.h"
#include "siblingimport/model/RyObjectTypes.h"
#include "siblingimport/model/RyStock.h"

#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

namespace Rydataspace {

class TCrtInvoice;
class TCrtInvoiceRecord;
class TCrtInvoiceRecordsList;
class TPriceList;
class TProduct;
class TProductQuantity;

class TCrtDocumentData : public TBasicDataObject {
public:
  explicit TCrtDocumentData(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TCustomer* GetCorrectedFirstParty() const { return FFirstParty; }
  TCustomer* GetCorrectedSecondParty() const { return FSecondParty; }

  TVarcharProperty CorrectedNumber;                // 642: must not be blank
  TDateProperty CorrectedIssueDate;                // 643
  TDateProperty CorrectedSaleDate;                 // 644
  TBooleanProperty CorrectedSaleFlag;              // 645
  TUnsignedIntegerProperty CorrectedFirstPartyId;  // 646: links the corrected first party
  TUnsignedIntegerProperty CorrectedSecondPartyId; // 647: links the corrected second party
  TUnsignedIntegerProperty CorrectedKind;          // 648

private:
  TCustomer* FFirstParty = nullptr;
  TCustomer* FSecondParty = nullptr;
};

class TCrtDocument : public TBasicInvoice {
public:
  explicit TCrtDocument(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  // The base bits, plus 0x02 (corrected first party without name or
  // address), 0x04 (corrected second party incomplete; with flag 1865 set a
  // VAT id alone suffices) and 0x40 (no corrected number).
  unsigned Validate() const override;
  TCrtDocumentData* GetCorrectionData() const { return FCorrectionData; }
  // The parties of the corrected document; null without correction data.
  virtual TCustomer* GetCorrectedFirstParty() const;
  virtual TCustomer* GetCorrectedSecondParty() const;

  TUnsignedIntegerProperty CrtDocumentDataId;  // 662: links the correction data

private:
  TCrtDocumentData* FCorrectionData = nullptr;
};

class TCrtNoteData : public TBasicDataObject {
public:
  explicit TCrtNoteData(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TTextProperty TextBefore;  // 672: must not be blank
  TTextProperty TextAfter;   // 673: must not be blank
};

// Corrects descriptive content only: no amounts, no payer, no payee.
class TCrtNote : public TCrtDocument {
public:
  explicit TCrtNote(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  // The document's bits plus 0x08 (own first party without name or
  // address), 0x10 (own second party without name, address or VAT id),
  // 0x100 (no text after) and 0x200 (no text before).
  unsigned Validate() const override;
  TCustomer* GetPayer() const override { return nullptr; }
  TCustomer* GetPayee() const override { return nullptr; }
  TDateTime GetPaymentDueDate() const override { return 0.0; }
  int GetVariantCode() const override { return 0; }
  // The note's two texts; empty without note data.
  virtual QString GetTextBefore() const;
  virtual QString GetTextAfter() const;

  TCrtNoteData* GetNoteData() const { return FNoteData; }

  TUnsignedIntegerProperty CrtNoteDataId;  // 692: links the note data

private:
  TCrtNoteData* FNoteData = nullptr;
};

// One side of a correction row: the row as it stood, or as it is after.
class TCrtSubrecord : public TBasicDataObject {
public:
  explicit TCrtSubrecord(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TProduct* GetProduct() const { return FProduct; }
  TProductQuantity* GetQuantityObject() const { return FQuantity; }
  // The quantity value; 0.0 without a quantity object.
  double GetQuantity() const;

  // The owning row; null when the owner is none.
  virtual TCrtInvoiceRecord* GetRecord() const;
  // The discount the invoice's discount kind names: 3 the product's, 1 the
  // document's second party's, 0 none, any other the invoice's own.
  virtual double GetDiscount() const;
  // Stores the product's discount.
  virtual void SetDiscount(double discount);
  // Unit prices after the discount, at the product's price decimals.
  virtual Currency GetNetUnitPrice() const;
  virtual Currency GetGrossUnitPrice() const;
  virtual Currency GetConvertedNetUnitPrice() const;
  virtual Currency GetConvertedGrossUnitPrice() const;
  virtual Currency GetConvertedNetValue() const;
  virtual Currency GetConvertedGrossValue() const;
  // Stores the side's values by the calculation kind (kind 3 also stores the
  // product's other unit price).
  virtual void Recalculate();

  TCurrencyProperty NetValue;         // 1102: 0 under calculation kind 2
  TCurrencyProperty GrossValue;       // 1103: 0 under calculation kind 1
  TCurrencyProperty VatValue;         // 1104: only under calculation kind 3
  TUnsignedIntegerProperty QuantityId;  // 1105: links the quantity
  TUnsignedIntegerProperty ProductId;   // 1106: links the product

private:
  int CalculationKind() const;
  TStockManagingDocument* Document() const;
  int Decimals() const;

  TProductQuantity* FQuantity = nullptr;
  TProduct* FProduct = nullptr;
};

class TCrtInvoiceRecord : public TStockManagingRecordBase {
public:
  explicit TCrtInvoiceRecord(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);
  ~TCrtInvoiceRecord() override;

  TCrtSubrecord* GetBefore() const { return FBefore; }
  TCrtSubrecord* GetAfter() const { return FAfter; }
  // The quantity held without link column.
  TProductQuantity* GetHeldQuantity() const { return FHeldQuantity.get(); }

  // After side minus before side, by the calculation kind.
  virtual Currency GetNetDifference() const;
  virtual Currency GetVatDifference() const;
  virtual Currency GetGrossDifference() const;
  virtual Currency GetConvertedNetDifference() const;
  virtual Currency GetConvertedGrossDifference() const;
  virtual Currency GetConvertedVatDifference() const;
  // The part of each difference that falls under one VAT rate: the after
  // side counts under its own rate, the before side (taken off) under its
  // own. A row whose rate did not change gives its whole difference under
  // that rate; one whose rate changed gives the before side's values
  // negated under the old rate and the after side's under the new one.
  Currency GetNetDifferenceAt(double rate) const;
  Currency GetVatDifferenceAt(double rate) const;
  Currency GetGrossDifferenceAt(double rate) const;
  Currency GetConvertedNetDifferenceAt(double rate) const;
  Currency GetConvertedVatDifferenceAt(double rate) const;
  Currency GetConvertedGrossDifferenceAt(double rate) const;
  // The held quantity filled with after minus before quantity.
  virtual TProductQuantity* GetQuantityDifference() const;
  // The invoice three levels up; null when a level is missing.
  virtual TCrtInvoice* GetInvoice() const;
  // Both names given; without the invoice's flag 1865 also both products'
  // second text.
  virtual bool IsComplete() const;
  virtual bool IsVatRateChanged() const;
  // The after side takes the price basis and is recalculated; the before
  // side never changes.
  virtual void SetPriceType(unsigned type);

  TTextProperty NameBefore;               // 1122: the row's description line
  TTextProperty NameAfter;                // 1123
  TUnsignedIntegerProperty BeforeId;      // 1124: links the before side
  TUnsignedIntegerProperty AfterId;       // 1125: links the after side
  TUnsignedIntegerProperty ParentDataId;  // 1126: the data object owning the list

private:
  int CalculationKind() const;
  // One side's net, VAT or gross value (0, 1, 2) as far as the calculation
  // kind keeps it; 0 for a missing side.
  Currency SideValue(const TCrtSubrecord* side, int which) const;
  // After minus before of that value, counting only the sides whose product
  // has the rate, or both sides when rate is null.
  Currency DifferenceOf(int which, const double* rate) const;
  Currency Converted(Currency amount) const;

  TCrtSubrecord* FBefore = nullptr;
  TCrtSubrecord* FAfter = nullptr;
  std::unique_ptr<TProductQuantity> FHeldQuantity;
};

class TCrtInvoiceRecordsList : public TStockManagingRecordsListBase {
public:
  TCrtInvoiceRecordsList(TBasicDataObject* owner, std::uint16_t linkColumn)
      : TStockManagingRecordsListBase(RyType::CrtInvoiceRecord, 45, owner, linkColumn, 0) {}

  // Each row not deleted: its after product takes the price list's prices
  // and a price basis fitting the calculation kind, and the after side is
  // recalculated. Answers the item count.
  int ApplyPriceList(const TPriceList* priceList) override;
  // The invoice above the list's data object; null when it is none.
  virtual TCrtInvoice* GetInvoice() const;
  // The item at the index among the items not deleted, or among all; null
  // when there is none or it is no correction row.
  virtual TCrtInvoiceRecord* GetActiveRecordAt(int index) const;
  virtual TCrtInvoiceRecord* GetRecordAt(int index) const;
  // Every active row is complete (true without active rows).
  virtual bool AreAllRowsComplete() const;
  virtual Currency GetNetTotal() const;
  virtual Currency GetVatTotal() const;
  virtual Currency GetGrossTotal() const;
  virtual Currency GetConvertedNetTotal() const;
  virtual Currency GetConvertedVatTotal() const;
  virtual Currency GetConvertedGrossTotal() const;
  // The distinct VAT rates of the rows not deleted, highest first: every
  // after side's rate, and the before side's of a row whose rate changed.
  virtual void GetVatRates(std::vector<double>& rates) const;
  virtual int GetRateCount() const;
  // 0.0 past the last rate.
  virtual double GetRateAt(int index) const;
  virtual void SetPriceTypeOfAll(unsigned type);
  // Recalculates every active row's after side.
  virtual void RecalculateAll();
  virtual bool IsAnyVatRateChanged() const;
  // The amounts of one rate: each row's part of its difference under that
  // rate (TCrtInvoiceRecord::GetNetDifferenceAt and the others), so that a
  // changed rate takes the old rate's values off and adds the new one's.
  virtual Currency GetNetForRate(double rate) const;
  virtual Currency GetVatForRate(double rate) const;
  virtual Currency GetGrossForRate(double rate) const;
  virtual Currency GetConvertedNetForRate(double rate) const;
  virtual Currency GetConvertedVatForRate(double rate) const;
  virtual Currency GetConvertedGrossForRate(double rate) const;

  // The active rows' texts before the correction, in order (distinctOnly:
  // each text once), as plain 8-bit texts of the system code page.
  void FillDescriptionLines(QStringList& lines, bool distinctOnly) const;

private:
  int CalculationKind() const;
};

class TCrtInvoiceData : public TBasicDataObject {
public:
  explicit TCrtInvoiceData(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TCrtInvoiceRecordsList* GetRecords() const { return FRecords; }

  TVarcharProperty Note;  // 1142

private:
  TCrtInvoiceRecordsList* FRecords = nullptr;
};

class TCrtInvoice : public TCrtDocument {
public:
  explicit TCrtInvoice(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  // The document's bits plus 0x80 (some active row incomplete).
  unsigned Validate() const override;
  // The rows list's amounts; 0 without rows.
  Currency GetNetTotal() const override;
  Currency GetVatTotal() const override;
  Currency GetGrossTotal() const override;
  Currency GetConvertedNetTotal() const override;
  Currency GetConvertedVatTotal() const override;
  Currency GetConvertedGrossTotal() const override;
  // With a positive gross total the corrected second party pays the first,
  // otherwise the first pays the second.
  TCustomer* GetPayer() const override;
  TCustomer* GetPayee() const override;
  // A correction keeps the sign of its gross totals.
  Currency GetAbsConvertedGrossTotal() const override { return GetConvertedGrossTotal(); }
  Currency GetAbsGrossTotal() const override { return GetGrossTotal(); }
  int GetVatRateCount() const override;
  double GetVatRate(int index) const override;
  // The issue date.
  TDateTime GetPaymentDueDate() const override;
  int GetVariantCode() const override { return 2; }
  void GetDescriptionLines(QStringList& lines, bool distinctOnly) const override;
  Currency GetNetForRate(double rate) const override;
  Currency GetVatForRate(double rate) const override;
  Currency GetGrossForRate(double rate) const override;
  Currency GetConvertedNetForRate(double rate) const override;
  Currency GetConvertedVatForRate(double rate) const override;
  Currency GetConvertedGrossForRate(double rate) const override;
  // Switching on 1865 also turns the invoice to gross calculation.
  bool SwitchOnFlag1865() override;
  // Switching on 1866 (exempt): clears 1864, makes every active row's rates
  // exempt (-1) on both sides and turns the invoice to gross calculation.
  // Either switch of 1866 sets the corrected sale date to the corrected
  // issue date.
  bool SwitchOnFlag1866() override;
  bool SwitchOffFlag1866() override;
  // A correction invoice corrects its own parties.
  TCustomer* GetCorrectedFirstParty() const override { return GetFirstParty(); }
  TCustomer* GetCorrectedSecondParty() const override { return GetSecondParty(); }
  // The data object's rows; null without it.
  virtual TCrtInvoiceRecordsList* GetRecords() const;

  TCrtInvoiceData* GetCrtInvoiceData() const { return FData; }

  TUnsignedIntegerProperty CrtInvoiceDataId;  // 1162: links the invoice data

private:
  void SwitchToGrossCalculation();

  TCrtInvoiceData* FData = nullptr;
};

}  // namespace Rydataspace
