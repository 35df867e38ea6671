// The standard actions of the request server, sent through the database
// client as the program sends them.
#include "storage/DBServerCore.h"

#include "platform/XmlDom.h"
#include "tests/storage/ServerTestSupport.h"

#include <gtest/gtest.h>

namespace StorageTest {
namespace {

using Network::EDatabaseError;

class ServerActionsTest : public ServerTest {
protected:
  // The code of the refusal the request meets; 0 when it is answered.
  int RefusalCode(TItems items)
  {
    // Cleared first, so that an exception which sets no code reads as 0 and not as the code of an
    // earlier request.
    Client.SetLastErrorCode(0);
    try {
      Send(items);
    } catch (const EDatabaseError&) {
      return Client.GetLastErrorCode();
    }
    return 0;
  }

  // The cast is unchecked, so the container's type and TCustomer must stay a pair. The pointer
  // refers to the stored object itself, which lets a test see what a request changed.
  const TCustomer* StoredCustomer(std::uint32_t id) const
  {
    return static_cast<const TCustomer*>(Container(CustomerType)->FindById(id));
  }

  // The values of the object answer's fld elements by column, decoded.
  static QHash<QByteArray, QByteArray> FieldsOf(const QByteArray& answer)
  {
    // Works on the shape object, record, fld: the root's first child is taken as the record and
    // its children as the fields. A column occurring twice would keep only its last value.
    Platform::TXmlDocument document;
    EXPECT_TRUE(document.Parse(answer));
    QHash<QByteArray, QByteArray> fields;
    const Platform::TXmlElement record = document.Root().FirstChildElement();
    for (Platform::TXmlElement field = record.FirstChildElement(); field; field = field.NextSiblingElement())
      fields.insert(field.Attribute("column").Value(), field.Attribute("value").Value());
    return fields;
  }
};

// An insertion must carry a key for both customer properties, 202 and 204. Leaving out 204, or the
// object type, gives code 7, and the count of 1 shows that the refused requests stored nothing.
TEST_F(ServerActionsTest, InsertNeedsEveryPropertyKey)
{
  EXPECT_EQ(Send({{"action", "4"}, {"objecttype", "16"}, {"202", u"Łąka"_qs}, {"204", "111"}}), QByteArray("id=1"));
  EXPECT_EQ(StoredCustomer(1)->Name.AsString(), u"Łąka"_qs);
  EXPECT_EQ(RefusalCode({{"action", "4"}, {"objecttype", "16"}, {"202", "Beta"}}), 7);
  EXPECT_EQ(RefusalCode({{"action", "4"}, {"202", "Beta"}, {"204", "222"}}), 7);
  EXPECT_EQ(Count(CustomerType), 1);
}

// The names differ each time, so a duplicate is found by the value of 204. Mode 3 overwrites the
// object found and answers its old id: Beta with 111 replaces Alfa and the count stays 1. Without
// a match, as for 333, it inserts normally and answers id 2. Mode 1 refuses a duplicate with code
// 23 and stores nothing.
TEST_F(ServerActionsTest, InsertResolvesDuplicatesByMode)
{
  const std::uint32_t stored = AddCustomer(QStringLiteral("Alfa"), QStringLiteral("111"));
  auto insert = [&](const char* mode, const QString& name, const QString& vatId) {
    return Send({{"action", "4"}, {"objecttype", "16"}, {"202", name}, {"204", vatId}, {"duplicates", mode},
                 {"duplicationparam", "0"}});
  };
  EXPECT_EQ(insert("3", QStringLiteral("Beta"), QStringLiteral("111")), "id=" + QByteArray::number(stored));
  EXPECT_EQ(Count(CustomerType), 1);
  EXPECT_EQ(StoredCustomer(stored)->Name.AsString(), QStringLiteral("Beta"));

  EXPECT_EQ(insert("3", QStringLiteral("Gamma"), QStringLiteral("333")), QByteArray("id=2"));
  EXPECT_EQ(Count(CustomerType), 2);

  // Filled separately, so that EXPECT_THROW covers the exchange with the server alone.
  Fill({{"action", "4"}, {"objecttype", "16"}, {"202", "Delta"}, {"204", "111"}, {"duplicates", "1"},
        {"duplicationparam", "0"}});
  EXPECT_THROW(Client.ExecuteText(), EDatabaseError);
  EXPECT_EQ(Client.GetLastErrorCode(), 23);
  EXPECT_EQ(Count(CustomerType), 2);
}

TEST_F(ServerActionsTest, DuplicationColumnsLimitWhatAnOverwriteCopies)
{
  const std::uint32_t stored = AddCustomer(QStringLiteral("Alfa"), QStringLiteral("111"));
  Send({{"action", "4"}, {"objecttype", "16"}, {"202", "Beta"}, {"204", "111"}, {"duplicates", "3"},
        {"duplicationparam", "0"}, {"duplicationcolumns", "204"}});
  // Beta was sent, but 202 is not among the duplication columns, so the stored name stays.
  EXPECT_EQ(StoredCustomer(stored)->Name.AsString(), QStringLiteral("Alfa"));
}

// Without the two dictionary keys the dictionary stays empty. With them one entry appears,
// although savetodictionary is 0; that value must not be read as a refusal to save.
TEST_F(ServerActionsTest, InsertRecordsIntoTheDictionaryWhenAsked)
{
  Send({{"action", "4"}, {"objecttype", "16"}, {"202", "Alfa"}, {"204", ""}});
  EXPECT_EQ(Count(CustomerDirType), 0);
  Send({{"action", "4"}, {"objecttype", "16"}, {"202", "Beta"}, {"204", ""}, {"savetodictionary", "0"},
        {"dictsaveparam", "1"}});
  EXPECT_EQ(Count(CustomerDirType), 1);
}

// Unlike an insertion, an update may leave properties out: only 204 is sent and the name stays
// Alfa. A missing id is an invalid request, code 7, while an id that is not stored gives code 14.
TEST_F(ServerActionsTest, UpdateChangesOnlyThePropertiesSent)
{
  const std::uint32_t stored = AddCustomer(QStringLiteral("Alfa"), QStringLiteral("111"));
  EXPECT_EQ(Send({{"action", "5"}, {"objecttype", "16"}, {"id", QString::number(stored)}, {"204", "999"}}),
            QByteArray("OK"));
  EXPECT_EQ(StoredCustomer(stored)->Name.AsString(), QStringLiteral("Alfa"));
  EXPECT_EQ(StoredCustomer(stored)->VatId.AsString(), QStringLiteral("999"));

  EXPECT_EQ(RefusalCode({{"action", "5"}, {"objecttype", "16"}, {"204", "999"}}), 7);
  EXPECT_EQ(RefusalCode({{"action", "5"}, {"objecttype", "16"}, {"id", "77"}, {"204", "999"}}), 14);
}

// The ids come in one value separated by semicolons. Nine customers get the ids 1 to 9; 5, 7 and 9
// go, while 40 does not exist and still leaves the answer at OK. An unknown type is refused with
// code 5 here, where inserting, updating and reading give 12.
TEST_F(ServerActionsTest, DeleteTakesSeveralIdsAndPassesOverMissingOnes)
{
  for (const char* name : {"A", "B", "C", "D", "E", "F", "G", "H", "I"}) AddCustomer(QString::fromLatin1(name));
  EXPECT_EQ(Send({{"action", "8"}, {"objecttype", "16"}, {"id", "5;7;9;40"}}), QByteArray("OK"));
  EXPECT_EQ(IdsOf(Container(CustomerType)), (std::vector<std::uint32_t>{1, 2, 3, 4, 6, 8}));
  EXPECT_EQ(RefusalCode({{"action", "8"}, {"objecttype", "16"}}), 7);
  EXPECT_EQ(RefusalCode({{"action", "8"}, {"objecttype", "99"}, {"id", "1"}}), 5);
}

TEST_F(ServerActionsTest, GetObjectAnswersTheStoredValuesAsXml)
{
  const std::uint32_t stored = AddCustomer(u"Zakład \"Łódź\" & <Syn>"_qs, QStringLiteral("111"));
  const QByteArray answer = SendForBody({{"action", "6"}, {"objecttype", "16"}, {"id", QString::number(stored)}});
  // The whole body is compared, so the order of the columns, the line ends and the escaping of
  // quotes, ampersands and angle brackets are all fixed by this test.
  EXPECT_EQ(answer, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<object>\r\n<record>\r\n"
                    "<fld column=\"202\" value=\"" +
                        u"Zakład &quot;Łódź&quot; &amp; &lt;Syn&gt;"_qs.toUtf8() +
                        "\" />\r\n"
                        "<fld column=\"204\" value=\"111\" />\r\n"
                        "</record>\r\n</object>\r\n");
  EXPECT_EQ(XmlLintComplaint(answer), QString());
  EXPECT_EQ(RefusalCode({{"action", "6"}, {"objecttype", "16"}, {"id", "77"}}), 14);
  EXPECT_EQ(RefusalCode({{"action", "6"}, {"objecttype", "16"}}), 7);
}

// Texts typed in an editor hold CR LF, or a lone LF; either must come back
// as it was stored, and neither may break the answer's digest.
TEST_F(ServerActionsTest, ObjectAnswerKeepsMultiLineTextsIntact)
{
  // Holds a CR LF pair, a lone LF, a lone CR and a tab. An XML parser turns such characters into
  // spaces when they stand raw in an attribute, so they survive only if written as character
  // references.
  const QString text = QStringLiteral("first\r\nsecond\nthird\rfourth\tend");
  TNote note;
  note.Text = text;
  note.OwnerId = 4;
  Store->AddObject(&note);
  // The note's id is read after AddObject, because the request must name the id under which the
  // note was stored.
  const QByteArray answer = SendForBody({{"action", "6"}, {"objecttype", "41"}, {"id", QString::number(note.Id)}});
  EXPECT_EQ(XmlLintComplaint(answer), QString());
  const QHash<QByteArray, QByteArray> fields = FieldsOf(answer);
  EXPECT_EQ(fields.value("842"), text.toUtf8());
  EXPECT_EQ(fields.value("840"), QByteArray("4"));
}

// Nothing the factory cannot create may reach the handlers: the request is
// refused with code 12.
TEST_F(ServerActionsTest, TypesTheFactoryCannotCreateAreRefused)
{
  // An unknown type, a number too large for 16 bits, a negative one and a text without digits. Cut
  // to 16 bits, 70000 would turn into 4464, so the check has to see the full number.
  for (const char* type : {"99", "70000", "-1", "x"}) {
    SCOPED_TRACE(type);
    EXPECT_EQ(RefusalCode({{"action", "4"}, {"objecttype", type}, {"202", "A"}}), 12);
    EXPECT_EQ(RefusalCode({{"action", "5"}, {"objecttype", type}, {"id", "1"}}), 12);
    EXPECT_EQ(RefusalCode({{"action", "6"}, {"objecttype", type}, {"id", "1"}}), 12);
  }
}

// The lock request answers OK, yet the question that follows for the same id answers NO. No
// customer is stored here, so neither action checks that the object exists. Both still need their
// keys: a missing id or type gives code 7.
TEST_F(ServerActionsTest, LockingIsNotKept)
{
  EXPECT_EQ(Send({{"action", "7"}, {"objecttype", "16"}, {"id", "1"}}), QByteArray("OK"));
  EXPECT_EQ(Send({{"action", "10"}, {"objecttype", "16"}, {"id", "1"}}), QByteArray("NO"));
  EXPECT_EQ(RefusalCode({{"action", "7"}, {"objecttype", "16"}}), 7);
  EXPECT_EQ(RefusalCode({{"action", "10"}, {"id", "1"}}), 7);
}

// A missing object is a normal answer, NO, but a missing container is an error: type 99 gives code
// 5 instead of NO or a count of 0.
TEST_F(ServerActionsTest, ExistsAndCount)
{
  AddCustomer(QStringLiteral("Alfa"));
  AddCustomer(QStringLiteral("Beta"));
  EXPECT_EQ(Send({{"action", "11"}, {"objecttype", "16"}, {"id", "2"}}), QByteArray("YES"));
  EXPECT_EQ(Send({{"action", "11"}, {"objecttype", "16"}, {"id", "3"}}), QByteArray("NO"));
  EXPECT_EQ(Send({{"action", "14"}, {"objecttype", "16"}}), QByteArray("2"));
  EXPECT_EQ(RefusalCode({{"action", "11"}, {"objecttype", "99"}, {"id", "1"}}), 5);
  EXPECT_EQ(RefusalCode({{"action", "14"}, {"objecttype", "99"}}), 5);
  EXPECT_EQ(RefusalCode({{"action", "14"}}), 7);
}

TEST_F(ServerActionsTest, IndexColumnsOfAType)
{
  EXPECT_EQ(Send({{"action", "16"}, {"objecttype", "16"}}), QByteArray("202"));
  // For type 18 the answer is the plain word OK in place of a column number, so a caller must not
  // read every answer as a list.
  EXPECT_EQ(Send({{"action", "16"}, {"objecttype", "18"}}), QByteArray("OK"));
  EXPECT_EQ(RefusalCode({{"action", "16"}, {"objecttype", "99"}}), 5);
  EXPECT_EQ(RefusalCode({{"action", "16"}}), 7);
}

TEST_F(ServerActionsTest, SelectAnswersColumnsAndRowsAsXml)
{
  AddCustomer(QStringLiteral("Alfa \"1\" <&>"), QStringLiteral("111"));
  AddCustomer(QStringLiteral("Beta"));
  AddCustomer(QStringLiteral("Alfa 2"));
  // Parameter 0 is the name prefix of the customers query, so Beta drops out and the rows carry
  // the ids 1 and 3.
  const QByteArray answer = SendForBody({{"action", "3"}, {"query", "1"}, {"0", "Alfa"}, {"ascending", "0"}});
  EXPECT_EQ(answer, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<select>\r\n<columns>\r\n"
                    "<column symbol=\"1\" type=\"3\" alias=\"Id\" />\r\n"
                    "<column symbol=\"202\" type=\"6\" alias=\"" +
                        u"Nazwa &quot;pełna&quot; &amp; &lt;skrót&gt;"_qs.toUtf8() +
                        "\" />\r\n"
                        "<column symbol=\"204\" type=\"6\" alias=\"NIP\" />\r\n"
                        "</columns>\r\n"
                        "<record><fld value=\"1\" /><fld value=\"Alfa &quot;1&quot; &lt;&amp;&gt;\" />"
                        "<fld value=\"111\" /></record>\r\n"
                        "<record><fld value=\"3\" /><fld value=\"Alfa 2\" /><fld value=\"\" /></record>\r\n"
                        "</select>\r\n\r\n");
  EXPECT_EQ(XmlLintComplaint(answer), QString());
  EXPECT_FALSE(Storage().LastAscending);
  // Sent without the ascending key, to show that the order then defaults to ascending after the
  // request before had set it to false.
  SendForBody({{"action", "3"}, {"query", "1"}});
  EXPECT_TRUE(Storage().LastAscending);
}

// Lone line breaks of text columns become CR LF; every break is written as
// character references, so a row stays on its line.
TEST_F(ServerActionsTest, SelectWritesLineBreaksOfTextsAsReferences)
{
  for (const char* text : {"lone\nfeed", "lone\rreturn", "pair\r\nkept"}) {
    TNote note;
    note.Text = QString::fromLatin1(text);
    note.OwnerId = 3;
    Store->AddObject(&note);
  }
  const QByteArray answer = SendForBody({{"action", "3"}, {"query", "3"}});
  // The three rows are matched as one piece, which also fixes their order and shows that nothing
  // stands between them. A lone feed and a lone return both end as the same pair of references as
  // a real CR LF.
  EXPECT_TRUE(answer.contains("<record><fld value=\"lone&#13;&#10;feed\" /><fld value=\"3\" /></record>\r\n"
                              "<record><fld value=\"lone&#13;&#10;return\" /><fld value=\"3\" /></record>\r\n"
                              "<record><fld value=\"pair&#13;&#10;kept\" /><fld value=\"3\" /></record>\r\n"))
      << answer.constData();
  EXPECT_EQ(XmlLintComplaint(answer), QString());
}

TEST_F(ServerActionsTest, SelectRefusals)
{
  EXPECT_EQ(RefusalCode({{"action", "3"}}), 7);
  // The code comes from the test store, whose ExecuteQuery throws 22 for a query it does not know.
  EXPECT_EQ(RefusalCode({{"action", "3"}, {"query", "99"}}), 22);
  // The index query needs its parameter.
  EXPECT_EQ(RefusalCode({{"action", "3"}, {"query", "2"}}), 7);
}

// Parameters are gathered under the names 0, 1, 2 and so on until one is missing. Here 1 is
// absent, so 2 is never reached and the query runs with the month's id alone, finding its two
// entries.
TEST_F(ServerActionsTest, SelectParametersRunUpToTheFirstMissingNumber)
{
  std::unique_ptr<TBook> book = MakeBook();
  // Saving comes before the ids are read, since the request and the expected row both use the ids
  // of stored objects.
  Store->SaveObjectTree(book.get());
  const auto* month = static_cast<TMonth*>(book->Months->GetItem(1));
  const QByteArray answer =
      SendForBody({{"action", "3"}, {"query", "2"}, {"0", QString::number(month->Id)}, {"2", "ignored"}});
  EXPECT_TRUE(answer.contains("<record><fld value=\"" + QByteArray::number(month->Entries->GetItem(0)->Id) + "\" />"));
  EXPECT_EQ(answer.count("<record>"), 2);
}

TEST_F(ServerActionsTest, ClearTypeEmptiesTheContainer)
{
  AddCustomer(QStringLiteral("Alfa"));
  // Action 51 is not one of the standard actions; the core passes it on to the derived server,
  // where this handler serves it. The handler stays set, so the second request with the unknown
  // type goes through it as well.
  Server.OnExtended = [](TTestServer& server) { server.ServeClearType(); };
  EXPECT_EQ(Send({{"action", "51"}, {"objecttype", "16"}}), QByteArray("OK"));
  EXPECT_EQ(Count(CustomerType), 0);
  EXPECT_EQ(RefusalCode({{"action", "51"}, {"objecttype", "99"}}), 5);
}

}  // namespace
}  // namespace StorageTest
