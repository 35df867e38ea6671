#pragma once
// The document and invoice bases of the sibling program's data.
//
// A document (TBasicDocument and everything derived from it) owns its
// document data (TBasicDocumentData, linked by 1832), which owns the two
// parties (customers linked by 1810 and 1811) and the issuers list (items
// linked by 2062). An invoice (TBasicInvoice, through TStockManagingDocument)
// adds its invoice data (TBasicInvoiceData, linked by 1882) with five lists:
// payment receipts (842), remittance forms (823), payments (1192, with the
// owner's type in 1193), the ordered-items list (2462) and the invoice chain
// (2484), created in that order.
//
// Constructors take (owner, link column, bare flag); a bare object has none of
// its owned sub-objects and its getters answer null. A derived class runs its
// base's constructor, which gives the base's type number, and then sets its
// own. TBasicDocument and TBasicInvoice are never made by the factory.
//
// Amounts of an invoice are computed by the concrete invoice classes from
// their rows; the bases answer 0. Validation answers a bit set of what is
// missing, 0 meaning complete. The operations that add items make them
// through the default object factory. Nothing here raises.
#include "datacore/BasicDataObject.h"
#include "datacore/BasicObjectList.h"
#include "datacore/ItemsListBase.h"
#include "datacore/TypedProperties.h"
#include "foundation/Currency.h"
#include "siblingimport/model/RyObjectTypes.h"

#include <QStringList>

#include <cstdint>
#include <functional>

namespace Rydataspace {

class TActualIssuer;
class TCrtDocument;
class TCustomer;
class TPaymentReceipt;
class TRemittanceForm;
class TInvoicePaymentsList;
class TOrderSpecificationItemsList;
class TInvoiceChainItemsList;

using TIssuersList = TItemsListBase<TActualIssuer, RyType::ActualIssuer, 96>;
using TPaymentReceiptsList = TItemsListBase<TPaymentReceipt, RyType::PaymentReceipt, 56>;
using TRemittanceFormsList = TItemsListBase<TRemittanceForm, RyType::RemittanceForm, 57>;

class TBasicDocumentData : public TBasicDataObject {
public:
  explicit TBasicDocumentData(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TCustomer* GetFirstParty() const { return FFirstParty; }
  TCustomer* GetSecondParty() const { return FSecondParty; }
  TIssuersList* GetIssuers() const { return FIssuers; }

  TUnsignedIntegerProperty DocumentKind;        // 1792: 1 .. 25; fixes the document class
  TVarcharProperty Number;                      // 1793
  TBooleanProperty Property1794;                // 1794
  TDateProperty IssueDate;                      // 1795
  TVarcharProperty Property1796;                // 1796
  TVarcharProperty Property1797;                // 1797: copied from a source order
  TUnsignedIntegerProperty Property1798;        // 1798: a flag of RR invoices
  TBooleanProperty IsCopy;                      // 1799: set by CopyAsNew
  TDateProperty CopyDate;                       // 1800
  TTextProperty Property1801;                   // 1801
  TUnsignedIntegerProperty Currency;            // 1802: currency object id; 1 the home currency
  TBooleanProperty UsesSecondCurrency;          // 1803
  TUnsignedIntegerProperty SecondCurrency;      // 1804
  TDoubleProperty ExchangeRate;                 // 1805: factor of the conversion
  TIntegerProperty ExchangeRateUnits;           // 1806: divisor of the conversion
  TDateProperty Property1807;                   // 1807
  TUnsignedIntegerProperty ConversionMode;      // 1808: 1 each amount, 2 from net, 3 from gross
  TUnsignedIntegerProperty DocumentLanguage;    // 1809
  TUnsignedIntegerProperty FirstPartyId;        // 1810: links the first party
  TUnsignedIntegerProperty SecondPartyId;       // 1811: links the second party
  TBooleanProperty NoSecondParty;               // 1812
  TBooleanProperty Property1813;                // 1813
  TBooleanProperty Property1814;                // 1814
  TBooleanProperty Property1815;                // 1815: condition of UsesConversionAndFlag

private:
  TCustomer* FFirstParty = nullptr;
  TCustomer* FSecondParty = nullptr;
  TIssuersList* FIssuers = nullptr;
};

class TBasicDocument : public TBasicDataObject {
public:
  explicit TBasicDocument(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  // Another document with the same number (trimmed, in lower case), neither
  // of the two being a copy.
  bool IsDuplicateOf(const TBasicDataObject* other) const override;
  // The document data's two parties and issuers; null in a bare document.
  virtual TCustomer* GetFirstParty() const;
  virtual TCustomer* GetSecondParty() const;
  virtual TIssuersList* GetIssuers() const;
  // Bit 1: the number is blank. Derived documents add their own bits.
  virtual unsigned Validate() const;
  // The amounts are in the home currency, or converted into it.
  virtual bool HasHomeCurrencyAmounts() const;
  // Amounts are converted between two currencies, not both the home one.
  virtual bool UsesCurrencyConversion() const;
  virtual bool UsesConversionAndFlag() const;

  TBasicDocumentData* GetDocumentData() const { return FDocumentData; }

  TUnsignedIntegerProperty DocumentDataId;  // 1832: links the document data

private:
  TBasicDocumentData* FDocumentData = nullptr;
};

// A document whose rows move stock. Its rows read five properties of the
// derived document through the references bound here (null until bound).
class TStockManagingDocument : public TBasicDocument {
public:
  using TBasicDocument::TBasicDocument;

  virtual TUnsignedIntegerProperty* GetStockReferenceA() const { return FStockReferenceA; }
  virtual TUnsignedIntegerProperty* GetStockReferenceB() const { return FStockReferenceB; }
  virtual TUnsignedIntegerProperty* GetDiscountModeProperty() const { return FDiscountMode; }
  virtual TDoubleProperty* GetDiscountProperty() const { return FDiscount; }
  virtual TUnsignedIntegerProperty* GetCalculationModeProperty() const { return FCalculationMode; }

  // The rows list the derived class sets; null until set.
  TBasicObjectList* GetStockRecords() const { return FStockRecords; }

protected:
  void SetStockRecords(TBasicObjectList* records) { FStockRecords = records; }
  void BindStockReferences(TUnsignedIntegerProperty* a, TUnsignedIntegerProperty* b,
                           TUnsignedIntegerProperty* discountMode, TDoubleProperty* discount,
                           TUnsignedIntegerProperty* calculationMode);

private:
  TBasicObjectList* FStockRecords = nullptr;
  TUnsignedIntegerProperty* FStockReferenceA = nullptr;
  TUnsignedIntegerProperty* FStockReferenceB = nullptr;
  TUnsignedIntegerProperty* FDiscountMode = nullptr;
  TDoubleProperty* FDiscount = nullptr;
  TUnsignedIntegerProperty* FCalculationMode = nullptr;
};

class TBasicInvoiceData : public TBasicDataObject {
public:
  explicit TBasicInvoiceData(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  // Keeps the discount within 0 .. 1.
  void DiscountChanging(double& value);

  TPaymentReceiptsList* GetPaymentReceipts() const { return FPaymentReceipts; }
  TRemittanceFormsList* GetRemittanceForms() const { return FRemittanceForms; }
  TInvoicePaymentsList* GetPayments() const { return FPayments; }
  TOrderSpecificationItemsList* GetOrderSpecification() const { return FOrderSpecification; }
  TInvoiceChainItemsList* GetInvoiceChain() const { return FInvoiceChain; }

  TUnsignedIntegerProperty Property1852;             // 1852
  TUnsignedIntegerProperty Property1853;             // 1853
  TUnsignedIntegerProperty Property1854;             // 1854
  TUnsignedIntegerProperty VatCategory;              // 1855: 0, 1 or 2
  TDoubleProperty Discount;                          // 1856: a fraction of 1
  TUnsignedIntegerProperty DiscountMode;             // 1857
  TDateProperty Property1858;                        // 1858: a second date
  TBooleanProperty Property1859;                     // 1859: cleared by CopyAsNew
  TUnsignedIntegerProperty CalculationMode;          // 1860: 1 from net prices, 2 from gross prices
  TBooleanProperty Property1861;                     // 1861
  TUnsignedIntegerProperty SourceDocumentId;         // 1862
  TUnsignedIntegerProperty SourceDocumentKind;       // 1863
  TBooleanProperty Property1864;                     // 1864: a VAT flag
  TBooleanProperty SecondPartyVatIdOnly;             // 1865
  TBooleanProperty Property1866;                     // 1866
  TUnsignedIntegerProperty OrderId;                  // 1867
  TUnsignedIntegerProperty SettlementMode;           // 1868: 0 none, 1 from an order, 2 advance, 3 final
  TUnsignedIntegerProperty Property1872;             // 1872: first stock reference
  TUnsignedIntegerProperty Property1873;             // 1873: second stock reference
  TUnsignedIntegerProperty Property1869;             // 1869
  TVarcharProperty Property1870;                     // 1870
  TDoubleProperty Property1871;                      // 1871
  TBooleanProperty Property1874;                     // 1874
  TUnsignedIntegerProperty OrderSpecificationState;  // 1875
  TBooleanProperty HasOrderSpecification;            // 1876
  TUnsignedIntegerProperty InvoiceChainState;        // 1877
  TBooleanProperty HasInvoiceChain;                  // 1878

private:
  TPaymentReceiptsList* FPaymentReceipts = nullptr;
  TRemittanceFormsList* FRemittanceForms = nullptr;
  TInvoicePaymentsList* FPayments = nullptr;
  TOrderSpecificationItemsList* FOrderSpecification = nullptr;
  TInvoiceChainItemsList* FInvoiceChain = nullptr;
};

class TBasicInvoice : public TStockManagingDocument {
public:
  explicit TBasicInvoice(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  unsigned Validate() const override;
  // Totals; 0 here, the concrete invoices compute them from their rows. The
  // converted ones are in the document's other currency.
  virtual Currency GetNetTotal() const { return Currency(); }
  virtual Currency GetVatTotal() const { return Currency(); }
  virtual Currency GetGrossTotal() const { return Currency(); }
  virtual Currency GetConvertedNetTotal() const { return Currency(); }
  virtual Currency GetConvertedVatTotal() const { return Currency(); }
  virtual Currency GetConvertedGrossTotal() const { return Currency(); }
  // The second party pays the first.
  virtual TCustomer* GetPayer() const;
  virtual TCustomer* GetPayee() const;
  virtual Currency GetGrossTotalAmount() const;
  virtual Currency GetAbsConvertedGrossTotal() const;
  virtual Currency GetAbsGrossTotal() const;
  virtual int GetVatRateCount() const { return 0; }
  virtual double GetVatRate(int index) const;
  // The largest of the three totals and, with a conversion, the three
  // converted ones (signed).
  virtual Currency GetLargestAmount() const;
  // Defined by each concrete invoice class; the null date and 0 here.
  virtual TDateTime GetPaymentDueDate() const { return 0.0; }
  virtual int GetVariantCode() const { return 0; }
  virtual TPaymentReceiptsList* GetPaymentReceipts() const;
  virtual TRemittanceFormsList* GetRemittanceForms() const;
  // The first active remittance form, or null.
  virtual TRemittanceForm* GetFirstRemittanceForm() const;
  // The first active payment receipt of document kind 11 / 12, or null.
  virtual TPaymentReceipt* GetReceiptOfKind11() const;
  virtual TPaymentReceipt* GetReceiptOfKind12() const;
  virtual TInvoicePaymentsList* GetPayments() const;
  virtual TOrderSpecificationItemsList* GetOrderSpecification() const;
  virtual TInvoiceChainItemsList* GetInvoiceChain() const;
  // A new unstored copy of an invoice of the same class, marked as a copy
  // stamped today, without payments; nothing for another class.
  virtual void CopyAsNew(const TBasicInvoice* source);
  virtual void GetDescriptionLines(QStringList& lines, bool flag) const;
  // Cites this invoice in the correction: its number and issue date, some
  // invoice flags, and a new copy of its second party (or of its first,
  // without useSecondParty) as the correction's second party, recipients
  // disabled.
  virtual void FillCorrection(TCrtDocument* correction, bool useSecondParty) const;
  virtual void FillCorrectionInvoice(TCrtDocument* correction, bool zeroAfter) const;
  // Amounts of one VAT rate; 0 here.
  virtual Currency GetNetForRate(double rate) const;
  virtual Currency GetVatForRate(double rate) const;
  virtual Currency GetGrossForRate(double rate) const;
  virtual Currency GetConvertedNetForRate(double rate) const;
  virtual Currency GetConvertedVatForRate(double rate) const;
  virtual Currency GetConvertedGrossForRate(double rate) const;
  // New payment documents appended and marked inserted; null in a bare
  // invoice or when no factory makes them.
  virtual TRemittanceForm* AddRemittanceForm();
  virtual TPaymentReceipt* AddReceiptOfKind11();
  virtual TPaymentReceipt* AddReceiptOfKind12();
  // Deletes a payment receipt (kinds 11, 12) or remittance form (13) held
  // by this invoice; anything else is left alone.
  virtual void DeletePaymentDocument(TBasicDocument* document);
  virtual bool IsInInvoiceCycle() const;
  // Each returns whether it changed the flag; the switch-ons only for the
  // allowed document kinds.
  virtual bool SwitchOnFlag1865();
  virtual bool SwitchOffFlag1865();
  virtual bool SwitchOnFlag1866();
  virtual bool SwitchOffFlag1866();
  virtual bool IsOrderSpecificationLocked() const;
  virtual bool IsInvoiceChainLocked() const;
  virtual void ResetOrderSpecification();
  virtual void ResetInvoiceChain();
  virtual bool UsesOrderSpecification() const;
  virtual bool UsesInvoiceChain() const;

  TBasicInvoiceData* GetInvoiceData() const { return FInvoiceData; }

  TUnsignedIntegerProperty InvoiceDataId;  // 1882: links the invoice data

private:
  TPaymentReceipt* AddReceiptOfKind(std::uint32_t kind);
  TPaymentReceipt* FindReceiptOfKind(std::uint32_t kind) const;
  bool IsAdvanceInChain() const;

  TBasicInvoiceData* FInvoiceData = nullptr;
};

// Payment terms own nothing and take no flag.
class TPaymentTerms : public TBasicDataObject {
public:
  explicit TPaymentTerms(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0);

  // The due date from the base date, or the null date when there are no
  // terms or the payment method has none (only methods 0 and 1 have).
  static TDateTime GetDueDate(const TPaymentTerms* terms, TDateTime baseDate);

  TUnsignedIntegerProperty DueDateRule;    // 1902: 0 fixed date, 1 days, 2 weeks, 3 months
  TIntegerProperty DueDateCount;           // 1903
  TDateProperty FixedDueDate;              // 1904
  TUnsignedIntegerProperty PaymentMethod;  // 1905
};

// Fixes a document's kind: sets it, and from then on any new kind that
// accepts refuses is replaced by the present one. Nothing without data.
void LockDocumentKind(TBasicDocumentData* data, std::uint32_t kind, std::function<bool(std::uint32_t)> accepts);

}  // namespace Rydataspace
