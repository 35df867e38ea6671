// Which imported entries a book holds already: the same document number and
// customer in any month of the book, compared without the blanks around them
// and without regard to letter case.
#include "siblingimport/RyBookedDocuments.h"

#include "ledger/Book.h"
#include "ledger/BookItem.h"
#include "ledger/BookMonth.h"
#include "ledger/Customer.h"
#include "tests/siblingimport/SiblingTestSupport.h"

#include <gtest/gtest.h>

namespace {

using Zkdataspace::TBook;
using Zkdataspace::TBookItem;
using Zkdataspace::TBookItemsList;

// An entry with the number and the customer; an empty customer is an
// undefined one.
TBookItem* Add(TBookItemsList& list, const QString& number, const QString& customer)
{
  TBookItem* entry = list.AddNewItem();
  entry->DocumentSeqNo = number;
  entry->UndefinedCustomer = customer.isEmpty();
  entry->Customer->Name = customer;
  return entry;
}

TEST(RyBookedDocuments, SameNumberAndCustomerAnywhereInTheBook)
{
  SiblingTest::TStartUpFactories factories;
  const struct {
    const char* Case;
    QString BookNumber, BookCustomer;
    QString Number, Customer;
    int Month = 3;
    bool BookedDeleted = false;
    bool VatOnly = false;
    bool Found;
  } cases[] = {
      {"same document", "FV/1/2024", "Hurtownia Ząbek", "FV/1/2024", "Hurtownia Ząbek", 3, false, false, true},
      {"blanks and letter case", " fv/1/2024", "HURTOWNIA ZĄBEK ", "FV/1/2024", "Hurtownia Ząbek", 3, false, false, true},
      {"another month of the book", "FV/1/2024", "Hurtownia Ząbek", "FV/1/2024", "Hurtownia Ząbek", 7, false, false, true},
      {"kept for VAT only", "FV/1/2024", "Hurtownia Ząbek", "FV/1/2024", "Hurtownia Ząbek", 3, false, true, true},
      {"both without a customer", "Sprzedaż 03.2024", "", "Sprzedaż 03.2024", "", 3, false, false, true},
      {"another customer", "FV/1/2024", "Sklep Pod Lipą", "FV/1/2024", "Hurtownia Ząbek", 3, false, false, false},
      {"a customer against none", "FV/1/2024", "", "FV/1/2024", "Hurtownia Ząbek", 3, false, false, false},
      {"another number", "FV/2/2024", "Hurtownia Ząbek", "FV/1/2024", "Hurtownia Ząbek", 3, false, false, false},
      {"no number", "", "Hurtownia Ząbek", " ", "Hurtownia Ząbek", 3, false, false, false},
      {"deleted in the book", "FV/1/2024", "Hurtownia Ząbek", "FV/1/2024", "Hurtownia Ząbek", 3, true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    TBook book;
    TBookItem* there = Add(*book.Months->FindMonth(c.Month)->Items, c.BookNumber, c.BookCustomer);
    there->Deleted = c.BookedDeleted;
    there->Investment = c.VatOnly;
    TBookItemsList imported;
    Add(imported, QStringLiteral("FV/9/2024"), QStringLiteral("Hurtownia Ząbek"));
    TBookItem* entry = Add(imported, c.Number, c.Customer);
    const std::vector<TBookItem*> found = FindBookedDocuments(book, imported);
    EXPECT_EQ(found, c.Found ? std::vector<TBookItem*>{entry} : std::vector<TBookItem*>{});
  }
}

// The entries come back in the list's order; a deleted one is not asked
// about, and the book's own months are not the imported list.
TEST(RyBookedDocuments, InTheListsOrderDeletedLeftOut)
{
  SiblingTest::TStartUpFactories factories;
  TBook book;
  TBookItemsList& march = *book.Months->FindMonth(3)->Items;
  for (const char* number : {"FV 1", "FV 2", "FV 3"}) Add(march, QString::fromLatin1(number), QStringLiteral("Odbiorca"));
  TBookItemsList imported;
  TBookItem* third = Add(imported, QStringLiteral("FV 3"), QStringLiteral("Odbiorca"));
  Add(imported, QStringLiteral("FV 4"), QStringLiteral("Odbiorca"));
  TBookItem* first = Add(imported, QStringLiteral("FV 1"), QStringLiteral("Odbiorca"));
  TBookItem* second = Add(imported, QStringLiteral("FV 2"), QStringLiteral("Odbiorca"));
  second->Deleted = true;
  EXPECT_EQ(FindBookedDocuments(book, imported), (std::vector<TBookItem*>{third, first}));
  EXPECT_EQ(FindBookedDocuments(book, march).size(), 0u) << "a month's list against the other months";
}

}  // namespace
