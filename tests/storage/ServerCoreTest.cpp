// The server core's dispatch and answer framing: one framed answer per
// request, "FAIL" with the code and its text, the digest line.
#include "storage/DBServerCore.h"

#include "storage/StorageErrors.h"
#include "tests/storage/ServerTestSupport.h"

#include <gtest/gtest.h>

namespace StorageTest {
namespace {

using Network::EDatabaseError;

// Builds the expected answer: the body as sent, a line break, then the digest. The digest is taken
// over the trimmed body, so a body ending in CR LF keeps it in the answer but not in the hash.
QByteArray Framed(const QByteArray& body)
{
  return body + "\r\n" + DigestOf(body.trimmed());
}

// A failure is three lines: the word, the code and the text. The text is expected as UTF-8.
QByteArray FailBody(std::uint32_t code, const QString& text)
{
  return "FAIL\r\n" + QByteArray::number(code) + "\r\n" + text.toUtf8();
}

class ServerCoreTest : public ServerTest {};

TEST_F(ServerCoreTest, RequestWithoutActionIsRefusedWithCodeSeven)
{
  EXPECT_EQ(Answer({"objecttype=16", "id=1"}),
            Framed(FailBody(7, u"Zapytanie do serwera jest nieprawidłowe."_qs)));
}

TEST_F(ServerCoreTest, UnknownActionCodesAreRefusedWithCodeThirteen)
{
  const QByteArray refusal = Framed(FailBody(13, u"Zażądano operacji nieznanego typu."_qs));
  // An action key that is present but empty or not a number counts as an unknown action, code 13;
  // only a missing key gives code 7.
  for (const char* action : {"21", "0", "99", "abc", ""}) {
    SCOPED_TRACE(action);
    EXPECT_EQ(Answer({QByteArray("action=") + action, "objecttype=16"}), refusal);
  }
}

// The server reads plain names only, so 0_action does not count as action and the request is
// refused as if it had none.
TEST_F(ServerCoreTest, BatchPrefixedKeysAreNotRead)
{
  EXPECT_EQ(Answer({"0_action=14", "0_objecttype=16"}), Framed(FailBody(7, Texts.GetText("DBSERVER", "ERROR_INVALID_REQUEST"))));
}

TEST_F(ServerCoreTest, DigestLeavesOutSurroundingControls)
{
  for (const char* body : {"OK", "OK\r\n", " \tOK \r\n\r\n"}) {
    SCOPED_TRACE(body);
    AnswerFramed(QString::fromLatin1(body));
    // The body must arrive byte for byte, spaces and line breaks included, while all three
    // variants share the digest of the bare word OK.
    EXPECT_EQ(Answer({"action=51"}), QByteArray(body) + "\r\n" + DigestOf("OK"));
  }
}

TEST_F(ServerCoreTest, AnswerWordsAreFramedUtf8)
{
  const std::pair<void (TTestServer::*)(), QByteArray> words[] = {
      {&TTestServer::WriteOK, "OK"},     {&TTestServer::WriteYes, "YES"},   {&TTestServer::WriteNo, "NO"},
      {&TTestServer::WriteNull, "NULL"}, {&TTestServer::WriteFail, "FAIL"},
  };
  for (const auto& [writer, word] : words) {
    SCOPED_TRACE(word.constData());
    Server.OnExtended = [writer](TTestServer& server) { (server.*writer)(); };
    EXPECT_EQ(Answer({"action=51"}), Framed(word));
  }
}

// The declaration put before the text is part of the body, so a digest of the element alone would
// not match.
TEST_F(ServerCoreTest, XmlAnswerHashesTheDeclarationWithTheBody)
{
  Server.OnExtended = [](TTestServer& server) { server.WriteXmlResponse(u"<a v=\"ł\"/>"_qs, true); };
  const QByteArray body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n" + u"<a v=\"ł\"/>"_qs.toUtf8();
  EXPECT_EQ(Answer({"action=51"}), Framed(body));
}

TEST_F(ServerCoreTest, ResponseWithoutUtf8FlagTakesCharactersAsBytes)
{
  // Each character becomes one byte, so C5 82 arrives unchanged. Encoded as UTF-8 the same two
  // characters would give four bytes, C3 85 C2 82.
  Server.OnExtended = [](TTestServer& server) { server.WriteResponse(QString::fromLatin1("\xC5\x82"), false); };
  EXPECT_EQ(Answer({"action=51"}), Framed("\xC5\x82"));
}

TEST_F(ServerCoreTest, EveryCodeOfTheTableHasItsBuiltInText)
{
  for (std::uint32_t code = 1; code <= 45; ++code) {
    SCOPED_TRACE(code);
    // One comparison covers both directions: code 26 must have no text, and each other code from 1
    // to 45 must have one.
    EXPECT_EQ(Server.GetErrorText(code).isEmpty(), code == 26);
  }
  EXPECT_EQ(Server.GetErrorText(14), u"Obiekt nie istnieje."_qs);
  EXPECT_EQ(Server.GetErrorText(27),
            u"Przekroczona maksymalna liczba wierszy w źródłowym CSV (5000). Aby zaimportować więcej danych należy "
            u"podzielić je na części."_qs);
}

TEST_F(ServerCoreTest, CodesWithoutKeyTakeTheDerivedServersText)
{
  Server.ExtraTexts[60] = QStringLiteral("extended");
  EXPECT_EQ(Server.GetErrorText(60), QStringLiteral("extended"));
  // 0 and 46 lie just outside the table and 26 is its gap. With no text from either source the
  // failure still has its third line, only empty, so the code can be read in the usual place.
  for (const std::uint32_t code : {0u, 26u, 46u}) {
    SCOPED_TRACE(code);
    EXPECT_EQ(Server.GetErrorText(code), QString());
    Server.OnExtended = [code](TTestServer& server) { server.WriteError(code); };
    EXPECT_EQ(Answer({"action=51"}), Framed("FAIL\r\n" + QByteArray::number(code) + "\r\n"));
  }
}

// Process catches the store's exception and turns its code into the same answer as WriteError
// would, so a handler may simply let it through.
TEST_F(ServerCoreTest, StoreErrorCodeOfAHandlerBecomesItsFailAnswer)
{
  Server.OnExtended = [](TTestServer&) { throw Dbstorage::EStorageError(14); };
  EXPECT_EQ(Answer({"action=51"}), Framed(FailBody(14, u"Obiekt nie istnieje."_qs)));
}

// Only store errors become answers; anything else leaves Process, and its caller has to deal with
// it.
TEST_F(ServerCoreTest, OtherExceptionsPassThroughProcess)
{
  Server.OnExtended = [](TTestServer&) { throw EConvertError(QStringLiteral("bad value")); };
  EXPECT_THROW(Answer({"action=51"}), EConvertError);
}

// A text with line breaks would split the failure into more than three lines
// and the client would take it for a normal answer.
TEST_F(ServerCoreTest, ErrorTextWithLineBreaksStaysOnItsLineAndReachesTheClient)
{
  // Holds a lone LF, a CR LF pair and a lone CR. Each is written as %0D%0A, and the client
  // restores each as CR LF, so the kind of break is not kept.
  Server.ExtraTexts[60] = QStringLiteral("first\nsecond\r\nthird\rfourth");
  Server.OnExtended = [](TTestServer& server) { server.WriteError(60); };
  EXPECT_EQ(Answer({"action=51"}), Framed("FAIL\r\n60\r\nfirst%0D%0Asecond%0D%0Athird%0D%0Afourth"));
  try {
    Send({{"action", "51"}});
    // FAIL leaves the test at once, so the check of the code at the end runs only after a refusal
    // was caught.
    FAIL() << "no refusal";
  } catch (const EDatabaseError& error) {
    EXPECT_EQ(error.Message(), QStringLiteral("first\r\nsecond\r\nthird\r\nfourth"));
  }
  EXPECT_EQ(Client.GetLastErrorCode(), 60);
}

}  // namespace
}  // namespace StorageTest
