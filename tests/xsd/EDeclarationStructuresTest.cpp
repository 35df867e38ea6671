// The identifier of a taxpayer that is not a natural person, and a document of
// e-declaration types written by the runtime and validated by xmllint against
// the published schemas.
#include "XsdTestSupport.h"

#include "xsd/EDeclarationStructures.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using eDStruct_v4_0E::TeDIdentyfikatorOsobyNiefizycznej;

const char* const Declaration = R"(<?xml version="1.0" encoding="utf-8"?>)";

struct TIdentifierDocument : TTestStructure {
  TeDIdentyfikatorOsobyNiefizycznej* Id = nullptr;
  TIdentifierDocument()
  {
    Build = [this](TXsdDocument& root) { Id = new TeDIdentyfikatorOsobyNiefizycznej(&root, QStringLiteral("Podmiot")); };
    Initialize();
    CollectReports();
  }
};

TEST(EDeclarationStructuresTest, ChildrenAndOmission)
{
  TIdentifierDocument doc;
  ASSERT_EQ(doc.Id->GetChildCount(), 3);
  EXPECT_EQ(doc.Id->NIP->GetName(), "etd:NIP");
  EXPECT_EQ(doc.Id->PelnaNazwa->GetName(), "etd:PelnaNazwa");
  EXPECT_EQ(doc.Id->REGON->GetName(), "etd:REGON");
  EXPECT_EQ(doc.Id->REGON->FMinOccurs, 0);
  EXPECT_EQ(doc.Id->GetStructure(), &doc);

  doc.Id->NIP->GetValue()->SetText(QStringLiteral("5261040828"));
  doc.Id->PelnaNazwa->GetValue()->SetText(QStringLiteral("Firma"));
  doc.Id->REGON->FOmitted = true;
  doc.Id->NIP->FOmitted = true; // required: written all the same
  EXPECT_EQ(WrittenLines(*doc.GetRoot()),
            (QList<QByteArray>{Declaration, "<Doc>", "<Podmiot>", "<etd:NIP>5261040828</etd:NIP>",
                               "<etd:PelnaNazwa>Firma</etd:PelnaNazwa>", "</Podmiot>", "</Doc>"}));
}

TEST(EDeclarationStructuresTest, ValuesOfTheChildren)
{
  TIdentifierDocument doc;
  TXsdValue& name = *doc.Id->PelnaNazwa->GetValue();
  name.SetText(QString(241, u'n'));
  EXPECT_EQ(name.GetText(), QString(240, u'n'));
  EXPECT_TRUE(doc.Reports.isEmpty());
  name.SetText(QString());
  EXPECT_EQ(doc.Reports.size(), 1); // an empty full name
  doc.Id->NIP->GetValue()->SetText(QStringLiteral("52610408A8"));
  EXPECT_EQ(doc.Reports.size(), 2);
  doc.Id->REGON->GetValue()->SetText(QStringLiteral("012345678"));
  EXPECT_EQ(doc.Reports.size(), 2);
  // The narrowed length belongs to this element's value alone.
  EXPECT_EQ(TXsdToken::TypeFacets().FMaxLength, 255);
}

TEST(EDeclarationStructuresTest, WrittenDocumentIsValidAgainstThePublishedSchemas)
{
  const QString published = QStringLiteral(ZK_PUBLISHED_XSD);
  ASSERT_TRUE(QFileInfo::exists(published + QStringLiteral("/catalog.xml"))) << published.toStdString();
  TTestStructure s;
  s.RootName = QStringLiteral("Check");
  s.Namespaces = {QStringLiteral(R"(xmlns="urn:zk:xsd-check")"),
                  QStringLiteral(R"(xmlns:etd="http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2016/01/25/eD/DefinicjeTypy/")")};
  s.Build = [](TXsdDocument& root) {
    auto* id = new TeDIdentyfikatorOsobyNiefizycznej(&root, QStringLiteral("Podmiot"));
    id->NIP->GetValue()->SetText(QStringLiteral("5261040828"));
    id->PelnaNazwa->GetValue()->SetText(QString::fromUtf8("Zakład \"Łódź\" & <Syn> 'S.C.'"));
    id->REGON->GetValue()->SetText(QStringLiteral("012345678"));
    auto* opis = new TXsdElement(&root, QStringLiteral("Opis"), 129);
    opis->GetValue()->SetText(QString::fromUtf8("Opis\r\nw dwóch liniach"));
    opis->AddAttribute(QStringLiteral("typ"), 2)->GetValue()->SetText(QStringLiteral("a\"b\tc"));
    const std::pair<const char*, quint32> values[] = {
        {"Tekst", 130}, {"Kwota", 134}, {"Procent", 131}, {"KwotaC", 137}, {"Data", 139}, {"DataCzas", 140},
        {"Rok", 141}, {"Miesiac", 142}, {"Naturalny", 133}, {"Ulica", 156}, {"KodKraju", 240}, {"KodUS", 192},
        {"Waluta", 226}, {"Email", 144}, {"Wybor", 166}};
    const char* texts[] = {"Wiersz 1\r\nWiersz 2", "-1234.567", "150.5", "-42", "2019-01-31", "2019-01-31T10:20:30",
                           "2019", "12", "0", "ul. Długa", "PL", "1471", "EUR", "jan.kowalski@poczta.pl", "2"};
    for (size_t i = 0; i < std::size(values); ++i)
      new TXsdElement(&root, QString::fromUtf8(values[i].first), values[i].second);
    for (size_t i = 0; i < std::size(values); ++i)
      root.GetChild(int(i) + 2)->GetValue()->SetText(QString::fromUtf8(texts[i]));
  };
  const TXsdDocument* root = s.Initialize();
  EXPECT_TRUE(s.CheckValues());

  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("check.xml"));
  root->SaveToFile(file);
  QProcess xmllint;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("XML_CATALOG_FILES"), published + QStringLiteral("/catalog.xml"));
  xmllint.setProcessEnvironment(env);
  xmllint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--nonet"), QStringLiteral("--schema"),
                                            QStringLiteral(ZK_TEST_DATA "/ElementaryTypesCheck.xsd"), file});
  ASSERT_TRUE(xmllint.waitForFinished(60000));
  EXPECT_EQ(xmllint.exitCode(), 0) << xmllint.readAllStandardError().toStdString();
}

} // namespace
