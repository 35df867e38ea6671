// Employees and their salary terms: the name and address printouts take, the
// terms a new employee starts with and the defaults of each kind of contract.
#include "ledger/Employee.h"
#include "ledger/EmployeeContributions.h"
#include "ledger/Payroll.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

using namespace Zkdataspace;

TEST(EmployeeTest, NamesAndAddresses) {
  struct TCase {
    std::string Name;
    std::vector<QString> Values;  // first, last, street, house, flat, zip, city
    QString FullName;
    QString Address;
  };
  const std::vector<TCase> cases = {
      {"Everything", {"Jan", "Nowak", "S", "12", "3", "P", "C"}, "Nowak Jan", "S 12/3, P C"},
      {"NoFlat", {"Jan", "Nowak", "S", "12", "", "P", "C"}, "Nowak Jan", "S 12, P C"},
      {"FlatWithoutHouse", {"", "Nowak", "S", "", "3", "P", "C"}, "Nowak", "S P C"},
      {"OnlyFirstNameAndCity", {"Jan", "", "", "", "", "", "C"}, "Jan", "C"},
      {"NoStreet", {"", "", "", "7", "", "", "C"}, "", "7, C"},
      {"Empty", {"", "", "", "", "", "", ""}, "", ""},
  };
  for (const TCase& row : cases) {
    SCOPED_TRACE(row.Name);
    TEmployee employee;
    employee.FirstName = row.Values[0];
    employee.LastName = row.Values[1];
    employee.Street = row.Values[2];
    employee.House = row.Values[3];
    employee.Flat = row.Values[4];
    employee.Zip = row.Values[5];
    employee.City = row.Values[6];
    // Parts that never belong to the one-line address.
    employee.State = QStringLiteral("Polska");
    employee.Post = QStringLiteral("Poczta");
    EXPECT_EQ(employee.GetFullName(), row.FullName);
    EXPECT_EQ(employee.GetAddress(), row.Address);
  }
}

TEST(SalaryTest, NewTermsAreAnEmploymentContract) {
  const TEmployee employee;
  ASSERT_NE(employee.Salary, nullptr);
  const TSalary& terms = *employee.Salary;
  EXPECT_EQ(terms.Parent, &employee);
  EXPECT_EQ(terms.ContractKind, 1u);
  EXPECT_EQ(terms.CostsKind, 2u);
  EXPECT_EQ(static_cast<double>(terms.CostsRate), 0.2);
  EXPECT_EQ(static_cast<double>(terms.AccidentRate), 0.0167);
  EXPECT_EQ(static_cast<double>(terms.TaxRate), 0.17);
  for (bool flag : std::initializer_list<bool>{terms.RetirementInsurance, terms.DisabilityInsurance,
                                               terms.SicknessInsurance, terms.HealthInsurance, terms.AccidentInsurance,
                                               terms.FgspContribution, terms.FpContribution,
                                               terms.ApplyTaxReducingAmount}) {
    EXPECT_TRUE(flag);
  }
  EXPECT_FALSE(terms.WorksAway);
  EXPECT_FALSE(terms.TaxExempt);
  ASSERT_NE(terms.Years, nullptr);
  EXPECT_EQ(terms.Years->GetCount(), 0);
  EXPECT_EQ(TEmployee(nullptr, 0, true).Salary, nullptr);
}

TEST(SalaryTest, ContractDefaults) {
  TSalary terms;
  terms.SicknessInsurance = false;
  terms.FpContribution = false;
  terms.ContractKind = 2;
  terms.ApplyCivilContractDefaults();
  EXPECT_EQ(terms.CostsKind, 1u);
  EXPECT_FALSE(terms.ApplyTaxReducingAmount);
  // The insurances are the user's to choose under a civil-law contract.
  EXPECT_TRUE(terms.RetirementInsurance);
  EXPECT_FALSE(terms.SicknessInsurance);
  EXPECT_FALSE(terms.FpContribution);

  terms.ContractKind = 1;
  terms.ApplyEmploymentContractDefaults();
  EXPECT_EQ(terms.CostsKind, 2u);
  for (bool flag : std::initializer_list<bool>{terms.RetirementInsurance, terms.DisabilityInsurance,
                                               terms.SicknessInsurance, terms.HealthInsurance, terms.AccidentInsurance,
                                               terms.FgspContribution, terms.FpContribution,
                                               terms.ApplyTaxReducingAmount}) {
    EXPECT_TRUE(flag);
  }
  // Neither touches the rates, the kind of contract or the exemption.
  EXPECT_EQ(terms.ContractKind, 1u);
  EXPECT_EQ(static_cast<double>(terms.CostsRate), 0.2);
  EXPECT_FALSE(terms.TaxExempt);
}

}  // namespace
