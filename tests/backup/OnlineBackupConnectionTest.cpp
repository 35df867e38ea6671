// The online backup client's connection: whom it trusts, what it refuses
// to follow or wait for, the progress event, and the caps on what it takes.
#include "backup/OnlineBackupClient.h"

#include "datacore/NetworkExceptions.h"
#include "tests/backup/BackupService.h"
#include "tests/foundation/WindowTestSupport.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <chrono>

namespace BackupTest {
namespace {

using Network::EConnectError;
using Network::EInvalidResponse;
using Onlinebackupclient::TOnlineBackupClient;
using Onlinebackupclient::TWorkMode;

// Runs the online backup client against local services that differ in certificate and in the
// answer they give. A test scripts the answer first, then sends a list request, and judges the
// returned text or the message of the caught exception, often together with the requests the
// service logged. The client belongs to the fixture and is new for each test, while the services
// come from a static accessor and are shared, so a script has to be set before the request it is
// meant for.
class OnlineBackupConnectionTest : public testing::Test {
protected:
  // Sends a list request to the service of the kind, trusting the file.
  QByteArray List(TServiceCert cert, const QString& trusted)
  {
    Client.SetUrl(TBackupService::Get(cert).Url());
    Client.SetCertificateFile(trusted);
    // The client is reused by tests that loop over rows, so fields left by the previous request
    // have to go before the action is added again.
    Client.GetRequest().Clear();
    Client.GetRequest().Add("obckfld_action", QStringLiteral("3"));
    return Client.ExecuteText(nullptr);
  }

  // The failure's message of a list request to the CA-signed service that
  // answers so; empty when the request succeeds.
  template <class TError>
  QString ListFailure(const QJsonObject& answer)
  {
    // Scripted before sending, because the request inside List is what consumes the answer.
    TBackupService::Get().Script({answer});
    try {
      List(TServiceCert::CaSigned, CertificatePath("ca.pem"));
    } catch (const TError& error) {
      // Only TError is turned into a message. An exception of another type leaves this method and
      // fails the test, so the template argument is itself part of what is checked.
      return error.Message();
    }
    return {};
  }

  // Declared before the client, so it is built first and destroyed last.
  WindowTest::TBuiltinTexts Texts;
  TOnlineBackupClient Client;
};

TEST_F(OnlineBackupConnectionTest, OnlyAVerifiedServiceIsReached)
{
  // The rows pair a service certificate with a trust file. The same CA-signed service is reached
  // when its authority is named and refused when the file is empty, missing or holds no
  // certificate, so a bad file must not fall back to trusting.
  const struct {
    const char* Name;
    TServiceCert Cert;
    QString Trusted;  // the certificate file; empty: the system's authorities
    bool Reached;
  } cases[] = {
      {"SignedByTheNamedAuthority", TServiceCert::CaSigned, CertificatePath("ca.pem"), true},
      {"Tls13Only", TServiceCert::CaSignedTls13Only, CertificatePath("ca.pem"), true},
      {"Tls12AtMost", TServiceCert::CaSignedTls12Only, CertificatePath("ca.pem"), true},
      {"Tls11Only", TServiceCert::CaSignedTls11Only, CertificatePath("ca.pem"), false},
      {"OwnAuthorityUnknownToTheSystem", TServiceCert::CaSigned, QString(), false},
      {"AnotherHostName", TServiceCert::OtherHost, CertificatePath("ca.pem"), false},
      {"Expired", TServiceCert::Expired, CertificatePath("ca.pem"), false},
      {"SelfSignedUnnamed", TServiceCert::SelfSigned, CertificatePath("ca.pem"), false},
      {"SelfSignedNotInTheSystem", TServiceCert::SelfSigned, QString(), false},
      {"SelfSignedNamed", TServiceCert::SelfSigned, CertificatePath("selfsigned.pem"), true},
      {"NamedFileMissing", TServiceCert::CaSigned, CertificatePath("missing.pem"), false},
      {"NamedFileNoCertificate", TServiceCert::CaSigned, CertificatePath("ca.key"), false},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.Name);
    TBackupService& service = TBackupService::Get(row.Cert);
    // Rows that must be refused get an answer too: a client that connected anyway would receive
    // "lista" and run into the failure below instead of stumbling over an empty script.
    service.Script({Framed({"lista"})});
    if (row.Reached) {
      EXPECT_EQ(List(row.Cert, row.Trusted), QByteArray("lista"));
    } else {
      try {
        List(row.Cert, row.Trusted);
        // This records a failure without throwing, so the catch below does not swallow it.
        ADD_FAILURE() << "reached";
      } catch (const EConnectError& error) {
        EXPECT_FALSE(error.Message().isEmpty());
      }
      EXPECT_TRUE(service.Requests().empty()) << "nothing is sent over a refused connection";
    }
  }
}

// A failed connection is told in Polish, what went wrong first and curl's own
// words as a line of details below.
TEST_F(OnlineBackupConnectionTest, ConnectionFailuresAreToldInPolish)
{
  // The blank line and label divide the message: the Polish explanation stands before them, the
  // technical words after.
  const QString details = QStringLiteral("\n\nSzczegóły: ");
  const struct {
    const char* Name;
    TServiceCert Cert;
    QString Trusted;
    bool Refused;   // a port nobody listens on
    const char* Polish;
  } cases[] = {
      {"Refused", TServiceCert::CaSigned, CertificatePath("ca.pem"), true,
       "Nie można połączyć się z serwerem kopii online."},
      {"SelfSigned", TServiceCert::SelfSigned, CertificatePath("ca.pem"), false,
       "certyfikat serwera nie jest zaufany"},
      {"UnknownAuthority", TServiceCert::CaSigned, QString(), false, "certyfikat serwera nie jest zaufany"},
      {"Expired", TServiceCert::Expired, CertificatePath("ca.pem"), false, "certyfikat serwera wygasł"},
      {"AnotherHost", TServiceCert::OtherHost, CertificatePath("ca.pem"), false,
       "certyfikat serwera wystawiono dla innego serwera"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.Name);
    QString message;
    try {
      // List takes its address from a running service, so the refused row repeats its steps with
      // an address of its own.
      if (row.Refused) {
        Client.SetUrl("https://127.0.0.1:1/programs/onlinebackup/server.php");
        Client.SetCertificateFile(row.Trusted);
        Client.GetRequest().Clear();
        Client.GetRequest().Add("obckfld_action", QStringLiteral("3"));
        Client.ExecuteText(nullptr);
      } else {
        TBackupService::Get(row.Cert).Script({Framed({"lista"})});
        List(row.Cert, row.Trusted);
      }
      ADD_FAILURE() << "reached";
    } catch (const EConnectError& error) {
      message = error.Message();
    }
    EXPECT_TRUE(message.contains(QString::fromUtf8(row.Polish))) << message.toStdString();
    // The technical words stay, below the Polish ones.
    const qsizetype at = message.indexOf(details);
    // indexOf gives -1 when the label is missing and 0 when nothing precedes it; both fail here,
    // and the assertion stops the test before the position is used.
    ASSERT_GT(at, 0) << message.toStdString();
    // Something must follow the label. If the 47-character sentence of the first row stands alone
    // before the 13-character label, the message has to be longer than 60.
    EXPECT_GT(message.size(), at + details.size()) << message.toStdString();
    // Only the part above the label is searched, as the details may name SSL.
    EXPECT_FALSE(message.left(at).contains(QLatin1String("SSL"))) << message.toStdString();
  }
}

TEST_F(OnlineBackupConnectionTest, OnlyHttpsAddressesAreUsed)
{
  TBackupService& service = TBackupService::Get();
  service.Script({Framed({"lista"})});
  // Two other schemes, an empty address and an https address without a host all have to end in the
  // same message.
  for (const char* url : {"http://127.0.0.1:1/programs/onlinebackup/server.php", "ftp://127.0.0.1/x", "", "https://"}) {
    SCOPED_TRACE(url);
    Client.SetUrl(url);
    Client.GetRequest().Clear();
    try {
      Client.ExecuteText(nullptr);
      ADD_FAILURE() << "sent";
    } catch (const EConnectError& error) {
      EXPECT_EQ(error.Message(), QStringLiteral("Adres serwera kopii online musi być adresem https."));
    }
    // The request was emptied before the call, so a count of zero shows that the refused call left
    // no fields behind in it.
    EXPECT_EQ(Client.GetRequest().GetCount(), 0);
  }
  EXPECT_TRUE(service.Requests().empty());
}

TEST_F(OnlineBackupConnectionTest, TransportFailuresAreConnectErrors)
{
  // The redirect leads back to this same service, so a client that followed it would show up as a
  // second logged request.
  const QByteArray url = TBackupService::Get().Url();
  const struct {
    const char* Name;
    QJsonObject Answer;
    const char* InMessage;
  } cases[] = {
      {"RedirectNotFollowed", QJsonObject{{"status", 302}, {"location", QString::fromLatin1(url)}}, "302"},
      {"HttpErrorStatus", QJsonObject{{"status", 500}}, "500"},
      {"CutShortOfItsLength", With(Framed({"a=1", "b=2", "c=3"}), "cut", 10), ""},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.Name);
    const QString message = ListFailure<EConnectError>(row.Answer);
    // Every string contains the empty one, so the row with an empty InMessage only demands that
    // the message is not empty.
    EXPECT_TRUE(message.contains(QLatin1String(row.InMessage)) && !message.isEmpty()) << message.toStdString();
    EXPECT_EQ(TBackupService::Get().Requests().size(), 1u) << "one post, no second one to a new place";
  }
}

TEST_F(OnlineBackupConnectionTest, AServiceThatStopsAnsweringTimesOut)
{
  Client.SetReadTimeout(std::chrono::milliseconds(1000));
  // Started before the request, so connecting counts towards the limit as well.
  QElapsedTimer clock;
  clock.start();
  EXPECT_FALSE(ListFailure<EConnectError>(QJsonObject{{"hang", true}}).isEmpty());
  // Ten times the read timeout leaves room for a slow machine and still tells a timeout from an
  // endless wait.
  EXPECT_LT(clock.elapsed(), 10000);
}

TEST_F(OnlineBackupConnectionTest, TheProgressEventIsPacedAndMayAbort)
{
  std::vector<qint64> calls;
  QElapsedTimer clock;
  clock.start();
  // The handler holds references to locals of this test, so it must not be called once the test
  // body has ended.
  Client.SetOnProgress([&](TObject* sender, TWorkMode, std::int64_t) {
    EXPECT_EQ(sender, &Client);
    calls.push_back(clock.elapsed());
  });
  // The delayed answer keeps the client waiting long enough for the event to be raised at least
  // once.
  TBackupService::Get().Script({With(Framed({"a=1"}), "delay", 1.5)});
  EXPECT_EQ(List(TServiceCert::CaSigned, CertificatePath("ca.pem")), QByteArray("a=1"));
  ASSERT_FALSE(calls.empty());
  // Calls must lie at least 50 ms apart: readings of 100 and 150 pass, 100 and 149 do not. With a
  // single call there is no gap to check.
  for (std::size_t i = 1; i < calls.size(); ++i) EXPECT_GE(calls[i] - calls[i - 1], 50);

  // What the handler throws comes out as a connect error with its text unchanged, without a
  // details line.
  Client.SetOnProgress([](TObject*, TWorkMode, std::int64_t) { throw Exception(QStringLiteral("Przerwano przez użytkownika")); });
  EXPECT_EQ(ListFailure<EConnectError>(With(Framed({"a=1"}), "delay", 1.5)), QStringLiteral("Przerwano przez użytkownika"));
}

TEST_F(OnlineBackupConnectionTest, OversizedAnswersAreRefusedWithoutBeingHeld)
{
  const QString invalid = QStringLiteral("Nieprawidłowa odpowiedź serwera.");
  // The cap is 262,144 bytes. A line below is 36 characters and its line end, so 20,000 lines
  // exceed it and 2,000 lines, about 74 kB, do not.
  Client.SetMaxAnswerSize(256 * 1024);
  const QStringList lines(20000, QStringLiteral("0123456789abcdefghijklmnopqrstuvwxyz"));  // 740 kB
  // A zipped entry that inflates past what its archive declares, and one
  // past the cap.
  EXPECT_EQ(ListFailure<EInvalidResponse>(With(With(Framed(lines.mid(0, 2000)), "zip", true), "declared", 4000)),
            invalid);
  // These repetitive lines zip to far less than the cap, so it must be applied to the inflated
  // size.
  EXPECT_EQ(ListFailure<EInvalidResponse>(With(Framed(lines), "zip", true)), invalid);
  // The same 2,000 lines were refused above with a false declared size; passing here shows that
  // the declaration was the cause.
  EXPECT_EQ(ListFailure<EInvalidResponse>(With(Framed(lines.mid(0, 2000)), "zip", true)), QString())
      << "within the cap";

  // Bodies past the cap, announced or not: the client stops taking them.
  constexpr int streamed = 64 << 20;
  // The stream is 67,108,864 bytes, 256 times the cap.
  EXPECT_EQ(ListFailure<EInvalidResponse>(QJsonObject{{"stream", streamed}, {"announce", true}}), invalid);
  EXPECT_EQ(ListFailure<EInvalidResponse>(QJsonObject{{"stream", streamed}}), invalid);
  const QJsonArray streams = TBackupService::Get().Streams(1);
  ASSERT_EQ(streams.size(), 1);
  // Compared with the whole stream and not with the cap, since socket buffers can take more than
  // the client reads.
  EXPECT_LT(streams[0].toObject().value("sent").toInt(), streamed);
}

}  // namespace
}  // namespace BackupTest
