#pragma once
// A small book of one year for the yearly windows: entries by ledger
// account, stock-takings of each kind, and the store it is kept in.
#include "foundation/DateTime.h"
#include "ledger/Book.h"
#include "ledger/BookItem.h"
#include "ledger/BookMonth.h"
#include "ledger/LedgerCodes.h"

#include <QString>

#include <cstdint>

namespace YearBook {

namespace Account = Zkdataspace::BookAccount;

// An entry of the month (opened if need be) on the day.
inline Zkdataspace::TBookItem* AddEntry(Zkdataspace::TBook& book, int month, int day, std::uint32_t account,
                                        double amount, const QString& description = QStringLiteral("Wpis"))
{
  Zkdataspace::TBookMonth* bookMonth = book.Months->FindMonth(month);
  if (bookMonth->Status != Zkdataspace::MonthStatus::Closed) bookMonth->Status = Zkdataspace::MonthStatus::Open;
  Zkdataspace::TBookItem* entry = bookMonth->Items->AddNewItem();
  entry->EventDate = EncodeDate(static_cast<std::int32_t>(book.Year), month, day);
  entry->EventDescription = description;
  entry->Account = account;
  entry->Amount = Currency(amount);
  return entry;
}

// A stock-taking entry of the kind (0 for none chosen).
inline Zkdataspace::TBookItem* AddStockTaking(Zkdataspace::TBook& book, int month, int day, std::uint32_t kind,
                                              double value, const QString& description)
{
  Zkdataspace::TBookItem* entry = AddEntry(book, month, day, Account::GoodsAcquisition, 0, description);
  entry->StockTaking = true;
  entry->StockTakingType = kind;
  entry->Amount = Currency(value);
  return entry;
}

// Revenue 10 000 (sales 9 000, other 1 000), purchases 4 000, side costs
// 250, wages 1 500 and other expenses 700 over three months of 2024.
inline void AddTrade(Zkdataspace::TBook& book)
{
  AddEntry(book, 1, 10, Account::Sales, 5000);
  AddEntry(book, 1, 12, Account::GoodsAcquisition, 4000);
  AddEntry(book, 2, 3, Account::AcquisitionSideCosts, 250);
  AddEntry(book, 2, 20, Account::Sales, 4000);
  AddEntry(book, 3, 5, Account::OtherRevenues, 1000);
  AddEntry(book, 3, 31, Account::Wages, 1500);
  AddEntry(book, 3, 31, Account::OtherExpenses, 700);
}

}  // namespace YearBook
