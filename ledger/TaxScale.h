#pragma once
// Personal income tax on a taxation basis: the progressive scale, with the
// rates, threshold and tax-reducing amount in force in a given month, and the
// flat rate. The scales are a table of data, one row per period of the law.
//
// A percentage of an amount is the ledger's product rule (RoundedProduct):
// the exact product, rounded once to the grosz, a half away from zero.
// Bases, taxes and advances are whole złoty only where the callers round
// them. Pure functions; they throw only ECurrencyOverflow for bases near the
// end of the Currency range.
//
// The table holds the law of 2014 to 2019 only (IncomeTaxLawPeriod): the
// functions answer for any year, so a caller computing a taxpayer's figures
// asks first whether the period is one whose law the program knows.
#include "foundation/Currency.h"
#include "ledger/LawPeriod.h"

namespace Zkdataspace {

// a × b, the exact product of the two amounts (eight decimals), rounded once
// to two decimals, a half away from zero: 1 150.00 × 0.0167 = 19.205 gives
// 19.21. A rate of more than four decimals must be taken exactly by the
// caller (Currency::MulDivRounded), never cut to four first.
Currency RoundedProduct(Currency a, Currency b);

// The tax on the basis by the progressive scale of the month (callers pass
// the month of a monthly advance, or 12 for a whole year). applyReducing is
// the taxpayer's tax-free amount option: the scale's tax-reducing amount is
// taken off the tax, from 2017 only while the basis is within the threshold
// (an advance on income to date above it is not reduced). The advances of
// October to December 2019 take 17 % less 525.12, those of the months
// before 18 % less 556.02. A basis at or below 0, or a tax below 0, gives
// 0. Months after December 2019 take the scale of its advances, which is
// not their law: callers ask IncomeTaxLawPeriod first.
Currency ProgressiveScaleTax(Currency basis, unsigned year, unsigned month, bool applyReducing);
// 19 % of the basis; 0 for a basis at or below 0.
Currency FlatRateTax(Currency basis);

// The year's return on the scale (art. 27 ust. 1 of the income-tax act as in
// force for the year's income): the rate on the whole year's basis, the
// upper rate on the excess over the threshold, less the year's tax-reducing
// amount for that basis. Until 2016 the reducing amount is flat (556.02);
// from 2017 it is higher on small incomes, falls between two bounds, and
// falls to 0 from the threshold on (YearReturnReducingAmount). The return of
// 2019's income takes 17.75 % for the whole year. applyReducing as above: a
// taxpayer who leaves the reducing amount to another income's advances gets
// none here. A basis at or below 0, or a tax below 0, gives 0. Years before
// 2014 take 2014's return and years after 2019 take 2019's: callers ask
// IncomeTaxLawPeriod first.
Currency YearReturnScaleTax(Currency basis, unsigned year, bool applyReducing);
// The tax-reducing amount of the year's return for the basis. Where the act
// takes a fall of the amount in proportion to the basis, the proportion is
// taken exactly and rounded to the grosz once, half away from zero.
Currency YearReturnReducingAmount(Currency basis, unsigned year);

// The months whose income-tax law the scale, the settlement and the
// payroll's advances follow: from January 2014 to December 2019. From 2020
// the advances take another tax-reducing amount, an employee's advance of
// the month in which the threshold is passed is split between the two
// rates, and later years change the rates and the deduction of the health
// contribution.
TLawPeriod IncomeTaxLawPeriod();

}  // namespace Zkdataspace
