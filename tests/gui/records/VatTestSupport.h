#pragma once
// What the tests of an entry's VAT windows share: the VAT windows made and
// their hooks installed, the built-in texts, Polish number settings, a
// company, scripted message boxes and modal runs, the default VAT rate 23,
// and a VAT-paying book of 2021 with an open March holding one purchase of
// 1000,00 qualified as a domestic sale.
#include "foundation/MySettings.h"
#include "gui/framework/grid/SmartListView.h"
#include "gui/records/ProportionalTaxSettlementWnd.h"
#include "gui/records/VatItemsFrame.h"
#include "gui/records/VatMarkingsWnd.h"
#include "gui/records/VatWindows.h"
#include "ledger/Book.h"
#include "ledger/BookItem.h"
#include "ledger/BookMonth.h"
#include "ledger/LedgerCodes.h"
#include "ledger/VatRecord.h"
#include "tests/foundation/TestSettings.h"
#include "tests/foundation/WindowTestSupport.h"
#include "tests/support/CompanyFixture.h"
#include "tests/support/ModalRuns.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/WindowKit.h"

#include <gtest/gtest.h>

namespace VatTest {

class TVatFixture : public testing::Test {
protected:
  TVatFixture()
  {
    CreateVatWindows();
    Texts.Translate(ProportionalTaxSettlementWnd());
    Texts.Translate(SpecialVatQualificationsWnd());
    Settings()->SetBookItemVatRate(23.0);
    Book.Year = 2021;
    Book.VatTaxable = true;
    March = Book.Months->FindMonth(3);
    March->Status = Zkdataspace::MonthStatus::Open;
    Entry = March->Items->AddNewItem();
    Entry->Account = Zkdataspace::BookAccount::GoodsAcquisition;
    Entry->Amount = Currency(1000);
    Entry->VatRecord->Qualification = Zkdataspace::VatQualification::Domestic;
  }

  // A text with the regional no-break spaces written as plain blanks.
  static QString Plain(const QString& text) { return QString(text).replace(QChar(0xA0), u' '); }
  // Plain, its line breaks written as "\n".
  static QString Flat(const QString& text) { return Plain(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }
  // The texts of the row's four value cells.
  static QStringList RowTexts(const TSmartListItem* row)
  {
    QStringList texts;
    for (int column = 0; column < TVatItemsFrame::ColumnActions; ++column)
      texts << Plain(row->Values(column).AsString());
    return texts;
  }
  // Types into a cell's editor as the user does.
  static void Type(TSmartListItem* row, int column, const QString& text)
  {
    row->Cells(column)->SetEditorText(text);
  }
  // Presses a row button (0: from net, 1: from gross).
  static void Press(TVatItemsFrame& frame, TSmartListItem* row, int button)
  {
    row->Cells(TVatItemsFrame::ColumnActions)->OnUserActionButtonClick(frame.ListView()->UserActions()->Items(button));
  }
  static TSmartListItem* LastRow(TVatItemsFrame& frame)
  {
    TSmartListItems* rows = frame.ListView()->Items();
    return rows->Count() > 0 ? rows->Items(rows->Count() - 1) : nullptr;
  }
  // The texts of the message boxes shown so far.
  QStringList BoxTexts() const
  {
    QStringList texts;
    for (const auto& call : Boxes.Calls) texts << call.Text;
    return texts;
  }

  WindowTest::TBuiltinTexts Texts;
  TScopedFormatSettings Polish{PolishSettings()};
  TestSupport::TCompanyFixture Company;
  TestSupport::TScriptedMessageBoxes Boxes;
  TestSupport::TScriptedModalRuns Runs;
  Zkdataspace::TBook Book;
  Zkdataspace::TBookMonth* March = nullptr;
  Zkdataspace::TBookItem* Entry = nullptr;
};

}  // namespace VatTest
