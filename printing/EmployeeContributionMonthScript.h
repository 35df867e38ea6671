#pragma once
// An employee's income card for one month: a heading and one two-column
// table of the employee's identification, the income and costs, the social
// insurance contributions, the income and tax-advance computation, the
// health insurance contribution and the date the advance was paid. It
// prints the month's values as they stand: the revenue is the month's gross
// pay in the tax base (the salary less the deductions, with the taxed
// incidental items), from which the costs give the month's income, as the
// month window and the employee's year show them. The card keeps the
// default page layout. Texts come from the language section
// "EMPLOYEECONTRIBUTIONMONTHSCRIPT".
#include "printing/DocPreprocessorBase.h"

namespace Zkdataspace {
class TEmployeeContributionMonth;
}

class TEmployeeContributionMonthScript : public TDesignedDocumentScript {
public:
  void Make(QStringList& output) override;
  // The card keeps the defaults of its page layout.
  void LoadPageLayout(const TMySettings& settings) override;
  virtual void GenerateBody();
  // The style list: the heading, the table and the value cells.
  void GenerateStyles();

  Zkdataspace::TEmployeeContributionMonth* Month = nullptr;  // not owned; set before Make
};
