// The ledger's numbered documents: the common document data, the internal
// and cost-update receipts built on it, and how their values travel.
#include "datacore/DateTimeProperties.h"
#include "foundation/Clock.h"
#include "foundation/DateTime.h"
#include "ledger/BasicDocument.h"
#include "ledger/CostUpdateReceipt.h"
#include "ledger/Declaration.h"
#include "ledger/InternalReceipt.h"
#include "ledger/LedgerCodes.h"
#include "ledger/ZkObjectTypes.h"
#include "tests/ledger/LedgerTestSupport.h"

#include <QBuffer>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

using namespace Zkdataspace;

// Turns an object into the text that ReadXmlText takes back. The same text also serves as a
// fingerprint: two objects whose XML is equal hold the same written values. UTF-8 keeps the Polish
// letters used below.
QByteArray XmlOf(const TBasicDataObject& object) {
  QStringList lines;
  object.WriteXml(lines, true, false);
  return lines.join(u'\n').toUtf8();
}

// Covers what the default constructors fill in: the owned data objects, empty texts, zero amounts,
// and dates taken from the clock instead of being left blank.
TEST(DocumentsTest, NewDocumentIsUnbookedAndIssuedToday) {
  // Pinned before any document is constructed, because the constructors read the date from the
  // clock. The time of 14:05 matters: the dates expected below are bare days, so a default that
  // kept the time of day would fail.
  const TPinnedClock clock(EncodeDateTime(2020, 2, 29, 14, 5, 0, 0));
  TBasicDocument document;
  EXPECT_EQ(document.TypeId, ZkType::BasicDocument);
  ASSERT_NE(document.DocumentData, nullptr);
  const TBasicDocumentData& data = *document.DocumentData;
  EXPECT_EQ(data.DocumentType, 0u);
  EXPECT_EQ(data.SeqNo.AsString(), "");
  EXPECT_EQ(static_cast<TDateTime>(data.IssueDate), EncodeDate(2020, 2, 29));
  // 0 is the unbooked state; the booked mark lies at the other end of the unsigned range,
  // 4294967295.
  EXPECT_EQ(data.BookItem, 0u);
  EXPECT_EQ(data.Remarks.AsString(), "");

  TInternalReceipt internal;
  EXPECT_EQ(internal.TypeId, ZkType::InternalReceipt);
  ASSERT_NE(internal.DocumentData, nullptr);
  EXPECT_EQ(static_cast<TDateTime>(internal.DocumentData->IssueDate), EncodeDate(2020, 2, 29));
  ASSERT_NE(internal.ReceiptData, nullptr);
  EXPECT_EQ(internal.ReceiptData->TypeId, ZkType::InternalReceiptData);
  EXPECT_EQ(internal.ReceiptData->Amount, Currency());
  EXPECT_EQ(internal.ReceiptData->Title.AsString(), "");
  EXPECT_EQ(static_cast<TDateTime>(internal.ReceiptData->TransactionDate), EncodeDate(2020, 2, 29));

  TCostUpdateReceipt costUpdate;
  EXPECT_EQ(costUpdate.TypeId, ZkType::CostUpdateReceipt);
  ASSERT_NE(costUpdate.DocumentData, nullptr);
  EXPECT_EQ(static_cast<TDateTime>(costUpdate.DocumentData->IssueDate), EncodeDate(2020, 2, 29));
  ASSERT_NE(costUpdate.ReceiptData, nullptr);
  EXPECT_EQ(costUpdate.ReceiptData->TypeId, ZkType::CostUpdateReceiptData);
  EXPECT_EQ(costUpdate.ReceiptData->Amount, Currency());
  EXPECT_EQ(costUpdate.ReceiptData->Invoice.AsString(), "");
  EXPECT_EQ(costUpdate.ReceiptData->PaymentReceipt.AsString(), "");
  // Month and year are split out of the pinned 29 February 2020, giving 2 and 2020.
  EXPECT_EQ(costUpdate.ReceiptData->UpdateMonth, 2u);
  EXPECT_EQ(costUpdate.ReceiptData->UpdateYear, 2020u);
}

// With true as the third constructor argument no data objects are created: the pointers are null
// and the linked ids 0, so code handed such an object must check before dereferencing.
TEST(DocumentsTest, MadeBareTheyOwnNoDataAndLinkNothing) {
  const TBasicDocument document(nullptr, 0, true);
  EXPECT_EQ(document.DocumentData, nullptr);
  EXPECT_EQ(document.DocumentDataId, 0u);
  EXPECT_EQ(document.GetSubObjectCount(), 0);

  const TInternalReceipt internal(nullptr, 0, true);
  EXPECT_EQ(internal.TypeId, ZkType::InternalReceipt);
  EXPECT_EQ(internal.DocumentData, nullptr);
  EXPECT_EQ(internal.ReceiptData, nullptr);
  EXPECT_EQ(internal.DocumentDataId, 0u);
  EXPECT_EQ(internal.ReceiptDataId, 0u);

  const TCostUpdateReceipt costUpdate(nullptr, 0, true);
  EXPECT_EQ(costUpdate.TypeId, ZkType::CostUpdateReceipt);
  EXPECT_EQ(costUpdate.DocumentData, nullptr);
  EXPECT_EQ(costUpdate.ReceiptData, nullptr);
  EXPECT_EQ(costUpdate.DocumentDataId, 0u);
  EXPECT_EQ(costUpdate.ReceiptDataId, 0u);

  const TDeclaration declaration(nullptr, 0, true);
  EXPECT_EQ(declaration.Data, nullptr);
  EXPECT_EQ(declaration.DataId, 0u);
  // The contrast to the bare one: constructed by default, the declaration does create its data.
  const TDeclaration full;
  ASSERT_NE(full.Data, nullptr);
  EXPECT_EQ(full.Data->TypeId, ZkType::DeclarationData);
  EXPECT_EQ(full.Data->LinkColumn, 542);
}

// A receipt copied through the object XML format keeps its document data and
// its receipt data, the booked mark and the update month and year each as
// their own value.
TEST(DocumentsTest, ReceiptsKeepTheirValuesThroughTheObjectXml) {
  // The values set below differ from this date on purpose. The copy starts with 15 November 2019
  // and month 11 of its own, so 30 November and 12/2020 can only have come from the XML.
  const TPinnedClock clock(EncodeDate(2019, 11, 15));
  LedgerTest::UseLedgerFactory();
  TCostUpdateReceipt source;
  source.Id = 7;
  source.DocumentData->DocumentType = DocumentKind::CostDecreaseArt22p;
  source.DocumentData->SeqNo = QStringLiteral("KK/3/2019");
  source.DocumentData->IssueDate = EncodeDate(2019, 11, 30);
  // Expected back as 4294967295, the largest 32-bit unsigned value, so writing and reading must
  // not pass it through a signed or narrower type.
  source.DocumentData->BookItem = TBasicDocumentData::Booked;
  // The break inside the remark is CR LF, while XmlOf joins its lines with LF alone; both
  // characters must survive.
  source.DocumentData->Remarks = QStringLiteral("wiersz 1\r\nwiersz 2");
  source.ReceiptData->UpdateMonth = 12;
  source.ReceiptData->UpdateYear = 2020;
  source.ReceiptData->Amount = Currency(300.00);
  source.ReceiptData->Invoice = QStringLiteral("FV 12/2019");
  source.ReceiptData->PaymentReceipt = QStringLiteral("przelew 5");

  TCostUpdateReceipt copy;
  // Asserted, so that a failed read ends the test here and the copy's defaults are not compared.
  ASSERT_TRUE(copy.ReadXmlText(XmlOf(source), false));
  EXPECT_EQ(copy.Id, 7u);
  EXPECT_EQ(copy.DocumentData->DocumentType, DocumentKind::CostDecreaseArt22p);
  EXPECT_EQ(copy.DocumentData->SeqNo.AsString(), "KK/3/2019");
  EXPECT_EQ(static_cast<TDateTime>(copy.DocumentData->IssueDate), EncodeDate(2019, 11, 30));
  EXPECT_EQ(copy.DocumentData->BookItem, 4294967295u);
  EXPECT_EQ(copy.DocumentData->Remarks.AsString(), "wiersz 1\r\nwiersz 2");
  EXPECT_EQ(copy.ReceiptData->UpdateMonth, 12u);
  EXPECT_EQ(copy.ReceiptData->UpdateYear, 2020u);
  EXPECT_EQ(copy.ReceiptData->Amount, Currency(300.00));
  EXPECT_EQ(copy.ReceiptData->Invoice.AsString(), "FV 12/2019");
  EXPECT_EQ(copy.ReceiptData->PaymentReceipt.AsString(), "przelew 5");
  // Comparing the whole text also catches written fields that have no check of their own above.
  EXPECT_EQ(XmlOf(copy), XmlOf(source));

  TInternalReceipt internal;
  internal.DocumentData->DocumentType = DocumentKind::InternalSales;
  internal.ReceiptData->Title = QStringLiteral("Sprzedaż złomu");
  internal.ReceiptData->Amount = Currency(250.00);
  TInternalReceipt internalCopy;
  ASSERT_TRUE(internalCopy.ReadXmlText(XmlOf(internal), false));
  EXPECT_EQ(internalCopy.DocumentData->DocumentType, DocumentKind::InternalSales);
  EXPECT_EQ(internalCopy.ReceiptData->Title.AsString(), QStringLiteral("Sprzedaż złomu"));
  EXPECT_EQ(internalCopy.ReceiptData->Amount, Currency(250.00));
}

// The store keeps each data object in its own container by its stream
// record: the update month and year come back as they were written.
TEST(DocumentsTest, CostUpdateDataSurvivesItsStreamRecord) {
  const TPinnedClock clock(EncodeDate(2019, 11, 15));
  // The data-format signatures are known through the registered factory.
  LedgerTest::UseLedgerFactory();
  TCostUpdateReceiptData data;
  data.Id = 3;
  // Only the year is set; the month stays at 11 from the pinned clock. The record therefore holds
  // 11/2018, a pair that the clock alone would not give.
  data.UpdateYear = 2018;
  data.Amount = Currency(1234.56);
  QBuffer buffer;
  buffer.open(QIODevice::ReadWrite);
  data.WriteToStream(&buffer);

  // Writing leaves the position behind the record, so reading needs it back at the start.
  buffer.seek(0);
  TCostUpdateReceiptData read(nullptr, 0, true);
  // Month and year start at 1, so the 11 and 2018 expected below prove that the read replaced
  // both.
  read.UpdateMonth = 1;
  read.UpdateYear = 1;
  read.ReadFromStream(&buffer, "ZK630KRV19");
  EXPECT_EQ(read.Id, 3u);
  EXPECT_EQ(read.UpdateMonth, 11u);
  EXPECT_EQ(read.UpdateYear, 2018u);
  EXPECT_EQ(read.Amount, Currency(1234.56));
  // The reader must consume exactly the bytes written; a field skipped on reading would leave some
  // over.
  EXPECT_TRUE(buffer.atEnd());
}

}  // namespace
