#pragma once
// Shared pieces of the JPK binding tests: a document that collects its
// reports, the written text of a document, expected texts kept as fixtures,
// and the outside check of a saved file with xmllint against the published
// schemas (through their catalog, so nothing is fetched from the network).
#include "xsd/XsdAtom.h"
#include "xsd/XsdLines.h"
#include "xsd/XsdValue.h"

#include "foundation/DateTime.h"
#include "foundation/MultiVar.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A binding's structure, initialised, with a handler that records the text of
// every report and lets the operation go on.
template <class TStructure>
class TCollecting : public TStructure {
public:
  TCollecting()
  {
    this->Initialize();
    this->OnValueError = [this](TXsdValue*, const QString& text, bool& raise) {
      Reports.append(text);
      raise = false;
    };
  }

  QStringList Reports;
};

// The lines the root writes, each followed by CR LF: the bytes of the file.
inline QByteArray WrittenText(const TXsdDocument& root)
{
  TXsdLines lines;
  root.WriteTo(lines);
  return lines.Text();
}

// A fixture of tests/xsd/data, kept with plain LF line ends for reading;
// compared with a written text whose CR LF pairs are made LF.
inline QByteArray Fixture(const QString& name)
{
  QFile file(QStringLiteral(ZK_TEST_DATA "/") + name);
  if (!file.open(QIODevice::ReadOnly)) {
    ADD_FAILURE() << "missing fixture " << name.toStdString();
    return {};
  }
  return file.readAll();
}

inline QByteArray WithLfEnds(QByteArray text)
{
  return text.replace("\r\n", "\n");
}

// Typed values for the setters.
inline TMultiVar Int(qint64 value)
{
  TMultiVar v;
  v.SetInt64(value);
  return v;
}

inline TMultiVar Text(const QString& value)
{
  TMultiVar v;
  v.SetString(value);
  return v;
}

inline TMultiVar Money(const char* text)
{
  TMultiVar v;
  v.SetCurrency(Currency(QString::fromLatin1(text)));
  return v;
}

inline TMultiVar Day(int year, int month, int day)
{
  TMultiVar v;
  v.SetDateTime(EncodeDate(year, month, day));
  return v;
}

inline TMultiVar Moment(int year, int month, int day, int hour, int minute, int second)
{
  TMultiVar v;
  v.SetDateTime(EncodeDateTime(year, month, day, hour, minute, second, 0));
  return v;
}

// Sets a value through the builders' road.
inline void Set(TXsdElement* element, const TMultiVar& value)
{
  ASSERT_NE(element->GetValue(), nullptr) << element->GetName().toStdString();
  element->GetValue()->SetValue(value);
}

// The folder of the published schemas and their catalog.
inline QString PublishedSchemaFolder()
{
  return QDir::cleanPath(QStringLiteral(ZK_PUBLISHED_XSD));
}

struct TXmllintResult {
  int ExitCode = -1;
  QString Output;
  bool Valid() const { return ExitCode == 0; }
};

inline QString XmllintProgram()
{
  return QStandardPaths::findExecutable(QStringLiteral("xmllint"));
}

// Validates the file against the published schema `schemaName` with the
// catalog, offline.
inline TXmllintResult RunXmllint(const QString& schemaName, const QString& file)
{
  TXmllintResult result;
  const QString folder = PublishedSchemaFolder();
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("XML_CATALOG_FILES"), folder + QStringLiteral("/catalog.xml"));
  process.setProcessEnvironment(environment);
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(XmllintProgram(), {QStringLiteral("--noout"), QStringLiteral("--nonet"), QStringLiteral("--schema"),
                                   folder + QLatin1Char('/') + schemaName, file});
  if (!process.waitForFinished(60000)) {
    process.kill();
    process.waitForFinished();
    result.Output = QStringLiteral("xmllint did not finish");
    return result;
  }
  result.ExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  result.Output = QString::fromUtf8(process.readAll());
  return result;
}

// A document saved through its own writer into a temporary folder of its own.
class TSavedFile {
public:
  explicit TSavedFile(const TXsdDocument& root)
  {
    EXPECT_TRUE(FFolder.isValid());
    root.SaveToFile(Path());
  }

  QString Path() const { return FFolder.filePath(QStringLiteral("jpk.xml")); }

  QByteArray Bytes() const
  {
    QFile file(Path());
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
  }

private:
  QTemporaryDir FFolder;
};

// The form of every saved JPK file: UTF-8 without a byte-order mark, the
// declaration first, CR LF after every line (the last one included) and no
// other line break.
inline void ExpectJpkFileForm(const QByteArray& bytes)
{
  EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<JPK\r\n")) << "no byte-order mark";
  EXPECT_TRUE(bytes.endsWith("</JPK>\r\n"));
  EXPECT_EQ(bytes.count("\r\n"), bytes.count('\n'));
  EXPECT_EQ(bytes.count("\r\n"), bytes.count('\r'));
  EXPECT_TRUE(QString::fromUtf8(bytes).toUtf8() == bytes) << "not valid UTF-8";
}

#define ZK_SKIP_WITHOUT_XMLLINT()                                                                              \
  do {                                                                                                         \
    if (XmllintProgram().isEmpty())                                                                            \
      GTEST_SKIP() << "xmllint is not installed: scripts/setup.sh installs it (Debian package libxml2-utils)"; \
  } while (false)

inline const QString JpkVatSchema = QStringLiteral("Schemat_JPK_VAT(3)_v1-1.xsd");
inline const QString JpkPkpirSchema = QStringLiteral("Schemat_JPK_PKPIR(2)_v1-0.xsd");

// A broken document: its own pre-save check reports it, and the published
// schema refuses the saved file for its content (xmllint's validity failure),
// not for its form.
template <class TStructure>
void ExpectRefused(TCollecting<TStructure>& doc, const QString& schemaName)
{
  doc.Reports.clear();
  EXPECT_FALSE(doc.CheckValues());
  EXPECT_FALSE(doc.Reports.isEmpty());
  ZK_SKIP_WITHOUT_XMLLINT();
  TSavedFile saved(*doc.GetRoot());
  const TXmllintResult result = RunXmllint(schemaName, saved.Path());
  EXPECT_EQ(result.ExitCode, 3) << "not a validity failure: " << result.Output.toStdString();
}
