// The PDF signing dialogs: the certificate and signature texts, and the
// certificate password, masked and kept nowhere in the window once read.
#include "gui/framework/dialogs/CertificatePasswordWnd.h"
#include "gui/framework/dialogs/DigitalSignatureWnd.h"
#include "gui/framework/dialogs/PdfSigningSteps.h"
#include "gui/framework/edit/DocumentPrinting.h"
#include "platform/SecretText.h"

#include "tests/foundation/WindowTestSupport.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/WindowKit.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

using WindowTest::WhenModal;

// Works the signing dialogs from inside their modal loops and checks which texts survive a showing
// and which are wiped. WhenModal queues a callback first; then ShowModal, or a step that shows a
// dialog, blocks until the callback clicks a button or presses a key, so the callback must end the
// dialog or the test hangs. The later tests run TPdfSigningSteps over both dialogs, with a request
// that carries the certificate file and password, and then the password kept by the printing
// object. Several checks hold a QString that shares characters with the one under test, to see
// them overwritten in place.
TEST(DigitalSignatureWndTest, DalejNeedsACertificateAndTheTextsStayForTheNextSigning)
{
  TDigitalSignatureWnd signature;
  // Blanks alone do not count as a file, so the button must start out disabled.
  signature.SetCertificateFile(QStringLiteral("   "));
  WhenModal([&] {
    EXPECT_FALSE(signature.BNext->isEnabled());
    signature.SetReason(QStringLiteral(" Zatwierdzenie "));
    signature.SetLocation(QStringLiteral("Poznań"));
    signature.SetContact(QStringLiteral("biuro@example.pl"));
    // Typing into the edit, not calling the setter, shows that the button follows the text. The
    // surrounding blanks are gone when the getter returns the path.
    signature.ECertificateFile->setText(QStringLiteral(" /home/ksiegowa/firma.p12 "));
    EXPECT_TRUE(signature.BNext->isEnabled());
    signature.BNext->click();
  });
  EXPECT_EQ(signature.ShowModal(), mrOk);
  EXPECT_EQ(signature.GetCertificateFile(), QStringLiteral("/home/ksiegowa/firma.p12"));
  EXPECT_EQ(signature.GetReason(), QStringLiteral("Zatwierdzenie"));

  // The second showing of the same object still has the texts of the first, and cancelling it does
  // not drop them.
  WhenModal([&] {
    EXPECT_EQ(signature.GetLocation(), QStringLiteral("Poznań"));
    EXPECT_TRUE(signature.BNext->isEnabled());
    signature.BCancel->click();
  });
  EXPECT_EQ(signature.ShowModal(), mrCancel);
  EXPECT_EQ(signature.GetContact(), QStringLiteral("biuro@example.pl"));
}

TEST(DigitalSignatureWndTest, TheChooserStartsFromTheFileAndOffersCertificates)
{
  WindowTest::TBuiltinTexts texts;
  TestSupport::TScriptedFileDialogs files;
  TDigitalSignatureWnd signature;
  // The filter expected below is a translated text, so the window is translated before the chooser
  // opens.
  ASSERT_TRUE(texts.Translate(&signature));
  // Answers are used in order: the first click gets a cancelled chooser and must leave the old
  // path alone, the second gets the new file.
  files.Answers = {std::nullopt, TFileDialogAnswer{{QStringLiteral("/certy/nowy.pfx")}, 1}};
  signature.SetCertificateFile(QStringLiteral("/certy/stary.p12"));
  signature.SBFile->click();
  EXPECT_EQ(signature.GetCertificateFile(), QStringLiteral("/certy/stary.p12"));
  signature.SBFile->click();
  EXPECT_EQ(signature.GetCertificateFile(), QStringLiteral("/certy/nowy.pfx"));
  ASSERT_EQ(files.Calls.size(), 2u);
  EXPECT_FALSE(files.Calls[0].Save);
  EXPECT_EQ(files.Calls[0].Filter,
            QStringLiteral("Certyfikaty PKCS#12 (*.p12;*.pfx)|*.p12;*.pfx|Wszystkie pliki (*.*)|*.*"));
}

TEST(CertificatePasswordWndTest, ThePasswordIsMaskedTakenAsTypedAndThenWiped)
{
  TCertificatePasswordWnd password;
  EXPECT_EQ(password.EPassword->echoMode(), QLineEdit::Password);
  // Text left in the edit before a showing; the callback below must find it gone.
  password.EPassword->setText(QStringLiteral("z poprzedniego razu"));
  WhenModal([&] {
    EXPECT_EQ(password.EPassword->text(), QString()) << "every showing starts empty";
    EXPECT_FALSE(password.BOK->isEnabled());
    // With an empty edit Return must not close the dialog, which is why the window is still
    // visible afterwards.
    QTest::keyClick(password.EPassword, Qt::Key_Return);
    EXPECT_TRUE(password.isVisible());
    // A single blank is a valid password and is returned as it is, whereas the certificate path is
    // trimmed.
    QTest::keyClicks(password.EPassword, QStringLiteral(" "));
    EXPECT_TRUE(password.BOK->isEnabled());
    QTest::keyClick(password.EPassword, Qt::Key_Return);
  });
  EXPECT_EQ(password.ShowModal(), mrOk);
  // This first call hands the password out and empties the window's copy, so a caller has to keep
  // the result: the second call below gets an empty string.
  EXPECT_EQ(password.GetPassword(), QStringLiteral(" "));
  EXPECT_EQ(password.EPassword->text(), QString());
  EXPECT_EQ(password.GetPassword(), QString()) << "a password is read once";

  WhenModal([&] {
    QTest::keyClicks(password.EPassword, QStringLiteral("Tajne!1"));
    // Sent to the window rather than the edit, so the dialog is left through its Escape handling
    // with the password still typed in.
    QTest::keyClick(&password, Qt::Key_Escape);
  });
  EXPECT_EQ(password.ShowModal(), mrCancel);
  EXPECT_EQ(password.EPassword->text(), QString()) << "a password given up on is not kept";
  password.EPassword->undo();
  EXPECT_EQ(password.EPassword->text(), QString()) << "nor can it be brought back by undo";
}

TEST(SigningDialogsWindowTest, BothDialogsInPolish)
{
  WindowTest::TBuiltinTexts texts;
  TDigitalSignatureWnd signature;
  TCertificatePasswordWnd password;
  for (auto [window, section] : {std::pair<TBaseForm*, const char*>{&signature, "DIGITALSIGNATUREWND"},
                                 {&password, "CERTIFICATEPASSWORDWND"}}) {
    SCOPED_TRACE(section);
    for (const QByteArray& key : WindowTest::TBuiltinTexts::Keys(section)) {
      // This key holds the file chooser's filter and names no component. The other keys must match
      // the window or one of its children, or their text would have nowhere to go.
      if (key != "CertificateFilter") {
        EXPECT_TRUE(window->objectName() == QString::fromUtf8(key) || window->findChild<QObject*>(QString::fromUtf8(key)))
            << key.constData();
      }
    }
    // Translation comes before showing, so the cut-text and screen-size checks measure the Polish
    // texts.
    ASSERT_TRUE(texts.Translate(window));
    WindowKit::ShowForTest(*window);
    WindowKit::ExpectNoCutText(*window);
    WindowKit::ExpectFitsSmallScreen(*window);
    WindowKit::SaveScreenshot(*window);
  }
  EXPECT_EQ(signature.windowTitle(), QStringLiteral("Podpis cyfrowy"));
  EXPECT_EQ(signature.LSignatureContact->text(), QStringLiteral("Dane kontaktowe podpisanego:"));
  EXPECT_EQ(password.windowTitle(), QStringLiteral("Hasło certyfikatu"));
  EXPECT_EQ(password.LPassword->text(), QStringLiteral("Wprowadź hasło"));
}

} // namespace

namespace {

// Runs the step; true when a dialog was shown (and then answered by
// `answer`). A timer left over when no dialog showed is spent at once.
template <class TStep>
bool ShowsDialog(TBaseForm& dialog, TStep step, std::function<void()> answer, bool& result)
{
  bool shown = false;
  WindowTest::WhenModal([&] {
    // The callback can also run when the step opened nothing; answering then would click buttons
    // of a dialog that is not on screen.
    if (!dialog.isVisible()) return;
    shown = true;
    answer();
  });
  result = step();
  // The queued callback refers to this function's locals, shown and answer, so it gets its chance
  // to run before they go out of scope.
  QCoreApplication::processEvents();
  return shown;
}

class PdfSigningStepsTest : public testing::Test {
protected:
  void SetUp() override { Signature.SetCertificateFile(QStringLiteral("/certy/firma.p12")); }

  // Empty `typed` means cancel. Tests that expect no dialog pass it too: should one appear after
  // all, it is closed and the step fails instead of blocking.
  bool AskPassword(TPdfSignatureRequest& request, const QString& typed, bool& shown)
  {
    bool result = false;
    shown = ShowsDialog(
        Password, [&] { return Steps.AskPassword(request); },
        [&] {
          if (typed.isEmpty()) {
            Password.BCancel->click();
            return;
          }
          QTest::keyClicks(Password.EPassword, typed);
          Password.BOK->click();
        },
        result);
    return result;
  }

  TDigitalSignatureWnd Signature;
  TCertificatePasswordWnd Password;
  // Built from the two dialogs, so it is declared after them and destroyed before them.
  TPdfSigningSteps Steps{Signature, Password};
};

TEST_F(PdfSigningStepsTest, TheTypedPasswordIsWipedFromTheEditAndTheRememberedOneOutlivesEachRequest)
{
  TPdfSignatureRequest request;
  bool shown = false;
  QString seen;
  bool result = false;
  ASSERT_TRUE(ShowsDialog(
      Password, [&] { return Steps.AskPassword(request); },
      [&] {
        QTest::keyClicks(Password.EPassword, QStringLiteral("Tajne!1"));
        // QString copies share one buffer until one of them is changed. A wipe that overwrites
        // that buffer is therefore visible through this copy, while merely clearing the edit would
        // leave the seven characters readable here.
        seen = Password.EPassword->text();  // shares the edit's characters
        Password.BOK->click();
      },
      result));
  ASSERT_TRUE(result);
  // The request still has the password although the edit's buffer is zeroed, so its characters
  // must be its own.
  EXPECT_EQ(request.Password, QStringLiteral("Tajne!1"));
  ASSERT_EQ(seen.size(), 7);
  for (const QChar c : seen) EXPECT_EQ(c, QChar(u'\0')) << "the edit's characters still hold the password";

  // Each caller wipes its request after the signing; the remembered
  // password is not wiped with it.
  Steps.RememberSuccess(request);
  Platform::WipeText(request.Password);
  // Two rounds are needed: the second shows that wiping the password handed out in the first did
  // not reach the remembered one.
  for (int i = 0; i < 2; ++i) {
    TPdfSignatureRequest next;
    EXPECT_TRUE(AskPassword(next, QString(), shown));
    EXPECT_FALSE(shown);
    EXPECT_EQ(next.Password, QStringLiteral("Tajne!1"));
    Platform::WipeText(next.Password);
  }
}

TEST_F(PdfSigningStepsTest, ACancelledSignatureDialogStopsTheSigning)
{
  bool result = true;
  EXPECT_TRUE(ShowsDialog(Signature, [&] { return Steps.AskSignature(); }, [&] { Signature.BCancel->click(); }, result));
  EXPECT_FALSE(result);
  // The button can be clicked because SetUp has already given the dialog a certificate file.
  EXPECT_TRUE(ShowsDialog(Signature, [&] { return Steps.AskSignature(); }, [&] { Signature.BNext->click(); }, result));
  EXPECT_TRUE(result);
}

TEST_F(PdfSigningStepsTest, ThePasswordIsAskedOncePerCertificateAndKeptOnlyInMemory)
{
  TPdfSignatureRequest request;
  bool shown = false;
  EXPECT_FALSE(AskPassword(request, QString(), shown)) << "a cancelled password stops the signing";
  EXPECT_TRUE(shown);

  EXPECT_TRUE(AskPassword(request, QStringLiteral("Tajne!1"), shown));
  EXPECT_TRUE(shown);
  EXPECT_EQ(request.Password, QStringLiteral("Tajne!1"));
  EXPECT_EQ(request.CertificateFile, QStringLiteral("/certy/firma.p12"));
  EXPECT_EQ(Password.EPassword->text(), QString());
  EXPECT_FALSE(Steps.HasRememberedPassword()) << "only a signing that succeeded is remembered";

  Steps.RememberSuccess(request);
  TPdfSignatureRequest next;
  EXPECT_TRUE(AskPassword(next, QString(), shown));
  EXPECT_FALSE(shown);
  EXPECT_EQ(next.Password, QStringLiteral("Tajne!1"));

  // Changing the certificate is enough to make the remembered password unusable. It is dropped
  // even though the new question is cancelled.
  Signature.SetCertificateFile(QStringLiteral("/certy/inny.pfx"));
  EXPECT_FALSE(AskPassword(next, QString(), shown));
  EXPECT_TRUE(shown) << "another certificate asks again";
  EXPECT_FALSE(Steps.HasRememberedPassword());

  // The request still names the first certificate, so there is something to forget; afterwards
  // both the password and the file name are gone.
  Steps.RememberSuccess(request);
  Steps.Forget();
  EXPECT_FALSE(Steps.HasRememberedPassword());
  EXPECT_EQ(Steps.RememberedCertificateFile(), QString());
}

} // namespace

namespace {

TEST(DocumentPrintingPasswordTest, TheRememberedPasswordHasCharactersOfItsOwnAndGoesWithAnotherCertificate)
{
  TDocumentPrinting& printing = DocumentPrinting();
  // Decoding at run time gives the string a buffer of its own that can be overwritten; a
  // QStringLiteral refers to constant data, which a wipe in place must not touch.
  QString typed = QString::fromUtf8("Tajne!1");
  printing.RememberPassword(QStringLiteral("/certy/firma.p12"), typed);
  Platform::WipeText(typed);  // the window's copy, wiped after the signing

  QString reused = printing.RememberedPassword(QStringLiteral("/certy/firma.p12"));
  EXPECT_EQ(reused, QStringLiteral("Tajne!1"));
  // Wiping the returned copy and asking again shows that each answer has separate characters.
  Platform::WipeText(reused);
  EXPECT_EQ(printing.RememberedPassword(QStringLiteral("/certy/firma.p12")), QStringLiteral("Tajne!1"));

  // Taken before the call with another certificate, so that the overwritten buffer can still be
  // looked at after the object has let go of it.
  const QString held = printing.CertificatePassword;  // shares the remembered characters
  EXPECT_TRUE(printing.RememberedPassword(QStringLiteral("/certy/inny.pfx")).isEmpty());
  ASSERT_EQ(held.size(), 7);
  for (const QChar c : held) EXPECT_EQ(c, QChar(u'\0')) << "another certificate's signing wipes the remembered one";
  // The printing object outlives this test, so the certificate name set here is removed by hand.
  printing.CertificateFile.clear();
}

}  // namespace
