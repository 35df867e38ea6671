// What the form versions' scripts do alike, in typed suites over the
// versions: a script prints a declaration of its own version only; the
// number of VAT-ZD notifications fills its two cells alike in every version
// that asks for it; the signer's texts and the date of filling.
#include "declarations/Vat7.h"
#include "printing/vat7/Vat7Script.h"
#include "printing/vat7/Vat7v15Script.h"
#include "printing/vat7/Vat7v16Script.h"
#include "printing/vat7/Vat7v17Script.h"
#include "printing/vat7/Vat7v18Script.h"
#include "tests/printing/vat7/DeclarationScriptTestSupport.h"

#include <gtest/gtest.h>

#include <map>

using namespace Zkdataspace;

namespace {

// A version's script, its own declaration class and that of another version.
template <class TScript, class TOwn, class TOther>
struct TVersionScript {
  using Script = TScript;
  using Own = TOwn;
  using Other = TOther;
};

template <class TVersion>
class Vat7VersionScripts : public testing::Test {
protected:
  TDeclarationPrintoutScope Scope;
};

using VersionScripts = testing::Types<TVersionScript<TVat7Script, TVat7, TVat7_v17>,
                                      TVersionScript<TVat7_v15Script, TVat7_v15, TVat7_v17>,
                                      TVersionScript<TVat7_v16Script, TVat7_v16, TVat7_v17>,
                                      TVersionScript<TVat7_v17Script, TVat7_v17, TVat7_v16>,
                                      TVersionScript<TVat7_v18Script, TVat7_v18, TVat7_v17>>;
TYPED_TEST_SUITE(Vat7VersionScripts, VersionScripts);

// A declaration of another version raises before anything is written; the
// output list's old lines are gone. Its own version's declaration prints.
TYPED_TEST(Vat7VersionScripts, DeclarationOfAnotherVersionIsRefused)
{
  typename TypeParam::Other other;
  typename TypeParam::Script script;
  static_cast<TVat7DeclarationScript&>(script).SetDeclaration(&other);
  QStringList output{QStringLiteral("stale")};
  EXPECT_THROW(script.Make(output), EDeclarationPrintout);
  EXPECT_TRUE(output.isEmpty());

  typename TypeParam::Own own;
  typename TypeParam::Script ownScript;
  static_cast<TVat7DeclarationScript&>(ownScript).SetDeclaration(&own);
  EXPECT_NO_THROW(ownScript.Make(output));
  EXPECT_FALSE(output.isEmpty());
}

// A version that asks for the number of VAT-ZD notifications: its script,
// its declaration class, and the number in the two cells' placeholders
// ("#74.1#" in the base version, whose box 64 holds it).
template <class TScript, class TOwn, int CountPlaceholder>
struct TCountVersion {
  using Script = TScript;
  using Own = TOwn;
  static constexpr int Count = CountPlaceholder;
};

template <class TVersion>
class Vat7VatZdCount : public testing::Test {
protected:
  // The pairs of one Make, by placeholder.
  std::map<QString, QString> Values()
  {
    typename TVersion::Script script;
    static_cast<TVat7DeclarationScript&>(script).SetDeclaration(&Declaration);
    QStringList output;
    script.Make(output);
    std::map<QString, QString> values;
    for (const TDeclarationValue& pair : script.Values())
      values.emplace(pair.Placeholder(), pair.Value());
    return values;
  }

  TDeclarationPrintoutScope Scope;
  typename TVersion::Own Declaration;
};

using CountVersions = testing::Types<TCountVersion<TVat7Script, TVat7, 74>, TCountVersion<TVat7_v15Script, TVat7_v15, 67>,
                                     TCountVersion<TVat7_v16Script, TVat7_v16, 68>,
                                     TCountVersion<TVat7_v17Script, TVat7_v17, 69>>;
TYPED_TEST_SUITE(Vat7VatZdCount, CountVersions);

// The count prints only with the VAT-ZD box set: a single digit in the right
// cell, the first two digits of a longer number.
TYPED_TEST(Vat7VatZdCount, CellsFollowTheAttachment)
{
  struct TCase {
    bool Attached;
    quint32 Count;
    const char* Left;
    const char* Right;
  };
  const QString left = QStringLiteral("#%1.1#").arg(TypeParam::Count);
  const QString right = QStringLiteral("#%1.2#").arg(TypeParam::Count);
  for (const TCase& row : {TCase{false, 3, "", ""}, TCase{true, 0, "", "0"}, TCase{true, 7, "", "7"},
                           TCase{true, 12, "1", "2"}, TCase{true, 123, "1", "2"}}) {
    SCOPED_TRACE(testing::Message() << row.Attached << " " << row.Count);
    this->Declaration.Vat7Data->Flag(TVat7Field::VatZdAttached)->SetValue(row.Attached);
    this->Declaration.Vat7Data->Number(TVat7Field::VatZdCount)->SetValue(row.Count);
    const auto values = this->Values();
    ASSERT_EQ(values.count(left), 1u);
    ASSERT_EQ(values.count(right), 1u);
    EXPECT_EQ(values.at(left), QLatin1String(row.Left));
    EXPECT_EQ(values.at(right), QLatin1String(row.Right));
  }
}

// A version's signer boxes by their placeholder numbers, and the number the
// text elements carry as their name (the base version's placeholders stand
// ten above the form's box). Signature 0: the version has no signature box.
template <class TScript, class TOwn, int TFirst, int TLast, int TSignature, int TPhone, int TDate, int TOffset>
struct TSignerVersion {
  using Script = TScript;
  using Own = TOwn;
  static constexpr int FirstName = TFirst;
  static constexpr int LastName = TLast;
  static constexpr int Signature = TSignature;
  static constexpr int Phone = TPhone;
  static constexpr int Date = TDate;
  static constexpr int NameOffset = TOffset;
};

template <class TVersion>
class Vat7SignerBoxes : public Vat7VatZdCount<TVersion> {};

using SignerVersions = testing::Types<TSignerVersion<TVat7Script, TVat7, 75, 76, 77, 78, 79, 10>,
                                      TSignerVersion<TVat7_v15Script, TVat7_v15, 68, 69, 70, 71, 72, 0>,
                                      TSignerVersion<TVat7_v16Script, TVat7_v16, 69, 70, 71, 72, 73, 0>,
                                      TSignerVersion<TVat7_v17Script, TVat7_v17, 70, 71, 72, 73, 74, 0>,
                                      TSignerVersion<TVat7_v18Script, TVat7_v18, 72, 73, 0, 75, 76, 0>>;
TYPED_TEST_SUITE(Vat7SignerBoxes, SignerVersions);

// The signer's texts print as stored (blanks kept, Polish letters), an empty
// one leaves its element empty, a placeholder typed into one is printed as
// typed and not filled again; the date of filling fills its eight cells; the
// signature box, signed by hand, has no placeholder.
TYPED_TEST(Vat7SignerBoxes, SignerTextsAndDateOfFilling)
{
  TVat7DataBase& data = *this->Declaration.Vat7Data;
  const QString typedPlaceholder = QStringLiteral("#%1.1#").arg(TypeParam::Date);
  *data.Text(TVat7Field::SignerFirstName) = QStringLiteral("  Żółć-Nowak ");
  *data.Text(TVat7Field::SignerLastName) = QString();
  *data.Text(TVat7Field::SignerPhone) = typedPlaceholder;
  data.FillingDate() = EncodeDate(2016, 3, 5);
  typename TypeParam::Script script;
  static_cast<TVat7DeclarationScript&>(script).SetDeclaration(&this->Declaration);
  QStringList output;
  script.Make(output);
  std::map<QString, QString> values;
  for (const TDeclarationValue& pair : script.Values())
    values.emplace(pair.Placeholder(), pair.Value());
  const auto placeholder = [](int number) { return QStringLiteral("#%1#").arg(number); };
  const auto element = [](int number) { return QStringLiteral("name=\"%1\">").arg(number - TypeParam::NameOffset); };

  EXPECT_EQ(values.at(placeholder(TypeParam::FirstName)), QStringLiteral("  Żółć-Nowak "));
  EXPECT_EQ(values.at(placeholder(TypeParam::LastName)), QString());
  EXPECT_EQ(values.at(placeholder(TypeParam::Phone)), typedPlaceholder);
  QString cells;
  for (int cell = 1; cell <= 8; ++cell)
    cells += values.at(QStringLiteral("#%1.%2#").arg(TypeParam::Date).arg(cell)) + u'|';
  EXPECT_EQ(cells, QStringLiteral("0|5|0|3|2|0|1|6|"));
  if (TypeParam::Signature) {
    EXPECT_EQ(values.count(placeholder(TypeParam::Signature)), 0u);
  }

  const QString document = output.join(QLatin1Char('\n'));
  EXPECT_TRUE(document.contains(element(TypeParam::FirstName) + QStringLiteral("  Żółć-Nowak </text>")));
  EXPECT_TRUE(document.contains(element(TypeParam::LastName) + QStringLiteral("</text>")));
  EXPECT_TRUE(document.contains(element(TypeParam::Phone) + typedPlaceholder + QStringLiteral("</text>")));
}

}  // namespace
