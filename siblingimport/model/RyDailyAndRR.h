#pragma once
// Daily reports and RR invoices of the sibling program's data.
//
// A daily report (type 38, a TBasicInvoice, document kind 10) owns its report
// data (type 39, linked by 602), which owns the rows list (TDailyRecordsList,
// rows of type 40 linked by 582). An RR invoice (type 45, a
// TRegularInvoiceBase, document kind 3) owns its data (type 46, linked by
// 732), which owns the rows list (TRRInvoiceRecordsList, rows of type 47
// linked by 1942). Each row owns its product (583 / 1943) and then its
// quantity (584 / 1944). The flag suppresses each of them.
//
// Both documents keep their kind: any other kind set on them is refused and
// the present kind stays. Their rows compute as regular invoice rows; the
// daily report answers every amount question as the regular invoice does and
// names no counterparty.
//
// An RR invoice may take a deduction off its amount due. Its flag 1798 tells
// the issuing direction: at 0 the buyer issued it, so the seller is the
// second party, the buyer the first, and the gross amounts turn negative.
// Nothing here raises.
#include "siblingimport/model/RyInvoiceRows.h"
#include "siblingimport/model/RyObjectTypes.h"
#include "siblingimport/model/RySaleDocuments.h"

#include <cstdint>

namespace Rydataspace {

class TDailyReport;
class TRRInvoice;

// The discount of a row of these documents by the discount kind 1857: 3 the
// product's, 1 the second party's (0 without one), 0 none, else the
// invoice's.
class TDailyRecord : public TRegInvoiceRecordBase {
public:
  explicit TDailyRecord(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  double GetDiscount() const override;
  int GetCalculationKind() const override;
  // The owning list's report; null outside one.
  virtual TDailyReport* GetInvoice() const;

  TUnsignedIntegerProperty ParentDataId;  // 582: the data object owning the list
  TUnsignedIntegerProperty ProductId;     // 583: links the product
  TUnsignedIntegerProperty QuantityId;    // 584: links the quantity
};

class TDailyRecordsList : public TRegularInvoiceRecordsListBase {
public:
  TDailyRecordsList(TBasicDataObject* owner, std::uint16_t linkColumn)
      : TRegularInvoiceRecordsListBase(RyType::DailyRecord, 42, owner, linkColumn) {}

  // The report above the list's data object; null when it is none.
  virtual TDailyReport* GetInvoice() const;
  int GetCalculationKind() const override;
};

class TDailyReportData : public TBasicDataObject {
public:
  explicit TDailyReportData(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TDailyRecordsList* GetRecords() const { return FRecords; }

  TDateProperty ReportDate;                 // 622: today for a new report
  TUnsignedIntegerProperty ReportNumber;    // 623: stored only

private:
  TDailyRecordsList* FRecords = nullptr;
};

class TDailyReport : public TBasicInvoice {
public:
  explicit TDailyReport(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  // A daily summary has no counterparty: null.
  TCustomer* GetSecondParty() const override { return nullptr; }
  // Bit 1 a blank number, 2 an issuer without name or address, 0x80 an
  // incomplete row.
  unsigned Validate() const override;
  Currency GetNetTotal() const override;
  Currency GetVatTotal() const override;
  Currency GetGrossTotal() const override;
  Currency GetConvertedNetTotal() const override;
  Currency GetConvertedVatTotal() const override;
  Currency GetConvertedGrossTotal() const override;
  int GetVatRateCount() const override;
  double GetVatRate(int index) const override;
  // The null date-time 0.0 and variant 0: a summary is not paid.
  TDateTime GetPaymentDueDate() const override { return 0.0; }
  int GetVariantCode() const override { return 0; }
  void GetDescriptionLines(QStringList& lines, bool distinctOnly) const override;
  Currency GetNetForRate(double rate) const override;
  Currency GetVatForRate(double rate) const override;
  Currency GetGrossForRate(double rate) const override;
  Currency GetConvertedNetForRate(double rate) const override;
  Currency GetConvertedVatForRate(double rate) const override;
  Currency GetConvertedGrossForRate(double rate) const override;
  virtual TDateTime GetReportDate() const;
  virtual std::uint32_t GetReportNumber() const;
  // The rows; null in a bare report.
  virtual TDailyRecordsList* GetRecords() const;
  // The document's first party.
  virtual TCustomer* GetReportIssuer() const;

  TDailyReportData* GetReportData() const { return FData; }

  TUnsignedIntegerProperty DailyReportDataId;  // 602: links the report data

private:
  TDailyReportData* FData = nullptr;
};

class TRRInvoiceRecord : public TRegInvoiceRecordBase {
public:
  explicit TRRInvoiceRecord(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  double GetDiscount() const override;
  int GetCalculationKind() const override;
  // The owning list's invoice; null outside one.
  virtual TRRInvoice* GetInvoice() const;

  TUnsignedIntegerProperty ParentDataId;  // 1942: the data object owning the list
  TUnsignedIntegerProperty ProductId;     // 1943: links the product
  TUnsignedIntegerProperty QuantityId;    // 1944: links the quantity
};

class TRRInvoiceRecordsList : public TRegularInvoiceRecordsListBase {
public:
  TRRInvoiceRecordsList(TBasicDataObject* owner, std::uint16_t linkColumn)
      : TRegularInvoiceRecordsListBase(RyType::RRInvoiceRecord, 43, owner, linkColumn) {}

  // The RR invoice above the list's data object; null when it is none.
  virtual TRRInvoice* GetInvoice() const;
  int GetCalculationKind() const override;
};

class TRRInvoiceData : public TBasicDataObject {
public:
  explicit TRRInvoiceData(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TRRInvoiceRecordsList* GetRecords() const { return FRecords; }

  TBooleanProperty DeductionEnabled;           // 712
  TUnsignedIntegerProperty AuxiliaryCode;      // 713: stored only
  TUnsignedIntegerProperty DeductionBasis;     // 714: 1 per unit of quantity, 2 a share of the net total
  TDoubleProperty DeductionRate;               // 715: the share for basis 2
  TCurrencyProperty DeductionPerUnit;          // 716: the amount per unit for basis 1
  TBooleanProperty RoundDeduction;             // 717: to whole units

private:
  TRRInvoiceRecordsList* FRecords = nullptr;
};

class TRRInvoice : public TRegularInvoiceBase {
public:
  explicit TRRInvoice(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  // The amount due: CalcAmountDue.
  Currency GetGrossTotalAmount() const override { return CalcAmountDue(); }
  // The absolute gross amounts, negative when the buyer issued the invoice.
  Currency GetAbsConvertedGrossTotal() const override;
  Currency GetAbsGrossTotal() const override;
  int GetVariantCode() const override { return 0; }
  // Seller and buyer: the first and second party, swapped when the buyer
  // issued the invoice. The buyer pays, the seller is paid.
  TCustomer* GetSaleFirstParty() const override;
  TCustomer* GetSaleSecondParty() const override;
  // 0 unless enabled; basis 2 the net total times the rate, basis 1 the
  // active rows' quantities times the amount per unit, each to 2 decimals,
  // any other basis 0; then to whole units when rounding is on.
  virtual Currency GetDeduction() const;
  // The gross total, less the deduction when it is enabled.
  virtual Currency CalcAmountDue() const;
  // The rows; null in a bare invoice.
  virtual TRRInvoiceRecordsList* GetRecords() const;
  // The data object's properties 712 .. 717; null in a bare invoice.
  virtual TBooleanProperty* GetDeductionEnabledProperty() const;
  virtual TUnsignedIntegerProperty* GetAuxiliaryCodeProperty() const;
  virtual TUnsignedIntegerProperty* GetDeductionBasisProperty() const;
  virtual TDoubleProperty* GetDeductionRateProperty() const;
  virtual TCurrencyProperty* GetDeductionPerUnitProperty() const;
  virtual TBooleanProperty* GetRoundDeductionProperty() const;

  TRRInvoiceData* GetRRInvoiceData() const { return FData; }

  TUnsignedIntegerProperty RRInvoiceDataId;  // 732: links the RR invoice data

private:
  // Flag 1798 at 0: the buyer issued the invoice.
  bool IssuedByBuyer() const;

  TRRInvoiceData* FData = nullptr;
};

}  // namespace Rydataspace
