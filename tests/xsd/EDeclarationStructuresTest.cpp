// The identifier of a taxpayer that is not a natural person, and a document of
// e-declaration types written by the runtime and validated by xmllint against
// the published schemas.
#include "XsdTestSupport.h"

#include "xsd/EDeclarationStructures.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using eDStruct_v4_0E::TeDIdentyfikatorOsobyNiefizycznej;

const char* const Declaration = R"(<?xml version="1.0" encoding="utf-8"?>)";

// The lambda captures this, so a copy of the struct would still fill the Id of the original; the
// tests build it in place and never copy it. Id is a plain pointer that the struct never deletes,
// to an element created with the document root as its parent.
struct TIdentifierDocument : TTestStructure {
  TeDIdentyfikatorOsobyNiefizycznej* Id = nullptr;
  TIdentifierDocument()
  {
    // Build has to be assigned before the two calls below: Id is set only when the lambda runs,
    // and the tests dereference Id as soon as the constructor is done.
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
  // A minimum of 0 marks REGON as optional, which is what decides below whether FOmitted has an
  // effect.
  EXPECT_EQ(doc.Id->REGON->FMinOccurs, 0);
  EXPECT_EQ(doc.Id->GetStructure(), &doc);

  doc.Id->NIP->GetValue()->SetText(QStringLiteral("5261040828"));
  doc.Id->PelnaNazwa->GetValue()->SetText(QStringLiteral("Firma"));
  doc.Id->REGON->FOmitted = true;
  doc.Id->NIP->FOmitted = true; // required: written all the same
  // Both NIP and REGON were marked as omitted, yet only REGON is missing from the expected lines.
  // Podmiot bears the plain name given by the document, while its children bring the etd prefix
  // with them.
  EXPECT_EQ(WrittenLines(*doc.GetRoot()),
            (QList<QByteArray>{Declaration, "<Doc>", "<Podmiot>", "<etd:NIP>5261040828</etd:NIP>",
                               "<etd:PelnaNazwa>Firma</etd:PelnaNazwa>", "</Podmiot>", "</Doc>"}));
}

TEST(EDeclarationStructuresTest, ValuesOfTheChildren)
{
  TIdentifierDocument doc;
  TXsdValue& name = *doc.Id->PelnaNazwa->GetValue();
  // One character over the limit of 240 is cut off silently: the text shrinks and no report is
  // made.
  name.SetText(QString(241, u'n'));
  EXPECT_EQ(name.GetText(), QString(240, u'n'));
  EXPECT_TRUE(doc.Reports.isEmpty());
  name.SetText(QString());
  EXPECT_EQ(doc.Reports.size(), 1); // an empty full name
  // The letter in the ninth place breaks the format. Reports keeps growing through the test, so
  // the sizes are running totals: 1 after the empty name, 2 after this, and still 2 after the
  // accepted REGON.
  doc.Id->NIP->GetValue()->SetText(QStringLiteral("52610408A8"));
  EXPECT_EQ(doc.Reports.size(), 2);
  doc.Id->REGON->GetValue()->SetText(QStringLiteral("012345678"));
  EXPECT_EQ(doc.Reports.size(), 2);
  // The narrowed length belongs to this element's value alone.
  EXPECT_EQ(TXsdToken::TypeFacets().FMaxLength, 255);
}

// Validates a written file with xmllint against the test schema, resolving
// the published schemas through their catalog; returns xmllint's complaint.
bool ValidAgainstPublishedSchemas(const QString& file, QString& complaint)
{
  QProcess xmllint;
  // Starting from the system environment keeps PATH and the rest for the child process; only the
  // catalog variable is added.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("XML_CATALOG_FILES"), QStringLiteral(ZK_PUBLISHED_XSD "/catalog.xml"));
  xmllint.setProcessEnvironment(env);
  // With --nonet nothing is fetched from the network, so the imported schemas have to be found
  // locally through the catalog.
  xmllint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--nonet"), QStringLiteral("--schema"),
                                            QStringLiteral(ZK_TEST_DATA "/ElementaryTypesCheck.xsd"), file});
  // Also false when xmllint could not be started. complaint then keeps whatever the caller passed
  // in.
  if (!xmllint.waitForFinished(60000))
    return false;
  // xmllint writes its success message to standard error too, so a filled complaint does not mean
  // a refusal; the exit code decides.
  complaint = QString::fromUtf8(xmllint.readAllStandardError());
  return xmllint.exitStatus() == QProcess::NormalExit && xmllint.exitCode() == 0;
}

// One element of each e-declaration type the schema of the test lists.
struct TTypesDocument : TTestStructure {
  TeDIdentyfikatorOsobyNiefizycznej* Id = nullptr;
  TXsdElement* Email = nullptr;
  TTypesDocument()
  {
    // The root name and the namespaces are set before Initialize, like Build. The etd prefix has
    // to be declared here because the children of Podmiot are written with it.
    RootName = QStringLiteral("Check");
    Namespaces = {QStringLiteral(R"(xmlns="urn:zk:xsd-check")"),
                  QStringLiteral(R"(xmlns:etd="http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2016/01/25/eD/DefinicjeTypy/")")};
    Build = [this](TXsdDocument& root) {
      Id = new TeDIdentyfikatorOsobyNiefizycznej(&root, QStringLiteral("Podmiot"));
      Id->NIP->GetValue()->SetText(QStringLiteral("5261040828"));
      // Quotes, an apostrophe, an ampersand and angle brackets make the validator read escaped
      // text; the attribute below adds a quote and a tab.
      Id->PelnaNazwa->GetValue()->SetText(QString::fromUtf8("Zakład \"Łódź\" & <Syn> 'S.C.'"));
      Id->REGON->GetValue()->SetText(QStringLiteral("012345678"));
      auto* opis = new TXsdElement(&root, QStringLiteral("Opis"), 129);
      opis->GetValue()->SetText(QString::fromUtf8("Opis\r\nw dwóch liniach"));
      opis->AddAttribute(QStringLiteral("typ"), 2)->GetValue()->SetText(QStringLiteral("a\"b\tc"));
      const struct { const char* Name; quint32 Code; const char* Text; } values[] = {
          {"Tekst", 130, "Wiersz 1\r\nWiersz 2"}, {"Kwota", 134, "-1234.567"}, {"Procent", 131, "150.5"},
          {"KwotaC", 137, "-42"}, {"Data", 139, "2019-01-31"}, {"DataCzas", 140, "2019-01-31T10:20:30"},
          {"Rok", 141, "2019"}, {"Miesiac", 142, "12"}, {"Naturalny", 133, "0"}, {"Ulica", 156, "ul. Długa"},
          {"KodKraju", 240, "PL"}, {"KodUS", 192, "1471"}, {"Waluta", 226, "EUR"},
          {"Email", 144, "jan.kowalski@poczta.pl"}, {"Wybor", 166, "2"}};
      // The elements enter the root in table order. Some inputs are corrected on the way: 150.5
      // for code 131 becomes 100.00, and code 134 rounds to two decimals.
      for (const auto& v : values) {
        auto* element = new TXsdElement(&root, QString::fromUtf8(v.Name), v.Code);
        element->GetValue()->SetText(QString::fromUtf8(v.Text));
        if (element->GetName() == QLatin1String("Email"))
          Email = element;
      }
    };
    Initialize();
    CollectReports();
  }
};

TEST(EDeclarationStructuresTest, WrittenDocumentIsValidAgainstThePublishedSchemas)
{
  // A missing catalog fails the test, whereas a missing xmllint only skips it.
  ASSERT_TRUE(QFileInfo::exists(QStringLiteral(ZK_PUBLISHED_XSD "/catalog.xml"))) << ZK_PUBLISHED_XSD;
  if (QStandardPaths::findExecutable(QStringLiteral("xmllint")).isEmpty())
    GTEST_SKIP() << "xmllint is not installed: scripts/setup.sh installs it (Debian package libxml2-utils)";
  QTemporaryDir dir;
  TTypesDocument doc;
  EXPECT_TRUE(doc.CheckValues());
  const QString valid = dir.filePath(QStringLiteral("valid.xml"));
  doc.GetRoot()->SaveToFile(valid);
  QString complaint;
  EXPECT_TRUE(ValidAgainstPublishedSchemas(valid, complaint)) << complaint.toStdString();

  // A value reported and let through is caught by the check before saving,
  // and the file it would make is what the schemas reject.
  doc.Email->GetValue()->SetText(QStringLiteral("no address"));
  // SetText let the bad address through, so CheckValues has to find it again in the finished
  // document.
  EXPECT_FALSE(doc.CheckValues());
  const QString invalid = dir.filePath(QStringLiteral("invalid.xml"));
  doc.GetRoot()->SaveToFile(invalid);
  EXPECT_FALSE(ValidAgainstPublishedSchemas(invalid, complaint));
  // A timeout would also return false above, but would leave the earlier complaint in place.
  // Finding the element name shows that the schema refused this very value.
  EXPECT_TRUE(complaint.contains(QStringLiteral("Email"))) << complaint.toStdString();
}

} // namespace
