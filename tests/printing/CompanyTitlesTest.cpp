// The headings of the printouts kept for the whole business name the
// company after their caption: "dla", its name and its NIP, each part left
// out with its words when it is not given, so that no heading ends in
// "dla" or "NIP" with nothing after it. One table of the company's states
// over every such heading: the fixed assets and equipment registers, the
// year's income, the ledger month (its book's own company) and the lists
// that take the window's caption (the VAT registers, the annual report, the
// stock-taking tables).
#include "foundation/MySettings.h"
#include "gui/ledger/CompanyPrintoutTitle.h"
#include "ledger/Book.h"
#include "ledger/BookMonth.h"
#include "ledger/BookSummary.h"
#include "ledger/Company.h"
#include "ledger/EquipmentRecord.h"
#include "ledger/FixedAsset.h"
#include "printing/BookMonthScript.h"
#include "printing/BookSummaryScript.h"
#include "printing/EquipmentRecordScript.h"
#include "printing/FixedAssetsRecordScript.h"
#include "printing/PrintoutText.h"
#include "tests/printing/PrintoutTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <type_traits>

// Named: the unity build joins this file with others holding helpers alike.
namespace CompanyTitles {

using namespace Zkdataspace;

// The heading a script prints first, as plain text.
template <class TScript, class TSource>
QString ScriptHeading(TScript& script, TSource* source)
{
  script.LoadPageLayout(*Settings());
  if constexpr (std::is_same_v<TSource, TBookSummary>) {
    script.Summary = source;
  } else {
    script.Record = source;
  }
  QStringList out;
  script.Make(out);
  const QString line = BodyLines(out).value(0);
  const QString open = QStringLiteral("<p fontbold=\"on\">");
  return line.startsWith(open) ? line.mid(open.size()).chopped(4).replace(QStringLiteral("&amp;"), QStringLiteral("&"))
                               : line;
}

TEST(CompanyTitlesTest, EveryHeadingLeavesOutTheCompanyPartsNotGiven)
{
  struct TCase {
    const char* Name;
    const char* Company;
    const char* Nip;
    const char* Named;  // what follows the caption
  };
  const TCase cases[] = {
      {"NameAndNip", "Firma & Syn", "5260250274", " dla Firma & Syn NIP 5260250274"},
      {"NoNip", "Firma & Syn", "", " dla Firma & Syn"},
      {"NipOfSpaces", "Firma & Syn", "   ", " dla Firma & Syn"},
      {"NoName", "", "5260250274", " dla NIP 5260250274"},
      {"Neither", "", "", ""},
  };
  TPrintoutScope scope;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Settings()->SetCompanyFullName(QString::fromUtf8(c.Company));
    Settings()->SetCompanyVatid(QString::fromUtf8(c.Nip));
    auto book = std::make_unique<TBook>();
    book->Year = 2019;
    book->Company->FullName = QString::fromUtf8(c.Company);
    book->Company->VatId = QString::fromUtf8(c.Nip);
    TFixedAssetsRecord assets;
    TEquipmentRecord equipment;
    TBookSummary summary;
    summary.Year = 2019u;
    TFixedAssetsRecordScript assetsScript;
    assetsScript.Year = 2019;
    TEquipmentRecordScript equipmentScript;
    TBookSummaryScript summaryScript;
    const QString named = QString::fromUtf8(c.Named);
    EXPECT_EQ(ScriptHeading(assetsScript, &assets),
              QStringLiteral("Ewidencja środków trwałych oraz wartości niematerialnych i prawnych") + named);
    EXPECT_EQ(ScriptHeading(equipmentScript, &equipment), QStringLiteral("Ewidencja wyposażenia") + named);
    EXPECT_EQ(ScriptHeading(summaryScript, &summary), QStringLiteral("Obliczenie dochodu za rok 2019") + named);
    EXPECT_EQ(BookMonthTitle(*book->Months->FindMonth(3)),
              QStringLiteral("Podatkowa księga przychodów i rozchodów za miesiąc marzec 2019 r.") + named);
    EXPECT_EQ(CompanyPrintoutTitle(QStringLiteral("Rejestr sprzedaży VAT marzec 2019")),
              QStringLiteral("Rejestr sprzedaży VAT marzec 2019") + named);
  }
}

}  // namespace CompanyTitles
