// The printouts of the form versions, one typed suite over every version it
// knows: the bodies' placeholders (each once, each in the box of its number,
// in the element of its kind of value), the quarterly body against the
// monthly one, every box filled from its own field under the property ids
// the version gives it, and the squares of the yes/no boxes.
#include "tests/printing/vat7/Vat7FormVersions.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace Zkdataspace;

namespace {

template <class TForm>
class Vat7FormPrintoutTest : public testing::Test {
protected:
  using TDeclarationType = typename TForm::TDeclarationType;

  TVat7DataBase& Data() { return *Declaration.Vat7Data; }

  // The pairs of one Make of the version's script, by placeholder; a
  // placeholder built twice fails the test.
  std::map<QString, QString> Values()
  {
    typename TForm::TScriptType script;
    script.SetDeclaration(&Declaration);
    QStringList output;
    script.Make(output);
    Templates = {script.BodyResId(), script.ClassSheetResId()};
    std::map<QString, QString> values;
    for (const TDeclarationValue& pair : script.Values())
      EXPECT_TRUE(values.emplace(pair.Placeholder(), pair.Value()).second) << pair.Placeholder().toStdString();
    Output = output;
    return values;
  }

  TDeclarationPrintoutScope Scope;
  TDeclarationType Declaration;
  QStringList Output;
  std::pair<int, int> Templates;  // body and class sheet of the last Make
};

TYPED_TEST_SUITE(Vat7FormPrintoutTest, FormVersions);

// Each body holds its version's placeholders once each, every one inside the
// box of its number and in the element its kind of value belongs in; the
// bodies have their two pages and their line count.
TYPED_TEST(Vat7FormPrintoutTest, BodiesHoldEachPlaceholderOnceInItsBox)
{
  for (const bool quarterly : {false, true}) {
    SCOPED_TRACE(quarterly ? "VAT-7K" : "VAT-7");
    const int bodyId = quarterly ? TypeParam::QuarterlyBody : TypeParam::MonthlyBody;
    const QStringList placeholders = BodyPlaceholders(bodyId);
    const QStringList expected = ExpectedPlaceholders<TypeParam>(quarterly);
    EXPECT_EQ(placeholders.size(), expected.size());
    EXPECT_EQ(QSet<QString>(placeholders.begin(), placeholders.end()),
              QSet<QString>(expected.begin(), expected.end()));
    EXPECT_EQ(placeholders.size(), QSet<QString>(placeholders.begin(), placeholders.end()).size());

    const QStringList lines = BodyLines(bodyId);
    EXPECT_GE(lines.size(), 286);
    EXPECT_LE(lines.size(), 298);
    if (TypeParam::BodyLineCount > 0) {
      EXPECT_EQ(lines.size(), TypeParam::BodyLineCount);
    }
    EXPECT_EQ(lines.filter(QStringLiteral("<pagebreak/>")).size(), 1);
    const QList<TPlaceholderPlace> places = PlaceholderPlaces(lines);
    EXPECT_EQ(places.size(), placeholders.size());
    for (const TPlaceholderPlace& place : places) {
      SCOPED_TRACE(place.Placeholder.toStdString());
      EXPECT_EQ(place.BoxHeader.section(u'.', 0, 0).toStdString(), BoxOf(place.Placeholder).toStdString());
      EXPECT_EQ(place.ElementClass.toStdString(), ExpectedElementClass<TypeParam>(place.Placeholder).toStdString());
    }
  }
}

// The quarterly body is the monthly one but for the form symbol, the version
// marks of both pages, boxes 4 and 5 and the two lines under the title.
TYPED_TEST(Vat7FormPrintoutTest, QuarterlyBodyDiffersOnlyInTheListedPlaces)
{
  const QStringList monthly = BodyLines(TypeParam::MonthlyBody);
  const QStringList quarterly = BodyLines(TypeParam::QuarterlyBody);
  ASSERT_EQ(monthly.size(), quarterly.size());
  QStringList differences;
  for (qsizetype i = 0; i < monthly.size(); ++i) {
    if (monthly[i] == quarterly[i])
      continue;
    const QString& m = monthly[i];
    const QString& k = quarterly[i];
    if (m.contains(QStringLiteral(">VAT-7<")) && k.contains(QStringLiteral(">VAT-7K<"))) {
      QString back = k;
      back.replace(QStringLiteral(">VAT-7K<"), QStringLiteral(">VAT-7<"));
      back.replace(QStringLiteral(">(%1)<").arg(TypeParam::QuarterlyVersion),
                   QStringLiteral(">(%1)<").arg(TypeParam::MonthlyVersion));
      // The version mark may move with the longer symbol; nothing else.
      back.replace(QRegularExpression(QStringLiteral("left=\"[0-9.]+mm\" top=\"3mm\">\\(")),
                   QStringLiteral("left=\"*\" top=\"3mm\">("));
      QString same = m;
      same.replace(QRegularExpression(QStringLiteral("left=\"[0-9.]+mm\" top=\"3mm\">\\(")),
                   QStringLiteral("left=\"*\" top=\"3mm\">("));
      EXPECT_EQ(back, same);
      differences << (m.contains(QStringLiteral("(%1)").arg(TypeParam::MonthlyVersion)) ? "footer" : "symbol");
    } else if (m.contains(QStringLiteral("4. Miesiąc"))) {
      EXPECT_TRUE(m.startsWith(QStringLiteral("<div class=\"editablefld\"")));
      EXPECT_TRUE(k.startsWith(QStringLiteral("<div class=\"fixedfld\"")) && k.contains(QStringLiteral("4. Kwartał")));
      differences << "box 4";
    } else if (m.contains(QStringLiteral("5. Rok"))) {
      QString back = k;
      EXPECT_EQ(back.replace(QStringLiteral("class=\"fixedfld\""), QStringLiteral("class=\"editablefld\"")), m);
      differences << "box 5";
    } else if (m.contains(QStringLiteral("Art. 99 ust. 1 ustawy"))) {
      EXPECT_TRUE(k.contains(QStringLiteral("Art. 99 ust. 2 lub 3 ustawy")));
      differences << "legal basis";
    } else if (m.contains(QStringLiteral("art. 15 ustawy"))) {
      EXPECT_TRUE(k.contains(QStringLiteral("art. 2 pkt 25 ustawy")) && k.contains(QStringLiteral("kwartalne")));
      differences << "filer";
    } else {
      ADD_FAILURE() << "unexpected difference: " << m.toStdString() << " / " << k.toStdString();
    }
  }
  differences.sort();
  EXPECT_EQ(differences.join(u','), QStringLiteral("box 4,box 5,filer,footer,footer,legal basis,symbol"));
}

// A declaration with a distinct amount in every field: each box prints the
// field the version places there (read by its property id), or the
// declaration's own total; no placeholder is left in the markup of either
// period, and the quarterly declaration takes its pair of templates.
TYPED_TEST(Vat7FormPrintoutTest, EveryBoxPrintsItsOwnField)
{
  TVat7DataBase& data = this->Data();
  std::int64_t raw = 10'000'000;
  for (const TBoxSource& box : TypeParam::Amounts()) {
    if (box.PropertyId == 0)
      continue;
    auto* amount = dynamic_cast<TCurrencyProperty*>(data.FindProperty(box.PropertyId));
    ASSERT_NE(amount, nullptr) << box.Box;
    // Whole units, a half and a negative among them.
    raw += 12'345'0000 + (box.Box % 3 == 0 ? 5000 : 0);
    *amount = Currency::FromRaw(box.Box % 7 == 0 ? -raw : raw);
  }
  for (const bool quarterly : {false, true}) {
    SCOPED_TRACE(quarterly ? "VAT-7K" : "VAT-7");
    data.Quarterly() = quarterly;
    const auto values = this->Values();
    EXPECT_EQ(values.size(), size_t(ExpectedPlaceholders<TypeParam>(quarterly).size()));
    for (const TBoxSource& box : TypeParam::Amounts()) {
      SCOPED_TRACE(box.Box);
      const Currency expected = box.PropertyId ? Currency(*dynamic_cast<TCurrencyProperty*>(data.FindProperty(box.PropertyId)))
                                               : DerivedValue(this->Declaration, box.Derived);
      EXPECT_EQ(values.at(QStringLiteral("#%1#").arg(box.Box)), WholeAmountText(expected));
    }
    EXPECT_EQ(values.at(QStringLiteral("#%1#").arg(TypeParam::Amounts().front().Box)), QStringLiteral("13 345"));
    const QString markup = this->Output.join(QString());
    qsizetype length = 0;
    EXPECT_EQ(FindPlaceholder(markup, 0, length), -1) << markup.mid(FindPlaceholder(markup, 0, length), 20).toStdString();
    EXPECT_TRUE(this->Output.value(0).contains(quarterly ? QStringLiteral("Deklaracja VAT-7K") : QStringLiteral("Deklaracja VAT-7<")));
    const int body = quarterly ? TypeParam::QuarterlyBody : TypeParam::MonthlyBody;
    EXPECT_EQ(this->Templates, std::make_pair(body, body + 1));
  }
}

// Every yes/no box marks exactly one of its squares, by its own flag; the
// single check boxes are marked or empty.
TYPED_TEST(Vat7FormPrintoutTest, CheckBoxesFollowTheirFlags)
{
  for (const TFlagBox& box : TypeParam::Flags()) {
    for (const bool set : {true, false}) {
      SCOPED_TRACE(testing::Message() << box.Box << " " << set);
      for (const TFlagBox& other : TypeParam::Flags())
        dynamic_cast<TBooleanProperty&>(*this->Data().FindProperty(other.PropertyId)) = !set;
      dynamic_cast<TBooleanProperty&>(*this->Data().FindProperty(box.PropertyId)) = set;
      const auto values = this->Values();
      const QString mark = set ? QStringLiteral("X") : QString();
      const QString other = set ? QString() : QStringLiteral("X");
      if (box.YesNo) {
        EXPECT_EQ(values.at(QStringLiteral("#%1.1#").arg(box.Box)), mark);
        EXPECT_EQ(values.at(QStringLiteral("#%1.2#").arg(box.Box)), other);
      } else {
        EXPECT_EQ(values.at(QStringLiteral("#%1#").arg(box.Box)), mark);
      }
      // The other boxes show their own flags.
      for (const TFlagBox& rest : TypeParam::Flags()) {
        if (rest.Box == box.Box)
          continue;
        EXPECT_EQ(values.at(rest.YesNo ? QStringLiteral("#%1.1#").arg(rest.Box) : QStringLiteral("#%1#").arg(rest.Box)),
                  other);
      }
    }
  }
}

// The pairs every run builds: the identification block first, then the
// boxes in the order of their numbers; a declaration without amounts shows
// "0" in every amount box, none empty.
TYPED_TEST(Vat7FormPrintoutTest, PairsFollowTheFormsOrder)
{
  const auto values = this->Values();
  for (const TBoxSource& box : TypeParam::Amounts())
    EXPECT_EQ(values.at(QStringLiteral("#%1#").arg(box.Box)), QStringLiteral("0")) << box.Box;

  typename TypeParam::TScriptType script;
  script.SetDeclaration(&this->Declaration);
  QStringList output;
  script.Make(output);
  QStringList order;
  for (const TDeclarationValue& pair : script.Values())
    order << pair.Placeholder();
  EXPECT_EQ(order, ExpectedPlaceholders<TypeParam>(false));
}

}  // namespace
