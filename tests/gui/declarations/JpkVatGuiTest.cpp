// The JPK_VAT road through its windows: a new user's file for March 2019 as
// the preview showed it and the published schema accepts; every way back to
// the parameters with the entries kept and a new generation each pass; the
// proposed names; the correction number; a failed write; and a document whose
// required date is missing, which is never saved.
#include "gui/declarations/JpkVatGui.h"
#include "gui/declarations/JpkVatGuiRoad.h"
#include "gui/declarations/NewJpkVatWnd.h"
#include "gui/ledger/BooksFrame.h"
#include "gui/records/TaxationPeriodFrame.h"
#include "platform/AtomicFile.h"
#include "tests/gui/declarations/JpkVatGuiTestSupport.h"
#include "tests/support/FullDisk.h"
#include "tests/support/PeriodYearChecks.h"
#include "xsd/JpkVat3.h"
#include "xsd/XsdAtom.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

namespace {

using namespace JpkRoadTest;
using TestSupport::TScriptedModalRuns;

class JpkVatGuiTest : public TJpkRoadFixture {
protected:
  JpkVatGuiTest() { Texts.Translate(&Wnd); }

  // The parameters as the action finds them, then `change`, then "Utwórz".
  TScriptedModalRuns::TAction Params(std::function<void(TNewJpkVatWnd&)> change)
  {
    return [change](TBaseForm& form) {
      auto& wnd = static_cast<TNewJpkVatWnd&>(form);
      if (change) change(wnd);
      wnd.BCreate->click();
    };
  }
  static void March(TNewJpkVatWnd& wnd) { wnd.TaxationPeriodFrame->CBMonth->setCurrentIndex(2); }
  TScriptedModalRuns::TAction CancelParams()
  {
    return [](TBaseForm& form) { static_cast<TNewJpkVatWnd&>(form).BCancel->click(); };
  }
  bool Run()
  {
    TJpkVatGui driver(Wnd, Report, Preview);
    return driver.Run(nullptr);
  }

  TNewJpkVatWnd Wnd;
};

TEST_F(JpkVatGuiTest, NewUserSavesMarch2019AsThePreviewShowedIt)
{
  ZK_SKIP_WITHOUT_XMLLINT();
  RealisticYear(2019);
  StoreBooks();
  QByteArray shown;
  Runs.Actions.push_back([](TBaseForm& form) {
    auto& wnd = static_cast<TNewJpkVatWnd&>(form);
    EXPECT_EQ(wnd.PageControl->currentWidget(), wnd.TSGeneral);
    EXPECT_EQ(wnd.BooksFrame->GetCheckedCount(), 1);
    March(wnd);
    wnd.PageControl->setCurrentWidget(wnd.TSCompany);
    // The NIP as people write it, typed.
    wnd.EVatid->clear();
    QTest::keyClicks(wnd.EVatid, QStringLiteral("526-025-02-74"));
    EXPECT_EQ(wnd.EVatid->text(), QStringLiteral("526-025-02-74"));
    QTest::keyClicks(wnd.EEmail, QStringLiteral("biuro@kowalski.pl"));
    WindowKit::ExpectNoCutText(wnd);
    WindowKit::ExpectFitsSmallScreen(wnd);
    WindowKit::SaveScreenshot(wnd, QStringLiteral("NewJpkVatWnd-Podatnik"));
    wnd.PageControl->setCurrentWidget(wnd.TSGeneral);
    WindowKit::ExpectNoCutText(wnd);
    WindowKit::SaveScreenshot(wnd);
    wnd.BCreate->click();
  });
  Runs.Actions.push_back(Confirm(&shown));
  AnswerSave(QStringLiteral("marzec.xml"));

  EXPECT_TRUE(Run());
  EXPECT_EQ(WindowsRun(), QStringList({QStringLiteral("NewJpkVatWnd"), QStringLiteral("JpkXmlConfirmWnd")}));
  ASSERT_EQ(Files.Calls.size(), 1u);
  EXPECT_TRUE(Files.Calls[0].Save);
  EXPECT_EQ(Files.Calls[0].FileName, QStringLiteral("JPK_VAT_03_2019.xml"));
  EXPECT_EQ(Files.Calls[0].Filter, QStringLiteral("Dokumenty XML (*.xml)|*.xml|Wszystkie pliki (*.*)|*.*"));
  EXPECT_TRUE(Files.Calls[0].Options.testFlag(TOpenDialog::ofOverwritePrompt));
  EXPECT_TRUE(BoxTexts().isEmpty()) << BoxTexts().join(u'|').toStdString();

  const QByteArray saved = SavedBytes(SavePath(QStringLiteral("marzec.xml")));
  EXPECT_EQ(saved, shown);
  ExpectJpkFileForm(saved);
  EXPECT_TRUE(saved.contains("<NIP>5260250274</NIP>"));
  EXPECT_TRUE(saved.contains("<Email>biuro@kowalski.pl</Email>"));
  EXPECT_TRUE(saved.contains("<DataOd>2019-03-01</DataOd>"));
  EXPECT_TRUE(saved.contains("FV 2/3/2019"));
  const TXmllintResult lint = RunXmllint(JpkVatSchema, SavePath(QStringLiteral("marzec.xml")));
  EXPECT_TRUE(lint.Valid()) << lint.Output.toStdString();
}

// Cancel in the report goes back with the entries kept; the next pass makes a
// new message list, not a longer one. A line in no box of the file is named
// by its document, date, amounts and why, and going on asks first, Enter
// staying in the report.
TEST_F(JpkVatGuiTest, CancelInTheReportKeepsTheEntriesAndTheNextPassStartsAfresh)
{
  Zkdataspace::TBook& book = AddBook(2019);
  Entry(book, 3, 7, Zkdataspace::BookAccount::Sales, 100.00, QStringLiteral("FV 1/2019"), 12.0);
  StoreBooks();
  const QString unplaced = QStringLiteral(
      "FV 1/2019 z 07.03.2019, netto 100,00 zł, VAT 12,00 zł – nie trafia do żadnego pola: stawka 12% przy "
      "sprzedaży krajowej, której formularz za ten okres nie ma");
  std::vector<const QStringList*> lists;
  Runs.Actions.push_back(Params([](TNewJpkVatWnd& wnd) {
    March(wnd);
    wnd.EEmail->setText(QStringLiteral("jan@example.pl"));
  }));
  auto report = [&lists, unplaced](TBaseForm& form) {
    auto& wnd = static_cast<TJpkExecutionReportWnd&>(form);
    lists.push_back(wnd.FMessages);
    ASSERT_NE(wnd.FMessages, nullptr);
    EXPECT_EQ(*wnd.FMessages, QStringList{unplaced});
    EXPECT_TRUE(wnd.BOK->isEnabled());
  };
  Runs.Actions.push_back([report](TBaseForm& form) {
    report(form);
    WindowKit::SaveScreenshot(form, QStringLiteral("JpkExecutionReportWnd-vat"));
    static_cast<TJpkExecutionReportWnd&>(form).BCancel->click();
  });
  Runs.Actions.push_back(Params([](TNewJpkVatWnd& wnd) {
    EXPECT_EQ(wnd.TaxationPeriodFrame->CBMonth->currentIndex(), 2);
    EXPECT_EQ(wnd.EEmail->text(), QStringLiteral("jan@example.pl"));
    EXPECT_EQ(wnd.BooksFrame->GetCheckedCount(), 1);
  }));
  // Going on asks first; Enter (No) stays in the report.
  QStringList asked;
  Runs.Actions.push_back([this, report, &asked](TBaseForm& form) {
    report(form);
    auto& wnd = static_cast<TJpkExecutionReportWnd&>(form);
    Boxes.PressReturn = true;
    wnd.BOK->click();
    Boxes.PressReturn = false;
    EXPECT_TRUE(wnd.isVisible());
    Boxes.Answers.push_back(IDYES);
    wnd.BOK->click();
    EXPECT_FALSE(wnd.isVisible());
    asked = BoxTexts();
  });
  Runs.Actions.push_back(CancelPreview());
  Runs.Actions.push_back(CancelParams());

  TJpkVatGui driver(Wnd, Report, Preview);
  EXPECT_FALSE(driver.Run(nullptr));
  EXPECT_EQ(WindowsRun(), QStringList({QStringLiteral("NewJpkVatWnd"), QStringLiteral("JpkExecutionReportWnd"),
                                       QStringLiteral("NewJpkVatWnd"), QStringLiteral("JpkExecutionReportWnd"),
                                       QStringLiteral("JpkXmlConfirmWnd"), QStringLiteral("NewJpkVatWnd")}));
  EXPECT_TRUE(Files.Calls.empty());

  // The attribute form of the message, from the handler itself.
  JpkVat_v3_0::TJpkVat document;
  document.Initialize();
  TXsdAttribute* attribute = document.GetJPK()->Naglowek->KodFormularza->FindAttribute(QStringLiteral("kodSystemowy"));
  ASSERT_NE(attribute, nullptr);
  bool raise = true;
  driver.ReportInvalidValue(attribute->GetValue(), QStringLiteral("JPK_VAT (9)"), raise);
  EXPECT_FALSE(raise);
  ASSERT_NE(driver.Messages(), nullptr);
  EXPECT_EQ(driver.Messages()->last(), QStringLiteral("Nieprawidłowa lub niedopuszczalna wartość (\"JPK_VAT (9)\") "
                                                       "atrybutu \"kodSystemowy\" pola \"KodFormularza\" struktury JPK."));
  // Each pass's report showed its own one line, not the lines of both.
  EXPECT_EQ(lists.size(), 2u);
  ASSERT_EQ(asked.size(), 2);
  EXPECT_EQ(asked[0], asked[1]);
  EXPECT_TRUE(asked[0].startsWith(QStringLiteral("Kwoty pozycji wymienionych w raporcie"))) << asked[0].toStdString();
  EXPECT_TRUE(asked[0].endsWith(QStringLiteral("Czy mimo to utworzyć plik bez tych kwot?")));
  EXPECT_TRUE(Report.FContinueQuestion.isEmpty()) << "the question was for that showing only";
}

// An e-mail that breaks more than one rule of its type is one line.
TEST_F(JpkVatGuiTest, ARefusedEmailIsReportedOnce)
{
  Entry(AddBook(2019), 3, 7, Zkdataspace::BookAccount::Sales, 100.00, QStringLiteral("FV 1/2019"));
  StoreBooks();
  Runs.Actions.push_back(Params([](TNewJpkVatWnd& wnd) {
    March(wnd);
    wnd.EEmail->setText(QStringLiteral("abc"));
  }));
  QStringList shown;
  Runs.Actions.push_back([&shown](TBaseForm& form) {
    auto& wnd = static_cast<TJpkExecutionReportWnd&>(form);
    if (wnd.FMessages != nullptr) shown = *wnd.FMessages;
    wnd.BCancel->click();
  });
  Runs.Actions.push_back(CancelParams());

  EXPECT_FALSE(Run());
  EXPECT_EQ(shown, QStringList{QStringLiteral(
                       "Nieprawidłowa lub niedopuszczalna wartość (\"abc\") pola \"Email\" struktury JPK.")});
}

// A JPK_VAT(3) file covers one month of January 2018 to September 2020: for
// a quarter, or a month outside those (one before them with what applied
// then), "Utwórz" says so in the window, which
// stays open with the books kept; March 2019 goes on and proposes its name.
TEST_F(JpkVatGuiTest, AFileCoversOneMonthOfTheMonthsItWasSentFor)
{
  Zkdataspace::TBook& book = AddBook(2019);
  Entry(book, 3, 7, Zkdataspace::BookAccount::Sales, 100.00, QStringLiteral("FV 1/2019"));
  StoreBooks();
  const struct {
    bool Quarterly;
    int Year;
    int Index;  // month or quarter, from 0
  } refused[] = {{true, 2019, 0}, {false, 2017, 11}, {false, 2020, 9}, {false, 2026, 2}};
  Runs.Actions.push_back([&refused](TBaseForm& form) {
    auto& wnd = static_cast<TNewJpkVatWnd&>(form);
    TTaxationPeriodFrame& period = *wnd.TaxationPeriodFrame;
    for (const auto& r : refused) {
      (r.Quarterly ? period.RBQuarter : period.RBMonth)->click();
      // The window says so as soon as a quarter is chosen.
      EXPECT_EQ(wnd.LOneMonth->isVisible(), r.Quarterly);
      if (r.Quarterly) {
        WindowKit::ExpectNoCutText(wnd);
        WindowKit::SaveScreenshot(wnd, QStringLiteral("NewJpkVatWnd-quarter"));
      }
      (r.Quarterly ? period.UDYearQ : period.UDYearM)->setValue(r.Year);
      (r.Quarterly ? period.CBQuarter : period.CBMonth)->setCurrentIndex(r.Index);
      wnd.BooksFrame->CheckBooksOfYear(2019);
      wnd.UpdateControls();
      wnd.BCreate->click();
      EXPECT_TRUE(wnd.isVisible()) << r.Year;
      EXPECT_EQ(wnd.BooksFrame->GetCheckedCount(), 1);
    }
    period.UDYearM->setValue(2019);
    March(wnd);
    wnd.BCreate->click();
  });
  Runs.Actions.push_back(Confirm());
  Runs.Actions.push_back(CancelParams());  // after the save dialog was cancelled
  EXPECT_FALSE(Run());
  const QString outside = QStringLiteral("Plik JPK_VAT(3) składano za okresy od 01.2018 do 09.2020 (za okresy od "
                                         "10.2020 zastąpił go plik JPK_V7M albo JPK_V7K). Za okres %1 program go "
                                         "nie utworzy.");
  // Before 2018 the message says what applied then.
  const QString before = QStringLiteral(
      "Program tworzy tylko plik JPK_VAT(3), który składano za okresy od 01.2018 do 09.2020. Za okres 12.2017 go "
      "nie utworzy: wtedy obowiązywały wcześniejsze wersje struktury JPK_VAT, a comiesięczny plik składali tylko "
      "więksi przedsiębiorcy (duzi za okresy od 07.2016, mali i średni od 01.2017). Najmniejsze firmy "
      "(mikroprzedsiębiorcy) składały JPK_VAT dopiero za okresy od 01.2018; wcześniej nie miały tego obowiązku.");
  EXPECT_EQ(BoxTexts(), QStringList({QStringLiteral("Plik JPK_VAT(3) obejmuje jeden miesiąc, także u podatnika "
                                                    "rozliczającego VAT kwartalnie. Wybierz miesiąc i utwórz osobny "
                                                    "plik za każdy miesiąc kwartału."),
                                     before, outside.arg("10.2020"), outside.arg("03.2026"),
                                     // Back from the cancelled save, the period typed before it asks.
                                     Texts.GetText("EDITORMESSAGES", "DiscardPrompt")}));
  EXPECT_EQ(WindowsRun(), QStringList({QStringLiteral("NewJpkVatWnd"), QStringLiteral("JpkXmlConfirmWnd"),
                                       QStringLiteral("NewJpkVatWnd")}));
  ASSERT_EQ(Files.Calls.size(), 1u);
  EXPECT_EQ(Files.Calls[0].FileName, QStringLiteral("JPK_VAT_03_2019.xml"));
}

// A period year typed that is no year of a book is refused by "Utwórz" and
// by Enter, naming it, the window staying open and nothing made.
TEST_F(JpkVatGuiTest, AWrongYearIsRefusedNamingIt)
{
  AddBook(2019);
  StoreBooks();
  Runs.Actions.push_back([this](TBaseForm& form) {
    auto& wnd = static_cast<TNewJpkVatWnd&>(form);
    wnd.BooksFrame->CheckBooksOfYear(2019);
    wnd.UpdateControls();
    PeriodYearChecks::ExpectWrongYearsRefused(wnd, *wnd.TaxationPeriodFrame->UDYearM, *wnd.BCreate, Boxes);
    wnd.BCancel->click();
  });
  EXPECT_FALSE(Run());
  EXPECT_EQ(WindowsRun(), QStringList({QStringLiteral("NewJpkVatWnd")}));
  EXPECT_TRUE(Files.Calls.empty());
}

// With "Korekta" only a whole number of at least 1 lets "Utwórz" go on; the
// number reaches the document.
TEST_F(JpkVatGuiTest, ACorrectionNeedsAWholeNumberOfAtLeastOne)
{
  Entry(AddBook(2019), 3, 7, Zkdataspace::BookAccount::Sales, 100.00, QStringLiteral("FV 1/2019"));
  StoreBooks();
  Wnd.Initialize();
  struct TRow {
    const char* Name;
    bool Correction;
    const char* Text;
    bool CanCreate;
    int Number;
  };
  const TRow rows[] = {{"FirstSubmissionIgnoresTheText", false, "", true, 0},
                       {"Empty", true, "", false, 0},
                       {"DigitsThenLetter", true, "3a", false, 0},
                       {"Zero", true, "0", false, 0},
                       {"Negative", true, "-2", false, 0},
                       {"Offered", true, "3", true, 3},
                       {"BeyondTheOffered", true, "12", true, 12}};
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Name);
    (row.Correction ? Wnd.RBCorrection : Wnd.RBDeclaration)->click();
    Wnd.CBCorrectionNo->setEditText(QString::fromLatin1(row.Text));
    EXPECT_EQ(Wnd.CBCorrectionNo->isEnabled(), row.Correction);
    EXPECT_EQ(Wnd.BCreate->isEnabled(), row.CanCreate);
    if (row.Correction) {
      EXPECT_EQ(Wnd.GetCorrectionNumber(), row.Number);
    }
  }
  Wnd.RBCorrection->click();
  Wnd.CBCorrectionNo->setEditText(QStringLiteral("3a"));
  WindowKit::ShowForTest(Wnd);
  WindowKit::SaveScreenshot(Wnd, QStringLiteral("NewJpkVatWnd-invalid-correction"));
  Wnd.hide();

  QByteArray shown;
  Runs.Actions.push_back(Params([](TNewJpkVatWnd& wnd) {
    March(wnd);
    wnd.CBCorrectionNo->setEditText(QStringLiteral("2"));
  }));
  Runs.Actions.push_back(Confirm(&shown));
  Runs.Actions.push_back(CancelParams());
  EXPECT_FALSE(Run());
  EXPECT_TRUE(shown.contains("<CelZlozenia>2</CelZlozenia>")) << shown.left(600).toStdString();
}

// The taxpayer's fields on "Podatnik": a blank NIP, or no name at all,
// would make a file the schema refuses, so the window refuses at once naming
// the fields; a person without the first or the last name still makes a
// file, and the question before it has No the default (a second Return
// keeps the window).
TEST_F(JpkVatGuiTest, IncompleteTaxpayerDataIsRefusedOrAskedOnTheTaxpayerPage)
{
  AddBook(2019);
  StoreBooks();
  const QString question = Texts.GetText("JPKMESSAGES", "IncompleteTaxpayerPrompt");
  const auto refused = [](const char* fields) {
    return LngTextWithArgs("JPKMESSAGES", "ErrorTaxpayerFieldsMissing", {QString::fromUtf8(fields)});
  };
  const struct {
    const char* Name;
    bool Person;
    const char* FullName;
    const char* FirstName;
    const char* LastName;
    const char* Vatid;
    QString Told;
    const char* Focused;  // the field refused first ("" none)
  } rows[] = {
      {"BlankNip", true, "Usługi Jan Kowalski", "Jan", "Kowalski", "   ", refused("NIP"), "EVatid"},
      {"FirmWithoutName", false, "", "", "", "5260250274", refused("Nazwa"), "EFullName"},
      {"PersonWithoutAnyName", true, "", "", "", "", refused("Imię, Nazwisko, NIP"), "EFirstName"},
      {"PersonWithoutFirstName", true, "Usługi Kowalski", "", "Kowalski", "5260250274", question, ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    Boxes.Calls.clear();
    Runs.Actions.push_back([&](TBaseForm& form) {
      auto& wnd = static_cast<TNewJpkVatWnd&>(form);
      (row.Person ? wnd.RBPerson : wnd.RBPartnership)->click();
      wnd.EFullName->setText(QString::fromUtf8(row.FullName));
      wnd.EFirstName->setText(QString::fromUtf8(row.FirstName));
      wnd.ELastName->setText(QString::fromUtf8(row.LastName));
      wnd.EVatid->setText(QString::fromUtf8(row.Vatid));
      Boxes.PressReturn = true;
      wnd.BCreate->click();
      Boxes.PressReturn = false;
      ASSERT_EQ(BoxTexts(), QStringList{row.Told});
      const int flags = Boxes.Calls[0].Flags;
      if (*row.Focused != 0) {
        EXPECT_EQ(flags & MB_BUTTONMASK, MB_OK);
        EXPECT_EQ(wnd.focusWidget(), wnd.findChild<QWidget*>(QString::fromLatin1(row.Focused)));
      } else {
        EXPECT_EQ(flags, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2);
      }
      EXPECT_EQ(wnd.PageControl->currentWidget(), wnd.TSCompany);
      EXPECT_FALSE(wnd.isHidden());
      Boxes.Answers = {IDYES};
      wnd.BCancel->click();
    });
    EXPECT_FALSE(Run());
  }
}

// Between runs the e-mail of the last file written stays, kept in the
// settings, while the names and the NIP come again from the settings; what
// was typed for a file that was not written (the preview left, the
// parameters dropped with Escape) is not offered again. After a restart (the
// settings read back from their file, a new window) the next file carries
// it.
TEST_F(JpkVatGuiTest, TheEmailOfTheLastFileWrittenStaysAndTheTaxpayerComesFromTheSettings)
{
  Zkdataspace::TBook& book = AddBook(2019);
  Entry(book, 3, 7, Zkdataspace::BookAccount::Sales, 100.00, QStringLiteral("FV 1/2019"));
  StoreBooks();
  Runs.Actions.push_back([](TBaseForm& form) {
    auto& wnd = static_cast<TNewJpkVatWnd&>(form);
    March(wnd);
    wnd.EEmail->setText(QStringLiteral("biuro@kowalski.pl"));
    wnd.BCreate->click();
  });
  Runs.Actions.push_back(Confirm());
  AnswerSave(QStringLiteral("marzec.xml"));
  ASSERT_TRUE(Run());

  Runs.Actions.push_back([](TBaseForm& form) {
    auto& wnd = static_cast<TNewJpkVatWnd&>(form);
    wnd.EEmail->setText(QStringLiteral("jan@example.pl"));
    wnd.EFirstName->setText(QStringLiteral("Janina"));
    wnd.BCreate->click();
  });
  Runs.Actions.push_back([](TBaseForm& form) { form.reject(); });  // the report or the preview
  Runs.Actions.push_back([](TBaseForm& form) {
    auto& wnd = static_cast<TNewJpkVatWnd&>(form);
    EXPECT_EQ(wnd.EFirstName->text(), QStringLiteral("Janina"));
    QTest::keyClick(&wnd, Qt::Key_Escape);
  });
  EXPECT_FALSE(Run());
  EXPECT_EQ(Runs.Calls.back().Window, QStringLiteral("NewJpkVatWnd"));
  EXPECT_EQ(Runs.Calls.back().Result, mrCancel);
  Runs.Actions.push_back([](TBaseForm& form) {
    auto& wnd = static_cast<TNewJpkVatWnd&>(form);
    EXPECT_EQ(wnd.EEmail->text(), QStringLiteral("biuro@kowalski.pl"));
    EXPECT_EQ(wnd.EVatid->text(), QStringLiteral("5260250274"));
    EXPECT_EQ(wnd.EFirstName->text(), QStringLiteral("Jan"));
    wnd.BCancel->click();
  });
  EXPECT_FALSE(Run());
  EXPECT_EQ(Settings()->JpkVatEmail(), QStringLiteral("biuro@kowalski.pl"));

  QByteArray stored;
  Settings()->SaveToStream(stored);
  RecreateSettings();
  Settings()->LoadFromStream(stored);
  TNewJpkVatWnd restarted;
  Texts.Translate(&restarted);
  Runs.Actions.push_back([](TBaseForm& form) {
    auto& wnd = static_cast<TNewJpkVatWnd&>(form);
    EXPECT_EQ(wnd.EEmail->text(), QStringLiteral("biuro@kowalski.pl"));
    March(wnd);
    wnd.BCreate->click();
  });
  QByteArray shown;
  Runs.Actions.push_back(Confirm(&shown));
  AnswerSave(QStringLiteral("marzec-2.xml"));
  TJpkVatGui driver(restarted, Report, Preview);
  EXPECT_TRUE(driver.Run(nullptr));
  EXPECT_TRUE(shown.contains("<Email>biuro@kowalski.pl</Email>")) << shown.toStdString();
}

// A failed write is shown, the parameters come back, and the file already
// there keeps its content.
TEST_F(JpkVatGuiTest, AFailedWriteKeepsTheOldFileAndGoesBack)
{
  Zkdataspace::TBook& book = AddBook(2019);
  Entry(book, 3, 7, Zkdataspace::BookAccount::Sales, 100.00, QStringLiteral("FV 1/2019"));
  StoreBooks();
  const QString path = SavePath(QStringLiteral("JPK_VAT_03_2019.xml"));
  {
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("sent already\r\n");
  }
  // The system refuses the rename that would replace the file; the preview's
  // own file is written before.
  struct TFaultGuard {
    ~TFaultGuard() { Platform::TAtomicFile::SetFaultHook({}); }
  } guard;
  Runs.Actions.push_back(Params(March));
  Runs.Actions.push_back([](TBaseForm& form) {
    Platform::TAtomicFile::SetFaultHook([](Platform::TAtomicStep step, qint64) {
      return step != Platform::TAtomicStep::Rename;
    });
    static_cast<TJpkXmlConfirmWnd&>(form).BConfirm->click();
  });
  AnswerSave(QStringLiteral("JPK_VAT_03_2019.xml"));
  Runs.Actions.push_back([](TBaseForm& form) {
    auto& wnd = static_cast<TNewJpkVatWnd&>(form);
    EXPECT_EQ(wnd.GetPeriodNumber(), 3);
    wnd.BCancel->click();
  });
  EXPECT_FALSE(Run());
  // The failure, then the question of the parameters typed before it.
  ASSERT_EQ(Boxes.Calls.size(), 2u);
  EXPECT_FALSE(Boxes.Calls[0].Text.isEmpty());
  EXPECT_EQ(Boxes.Calls[1].Text, Texts.GetText("EDITORMESSAGES", "DiscardPrompt"));
  EXPECT_EQ(SavedBytes(path), QByteArray("sent already\r\n"));
  EXPECT_EQ(QDir(Folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("JPK_VAT_03_2019.xml")});
}

// A JPK file on a full disk: told with the reason in Polish, the parameters
// come back, and no file is left there.
TEST_F(JpkVatGuiTest, AFileOnAFullDiskIsToldAndLeavesNoFile)
{
  TestSupport::TFullDisk disk;
  SKIP_WITHOUT_FULL_DISK(disk);
  Zkdataspace::TBook& book = AddBook(2019);
  Entry(book, 3, 7, Zkdataspace::BookAccount::Sales, 100.00, QStringLiteral("FV 1/2019"));
  StoreBooks();
  const QString path = disk.FilePath(QStringLiteral("JPK_VAT_03_2019.xml"));
  Runs.Actions.push_back(Params(March));
  Runs.Actions.push_back([](TBaseForm& form) { static_cast<TJpkXmlConfirmWnd&>(form).BConfirm->click(); });
  Files.Answers.push_back(TFileDialogAnswer{{path}, 1});
  Runs.Actions.push_back([](TBaseForm& form) { static_cast<TNewJpkVatWnd&>(form).BCancel->click(); });
  EXPECT_FALSE(Run());
  // The failure, then the question of the parameters typed before it.
  ASSERT_EQ(Boxes.Calls.size(), 2u);
  EXPECT_TRUE(Boxes.Calls[0].Text.startsWith(
      QStringLiteral("Nie zapisano pliku. Komunikat błędu: brak miejsca na dysku dla pliku %1.").arg(path)))
      << Boxes.Calls[0].Text.toStdString();
  EXPECT_EQ(Boxes.Calls[1].Text, Texts.GetText("EDITORMESSAGES", "DiscardPrompt"));
  EXPECT_TRUE(disk.Files().isEmpty()) << disk.Files().join(u' ').toStdString();
}

// A required date the entry lacks is never replaced by the day of
// generation: the report says the file cannot be saved and offers no way on.
TEST_F(JpkVatGuiTest, AMissingInvoiceDateIsReportedAndNothingIsSaved)
{
  Zkdataspace::TBook& book = AddBook(2019);
  Entry(book, 3, 7, Zkdataspace::BookAccount::Sales, 100.00, QStringLiteral("FV 1/2019")).VatRecord->InvoiceDate = 0.0;
  StoreBooks();
  Runs.Actions.push_back(Params(March));
  Runs.Actions.push_back([this](TBaseForm& form) {
    auto& wnd = static_cast<TJpkExecutionReportWnd&>(form);
    ASSERT_NE(wnd.FMessages, nullptr);
    ASSERT_EQ(wnd.FMessages->size(), 2);
    EXPECT_TRUE(wnd.FMessages->at(0).contains(QStringLiteral("pola \"DataWystawienia\"")));
    EXPECT_EQ(wnd.FMessages->at(1), Texts.GetText("JPKMESSAGES", "ErrorDatesMissing"));
    EXPECT_FALSE(wnd.BOK->isEnabled());
    WindowKit::SaveScreenshot(wnd, QStringLiteral("JpkExecutionReportWnd-cannot-save"));
    wnd.BOK->click();
    wnd.BCancel->click();
  });
  Runs.Actions.push_back(CancelParams());
  EXPECT_FALSE(Run());
  EXPECT_EQ(WindowsRun(), QStringList({QStringLiteral("NewJpkVatWnd"), QStringLiteral("JpkExecutionReportWnd"),
                                       QStringLiteral("NewJpkVatWnd")}));
  EXPECT_TRUE(Files.Calls.empty());
  EXPECT_TRUE(Report.BOK->isEnabled());
}

}  // namespace
