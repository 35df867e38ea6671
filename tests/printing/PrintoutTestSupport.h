#pragma once
// What the tests of the printouts built in code share: a fake A4 printer,
// the built-in Polish texts, Polish number separators, fresh settings with a
// company, and the markup laid out on A4 PDF pages and read back as text.
#include "datacore/DataObjectFactory.h"
#include "foundation/DateTime.h"
#include "foundation/FormatSettings.h"
#include "foundation/MySettings.h"
#include "ledger/DepreciationPlan.h"
#include "ledger/FixedAsset.h"
#include "ledger/ZkDataObjectFactory.h"
#include "platform/Folivar.h"
#include "printing/FixedAssetScript.h"
#include "tests/printing/BuiltinTexts.h"
#include "tests/printing/FakePrinterScope.h"

#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

inline TFormatSettings PolishNumbers()
{
  TFormatSettings settings;
  settings.DecimalSeparator = u',';
  settings.ThousandSeparator = u' ';
  return settings;
}

struct TPrintoutScope {
  TPrintoutScope()
  {
    RegisterDataObjectFactory(&Zkdataspace::ZkDataObjectFactory());
    RecreateSettings();
    Settings()->SetCompanyFullName(QStringLiteral("Firma & Syn"));
    Settings()->SetCompanyVatid(QStringLiteral("5260250274"));
  }
  ~TPrintoutScope() { RecreateSettings(); }
  TFakePrinterScope Printer{210, 297, 600};
  TBuiltinTextsScope Texts;
  TScopedFormatSettings Format{PolishNumbers()};
};

// A depreciation year of the asset with the amount in each of its months,
// every month booked into the ledger or none, stored with the rate and
// gross value the asset holds now (a plan made with them).
inline Zkdataspace::TDepreciationYear* AddDepreciationYear(Zkdataspace::TFixedAsset& asset, quint32 number, qint64 monthGrosze,
                                                           bool booked = false)
{
  Zkdataspace::TDepreciationYear* year = asset.Years->AddNewItem();
  year->Inserted = true;
  year->Year = number;
  year->Rate.SetValue(asset.Rate);
  year->RateMultiplier.SetValue(asset.RateMultiplier);
  year->GrossValue = asset.GetGrossValue();
  year->Months->CreateMonths();
  for (quint32 m = 1; m <= 12; ++m) {
    year->Months->FindMonth(m)->Amount = Currency::FromRaw(monthGrosze * 100);
    year->Months->FindMonth(m)->Booked = booked;
  }
  return year;
}

// A computer of 4 000,00 at 30 %, 100,00 a month from May 2015, planned
// through 2016 and sold on 15 June 2016; its plan booked through the month
// of the sale or not at all.
inline void MakeSoldComputer(Zkdataspace::TFixedAsset& asset, bool booked = false)
{
  asset.InitialValue = Currency::FromRaw(40000000);
  asset.Rate.SetValue(0.3);
  Zkdataspace::TDepreciationYear* first = AddDepreciationYear(asset, 2015, 10000, booked);
  for (quint32 m = 1; m <= 4; ++m)
    first->Months->FindMonth(m)->Amount = Currency();
  Zkdataspace::TDepreciationYear* second = AddDepreciationYear(asset, 2016, 10000, booked);
  for (quint32 m = 7; m <= 12; ++m)
    second->Months->FindMonth(m)->Booked = false;
  asset.Liquidated = true;
  asset.LiquidationDate = EncodeDate(2016, 6, 15);
  asset.LiquidationReason = QString::fromUtf8("sprzedaż");
}

// The value of the labelled row of a two-column card, or a null string.
inline QString CardValue(const QStringList& body, const QString& label)
{
  const QRegularExpression row(QStringLiteral("<trow><tcell>%1</tcell><tcell class=\"rightcell\"><text valign=\"middle\">"
                                              "(.*?)</text></tcell></trow>")
                                   .arg(QRegularExpression::escape(label)));
  const auto match = row.match(body.join(u'\n'));
  return match.hasMatch() ? match.captured(1) : QString();
}

// The lines a script's body wrote: after the page line, before the footer.
inline QStringList BodyLines(const QStringList& out)
{
  qsizetype from = 0;
  while (from < out.size() && !out.at(from).endsWith(QStringLiteral("<body>")))
    ++from;
  QStringList body = out.mid(from + 1);
  if (!body.isEmpty() && body.last() == QStringLiteral("</body></document>"))
    body.removeLast();
  return body;
}

// The body of the asset's card with the plan of `year`.
inline QStringList AssetCardLines(Zkdataspace::TFixedAsset& asset, quint32 year)
{
  TFixedAssetScript script;
  script.Asset = &asset;
  script.ScheduleYear = year;
  QStringList out;
  script.Make(out);
  return BodyLines(out);
}

// A printout's markup laid out by the document renderer on A4 PDF pages and
// read back with pdftotext (-layout); empty when any step fails.
inline QString PdfTextOf(const QStringList& markup, bool landscape, quint32* pageCount = nullptr)
{
  const QByteArray bytes = markup.join(QStringLiteral("\r\n")).toUtf8();
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("printout.pdf"));
  {
    QPdfWriter writer(pdf);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    const TFolivarObject object = Folivar_CreateObject();
    FOLIVAR request;
    request.lpXMLBuffer = bytes.constData();
    request.nXMLBufferSize = quint32(bytes.size());
    request.hDevice = &writer;
    bool ok = Folivar_LoadXML(object, request) && Folivar_BuildTree(object, request) && Folivar_Paginate(object, request);
    if (pageCount)
      *pageCount = ok ? Folivar_GetPageCount(object) : 0;
    if (ok) {
      QPainter painter(&writer);
      static QPdfWriter* current;
      current = &writer;
      request.hCanvas = &painter;
      request.lpPageBreakProc = [](PAGEBREAKPARAMS&) { return current->newPage(); };
      ok = Folivar_Render(object, request);
    }
    Folivar_FreeObject(object);
    if (!ok)
      return QString();
  }
  QProcess text;
  text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  if (!text.waitForFinished(30000))
    return QString();
  return QString::fromUtf8(text.readAllStandardOutput());
}
