/*
 * Checks which class the Rydataspace factory makes for each type number, which type number its
 * list creator answers to, and how a scope object swaps the registry's default factory. The table
 * of numbers and class names drives the first test, which compares it with the objects made for 0
 * to 120, with the bare flag off and on. The other object tests install the start-up factories
 * before they open a TRyFactoryScope, because CreateDataObject returns a Rydataspace or a
 * Zkdataspace object for the same number depending on the current default.
 */
#include "siblingimport/RyDataObjectFactory.h"

#include "datacore/BasicObjectList.h"
#include "datacore/MemoDictItem.h"
#include "datacore/PublicDictionary.h"
#include "ledger/ZkDataObjectFactory.h"
#include "tests/siblingimport/SiblingTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

namespace {

using namespace Rydataspace;
using SiblingTest::ClassName;
using SiblingTest::CreateSibling;

// The class the factory makes for each number; every other number gives null.
const std::map<int, std::string> FactoryClasses = {
    {16, "Customer"},
    {17, "Product"},
    {18, "CustomersDirItem"},
    {19, "ProductsDirItem"},
    {20, "BasicDocumentData"},
    {22, "BasicInvoiceData"},
    {24, "PaymentTerms"},
    {25, "SaleDocumentData"},
    {27, "RegInvoiceRecord"},
    {28, "RegularInvoice"},
    {29, "RegularInvoiceData"},
    {30, "ProductQuantity"},
    {31, "Currency"},
    {32, "Receipt"},
    {33, "ReceiptData"},
    {34, "ReceiptRecord"},
    {35, "MarginInvoice"},
    {36, "MarginInvoiceData"},
    {37, "MarginInvoiceRecord"},
    {38, "DailyReport"},
    {39, "DailyReportData"},
    {40, "DailyRecord"},
    {42, "CrtDocumentData"},
    {43, "CrtNoteData"},
    {44, "CrtNote"},
    {45, "RRInvoice"},
    {46, "RRInvoiceData"},
    {47, "RRInvoiceRecord"},
    {48, "PaymentDocument"},
    {49, "PaymentDocumentData"},
    {50, "RemittanceFormData"},
    {51, "RemittanceForm"},
    {52, "PaymentReceipt"},
    {53, "SalesRegisterRecord"},
    {54, "SalesRegister"},
    {55, "CrtSubrecord"},
    {56, "CrtInvoiceRecord"},
    {57, "CrtInvoiceData"},
    {58, "CrtInvoice"},
    {59, "Payment"},
    {60, "ReminderRecord"},
    {61, "Reminder"},
    {62, "ReminderData"},
    {63, "AppointedDate"},
    {64, "InterestNoteRecord"},
    {65, "InterestNoteData"},
    {66, "InterestNote"},
    {67, "VindicationDocumentData"},
    {69, "InvoiceCycle"},
    {70, "CustomerToCycleAssignment"},
    {71, "AccountingNoteData"},
    {72, "AccountingNote"},
    {73, "AccountingNoteRecord"},
    {74, "StockItem"},
    {75, "Stock"},
    {76, "StockItemEvent"},
    {77, "InventoryDocumentData"},
    {78, "InventoryDocument"},
    {79, "GoodsDispatchedNoteRecord"},
    {80, "GoodsDispatchedNoteData"},
    {81, "GoodsDispatchedNote"},
    {82, "GoodsReceivedNoteSimpleRecord"},
    {83, "GoodsReceivedNoteData"},
    {84, "GoodsReceivedNote"},
    {85, "FiscalReceiptData"},
    {86, "FiscalReceipt"},
    {87, "FiscalReceiptRecord"},
    {90, "InterestRate"},
    {91, "ActualIssuer"},
    {92, "ActualRecipient"},
    {93, "OrderItem"},
    {94, "Material"},
    {95, "OrderData"},
    {96, "Order"},
    {97, "SupplyData"},
    {98, "SupplyItem"},
    {99, "Supply"},
    {100, "ProductToSupplierAssignment"},
    {101, "PriceList"},
    {102, "PriceListItem"},
    {103, "DispatchQueueItem"},
    {104, "InventoryInsertion"},
    {105, "CustomerAssistant"},
    {106, "StockTakingData"},
    {107, "StockTakingItem"},
    {108, "StockTaking"},
    {111, "OrderSpecificationItem"},
    {112, "InvoiceChainItem"},
};

// The loop goes beyond the last number in the table, 112, so it covers the gaps inside the range,
// such as 21, 41 and 68, as well as the numbers on both sides of it. A number added to the factory
// but not to the table fails here.
TEST(RyDataObjectFactory, MakesTheClassOfEachNumberAndNullForTheGaps) {
  for (int typeId = 0; typeId <= 120; ++typeId) {
    for (const bool bare : {false, true}) {
      const auto object = CreateSibling(static_cast<std::uint16_t>(typeId), bare);
      const auto known = FactoryClasses.find(typeId);
      if (known == FactoryClasses.end()) {
        EXPECT_EQ(object, nullptr) << typeId;
        // A gap has no object whose fields could be read below.
        continue;
      }
      // ASSERT ends the test here, because the lines below dereference the object.
      ASSERT_NE(object, nullptr) << typeId;
      // The table leaves out the namespace and the leading T, so 16 stands for
      // "Rydataspace::TCustomer".
      EXPECT_EQ(ClassName(*object), "Rydataspace::T" + known->second) << typeId;
      // The inventory document keeps the document type of its base.
      EXPECT_EQ(object->TypeId, typeId == 78 ? 21 : typeId) << typeId;
      // A new object stands alone: it has no parent, no link column and is not a mere reference,
      // whether bare or not.
      EXPECT_EQ(object->Parent, nullptr);
      EXPECT_EQ(object->LinkColumn, 0);
      EXPECT_FALSE(object->Referential) << typeId;
    }
  }
}

// Number 11 is a gap in the table above, yet CreateDataObject finds a memo item for it while the
// scope is active. The Ry default therefore does not hide the types that come from elsewhere in
// the registry.
TEST(RyDataObjectFactory, TheSharedTypesComeFromTheDataCore) {
  SiblingTest::UseStartUpFactories();
  TRyFactoryScope scope;
  const std::unique_ptr<TBasicDataObject> memo(CreateDataObject(11, false));
  EXPECT_NE(dynamic_cast<TMemoDictItem*>(memo.get()), nullptr);
  // Gaps from inside and outside the table must stay null through the registry too; 65535 is the
  // largest value a std::uint16_t holds. Wrapping the result in a unique_ptr frees an object that
  // was returned against expectation.
  for (const std::uint16_t none : {10, 12, 21, 23, 26, 113, 65535}) {
    EXPECT_EQ(std::unique_ptr<TBasicDataObject>(CreateDataObject(none, false)), nullptr) << none;
  }
  // Type 16 exists in the ledger as well, so the full class name shows which of the two factories
  // answered.
  const std::unique_ptr<TBasicDataObject> customer(CreateDataObject(16, false));
  EXPECT_EQ(ClassName(*customer), "Rydataspace::TCustomer");
}

TEST(RyDataObjectFactory, CustomerAssistantsListOnlyForItsListType) {
  // The assignment compiles only while the function keeps the signature that TPublicListCreator
  // asks for.
  const TPublicListCreator creator = &CreateCustomerAssistantsList;
  // The caller owns the list that the creator returns.
  const std::unique_ptr<TBasicObjectList> list(creator(105));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->TypeId, 105);
  // The query id, 110, is separate from the type number 105 that selects the list.
  EXPECT_EQ(list->GetQuery()->GetQueryId(), 110u);
  EXPECT_EQ(list->Parent, nullptr);
  EXPECT_EQ(list->LinkColumn, 0);
  EXPECT_EQ(list->ParentTypeColumn, 0u);
  // The creator must refuse a neighbouring type number as well as 0 instead of building its list
  // for whatever it is asked.
  EXPECT_EQ(std::unique_ptr<TBasicObjectList>(CreateCustomerAssistantsList(104)), nullptr);
  EXPECT_EQ(std::unique_ptr<TBasicObjectList>(CreateCustomerAssistantsList(0)), nullptr);
}

TEST(RyFactoryScope, PutsTheLedgerFactoryBackAlsoWhenTheWorkFails) {
  SiblingTest::UseStartUpFactories();
  TDataObjectFactory* ledger = &Zkdataspace::ZkDataObjectFactory();
  {
    TRyFactoryScope scope;
    EXPECT_EQ(DataObjectFactoryRegistry().GetDefault(), &RyDataObjectFactory());
    {
      // The inner scope has to put back the default it found, which is already the Ry factory. If
      // it went straight back to the ledger's, the rest of the outer scope would create objects of
      // the wrong namespace.
      TRyFactoryScope nested;
      EXPECT_EQ(DataObjectFactoryRegistry().GetDefault(), &RyDataObjectFactory());
    }
    EXPECT_EQ(DataObjectFactoryRegistry().GetDefault(), &RyDataObjectFactory());
  }
  EXPECT_EQ(DataObjectFactoryRegistry().GetDefault(), ledger);

  // Unwinding destroys the scope before the exception reaches the macro, so the default must be
  // the ledger's again by the next check.
  EXPECT_THROW(
      {
        TRyFactoryScope scope;
        throw std::runtime_error("reading failed");
      },
      std::runtime_error);
  EXPECT_EQ(DataObjectFactoryRegistry().GetDefault(), ledger);
  // The ledger's objects again: its type 16 is its own customer.
  const std::unique_ptr<TBasicDataObject> customer(CreateDataObject(16, false));
  EXPECT_EQ(ClassName(*customer), "Zkdataspace::TCustomer");
}

}  // namespace
