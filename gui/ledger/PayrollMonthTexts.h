#pragma once
// What a month of an employee's pay says of itself, in the words the month
// window, the months list, the payroll's "Zapisz" and the pay card share:
// the flat tax it was computed with, its insurance as employment, and
// whether it holds its computation. Texts of the PAYROLLMESSAGES section;
// nothing here changes the month or throws.
#include <QString>

namespace Zkdataspace {
class TEmployee;
class TEmployeeContributionMonth;
}  // namespace Zkdataspace

namespace PayrollMonthTexts {

// The month and its year, as "listopad 2019"; empty outside a year.
QString MonthOfYear(const Zkdataspace::TEmployeeContributionMonth& month);
// The rate of the flat tax of the month, as "18"; empty for a month without
// the rule.
QString SmallContractRate(const Zkdataspace::TEmployeeContributionMonth& month);
// The note of a month computed with the flat tax, in the act's wording of
// the month (until 2017 the amount the contract states, from 2018 the sum
// due under her contracts with the payer), naming the base in whole złoty
// the tax is taken on and the revenue it was rounded from; empty for any
// other month.
QString FlatTaxNote(const Zkdataspace::TEmployeeContributionMonth& month);
// Why a civil-law contract's month is insured as employment (art. 8 ust.
// 2a): her labour contract's pay in the month or the answer, the pay FP is
// judged by, and the tax it gives; empty where it is not.
QString InsuredAsEmploymentNote(const Zkdataspace::TEmployeeContributionMonth& month);
// A month that no longer holds its computation, with what changed since,
// or one that holds pay but no computation; empty for any other.
QString ComputationStateNote(const Zkdataspace::TEmployeeContributionMonth& month);
// The short word of the months list for the same: "do przeliczenia",
// "nie obliczono", or empty.
QString ComputationStateCell(const Zkdataspace::TEmployeeContributionMonth& month);
// The person's name, with the contract where the payer's list holds
// another contract under her name or PESEL: "Nowak Jan (umowa
// cywilnoprawna, 50,00 zł)".
QString ContractName(const Zkdataspace::TEmployee& employee);

}  // namespace PayrollMonthTexts
