// The e-declaration code lists: the published lists in their order, exact
// matching, and the tables checked against the schemas they were generated from.
#include "XsdTestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace {

using eDKodyCechKraj_v3_0E::TeDCountryCodeExMS_Type;
using eDKodyCechKraj_v3_0E::TeDCurrCode_Type;
using eDKodyCechKraj_v3_0E::TeDEULanguageCode_Type;
using eDKodyCechKraj_v3_0E::TeDMSCountryCode_Type;
using eDKodyCechKraj_v3_0E::TeDMSCurrCode_Type;
using eDKodyCechKraj_v3_0E::TeDMSCurrCodeExPLN_Type;
using eDKodyKraj_v4_1E::TeDKodKraju;
using eDUs_v4_0E::TeDKodUS;

// Reads the codes through the public enumeration calls, in the order of the table, so a test can
// check positions as well as contents. A value without a list gives an empty result.
QStringList Codes(const TXsdValue& value)
{
  QStringList codes;
  for (int i = 0; i < value.GetEnumerationCount(); ++i)
    codes.append(value.GetEnumerationItem(i).FValue.AsString());
  return codes;
}

// Turns the two exceptions SetText may raise into a TFault, so that accepted and refused texts fit
// in one table. An exception of another type is not caught and fails the test.
TFault Fault(TXsdValue& value, const char* text)
{
  try {
    value.SetText(QString::fromUtf8(text));
    return TFault::None;
  } catch (const EXsdInvalidValueFormat&) {
    return TFault::InvalidFormat;
  } catch (const EXsdValueOutOfRange&) {
    return TFault::OutOfRange;
  }
}

// Make creates a fresh value on each call and hands it over as the base type, so one loop can run
// over unrelated code lists. First and Last may differ in length from row to row.
struct TListRow {
  const char* Name;
  std::function<std::unique_ptr<TXsdValue>()> Make;
  int Count;
  QStringList First;
  QStringList Last;
};

// The order is that of the published lists, not the alphabet: AX comes before AL, and AE closes
// the countries. The two lists of member currencies differ by one entry, 13 against 12, as the
// second leaves out PLN.
const TListRow ListRows[] = {
    {"MemberStates", [] { return std::make_unique<TeDMSCountryCode_Type>(nullptr); }, 32, {"AT", "BE", "BG"}, {"XJ", "MC"}},
    {"Currencies", [] { return std::make_unique<TeDCurrCode_Type>(nullptr); }, 166, {"AED"}, {"ZWL"}},
    {"MemberCurrencies", [] { return std::make_unique<TeDMSCurrCode_Type>(nullptr); }, 13, {"BGN", "CZK"}, {"RON", "SEK"}},
    {"MemberCurrenciesExPLN", [] { return std::make_unique<TeDMSCurrCodeExPLN_Type>(nullptr); }, 12, {"BGN"}, {"SEK"}},
    {"Languages", [] { return std::make_unique<TeDEULanguageCode_Type>(nullptr); }, 25, {"bg", "cs"}, {"sv", "tr"}},
    {"Countries", [] { return std::make_unique<TeDKodKraju>(nullptr); }, 249, {"AF", "AX", "AL", "DZ", "AD"},
     {"ZM", "CV", "ZW", "AE"}},
    {"TaxOffices", [] { return std::make_unique<TeDKodUS>(nullptr); }, 400, {"0202"}, {"3271"}},
};

TEST(EDeclarationCodeListsTest, CountsFirstAndLastItems)
{
  for (const TListRow& row : ListRows) {
    SCOPED_TRACE(row.Name);
    const auto value = row.Make();
    const QStringList codes = Codes(*value);
    // Stops the test on a wrong count, because the position of the last items is worked out from
    // it: for the countries 249 - 4 = 245, where ZM, CV, ZW and AE must follow.
    ASSERT_EQ(codes.size(), row.Count);
    EXPECT_EQ(codes.mid(0, row.First.size()), row.First);
    EXPECT_EQ(codes.mid(codes.size() - row.Last.size()), row.Last);
  }
}

TEST(EDeclarationCodeListsTest, CodesMatchExactly)
{
  struct TRow { std::function<std::unique_ptr<TXsdValue>()> Make; const char* Text; TFault Fault; };
  // Matching takes letter case into account: "pln", "usd" and "xk" are refused, and the language
  // is "pl" but not "PL". Greece is listed as EL, so GR is out of range. "0201" and "3272" lie
  // just outside the first and last office code. The type that takes "anything" has no list to
  // check against.
  const TRow rows[] = {
      {[] { return std::make_unique<TeDCountryCodeExMS_Type>(nullptr); }, "PL", TFault::None},
      {[] { return std::make_unique<TeDCountryCodeExMS_Type>(nullptr); }, "anything", TFault::None},
      {[] { return std::make_unique<TeDMSCountryCode_Type>(nullptr); }, "EL", TFault::None},
      {[] { return std::make_unique<TeDMSCountryCode_Type>(nullptr); }, "GB", TFault::None},
      {[] { return std::make_unique<TeDMSCountryCode_Type>(nullptr); }, "GR", TFault::OutOfRange},
      {[] { return std::make_unique<TeDMSCurrCodeExPLN_Type>(nullptr); }, "PLN", TFault::OutOfRange},
      {[] { return std::make_unique<TeDMSCurrCode_Type>(nullptr); }, "PLN", TFault::None},
      {[] { return std::make_unique<TeDMSCurrCode_Type>(nullptr); }, "pln", TFault::OutOfRange},
      {[] { return std::make_unique<TeDCurrCode_Type>(nullptr); }, "EEK", TFault::None},
      {[] { return std::make_unique<TeDCurrCode_Type>(nullptr); }, "USD", TFault::None},
      {[] { return std::make_unique<TeDCurrCode_Type>(nullptr); }, "usd", TFault::OutOfRange},
      {[] { return std::make_unique<TeDEULanguageCode_Type>(nullptr); }, "pl", TFault::None},
      {[] { return std::make_unique<TeDEULanguageCode_Type>(nullptr); }, "PL", TFault::OutOfRange},
      {[] { return std::make_unique<TeDKodKraju>(nullptr); }, "XK", TFault::None},
      {[] { return std::make_unique<TeDKodKraju>(nullptr); }, "xk", TFault::OutOfRange},
      {[] { return std::make_unique<TeDKodUS>(nullptr); }, "1471", TFault::None},
      {[] { return std::make_unique<TeDKodUS>(nullptr); }, "0201", TFault::OutOfRange},
      {[] { return std::make_unique<TeDKodUS>(nullptr); }, "3272", TFault::OutOfRange},
  };
  for (const TRow& row : rows) {
    auto value = row.Make();
    // Compares names instead of enum values, so a failure says which fault was expected. The text
    // is added because several rows share a type.
    EXPECT_EQ(FaultName(Fault(*value, row.Text)), FaultName(row.Fault)) << row.Text;
  }
}

TEST(EDeclarationCodeListsTest, TaxOfficesCarryTheirNames)
{
  const TeDKodUS offices(nullptr);
  EXPECT_EQ(offices.GetEnumerationItem(0).FValue.AsString(), "0202");
  EXPECT_EQ(offices.GetEnumerationItem(0).FDescription, QString::fromUtf8("URZĄD SKARBOWY W BOLESŁAWCU"));
  // Index 399 is the last of the 400 offices.
  EXPECT_EQ(offices.GetEnumerationItem(399).FDescription,
            QString::fromUtf8("ZACHODNIOPOMORSKI URZĄD SKARBOWY W SZCZECINIE"));
  const QStringList codes = Codes(offices);
  const int warsaw = int(codes.indexOf(QStringLiteral("1471")));
  // indexOf gives -1 for a code that is not found, so the test stops here before using it as an
  // index.
  ASSERT_GE(warsaw, 0);
  EXPECT_EQ(offices.GetEnumerationItem(warsaw).FDescription,
            QString::fromUtf8("PIERWSZY MAZOWIECKI URZĄD SKARBOWY W WARSZAWIE"));
  // Ascending codes; the voivodeship groups are the even numbers 02 to 32.
  QStringList sorted = codes;
  // The codes are sorted as text; the leading zero keeps "0202" ahead of "1471".
  sorted.sort();
  EXPECT_EQ(codes, sorted);
  QSet<QString> groups;
  for (const QString& code : codes)
    groups.insert(code.left(2));
  // The first two digits form the group: the even numbers from 02 to 32 make 32 / 2 = 16.
  EXPECT_EQ(groups.size(), 16);
  // Country codes carry no description.
  EXPECT_TRUE(TeDKodKraju(nullptr).GetEnumerationItem(0).FDescription.isEmpty());
  // Every office value shares one list.
  EXPECT_EQ(&TeDKodUS(nullptr).Facets(), &offices.Facets());
}

TEST(EDeclarationCodeListsTest, FactoriesKnowTheirCodes)
{
  eDKodyCechKraj_v3_0E::TeDKodyCechKrajValueFactory features;
  eDKodyKraj_v4_1E::TeDKodyKrajValueFactory countries;
  eDUs_v4_0E::TeDUsValueFactory offices;
  for (quint32 code = 224; code <= 229; ++code)
    EXPECT_NE(features.CreateValue(code, nullptr), nullptr) << code;
  // The factory returns an owning pointer. The temporary lives until the end of the statement, so
  // the cast pointer can still be compared here.
  EXPECT_NE(dynamic_cast<TeDCountryCodeExMS_Type*>(features.CreateValue(224, nullptr).get()), nullptr);
  EXPECT_NE(dynamic_cast<TeDKodKraju*>(countries.CreateValue(240, nullptr).get()), nullptr);
  // The same value is also a TXsdNormalizedString, so the country code has that type as a base.
  EXPECT_NE(dynamic_cast<TXsdNormalizedString*>(countries.CreateValue(240, nullptr).get()), nullptr);
  EXPECT_NE(dynamic_cast<TeDKodUS*>(offices.CreateValue(192, nullptr).get()), nullptr);
  // A factory answers a code it does not know with null, not with an exception. The list includes
  // codes of the other two factories, 192 and 240, and the neighbours of its own range, 223 and
  // 230.
  for (quint32 code : {1u, 192u, 223u, 230u, 239u, 240u, 241u})
    EXPECT_EQ(features.CreateValue(code, nullptr), nullptr) << code;
  for (quint32 code : {192u, 223u, 239u, 241u})
    EXPECT_EQ(countries.CreateValue(code, nullptr), nullptr) << code;
  for (quint32 code : {191u, 193u, 240u})
    EXPECT_EQ(offices.CreateValue(code, nullptr), nullptr) << code;
}

// The published schemas the tables were generated from.
QString PublishedSchemas()
{
  return QStringLiteral(ZK_PUBLISHED_XSD);
}

// The enumeration of a simple type of a schema: codes and descriptions.
QList<QPair<QString, QString>> PublishedList(const QString& file, const char* type)
{
  QList<QPair<QString, QString>> items;
  pugi::xml_document doc;
  // pugixml takes the path as a narrow string here, hence the conversion to the local encoding.
  const QByteArray path = QDir(PublishedSchemas()).filePath(file).toLocal8Bit();
  // EXPECT instead of ASSERT, as ASSERT can't be used in a function that returns a value. After a
  // failed load the nodes below are null; pugixml lets them be walked as empty, and the caller
  // gets an empty list.
  EXPECT_TRUE(doc.load_file(path.constData())) << path.constData();
  // pugixml does not resolve namespaces, so the elements are looked up with the prefix "xsd:"
  // exactly as written in the schema.
  const pugi::xml_node simple =
      doc.child("xsd:schema").find_child_by_attribute("xsd:simpleType", "name", type);
  EXPECT_TRUE(simple) << type;
  // An enumeration without an annotation yields an empty description. Descriptions are trimmed, so
  // the layout of the schema file does not count as a difference.
  for (pugi::xml_node e : simple.child("xsd:restriction").children("xsd:enumeration"))
    items.append({QString::fromUtf8(e.attribute("value").value()),
                  QString::fromUtf8(e.child("xsd:annotation").child("xsd:documentation").child_value()).trimmed()});
  return items;
}

TEST(EDeclarationCodeListsTest, TablesMatchThePublishedSchemas)
{
  // Checks one file up front, so that a wrong directory gives one clear message instead of a
  // failure for each table.
  ASSERT_TRUE(QFileInfo::exists(QDir(PublishedSchemas()).filePath(QStringLiteral("KodyUrzedowSkarbowych_v4-0E.xsd"))))
      << "published schemas not found at " << PublishedSchemas().toStdString();
  // Described tells whether the binding carries the descriptions. Where it is false, the item must
  // have none, whatever documentation the schema holds.
  struct TRow { const char* File; const char* Type; std::function<std::unique_ptr<TXsdValue>()> Make; bool Described; };
  const TRow rows[] = {
      {"KodyCechKrajow_v3-0E.xsd", "MSCountryCode_Type", [] { return std::make_unique<TeDMSCountryCode_Type>(nullptr); }, false},
      {"KodyCechKrajow_v3-0E.xsd", "currCode_Type", [] { return std::make_unique<TeDCurrCode_Type>(nullptr); }, false},
      {"KodyCechKrajow_v3-0E.xsd", "MSCurrCode_Type", [] { return std::make_unique<TeDMSCurrCode_Type>(nullptr); }, false},
      {"KodyCechKrajow_v3-0E.xsd", "MSCurrCodeExPLN_Type", [] { return std::make_unique<TeDMSCurrCodeExPLN_Type>(nullptr); }, false},
      {"KodyCechKrajow_v3-0E.xsd", "EULanguageCode_Type", [] { return std::make_unique<TeDEULanguageCode_Type>(nullptr); }, false},
      {"KodyKrajow_v4-1E.xsd", "TKodKraju", [] { return std::make_unique<TeDKodKraju>(nullptr); }, false},
      {"KodyUrzedowSkarbowych_v4-0E.xsd", "TKodUS", [] { return std::make_unique<TeDKodUS>(nullptr); }, true},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Type);
    const auto published = PublishedList(QString::fromUtf8(row.File), row.Type);
    const auto value = row.Make();
    // Equal counts are required before the loop, which uses one index for both lists.
    ASSERT_EQ(value->GetEnumerationCount(), published.size());
    for (int i = 0; i < value->GetEnumerationCount(); ++i) {
      EXPECT_EQ(value->GetEnumerationItem(i).FValue.AsString(), published[i].first) << i;
      EXPECT_EQ(value->GetEnumerationItem(i).FDescription, row.Described ? published[i].second : QString()) << i;
    }
  }
  // The countries outside the Union are published with a list; the binding
  // keeps it empty and takes any text.
  EXPECT_EQ(PublishedList(QStringLiteral("KodyCechKrajow_v3-0E.xsd"), "CountryCodeExMS_Type").size(), 221);
  EXPECT_EQ(TeDCountryCodeExMS_Type(nullptr).GetEnumerationCount(), 0);
}

} // namespace
