// Employees and their salary terms: the name and address printouts take, the
// terms a new employee starts with, the defaults of each kind of contract
// and the one accident rate of a payer.
#include "ledger/Employee.h"
#include "ledger/EmployeeContributions.h"
#include "ledger/Payroll.h"
#include "ledger/PayrollRates.h"
#include "tests/ledger/LedgerTestSupport.h"

#include <gtest/gtest.h>

#include <QStringList>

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

// A payer has one accident rate: the rates its employees still employed and
// insured against accidents hold, named where the one given holds another.
// The payer: Kowalski on the default 1,67 %, Nowak on an own 2,00 %, Lis
// archival on 3,00 %, Zięba not insured against accidents on 0,93 %.
TEST(EmployeeTest, DifferingAccidentRatesOfOnePayer) {
  LedgerTest::UseLedgerFactory();
  TPayroll payroll;
  const auto hire = [&payroll](const char* last, double rate, bool archival, bool insured) {
    TEmployee* employee = payroll.Employees->AddNewItem();
    employee->LastName = QString::fromUtf8(last);
    employee->Salary->AccidentRate.SetValue(rate);
    employee->Archival = archival;
    employee->Salary->AccidentInsurance = insured;
    return employee;
  };
  TEmployee* kowalski = hire("Kowalski", DefaultAccidentRate, false, true);
  TEmployee* nowak = hire("Nowak", 0.02, false, true);
  TEmployee* lis = hire("Lis", 0.03, true, true);
  TEmployee* zieba = hire("Zięba", 0.0093, false, false);
  const auto named = [](const std::vector<TAccidentRateHolders>& rates) {
    QStringList lines;
    for (const TAccidentRateHolders& held : rates) {
      QStringList names;
      for (const TEmployee* employee : held.Employees) names << employee->GetFullName();
      lines << QString::number(held.Rate) + QStringLiteral(": ") + names.join(QStringLiteral(", "));
    }
    return lines.join(QStringLiteral("; "));
  };
  const QString both = QStringLiteral("0.0167: Kowalski; 0.02: Nowak");
  EXPECT_EQ(named(DifferingAccidentRates(*kowalski, payroll.Employees)), both);
  EXPECT_EQ(named(DifferingAccidentRates(*nowak, payroll.Employees)), both);
  // The archival one and the one without the accident insurance are no
  // part of it, neither as the one saved nor as another.
  EXPECT_TRUE(DifferingAccidentRates(*lis, payroll.Employees).empty());
  EXPECT_TRUE(DifferingAccidentRates(*zieba, payroll.Employees).empty());

  // A new employee, not yet in the list, counts after the others; on the
  // payer's rate nothing is named, nor without another employee.
  TEmployee newcomer;
  newcomer.LastName = QStringLiteral("Nowy");
  newcomer.Salary->AccidentRate.SetValue(0.0167);
  EXPECT_EQ(named(DifferingAccidentRates(newcomer, payroll.Employees)),
            QStringLiteral("0.0167: Kowalski, Nowy; 0.02: Nowak"));
  EXPECT_TRUE(DifferingAccidentRates(newcomer, nullptr).empty());
  nowak->Salary->AccidentRate.SetValue(0.0167);
  EXPECT_TRUE(DifferingAccidentRates(newcomer, payroll.Employees).empty());
  EXPECT_TRUE(DifferingAccidentRates(*kowalski, payroll.Employees).empty());
  // A rate is taken at four decimals: 2,00 % typed is 0.02 however the
  // double came.
  kowalski->Salary->AccidentRate.SetValue(0.2 / 10);
  nowak->Salary->AccidentRate.SetValue(0.02);
  EXPECT_TRUE(DifferingAccidentRates(*kowalski, payroll.Employees).empty());
}

}  // namespace
