#pragma once
// The annual book report query of the ledger store (query 27): the ledger
// sums of a tax year month by month, for the whole business or one partner,
// over one book or several books added together.
//
// Parameters: 0 the book ids joined by ";"; 1 a partner id (0: the whole
// business); 2 cumulative mode with the income-tax settlement columns; 3
// closed months only; 4 the stock-taking adjustment included (flags: not 0 is
// on; 1-4 may be left out).
//
// Plain mode: twelve rows of the months' own sums (a month position, its
// number, sales, other revenues, total revenues, total costs, income) and a
// totals row marked "**" with the annual sums. Cumulative mode: the sums to
// date and the month's settlement (social contributions to date, taxation
// basis, tax, health contribution to date, tax due, installment), rows up to
// the last month any listed book reports (at least month 1); with several
// books the settlement is recomputed from the merged amounts.
//
// The report's period runs from January to the last month any listed book
// reports. With the stock-taking flag a cumulative row is the period of an
// advance ending with its month: its costs take the difference of
// PeriodStockTaking (only with a stock-taking made at the period's end,
// December's too) and its income loses it. The plain totals are the
// report's period: a period ending before December takes the same
// difference, the whole year that of the year's return (YearStockTaking:
// the closing stock-takings, else the latest one during the year, as the
// book's summary); a row of its own before them (revenues 0) shows the
// difference in costs and its opposite in income, so that every column adds
// up to its total. Its month cell names the stock-takings the difference
// takes, by day and kind, or says that the period ends with none and what
// it would need: a stock-taking on its last day. So the plain totals and
// the cumulative row of the period's last month give one income before
// December.
//
// The year in the cumulative view with the stock-taking flag: December's
// row is December's advance. When every listed book holds its whole year
// (the report reaches its December, or its closing stock-taking dated
// before 31 December shows that the business ended), two rows follow the
// last month, each naming itself in its month cell: the
// year's return (the year's sums, the year's stock-taking difference, its
// basis, its tax by the return's own rules of the year (the scale with the
// year's reducing amount for that basis, YearReturnScaleTax, or the flat
// rate) and its tax due, and in the advance's column the advances of the
// months shown together), then what the return leaves to pay (the year's
// tax due less those advances), or what was overpaid, in the advance's
// column, its other cells empty. Where the report cannot give the return it
// shows one row saying why, its other cells empty: with closed months only,
// months after the last closed one hold entries (named); a book does not
// hold the whole year (the months the figures cover named); the year's
// income-tax law is one the program lacks; a partnership reported as a
// whole (each partner files a return of his own: the report of one partner
// gives it).
//
// Closed months only: the months that are not closed count nothing, not
// even their stock-takings. When no listed book has a month to report (none
// closed): no rows at all, in either mode, so that the report is not taken
// for a year of zeros.
//
// The settlement values of a month come from the ledger's monthly income-tax
// settlement through TMonthSettlementSource (TBookMonthSettlement in the
// store).
//
// Throws EStorageError 28 without a book id, and in cumulative mode for a
// stored book of a year outside the income-tax law the program knows
// (IncomeTaxLawPeriod); 5 when the report needs the settlement (cumulative
// mode or the stock-taking flag) and none is given.
#include "foundation/Currency.h"

struct TSelectRequest;

namespace Dbstorage {
class TDBStorageCore;
}

namespace Zkdataspace {

class TBookMonth;
class TBookMonthsList;
class TPartner;

constexpr unsigned AnnualBookReportQueryId = 27;

// A month's income-tax settlement as the report reads it: for the owner when
// the partner is null, else for that partner of the book's company.
class TMonthSettlementSource {
public:
  virtual ~TMonthSettlementSource() = default;

  // Prepares the months' cached taxpayer values before any other question.
  virtual void SyncAllPartnerValues(TBookMonthsList& months, bool includeStockTaking) const = 0;
  // The stock-taking difference of the period ending with the month.
  virtual Currency GetStockTakingAdjustment(const TBookMonth& month, const TPartner* partner) const = 0;
  virtual Currency GetSocialContributionsToDate(const TBookMonth& month, const TPartner* partner) const = 0;
  virtual Currency GetTaxationBasis(const TBookMonth& month, const TPartner* partner) const = 0;
  virtual Currency GetTax(const TBookMonth& month, const TPartner* partner) const = 0;
  virtual Currency GetHealthContributionToDate(const TBookMonth& month, const TPartner* partner) const = 0;
  virtual Currency GetTaxDue(const TBookMonth& month, const TPartner* partner) const = 0;
  virtual Currency GetInstallment(const TBookMonth& month, const TPartner* partner) const = 0;
  // The stock-taking difference of the whole year.
  virtual Currency GetAnnualStockTakingDifference(const TBookMonthsList& months, const TPartner* partner) const = 0;
  // The year's return: its taxation basis (the year's income after the
  // year's stock-taking difference), tax and tax due.
  virtual Currency GetAnnualTaxationBasis(const TBookMonthsList& months, const TPartner* partner) const = 0;
  virtual Currency GetAnnualTax(const TBookMonthsList& months, const TPartner* partner) const = 0;
  virtual Currency GetAnnualTaxDue(const TBookMonthsList& months, const TPartner* partner) const = 0;
};

// The settlement the ledger's book months compute themselves (the monthly
// income-tax settlement of the months and the months list); the store runs
// the report with it.
class TBookMonthSettlement : public TMonthSettlementSource {
public:
  void SyncAllPartnerValues(TBookMonthsList& months, bool includeStockTaking) const override;
  Currency GetStockTakingAdjustment(const TBookMonth& month, const TPartner* partner) const override;
  Currency GetSocialContributionsToDate(const TBookMonth& month, const TPartner* partner) const override;
  Currency GetTaxationBasis(const TBookMonth& month, const TPartner* partner) const override;
  Currency GetTax(const TBookMonth& month, const TPartner* partner) const override;
  Currency GetHealthContributionToDate(const TBookMonth& month, const TPartner* partner) const override;
  Currency GetTaxDue(const TBookMonth& month, const TPartner* partner) const override;
  Currency GetInstallment(const TBookMonth& month, const TPartner* partner) const override;
  Currency GetAnnualStockTakingDifference(const TBookMonthsList& months, const TPartner* partner) const override;
  Currency GetAnnualTaxationBasis(const TBookMonthsList& months, const TPartner* partner) const override;
  Currency GetAnnualTax(const TBookMonthsList& months, const TPartner* partner) const override;
  Currency GetAnnualTaxDue(const TBookMonthsList& months, const TPartner* partner) const override;
};

// Runs the report into the record; settlement may be null for a plain
// report without the stock-taking flag.
void ExecuteAnnualBookReportQuery(Dbstorage::TDBStorageCore& storage, TSelectRequest& record,
                                  const TMonthSettlementSource* settlement);

}  // namespace Zkdataspace
