// The identification block every form version fills alike, run over the
// five versions' declarations; the common Make of the version scripts.
#include "declarations/Vat7.h"
#include "ledger/Company.h"
#include "printing/vat7/Vat7DeclarationScript.h"
#include "tests/printing/vat7/DeclarationScriptTestSupport.h"

#include <gtest/gtest.h>

#include <map>

using namespace Zkdataspace;

namespace {

template <class TDeclarationClass>
class IdentificationValuesTest : public testing::Test {
protected:
  TVat7DataBase& Data() { return *Declaration.Vat7Data; }
  TCompany& Company() { return *Declaration.GetCompany(); }

  // The pairs in the order they were built.
  std::vector<TDeclarationValue> Pairs()
  {
    std::vector<TDeclarationValue> values;
    AppendIdentificationValues(Declaration, values);
    return values;
  }
  std::map<QString, QString> Values()
  {
    std::map<QString, QString> values;
    for (const TDeclarationValue& pair : Pairs())
      values.emplace(pair.Placeholder(), pair.Value());
    return values;
  }
  QString Cells(int group, int count)
  {
    const std::map<QString, QString> values = Values();
    QString cells;
    for (int cell = 1; cell <= count; ++cell) {
      const auto found = values.find(QStringLiteral("#%1.%2#").arg(group).arg(cell));
      cells += found == values.end() ? QStringLiteral("?") : QLatin1Char('[') + found->second + QLatin1Char(']');
    }
    return cells;
  }

  TBuiltinTextsScope Texts;
  TDeclarationClass Declaration;
};

using Versions = testing::Types<TVat7, TVat7_v15, TVat7_v16, TVat7_v17, TVat7_v18>;
TYPED_TEST_SUITE(IdentificationValuesTest, Versions);

// The ten cells hold the NIP's digits alone: separators go, an EU VAT prefix
// goes, a short NIP is padded with spaces.
TYPED_TEST(IdentificationValuesTest, NipCells)
{
  struct TCase {
    const char* Typed;
    const char* Cells;
  };
  for (const TCase& row : {TCase{"123-456-78-90", "[1][2][3][4][5][6][7][8][9][0]"},
                           TCase{"PL 123 456 78 90", "[1][2][3][4][5][6][7][8][9][0]"},
                           TCase{"pl1234567890", "[1][2][3][4][5][6][7][8][9][0]"},
                           TCase{"12345", "[1][2][3][4][5][ ][ ][ ][ ][ ]"},
                           TCase{"", "[ ][ ][ ][ ][ ][ ][ ][ ][ ][ ]"}}) {
    SCOPED_TRACE(row.Typed);
    this->Company().VatId = QString::fromLatin1(row.Typed);
    EXPECT_EQ(this->Cells(1, 10), QString::fromLatin1(row.Cells));
  }
}

// A quarterly declaration fills the quarter's one cell, a monthly one the
// month's two, never both; the year's cells read nothing past a short year.
TYPED_TEST(IdentificationValuesTest, PeriodAndYearCells)
{
  this->Data().Quarterly() = true;
  this->Data().Quarter() = 2u;
  this->Data().Month() = 5u;
  this->Data().Year() = 2017u;
  auto values = this->Values();
  EXPECT_EQ(values[QStringLiteral("#4#")], QStringLiteral("2"));
  EXPECT_EQ(values.count(QStringLiteral("#4.1#")) + values.count(QStringLiteral("#4.2#")), 0u);
  EXPECT_EQ(this->Cells(5, 4), QStringLiteral("[2][0][1][7]"));

  this->Data().Quarterly() = false;
  this->Data().Month() = 3u;
  this->Data().Year() = 0u;
  values = this->Values();
  EXPECT_EQ(values.count(QStringLiteral("#4#")), 0u);
  EXPECT_EQ(this->Cells(4, 2), QStringLiteral("[0][3]"));
  EXPECT_EQ(this->Cells(5, 4), QStringLiteral("[0][][][]"));
}

// Purpose and kind of taxpayer mark exactly one square each; the tax office
// is printed as typed.
TYPED_TEST(IdentificationValuesTest, SquaresAndTaxOffice)
{
  for (const bool set : {false, true}) {
    SCOPED_TRACE(set);
    this->Data().Correction() = set;
    this->Company().Partnership = set;
    this->Data().TaxOffice() = QStringLiteral(" #20# Urząd Skarbowy ");
    auto values = this->Values();
    EXPECT_EQ(values[QStringLiteral("#7.1#")], set ? QString() : QStringLiteral("X"));
    EXPECT_EQ(values[QStringLiteral("#7.2#")], set ? QStringLiteral("X") : QString());
    EXPECT_EQ(values[QStringLiteral("#8.1#")], set ? QStringLiteral("X") : QString());
    EXPECT_EQ(values[QStringLiteral("#8.2#")], set ? QString() : QStringLiteral("X"));
    EXPECT_EQ(values[QStringLiteral("#6#")], QStringLiteral(" #20# Urząd Skarbowy "));
  }
}

// Box 9: full name and REGON joined as they are for a partnership; last name,
// first name and birth date trimmed at the ends for a natural person.
TYPED_TEST(IdentificationValuesTest, TaxpayerName)
{
  TCompany& company = this->Company();
  company.FullName = QStringLiteral("Ogrody & Syn");
  company.LastName = QStringLiteral("Bąk");
  company.FirstName = QStringLiteral("Czesław");
  company.BirthDate = EncodeDate(1970, 3, 5);

  company.Partnership = true;
  company.Regon = QString();
  EXPECT_EQ(this->Values()[QStringLiteral("#9#")], QStringLiteral("Ogrody & Syn "));
  company.Regon = QStringLiteral("123");
  EXPECT_EQ(this->Values()[QStringLiteral("#9#")], QStringLiteral("Ogrody & Syn 123"));

  company.Partnership = false;
  EXPECT_EQ(this->Values()[QStringLiteral("#9#")], QStringLiteral("Bąk Czesław 05-03-1970"));
  company.BirthDate = 0.0;
  EXPECT_EQ(this->Values()[QStringLiteral("#9#")], QStringLiteral("Bąk Czesław"));
  company.FirstName = QString();
  company.BirthDate = EncodeDate(1970, 1, 1);
  EXPECT_EQ(this->Values()[QStringLiteral("#9#")], QStringLiteral("Bąk  01-01-1970"));
}

TYPED_TEST(IdentificationValuesTest, PairsStandInTheFormsOrder)
{
  QStringList placeholders;
  for (const TDeclarationValue& pair : this->Pairs())
    placeholders.append(pair.Placeholder());
  EXPECT_EQ(placeholders.join(u' '),
            QStringLiteral("#1.1# #1.2# #1.3# #1.4# #1.5# #1.6# #1.7# #1.8# #1.9# #1.10# #4.1# #4.2# "
                           "#5.1# #5.2# #5.3# #5.4# #6# #7.1# #7.2# #8.1# #8.2# #9#"));
}

// ---- The version scripts' common Make ---------------------------------------------------

class TIdentificationScript : public TVat7DeclarationScript {
public:
  void BuildValues() override { AddIdentificationValues(); }
};

TEST(Vat7DeclarationScript, TemplatePairOfEachVersionAndPeriod)
{
  const TVat7Version versions[] = {TVat7Version::Base, TVat7Version::V15, TVat7Version::V16, TVat7Version::V17,
                                   TVat7Version::V18};
  int expected = 11001;
  for (const TVat7Version version : versions) {
    for (const bool quarterly : {false, true}) {
      EXPECT_EQ(Vat7BodyResId(version, quarterly), expected);
      EXPECT_EQ(Vat7ClassSheetResId(version, quarterly), expected + 1);
      expected += 2;
    }
  }
}

// A quarterly declaration of version 18 takes the VAT-7K pair, title and
// the version's sheet.
TEST(Vat7DeclarationScript, QuarterlyDeclarationTakesTheQuarterlyPair)
{
  TDeclarationPrintoutScope scope;
  TVat7_v18 declaration;
  declaration.Vat7Data->Quarterly() = true;
  TIdentificationScript script;
  script.SetDeclaration(&declaration);
  QStringList output;
  script.Make(output);
  EXPECT_EQ(script.BodyResId(), 11019);
  EXPECT_EQ(script.ClassSheetResId(), 11020);
  EXPECT_EQ(script.Title(), QStringLiteral("Deklaracja VAT-7K"));
  EXPECT_EQ(output.value(0), QStringLiteral("<document><head><title>Deklaracja VAT-7K</title>"));
  EXPECT_TRUE(script.Styles().contains(QStringLiteral(
      "<class name=\"toptext\" fontsize=\"2.5mm\" fontbold=\"off\" position=\"absolute\" transparent=\"on\" />")));
}

// What the script prints must be there: no declaration, a declaration without
// its data object, data without a taxpayer block each raise with a message.
TEST(Vat7DeclarationScript, MissingDeclarationDataOrTaxpayerRaises)
{
  TDeclarationPrintoutScope scope;
  TVat7 bare(nullptr, 0, true);
  TVat7 withoutTaxpayer(nullptr, 0, true);
  withoutTaxpayer.Vat7Data = new TVat7Data(&withoutTaxpayer, Vat7DataLinkId(TVat7Version::Base), true);
  struct TCase {
    const char* Name;
    TVat7Declaration* Declaration;
    const char* Message;
  };
  for (const TCase& row : {TCase{"NoDeclaration", nullptr, "Nie wskazano deklaracji"},
                           TCase{"NoData", &bare, "nie zawiera danych."},
                           TCase{"NoTaxpayer", &withoutTaxpayer, "nie zawiera danych podatnika"}}) {
    SCOPED_TRACE(row.Name);
    TIdentificationScript script;
    script.SetDeclaration(row.Declaration);
    QStringList output{QStringLiteral("stale")};
    try {
      script.Make(output);
      ADD_FAILURE() << "no error";
    } catch (const EDeclarationPrintout& error) {
      EXPECT_TRUE(error.Message().contains(QString::fromUtf8(row.Message))) << error.what();
    }
    EXPECT_TRUE(output.isEmpty());
  }
  std::vector<TDeclarationValue> values;
  EXPECT_THROW(AppendIdentificationValues(withoutTaxpayer, values), EDeclarationPrintout);
  EXPECT_THROW(AppendIdentificationValues(bare, values), EDeclarationPrintout);
}

}  // namespace
