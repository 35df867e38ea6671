// The book window's printouts: the paper check, and a month whose entry
// cannot fit on a page refused with a message naming the entry.
#include "printing/BookWndPrintouts.h"

#include "datacore/DataObjectFactory.h"
#include "foundation/DateTime.h"
#include "foundation/FormatSettings.h"
#include "ledger/Book.h"
#include "ledger/BookItem.h"
#include "ledger/BookMonth.h"
#include "ledger/Customer.h"
#include "ledger/LedgerCodes.h"
#include "ledger/ZkDataObjectFactory.h"
#include "platform/Exception.h"
#include "tests/printing/BuiltinTexts.h"
#include "tests/printing/FakePrinterScope.h"
#include "tests/printing/PrintoutTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace Zkdataspace;

TEST(BookWndPrintoutsTest, PaperHoldsA4OnlyFromA4Up)
{
  const struct {
    double Width, Height;
    bool A4;
  } cases[] = {{210, 297, true}, {297, 420, true}, {148, 210, false}};
  for (const auto& c : cases) {
    TFakePrinterScope printer{c.Width, c.Height, 300};
    EXPECT_EQ(TBookWndPrintouts().PaperHoldsA4(), c.A4) << c.Width;
  }
}

TEST(BookWndPrintoutsTest, AnEntryTooTallForAPageIsNamedInTheRefusal)
{
  TFakePrinterScope printer{210, 297, 300};
  TBuiltinTextsScope texts;
  TScopedFormatSettings format{PolishNumbers()};
  RegisterDataObjectFactory(&ZkDataObjectFactory());
  TBook book;
  book.Year = 2019;
  TBookMonth* march = book.Months->FindMonth(3);
  march->Status = MonthStatus::Open;
  TBookItem* entry = march->Items->AddNewItem();
  entry->EventDate = EncodeDate(2019, 3, 7);
  entry->EventDescription = QStringLiteral("Sprzedaż");
  entry->Account = BookAccount::Sales;
  entry->Amount = Currency::FromRaw(1000000);
  entry->Inserted = true;
  book.Months->RenumberAllPositions();

  TBookWndPrintouts printouts;
  QStringList markup;
  printouts.MakeMonthScript(*march, markup);
  EXPECT_FALSE(markup.isEmpty());

  entry->Customer->Address = QStringLiteral("ul. Długa 1\r\n").repeated(200);
  markup.clear();
  try {
    printouts.MakeMonthScript(*march, markup);
    ADD_FAILURE() << "the month was not refused";
  } catch (const Exception& error) {
    EXPECT_TRUE(error.Message().startsWith(QStringLiteral("Wpis nr 1 z dnia 07-03-2019 "))) << error.Message().toStdString();
  }
  EXPECT_TRUE(markup.isEmpty());
}

}  // namespace
