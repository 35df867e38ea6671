/*
 * Drives a TZkDBServer over the fixture's own ledger store: a test puts documents, entries or
 * equipment items into Store, sends the lines of an action 51 request, and checks the answer text
 * or what the request left in the store. Ask builds the request and strips the digest line, so
 * most tests compare bodies only; the refusal test calls Process itself because its requests are
 * malformed on purpose. The server works on the same store the test fills, so whatever a request
 * should see has to be stored before it is sent.
 */
#include "ledger/ZkDBServer.h"

#include "foundation/DateTime.h"
#include "ledger/BasicDocument.h"
#include "ledger/BookItem.h"
#include "ledger/CostUpdateReceipt.h"
#include "ledger/EquipmentRecord.h"
#include "ledger/InternalReceipt.h"
#include "ledger/LedgerCodes.h"
#include "ledger/ZkObjectTypes.h"
#include "tests/ledger/ZkStoreTestSupport.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

namespace {

using namespace Zkdataspace;
using Network::TZkDBServer;

class ZkDBServerTest : public LedgerTest::ZkStoreTest {
protected:
  using TItems = std::initializer_list<std::pair<QByteArray, QByteArray>>;

  // The body of the server's answer to action 51 with the items (the digest
  // line taken off).
  QByteArray Ask(const QByteArray& exaction, TItems items = {}) {
    // The exaction picks the operation and each item adds one name=value line: Ask("6",
    // {{"documenttype", "2"}}) sends action=51, exaction=6 and documenttype=2, in that order.
    QByteArrayList lines{"action=51", "exaction=" + exaction};
    for (const auto& [name, value] : items) {
      lines << name + "=" + value;
    }
    QBuffer answer;
    answer.open(QIODevice::ReadWrite);
    Server.Process(lines, &answer);
    const QByteArray whole = answer.data();
    // Cutting at the last CRLF, not the first, keeps answers of two lines whole, such as the date
    // ranges. It relies on the digest being the final line with no CRLF after it.
    return whole.left(whole.lastIndexOf("\r\n"));
  }
  // Takes the raw answer, digest included, since only the first two lines are read. Splitting on
  // LF leaves a CR that trimmed() removes, so "FAIL\r\n13\r\n..." gives "13". An answer that is no
  // failure gives an empty array, which matches none of the expected codes.
  static QByteArray ErrorCodeOf(const QByteArray& body) {
    const QByteArrayList lines = body.split('\n');
    return lines.size() >= 2 && lines[0].trimmed() == "FAIL" ? lines[1].trimmed() : QByteArray();
  }

  // A receipt of the kind stored as a whole tree; returns its id.
  std::uint32_t StoreReceipt(std::uint32_t kind, const QString& number, TDateTime issued,
                             std::uint32_t bookedMark = 0) {
    std::unique_ptr<TBasicDocument> receipt;
    // The class follows from the number of the kind, so this holds only while the internal receipt
    // kinds are numbered up to InternalSales and the cost update kinds above it.
    if (kind <= DocumentKind::InternalSales) {
      receipt = std::make_unique<TInternalReceipt>();
    } else {
      receipt = std::make_unique<TCostUpdateReceipt>();
    }
    receipt->DocumentData->DocumentType = kind;
    receipt->DocumentData->SeqNo = number;
    receipt->DocumentData->IssueDate = issued;
    receipt->DocumentData->BookItem = bookedMark;
    // Saving the tree gives the receipt its id. The local object is freed on return, so tests must
    // read the stored state back through the containers.
    Store->SaveObjectTree(receipt.get());
    return receipt->Id;
  }
  // The id must name a stored document of the given type, because the result of the lookup is
  // dereferenced straight away.
  std::uint32_t DataIdOf(std::uint16_t type, std::uint32_t id) {
    const auto* receipt = dynamic_cast<const TBasicDocument*>(Store->FindContainer(type)->FindById(id));
    return receipt->DocumentDataId;
  }
  // Goes in two steps, from the document to its DocumentDataId and from there to the shared data
  // container. The reference points at the store's own object, so fetch it again after each
  // request and do not keep it past a deletion.
  const TBasicDocumentData& DataOf(std::uint16_t type, std::uint32_t id) {
    return *dynamic_cast<const TBasicDocumentData*>(
        Store->FindContainer(ZkType::BasicDocumentData)->FindById(DataIdOf(type, id)));
  }
  // Asks whether a document other than the given one carries the number. Id 0 stands for a receipt
  // not stored yet, so no document is left out of the search.
  QByteArray HasReferences(const QByteArray& number, std::uint16_t type, std::uint32_t id) {
    return Ask("3", {{"referentialseqno", number},
                     {"referentialobjecttype", QByteArray::number(type)},
                     {"referentialdocumentid", QByteArray::number(id)}});
  }
  // Fills the store with receipts of both families.
  void StoreReceipts() {
    // RW/2 has the earliest date of the internal receipts but is stored second, so a range
    // starting at the first stored receipt would fail the date checks.
    StoreReceipt(DocumentKind::InternalSales, "RW/1", EncodeDate(2019, 3, 5));
    StoreReceipt(DocumentKind::CostIncreaseArt24d, "AK/1", EncodeDate(2019, 1, 31));
    StoreReceipt(DocumentKind::InternalPurchase, "RW/2", EncodeDate(2019, 2, 1));
    StoreReceipt(DocumentKind::InternalSales, "RW/3", EncodeDate(2019, 4, 30));
    StoreReceipt(DocumentKind::CostDecreaseArt22p, "AK/2", EncodeDate(2019, 6, 1));
  }

  // Store is set up by the base fixture, which is constructed before this member, so it can be
  // dereferenced here.
  TZkDBServer Server{*Store};
};

TEST_F(ZkDBServerTest, EmptyStoreAnswers) {
  EXPECT_EQ(Ask("5"), "0");
  EXPECT_EQ(Ask("10"), "0");
  // With no receipts both ends of the range are the zero date, written as 1899-12-30. The updates
  // further down answer OK even when there is nothing to change.
  EXPECT_EQ(Ask("2"), "1899-12-30\r\n1899-12-30");
  EXPECT_EQ(Ask("11"), "1899-12-30\r\n1899-12-30");
  EXPECT_EQ(Ask("6", {{"documenttype", "1"}}), "NULL");
  EXPECT_EQ(Ask("8"), "OK");
  EXPECT_EQ(Ask("7", {{"id", "5"}}), "OK");
}

TEST_F(ZkDBServerTest, FilledStoreCountsAndDateRanges) {
  StoreReceipts();
  EXPECT_EQ(Ask("5"), "3");
  EXPECT_EQ(Ask("10"), "2");
  EXPECT_EQ(Ask("2"), "2019-02-01\r\n2019-04-30");
  EXPECT_EQ(Ask("11"), "2019-01-31\r\n2019-06-01");
  // The last stored document of the kind, not the highest number.
  EXPECT_EQ(Ask("6", {{"documenttype", "2"}}), "RW/3");
  EXPECT_EQ(Ask("6", {{"documenttype", "3"}}), "NULL");
}

struct TSeqNoCase {
  const char* Name;
  const char* Kind;
  bool Filled;
  const char* Expected;
};

// Kind 0 is asked of a filled store and kind 6 of an empty one; both get NULL and not a number
// starting at one.
const TSeqNoCase SeqNoCases[] = {
    {"EmptyStoreStartsAtOne", "1", false, "RW/1/2019"},
    {"NextAfterTheHighest", "2", true, "RW/4/2019"},
    {"KindZeroHasNoNumber", "0", true, "NULL"},
    {"KindSixHasNoNumber", "6", false, "NULL"},
};

class ZkDBServerSeqNoTest : public ZkDBServerTest, public testing::WithParamInterface<TSeqNoCase> {};

TEST_P(ZkDBServerSeqNoTest, NextNumber) {
  const TSeqNoCase& row = GetParam();
  if (row.Filled) {
    // The higher number is stored first. Counting on from the last stored receipt would give
    // RW/3/2019, while the filled row expects RW/4/2019.
    StoreReceipt(DocumentKind::InternalSales, "RW/3/2019", EncodeDate(2019, 3, 5));
    StoreReceipt(DocumentKind::InternalPurchase, "RW/2/2019", EncodeDate(2019, 3, 6));
  }
  // The year placeholder in the suffix is filled from the document date: "RW/" + 1 + "/2019" gives
  // RW/1/2019 for an empty store.
  EXPECT_EQ(Ask("1", {{"documenttype", row.Kind},
                      {"documentdate", "2019-03-10"},
                      {"seqnoprefix", "RW/"},
                      {"seqnosuffix", "/#RRRR#"},
                      {"seqnopadding", "0"}}),
            row.Expected);
}

// The row's name becomes part of the test name, so names must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Ledger, ZkDBServerSeqNoTest, testing::ValuesIn(SeqNoCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ZkDBServerTest, TakenNumberIsFoundOnAnyOtherDocument) {
  StoreReceipts();
  const std::uint32_t own = StoreReceipt(DocumentKind::InternalSales, "RW/9", EncodeDate(2019, 3, 5));
  EXPECT_EQ(HasReferences("RW/9", ZkType::InternalReceipt, own), "NO");       // its own number
  EXPECT_EQ(HasReferences("RW/9", ZkType::InternalReceipt, 0), "YES");        // a new receipt
  EXPECT_EQ(HasReferences("RW/1", ZkType::InternalReceipt, own), "YES");
  EXPECT_EQ(HasReferences("AK/1", ZkType::InternalReceipt, own), "YES");      // every kind counts
  EXPECT_EQ(HasReferences("rw/1", ZkType::InternalReceipt, 0), "NO");         // exact comparison
  EXPECT_EQ(HasReferences("", ZkType::InternalReceipt, 0), "NO");             // blank numbers are none
  // The number sits on an internal receipt but is asked for with the other family's type: the type
  // does not narrow the search.
  EXPECT_EQ(HasReferences("RW/1", ZkType::CostUpdateReceipt, 0), "YES");
}

TEST_F(ZkDBServerTest, DeleteRemovesOtherDocumentsOfBothFamiliesAndKeepsTheChecked) {
  StoreReceipt(DocumentKind::InternalSales, "X/1", EncodeDate(2019, 3, 5));
  StoreReceipt(DocumentKind::CostDecreaseArt24d, "X/1", EncodeDate(2019, 3, 6));
  const std::uint32_t own = StoreReceipt(DocumentKind::InternalPurchase, "X/1", EncodeDate(2019, 3, 7));
  StoreReceipt(DocumentKind::InternalPurchase, "X/2", EncodeDate(2019, 3, 8));
  EXPECT_EQ(Ask("4", {{"referentialseqno", "X/1"},
                      {"referentialobjecttype", "35"},
                      {"referentialdocumentid", QByteArray::number(own)}}),
            "OK");
  // Of the four receipts the checked one and X/2 remain. The data count of 2 shows that each
  // deleted receipt took its data record along, leaving no orphans.
  EXPECT_EQ(Store->GetObjectCount(ZkType::InternalReceipt), 2);
  EXPECT_EQ(Store->GetObjectCount(ZkType::CostUpdateReceipt), 0);
  EXPECT_EQ(Store->GetObjectCount(ZkType::BasicDocumentData), 2);
  EXPECT_TRUE(Store->ObjectExists(ZkType::InternalReceipt, own));
  EXPECT_EQ(HasReferences("X/1", ZkType::InternalReceipt, own), "NO");
}

TEST_F(ZkDBServerTest, UnlinkClearsOnlyTheMarksEqualToTheId) {
  const std::uint32_t first = StoreReceipt(DocumentKind::InternalSales, "RW/1", EncodeDate(2019, 3, 5), 7);
  const std::uint32_t second = StoreReceipt(DocumentKind::InternalSales, "RW/2", EncodeDate(2019, 3, 5), 8);
  const std::uint32_t booked =
      StoreReceipt(DocumentKind::InternalSales, "RW/3", EncodeDate(2019, 3, 5), TBasicDocumentData::Booked);
  // Id 0 is accepted but clears nothing, so the mark 7 must still be there before the real unlink.
  EXPECT_EQ(Ask("7", {{"id", "0"}}), "OK");
  EXPECT_EQ(static_cast<std::uint32_t>(DataOf(ZkType::InternalReceipt, first).BookItem), 7u);
  EXPECT_EQ(Ask("7", {{"id", "7"}}), "OK");
  EXPECT_EQ(static_cast<std::uint32_t>(DataOf(ZkType::InternalReceipt, first).BookItem), 0u);
  EXPECT_TRUE(DataOf(ZkType::InternalReceipt, first).SeqNo == QStringLiteral("RW/1"));
  EXPECT_EQ(static_cast<std::uint32_t>(DataOf(ZkType::InternalReceipt, second).BookItem), 8u);
  EXPECT_EQ(static_cast<std::uint32_t>(DataOf(ZkType::InternalReceipt, booked).BookItem), TBasicDocumentData::Booked);
}

TEST_F(ZkDBServerTest, RefreshBringsEquipmentLinksUpToDate) {
  TBookItem moved;
  moved.ItemPos = 12;
  Store->AddObject(&moved);
  TBookItem kept;
  kept.ItemPos = 3;
  Store->AddObject(&kept);
  const std::uint32_t goneEntryId = 999;  // an entry deleted since

  const auto addItem = [this](std::uint32_t entryId, std::uint32_t position) {
    TEquipmentRecordItem item;
    item.BookItemId = entryId;
    item.BookItemPos = position;
    Store->AddObject(&item);
    return item.Id;
  };
  // Four cases: a stale position 5 that must become 12, a position already right, an entry that no
  // longer exists, and an item linked to no entry. The lost link is reset to 0 but keeps position
  // 4, and the unlinked item keeps 9.
  const std::uint32_t toMoved = addItem(moved.Id, 5);
  const std::uint32_t toKept = addItem(kept.Id, 3);
  const std::uint32_t toGone = addItem(goneEntryId, 4);
  const std::uint32_t byHand = addItem(0, 9);
  EXPECT_EQ(Ask("8"), "OK");

  const auto stored = [this](std::uint32_t id) -> const TEquipmentRecordItem& {
    return *dynamic_cast<const TEquipmentRecordItem*>(Store->FindContainer(ZkType::EquipmentRecordItem)->FindById(id));
  };
  EXPECT_EQ(static_cast<std::uint32_t>(stored(toMoved).BookItemPos), 12u);
  EXPECT_EQ(static_cast<std::uint32_t>(stored(toMoved).BookItemId), moved.Id);
  EXPECT_EQ(static_cast<std::uint32_t>(stored(toKept).BookItemPos), 3u);
  EXPECT_EQ(static_cast<std::uint32_t>(stored(toGone).BookItemId), 0u);
  EXPECT_EQ(static_cast<std::uint32_t>(stored(toGone).BookItemPos), 4u);
  EXPECT_EQ(static_cast<std::uint32_t>(stored(byHand).BookItemPos), 9u);
}

TEST_F(ZkDBServerTest, RefusedRequests) {
  struct TCase {
    const char* Name;
    QByteArrayList Lines;
    const char* Code;
  };
  // Code 13 answers an exaction that is absent, 0, 12 or not a number; code 7 answers a missing
  // parameter or an object type that is no receipt. An empty value still counts as given: in the
  // next number row only the padding is missing, not the suffix.
  const TCase cases[] = {
      {"NoExaction", {"action=51"}, "13"},
      {"ExactionZero", {"action=51", "exaction=0"}, "13"},
      {"ExactionTwelve", {"action=51", "exaction=12"}, "13"},
      {"ExactionOfLetters", {"action=51", "exaction=abc"}, "13"},
      {"NextNumberWithoutPadding",
       {"action=51", "exaction=1", "documenttype=1", "documentdate=2019-01-01", "seqnoprefix=A", "seqnosuffix="},
       "7"},
      {"LastNumberWithoutKind", {"action=51", "exaction=6"}, "7"},
      {"CheckWithoutDocumentId", {"action=51", "exaction=3", "referentialseqno=A", "referentialobjecttype=35"}, "7"},
      {"DeleteWithoutNumber", {"action=51", "exaction=4", "referentialobjecttype=35", "referentialdocumentid=0"}, "7"},
      {"UnlinkWithoutId", {"action=51", "exaction=7"}, "7"},
      {"CheckOfNoReceiptType",
       {"action=51", "exaction=4", "referentialseqno=A", "referentialobjecttype=18", "referentialdocumentid=0"},
       "7"},
  };
  for (const TCase& row : cases) {
    SCOPED_TRACE(row.Name);
    QBuffer answer;
    answer.open(QIODevice::ReadWrite);
    Server.Process(row.Lines, &answer);
    EXPECT_EQ(ErrorCodeOf(answer.data()), row.Code);
  }
}

TEST_F(ZkDBServerTest, DeleteForAnotherObjectTypeRemovesNothing) {
  StoreReceipt(DocumentKind::InternalSales, "A", EncodeDate(2019, 3, 5));
  // The answer is ignored here, as the refusal itself is covered above; what matters is that the
  // matching receipt survives.
  Ask("4", {{"referentialseqno", "A"}, {"referentialobjecttype", "18"}, {"referentialdocumentid", "0"}});
  EXPECT_EQ(Store->GetObjectCount(ZkType::InternalReceipt), 1);
}

}  // namespace
