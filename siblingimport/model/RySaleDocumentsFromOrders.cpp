// The sale document's building operations: from inventory documents and back,
// and from an order as an invoice for the order, an advance invoice or a
// final invoice settling the advances.
#include "siblingimport/model/RySaleDocuments.h"

#include "foundation/DisplayTexts.h"
#include "foundation/GuiTalvero.h"
#include "foundation/Languages.h"
#include "foundation/VatArithmetic.h"
#include "foundation/TextLookup.h"
#include "siblingimport/model/RyCustomers.h"
#include "siblingimport/model/RyGoodsNotes.h"
#include "siblingimport/model/RyInvoiceRows.h"
#include "siblingimport/model/RyNumberFormat.h"
#include "siblingimport/model/RyOrders.h"
#include "siblingimport/model/RyProducts.h"

#include <algorithm>

namespace Rydataspace {

namespace {

constexpr std::uint32_t MarginInvoiceKind = 9;

// How the amounts of generated rows are given.
enum class TAmountBasis { None, Net, Gross };

// The basis of rows per VAT rate: net under net prices unless the new
// document is a margin invoice; gross under gross prices or for a margin
// invoice.
TAmountBasis RowBasis(std::uint32_t priceBasis, std::int32_t targetKind) {
  // Margin kind 9 is tested in both branches, so it overrides the order's prices: price basis 1
  // with target kind 1 gives Net, while price basis 1 with target kind 9 falls through to Gross.
  if (priceBasis == 1 && targetKind != static_cast<std::int32_t>(MarginInvoiceKind)) {
    return TAmountBasis::Net;
  }
  if (priceBasis == 2 || priceBasis == 3 || targetKind == static_cast<std::int32_t>(MarginInvoiceKind)) {
    return TAmountBasis::Gross;
  }
  // An order without a calculation kind reports basis 0 and ends here unless the target is kind 9.
  // AddRateRow then writes neither a price nor a price basis into the row.
  return TAmountBasis::None;
}

// The basis of advance rows: the order's prices alone decide.
TAmountBasis AdvanceBasis(std::uint32_t priceBasis) {
  // This has to agree with TOrderContext::GetOrderAmount, which also takes net totals for basis 1
  // alone. BuildAdvanceRows divides a rate's sum by that amount, so mixing net and gross here
  // would give wrong shares.
  if (priceBasis == 1) {
    return TAmountBasis::Net;
  }
  return priceBasis == 2 || priceBasis == 3 ? TAmountBasis::Gross : TAmountBasis::None;
}

// The language text of the key of the invoice texts, "%s" filled by the
// arguments in order.
QString InvoiceText(const char* key, const QStringList& args = {}) { return LngTextWithArgs("INVOICE", key, args); }

// The document language of the code is active for the scope's lifetime;
// the GUI language active before comes back when it ends, also by an
// exception. Without the translation library, or without a language of
// the code, the active texts stay.
class TDocumentLanguageScope {
public:
  explicit TDocumentLanguageScope(std::uint32_t code) {
    if (!IsGUITalveroLoaded()) {
      return;
    }
    // The GUI language has to be read before ActivateDocLang changes the active texts. If no GUI
    // language is active, nothing is remembered and the destructor leaves the document language in
    // place.
    if (const TLanguageRecord* gui = GUILanguages().GetActive()) {
      FGuiCode = gui->GetCode();
      FRestore = true;
    }
    ActivateDocLang(static_cast<std::int32_t>(code));
  }
  ~TDocumentLanguageScope() {
    if (FRestore) {
      ActivateGUILang(FGuiCode);
    }
  }
  // A copy would carry the same restore flag and switch the language back a second time, possibly
  // while the original scope is still running.
  TDocumentLanguageScope(const TDocumentLanguageScope&) = delete;
  TDocumentLanguageScope& operator=(const TDocumentLanguageScope&) = delete;

private:
  std::int32_t FGuiCode = 0;
  bool FRestore = false;
};

std::uint32_t KindOf(const TBasicDocument* document) {
  // Accepts a null document as well as one without document data, and answers kind 0 for both, so
  // callers can ask before they check the pointer. The three helpers below follow the same
  // pattern.
  const TBasicDocumentData* data = document != nullptr ? document->GetDocumentData() : nullptr;
  return data != nullptr ? static_cast<std::uint32_t>(data->DocumentKind) : 0U;
}

TDateTime IssueDateOf(const TBasicDocument* document) {
  const TBasicDocumentData* data = document != nullptr ? document->GetDocumentData() : nullptr;
  // The 0.0 given for a missing date compares as earlier than present-day dates, so such an
  // invoice passes an "issued up to" test and sorts to the front.
  return data != nullptr ? static_cast<TDateTime>(data->IssueDate) : 0.0;
}

QString NumberOf(const TBasicDocument* document) {
  const TBasicDocumentData* data = document != nullptr ? document->GetDocumentData() : nullptr;
  return data != nullptr ? static_cast<QString>(data->Number) : QString();
}

std::uint32_t SettlementModeOf(const TBasicInvoice* invoice) {
  const TBasicInvoiceData* data = invoice != nullptr ? invoice->GetInvoiceData() : nullptr;
  return data != nullptr ? static_cast<std::uint32_t>(data->SettlementMode) : 0U;
}

// The sale documents of the order that are its advance invoices, in the
// context's order: settled as advances, neither corrections (kinds 4, 6)
// nor fiscal receipts (22), and margin invoices only for a new margin
// invoice.
std::vector<const TSaleDocument*> AdvanceInvoicesOf(const TOrderSettlementParameters& parameters) {
  std::vector<const TSaleDocument*> result;
  const TOrderContext* context = parameters.Context;
  // A null context counts as having no documents, so the result is simply empty.
  for (int i = 0, count = context != nullptr ? context->GetDocumentCount() : 0; i < count; ++i) {
    const TSaleDocument* document = context->GetDocument(i);
    const std::uint32_t kind = KindOf(document);
    if (document == nullptr || kind == 4 || kind == 6 || kind == 22) {
      continue;
    }
    // Leaves margin invoices out of the settlement of another kind of document. The reverse is
    // allowed: a new margin invoice settles both margin and other advances.
    if (kind == MarginInvoiceKind && parameters.TargetKind != static_cast<std::int32_t>(MarginInvoiceKind)) {
      continue;
    }
    // Mode 2 is what TakeOrderHeader stores in an advance invoice built here. That stored value is
    // how a later final invoice for the same order finds it.
    if (SettlementModeOf(document) == 2) {
      result.push_back(document);
    }
  }
  return result;
}

// Copies the five stock-managing values of one document into another,
// each where both documents have it.
void CopyStockValues(const TStockManagingDocument& source, const TStockManagingDocument& target) {
  // The getters return pointers to the property objects, null where a document type lacks the
  // value. Only the pointed-to property is written, which is why a const target can still be
  // filled.
  const auto copyUnsigned = [](const TUnsignedIntegerProperty* from, TUnsignedIntegerProperty* to) {
    if (from != nullptr && to != nullptr) {
      *to = static_cast<std::uint32_t>(*from);
    }
  };
  copyUnsigned(source.GetCalculationModeProperty(), target.GetCalculationModeProperty());
  copyUnsigned(source.GetDiscountModeProperty(), target.GetDiscountModeProperty());
  if (source.GetDiscountProperty() != nullptr && target.GetDiscountProperty() != nullptr) {
    // The discount goes through SetValue because it is not an unsigned property like the other
    // four and cannot use the lambda.
    target.GetDiscountProperty()->SetValue(*source.GetDiscountProperty());
  }
  copyUnsigned(source.GetStockReferenceB(), target.GetStockReferenceB());
  copyUnsigned(source.GetStockReferenceA(), target.GetStockReferenceA());
}

// Both parties of the target become new copies of the source's.
void CopyParties(const TBasicDocument& source, const TBasicDocument& target) {
  // A party missing on either side is skipped, so the target then keeps the party it already has.
  if (target.GetFirstParty() != nullptr && source.GetFirstParty() != nullptr) {
    target.GetFirstParty()->AssignAsNew(source.GetFirstParty(), false);
  }
  if (target.GetSecondParty() != nullptr && source.GetSecondParty() != nullptr) {
    target.GetSecondParty()->AssignAsNew(source.GetSecondParty(), false);
  }
}

bool IsBlankOrderParty(const TCustomer* party) {
  // Name, address and VAT id must all be empty after trimming. One filled field is enough to make
  // the party count as present, and the other fields of the customer are not looked at.
  return party == nullptr || (static_cast<QString>(party->Name).trimmed().isEmpty() &&
                              static_cast<QString>(party->Address).trimmed().isEmpty() &&
                              static_cast<QString>(party->VatId).trimmed().isEmpty());
}

QString NameKey(const TProduct* product) {
  // " Bolt " and "bolt" give the same key. A missing product gives the empty key, the same as a
  // product with a blank name.
  return product != nullptr ? static_cast<QString>(product->Name).toLower().trimmed() : QString();
}

// The active stock rows of a document's rows list, in order.
template <class TVisit>
void ForEachActiveRow(const TBasicObjectList* rows, TVisit visit) {
  // The count is taken once before the loop, so rows that the visitor appends to this same list
  // are not visited. A null list is treated as empty.
  for (int i = 0, count = rows != nullptr ? rows->GetCount() : 0; i < count; ++i) {
    // Items of another type give null here and are passed over together with the deleted rows.
    auto* row = dynamic_cast<TStockManagingRecordBase*>(rows->GetItem(i));
    if (row != nullptr && !row->Deleted) {
      visit(*row);
    }
  }
}

QString AmountText(Currency amount, std::uint32_t currency) { return FormatCurrencyAmount(amount, currency, true, 2); }

}  // namespace

std::uint32_t TOrderContext::GetPriceBasis() const {
  const TOrderData* data = FOrder != nullptr ? FOrder->GetOrderData() : nullptr;
  return data != nullptr ? static_cast<std::uint32_t>(data->CalculationKind) : 0U;
}

Currency TOrderContext::GetOrderAmount() const {
  const TOrderItemsList* rows = FOrder != nullptr ? FOrder->GetRecords() : nullptr;
  if (rows == nullptr) {
    return Currency();
  }
  // Only basis 1 selects the net total; 2, 3 and the 0 of an order without data all select the
  // gross total.
  return GetPriceBasis() == 1 ? rows->GetNetTotal() : rows->GetGrossTotal();
}

namespace {

// A new row of one VAT rate, quantity 1, named and marked by the
// parameters, priced at the amount on the basis, other price following.
TStockManagingRecordBase* AddRateRow(TBasicObjectList* rows, const TOrderSettlementParameters& parameters,
                                     double rate, TAmountBasis basis, Currency amount) {
  // With neither product nor quantity given, the row keeps the blank ones it was created with. A
  // null result means the list was refused, and callers must expect it.
  TStockManagingRecordBase* row = AppendRowCopy(rows, nullptr, nullptr);
  TProduct* product = row != nullptr ? row->GetProduct() : nullptr;
  if (product == nullptr) {
    return row;
  }
  product->Name = parameters.RowName;
  // The rate has to be in place before RecalculatePrices below, which needs it to work out the
  // price that was not given.
  product->VatRate.SetValue(rate);
  product->Property464 = parameters.RowProperty464;
  product->Property463 = parameters.RowProperty463;
  if (row->GetQuantityObject() != nullptr) {
    row->GetQuantityObject()->Value.SetValue(1.0);
  }
  // The price and PriceBasis are set as a pair: the basis tells the recalculation which of the two
  // prices is the given one. Setting only the price could let it be overwritten from the other
  // side.
  if (basis == TAmountBasis::Net) {
    product->NetPrice = amount;
    product->PriceBasis = 1U;
  } else if (basis == TAmountBasis::Gross) {
    product->GrossPrice = amount;
    product->PriceBasis = 2U;
  }
  product->RecalculatePrices();
  return row;
}

Currency RateSum(const TOrderItemsList& rows, double rate, TAmountBasis basis) {
  // Anything but Net is summed gross, so basis None still yields an amount, although AddRateRow
  // will not use it.
  return basis == TAmountBasis::Net ? rows.GetNetForRate(rate) : rows.GetGrossForRate(rate);
}

}  // namespace

void TSaleDocument::CopyHeaderFromInventoryDocument(const TInventoryDocument* source) {
  TBasicDocumentData* data = GetDocumentData();
  TBasicInvoiceData* invoice = GetInvoiceData();
  // Checked before anything is written, so a missing source, document data or invoice data leaves
  // this header entirely untouched.
  if (source == nullptr || data == nullptr || invoice == nullptr) {
    return;
  }
  CopyParties(*source, *this);
  if (const TBasicDocumentData* sourceData = source->GetDocumentData()) {
    data->Currency = static_cast<std::uint32_t>(sourceData->Currency);
  }
  CopyStockValues(*source, *this);
  invoice->SourceDocumentId = source->Id;
  invoice->SourceDocumentKind = KindOf(source);
  // With mode 0 the document is not taken for an advance by AdvanceInvoicesOf, even though it may
  // carry an order id.
  invoice->SettlementMode = 0U;
  if (const TInventoryDocumentData* inventory = source->GetInventoryData()) {
    invoice->OrderId = static_cast<std::uint32_t>(inventory->SourceOrderId);
  }
}

void TSaleDocument::CopyFromInventoryDocument(const TInventoryDocument* source) {
  CopyHeaderFromInventoryDocument(source);
  // The header copy returns quietly on a null source, so the test is needed again before the
  // source's rows are read.
  if (source == nullptr) {
    return;
  }
  ForEachActiveRow(source->GetStockRecords(), [this](const TStockManagingRecordBase& row) {
    AppendRowCopy(GetStockRecords(), row.GetProduct(), row.GetQuantityObject());
  });
}

void TSaleDocument::MergeInventoryDocuments(const std::vector<const TInventoryDocument*>& documents) {
  for (std::size_t i = 0; i < documents.size(); ++i) {
    const TInventoryDocument* document = documents[i];
    if (document == nullptr) {
      continue;
    }
    // The header is copied whole, not just the blank party. If the first document lacks a second
    // party, the second document's header replaces both parties, the currency, the discount
    // settings and the source id. Once both parties are filled, later documents add only rows.
    if (i == 0 || IsBlankOrderParty(GetFirstParty()) || IsBlankOrderParty(GetSecondParty())) {
      CopyHeaderFromInventoryDocument(document);
    }
    ForEachActiveRow(document->GetStockRecords(), [this](const TStockManagingRecordBase& row) {
      const QString key = NameKey(row.GetProduct());
      TStockManagingRecordBase* same = nullptr;
      // The document's own rows are searched afresh for each incoming row, so rows added moments
      // ago take part and equal names within one document merge too: "Bolt" 2 followed by " bolt"
      // 3 becomes one row of 5. The first match is kept.
      ForEachActiveRow(GetStockRecords(), [&](TStockManagingRecordBase& own) {
        if (same == nullptr && own.GetProduct() != nullptr && NameKey(own.GetProduct()) == key) {
          same = &own;
        }
      });
      if (same != nullptr && same->GetQuantityObject() != nullptr && row.GetQuantityObject() != nullptr) {
        // Only the quantity grows. The product stays that of the row added first, so its price and
        // VAT rate hold for the merged row.
        same->GetQuantityObject()->Value += row.GetQuantityObject()->Value;
      } else if (same == nullptr) {
        AppendRowCopy(GetStockRecords(), row.GetProduct(), row.GetQuantityObject());
      }
    });
  }
}

void TSaleDocument::CopyToInventoryDocument(TInventoryDocument* target) const {
  if (target == nullptr) {
    return;
  }
  CopyParties(*this, *target);
  if (target->GetDocumentData() != nullptr && GetDocumentData() != nullptr) {
    target->GetDocumentData()->Currency = static_cast<std::uint32_t>(GetDocumentData()->Currency);
  }
  CopyStockValues(*this, *target);
  if (target->GetInventoryData() != nullptr && GetInvoiceData() != nullptr) {
    target->GetInventoryData()->SourceOrderId = static_cast<std::uint32_t>(GetInvoiceData()->OrderId);
  }
  ForEachActiveRow(GetStockRecords(), [target](const TStockManagingRecordBase& row) {
    // Stock item id 0 means that the row moves no stock, so it has no place in an inventory
    // document.
    if (row.GetStockItemId() != 0) {
      AppendRowCopy(target->GetStockRecords(), row.GetProduct(), row.GetQuantityObject());
    }
  });
}

void TSaleDocument::AddOrderRowsPerVatRate(const TOrderSettlementParameters& parameters) {
  const TOrder* order = parameters.Context != nullptr ? parameters.Context->GetOrder() : nullptr;
  const TOrderItemsList* orderRows = order != nullptr ? order->GetRecords() : nullptr;
  if (orderRows == nullptr) {
    return;
  }
  // The context can be used without a test here, because a row list was only obtained through it.
  const TAmountBasis basis = RowBasis(parameters.Context->GetPriceBasis(), parameters.TargetKind);
  for (unsigned i = 0, count = orderRows->GetRateCount(); i < count; ++i) {
    const double rate = orderRows->GetRateAt(i);
    // Rates with a zero sum also get a row. For an order with net sums 200 at one rate and 50 at
    // another, a regular invoice gets two rows of quantity 1, priced 200 and 50 net.
    AddRateRow(GetStockRecords(), parameters, rate, basis, RateSum(*orderRows, rate, basis));
  }
}

void TSaleDocument::AddPreviouslyIssuedLines(QStringList& lines, const TOrderSettlementParameters& parameters) const {
  const TDateTime issueDate = IssueDateOf(this);
  std::vector<const TSaleDocument*> invoices;
  for (const TSaleDocument* invoice : AdvanceInvoicesOf(parameters)) {
    // The comparison includes equality, so an advance issued at the same moment as this document
    // is listed.
    if (IssueDateOf(invoice) <= issueDate) {
      invoices.push_back(invoice);
    }
  }
  // A plain exchange sort by issue date. Invoices with equal dates may end up in another order
  // than the context had them.
  for (std::size_t i = 0; i < invoices.size(); ++i) {
    for (std::size_t j = i + 1; j < invoices.size(); ++j) {
      if (IssueDateOf(invoices[i]) > IssueDateOf(invoices[j])) {
        std::swap(invoices[i], invoices[j]);
      }
    }
  }
  // Leaving before the heading is appended keeps a lone heading off the printout.
  if (invoices.empty()) {
    return;
  }
  // The amounts are printed with this document's currency; nothing is converted from the currency
  // of the advance invoices.
  const std::uint32_t currency = GetDocumentData() != nullptr ? static_cast<std::uint32_t>(GetDocumentData()->Currency) : 0U;
  lines.append(InvoiceText("PreviouslyIssued"));
  for (const TSaleDocument* invoice : invoices) {
    const QString number = NumberOf(invoice);
    const QString date = DateToDisplayStr(IssueDateOf(invoice), false);
    const std::uint32_t kind = KindOf(invoice);
    // Simple receipts and margin invoices carry no VAT, so their line shows only the gross total
    // instead of net, VAT and gross.
    if (kind == 7 || kind == MarginInvoiceKind) {
      lines.append(InvoiceText("PreviouslyIssuedItemSpl", {number, date, AmountText(invoice->GetGrossTotal(), currency)}));
    } else {
      lines.append(InvoiceText("PreviouslyIssuedItem",
                               {number, date, AmountText(invoice->GetNetTotal(), currency),
                                AmountText(invoice->GetVatTotal(), currency),
                                AmountText(invoice->GetGrossTotal(), currency)}));
    }
  }
}

void TSaleDocument::AddEstimateLines(QStringList& lines, const TOrderSettlementParameters& parameters) const {
  const TOrder* order = parameters.Context != nullptr ? parameters.Context->GetOrder() : nullptr;
  const TOrderItemsList* orderRows = order != nullptr ? order->GetRecords() : nullptr;
  const std::uint32_t currency = GetDocumentData() != nullptr ? static_cast<std::uint32_t>(GetDocumentData()->Currency) : 0U;
  // Takes the total to read as a member pointer, so that an order without rows gives zero for each
  // of them. The heading and the amounts line are therefore appended even then.
  const auto total = [orderRows](Currency (TRegularInvoiceRecordsListBase::*amount)() const) {
    return orderRows != nullptr ? (orderRows->*amount)() : Currency();
  };
  lines.append(InvoiceText("EstimatedTotalAmount"));
  if (parameters.TargetKind == 7 || parameters.TargetKind == static_cast<std::int32_t>(MarginInvoiceKind)) {
    lines.append(InvoiceText("EstimatedSingleValue",
                             {AmountText(total(&TRegularInvoiceRecordsListBase::GetGrossTotal), currency)}));
  } else {
    lines.append(InvoiceText("EstimatedAmountValues",
                             {AmountText(total(&TRegularInvoiceRecordsListBase::GetNetTotal), currency),
                              AmountText(total(&TRegularInvoiceRecordsListBase::GetVatTotal), currency),
                              AmountText(total(&TRegularInvoiceRecordsListBase::GetGrossTotal), currency)}));
  }
}

namespace {

// New copies of the order's active rows in the list; with clearMark the
// copies' products lose their Property463.
void CopyOrderRows(const TOrderItemsList& orderRows, TBasicObjectList* target, bool clearMark) {
  // The index runs over active rows only, so deleted order rows need no test here.
  for (int i = 0, count = orderRows.GetActiveCount(); i < count; ++i) {
    const TRegInvoiceRecordBase* from = orderRows.GetActiveRecordAt(i);
    if (from == nullptr) {
      continue;
    }
    TStockManagingRecordBase* row = AppendRowCopy(target, from->GetProduct(), from->GetQuantityObject());
    if (clearMark && row != nullptr && row->GetProduct() != nullptr) {
      // Clears the value on the new copy; the order's own product keeps it.
      row->GetProduct()->Property463 = QString();
    }
  }
}

// The order's header in the new document: kind, parties, currencies, the
// VAT settings (fixed ones for a margin invoice), language, discount and
// stock settings, the order reference, the mode and the payment terms.
void TakeOrderHeader(TSaleDocument& document, const TOrder& order, const TOrderSettlementParameters& parameters) {
  // The document data, invoice data and both order data objects are used without null tests below.
  // BuildPartialSettlementItems checks them before it calls this.
  TBasicDocumentData* data = document.GetDocumentData();
  TBasicInvoiceData* invoice = document.GetInvoiceData();
  const TBasicDocumentData* orderData = order.GetDocumentData();
  const TOrderData* orderOwn = order.GetOrderData();
  // Set first because the VAT settings below depend on the stored kind, not on the parameter. A
  // document class may refuse a kind: a TRegularInvoice given kind 9 keeps its kind 1 and so takes
  // the order's VAT settings.
  data->DocumentKind = static_cast<std::uint32_t>(parameters.TargetKind);
  CopyParties(order, document);
  data->Currency = static_cast<std::uint32_t>(orderData->Currency);
  data->SecondCurrency = static_cast<std::uint32_t>(orderData->SecondCurrency);
  data->ExchangeRate.SetValue(orderData->ExchangeRate);
  data->Property1807 = static_cast<TDateTime>(orderData->Property1807);
  data->ExchangeRateUnits = static_cast<std::int32_t>(orderData->ExchangeRateUnits);
  data->UsesSecondCurrency = static_cast<bool>(orderData->UsesSecondCurrency);
  data->ConversionMode = static_cast<std::uint32_t>(orderData->ConversionMode);
  if (data->DocumentKind == MarginInvoiceKind) {
    invoice->CalculationMode = 3U;
    invoice->VatCategory = 0U;
    invoice->Property1871.SetValue(0.0);
    invoice->Property1864 = false;
    invoice->Property1874 = false;
    invoice->Property1866 = false;
    invoice->Property1869 = 1U;
    invoice->Property1870 = QString();
  } else {
    invoice->CalculationMode = static_cast<std::uint32_t>(orderOwn->CalculationKind);
    invoice->VatCategory = static_cast<std::uint32_t>(orderOwn->Property2155);
    invoice->Property1871.SetValue(orderOwn->Property2169);
    invoice->Property1864 = static_cast<bool>(orderOwn->Property2159);
    invoice->Property1874 = static_cast<bool>(orderOwn->Property2171);
    invoice->Property1866 = static_cast<bool>(orderOwn->VatExempt);
    invoice->Property1869 = static_cast<std::uint32_t>(orderOwn->Property2167);
    invoice->Property1870 = static_cast<QString>(orderOwn->Property2168);
  }
  // BuildPartialSettlementItems reads this value back to choose the language of the generated
  // texts, so it must be set before the rows are built.
  data->DocumentLanguage = static_cast<std::uint32_t>(orderData->DocumentLanguage);
  invoice->DiscountMode = static_cast<std::uint32_t>(orderOwn->DiscountKind);
  invoice->Discount.SetValue(orderOwn->Discount);
  invoice->Property1873 = static_cast<std::uint32_t>(orderOwn->Property2165);
  invoice->Property1872 = static_cast<std::uint32_t>(orderOwn->Property2164);
  invoice->OrderId = order.Id;
  // The mode is stored unchanged: 1 invoice for an order, 2 advance, 3 final. Changing these
  // numbers would break the search for advances.
  invoice->SettlementMode = static_cast<std::uint32_t>(parameters.Mode);
  data->Property1797 = static_cast<QString>(orderData->Property1797);
  if (document.GetPaymentTerms() != nullptr && order.GetPaymentTerms() != nullptr) {
    document.GetPaymentTerms()->AssignAsNew(order.GetPaymentTerms(), false);
  }
}

// The rows of an advance invoice: the advance split over the order's VAT
// rates in proportion to each rate's share of the order's amount, each
// share rounded to 2 decimals and the last rate taking what remains, so the
// rows add up to the advance exactly. Then the order's rows are copied into
// the invoice's list of ordered items.
void BuildAdvanceRows(TSaleDocument& document, const TOrderItemsList& orderRows,
                      TOrderSettlementParameters& parameters) {
  const TOrderContext& context = *parameters.Context;
  const Currency orderAmount = context.GetOrderAmount();
  if (parameters.AdvanceBase == 2) {
    // Replaces the caller's AdvanceAmount and hands the computed one back through the parameters.
    // An order amount of 1230.00 with a share of 0.3 gives 369.00.
    parameters.AdvanceAmount = TimesFactor(orderAmount, parameters.AdvanceShare, 2);
  }
  const TAmountBasis basis = AdvanceBasis(context.GetPriceBasis());
  // The sum of the rounded prices so far. An advance of 100.00 on three rates of 100.00 each gives
  // 33.33 and 33.33, and the last rate takes 100.00 - 66.66 = 33.34.
  Currency given;
  for (unsigned i = 0, count = orderRows.GetRateCount(); i < count; ++i) {
    const double rate = orderRows.GetRateAt(i);
    // Stays zero for the earlier rates when the order amount is zero. That avoids the division,
    // and the last rate then carries the whole advance.
    Currency price;
    if (i + 1 == count) {
      price = parameters.AdvanceAmount - given;
    } else if (!orderAmount.IsZero()) {
      // The advance times the rate's part of the order, exactly, rounded once.
      price = Currency::MulDivRounded(parameters.AdvanceAmount, RateSum(orderRows, rate, basis).Raw(),
                                      orderAmount.Raw(), 2);
    }
    given += price;
    AddRateRow(document.GetStockRecords(), parameters, rate, basis, price);
  }
  if (TBasicInvoiceData* invoice = document.GetInvoiceData()) {
    // The advance rows name only amounts, so the ordered items are kept separately here. They go
    // to the order specification, not to the stock rows, and do not count towards the rows that
    // make up the advance.
    CopyOrderRows(orderRows, invoice->GetOrderSpecification(), true);
    invoice->HasOrderSpecification = true;
    invoice->OrderSpecificationState = 1U;
  }
}

void RememberOnce(std::vector<const TSaleDocument*>& remembered, const TSaleDocument* invoice) {
  // Compares pointers, not numbers. It is needed because the per-rate loop of a final invoice
  // meets the same advances once for each rate; the first meeting fixes the order.
  if (std::find(remembered.begin(), remembered.end(), invoice) == remembered.end()) {
    remembered.push_back(invoice);
  }
}

// The rows of a final invoice and its chain of advance invoices.
void BuildFinalRows(TSaleDocument& document, const TOrderItemsList& orderRows,
                    const TOrderSettlementParameters& parameters) {
  const std::vector<const TSaleDocument*> advances = AdvanceInvoicesOf(parameters);
  std::vector<const TSaleDocument*> remembered;
  TBasicObjectList* rows = document.GetStockRecords();
  const bool marginTarget = parameters.TargetKind == static_cast<std::int32_t>(MarginInvoiceKind);
  if (parameters.FinalRows == 1) {
    // A margin target is always reckoned gross, and the same basis is used for the order's sum and
    // for the advances taken off it.
    const TAmountBasis basis = RowBasis(parameters.Context->GetPriceBasis(), parameters.TargetKind);
    for (unsigned i = 0, count = orderRows.GetRateCount(); i < count; ++i) {
      const double rate = orderRows.GetRateAt(i);
      Currency remaining = RateSum(orderRows, rate, basis);
      for (const TSaleDocument* advance : advances) {
        RememberOnce(remembered, advance);
        remaining -= basis == TAmountBasis::Net ? advance->GetNetForRate(rate) : advance->GetGrossForRate(rate);
      }
      // A rate already covered by the advances gets no row, and neither does an overpaid one. With
      // 1000 ordered and advances of 300 and 200 a row of 500 remains; with advances of 600 and
      // 400 there is none.
      if (remaining > Currency()) {
        AddRateRow(rows, parameters, rate, basis, remaining);
      }
    }
  } else if (parameters.FinalRows == 2) {
    if (parameters.RowSource == 1) {
      document.AddOrderRowsPerVatRate(parameters);
    } else if (parameters.RowSource == 2) {
      CopyOrderRows(orderRows, rows, false);
    }
    // A copy, so that the row name and the two marks changed for the deducting rows do not reach
    // the caller's parameters.
    TOrderSettlementParameters settlement = parameters;
    settlement.RowProperty464 = QStringLiteral("-");
    settlement.RowProperty463.clear();
    for (const TSaleDocument* advance : advances) {
      RememberOnce(remembered, advance);
      // The text is looked up in the document's language, which the caller's language scope has
      // made active by now.
      settlement.RowName = InvoiceText("PartialSettlementItem",
                                       {NumberOf(advance), DateToDisplayStr(IssueDateOf(advance), false)});
      const TBasicInvoiceData* advanceInvoice = advance->GetInvoiceData();
      // Here the advance's own calculation mode decides, not the order's prices, so each advance
      // is deducted on the basis it was issued with. A margin target is deducted gross regardless.
      const bool net = advanceInvoice != nullptr && advanceInvoice->CalculationMode == 1U && !marginTarget;
      for (int k = 0, count = advance->GetVatRateCount(); k < count; ++k) {
        const double rate = advance->GetVatRate(k);
        TStockManagingRecordBase* row =
            AddRateRow(rows, settlement, rate, net ? TAmountBasis::Net : TAmountBasis::Gross,
                       net ? advance->GetNetForRate(rate) : advance->GetGrossForRate(rate));
        if (row != nullptr && row->GetQuantityObject() != nullptr) {
          // The price stays positive and the quantity makes the row negative: an advance of 369.00
          // at one rate becomes -1 times 369.00. This must follow AddRateRow, which sets the
          // quantity to 1.
          row->GetQuantityObject()->Value.SetValue(-1.0);
        }
      }
    }
  }
  TBasicInvoiceData* invoice = document.GetInvoiceData();
  // Each advance gives one chain item holding its number and issue date, in the order in which it
  // was first met.
  for (const TSaleDocument* advance : remembered) {
    TInvoiceChainItem* item = invoice->GetInvoiceChain() != nullptr ? invoice->GetInvoiceChain()->AddNewItem() : nullptr;
    if (item == nullptr) {
      continue;
    }
    item->Inserted = true;
    item->DocumentNumber = NumberOf(advance);
    item->Property2483 = IssueDateOf(advance);
  }
  invoice->InvoiceChainState = 1U;
  // With FinalRows 2 the advances already appear as deducting rows, so the flag is off, although
  // the chain items are filled in both cases.
  invoice->HasInvoiceChain = parameters.FinalRows == 1;
}

}  // namespace

bool TSaleDocument::BuildPartialSettlementItems(TOrderSettlementParameters& parameters) {
  const TOrder* order = parameters.Context != nullptr ? parameters.Context->GetOrder() : nullptr;
  const TOrderItemsList* orderRows = order != nullptr ? order->GetRecords() : nullptr;
  // These checks are the precondition of the helpers called below, which use the objects directly.
  // When one is missing, true is returned with nothing changed, so the result does not tell
  // whether anything was built.
  if (orderRows == nullptr || order->GetDocumentData() == nullptr || order->GetOrderData() == nullptr ||
      GetDocumentData() == nullptr || GetInvoiceData() == nullptr) {
    return true;
  }
  if (parameters.RowName.isEmpty()) {
    // Written into the caller's parameters, so the name remains set for a later call with the same
    // object.
    parameters.RowName = NumberOf(order);
  }
  TakeOrderHeader(*this, *order, parameters);
  // Must come after TakeOrderHeader, which fills in the document language, and must be a named
  // object: a temporary would restore the GUI language before any row text is made.
  const TDocumentLanguageScope language(GetDocumentData()->DocumentLanguage);
  // A mode outside 1 to 3 leaves the document with the order's header and no rows.
  switch (parameters.Mode) {
    case 1:
      if (parameters.RowSource == 1) {
        AddOrderRowsPerVatRate(parameters);
      } else if (parameters.RowSource == 2) {
        CopyOrderRows(*orderRows, GetStockRecords(), false);
      }
      break;
    case 2:
      BuildAdvanceRows(*this, *orderRows, parameters);
      break;
    case 3:
      BuildFinalRows(*this, *orderRows, parameters);
      break;
    default:
      break;
  }
  return true;
}

}  // namespace Rydataspace
