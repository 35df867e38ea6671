/*
 * Checks when two customers count as the same one, when a customer's data are enough to identify
 * it, and what a new customer holds. The first two questions are table-driven: a row's plain
 * strings go through Fill into fresh customers, and the answer is compared with the row's
 * Expected. Duplicates run as one parameterized test per row, identification as a loop within one
 * test.
 */
#include "ledger/Customer.h"

#include "ledger/VatRecord.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Zkdataspace;

struct TCustomerData {
  const char* Name;
  const char* Address;
  const char* VatId;
};

void Fill(TCustomer& customer, const TCustomerData& data) {
  // The tables hold UTF-8 literals with Polish letters, so a Latin-1 conversion would garble
  // "Łąka" before the case-blind comparison of names.
  customer.Name = QString::fromUtf8(data.Name);
  customer.Address = QString::fromUtf8(data.Address);
  customer.VatId = QString::fromUtf8(data.VatId);
}

struct TDuplicateCase {
  const char* Name;
  TCustomerData First;
  TCustomerData Second;
  bool Expected;
};

// Two ids that are not blank decide alone, with spaces and hyphens ignored; otherwise the names
// decide, in any letter case. So "   " against "5213017228" falls back to the names, and Alfa
// equals ALFA.
const TDuplicateCase DuplicateCases[] = {
    {"VatIdsDifferOnlyByHyphens", {"Alfa", "", "521-301-72-28"}, {"Beta", "", "5213017228"}, true},
    {"VatIdsDifferOnlyBySpaces", {"Alfa", "", "521 301 72 28"}, {"Alfa", "", "5213017228"}, true},
    {"DifferentVatIdsSameName", {"Alfa", "", "5213017228"}, {"Alfa", "", "5213017229"}, false},
    // The EU prefix counts: a prefixed id is another identifier than the
    // bare number, and the prefix must match in letter case.
    {"EuPrefixAgainstBareNumber", {"Alfa", "", "PL5213017228"}, {"Alfa", "", "5213017228"}, false},
    {"SamePrefixWithHyphens", {"Alfa", "", "PL 521-301-72-28"}, {"Beta", "", "PL5213017228"}, true},
    {"PrefixInOtherLetterCase", {"Alfa", "", "PL5213017228"}, {"Alfa", "", "pl5213017228"}, false},
    {"NamesDifferInLetterCase", {"Firma Łąka", "", ""}, {"FIRMA ŁĄKA", "", ""}, true},
    {"DifferentNamesNoVatIds", {"Alfa", "", ""}, {"Beta", "", ""}, false},
    {"OneVatIdComparesNames", {"Alfa", "", "5213017228"}, {"alfa", "", ""}, true},
    {"OneVatIdDifferentNames", {"Alfa", "", "5213017228"}, {"Beta", "", ""}, false},
    {"BlankVatIdComparesNames", {"Alfa", "", "   "}, {"ALFA", "", "5213017228"}, true},
    {"AddressesDoNotCount", {"Alfa", "Kraków", ""}, {"Alfa", "Gdańsk", ""}, true},
};

class CustomerDuplicateTest : public testing::TestWithParam<TDuplicateCase> {};

TEST_P(CustomerDuplicateTest, MatchesTable) {
  TCustomer first;
  TCustomer second;
  Fill(first, GetParam().First);
  Fill(second, GetParam().Second);
  EXPECT_EQ(first.IsDuplicateOf(&second), GetParam().Expected);
  // Asked both ways because the answer must not depend on which side holds the only VAT id, as in
  // OneVatIdComparesNames.
  EXPECT_EQ(second.IsDuplicateOf(&first), GetParam().Expected);
}

// Row names become test names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Ledger, CustomerDuplicateTest, testing::ValuesIn(DuplicateCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(CustomerTest, ObjectOfAnotherClassIsNoDuplicate) {
  TCustomer customer;
  TVatRecord record;
  TCustomersDirItem entry;
  EXPECT_FALSE(customer.IsDuplicateOf(&record));
  EXPECT_FALSE(customer.IsDuplicateOf(&entry));
  EXPECT_FALSE(customer.IsDuplicateOf(nullptr));
}

TEST(CustomerTest, IsIdentified) {
  struct TRow {
    const char* Name;
    TCustomerData Data;
    bool Expected;
  };
  // A VAT id suffices alone; without one, both name and address are needed. Whitespace counts as
  // empty, tabs included.
  const TRow rows[] = {
      {"VatIdOnly", {"", "", "5213017228"}, true},
      {"NameAndAddress", {"Alfa", "Kraków", ""}, true},
      {"NameOnly", {"Alfa", "", ""}, false},
      {"AddressOnly", {"", "Kraków", ""}, false},
      {"Nothing", {"", "", ""}, false},
      {"BlankVatIdAndName", {"Alfa", "", "   "}, false},
      {"BlankAddress", {"Alfa", " \t ", ""}, false},
  };
  for (const TRow& row : rows) {
    // A failed EXPECT_EQ does not stop the loop, so the trace tells which row failed.
    SCOPED_TRACE(row.Name);
    TCustomer customer;
    Fill(customer, row.Data);
    EXPECT_EQ(customer.IsIdentified(), row.Expected);
  }
}

TEST(CustomerTest, NewCustomerIsEmpty) {
  TCustomer customer;
  // The CSV import request names customers by this same number, as objecttype=16.
  EXPECT_EQ(customer.TypeId, 16);
  EXPECT_TRUE(customer.Name.IsEmpty());
  EXPECT_TRUE(customer.Address.IsEmpty());
  EXPECT_TRUE(customer.VatId.IsEmpty());
  EXPECT_EQ(customer.Address.GetTypeCode(), 10);
  TCustomersDirItem entry;
  EXPECT_EQ(entry.TypeId, 17);
  EXPECT_EQ(entry.CustomerId, 0u);
}

}  // namespace
