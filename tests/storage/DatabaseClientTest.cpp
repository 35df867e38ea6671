// The database client's checks of a framed answer: digest, framing, meta
// block, refusals, packing.
#include "storage/DatabaseClient.h"

#include "datacore/NetworkExceptions.h"
#include "foundation/ZipStreams.h"
#include "tests/storage/ServerTestSupport.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace StorageTest {
namespace {

using Network::EDatabaseError;
using Network::EInvalidResponse;

class DatabaseClientTest : public ServerTest {
protected:
  // Sends action 51 and expects the client to refuse the answer as
  // malformed, leaving the caller's stream empty.
  void ExpectInvalid()
  {
    // The request is filled anew on each call, so tests can call this repeatedly after changing
    // the server's answer.
    Fill({{"action", "51"}});
    // The stream starts with content, so finding it empty at the end proves that the client
    // cleared it and did not merely write nothing.
    QByteArray held("earlier content");
    QBuffer stream(&held);
    stream.open(QIODevice::ReadWrite);
    try {
      Client.Exchange(&stream, nullptr);
      ADD_FAILURE() << "answer accepted";
    } catch (const EInvalidResponse& error) {
      EXPECT_EQ(error.Message(), u"Nieprawidłowa odpowiedź serwera."_qs);
    }
    // Checked after the exception, because a refused answer must not leave earlier or partial
    // content for the caller to read.
    EXPECT_EQ(stream.data(), QByteArray());
  }
};

TEST_F(DatabaseClientTest, AnswerComesAsStreamLinesAndText)
{
  AnswerFramed(QStringLiteral("OK"));
  // The stream form ends every body line with CR LF, while the text form below has none after the
  // last line. This one framed answer serves all three calls.
  EXPECT_EQ(SendForBody({{"action", "51"}}), QByteArray("OK\r\n"));
  EXPECT_EQ(Client.ExecuteText(), QByteArray("OK"));
  // The old entry shows that Execute replaces the caller's list instead of appending to it.
  QStringList lines{"old"};
  Client.Execute(lines);
  EXPECT_EQ(lines, QStringList{"OK"});

  AnswerFramed(u"id=5\r\nłódź"_qs);
  EXPECT_EQ(Client.ExecuteText(), u"id=5\r\nłódź"_qs.toUtf8());
  Client.Execute(lines);
  EXPECT_EQ(lines, (QStringList{"id=5", u"łódź"_qs}));
}

TEST_F(DatabaseClientTest, DigestIsComparedIgnoringCaseButUntrimmed)
{
  // The digest is the answer's last line. In upper case it still matches; below, one added space
  // or the digest of another text makes the answer malformed.
  AnswerRaw("OK\r\n" + DigestOf("OK").toUpper());
  EXPECT_EQ(Send({{"action", "51"}}), QByteArray("OK"));

  AnswerRaw("OK\r\n" + DigestOf("OK") + " ");
  ExpectInvalid();
  AnswerRaw("OK\r\n" + DigestOf("OK!"));
  ExpectInvalid();
}

TEST_F(DatabaseClientTest, AnswersWithoutBodyAreMalformed)
{
  // In turn: nothing at all, a digest with no body line before it, only white space, and a lone
  // line break. Even the correct digest of an empty text does not make an empty body acceptable.
  for (const QByteArray& answer : {QByteArray(), DigestOf(""), QByteArray(" \r\n\t\r\n "), QByteArray("\r\n")}) {
    SCOPED_TRACE(answer.constData());
    AnswerRaw(answer);
    ExpectInvalid();
  }
}

// The client joins the lines it read with CR LF, so a body line holding a
// lone LF no longer hashes to the server's digest.
TEST_F(DatabaseClientTest, LoneLineFeedInABodyBreaksTheDigest)
{
  AnswerFramed(QStringLiteral("a\nb"));
  ExpectInvalid();
}

TEST_F(DatabaseClientTest, RefusalRaisesTheTextAndKeepsTheCode)
{
  try {
    // No answer is framed here, so the refusal comes from the server that the fixture provides.
    Send({{"action", "6"}, {"objecttype", "16"}});
    FAIL() << "no refusal";
  } catch (const EDatabaseError& error) {
    EXPECT_EQ(error.Message(), u"Zapytanie do serwera jest nieprawidłowe."_qs);
  }
  EXPECT_EQ(Client.GetLastErrorCode(), 7);

  // A later success keeps the code.
  AnswerFramed(QStringLiteral("OK"));
  Send({{"action", "51"}});
  EXPECT_EQ(Client.GetLastErrorCode(), 7);
}

TEST_F(DatabaseClientTest, OnlyAnExactThreeLineFailBodyIsARefusal)
{
  struct TCase {
    const char* Name;
    QString Body;
  };
  // Each row departs in one way from the word FAIL, a code line and a text line. Such a body is
  // handed back unchanged as an ordinary answer, and the code checked after the loop stays 0.
  const TCase cases[] = {
      {"FourLines", QStringLiteral("FAIL\r\n7\r\ntext\r\nmore")},
      {"LowerCaseWord", QStringLiteral("fail\r\n7\r\ntext")},
      {"TwoLines", QStringLiteral("FAIL\r\n7")},
      {"SpaceAfterWord", QStringLiteral("FAIL \r\n7\r\ntext")},
  };
  for (const TCase& row : cases) {
    SCOPED_TRACE(row.Name);
    AnswerFramed(row.Body);
    EXPECT_EQ(Send({{"action", "51"}}), row.Body.toUtf8());
  }
  EXPECT_EQ(Client.GetLastErrorCode(), 0);

  // The code line is read by its leading digits, so 12abc gives 12 and the rest is ignored.
  AnswerFramed(QStringLiteral("FAIL\r\n12abc\r\n") + u"Zażółć"_qs);
  EXPECT_THROW(Send({{"action", "51"}}), EDatabaseError);
  EXPECT_EQ(Client.GetLastErrorCode(), 12);
}

TEST_F(DatabaseClientTest, MetaBlockIsActedOnAndRemoved)
{
  int dictionaries = 0;
  int lists = 0;
  Client.OnUpdateDicts = [&] { ++dictionaries; };
  Client.OnUpdateLists = [&] { ++lists; };

  AnswerFramed(QStringLiteral("OK\r\n<meta>\r\n<updatedicts/>\r\n</meta>"));
  EXPECT_EQ(SendForBody({{"action", "51"}}), QByteArray("OK\r\n"));
  EXPECT_EQ(dictionaries, 1);
  EXPECT_EQ(lists, 0);

  // Tag names match in any case, the marker lines may have white space around them, several tags
  // may share a line and an unknown tag is skipped. The dictionary tag appears twice, yet its
  // callback runs once for the answer, taking the counter from 1 to 2.
  AnswerFramed(QStringLiteral("YES\r\n <Meta> \r\n<updatelists/><other/><UpdateDicts/>\r\n<updatedicts/>\r\n\t</Meta>"));
  EXPECT_EQ(Send({{"action", "51"}}), QByteArray("YES"));
  EXPECT_EQ(dictionaries, 2);
  EXPECT_EQ(lists, 1);

  // Written on one line, the block is a normal body line.
  const QString oneLine = QStringLiteral("OK\r\n<meta><updatedicts/></meta>");
  AnswerFramed(oneLine);
  EXPECT_EQ(Send({{"action", "51"}}), oneLine.toUtf8());
  EXPECT_EQ(dictionaries, 2);

  // A refusal before a meta block is still recognised.
  AnswerFramed(QStringLiteral("FAIL\r\n23\r\ntext\r\n<meta>\r\n<updatelists/>\r\n</meta>"));
  EXPECT_THROW(Send({{"action", "51"}}), EDatabaseError);
  // The counter rises from 1 to 2 although the call throws, so the block is acted on before the
  // refusal is raised.
  EXPECT_EQ(lists, 2);
}

TEST_F(DatabaseClientTest, BrokenMetaBlockIsMalformed)
{
  // The first two bodies end with a closing line that has no opening line before it. In the third
  // the block starts at the first line, so no body comes before it.
  for (const char* body : {"</meta>\r\nOK\r\n</meta>", "OK\r\n</meta>", "<meta>\r\n<a>\r\n</meta>"}) {
    SCOPED_TRACE(body);
    AnswerFramed(QString::fromLatin1(body));
    ExpectInvalid();
  }
}

TEST_F(DatabaseClientTest, ZippedAnswerIsUnpackedFirst)
{
  // The digest is packed together with the body, so the client can find and compare it only after
  // unpacking. AnswerRaw is used because the framing is already inside.
  QByteArray framed = "OK\r\n" + DigestOf("OK");
  QBuffer plain(&framed);
  plain.open(QIODevice::ReadOnly);
  QBuffer packed;
  packed.open(QIODevice::ReadWrite);
  ZipStream(&plain, &packed);
  AnswerRaw(packed.data());
  EXPECT_EQ(Send({{"action", "51"}}), QByteArray("OK"));
}

TEST_F(DatabaseClientTest, BatchesCollectCopiesAndSendTheFirstUnprefixed)
{
  EXPECT_FALSE(Client.SupportsBatches());
  AddCustomer(QStringLiteral("Alfa"));
  Client.BeginBatch();
  EXPECT_TRUE(Client.GetBatchMode());
  Fill({{"action", "14"}, {"objecttype", "16"}});
  // With a null argument the current request is what joins the batch. It must be copied, since the
  // next Fill changes the current request.
  Client.AddToBatch(nullptr);
  Fill({{"action", "7"}});
  Client.AddToBatch(nullptr);
  // The server reads only the unprefixed keys of the first request.
  EXPECT_EQ(Client.ExecuteText(), QByteArray("1"));
  Client.EndBatch();
  EXPECT_FALSE(Client.GetBatchMode());
  // Once the batch has ended the current request is sent again, still action 7, which the server
  // refuses.
  EXPECT_THROW(Client.ExecuteText(), EDatabaseError);
  EXPECT_EQ(Client.GetLastErrorCode(), 7);
}

TEST_F(DatabaseClientTest, GivenRequestIsSentInsteadOfTheCurrentOne)
{
  Fill({{"action", "7"}});
  Network::TRequest request;
  request.Add("action", QStringLiteral("14"));
  request.Add("objecttype", QStringLiteral("16"));
  // A count of 0 can come only from the request passed in, because the current one, action 7,
  // would raise a refusal.
  EXPECT_EQ(Client.ExecuteText(&request), QByteArray("0"));
}

TEST_F(DatabaseClientTest, WithoutAnInstalledServerNothingIsSent)
{
  Network::SetDirectServer(nullptr);
  // The same request gets a count in the tests above, so the missing server is what makes it fail.
  EXPECT_THROW(Send({{"action", "14"}, {"objecttype", "16"}}), EAbstractError);
}

}  // namespace
}  // namespace StorageTest
