// The import window: the period of the chosen month, the document kinds and
// the answers it gives, what it enables, what it keeps between showings,
// and the sibling program's companies read from its own index.
#include "gui/siblingimport/RyConversionWnd.h"
#include "gui/ledger/VatRecordFrames.h"

#include "foundation/DateTime.h"
#include "foundation/MySettings.h"
#include "gui/ledger/BookAccountFrame.h"
#include "ledger/Book.h"
#include "ledger/BookMonth.h"
#include "ledger/LedgerCodes.h"
#include "gui/siblingimport/RyCompaniesFrame.h"
#include "gui/siblingimport/RySettingsWnd.h"
#include "gui/siblingimport/SettingsPageRy.h"
#include "siblingimport/RyToZkConverter.h"
#include "tests/foundation/WindowTestSupport.h"
#include "tests/support/CompanyFixture.h"
#include "tests/support/DiscardWalk.h"
#include "tests/support/ModalRuns.h"
#include "tests/support/PeriodYearChecks.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/WindowKit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

namespace VQ = Zkdataspace::VatQualification;
namespace BA = Zkdataspace::BookAccount;

// Each call writes a whole file, replacing what was there. A failed ASSERT leaves only this
// helper, as gtest's fatal checks return from the function they stand in, so the calling test
// would run on.
void WriteFile(const QString& path, const QByteArray& content)
{
  // QFile::open creates a missing file but no missing folder, so the parent path is made first.
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(content);
}

// The members, Window included, are built before the constructor body redirects the data folder
// and clears the settings. Tests therefore rely on Show, which reads the companies again, and not
// on what the window found when it was built.
class RyConversionWndTest : public testing::Test {
protected:
  RyConversionWndTest()
  {
    // The common data folder, under which the sibling program keeps its
    // company folders, and its program folder.
    FOldDataHome = qgetenv("XDG_DATA_HOME");
    // Root() is expected to resolve under this temporary folder, so the tests see only the company
    // folders they write themselves.
    qputenv("XDG_DATA_HOME", QFile::encodeName(Folder.filePath(QStringLiteral("share"))));
    ProgramFolder = Folder.filePath(QStringLiteral("program"));
    QDir().mkpath(ProgramFolder);
    // The settings outlive a single test, so the folder and the kinds are cleared here and again
    // in the destructor. Otherwise one test's choices would tick boxes or list companies in the
    // next.
    Settings()->SetRyDirectory(QString());
    Settings()->SetRyDocumentKinds(0);
    // A leap year, which the test of the February period relies on.
    Book.Year = 2024;
    Book.VatTaxable = true;
    Texts.Translate(&Window);
  }
  ~RyConversionWndTest() override
  {
    qputenv("XDG_DATA_HOME", FOldDataHome);
    Settings()->SetRyDirectory(QString());
    Settings()->SetRyDocumentKinds(0);
  }

  // Shows the window for the month as the import command does.
  void Show(int month)
  {
    // The companies and the month are both set before the window appears, because the showing
    // takes its period from FMonth and Book.Year. A month assigned afterwards would miss that
    // step.
    Window.ReloadCompanies();
    Window.FMonth = Book.Months->FindMonth(month);
    WindowKit::ShowForTest(Window);
  }
  // The click lands 6 pixels from the left edge, on the box itself. The middle of a check box
  // stretched wider than its text may lie outside the area that reacts to the mouse.
  void Click(QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2)); }
  static QString Root() { return TRyCompaniesFrame::SiblingDataRoot(); }

  QTemporaryDir Folder;
  QByteArray FOldDataHome;
  QString ProgramFolder;
  WindowTest::TBuiltinTexts Texts;
  TestSupport::TCompanyFixture Company;
  TestSupport::TScriptedMessageBoxes Boxes;
  Zkdataspace::TBook Book;
  // Declared last and so destroyed first: FMonth points into Book, which has to outlive the
  // window.
  TRyConversionWnd Window;
};

TEST_F(RyConversionWndTest, GivesThePeriodOfTheMonthShownAndTheTickedKinds)
{
  Show(2);
  EXPECT_EQ(Window.GetDateFrom(), EncodeDate(2024, 2, 1));
  // February of 2024 has 29 days, so an end date fixed at 28 would fail here.
  EXPECT_EQ(Window.GetDateTo(), EncodeDate(2024, 2, 29));
  EXPECT_EQ(Window.GetDocumentKinds(), 0u);
  for (QCheckBox* box : {Window.CBVat, Window.CBRR, Window.CBCrt, Window.CBInternal, Window.CBDaily}) box->setChecked(true);
  // Kind n is bit n of the mask: kinds 1, 3, 5, 8 and 10 give 2 + 8 + 32 + 256 + 1024 = 1322.
  EXPECT_EQ(Window.GetDocumentKinds(), (1u << 1) | (1u << 3) | (1u << 5) | (1u << 8) | (1u << 10));
  // The two method lists number their rows differently. Row 0 of the VAT list is method 2, while
  // row 0 of the ledger list is method 1 and its row 1 is method 2.
  Window.CBVatBookingMethod->setCurrentIndex(0);
  EXPECT_EQ(Window.GetVatBookingMethod(), 2);
  EXPECT_EQ(Window.GetPkpirBookingMethod(), 1);
  Window.CBPkpirBookingMethod->setCurrentIndex(1);
  EXPECT_EQ(Window.GetPkpirBookingMethod(), 2);
}

TEST_F(RyConversionWndTest, NextNeedsAKindAndABookTheBookCanTake)
{
  // Set before the showing, since it is the showing that clears the VAT box for a book without VAT
  // records.
  Book.VatTaxable = false;
  Show(3);
  EXPECT_FALSE(Window.CBBookIntoVat->isChecked());
  EXPECT_FALSE(Window.CBBookIntoVat->isEnabled());
  EXPECT_FALSE(Window.CBVatBookingMethod->isEnabled());
  EXPECT_FALSE(Window.BNext->isEnabled());
  // Greyed, "Dalej" says why: in a line above the buttons and in its tooltip.
  const auto expectReason = [this](const char* key) {
    const QString reason = key != nullptr ? Texts.GetText("RYCONVERSIONWNDMESSAGES", key) : QString();
    EXPECT_EQ(Window.LDisabledReason->isVisible(), key != nullptr) << key;
    if (key != nullptr) {
      EXPECT_EQ(Window.LDisabledReason->text(), reason);
    }
    EXPECT_EQ(Window.BNext->toolTip(), reason);
    EXPECT_EQ(Window.BNext->isEnabled(), key == nullptr);
  };
  expectReason("ReasonNoKind");
  EXPECT_TRUE(Window.LDisabledReason->text().contains(QString::fromUtf8("rodzaj dokumentów")));
  WindowKit::SaveScreenshot(Window, QStringLiteral("RyConversionWnd-NextGreyed"));

  Window.PageControl->setCurrentWidget(Window.TSConversion);
  // Lets the layout of the page just brought up settle, so that the position measured next is the
  // final one. It is taken while the reason line is still visible.
  QApplication::processEvents();
  const QPoint placeOfBox = Window.CBRR->mapTo(&Window, QPoint());
  Click(Window.CBInternal);
  expectReason(nullptr);
  // The line's place stays: nothing moves from under the mouse.
  QApplication::processEvents();
  EXPECT_EQ(Window.CBRR->mapTo(&Window, QPoint()), placeOfBox);
  Window.PageControl->setCurrentWidget(Window.TSSource);
  EXPECT_TRUE(Window.BNext->isEnabled());
  EXPECT_TRUE(Window.InternalAccountFrame->isEnabled());
  // Internal documents are ticked, so their ledger column can be chosen, but their VAT
  // qualification stays greyed while the book has no VAT records. No sales kind is ticked, so the
  // sales column is greyed as well.
  EXPECT_FALSE(Window.InternalVatQualificationFrame->isEnabled());
  EXPECT_FALSE(Window.GeneralSalesAccountFrame->isEnabled());

  // Only VAT chosen, and the book keeps no VAT records.
  Window.CBBookIntoVat->setChecked(true);
  // The ledger box was ticked until now, which is why the button was enabled above; this click
  // unticks it.
  Click(Window.CBBookIntoPkpir);
  EXPECT_FALSE(Window.CBPkpirBookingMethod->isEnabled());
  expectReason("ReasonNoLedger");

  Book.VatTaxable = true;
  // Changing a field of the book sends no signal to the window, so the controls are refreshed by
  // hand.
  Window.UpdateControls();
  expectReason(nullptr);
  // With both destinations unticked the reason is a different one: no book is chosen at all,
  // rather than one this book lacks.
  Window.CBBookIntoVat->setChecked(false);
  Window.UpdateControls();
  expectReason("ReasonNoBook");
  Window.CBBookIntoVat->setChecked(true);
  Window.UpdateControls();
  EXPECT_TRUE(Window.BNext->isEnabled());
  EXPECT_TRUE(Window.InternalVatQualificationFrame->isEnabled());
}

TEST_F(RyConversionWndTest, KeepsTheUsersChoicesButTakesTheMonthAnew)
{
  Show(5);
  EXPECT_EQ(Window.GetGeneralSalesAccount(), Settings()->BookItemSalesAccount());
  EXPECT_EQ(Window.GetICVatQualification(), VQ::IntraCommunitySupply);
  EXPECT_EQ(Window.GetExportVatQualification(), VQ::Export);
  // Internal invoices are VAT records only until the user picks a column.
  EXPECT_EQ(Window.GetInternalAccount(), RyNoLedgerColumn);
  EXPECT_EQ(Window.InternalAccountFrame->CBBookAccount->currentText(),
            QString::fromUtf8("tylko rejestr VAT (bez KPiR)"));
  EXPECT_EQ(Window.GetInternalVatQualification(), VQ::ImportOfServices);
  EXPECT_EQ(Window.GetRRAccount(), BA::GoodsAcquisition);
  EXPECT_EQ(Window.GetRRVatQualification(), VQ::OtherAcquisitions);

  Window.RRAccountFrame->SetBookAccount(BA::OtherExpenses);
  Window.InternalAccountFrame->SetBookAccount(BA::OtherExpenses);
  Window.ExportVatQualificationFrame->SetQualification(VQ::Abroad);
  Window.CBReceipt->setChecked(true);
  // January 2020 is entered as a period to be dropped, unlike the columns, the qualification and
  // the kind changed just before, which have to survive.
  Window.CBMonth->setCurrentIndex(0);
  Window.EYearM->setValue(2020);
  Window.hide();

  Book.Year = 2025;
  Show(9);
  EXPECT_EQ(Window.GetRRAccount(), BA::OtherExpenses);
  EXPECT_EQ(Window.GetInternalAccount(), BA::OtherExpenses);
  EXPECT_EQ(Window.GetExportVatQualification(), VQ::Abroad);
  EXPECT_TRUE(Window.CBReceipt->isChecked());
  // Both parts of the date come from the new showing: September from the month passed, 2025 from
  // the book, and nothing from the January 2020 entered earlier.
  EXPECT_EQ(Window.GetDateFrom(), EncodeDate(2025, 9, 1));
  EXPECT_EQ(Window.PageControl->currentWidget(), Window.TSSource);
}

// A new window (the program started anew) ticks the kinds last imported,
// kept in the settings; later showings keep what the user ticks.
TEST_F(RyConversionWndTest, StartsWithTheKindsLastImported)
{
  // Written after the window was built but before its first showing, so the ticks can only come
  // from the showing.
  Settings()->SetRyDocumentKinds(RyDocumentKindBit(1) | RyDocumentKindBit(3) | RyDocumentKindBit(9));
  Show(3);
  for (QCheckBox* box : {Window.CBVat, Window.CBRR, Window.CBMargin}) EXPECT_TRUE(box->isChecked()) << box->objectName().toStdString();
  for (QCheckBox* box : {Window.CBVatMP, Window.CBCrt, Window.CBReceipt, Window.CBInternal, Window.CBDaily})
    EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
  EXPECT_TRUE(Window.BNext->isEnabled());
  EXPECT_FALSE(Window.LDisabledReason->isVisible());
  Click(Window.CBRR);
  Window.hide();
  Show(3);
  EXPECT_FALSE(Window.CBRR->isChecked());
  // The settings still hold kind 3, yet the second showing does not tick it again: the mask is 2 +
  // 512 = 514, not 522.
  EXPECT_EQ(Window.GetDocumentKinds(), RyDocumentKindBit(1) | RyDocumentKindBit(9));
}

// Looking for the sibling program's companies makes no folder of its own.
TEST_F(RyConversionWndTest, ReadingTheCompaniesMakesNoSiblingFolder)
{
  Settings()->SetRyDirectory(ProgramFolder);
  // Checked beforehand, or the same check after the showing would prove nothing.
  ASSERT_FALSE(QFileInfo::exists(Root()));
  Show(1);
  EXPECT_FALSE(QFileInfo::exists(Root()));
  // The single row stands for the program folder itself, offered even though that folder holds no
  // index file.
  ASSERT_EQ(Window.RyCompaniesFrame->CBCompany->count(), 1);
  EXPECT_EQ(QDir(Window.GetCompanyDirectory()), QDir(ProgramFolder));
}

TEST_F(RyConversionWndTest, WithoutASiblingFolderNextReportsIt)
{
  Show(1);
  EXPECT_FALSE(Window.RyCompaniesFrame->CBCompany->isEnabled());
  EXPECT_EQ(Window.RyCompaniesFrame->CBCompany->count(), 0);
  // A kind has to be ticked, or the button would be greyed and the click would do nothing. The
  // other page is then brought up so that the return to the source page can be seen.
  Click(Window.CBVat);
  Window.PageControl->setCurrentWidget(Window.TSConversion);
  QTest::mouseClick(Window.BNext, Qt::LeftButton);
  // An ASSERT, because the next line indexes the first call.
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_TRUE(Boxes.Calls[0].Text.startsWith(QString::fromUtf8("Aby zamimportować dane z programu")));
  EXPECT_TRUE(Window.isVisible());
  EXPECT_EQ(Window.PageControl->currentWidget(), Window.TSSource);
}

// A year typed that is no year of a book is refused by "Dalej >>" and by
// Enter, naming it, on the source page brought up, the window open.
TEST_F(RyConversionWndTest, AWrongYearIsRefusedNamingIt)
{
  Show(4);
  // Key presses such as Enter depend on focus, and focus needs an active window.
  QApplication::setActiveWindow(&Window);
  Click(Window.CBVat);
  EXPECT_EQ(Window.EYearM->text(), QStringLiteral("2024"));
  PeriodYearChecks::ExpectWrongYearsRefused(Window, *Window.EYearM, *Window.BNext, Boxes);
  Window.PageControl->setCurrentWidget(Window.TSConversion);
  Window.BNext->click();
  EXPECT_EQ(Window.PageControl->currentWidget(), Window.TSSource);
  // After the refusals the period still starts in the month and year the window was shown with.
  EXPECT_EQ(Window.GetDateFrom(), EncodeDate(2024, 4, 1));
}

TEST_F(RyConversionWndTest, ListsTheSiblingCompaniesFromItsOwnIndex)
{
  WriteFile(Root() + QStringLiteral("/001/info"), QByteArray("[INFO]\nDescription=Kwiaciarnia Róża\n"));
  // The folder names need not be consecutive: 002 is absent and both companies are still listed.
  WriteFile(Root() + QStringLiteral("/003/info"), QByteArray("[INFO]\nDescription=Hurtownia Bukiet\n"));
  Settings()->SetRyDirectory(ProgramFolder);

  // Single-company mode: the program folder's own data.
  WriteFile(ProgramFolder + QStringLiteral("/multistorage.info"), QByteArray("[INFO]\nMode=1\nSelectedItem=003\n"));
  Show(1);
  QComboBox* companies = Window.RyCompaniesFrame->CBCompany;
  EXPECT_TRUE(companies->isEnabled());
  ASSERT_EQ(companies->count(), 3);
  EXPECT_EQ(companies->itemText(0), QString::fromUtf8("Domyślna (tryb pojedynczej firmy)"));
  EXPECT_EQ(companies->itemText(1), QString::fromUtf8("Kwiaciarnia Róża"));
  EXPECT_EQ(companies->currentIndex(), 0);
  EXPECT_EQ(QDir(Window.GetCompanyDirectory()), QDir(ProgramFolder));

  // Several companies: the index's selected one.
  WriteFile(ProgramFolder + QStringLiteral("/multistorage.info"), QByteArray("[INFO]\nMode=2\nSelectedItem=003\n"));
  Window.hide();
  Show(1);
  EXPECT_EQ(companies->currentText(), QStringLiteral("Hurtownia Bukiet"));
  EXPECT_EQ(Window.GetCompanyDirectory(), Root() + QStringLiteral("/003"));

  Click(Window.CBVat);
  QTest::mouseClick(Window.BNext, Qt::LeftButton);
  EXPECT_TRUE(Boxes.Calls.empty());
  // With a company folder and a kind chosen, the same button that reported a problem without a
  // folder now accepts the window, with no message.
  EXPECT_EQ(Window.result(), mrOk);
}

TEST_F(RyConversionWndTest, PicturesOfBothPages)
{
  Show(4);
  WindowKit::ExpectFitsSmallScreen(Window);
  WindowKit::ExpectNoCutText(Window);
  WindowKit::SaveScreenshot(Window, QStringLiteral("RyConversionWnd-Source"));
  Window.PageControl->setCurrentWidget(Window.TSConversion);
  Click(Window.CBVat);
  Click(Window.CBRR);
  // Looked for again with the second page up and two kinds ticked, a state the first check did not
  // cover.
  WindowKit::ExpectNoCutText(Window);
  WindowKit::SaveScreenshot(Window, QStringLiteral("RyConversionWnd-Conversion"));
  WindowTest::ExpectKeysNameComponents(Window, "RYCONVERSIONWND");
}

// The companies read anew after the sibling program's folder was set in
// "Ustawienia..." are no typing: leaving asks nothing for them, but still
// asks for what the user chose before.
TEST_F(RyConversionWndTest, CompaniesReadAfterTheSettingsAreNoChange)
{
  WriteFile(Root() + QStringLiteral("/001/info"), QByteArray("[INFO]\nDescription=Kwiaciarnia Róża\n"));
  WriteFile(ProgramFolder + QStringLiteral("/multistorage.info"), QByteArray("[INFO]\nMode=2\nSelectedItem=001\n"));
  TRySettingsWnd settings;
  Texts.Translate(&settings);
  settings.SetPage(new TSettingsPageRy());
  Window.SetSettingsWnd(&settings);
  // Both passes use the same window. The first expects no question on leaving, the second exactly
  // one, so a window that never asked would fail too.
  for (const bool chosenBefore : {false, true}) {
    SCOPED_TRACE(chosenBefore ? "a month chosen before" : "nothing chosen before");
    // Emptied again for each pass, so that the company list starts with no rows and its filling
    // after the settings window is a real change.
    Settings()->SetRyDirectory(QString());
    Show(3);
    ASSERT_EQ(Window.RyCompaniesFrame->CBCompany->count(), 0);
    if (chosenBefore) DiscardWalk::Type(Window.CBMonth, QString());
    TestSupport::TScriptedModalRuns runs;
    // Queued before the button is clicked, because the click returns only once the settings window
    // has been dealt with.
    runs.Actions.push_back([this](TBaseForm& form) {
      auto* folder = form.findChild<QLineEdit*>(QStringLiteral("ERyDirectory"));
      ASSERT_NE(folder, nullptr);
      DiscardWalk::Type(folder, ProgramFolder);
      form.findChild<QPushButton*>(QStringLiteral("BOK"))->click();
    });
    Window.BSettings->click();
    EXPECT_EQ(Window.RyCompaniesFrame->CBCompany->currentText(), QString::fromUtf8("Kwiaciarnia Róża"));
    // Cleared so that only questions raised by Escape are counted. The Yes lets the window close
    // in the pass that asks; the other pass leaves it unused.
    Boxes.Calls.clear();
    Boxes.Answers = {IDYES};
    QTest::keyClick(&Window, Qt::Key_Escape);
    EXPECT_EQ(Boxes.Calls.size(), chosenBefore ? 1u : 0u);
    EXPECT_FALSE(Window.isVisible());
  }
  // The settings window is local to this test and is destroyed before the fixture's Window, which
  // must not keep a pointer to it.
  Window.SetSettingsWnd(nullptr);
}

}  // namespace
