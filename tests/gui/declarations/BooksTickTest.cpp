// Every dialog that works on chosen books ticks a book with one click on the
// row, its check box or the book's name or year, and enables its button at
// once; the next click unticks it and the button goes grey again. One table over the VAT-7, JPK_VAT, JPK_PKPIR, VAT register and
// annual report dialogs, shown modally over a company whose only book's
// year is not the period's (so no row starts ticked).
#include "foundation/Clock.h"
#include "foundation/MySettings.h"
#include "gui/declarations/NewJpkPkpirWnd.h"
#include "gui/declarations/NewJpkVatWnd.h"
#include "gui/declarations/Vat7CreateWnd.h"
#include "gui/framework/grid/SmartListView.h"
#include "gui/framework/windows/ModalRun.h"
#include "gui/ledger/AnnualReportParamsWnd.h"
#include "gui/ledger/BooksFrame.h"
#include "gui/records/NewVatRegisterWnd.h"
#include "ledger/Book.h"
#include "ledger/Company.h"
#include "tests/foundation/TestSettings.h"
#include "tests/foundation/WindowTestSupport.h"
#include "tests/support/CompanyFixture.h"
#include "tests/support/ModalRuns.h"
#include "tests/support/ScriptedDialogs.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

struct TDialog {
  std::unique_ptr<TBaseForm> Window;
  TBooksFrame* Books = nullptr;
  QPushButton* Go = nullptr;
};

struct TTickCase {
  const char* Name;
  std::function<TDialog(Zkdataspace::TBooksList& selected)> Make;
};

template <class TWnd>
TDialog Made(std::unique_ptr<TWnd> window, QPushButton* TWnd::*go)
{
  TDialog dialog;
  dialog.Books = window->BooksFrame;
  dialog.Go = (*window).*go;
  dialog.Window = std::move(window);
  return dialog;
}

TEST(BooksTickTest, OneClickOnTheRowTicksTheBookAndEnablesTheButton)
{
  const TTickCase cases[] = {
      {"Vat7CreateWnd",
       [](Zkdataspace::TBooksList& selected) {
         auto window = std::make_unique<TVat7CreateWnd>();
         window->FSelectedBooks = &selected;
         return Made(std::move(window), &TVat7CreateWnd::BCreate);
       }},
      {"NewJpkVatWnd",
       [](Zkdataspace::TBooksList& selected) {
         auto window = std::make_unique<TNewJpkVatWnd>();
         window->Initialize();
         window->FSelectedBooks = &selected;
         return Made(std::move(window), &TNewJpkVatWnd::BCreate);
       }},
      {"NewJpkPkpirWnd",
       [](Zkdataspace::TBooksList& selected) {
         auto window = std::make_unique<TNewJpkPkpirWnd>();
         window->FSelectedBooks = &selected;
         return Made(std::move(window), &TNewJpkPkpirWnd::BNext);
       }},
      {"NewVatRegisterWnd",
       [](Zkdataspace::TBooksList&) {
         return Made(std::make_unique<TNewVatRegisterWnd>(), &TNewVatRegisterWnd::BCreate);
       }},
      {"AnnualReportParamsWnd",
       [](Zkdataspace::TBooksList&) {
         auto window = std::make_unique<TAnnualReportParamsWnd>();
         window->Prepare();
         return Made(std::move(window), &TAnnualReportParamsWnd::BOK);
       }},
  };
  TScopedFormatSettings polish{PolishSettings()};
  WindowTest::TBuiltinTexts texts;
  TestSupport::TCompanyFixture company;
  TestSupport::TScriptedMessageBoxes boxes;
  boxes.DefaultAnswer = IDYES;  // a dialog that asks before it drops what was changed
  const TPinnedClock clock{EncodeDate(2017, 7, 10)};
  Zkdataspace::TBook book;
  book.Year = 2016;
  book.VatTaxable = true;
  book.Company->FullName = QStringLiteral("Piekarnia Kłos");
  company.Store().SaveObjectTree(&book);

  for (const TTickCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Zkdataspace::TBooksList selected;
    TDialog dialog = c.Make(selected);
    texts.Translate(dialog.Window.get());
    TestSupport::TScriptedModalRuns runs;
    runs.Actions.push_back([&dialog](TBaseForm& form) {
      QApplication::setActiveWindow(&form);
      TSmartListView* list = dialog.Books->ListView();
      ASSERT_EQ(list->Items()->Count(), 1);
      const auto click = [list](int column) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(0, column)).center());
      };
      const auto ticked = [list] { return list->Items()->Items(0)->Checked(); };
      EXPECT_FALSE(ticked());
      EXPECT_FALSE(dialog.Go->isEnabled());
      for (const int column : {TBooksFrame::CheckColumn, TBooksFrame::CompanyColumn, TBooksFrame::YearColumn}) {
        SCOPED_TRACE(column);
        click(column);
        EXPECT_TRUE(ticked());
        EXPECT_TRUE(dialog.Go->isEnabled());
        click(column);
        EXPECT_FALSE(ticked());
        EXPECT_FALSE(dialog.Go->isEnabled());
      }
      form.reject();
    });
    RunModal(*dialog.Window);
    EXPECT_EQ(runs.Calls.size(), 1u);
  }
}

}  // namespace
