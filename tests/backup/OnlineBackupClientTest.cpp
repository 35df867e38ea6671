// The online backup client against the local service: the framing of
// answers, the form the fields arrive in, the new login after a lost
// session (bounded), the login with and without a password, logout and the
// password operations.
#include "backup/OnlineBackupClient.h"

#include "backup/BackupHooks.h"
#include "datacore/NetworkExceptions.h"
#include "foundation/ScreenCursor.h"
#include "tests/backup/BackupService.h"
#include "tests/foundation/WindowTestSupport.h"
#include "tests/support/ScriptedDialogs.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QUrl>

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <vector>

namespace BackupTest {
namespace {

using Network::EConnectError;
using Network::EInvalidResponse;
using Onlinebackupclient::ELoginCancelled;
using Onlinebackupclient::ENoLogin;
using Onlinebackupclient::TOnlineBackupClient;

const QString InvalidAnswer = QStringLiteral("Nieprawidłowa odpowiedź serwera.");
// A service that is no longer there: a port of the loopback nobody listens on.
const QByteArray StoppedServiceUrl = "https://127.0.0.1:1/programs/onlinebackup/server.php";

// Points a fresh client at the service with the trusted certificate and replaces the password
// prompt by the Passwords queue. A test fills the queue, scripts the service's answers, makes its
// call, and then compares the requests recorded by the service, the number of prompts and the
// client's state.
class OnlineBackupClientTest : public testing::Test {
protected:
  void SetUp() override
  {
    Client.SetUrl(Service().Url());
    Client.SetCertificateFile(CertificatePath("ca.pem"));
    Client.SetLogin(QStringLiteral("jan.kowalski"));
    Client.SetClientVersion("ZK630KRV19");
    Client.SetClientLanguage(0);
    BackupHooks().AskOnlineBackupPassword = [this](QByteArray& password) {
      // Counted before the answer is chosen, so a cancelled prompt counts as well.
      ++Prompts;
      PromptCursors.push_back(ScreenCursor());
      // An empty queue cancels just as an entry of nullopt does, so a test that expects no
      // password can leave the queue alone.
      if (Passwords.empty() || !Passwords.front()) {
        if (!Passwords.empty()) Passwords.pop_front();
        return false;
      }
      password = *Passwords.front();
      Passwords.pop_front();
      // Copies of a QByteArray share one buffer until one of them detaches. Handed therefore shows
      // zeros later if the client wiped that very buffer, and the password if it wiped a copy.
      Handed.push_back(password);  // shares the bytes handed over
      return true;
    };
  }
  // The hook captures this fixture, so it has to go before the fixture is destroyed.
  void TearDown() override { BackupHooks().AskOnlineBackupPassword = nullptr; }

  static TBackupService& Service() { return TBackupService::Get(); }

  // A list request on the current request, as the archive operations send.
  QByteArray List()
  {
    // The client keeps one request object between calls, and fields of an earlier call, its
    // session identifier among them, would be sent again without the Clear.
    Client.GetRequest().Clear();
    Client.GetRequest().Add("obckfld_action", QStringLiteral("3"));
    return Client.ExecuteText(nullptr);
  }

  // Logs in with the session identifier.
  void LogIn(const QString& session)
  {
    // Starts a script of its own, so a test calls LogIn first and Script afterwards. That second
    // Script also drops the login from Requests.
    Service().Script({Framed({QStringLiteral("obckfld_sessionid=") + session})});
    Client.Login();
    ASSERT_EQ(Client.GetSessionId(), session.toLatin1());
  }

  WindowTest::TBuiltinTexts Texts;
  TestSupport::TScriptedMessageBoxes Boxes;
  TOnlineBackupClient Client;
  std::deque<std::optional<QByteArray>> Passwords;  // nothing: Cancel
  std::vector<QByteArray> Handed;  // the passwords the prompt handed over
  int Prompts = 0;
  std::vector<Qt::CursorShape> PromptCursors;
};

// One row of the framing table: an empty Error means that Body is expected, and a filled one that
// the answer is refused.
struct TFramingCase {
  const char* Name;
  QJsonObject Answer;
  QByteArray Body;        // what the caller receives, when accepted
  QString Error;          // the EInvalidResponse text, when refused
  std::int32_t LastError; // the client's last error afterwards
};

TEST_F(OnlineBackupClientTest, FramingOfAnswers)
{
  const QString full = QStringLiteral("Przekroczono limit miejsca na koncie – usuń starsze kopie.");
  // A failure needs FAIL in capitals with a code line and a text line after it; with less, it is
  // an ordinary answer. The code is picked out of its line, so " kod-12a " gives -12. The digest
  // is compared without regard to letter case, but a trailing space spoils it. It covers the
  // trimmed body, while the caller gets the blanks too: an empty line, "  a=1 " and another empty
  // line are hashed as "a=1" but delivered with their spaces and all three line breaks.
  const TFramingCase cases[] = {
      {"Plain", Framed({"a=1", "b"}), "a=1\r\nb\r\n", {}, 0},
      {"FailureAnswer", Fail(7, full), {}, full, 7},
      {"FailureCodeReadLeniently", Framed({"FAIL", " kod-12a ", "Odmowa"}), {}, QStringLiteral("Odmowa"), -12},
      {"FailWithTwoLinesIsAnOrdinaryAnswer", Framed({"FAIL", "7"}), "FAIL\r\n7\r\n", {}, 0},
      {"FailInLowerCaseIsAnOrdinaryAnswer", Framed({"fail", "7", "x"}), "fail\r\n7\r\nx\r\n", {}, 0},
      {"OneLine", Raw("0123456789abcdef0123456789abcdef\r\n"), {}, InvalidAnswer, 0},
      {"OnlyBlankLines", Raw("\r\n \t\r\n\r\n"), {}, InvalidAnswer, 0},
      {"UpperCaseDigest", With(Framed({"a=1"}), "digest", "upper"), "a=1\r\n", {}, 0},
      {"DigestWithTrailingSpace", With(Framed({"a=1"}), "digest", "space"), {}, InvalidAnswer, 0},
      {"WrongDigest", With(Framed({"a=1"}), "digest", "0123456789abcdef0123456789abcdef"), {}, InvalidAnswer, 0},
      {"BlanksAroundTheBodyAreNotHashed", Framed({"", "  a=1 ", ""}), "\r\n  a=1 \r\n\r\n", {}, 0},
      {"ZippedAnswer", With(Framed({"a=1", "b"}), "zip", true), "a=1\r\nb\r\n", {}, 0},
      {"ZippedFailureAnswer", With(Fail(9, QStringLiteral("Zła wersja")), "zip", true), {}, QStringLiteral("Zła wersja"), 9},
  };
  for (const TFramingCase& row : cases) {
    SCOPED_TRACE(row.Name);
    // The last error outlives a successful exchange, so the 7 of one row would still be read in
    // the next.
    Client.SetLastErrorCode(0);
    Service().Script({row.Answer});
    Client.GetRequest().Clear();
    Client.GetRequest().Add("obckfld_action", QStringLiteral("3"));
    QByteArray held("earlier|");
    QBuffer stream(&held);
    stream.open(QIODevice::ReadWrite);
    // Writing starts behind bytes that are already there, so the checks show both that an answer
    // is appended and that a refused one leaves the stream as it was.
    stream.seek(held.size());
    try {
      Client.Exchange(&stream, nullptr);
      EXPECT_TRUE(row.Error.isEmpty()) << "accepted";
      EXPECT_EQ(held, "earlier|" + row.Body);
    } catch (const EInvalidResponse& error) {
      EXPECT_EQ(error.Message(), row.Error);
      EXPECT_EQ(held, QByteArray("earlier|")) << "nothing of a refused answer is written";
    }
    EXPECT_EQ(Client.GetLastError(), row.LastError);
  }
}

TEST_F(OnlineBackupClientTest, LinesOfLoneLineBreaksAreLinesToo)
{
  // The digest of "a=1\r\nb" (the trimmed body), after lines ended by LF and CR.
  const QByteArray digest = QCryptographicHash::hash("a=1\r\nb", QCryptographicHash::Md5).toHex();
  // Line feed and carriage return each end a line here, and the digest was taken over the lines
  // joined by CR LF. The check can pass when the client joins them that way before hashing.
  Service().Script({Raw("a=1\nb\r" + digest)});
  // ExecuteText returns the lines without a break after the last, unlike the stream in the framing
  // test, which gets one after each line.
  EXPECT_EQ(List(), QByteArray("a=1\r\nb"));
  QStringList lines{QStringLiteral("old")};
  Service().Script({Framed({"obckfld_x=ż", "y"})});
  Client.Execute(lines, nullptr);
  EXPECT_EQ(lines, QStringList({QStringLiteral("obckfld_x=ż"), QStringLiteral("y")}));
}

TEST_F(OnlineBackupClientTest, TheCurrentRequestIsAFormPostOfEncodedValues)
{
  LogIn(QStringLiteral("sesja-1"));
  const QString value = QStringLiteral("Kopia z 1.02 – konto & \"firma\" 100%");
  Service().Script({Framed({"OK"})});
  Client.GetRequest().Clear();
  Client.GetRequest().Add("obckfld_action", QStringLiteral("15"));
  Client.GetRequest().Add("obckfld_filename", QStringLiteral("kopia.bck"));
  Client.GetRequest().Add("obckfld_description", value);
  EXPECT_EQ(Client.ExecuteText(nullptr), QByteArray("OK"));

  const std::vector<TRecordedRequest> requests = Service().Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].Path, QStringLiteral("/programs/onlinebackup/server.php"));
  EXPECT_EQ(requests[0].ContentType, QStringLiteral("application/x-www-form-urlencoded"));
  EXPECT_EQ(requests[0].Names(), QStringList({"obckfld_action", "obckfld_filename", "obckfld_description", "PHPSESSID"}));
  EXPECT_EQ(requests[0].Values("PHPSESSID"), QStringList{"sesja-1"});
  // The current request form-encodes its values itself, and the post does it
  // once more: the service undoes one and then the other.
  const QString once = requests[0].Values("obckfld_description").value(0);
  EXPECT_NE(once, value);
  // Plus signs are turned into blanks before the percent codes are decoded. The other way round, a
  // plus that arrived as %2B would become a blank as well.
  EXPECT_EQ(QUrl::fromPercentEncoding(once.toLatin1().replace('+', ' ')), value);
}

TEST_F(OnlineBackupClientTest, ByteAndTextValuesOfTheCurrentRequestArriveEncodedAlike)
{
  // Every class of byte the two encodings treat apart: kept by both, kept by
  // one only, space, the signs Base64 uses, "%", non-ASCII; a zero byte ends
  // the value as the request writer stops there.
  LogIn(QStringLiteral("sesja-1"));
  static constexpr char raw[] = "aZ09_.-~ *+/=%\xC5\xBC\0tail";
  // The length is given because the bytes hold a zero; the last byte of the array, the literal's
  // own terminator, is left out.
  const QByteArray bytes(raw, sizeof raw - 1);
  Service().Script({Framed({"OK"})});
  Client.GetRequest().Clear();
  Client.GetRequest().Add(new Onlinebackupclient::TBytesRequestItem("obckfld_bytes", bytes));
  Client.GetRequest().Add("obckfld_text", QStringLiteral("aZ09_.-~ *+/=%ż"));
  Client.GetRequest().Add(new Onlinebackupclient::TBytesRequestItem("obckfld_empty", QByteArray()));
  EXPECT_EQ(Client.ExecuteText(nullptr), QByteArray("OK"));

  const std::vector<TRecordedRequest> requests = Service().Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].Names(), QStringList({"obckfld_bytes", "obckfld_text", "obckfld_empty", "PHPSESSID"}));
  // The value after the service has undone the outer encoding. The blank has become a plus, the
  // signs * + / = % have become %2A %2B %2F %3D %25, the two bytes of ż have become %C5%BC, and
  // the word after the zero byte is missing.
  const QStringList once{QStringLiteral("aZ09_.-~+%2A%2B%2F%3D%25%C5%BC")};
  EXPECT_EQ(requests[0].Values("obckfld_bytes"), once);
  EXPECT_EQ(requests[0].Values("obckfld_text"), once);
  EXPECT_EQ(requests[0].Values("obckfld_empty"), QStringList{QString()});
  EXPECT_EQ(requests[0].Values("PHPSESSID"), QStringList{"sesja-1"});
}

TEST_F(OnlineBackupClientTest, ALostSessionIsOpenedAgainAndTheSameRequestSentOnceMore)
{
  LogIn(QStringLiteral("S1"));
  // Three answers for three requests: the refused one, the login that brings S2, and the same
  // request sent again.
  Service().Script({Fail(2, QStringLiteral("Sesja wygasła")),
                    Framed({"obckfld_sessionid=S2", "obckfld_maxfilecount=10"}), Framed({"zapisano"})});
  Client.GetRequest().Clear();
  Client.GetRequest().Add("obckfld_action", QStringLiteral("4"));
  Client.GetRequest().Add("obckfld_filetype", QStringLiteral("1"));
  EXPECT_EQ(Client.ExecuteText(nullptr), QByteArray("zapisano")) << "only the second answer reaches the caller";
  EXPECT_EQ(Client.GetSessionId(), QByteArray("S2"));
  // The code of the refusal stays as the last error although the call succeeded in the end.
  EXPECT_EQ(Client.GetLastError(), 2);

  const std::vector<TRecordedRequest> requests = Service().Requests();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0].Values("obckfld_action"), QStringList{"4"});
  EXPECT_EQ(requests[1].Values("obckfld_action"), QStringList{"1"});
  // The resend uses the same request object, so S1 is still in it and S2 is added behind. PHP
  // takes the last of two fields with one name.
  EXPECT_EQ(requests[2].Names(), QStringList({"obckfld_action", "obckfld_filetype", "PHPSESSID", "PHPSESSID"}));
  EXPECT_EQ(requests[2].Values("PHPSESSID"), QStringList({"S1", "S2"})) << "the new identifier last";
}

TEST_F(OnlineBackupClientTest, TheHourglassShowsDuringTheExchangeButNotOverThePrompt)
{
  LogIn(QStringLiteral("S1"));
  std::vector<Qt::CursorShape> during;
  Client.SetOnProgress([&](TObject*, Onlinebackupclient::TWorkMode, std::int64_t) { during.push_back(ScreenCursor()); });
  Passwords = {QByteArray("haslo")};
  // The slow first answer leaves time for a progress event. Then the login is refused for want of
  // a password, repeated with the one from the queue, and the list request is sent again: four
  // requests in all.
  Service().Script({With(Fail(2, QStringLiteral("Sesja wygasła")), "delay", 1.2), Fail(3, QStringLiteral("Podaj hasło")),
                    Framed({"obckfld_sessionid=S2"}), Framed({"lista"})});
  EXPECT_EQ(List(), QByteArray("lista"));
  ASSERT_FALSE(during.empty());
  EXPECT_EQ(during.front(), Qt::WaitCursor);
  EXPECT_EQ(PromptCursors, std::vector<Qt::CursorShape>{Qt::ArrowCursor});
  EXPECT_EQ(ScreenCursor(), Qt::ArrowCursor);
  EXPECT_EQ(Service().Requests().size(), 4u);
}

TEST_F(OnlineBackupClientTest, SessionFailuresEndAfterOneNewLogin)
{
  LogIn(QStringLiteral("S1"));
  // The service keeps saying the session is gone.
  Service().Script({Fail(1, QStringLiteral("Brak sesji")), Framed({"obckfld_sessionid=S2"}),
                    Fail(1, QStringLiteral("Brak sesji")), Framed({"obckfld_sessionid=S3"}), Framed({"x"})});
  // The last two answers of the script are there to be left over. A second login would get S3 and
  // the list would then succeed, so a missing limit shows as no failure.
  try {
    List();
    ADD_FAILURE() << "no failure";
  } catch (const EInvalidResponse& error) {
    EXPECT_EQ(error.Message(), QStringLiteral("Brak sesji"));
  }
  EXPECT_EQ(Service().Requests().size(), 3u) << "one new login, one resend";
  EXPECT_FALSE(Client.IsLoggedIn());

  // The login's own request answered so is no reason to log in again.
  Service().Script({Fail(2, QStringLiteral("Brak sesji")), Fail(2, QStringLiteral("Sesja odrzucona")),
                    Framed({"obckfld_sessionid=S4"}), Framed({"x"})});
  try {
    // This request starts without a session. Its refusal with code 2 still leads to a login, and
    // the refusal of that login is what the caller sees.
    List();
    ADD_FAILURE() << "no failure";
  } catch (const EInvalidResponse& error) {
    EXPECT_EQ(error.Message(), QStringLiteral("Sesja odrzucona"));
  }
  EXPECT_EQ(Service().Requests().size(), 2u);
  EXPECT_FALSE(Client.IsLoggedIn()) << "the service said the session is gone";
}

TEST_F(OnlineBackupClientTest, LoginAnswerValues)
{
  const QByteArray message = "<p>Witaj w kopii online</p>";
  // Holds values the client has to sort out: a link with a further equal sign in it, which must
  // stay part of the value, a message in Base64, and an unknown name, which is passed over.
  Service().Script({Framed({"obckfld_sessionid=abc", "obckfld_haspassword=1", "obckfld_maxfilecount=5",
                            "obckfld_maxfilecount=12", "obckfld_informationlink=https://pomoc/x?a=b",
                            "obckfld_usermessage=" + QString::fromLatin1(message.toBase64()), "inne=1"})});
  Client.Login();
  EXPECT_TRUE(Client.IsLoggedIn());
  EXPECT_EQ(Client.GetSessionId(), QByteArray("abc"));
  EXPECT_TRUE(Client.GetHasPassword());
  EXPECT_EQ(Client.GetMaxFileCount(), 12) << "the last of a repeated name wins";
  EXPECT_EQ(Client.GetInformationLink(), QByteArray("https://pomoc/x?a=b"));
  EXPECT_EQ(Client.GetUserMessage(), message);
  EXPECT_EQ(Prompts, 0);

  const std::vector<TRecordedRequest> first = Service().Requests();
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].Names(),
            QStringList({"obckfld_action", "obckfld_login", "obckfld_password", "obckfld_clientver", "obckfld_clientlang"}));
  EXPECT_EQ(first[0].Values("obckfld_password"), QStringList{""});
  EXPECT_EQ(first[0].Values("obckfld_clientver"), QStringList{"ZK630KRV19"});
  EXPECT_EQ(first[0].Values("obckfld_clientlang"), QStringList{"0"});

  // An answer without a session identifier leaves the client logged out.
  Service().Script({Framed({"obckfld_informationlink=x"})});
  // The session abc is still set when this login goes out, so it travels along, and the answer
  // then clears it. The password flag, file count and message of the first login are reset too.
  Client.Login();
  EXPECT_FALSE(Client.IsLoggedIn());
  EXPECT_FALSE(Client.GetHasPassword());
  EXPECT_EQ(Client.GetMaxFileCount(), 0);
  EXPECT_EQ(Client.GetUserMessage(), QByteArray());
  EXPECT_EQ(Service().Requests().at(0).Values("PHPSESSID"), QStringList{"abc"});
}

TEST_F(OnlineBackupClientTest, LoginTextsArriveInTheirPreparedForm)
{
  const struct {
    const char* Name;
    QString Login;
    QString Arrives;
  } cases[] = {
      {"Ascii", QStringLiteral("jan.kowalski@firma.pl"), QStringLiteral("jan.kowalski@firma.pl")},
      // "ą" is C4 85 in UTF-8, read as the code page's "Ä…", whose UTF-8
      // C3 84 E2 80 A6 is read as the code page's characters once more.
      {"Polish", QStringLiteral("ją"), QString::fromUtf16(u"j\u0102\u201E\u00E2\u20AC\u00A6")},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.Name);
    Client.SetLogin(row.Login);
    Service().Script({Framed({"obckfld_sessionid=1"})});
    Client.Login();
    ASSERT_EQ(Service().Requests().size(), 1u);
    // Two rounds of misreading turn the one letter ą into five characters, so ją arrives as six:
    // j, Ă, „, â, € and ¦.
    EXPECT_EQ(Service().Requests()[0].Values("obckfld_login"), QStringList{row.Arrives});
  }
}

TEST_F(OnlineBackupClientTest, AnEmptyLoginIsNotSent)
{
  Service().Script({Framed({"obckfld_sessionid=1"})});
  Client.SetLogin(QStringLiteral("  "));
  // A login of blanks counts as empty and is refused before anything is sent. The answer scripted
  // above would have let it in.
  EXPECT_THROW(Client.Login(), ENoLogin);
  EXPECT_TRUE(Service().Requests().empty());
  EXPECT_FALSE(Client.IsLoggedIn());
}

TEST_F(OnlineBackupClientTest, APasswordIsAskedForWhenTheServiceWantsOne)
{
  // The first login goes out with an empty password; the refusal with code 3 opens the prompt, and
  // a second login carries what was typed.
  Passwords = {QByteArray("tajne haslo")};
  Service().Script({Fail(3, QStringLiteral("Podaj hasło")), Framed({"obckfld_sessionid=P1", "obckfld_haspassword=1"})});
  Client.Login();
  EXPECT_EQ(Prompts, 1);
  EXPECT_EQ(Client.GetSessionId(), QByteArray("P1"));
  EXPECT_TRUE(Boxes.Calls.empty());
  const std::vector<TRecordedRequest> requests = Service().Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[1].Names(),
            QStringList({"obckfld_action", "obckfld_login", "obckfld_clientver", "obckfld_password", "obckfld_clientlang"}));
  // Login fields are encoded once, so the blank arrives as a blank; a password sent through the
  // current request arrives as nowe+haslo in the test of the password operations.
  EXPECT_EQ(requests[1].Values("obckfld_password"), QStringList{"tajne haslo"});
}

TEST_F(OnlineBackupClientTest, EveryPasswordHandedToTheClientIsWipedOnceSent)
{
  Passwords = {QByteArray("zle haslo"), QByteArray("tajne haslo")};
  Service().Script({Fail(3, QStringLiteral("Podaj hasło")), Fail(3, QStringLiteral("Błędne hasło")),
                    Framed({"obckfld_sessionid=P1"})});
  Client.Login();
  EXPECT_EQ(Client.GetSessionId(), QByteArray("P1"));
  const std::vector<TRecordedRequest> requests = Service().Requests();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[1].Values("obckfld_password"), QStringList{"zle haslo"});
  EXPECT_EQ(requests[2].Values("obckfld_password"), QStringList{"tajne haslo"});
  ASSERT_EQ(Handed.size(), 2u);
  // Nine zeros for the nine bytes of zle haslo and eleven for tajne haslo: the buffers are
  // overwritten in place at full length, not just released.
  EXPECT_EQ(Handed[0], QByteArray(9, '\0')) << "the refused password's bytes still hold it";
  EXPECT_EQ(Handed[1], QByteArray(11, '\0')) << "the accepted password's bytes still hold it";
}

TEST_F(OnlineBackupClientTest, CancellingThePasswordEndsTheLogin)
{
  // Cancel at the first prompt: the service's own failure.
  Service().Script({Fail(3, QStringLiteral("Konto chronione hasłem"))});
  try {
    Client.Login();
    ADD_FAILURE() << "logged in";
  } catch (const EInvalidResponse& error) {
    EXPECT_EQ(error.Message(), QStringLiteral("Konto chronione hasłem"));
  }
  EXPECT_EQ(Prompts, 1);

  // A wrong password is shown and asked for again; Cancel then gives up.
  Prompts = 0;
  // Three prompts but two message boxes: the first refusal answers the empty password, and the two
  // after it a wrong one. The nullopt entry then cancels the third prompt.
  Passwords = {QByteArray("zle"), QByteArray("tez zle"), std::nullopt};
  Service().Script({Fail(3, QStringLiteral("Podaj hasło")), Fail(3, QStringLiteral("Błędne hasło")),
                    Fail(3, QStringLiteral("Błędne hasło"))});
  try {
    Client.Login();
    ADD_FAILURE() << "logged in";
  } catch (const ELoginCancelled& error) {
    EXPECT_EQ(error.Message(), QStringLiteral("Logowanie nie powiodło się."));
  }
  EXPECT_EQ(Prompts, 3);
  ASSERT_EQ(Boxes.Calls.size(), 2u);
  EXPECT_EQ(Boxes.Calls[0].Text, QStringLiteral("Błędne hasło"));
  EXPECT_EQ(Service().Requests().size(), 3u);
  EXPECT_FALSE(Client.IsLoggedIn());
}

TEST_F(OnlineBackupClientTest, OnlyAFreshPasswordRefusalAsksForThePassword)
{
  Service().Script({Fail(3, QStringLiteral("Podaj hasło"))});
  // The queue is empty, so the prompt cancels and the login ends with the last error at 3, the
  // state that the next step needs.
  EXPECT_THROW(Client.Login(), EInvalidResponse);
  ASSERT_EQ(Client.GetLastError(), 3);
  Prompts = 0;
  // The last error is still 3, but this login failed on its connection.
  Service().Script({With(QJsonObject(), "status", 503)});
  // Status 503 brings no failure code, so the old 3 stays. The client has to go by what this login
  // raised and not by the stored code.
  EXPECT_THROW(Client.Login(), EConnectError);
  EXPECT_EQ(Prompts, 0);
  Service().Script({Fail(5, QStringLiteral("Konto zablokowane"))});
  EXPECT_THROW(Client.Login(), EInvalidResponse);
  EXPECT_EQ(Prompts, 0);
}

// The session ends here whatever the logout's answer: a service that does
// not hear it ends the unused session itself.
TEST_F(OnlineBackupClientTest, LogoutEndsTheSessionWhateverTheServiceAnswers)
{
  LogIn(QStringLiteral("S1"));
  Service().Script({Framed({"OK"})});
  Client.Logout();
  EXPECT_FALSE(Client.IsLoggedIn());
  const std::vector<TRecordedRequest> requests = Service().Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].Names(), QStringList({"obckfld_action", "PHPSESSID"}));
  EXPECT_EQ(requests[0].Values("obckfld_action"), QStringList{"2"});

  LogIn(QStringLiteral("S2"));
  Service().Script({With(QJsonObject(), "status", 500)});
  EXPECT_THROW(Client.Logout(), EConnectError);
  EXPECT_FALSE(Client.IsLoggedIn()) << "not answered";

  LogIn(QStringLiteral("S3"));
  // The address is changed after the login, since there has to be a session to end.
  Client.SetUrl(StoppedServiceUrl);
  EXPECT_THROW(Client.Logout(), EConnectError);
  EXPECT_FALSE(Client.IsLoggedIn()) << "the service gone";
}

// Which failures of a request end the session: a service that cannot be
// reached or trusted any more, and a lost session whose new login fails. A
// refusal of the one request, a malformed answer, a broken transfer, an
// error status, a time-out and an abort by the user leave it usable.
TEST_F(OnlineBackupClientTest, OnlyFailuresThatLeaveNoSessionEndIt)
{
  const QByteArray stopped = StoppedServiceUrl;
  const struct {
    const char* Name;
    QJsonArray Answers;
    QByteArray Url;            // empty: the trusted service
    bool Abort = false;        // the progress event raises
    // True when the client has to be logged out after the failure; otherwise it must still hold
    // S1.
    bool Ends;
  } cases[] = {
      {"ServiceStopped", {}, stopped, false, true},
      {"CertificateUntrusted", {Framed({"lista"})}, TBackupService::Get(TServiceCert::SelfSigned).Url(), false, true},
      {"CertificateExpired", {Framed({"lista"})}, TBackupService::Get(TServiceCert::Expired).Url(), false, true},
      {"CertificateOfAnotherHost", {Framed({"lista"})}, TBackupService::Get(TServiceCert::OtherHost).Url(), false,
       true},
      {"SessionGoneAndTheNewLoginRefused",
       {Fail(1, QStringLiteral("Brak sesji")), Fail(5, QStringLiteral("Konto zablokowane"))}, {}, false, true},
      {"SessionGoneAndThePasswordNotGiven",
       {Fail(2, QStringLiteral("Sesja wygasła")), Fail(3, QStringLiteral("Podaj hasło"))}, {}, false, true},
      {"SessionGoneAndTheNewLoginNotAnswered",
       {Fail(2, QStringLiteral("Sesja wygasła")), With(QJsonObject(), "status", 503)}, {}, false, true},
      {"RequestRefused", {Fail(5, QStringLiteral("Operacja niedozwolona"))}, {}, false, false},
      {"AnswerMalformed", {With(Framed({"lista"}), "digest", "0123")}, {}, false, false},
      {"ErrorStatus", {With(QJsonObject(), "status", 500)}, {}, false, false},
      {"AnswerCut", {With(Framed({"a=1", "b=2", "c=3"}), "cut", 10)}, {}, false, false},
      {"AbortedByTheUser", {With(Framed({"lista"}), "delay", 0.3)}, {}, true, false},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.Name);
    // An earlier row may have left another address, and LogIn needs the trusted service.
    Client.SetUrl(Service().Url());
    LogIn(QStringLiteral("S1"));
    Passwords.clear();
    Service().Script(row.Answers);
    // Changed after the login, so each row starts with a working session.
    if (!row.Url.isEmpty()) Client.SetUrl(row.Url);
    if (row.Abort)
      Client.SetOnProgress([](TObject*, Onlinebackupclient::TWorkMode, std::int64_t) {
        // An exception out of the progress event stands for the user's abort; the delayed answer
        // leaves time for the event.
        throw Exception(QStringLiteral("Operacja przerwana"));
      });
    EXPECT_ANY_THROW(List());
    // Taken off before the next row, whose LogIn would otherwise be aborted as well.
    Client.SetOnProgress({});
    EXPECT_EQ(Client.IsLoggedIn(), !row.Ends);
    if (!row.Ends) {
      EXPECT_EQ(Client.GetSessionId(), QByteArray("S1"));
    }
  }
  Boxes.Calls.clear();
}

TEST_F(OnlineBackupClientTest, PasswordOperationsAnswerLikeALogin)
{
  // Create sends action 7 with an address and change sends action 8 with an empty one, which still
  // arrives as a field. The answer is read like a login's, so S9 replaces S1.
  for (const bool create : {true, false}) {
    SCOPED_TRACE(create ? "create" : "change");
    LogIn(QStringLiteral("S1"));
    Service().Script({Framed({"obckfld_sessionid=S9", "obckfld_haspassword=1"})});
    if (create)
      Client.CreatePassword("nowe haslo", "jan@firma.pl");
    else
      Client.ResetPassword("nowe haslo", "");
    EXPECT_EQ(Client.GetSessionId(), QByteArray("S9"));
    EXPECT_TRUE(Client.GetHasPassword());
    EXPECT_EQ(Client.GetRequest().GetCount(), 0) << "the password does not stay in the current request";
    const std::vector<TRecordedRequest> requests = Service().Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Names(), QStringList({"obckfld_action", "obckfld_password", "obckfld_email", "PHPSESSID"}));
    EXPECT_EQ(requests[0].Values("obckfld_action"), QStringList{create ? "7" : "8"});
    // Form-encoded by the request and once more by the post.
    EXPECT_EQ(requests[0].Values("obckfld_password"), QStringList{"nowe+haslo"});
    EXPECT_EQ(requests[0].Values("obckfld_email"), QStringList{create ? "jan%40firma.pl" : ""});
  }
}

TEST_F(OnlineBackupClientTest, TheClientIsOneForTheProcess)
{
  // Two calls give the same address, so parts of the program that ask for the client this way
  // share its session.
  EXPECT_EQ(&Onlinebackupclient::OnlineBackupClient(), &Onlinebackupclient::OnlineBackupClient());
  const TOnlineBackupClient fresh;
  EXPECT_EQ(fresh.GetClientLanguage(), -1);
  EXPECT_EQ(fresh.GetLastError(), 0);
  EXPECT_FALSE(fresh.IsLoggedIn());
}

}  // namespace
}  // namespace BackupTest
