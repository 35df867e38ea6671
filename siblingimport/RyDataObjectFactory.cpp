/*
 * Makes sibling objects from type numbers and switches the process-wide default factory for a
 * limited time. CreateObject maps each known number to a class, and the signature questions are
 * passed on to the functions of RySignatures.h. RyDataObjectFactory gives the shared instance,
 * which a TRyFactoryScope made without an argument installs as the default, to be replaced on
 * leaving by the one found before. Code that calls the factory directly, such as the probes in
 * TRyDBStorage, needs no scope; work that makes objects through the default does.
 */
#include "siblingimport/RyDataObjectFactory.h"

#include "siblingimport/RySignatures.h"
#include "siblingimport/model/RyCorrections.h"
#include "siblingimport/model/RyCustomers.h"
#include "siblingimport/model/RyDailyAndRR.h"
#include "siblingimport/model/RyGoodsNotes.h"
#include "siblingimport/model/RyObjectTypes.h"
#include "siblingimport/model/RyOrders.h"
#include "siblingimport/model/RyPaymentDocuments.h"
#include "siblingimport/model/RyPayments.h"
#include "siblingimport/model/RyProducts.h"
#include "siblingimport/model/RySaleDocuments.h"
#include "siblingimport/model/RySalesRegister.h"
#include "siblingimport/model/RyStock.h"
#include "siblingimport/model/RyVindication.h"

namespace Rydataspace {

// Each call makes a new object with plain new, so the caller has to take ownership; NewObjectOf
// does this with a unique_ptr. A null result is a normal answer here, which the storage's
// constructor uses to find the types that exist.
TBasicDataObject* TRyDataObjectFactory::CreateObject(std::uint16_t typeId, bool bare) const {
  using namespace RyType;
  // The labels are constants of RyType, and two with the same number would not compile. A new
  // class needs a case here, and its number has to lie within 16 to 112, the range the constructor
  // of TRyDBStorage probes; beyond that it would get no container. Each added case also adds a
  // container to the storage, and with it a place in the block order of the data file.
  switch (typeId) {
    case Customer: return new TCustomer(nullptr, 0, bare);
    case Product: return new TProduct(nullptr, 0, bare);
    // Neither this class nor the next is given the bare flag, so a bare and a complete request
    // make the same object.
    case CustomersDirItem: return new TCustomersDirItem();
    case ProductsDirItem: return new TProductsDirItem();
    case BasicDocumentData: return new TBasicDocumentData(nullptr, 0, bare);
    case BasicInvoiceData: return new TBasicInvoiceData(nullptr, 0, bare);
    // The bare flag is not passed on here either, nor in the other cases without a third argument.
    // A caller that asks for a bare object must not count on its sub-objects being absent.
    case PaymentTerms: return new TPaymentTerms(nullptr, 0);
    case SaleDocumentData: return new TSaleDocumentData(nullptr, 0, bare);
    case RegInvoiceRecord: return new TRegInvoiceRecord(nullptr, 0, bare);
    // A document and its data are two objects with a type number each, kept in separate
    // containers. Both cases are needed: without the one for the data its container would not
    // exist, and DocumentsByKind would pass over every document of this type.
    case RegularInvoice: return new TRegularInvoice(nullptr, 0, bare);
    case RegularInvoiceData: return new TRegularInvoiceData(nullptr, 0, bare);
    case ProductQuantity: return new TProductQuantity(nullptr, 0);
    // Written with its namespace, so that the name is looked up in RyType alone and cannot be
    // confused with another Currency.
    case RyType::Currency: return new TCurrency();
    case Receipt: return new TReceipt(nullptr, 0, bare);
    case ReceiptData: return new TReceiptData(nullptr, 0, bare);
    case ReceiptRecord: return new TReceiptRecord(nullptr, 0, bare);
    case MarginInvoice: return new TMarginInvoice(nullptr, 0, bare);
    case MarginInvoiceData: return new TMarginInvoiceData(nullptr, 0, bare);
    case MarginInvoiceRecord: return new TMarginInvoiceRecord(nullptr, 0, bare);
    case DailyReport: return new TDailyReport(nullptr, 0, bare);
    case DailyReportData: return new TDailyReportData(nullptr, 0, bare);
    case DailyRecord: return new TDailyRecord(nullptr, 0, bare);
    case CrtDocumentData: return new TCrtDocumentData(nullptr, 0, bare);
    case CrtNoteData: return new TCrtNoteData(nullptr, 0);
    case CrtNote: return new TCrtNote(nullptr, 0, bare);
    case RRInvoice: return new TRRInvoice(nullptr, 0, bare);
    case RRInvoiceData: return new TRRInvoiceData(nullptr, 0, bare);
    case RRInvoiceRecord: return new TRRInvoiceRecord(nullptr, 0, bare);
    case PaymentDocument: return new TPaymentDocument(nullptr, 0, bare);
    case PaymentDocumentData: return new TPaymentDocumentData(nullptr, 0, bare);
    case RemittanceFormData: return new TRemittanceFormData(nullptr, 0, bare);
    case RemittanceForm: return new TRemittanceForm(nullptr, 0, bare);
    case PaymentReceipt: return new TPaymentReceipt(nullptr, 0, bare);
    case SalesRegisterRecord: return new TSalesRegisterRecord(nullptr, 0);
    case SalesRegister: return new TSalesRegister(nullptr, 0);
    case CrtSubrecord: return new TCrtSubrecord(nullptr, 0, bare);
    case CrtInvoiceRecord: return new TCrtInvoiceRecord(nullptr, 0, bare);
    case CrtInvoiceData: return new TCrtInvoiceData(nullptr, 0, bare);
    case CrtInvoice: return new TCrtInvoice(nullptr, 0, bare);
    case Payment: return new TPayment(nullptr, 0, bare);
    case ReminderRecord: return new TReminderRecord(nullptr, 0, bare);
    case Reminder: return new TReminder(nullptr, 0, bare);
    case ReminderData: return new TReminderData(nullptr, 0, bare);
    case AppointedDate: return new TAppointedDate(nullptr, 0, bare);
    case InterestNoteRecord: return new TInterestNoteRecord(nullptr, 0, bare);
    case InterestNoteData: return new TInterestNoteData(nullptr, 0, bare);
    case InterestNote: return new TInterestNote(nullptr, 0, bare);
    case VindicationDocumentData: return new TVindicationDocumentData(nullptr, 0, bare);
    case InvoiceCycle: return new TInvoiceCycle(nullptr, 0, bare);
    case CustomerToCycleAssignment: return new TCustomerToCycleAssignment(nullptr, 0, bare);
    case AccountingNoteData: return new TAccountingNoteData(nullptr, 0, bare);
    case AccountingNote: return new TAccountingNote(nullptr, 0, bare);
    case AccountingNoteRecord: return new TAccountingNoteRecord(nullptr, 0, bare);
    case StockItem: return new TStockItem(nullptr, 0, bare);
    case Stock: return new TStock(nullptr, 0, bare);
    case StockItemEvent: return new TStockItemEvent(nullptr, 0, bare);
    case InventoryDocumentData: return new TInventoryDocumentData(nullptr, 0, bare);
    case InventoryDocument: return new TInventoryDocument(nullptr, 0, bare);
    case GoodsDispatchedNoteRecord: return new TGoodsDispatchedNoteRecord(nullptr, 0, bare);
    case GoodsDispatchedNoteData: return new TGoodsDispatchedNoteData(nullptr, 0, bare);
    case GoodsDispatchedNote: return new TGoodsDispatchedNote(nullptr, 0, bare);
    case GoodsReceivedNoteSimpleRecord: return new TGoodsReceivedNoteSimpleRecord(nullptr, 0, bare);
    case GoodsReceivedNoteData: return new TGoodsReceivedNoteData(nullptr, 0, bare);
    case GoodsReceivedNote: return new TGoodsReceivedNote(nullptr, 0, bare);
    case FiscalReceiptData: return new TFiscalReceiptData(nullptr, 0, bare);
    case FiscalReceipt: return new TFiscalReceipt(nullptr, 0, bare);
    case FiscalReceiptRecord: return new TFiscalReceiptRecord(nullptr, 0, bare);
    case InterestRate: return new TInterestRate(nullptr, 0, bare);
    case ActualIssuer: return new TActualIssuer(nullptr, 0, bare);
    case ActualRecipient: return new TActualRecipient(nullptr, 0, bare);
    case OrderItem: return new TOrderItem(nullptr, 0, bare);
    case Material: return new TMaterial(nullptr, 0, bare);
    case OrderData: return new TOrderData(nullptr, 0, bare);
    case Order: return new TOrder(nullptr, 0, bare);
    case SupplyData: return new TSupplyData(nullptr, 0, bare);
    case SupplyItem: return new TSupplyItem(nullptr, 0, bare);
    case Supply: return new TSupply(nullptr, 0, bare);
    case ProductToSupplierAssignment: return new TProductToSupplierAssignment(nullptr, 0, bare);
    case PriceList: return new TPriceList(nullptr, 0, bare);
    case PriceListItem: return new TPriceListItem(nullptr, 0, bare);
    case DispatchQueueItem: return new TDispatchQueueItem(nullptr, 0, bare);
    // Made the same way whether bare or not, unlike its neighbours.
    case InventoryInsertion: return new TInventoryInsertion(nullptr, 0);
    case CustomerAssistant: return new TCustomerAssistant(nullptr, 0, bare);
    case StockTakingData: return new TStockTakingData(nullptr, 0, bare);
    case StockTakingItem: return new TStockTakingItem(nullptr, 0, bare);
    case StockTaking: return new TStockTaking(nullptr, 0, bare);
    case OrderSpecificationItem: return new TOrderSpecificationItem(nullptr, 0, bare);
    case InvoiceChainItem: return new TInvoiceChainItem(nullptr, 0, bare);
    // The abstract bases (21, 23, 26), the gaps and every other number.
    default: return nullptr;
  }
}

bool TRyDataObjectFactory::IsSignatureNotOlder(const QByteArray& columnSignature,
                                               const QByteArray& dataSignature) const {
  // Judges data-format signatures only. The age of an archive signature is decided by the method
  // of the same name in TRyDBStorage.
  return IsRySignatureNotOlder(columnSignature, dataSignature);
}

bool TRyDataObjectFactory::IsKnownSignature(const QByteArray& signature) const {
  return IsKnownRySignature(signature);
}

TRyDataObjectFactory& RyDataObjectFactory() {
  // Made at the first call and shared by all callers after that. A TRyDBStorage keeps a reference
  // to its factory, so the instance has to outlive each storage built on it, which a static one
  // does for storages that end before the program does.
  static TRyDataObjectFactory factory;
  return factory;
}

TBasicObjectList* CreateCustomerAssistantsList(std::uint32_t listType) {
  if (listType != RyType::CustomerAssistant) {
    return nullptr;
  }
  // The type number is a template argument, taken from the same constant as the test above, so the
  // list cannot be made for a type other than the one asked for.
  return new TItemsListBase<TCustomerAssistant, RyType::CustomerAssistant, 110>(nullptr, 0, 0);
}

// Delegates, so that both ways of making a scope save and restore the default alike.
TRyFactoryScope::TRyFactoryScope() : TRyFactoryScope(RyDataObjectFactory()) {}

// The old default is read in the initialiser list, before the body replaces it. Scopes therefore
// have to end in reverse order: with ledger factory L, an outer scope of A saves L and an inner
// one of B saves A, so leaving the inner gives A and leaving the outer gives L.
TRyFactoryScope::TRyFactoryScope(TDataObjectFactory& factory) : FPrevious(DataObjectFactoryRegistry().GetDefault()) {
  // The destructor puts back only the default and does not undo this registration, so a factory
  // passed in has to live on after the scope.
  RegisterDataObjectFactory(&factory);
  SetDefaultDataObjectFactory(&factory);
}

TRyFactoryScope::~TRyFactoryScope() {
  // When there was no default before, the scope's own factory stays the default after it ends.
  if (FPrevious != nullptr) {
    SetDefaultDataObjectFactory(FPrevious);
  }
}

}  // namespace Rydataspace
