#pragma once
// The rows of the sibling program's sale documents and their lists.
//
// Every row owns, unless made bare, its product (Rydataspace::TProduct) and
// then its quantity (TProductQuantity), linked by the row's two columns:
//
//   row (type)                   base                      product  quantity  list (query, link)
//   TRegInvoiceRecord (27)       TRegInvoiceRecordBase     213      214       TRegularInvoiceRecordsList (20, 212)
//   TOrderSpecificationItem (111) TRegInvoiceRecordBase    2463     2464      TOrderSpecificationItemsList (114, 2462)
//   TFiscalReceiptRecord (87)    TRegInvoiceRecordBase     1783     1784      TFiscalReceiptRecordsList (92, 1782)
//   TReceiptRecord (34)          TStockManagingRecordBase  453      454       TReceiptRecordsList (37, 452)
//   TMarginInvoiceRecord (37)    TStockManagingRecordBase  573      574       TMarginInvoiceRecordsList (41, 572)
//
// Amounts. A TRegInvoiceRecordBase row computes its values on demand from its
// product (prices, VAT rate, price basis 1 net / 2 gross, price decimals),
// its quantity, the discount that applies and the calculation kind of its
// invoice: 1 rows carry net values and VAT is found per rate from the net
// sum, 2 rows carry gross values and VAT is found per rate from the gross sum,
// 3 each row carries net, VAT and gross; any other kind gives zero amounts.
// The lists (TRegularInvoiceRecordsListBase) sum their active rows into the
// document's totals and give the VAT rates in use (highest first, the special
// codes -1, -2, -3 last) and the amounts per rate. Nothing is cached.
//
// Converted amounts are in the other currency of the document's pair: with
// home currency 1 an amount is divided by the exchange rate per unit,
// otherwise multiplied by it; a rate or unit not above 0 leaves every amount
// as it is. Without a second currency converted amounts equal the plain ones.
//
// TInvoiceChainItem (type 112) is an entry of an invoice's chain (list linked
// by 2484); it owns nothing. Nothing here raises. A row or list outside an
// invoice answers zero amounts.
#include "foundation/Currency.h"
#include "siblingimport/model/RyObjectTypes.h"
#include "siblingimport/model/RyStock.h"

#include <QStringList>

#include <cstdint>
#include <vector>

namespace Rydataspace {

class TBasicInvoice;
class TCustomer;
class TFiscalReceipt;
class TMarginInvoice;
class TReceipt;
class TRegularInvoice;

class TRegInvoiceRecordBase : public TStockManagingRecordBase {
public:
  // The discount fraction and the calculation kind that apply to the row;
  // the row classes answer them (0 here).
  virtual double GetDiscount() const { return 0.0; }
  virtual int GetCalculationKind() const { return 0; }
  // Sets the product's discount (kept within 0 .. 1).
  virtual void SetDiscount(double discount);
  virtual Currency GetNetValue() const;
  virtual Currency GetGrossValue() const;
  virtual Currency GetVatValue() const;
  virtual Currency GetConvertedNetValue() const;
  virtual Currency GetConvertedGrossValue() const;
  virtual Currency GetConvertedVatValue() const;
  // The product has a name and the second text a complete row needs.
  virtual bool IsComplete() const;
  // Unit prices after the discount, at the product's price decimals.
  virtual Currency GetNetUnitPrice() const;
  virtual Currency GetGrossUnitPrice() const;
  // The product's prices before the discount, and the unit prices after it,
  // in the other currency.
  virtual Currency GetConvertedNetPrice() const;
  virtual Currency GetConvertedNetUnitPrice() const;
  virtual Currency GetConvertedGrossPrice() const;
  virtual Currency GetConvertedGrossUnitPrice() const;
  // Makes the product's price basis the type and recalculates its other price.
  virtual void SetPriceType(unsigned type);

protected:
  TRegInvoiceRecordBase(std::uint16_t typeId, TBasicDataObject* owner, std::uint16_t linkColumn, bool bare)
      : TStockManagingRecordBase(typeId, owner, linkColumn, bare) {}

  // The discount the kind names: 0 none, 1 the second party's, 3 the
  // product's own, any other the document's (invoice property 1856).
  double DiscountOfKind(const TBasicInvoice* invoice, std::uint32_t kind) const;
  // The same for any document: its second party and its own discount.
  double DiscountOfKind(std::uint32_t kind, const TCustomer* secondParty, double ownDiscount) const;
  // Net, VAT and gross of a row that carries all three (kind 3).
  void CalculateValues(Currency& net, Currency& vat, Currency& gross) const;
  // The same converted together by the document's conversion mode.
  void CalculateConvertedValues(Currency& net, Currency& vat, Currency& gross) const;
};

class TRegularInvoiceRecordsListBase : public TStockManagingRecordsListBase {
public:
  // Each row not deleted takes the price list's prices; a row without a
  // price basis, and every row under calculation kind 2, becomes
  // gross-priced, every row under kind 1 net-priced, and the product's other
  // price follows. Answers the item count.
  int ApplyPriceList(const TPriceList* priceList) override;
  // The item at the index among all items, or among those not deleted; null
  // when there is none or it is no invoice row.
  virtual TRegInvoiceRecordBase* GetRecordAt(int index) const;
  virtual TRegInvoiceRecordBase* GetActiveRecordAt(int index) const;
  virtual Currency GetNetTotal() const;
  virtual Currency GetGrossTotal() const;
  virtual Currency GetVatTotal() const;
  virtual Currency GetConvertedNetTotal() const;
  virtual Currency GetConvertedGrossTotal() const;
  virtual Currency GetConvertedVatTotal() const;
  // Every active row is complete (true without active rows).
  virtual bool AreAllRowsComplete() const;
  // The distinct VAT rates of the rows not deleted, highest first.
  virtual void GetVatRates(std::vector<double>& rates) const;
  virtual unsigned GetRateCount() const;
  // 0.0 past the last rate.
  virtual double GetRateAt(unsigned index) const;
  // The owning document's calculation kind; the concrete lists answer it
  // (0 here: every amount 0).
  virtual int GetCalculationKind() const { return 0; }
  // The largest of the totals (and, with a second currency, of the converted
  // totals), in currency units.
  virtual double GetLargestTotal() const;
  virtual Currency GetNetForRate(double rate) const;
  virtual Currency GetVatForRate(double rate) const;
  virtual Currency GetGrossForRate(double rate) const;
  virtual Currency GetConvertedNetForRate(double rate) const;
  virtual Currency GetConvertedVatForRate(double rate) const;
  virtual Currency GetConvertedGrossForRate(double rate) const;
  // The active rows' product names in order (distinctOnly: each text once);
  // answers the number of active rows.
  virtual int FillDescriptionLines(QStringList& lines, bool distinctOnly) const;
  virtual void SetPriceTypeOfAll(unsigned type);

protected:
  TRegularInvoiceRecordsListBase(std::uint16_t itemTypeId, std::uint32_t queryId, TBasicDataObject* owner,
                                 std::uint16_t linkColumn)
      : TStockManagingRecordsListBase(itemTypeId, queryId, owner, linkColumn, 0) {}

  // The text a row contributes to the description lines.
  virtual QString DescriptionOf(const TRegInvoiceRecordBase& row) const;
};

class TRegInvoiceRecord : public TRegInvoiceRecordBase {
public:
  explicit TRegInvoiceRecord(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  double GetDiscount() const override;
  int GetCalculationKind() const override;
  // With the invoice's flag 1865 set only the product's name is needed.
  bool IsComplete() const override;
  // The owner list's invoice; null outside one.
  virtual TRegularInvoice* GetInvoice() const;

  TUnsignedIntegerProperty ParentDataId;  // 212: the data object owning the list
  TUnsignedIntegerProperty ProductId;     // 213: links the product
  TUnsignedIntegerProperty QuantityId;    // 214: links the quantity
};

class TOrderSpecificationItem : public TRegInvoiceRecordBase {
public:
  explicit TOrderSpecificationItem(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0,
                                   bool bare = false);

  double GetDiscount() const override { return 0.0; }
  int GetCalculationKind() const override;
  bool IsComplete() const override { return false; }
  virtual TBasicInvoice* GetInvoice() const;

  TUnsignedIntegerProperty ParentDataId;  // 2462
  TUnsignedIntegerProperty ProductId;     // 2463
  TUnsignedIntegerProperty QuantityId;    // 2464
};

class TFiscalReceiptRecord : public TRegInvoiceRecordBase {
public:
  explicit TFiscalReceiptRecord(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  // The product's discount (kind 3), none (kind 0), else the receipt's.
  double GetDiscount() const override;
  int GetCalculationKind() const override { return 2; }
  bool IsComplete() const override { return true; }
  virtual TFiscalReceipt* GetInvoice() const;

  TUnsignedIntegerProperty ParentDataId;  // 1782
  TUnsignedIntegerProperty ProductId;     // 1783
  TUnsignedIntegerProperty QuantityId;    // 1784
};

// The rows of receipts and margin invoices carry gross amounts only: they
// are always priced gross, whatever the document's calculation kind.
class TReceiptRecord : public TStockManagingRecordBase {
public:
  explicit TReceiptRecord(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  // The owner list's receipt; null outside one.
  virtual TReceipt* GetInvoice() const;
  // The discount the receipt's discount kind names.
  virtual double GetDiscount() const;
  virtual void SetDiscount(double discount);
  // Makes the product gross-priced at the price.
  virtual void SetGrossPrice(Currency price);
  // The product's gross price before the discount, plain and converted.
  virtual Currency GetGrossPriceOfProduct() const;
  virtual Currency GetConvertedGrossPriceOfProduct() const;
  // The discounted gross price times the quantity, in cents.
  virtual Currency GetGrossValue() const;
  virtual Currency GetConvertedGrossValue() const;
  // The product has a name and a second text.
  virtual bool IsComplete() const;
  // The gross price after the discount (discount kind 0: before it).
  virtual Currency GetDiscountedGrossPrice() const;
  // With a second currency the converted value per unit; without one the
  // product's gross price.
  virtual Currency GetGrossUnitPriceFromValue() const;

  TUnsignedIntegerProperty ParentDataId;  // 452: the data object owning the list
  TUnsignedIntegerProperty ProductId;     // 453: links the product
  TUnsignedIntegerProperty QuantityId;    // 454: links the quantity
};

class TMarginInvoiceRecord : public TStockManagingRecordBase {
public:
  explicit TMarginInvoiceRecord(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  // The owner list's margin invoice; null outside one.
  virtual TMarginInvoice* GetInvoice() const;
  virtual double GetDiscount() const;
  virtual void SetDiscount(double discount);
  virtual void SetGrossPrice(Currency price);
  virtual Currency GetGrossPriceOfProduct() const;
  virtual Currency GetGrossValue() const;
  virtual Currency GetConvertedGrossPriceOfProduct() const;
  virtual Currency GetConvertedGrossValue() const;
  virtual bool IsComplete() const;

  TUnsignedIntegerProperty ParentDataId;  // 572
  TUnsignedIntegerProperty ProductId;     // 573
  TUnsignedIntegerProperty QuantityId;    // 574
};

class TRegularInvoiceRecordsList : public TRegularInvoiceRecordsListBase {
public:
  TRegularInvoiceRecordsList(TBasicDataObject* owner, std::uint16_t linkColumn)
      : TRegularInvoiceRecordsListBase(RyType::RegInvoiceRecord, 20, owner, linkColumn) {}

  // The regular invoice above the list's data object; null when it is none.
  virtual TRegularInvoice* GetInvoice() const;
  int GetCalculationKind() const override;
};

// The VAT settings the rows of an order's item list follow.
struct TVatSettings {
  std::uint32_t RateSource = 0;  // 0 the default rate, 1 the fixed rate, other 0 %
  double FixedRate = 0.0;
  int CalculationKind = 0;
  bool UndefinedRates = false;
  bool Exempt = false;
  double DefaultRate = 0.0;
};

class TOrderSpecificationItemsList : public TRegularInvoiceRecordsListBase {
public:
  TOrderSpecificationItemsList(TBasicDataObject* owner, std::uint16_t linkColumn)
      : TRegularInvoiceRecordsListBase(RyType::OrderSpecificationItem, 114, owner, linkColumn) {}

  // The invoice of any kind that owns this list; null without one.
  virtual TBasicInvoice* GetInvoice() const;
  int GetCalculationKind() const override;
  // Brings the rows from the previous settings to the new ones (null: the
  // invoice's present settings with the previous default rate): a changed
  // calculation kind changes the price type, changed rate settings choose a
  // new VAT rate and recalculate the prices. Answers the item count.
  virtual int ApplyVatSettings(const TVatSettings& previous, const TVatSettings* next);
  // Some row not deleted has a product without a name.
  virtual bool HasRowWithoutName() const;
};

class TFiscalReceiptRecordsList : public TRegularInvoiceRecordsListBase {
public:
  TFiscalReceiptRecordsList(TBasicDataObject* owner, std::uint16_t linkColumn)
      : TRegularInvoiceRecordsListBase(RyType::FiscalReceiptRecord, 92, owner, linkColumn) {}

  virtual TFiscalReceipt* GetInvoice() const;
  // Receipts always compute from gross values.
  int GetCalculationKind() const override { return 2; }

protected:
  // Receipts list their products' codes.
  QString DescriptionOf(const TRegInvoiceRecordBase& row) const override;
};

class TReceiptRecordsList : public TStockManagingRecordsListBase {
public:
  TReceiptRecordsList(TBasicDataObject* owner, std::uint16_t linkColumn)
      : TStockManagingRecordsListBase(RyType::ReceiptRecord, 37, owner, linkColumn, 0) {}

  // Each row not deleted takes the price list's prices; a row without a
  // price basis becomes gross-priced. Answers the item count.
  int ApplyPriceList(const TPriceList* priceList) override;
  virtual TReceiptRecord* GetRecordAt(int index) const;
  virtual TReceiptRecord* GetActiveRecordAt(int index) const;
  virtual TReceipt* GetInvoice() const;
  virtual Currency GetGrossTotal() const;
  virtual Currency GetConvertedGrossTotal() const;
  virtual bool AreAllRowsComplete() const;
};

class TMarginInvoiceRecordsList : public TStockManagingRecordsListBase {
public:
  TMarginInvoiceRecordsList(TBasicDataObject* owner, std::uint16_t linkColumn)
      : TStockManagingRecordsListBase(RyType::MarginInvoiceRecord, 41, owner, linkColumn, 0) {}

  int ApplyPriceList(const TPriceList* priceList) override;
  virtual TMarginInvoiceRecord* GetRecordAt(int index) const;
  virtual TMarginInvoiceRecord* GetActiveRecordAt(int index) const;
  virtual TMarginInvoice* GetInvoice() const;
  virtual Currency GetGrossTotal() const;
  virtual Currency GetConvertedGrossTotal() const;
  // The gross of the rows not deleted at exactly 0 % (not the exempt -1).
  virtual Currency GetGrossTotalOfZeroRate() const;
  virtual bool AreAllRowsComplete() const;
  virtual int GetRateCount() const;
  // 0.0 past the last rate.
  virtual double GetRateAt(int index) const;
  // The gross of the rows not deleted at exactly the rate.
  virtual Currency GetGrossForRate(double rate) const;
  // The distinct rates of the rows not deleted, highest first.
  virtual void GetVatRates(std::vector<double>& rates) const;
};

class TInvoiceChainItem : public TBasicDataObject {
public:
  explicit TInvoiceChainItem(TBasicDataObject* owner = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TVarcharProperty DocumentNumber;        // 2482
  TDateProperty Property2483;             // 2483
  TUnsignedIntegerProperty InvoiceDataId; // 2484: the owning invoice data
};

class TInvoiceChainItemsList : public TItemsListBase<TInvoiceChainItem, RyType::InvoiceChainItem, 115> {
public:
  using TItemsListBase::TItemsListBase;

  // Some item not deleted has a blank number.
  virtual bool HasBlankNumber() const;
};

}  // namespace Rydataspace
