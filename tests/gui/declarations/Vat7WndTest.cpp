// The VAT-7 declaration window of every form version: its pages and names,
// the refusal of an object of another version, the questions before a print
// or a PDF, the preview that asks nothing, the A4 paper check, the signer
// stored only after a successful output, the pages following each other
// without a button, and the refusal to print text that is no amount.
#include "gui/declarations/Vat7Wnd.h"

#include "app/CompanyFrame.h"
#include "declarations/Vat7.h"
#include "foundation/Clock.h"
#include "foundation/FormatSettings.h"
#include "foundation/MySettings.h"
#include "gui/declarations/Vat7AmountFrames.h"
#include "gui/declarations/Vat7Checks.h"
#include "gui/declarations/Vat7OthersFrame.h"
#include "gui/framework/frames/TDateFrame.h"
#include "gui/framework/edit/DocumentPrinting.h"
#include "ledger/Company.h"
#include "platform/Exception.h"
#include "printing/Printing.h"
#include "tests/declarations/Vat7TestSupport.h"
#include "tests/foundation/TestSettings.h"
#include "tests/foundation/WindowTestSupport.h"
#include "tests/gui/records/KeptPrinting.h"
#include "tests/printing/FakePrinterScope.h"
#include "tests/support/DiscardWalk.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/WindowKit.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace Zkdataspace;
using Vat7Test::AmountAt;
using Vat7Test::VersionName;

namespace {

// Printing that keeps what each output was given; the preview answers as
// told, the PDF is written or cancelled as told.
class TVat7KeptPrinting : public TKeptPrinting {
public:
  // The base class keeps the call; its result is dropped and PreviewResult returned instead. With
  // mrCancel the preview ends without a printout, with mrOk the window goes on to print, questions
  // included.
  int PreviewDocument(const QStringList& markup, bool showProgress, TBaseForm* previewWnd, bool precise,
                      TBaseForm* window) override
  {
    TKeptPrinting::PreviewDocument(markup, showProgress, previewWnd, precise, window);
    Precise = precise;
    return PreviewResult;
  }
  // The name is kept before PdfWritten is looked at, so a cancelled PDF still leaves its
  // OfferedName. With PdfWritten false the base is not called at all: Saved stays empty and the
  // window gets false, as from a cancelled save.
  bool SaveDocumentToPDF(const QStringList& markup, const QString& name, TPDFParams& params, bool progress) override
  {
    OfferedName = name;
    return PdfWritten && TKeptPrinting::SaveDocumentToPDF(markup, name, params, progress);
  }
  QString OfferedName;  // the name the PDF is offered under
  int PreviewResult = mrCancel;
  bool PdfWritten = true;
  bool Precise = false;
};

// An edit's text with the no-break spaces of the grouping as blanks.
QString Shown(const QLineEdit* edit)
{
  // text() gives a copy, so replacing in it leaves the edit as it was. An edit reading 2300
  // grouped with U+00A0 compares equal to a plain "2 300".
  return edit->text().replace(QChar(0xA0), u' ');
}

// What sets one form version apart for these tests. It is the test parameter, so the names and the
// object type are expected values, compared with those of the window.
struct TWndVersion {
  TVat7Version Version;
  const char* Name;
  int ObjectType;
  const char* OthersFrame;
};

// Every TEST_P below runs once for each row. A further version needs its row here, and a look at
// the tests that single out V18: the refused object and the signer's e-mail.
const TWndVersion WndVersions[] = {
    {TVat7Version::Base, "Vat7Wnd", 31, "Vat7OthersFrame"},
    {TVat7Version::V15, "Vat7_v15Wnd", 53, "Vat7_v15OthersFrame"},
    {TVat7Version::V16, "Vat7_v16Wnd", 55, "Vat7_v16OthersFrame"},
    {TVat7Version::V17, "Vat7_v17Wnd", 57, "Vat7_v17OthersFrame"},
    {TVat7Version::V18, "Vat7_v18Wnd", 62, "Vat7_v18OthersFrame"},
};

// The fixture owns the declaration and lends it to the window through FExternalObject. A test
// changes the declaration first, then calls Show, then works the window's own buttons and edits;
// what came out is read from Printing, Boxes and Settings().
class Vat7WndTest : public testing::TestWithParam<TWndVersion> {
protected:
  // The Polish format has to be current before the window is filled, as the tests compare grouped
  // amounts and typed dates as text. Fresh settings keep a signer stored by one test from being
  // found by the next, where an empty name proves that nothing was stored.
  Vat7WndTest() : Clock(EncodeDate(2019, 4, 10))
  {
    TFormatSettings::SetCurrent(PolishSettings());
    RecreateSettings();
    auto printing = std::make_unique<TVat7KeptPrinting>();
    // The plain pointer is taken before the move: afterwards the unique_ptr here is empty, and
    // SetDocumentPrinting holds the object until the destructor puts the former one back.
    Printing = printing.get();
    FPreviousPrinting = SetDocumentPrinting(std::move(printing));
    Declaration = CreateVat7Declaration(GetParam().Version);
    TCompany& company = *Declaration->GetCompany();
    company.FirstName = QStringLiteral("Jan");
    company.LastName = QStringLiteral("Kowalski");
    company.VatId = QStringLiteral("5260250274");
    // March 2019 is the period unless a test sets another one, as the PDF name test does.
    Declaration->Vat7Data->Month() = 3u;
    Declaration->Vat7Data->Year() = 2019u;
    Window = Vat7Window(GetParam().Version);
    Texts.Translate(Window);
  }
  // The body runs before the members are destroyed, so the window lets go of the declaration while
  // it still exists. The window itself is only hidden, never deleted here. Printing must not be
  // used once the former printing is back.
  ~Vat7WndTest() override
  {
    Window->hide();
    Window->FExternalObject = nullptr;
    SetDocumentPrinting(std::move(FPreviousPrinting));
    RecreateSettings();
    TFormatSettings::ResetCurrent();
  }

  // The object has to be in place before SetMode(2), which throws without one. A test may call
  // this again after changing the declaration, to have the window take up the new amounts.
  void Show()
  {
    Window->FExternalObject = Declaration.get();
    Window->SetMode(2);
    WindowKit::ShowForTest(*Window);
  }
  TVat7Version Version() const { return GetParam().Version; }
  // The number of a field's position on the form depends on the version, and the frames find their
  // edits by it. Tests therefore ask for it here and write no number of their own.
  int Pos(TVat7Field field) const { return Vat7Position(Version(), field); }
  int Pos(TVat7Derived field) const { return Vat7DerivedPosition(Version(), field); }
  // Writes to the declaration and not to an edit, so the tests call it before Show. Typing into
  // the window is tested through the edits themselves.
  void Set(TVat7Field field, double amount) { *Declaration->Vat7Data->Amount(field) = Currency(amount); }
  QString Question(TVat7Question question) const { return Vat7QuestionText(Version(), question); }
  // The name typed here reaches Settings()->Vat7FirstName() only with a successful output, which
  // makes it the mark by which the tests tell stored from not stored.
  QLineEdit* Signer() const { return Window->OthersFrame->Edit(TVat7Field::SignerFirstName); }

  TPinnedClock Clock;
  WindowTest::TBuiltinTexts Texts;
  TestSupport::TScriptedMessageBoxes Boxes;
  // In force for the whole test, so printing and PDF pass the paper check unless a test lays a
  // smaller paper over it.
  TFakePrinterScope A4;
  TVat7KeptPrinting* Printing = nullptr;
  std::unique_ptr<TDocumentPrinting> FPreviousPrinting;
  std::unique_ptr<TVat7Declaration> Declaration;
  TVat7WndBase* Window = nullptr;
};

TEST_P(Vat7WndTest, ShowsTheDeclarationOnFivePagesOfTheVersion)
{
  Declaration->Vat7Data->SignerFirstName() = QStringLiteral("Anna");
  // The only amount set, so the total output tax must come out as the same 2300, shown further
  // down as "2 300".
  Set(TVat7Field::BasicRateTax, 2300);
  Show();
  EXPECT_EQ(Window->objectName(), QString::fromLatin1(GetParam().Name));
  EXPECT_EQ(Window->FObjectType, GetParam().ObjectType);
  EXPECT_EQ(Window->windowTitle(), QStringLiteral("Deklaracja VAT-7 / VAT-7K"));
  EXPECT_TRUE(Window->FPrecisePreview);
  EXPECT_EQ(Window->OthersFrame->objectName(), QString::fromLatin1(GetParam().OthersFrame));
  // Fatal on a mismatch, since the loops below reach for pages 0 to 4.
  ASSERT_EQ(Window->PGC->count(), 5);
  const QStringList tabs = {QStringLiteral("Podatnik"), QStringLiteral("Podatek należny"),
                            QStringLiteral("Podatek naliczony"), QStringLiteral("Zobowiązanie podatkowe"),
                            QStringLiteral("Inne")};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Window->PGC->tabText(i), tabs[i]);
  EXPECT_EQ(Window->PGC->currentWidget(), Window->TSTaxpayer);
  EXPECT_FALSE(Window->BSave->isVisible());
  EXPECT_EQ(Window->BCancel->text(), QStringLiteral("Zamknij"));
  EXPECT_EQ(Window->CompanyFrame->LZip->text(), QStringLiteral("Kod pocztowy:"));
  EXPECT_EQ(Window->CompanyFrame->LLegalShape->text(), QStringLiteral("Rodzaj podatnika:"));
  EXPECT_EQ(Window->CompanyFrame->RBPartnership->text(), QStringLiteral("Podatnik niebędący osobą fizyczną"));
  EXPECT_EQ(Window->CompanyFrame->LVatid->text(), QStringLiteral("NIP:"));
  // The window's section names its own children only.
  const QByteArray section = Window->objectName().toUpper().toLatin1();
  // Each key must be the name of some child of the window; a key that finds none would be a text
  // shown nowhere.
  const QList<QByteArray> keys = WindowTest::TBuiltinTexts::Keys(section.constData());
  EXPECT_FALSE(keys.isEmpty()) << section.constData();
  for (const QByteArray& key : keys)
    EXPECT_NE(Window->findChild<QObject*>(QString::fromLatin1(key)), nullptr) << key.constData();
  EXPECT_EQ(Window->CompanyFrame->ELastName->text(), QStringLiteral("Kowalski"));
  EXPECT_EQ(Signer()->text(), QStringLiteral("Anna"));
  EXPECT_EQ(Shown(Window->OutputTaxFrame->Edit(Pos(TVat7Derived::TotalOutputTax))), QStringLiteral("2 300"));
  // The window has to fit a screen of 1366 by 768, and with no text cut off.
  EXPECT_LE(Window->width(), 1366);
  EXPECT_LE(Window->height(), 768);
  EXPECT_EQ(WindowKit::CutTexts(*Window), QStringList());
  WindowKit::SaveScreenshot(*Window);
  // Starts at 1: page 0 is the one already taken above under the window's own name.
  for (int page = 1; page < 5; ++page) {
    Window->PGC->setCurrentIndex(page);
    // The page's scroll area takes its size from the posted layout request.
    QApplication::processEvents();
    WindowKit::SaveScreenshot(*Window, Window->objectName() + QStringLiteral("_page") + QString::number(page));
  }
}

TEST_P(Vat7WndTest, RefusesAnObjectOfAnotherVersionAndOffersNoNewObject)
{
  // Always a version other than the tested one: V18 for the first four rows, V17 for V18 itself.
  const TVat7Version other = Version() == TVat7Version::V18 ? TVat7Version::V17 : TVat7Version::V18;
  std::unique_ptr<TVat7Declaration> wrong = CreateVat7Declaration(other);
  Window->FExternalObject = wrong.get();
  EXPECT_THROW(Window->SetMode(2), Exception);
  EXPECT_EQ(Window->Declaration(), nullptr);
  // Takes the wrong object away before it is destroyed at the end of the test, and sets up the
  // next case: mode 2 with no object at all. Mode 1 is refused as well.
  Window->FExternalObject = nullptr;
  EXPECT_THROW(Window->SetMode(2), Exception);
  EXPECT_THROW(Window->SetMode(1), Exception);
}

TEST_P(Vat7WndTest, AllZerosPrintWithoutAQuestionAndStoreTheSignerTrimmed)
{
  Show();
  Signer()->setText(QStringLiteral("  Łucja "));
  // Edit returns null where the form has no e-mail position. Only V18 is expected to store the
  // address, without its leading blank; for the other versions the setting stays empty.
  if (QLineEdit* email = Window->OthersFrame->Edit(TVat7Field::SignerEmail)) email->setText(QStringLiteral(" l@z.pl"));
  Window->BPrint->click();
  EXPECT_TRUE(Boxes.Calls.empty());
  EXPECT_FALSE(Printing->Printed.isEmpty());
  EXPECT_TRUE(Window->FPrinted);
  // The trimmed name goes to two places, the declaration that is printed and the settings that
  // offer it next time.
  EXPECT_EQ(Declaration->Vat7Data->SignerFirstName().AsString(), QStringLiteral("Łucja"));
  EXPECT_EQ(Settings()->Vat7FirstName(), QStringLiteral("Łucja"));
  EXPECT_EQ(Settings()->Vat7Email(), Version() == TVat7Version::V18 ? QStringLiteral("l@z.pl") : QString());
}

TEST_P(Vat7WndTest, QuestionsComeInTurnAndANoEndsTheOutput)
{
  // A deduction with no output tax and a waiver: the first question, on Yes
  // the second; No there prints nothing.
  Set(TVat7Field::CashRegisterDeducted, 100);
  Set(TVat7Field::WaiverTax, 10);
  Show();
  Signer()->setText(QStringLiteral("Ewa"));
  // The answers are used up in order: Yes to the cash registers leads on to the waiver, and No
  // there ends the output before anything is printed or stored.
  Boxes.Answers = {IDYES, IDNO};
  Window->BPrint->click();
  ASSERT_EQ(Boxes.Calls.size(), 2u);
  EXPECT_EQ(Boxes.Calls[0].Text, Question(TVat7Question::CashRegisters));
  EXPECT_EQ(Boxes.Calls[1].Text, Question(TVat7Question::Waiver));
  EXPECT_TRUE(Printing->Printed.isEmpty());
  EXPECT_FALSE(Window->FPrinted);
  EXPECT_EQ(Settings()->Vat7FirstName(), QString());
  // A refund above the surplus: the third question only; Yes saves the PDF
  // of page images.
  Set(TVat7Field::CashRegisterDeducted, 0);
  Set(TVat7Field::WaiverTax, 0);
  Set(TVat7Field::Refund60Days, 10);
  Show();
  // Drops the two calls of the first half; the count below is for the PDF alone.
  Boxes.Calls.clear();
  Boxes.Answers = {IDYES};
  Window->BPDF->click();
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_EQ(Boxes.Calls[0].Text, Question(TVat7Question::Refund));
  EXPECT_EQ(Boxes.Calls[0].Flags, MB_YESNO | MB_ICONWARNING);
  EXPECT_FALSE(Printing->Saved.isEmpty());
  EXPECT_TRUE(Printing->AsGraphics);
  EXPECT_EQ(Printing->Opened, QStringList{Printing->PdfPath});
}

TEST_P(Vat7WndTest, PreviewAsksNothingAndPrintingFromItAsks)
{
  Set(TVat7Field::CashRegisterDeducted, 100);
  Show();
  Signer()->setText(QStringLiteral("Ewa"));
  Window->BPreview->click();
  EXPECT_TRUE(Boxes.Calls.empty());
  EXPECT_FALSE(Printing->Previewed.isEmpty());
  EXPECT_TRUE(Printing->Precise);
  EXPECT_EQ(Settings()->Vat7FirstName(), QString());
  // From here on the preview ends with the wish to print, which takes the same road as the print
  // button: the question comes first, and No leaves nothing printed.
  Printing->PreviewResult = mrOk;
  Boxes.Answers = {IDNO};
  Window->BPreview->click();
  // The calls were not cleared since the first preview, so exactly one also shows that the preview
  // itself added none.
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_TRUE(Printing->Printed.isEmpty());
  EXPECT_FALSE(Window->FPrinted);
  Boxes.Answers = {IDYES};
  Window->BPreview->click();
  EXPECT_FALSE(Printing->Printed.isEmpty());
  EXPECT_EQ(Settings()->Vat7FirstName(), QStringLiteral("Ewa"));
}

// Each period's PDF is offered under its own name: the form and the period,
// a quarter by its number, a month by its name.
TEST_P(Vat7WndTest, PdfIsOfferedUnderThePeriodsName)
{
  const struct {
    bool Quarterly;
    std::uint32_t Period;
    std::uint32_t Year;
    const char* Name;
  } cases[] = {
      {true, 1, 2018, "Deklaracja VAT-7K za I kwartał 2018"},
      {true, 3, 2018, "Deklaracja VAT-7K za III kwartał 2018"},
      {false, 3, 2019, "Deklaracja VAT-7 za marzec 2019"},
      {false, 12, 2018, "Deklaracja VAT-7 za grudzień 2018"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TVat7DataBase& data = *Declaration->Vat7Data;
    data.Quarterly() = c.Quarterly;
    // Of month and quarter only the one in use is set and the other is zero, so a value left from
    // the case before cannot get into the name.
    data.Quarter() = c.Quarterly ? c.Period : 0u;
    data.Month() = c.Quarterly ? 0u : c.Period;
    data.Year() = c.Year;
    Show();
    // Emptied so that the name of the case before cannot pass for this one if no PDF is offered.
    Printing->OfferedName.clear();
    Window->BPDF->click();
    EXPECT_EQ(Printing->OfferedName, QString::fromUtf8(c.Name));
    // The offered name comes through as the file name with nothing changed but the added ".pdf".
    EXPECT_EQ(ProposedPDFName(Printing->OfferedName, QStringLiteral("Deklaracja VAT-7")),
              QString::fromUtf8(c.Name) + QStringLiteral(".pdf"));
    Window->hide();
  }
}

TEST_P(Vat7WndTest, CancelledPdfStoresNoSigner)
{
  Show();
  Signer()->setText(QStringLiteral("Ewa"));
  // The save reports false, as when the user cancels, and the window must then neither count as
  // printed nor store the signer.
  Printing->PdfWritten = false;
  Window->BPDF->click();
  EXPECT_FALSE(Window->FPrinted);
  EXPECT_EQ(Settings()->Vat7FirstName(), QString());
}

TEST_P(Vat7WndTest, PaperBelowA4AsksTheQuestionsThenRefusesEveryOutput)
{
  // 148 by 210 mm against the 210 by 297 mm of A4. It covers the fixture's printer until the end
  // of this test.
  TFakePrinterScope a5(148, 210, 300);
  Set(TVat7Field::CashRegisterDeducted, 100);
  Show();
  Signer()->setText(QStringLiteral("Ewa"));
  // Yes to whatever is asked, in both rounds, so that the question cannot be what stops the
  // output.
  Boxes.DefaultAnswer = IDYES;
  for (const bool pdf : {false, true}) {
    Boxes.Calls.clear();
    try {
      // Straight to the handler: the application's exception box is no part
      // of this test.
      if (pdf) Window->BPDFClick();
      else Window->BPrintClick();
      // Reached only when the handler returns without throwing. It marks the failure and lets the
      // rest of the round run.
      ADD_FAILURE() << "no paper error";
    } catch (const Exception& error) {
      EXPECT_EQ(error.Message(), QStringLiteral("Aby wydrukować lub zapisać do PDF deklarację podatkową, należy wybrać "
                                                "w ustawieniach drukarki papier o rozmiarze co najmniej A4."));
    }
    // One call shows the order: the question was put and answered before the paper was refused.
    ASSERT_EQ(Boxes.Calls.size(), 1u);
    EXPECT_EQ(Boxes.Calls[0].Text, Question(TVat7Question::CashRegisters));
  }
  EXPECT_TRUE(Printing->Printed.isEmpty());
  EXPECT_TRUE(Printing->Saved.isEmpty());
  EXPECT_FALSE(Window->FPrinted);
  EXPECT_EQ(Settings()->Vat7FirstName(), QString());
}

TEST_P(Vat7WndTest, InputTaxChangeUpdatesThePayablePageAtOnce)
{
  Set(TVat7Field::BasicRateTax, 1000);
  Show();
  TVat7AmountFrame& payable = *Window->PayableTaxFrame;
  EXPECT_EQ(Shown(payable.Edit(Pos(TVat7Derived::TaxPayable))), QStringLiteral("1 000"));
  Window->PGC->setCurrentWidget(Window->TSInputTax);
  QLineEdit* input = Window->InputTaxFrame->Edit(Pos(TVat7Field::OtherAcquisitionsTax));
  ASSERT_NE(input, nullptr);
  input->setFocus();
  // 1000 of output tax less 1250 of input tax is below zero, so the tax payable becomes 0 and the
  // surplus 250. With no refund asked for, all 250 is carried forward. The edit still has the
  // focus here: the other page must not wait for it to be left.
  input->setText(QStringLiteral("1 250"));
  EXPECT_EQ(Shown(payable.Edit(Pos(TVat7Derived::TaxPayable))), QStringLiteral("0"));
  EXPECT_EQ(Shown(payable.Edit(Pos(TVat7Derived::InputTaxSurplus))), QStringLiteral("250"));
  EXPECT_EQ(Shown(payable.Edit(Pos(TVat7Derived::SurplusToCarryForward))), QStringLiteral("250"));
  EXPECT_EQ(Shown(input), QStringLiteral("1 250"));
}

TEST_P(Vat7WndTest, TextThatIsNoAmountRefusesPrintAndPdfNamingThePosition)
{
  Show();
  QLineEdit* input = Window->InputTaxFrame->Edit(Pos(TVat7Field::OtherAcquisitionsTax));
  input->setText(QStringLiteral("12a"));
  for (QPushButton* button : {Window->BPrint, Window->BPDF}) {
    Boxes.Calls.clear();
    // Back to the first page before each button, so that finding the input tax page afterwards
    // proves the refusal itself turned to the faulty edit.
    Window->PGC->setCurrentWidget(Window->TSTaxpayer);
    button->click();
    ASSERT_EQ(Boxes.Calls.size(), 1u);
    EXPECT_TRUE(Boxes.Calls[0].Text.contains(QStringLiteral("\"Podatek naliczony\"")));
    EXPECT_TRUE(Boxes.Calls[0].Text.contains(QStringLiteral("poz. %1").arg(Pos(TVat7Field::OtherAcquisitionsTax))));
    EXPECT_EQ(Window->PGC->currentWidget(), Window->TSInputTax);
  }
  EXPECT_TRUE(Printing->Printed.isEmpty());
  EXPECT_TRUE(Printing->Saved.isEmpty());
}

// A date of filling that is no date refuses the output too, naming the
// field, instead of printing the date the field held before.
TEST_P(Vat7WndTest, DateThatIsNoDateRefusesPrintAndPdfNamingTheField)
{
  Show();
  TTDateFrame* date = Window->OthersFrame->DateFrame;
  Window->PGC->setCurrentWidget(Window->TSOther);
  Window->activateWindow();
  // Typing by keys needs the window active and the edit in focus; without that the test stops
  // here.
  ASSERT_TRUE(QTest::qWaitForWindowActive(Window));
  date->EDate->setFocus();
  // Typed key by key, the text stays as the user has it.
  date->EDate->clear();
  QTest::keyClicks(date->EDate, QStringLiteral("32.13.2019"));
  EXPECT_EQ(date->EDate->text(), QStringLiteral("32.13.2019"));
  for (QPushButton* button : {Window->BPrint, Window->BPDF}) {
    Boxes.Calls.clear();
    // As with the amounts, the refusal has to bring up the page of the faulty field on its own,
    // each time anew.
    Window->PGC->setCurrentWidget(Window->TSTaxpayer);
    button->click();
    ASSERT_EQ(Boxes.Calls.size(), 1u);
    EXPECT_TRUE(Boxes.Calls[0].Text.contains(QStringLiteral("Data wypełnienia"))) << Boxes.Calls[0].Text.toStdString();
    EXPECT_TRUE(Boxes.Calls[0].Text.contains(QStringLiteral("32.13.2019")));
    EXPECT_EQ(Window->PGC->currentWidget(), Window->TSOther);
  }
  EXPECT_TRUE(Printing->Printed.isEmpty());
  EXPECT_TRUE(Printing->Saved.isEmpty());

  // A valid date typed by hand reaches the declaration.
  Window->PGC->setCurrentWidget(Window->TSOther);
  date->EDate->setFocus();
  date->EDate->clear();
  QTest::keyClicks(date->EDate, QStringLiteral("01.05.2019"));
  EXPECT_EQ(date->EDate->text(), QStringLiteral("01.05.2019"));
  // Read while the edit still has the focus, with no button clicked: the typed date is in the
  // declaration as soon as it is complete.
  EXPECT_EQ(Declaration->Vat7Data->FillingDate(), EncodeDate(2019, 5, 1));
}

// Enter in an amount or a signer edit neither closes the window (which would
// drop the declaration) nor prints; Escape closes it.
TEST_P(Vat7WndTest, EnterInAnEditKeepsTheWindowAndEscapeClosesIt)
{
  Show();
  // Comes before the page is chosen, since an activation turns back to the taxpayer page.
  QApplication::setActiveWindow(Window);
  Window->PGC->setCurrentWidget(Window->TSInputTax);
  for (QLineEdit* edit : {Window->InputTaxFrame->Edit(Pos(TVat7Field::OtherAcquisitionsTax)), Signer()}) {
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_TRUE(Window->isVisible());
  }
  EXPECT_TRUE(Printing->Printed.isEmpty());
  EXPECT_TRUE(Boxes.Calls.empty());
  QTest::keyClick(Window, Qt::Key_Escape);
  EXPECT_FALSE(Window->isVisible());
}

TEST_P(Vat7WndTest, EveryActivationShowsTheTaxpayerPage)
{
  Show();
  Window->PGC->setCurrentWidget(Window->TSOther);
  // sendEvent delivers at once and does not take the event over, so it can live on the stack and
  // the page can be checked on the next line.
  QEvent activate(QEvent::WindowActivate);
  QApplication::sendEvent(Window, &activate);
  EXPECT_EQ(Window->PGC->currentWidget(), Window->TSTaxpayer);
}

// Nothing of the declaration is stored: "Zamknij", Escape and the close box
// ask before they drop a taxpayer's name or an amount typed since the
// window was shown, nothing when only the pages were looked through; after
// a printout of what was typed closing asks nothing.
TEST_P(Vat7WndTest, ClosingAsksBeforeDroppingWhatWasTypedSinceTheLastPrintout)
{
  Set(TVat7Field::BasicRateTax, 1000);
  // Each run of the declaration shows one computed anew.
  const auto open = [this]() -> TBaseForm& {
    Set(TVat7Field::OtherAcquisitionsTax, 0);
    Declaration->GetCompany()->LastName = QStringLiteral("Kowalski");
    Show();
    for (int page = 0; page < Window->PGC->count(); ++page) Window->PGC->setCurrentIndex(page);
    Window->PGC->setCurrentIndex(0);
    return *Window;
  };
  const DiscardWalk::TDialogCase cases[] = {
      {"taxpayer", open, "ELastName", "Nowak-Kowalska"},
      // A NIP failing its check digit is told as its field is left, never
      // once the declaration is left without it.
      {"taxpayer NIP", open, "EVatid", "1234567890"},
      {"input tax", open, "TSInputTax", "", "BCancel", nullptr,
       [this](TBaseForm&) {
         Window->PGC->setCurrentWidget(Window->TSInputTax);
         QLineEdit* input = Window->InputTaxFrame->Edit(Pos(TVat7Field::OtherAcquisitionsTax));
         input->setFocus();
         // Without the selection the keys would be added to the text already in the edit instead
         // of replacing it.
         input->selectAll();
         DiscardWalk::KeyClicks(input, QStringLiteral("250"));
       },
       [this](TBaseForm&) { return Shown(Window->PayableTaxFrame->Edit(Pos(TVat7Derived::TaxPayable))); }},
  };
  for (const DiscardWalk::TDialogCase& c : cases) DiscardWalk::ExpectAsksBeforeDropping(Boxes, c);

  Show();
  DiscardWalk::Type(Window->CompanyFrame->ELastName, QStringLiteral("Nowak"));
  Window->BPrint->click();
  // Fatal, because the silent close below means something only after a printout that went through.
  ASSERT_TRUE(Window->FPrinted);
  // Leaves only what closing the window asks to be counted, which must be nothing.
  Boxes.Calls.clear();
  Window->BCancel->click();
  EXPECT_TRUE(Boxes.Calls.empty());
  EXPECT_FALSE(Window->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Vat7, Vat7WndTest, testing::ValuesIn(WndVersions),
                         [](const auto& info) { return std::string(VersionName(info.param.Version)); });

} // namespace
