// Which imported entries a book holds already: the same document number,
// customer and side in any month of the book, compared without the blanks
// around them and without regard to letter case.
#include "siblingimport/RyBookedDocuments.h"

#include "ledger/Book.h"
#include "ledger/BookItem.h"
#include "ledger/BookMonth.h"
#include "ledger/Customer.h"
#include "ledger/LedgerCodes.h"
#include "ledger/VatRecord.h"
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

// A document is the one in the book only on the same side: a purchase
// invoice numbered like one of the user's sales to the same firm is another
// document. The side is the entry's ledger column, or for an entry in none
// (a VAT record only) its VAT qualification.
TEST(RyBookedDocuments, TheSameSideOnly)
{
  SiblingTest::TStartUpFactories factories;
  namespace Account = Zkdataspace::BookAccount;
  namespace Vat = Zkdataspace::VatQualification;
  constexpr std::uint32_t NoColumn = 0;
  const struct {
    const char* Case;
    std::uint32_t BookAccount, BookQualification;
    std::uint32_t Account, Qualification;
    bool Found;
  } cases[] = {
      {"sale and sale", Account::Sales, Vat::Domestic, Account::Sales, Vat::Domestic, true},
      {"sale and other revenue", Account::OtherRevenues, 0, Account::Sales, 0, true},
      {"purchase and purchase", Account::GoodsAcquisition, 0, Account::OtherExpenses, 0, true},
      {"sale and purchase", Account::Sales, Vat::Domestic, Account::GoodsAcquisition, Vat::Domestic, false},
      {"purchase and sale", Account::OtherExpenses, 0, Account::Sales, 0, false},
      {"VAT record of a sale and a sale", NoColumn, Vat::Domestic, Account::Sales, 0, true},
      {"VAT record of an acquisition and a purchase", NoColumn, Vat::IntraCommunityAcquisition, Account::GoodsAcquisition,
       0, true},
      {"VAT record of an acquisition and a sale", NoColumn, Vat::IntraCommunityAcquisition, Account::Sales, 0, false},
      {"VAT records of a sale and of a purchase", NoColumn, Vat::Domestic, NoColumn, Vat::FixedAssetsAcquisition, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    TBook book;
    TBookItem* there = Add(*book.Months->FindMonth(3)->Items, QStringLiteral("FV/1/2024"), QStringLiteral("Hurtownia Ząbek"));
    there->Account = c.BookAccount;
    there->VatRecord->Qualification = c.BookQualification;
    TBookItemsList imported;
    TBookItem* entry = Add(imported, QStringLiteral("FV/1/2024"), QStringLiteral("Hurtownia Ząbek"));
    entry->Account = c.Account;
    entry->VatRecord->Qualification = c.Qualification;
    EXPECT_EQ(FindBookedDocuments(book, imported), c.Found ? std::vector<TBookItem*>{entry} : std::vector<TBookItem*>{});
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
