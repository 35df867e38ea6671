// The program's own windows that take typing ask before Escape, Anuluj,
// Zamknij or the close box drop it, the same way as every editor: the CSV
// window, the companies' name windows, the new company window, the choices
// of the switch between one and several companies and the save-as dialogs
// of the book exports. What a window keeps from one showing
// to the next, or has already stored, is no change.
#include "tests/app/ShellFixture.h"
#include "tests/support/DiscardWalk.h"

#include "app/CsvWnd.h"
#include "app/MultiCompanyWnds.h"
#include "app/SaveBookWnds.h"
#include "ledger/ZkDataExchange.h"
#include "storage/CsvExchange.h"
#include "storage/MultiStorage.h"

#include <QListWidget>
#include <QRadioButton>

namespace ShellTest {
namespace {

using DiscardWalk::TDialogCase;

class AppDiscardTest : public TShellFixture {
protected:
  void SetUp() override
  {
    Start();
    CreateMultiCompanyWindows();
    Csv = std::make_unique<TCsvWnd>();
    Csv->FExchange = Zkdataspace::CustomersCsvExchange();
    Separator = Csv->FExchange->FFieldSeparator;
    for (TBaseForm* window : Windows()) EXPECT_TRUE(VRT_UpdateMe(window));
    Company = std::make_unique<Multistorage::TMultiStorageItem>(&Multistorage::MultiStorage(), QStringLiteral("firma1"));
    Company->SetDescription(QStringLiteral("Firma Nowak"));
  }
  void TearDown() override
  {
    for (TBaseForm* window : Windows()) window->hide();
    EditCompanyWnd->SetItem(nullptr);
    Csv->FExchange->FFieldSeparator = Separator;
    Csv->FExchange->GetItem(0)->SelectAllColumns();
  }
  std::vector<TBaseForm*> Windows()
  {
    return {Csv.get(),
            NewCompanyParamsWnd,
            NewCompanyWnd,
            EditCompanyWnd,
            SingleToMultipleCompaniesWnd,
            MultipleToSingleCompanyWnd,
            &Html,
            &Xls};
  }
  static TBaseForm& Show(TBaseForm& window)
  {
    WindowKit::ShowForTest(window);
    return window;
  }
  static QString FirstColumnTick(TBaseForm& window)
  {
    return QString::number(static_cast<TCsvWnd&>(window).ColumnsList->item(0)->checkState());
  }

  std::unique_ptr<TCsvWnd> Csv;
  char Separator = ',';
  // Not the storage's: only its name is edited here.
  std::unique_ptr<Multistorage::TMultiStorageItem> Company;
  TSaveHtmlBookWnd Html;
  TSaveXlsBookWnd Xls;
};

TEST_F(AppDiscardTest, TypingIsDroppedOnlyAfterTheQuestion)
{
  const std::vector<TDialogCase> windows = {
      {"CsvWnd-separator", [this]() -> TBaseForm& { return Show(*Csv); }, "RBSemicolon", nullptr, "BClose"},
      {"CsvWnd-decimal", [this]() -> TBaseForm& { return Show(*Csv); }, "CBDecimalSeparator", nullptr, "BClose"},
      {"CsvWnd-column", [this]() -> TBaseForm& { return Show(*Csv); }, "ColumnsList", nullptr, "BClose", nullptr,
       [](TBaseForm& w) {
         QListWidget* list = static_cast<TCsvWnd&>(w).ColumnsList;
         list->setFocus();
         list->setCurrentRow(0);
         QTest::keyClick(list, Qt::Key_Space);
       },
       &AppDiscardTest::FirstColumnTick},
      {"NewCompanyParamsWnd",
       []() -> TBaseForm& {
         NewCompanyParamsWnd->SetName(QStringLiteral("Firma"));
         return Show(*NewCompanyParamsWnd);
       },
       "EName", nullptr, "BCancel", "BOK"},
      {"EditCompanyWnd",
       [this]() -> TBaseForm& {
         EditCompanyWnd->SetItem(Company.get());
         return Show(*EditCompanyWnd);
       },
       "EName", nullptr, "BCancel", "BOK"},
      {"NewCompanyWnd",
       []() -> TBaseForm& {
         NewCompanyWnd->SetName(QString());
         NewCompanyWnd->SetImportDirectory(QString());
         NewCompanyWnd->RBCreateEmpty->setChecked(true);  // the choice stays from an earlier use
         return Show(*NewCompanyWnd);
       },
       "EName", nullptr, "BCancel", "BOK"},
      // A choice of the way to switch between one and several companies
      // is dropped only after the question too.
      {"SingleToMultipleCompaniesWnd", []() -> TBaseForm& { return Show(*SingleToMultipleCompaniesWnd); },
       "RBCreateEmpty", nullptr, "BCancel", "BNext"},
      {"MultipleToSingleCompanyWnd", []() -> TBaseForm& { return Show(*MultipleToSingleCompanyWnd); },
       "RBSwitchOnly", nullptr, "BCancel", "BOK"},
      {"SaveHtmlBookWnd",
       [this]() -> TBaseForm& {
         Html.SetFileName(Home.filePath(QStringLiteral("marzec.html")));
         return Show(Html);
       },
       "EPath", nullptr, "BCancel", "BSave"},
      {"SaveXlsBookWnd",
       [this]() -> TBaseForm& {
         Xls.SetFileName(Home.filePath(QStringLiteral("marzec.xls")));
         return Show(Xls);
       },
       "EPath", nullptr, "BCancel", "BSave"},
  };
  DiscardWalk::ExpectAsksBeforeDropping(Boxes, windows);
  EXPECT_EQ(Company->GetDescription(), QStringLiteral("Firma Nowak"));
}

// The CSV window keeps its file, operation and date layout to the next
// showing and writes its settings into the description when it executes:
// none of that is dropped by closing, so closing asks nothing.
TEST_F(AppDiscardTest, WhatTheCsvWindowKeepsOrHasStoredIsNoChange)
{
  Show(*Csv);
  Csv->EFile->setText(Home.filePath(QStringLiteral("kontrahenci.csv")));
  Csv->CBShowFile->setChecked(true);
  Csv->CBOperationType->setCurrentIndex(1);
  Csv->CBOperationTypeSelect();
  Csv->BClose->click();
  EXPECT_TRUE(Boxes.Calls.empty());
  EXPECT_FALSE(Csv->isVisible());

  Show(*Csv);
  EXPECT_EQ(Csv->EFile->text(), Home.filePath(QStringLiteral("kontrahenci.csv")));
  Csv->CBOperationType->setCurrentIndex(0);
  Csv->CBOperationTypeSelect();
  Csv->CBShowFile->setChecked(false);
  Csv->RBSemicolon->click();
  Csv->BExecuteClick();  // the export: its settings are the description's
  ASSERT_FALSE(Boxes.Calls.empty());
  EXPECT_EQ(Csv->FExchange->FFieldSeparator, ';');
  Boxes.Calls.clear();
  QTest::keyClick(Csv.get(), Qt::Key_Escape);
  EXPECT_TRUE(Boxes.Calls.empty());
  EXPECT_FALSE(Csv->isVisible());
}

}  // namespace
}  // namespace ShellTest
