// The JPK XML preview: the temporary file holds exactly the bytes the driver
// saves, it is gone after either answer, every document gets a new one, and
// a temporary folder whose path holds "#" and a blank still works.
#include "declarations/JpkVatParams.h"
#include "declarations/Zkjpk.h"
#include "foundation/Clock.h"
#include "foundation/DateTime.h"
#include "gui/declarations/JpkXmlConfirmWnd.h"
#include "gui/framework/windows/ModalRun.h"
#include "ledger/Book.h"
#include "ledger/BookMonth.h"
#include "ledger/Company.h"
#include "ledger/Customer.h"
#include "ledger/LedgerCodes.h"
#include "ledger/VatRecord.h"
#include "tests/ledger/LedgerBookFixture.h"
#include "tests/ledger/LedgerTestSupport.h"
#include "tests/support/ModalRuns.h"
#include "tests/support/TempFolderOverride.h"
#include "tests/support/WindowKit.h"
#include "xsd/JpkVat3.h"
#include "xsd/XsdLines.h"

#include <QDir>
#include <QFile>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace {

using namespace Zkdataspace;
using namespace LedgerTest;
using TestSupport::TScriptedModalRuns;

// Builds a real JPK_VAT document in memory, hands its lines to the confirmation window and
// compares what lands on disk and on screen with what the same lines give when saved directly.
// JpkVatLines supplies the document, and its argument, the sale's document number, tells one
// document from another. The fixture sends temporary files to a folder of its own, so a test can
// count what is left there. Each modal run is answered by an action queued before RunModal, and
// file names are copied out first because the window forgets them once closed.
QByteArray FileBytes(const QString& path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A JPK_VAT of March 2019 for a taxpayer whose name has Polish letters, with
// one sale, written into lines as the driver writes them.
TXsdLines JpkVatLines(const QString& document)
{
  // The pinned clock keeps the run from depending on today's date; it stands at 10 April 2019,
  // after the month reported.
  TPinnedClock clock(EncodeDateTime(2019, 4, 10, 8, 15, 0, 0));
  UseLedgerFactory();
  TBooksList books;
  TCompany company;
  company.VatId = QStringLiteral("5260250274");
  company.FullName = QStringLiteral("Jan Kowalski Usługi Świętokrzyskie");
  TBook* book = books.AddNewItem();
  book->Year = 2019;
  TBookItem& entry = AddEntry(*book->Months->FindMonth(3), BookAccount::Sales, Currency());
  entry.DocumentSeqNo = document;
  // The angle brackets, ampersand and quotes make the writer escape; the first test looks for the
  // escaped form in the shown text.
  entry.Customer->Name = QStringLiteral("Żółta <Gęś> & \"Spółka\"");
  entry.Customer->Address = QStringLiteral("Łódź");
  entry.Customer->VatId = QStringLiteral("9512293374");
  TVatRecord& record = *entry.VatRecord;
  record.Qualification = VatQualification::Domestic;
  // All four dates are 15 March, inside the period 1 to 31 March set below, so the sale belongs to
  // it whichever date decides.
  record.VatDate = EncodeDate(2019, 3, 15);
  record.InvoiceDate = EncodeDate(2019, 3, 15);
  record.ReceptionDate = EncodeDate(2019, 3, 15);
  record.SaleDate = EncodeDate(2019, 3, 15);
  TVatItem* item = record.Items->AddNewItem();
  item->Net = Zl(100);
  item->Rate.SetValue(23.0);
  item->Vat = Zl(23);

  JpkVat_v3_0::TJpkVat jpk;
  jpk.Initialize();
  // Clearing raise lets generation go on when a value is refused, so this small ledger need not
  // fill every field.
  jpk.OnValueError = [](TXsdValue*, const QString&, bool& raise) { raise = false; };
  TJpkVatParams params;
  // The parameters hold addresses of locals, so books, company and jpk must outlive
  // GenerateJpkVat, which fills jpk through Document.
  params.Books = &books;
  params.Company = &company;
  params.DateFrom = EncodeDate(2019, 3, 1);
  params.DateTo = EncodeDate(2019, 3, 31);
  params.SystemName = QStringLiteral("Księga");
  params.Document = &jpk;
  GenerateJpkVat(params);
  TXsdLines lines;
  jpk.GetRoot()->WriteTo(lines);
  return lines;
}

// Members are built in declaration order and destroyed in reverse: the window comes after the
// override is in place and goes before the override and the folder do.
class JpkXmlConfirmWndTest : public testing::Test {
protected:
  // The comma expression creates the folder before the override receives its path; Temp is already
  // set because it is declared earlier.
  JpkXmlConfirmWndTest()
      : Temp(QDir(Dir.path()).filePath(QStringLiteral("jpk #1 podgląd"))),
        Override((QDir().mkpath(Temp), Temp))
  {
  }
  // Hidden files are listed too, so a leftover cannot escape the count by its name.
  QStringList TempFiles() const { return QDir(Temp).entryList(QDir::Files | QDir::Hidden); }

  QTemporaryDir Dir;
  QString Temp;
  TTempFolderOverride Override;
  TJpkXmlConfirmWnd Wnd;
};

TEST_F(JpkXmlConfirmWndTest, ShowsTheBytesTheDriverSavesAndRemovesThemOnConfirm)
{
  const TXsdLines lines = JpkVatLines(QStringLiteral("FV 1/03/2019"));
  Wnd.ShowDocument(lines);
  const QString shown = Wnd.TempFileName();
  ASSERT_TRUE(QFile::exists(shown));
  EXPECT_EQ(QFileInfo(shown).absolutePath(), QFileInfo(Temp).absoluteFilePath());
  // fromLocalFile encodes the "#" of the folder name; a URL pasted together from text would take
  // the rest as a fragment.
  EXPECT_EQ(Wnd.GetURL(), QUrl::fromLocalFile(shown));
  EXPECT_EQ(QFile::permissions(shown) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());

  // Saved beside the temporary folder, not in it, so that TempFiles() can still be empty at the
  // end.
  const QString saved = QDir(Dir.path()).filePath(QStringLiteral("JPK_VAT_03_2019.xml"));
  lines.SaveToFile(saved);
  const QByteArray bytes = FileBytes(shown);
  EXPECT_EQ(bytes, FileBytes(saved));
  // These are the UTF-8 bytes of "ł", "Ś" and "ę", spelled out so the check does not rest on a
  // decoder.
  EXPECT_TRUE(bytes.contains("Us\xc5\x82ugi \xc5\x9awi\xc4\x99tokrzyskie"));
  EXPECT_TRUE(bytes.contains("\r\n"));
  EXPECT_FALSE(bytes.startsWith("\xef\xbb\xbf"));
  EXPECT_EQ(Wnd.Browser->editTriggers(), QAbstractItemView::NoEditTriggers);
  EXPECT_TRUE(Wnd.ShownText().contains(QStringLiteral("Usługi Świętokrzyskie")));
  EXPECT_TRUE(Wnd.ShownText().contains(QStringLiteral("&lt;Gęś&gt; &amp;")));

  TScriptedModalRuns runs;
  runs.Actions.push_back([](TBaseForm& form) {
    WindowKit::ExpectNoCutText(form);
    WindowKit::ExpectFitsSmallScreen(form);
    WindowKit::SaveScreenshot(form);
    QTest::mouseClick(static_cast<TJpkXmlConfirmWnd&>(form).BConfirm, Qt::LeftButton);
  });
  EXPECT_EQ(RunModal(Wnd), mrOk);
  EXPECT_FALSE(QFile::exists(shown));
  EXPECT_TRUE(Wnd.TempFileName().isEmpty());
  EXPECT_TRUE(TempFiles().isEmpty());
}

TEST_F(JpkXmlConfirmWndTest, ReturnOnTheOpenedWindowConfirmsAndEscapeCancels)
{
  const TXsdLines lines = JpkVatLines(QStringLiteral("FV 1/03/2019"));
  for (const auto& [key, result] : {std::pair{Qt::Key_Return, mrOk}, std::pair{Qt::Key_Escape, mrCancel}}) {
    SCOPED_TRACE(key);
    Wnd.ShowDocument(lines);
    TScriptedModalRuns runs;
    runs.Actions.push_back([key](TBaseForm& form) {
      // Focus must already be on the confirm button, since the key goes to the focused widget, as
      // it would for a user.
      EXPECT_EQ(form.focusWidget(), static_cast<TJpkXmlConfirmWnd&>(form).BConfirm);
      QTest::keyClick(form.focusWidget() != nullptr ? form.focusWidget() : &form, key);
    });
    EXPECT_EQ(RunModal(Wnd), result);
  }
}

TEST_F(JpkXmlConfirmWndTest, EveryDocumentGetsANewFileAndNoneIsLeft)
{
  TScriptedModalRuns runs;
  Wnd.ShowDocument(JpkVatLines(QStringLiteral("FV 1")));
  const QString first = Wnd.TempFileName();
  runs.Actions.push_back([](TBaseForm& form) { QTest::keyClick(&form, Qt::Key_Escape); });
  EXPECT_EQ(RunModal(Wnd), mrCancel);
  EXPECT_FALSE(QFile::exists(first));

  Wnd.ShowDocument(JpkVatLines(QStringLiteral("FV 2")));
  const QString second = Wnd.TempFileName();
  EXPECT_NE(second, first);
  EXPECT_TRUE(FileBytes(second).contains("FV 2"));
  // A document shown again without closing replaces the earlier file.
  Wnd.ShowDocument(JpkVatLines(QStringLiteral("FV 3")));
  EXPECT_FALSE(QFile::exists(second));
  EXPECT_EQ(TempFiles().size(), 1);
  runs.Actions.push_back(
      [](TBaseForm& form) { QTest::mouseClick(static_cast<TJpkXmlConfirmWnd&>(form).BCancel, Qt::LeftButton); });
  EXPECT_EQ(RunModal(Wnd), mrCancel);
  EXPECT_TRUE(TempFiles().isEmpty());
}

TEST_F(JpkXmlConfirmWndTest, DestroyingTheWindowRemovesAFileStillShown)
{
  QString shown;
  {
    // A window of its own, never run modally, so that leaving the block leaves only the destructor
    // to remove the file.
    TJpkXmlConfirmWnd wnd;
    wnd.ShowDocument(JpkVatLines(QStringLiteral("FV 9")));
    shown = wnd.TempFileName();
    ASSERT_TRUE(QFile::exists(shown));
  }
  EXPECT_FALSE(QFile::exists(shown));
}

} // namespace
