// The CSV exchange description: export lines read back by Python's csv
// module under every separator, decimal separator, date layout and character
// set, the import request, and the capabilities document.
#include "storage/CsvExchange.h"

#include "foundation/FormatSettings.h"
#include "platform/AnsiCodePage.h"
#include "platform/Exception.h"
#include "tests/platform/PythonCheck.h"
#include "tests/storage/ServerTestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace StorageTest {
namespace {

using Dataexchange::TCsvExchangeItem;
using Dataexchange::TCsvExchangeUtility;

// The test store with one more query: fixed rows with a column of each kind
// an export converts.
class TExportStorage : public TServerTestStorage {
public:
  static constexpr std::uint32_t KindsQuery = 90;

  void ExecuteQuery(TSelectRequest& record) override
  {
    if (record.QueryId != KindsQuery) {
      TServerTestStorage::ExecuteQuery(record);
      return;
    }
    AddResultColumn(record, 202, 6, QStringLiteral("Nazwa"));
    AddResultColumn(record, 505, 5, QStringLiteral("Kwota"));
    AddResultColumn(record, 508, 8, QStringLiteral("Data"));
    AddResultColumn(record, 510, 10, QStringLiteral("Uwagi\r\nwewnętrzne"));
    AddResultColumn(record, 504, 4, QStringLiteral("Ułamek"));
    AddResultColumn(record, 507, 7, QStringLiteral("Stempel"));
    AddResultColumn(record, 509, 9, QStringLiteral("Czas"));
    for (const auto& row : Rows)
      for (const QString& cell : row) record.Values << cell.toUtf8();
  }

  inline static const QList<QStringList> Rows = {
      {QStringLiteral("Firma \"Alfa\", sp. z o.o."), "1234.5", "2024-01-31", QStringLiteral("linia 1\r\nlinia 2"),
       "0.25", "2024-01-31 13:45:10", "13:45:10"},
      {QStringLiteral("Zażółć gęślą; jaźń"), "-7", "", "", "3", "", ""},
      {QStringLiteral("Tab\there|pipe"), "0", "2024-1", "x", "-0.5", "2024-02-29", ""},
  };
};

class CsvExchangeTest : public StoreTest {
protected:
  CsvExchangeTest() : Server(ExportStore())
  {
    TFormatSettings polish;
    polish.DecimalSeparator = u',';
    polish.ThousandSeparator = u' ';
    polish.DateSeparator = u'.';
    // The description carries the settings its exports use; the process-wide
    // ones differ in the date separator, which no export may show.
    Exchange.FFormatSettings = polish;
    TFormatSettings current = polish;
    current.DateSeparator = u'~';
    Settings = std::make_unique<TScopedFormatSettings>(current);
    Network::SetDirectServer(&Server);
    Network::SetRequestClient(&Client);
    Client.ClearRequest();
  }
  ~CsvExchangeTest() override
  {
    Network::SetDirectServer(nullptr);
    Network::SetRequestClient(nullptr);
  }

  Dbstorage::TDBStorageCore& ExportStore()
  {
    Store = std::make_unique<TExportStorage>();
    return *Store;
  }

  TCsvExchangeItem* KindsItem()
  {
    TCsvExchangeItem* item = Exchange.AddItem(40);
    item->FQueryId = TExportStorage::KindsQuery;
    for (const unsigned column : {510u, 202u, 999u, 505u, 508u, 504u, 507u, 509u}) item->SelectColumn(column);
    return item;
  }

  std::unique_ptr<TScopedFormatSettings> Settings;
  TBuiltinTexts Texts;
  TTestServer Server;
  Network::TDatabaseClient& Client = Network::DatabaseClient();
  TCsvExchangeUtility Exchange;
};

struct TExportCase {
  const char* Name;
  char FieldSeparator;
  char DecimalSeparator;
  const char* DateFormat;
  int Charset;
  const char* PythonEncoding;
  bool Flatten;
  // The expected cells of the three rows, in the selected order.
  QList<QStringList> Rows;
};

const QString Polish = QStringLiteral("Zażółć gęślą; jaźń");
const QString Firm = QStringLiteral("Firma \"Alfa\", sp. z o.o.");
const QString Tab = QStringLiteral("Tab\there|pipe");

const TExportCase ExportCases[] = {
    {"CommaUtf8", ',', '.', "YYYYMMDD", 12, "utf-8", true,
     {{"linia 1 linia 2", Firm, "1234.5", "20240131", "0.25", "20240131 13:45:10.000", "13:45:10.000"},
      {"", Polish, "-7", "", "3", "", ""},
      {"x", Tab, "0", "", "-0.5", "20240229 00:00:00.000", ""}}},
    {"SemicolonWindows1250", ';', ',', "dd.mm.yyyy", 11, "cp1250", false,
     {{"linia 1\r\nlinia 2", Firm, "1234,5", "31.01.2024", "0,25", "31.01.2024 13:45:10.000", "13:45:10.000"},
      {"", Polish, "-7", "", "3", "", ""},
      {"x", Tab, "0", "", "-0,5", "29.02.2024 00:00:00.000", ""}}},
    {"TabIso88592", '\t', ',', "yyyy-mm-dd", 2, "iso8859_2", true,
     {{"linia 1 linia 2", Firm, "1234,5", "2024-01-31", "0,25", "2024-01-31 13:45:10.000", "13:45:10.000"},
      {"", Polish, "-7", "", "3", "", ""},
      {"x", Tab, "0", "", "-0,5", "2024-02-29 00:00:00.000", ""}}},
    {"OtherSeparatorShortYear", '|', '.', "DD/MM/YY", 12, "utf-8", false,
     {{"linia 1\r\nlinia 2", Firm, "1234.5", "31.01.24", "0.25", "31.01.24 13:45:10.000", "13:45:10.000"},
      {"", Polish, "-7", "", "3", "", ""},
      {"x", Tab, "0", "", "-0.5", "29.02.24 00:00:00.000", ""}}},
};

const QStringList Titles = {QStringLiteral("Uwagi wewnętrzne"), "Nazwa", "Kwota", "Data", QStringLiteral("Ułamek"),
                            "Stempel", "Czas"};

// Each file as Python's csv module reads it with its delimiter and encoding.
QJsonArray ReadWithPython(const QJsonArray& files)
{
  const QString script = QStringLiteral(
      "import csv, json, sys\n"
      "out = []\n"
      "for f in json.load(sys.stdin):\n"
      "    with open(f['path'], newline='', encoding=f['encoding']) as h:\n"
      "        out.append(list(csv.reader(h, delimiter=f['delimiter'])))\n"
      "print(json.dumps(out))\n");
  return QJsonDocument::fromJson(RunPython(script, QJsonDocument(files).toJson())).array();
}

TEST_F(CsvExchangeTest, ExportReadsBackWithPythonsCsvModule)
{
  TCsvExchangeItem* item = KindsItem();
  QTemporaryDir folder;
  QJsonArray files;
  for (const TExportCase& row : ExportCases) {
    Exchange.FFieldSeparator = row.FieldSeparator;
    Exchange.FDecimalSeparator = row.DecimalSeparator;
    Exchange.FDateFormat = row.DateFormat;
    Exchange.FCharset = row.Charset;
    Exchange.FFlattenMultiLineText = row.Flatten;
    QByteArrayList lines;
    item->WriteCsv(lines);
    QByteArray content;
    for (const QByteArray& line : lines) content += line + "\r\n";  // as the CSV window writes them
    const QString path = folder.filePath(QLatin1String(row.Name) + QStringLiteral(".csv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    files.append(QJsonObject{{"path", path},
                             {"encoding", QLatin1String(row.PythonEncoding)},
                             {"delimiter", QString(QLatin1Char(row.FieldSeparator))}});
  }
  const QJsonArray read = ReadWithPython(files);
  ASSERT_EQ(read.size(), static_cast<qsizetype>(std::size(ExportCases)));
  for (qsizetype i = 0; i < read.size(); ++i) {
    const TExportCase& row = ExportCases[i];
    SCOPED_TRACE(row.Name);
    QList<QStringList> expected{row.Flatten ? Titles : QStringList{QStringLiteral("Uwagi\r\nwewnętrzne")} + Titles.mid(1)};
    expected += row.Rows;
    QList<QStringList> actual;
    for (const QJsonValue& record : read[i].toArray()) {
      QStringList cells;
      for (const QJsonValue& cell : record.toArray()) cells << cell.toString();
      actual << cells;
    }
    EXPECT_EQ(actual, expected);
  }
}

TEST_F(CsvExchangeTest, ExportWritesOnlyWhatItMay)
{
  TCsvExchangeItem* item = KindsItem();
  QByteArrayList lines;
  Exchange.FIncludeHeaders = false;
  item->WriteCsv(lines);
  EXPECT_EQ(lines.size(), 3);  // no title line
  EXPECT_EQ(lines[1], QByteArray(",Zażółć gęślą; jaźń,-7,,3,,"));

  lines.clear();
  Exchange.FIncludeHeaders = true;
  item->ClearSelection();
  item->SelectColumn(998);  // a column the query does not deliver
  item->WriteCsv(lines);
  EXPECT_EQ(lines, (QByteArrayList{"", "", "", ""}));

  lines.clear();
  item->FExportAllowed = false;
  item->WriteCsv(lines);
  item->FExportAllowed = true;
  item->ClearSelection();
  item->WriteCsv(lines);
  EXPECT_TRUE(lines.isEmpty());
}

TEST_F(CsvExchangeTest, ImportSendsTheLinesInTheFilesCharacterSet)
{
  TCsvExchangeItem* item = Exchange.AddItem(CustomerType);
  item->SelectColumn(204);
  item->SelectColumn(202);
  item->SelectColumn(204);
  Exchange.FFieldSeparator = ';';
  Exchange.FCharset = 11;  // Windows-1250
  const QByteArrayList lines = {"NIP;Nazwa", "111;\"" + Platform::UnicodeToAnsi(u"Łąka \"\"Zielona\"\"; pole") + "\"",
                                "", ";Beta"};
  EXPECT_EQ(item->ImportCsv(lines), 2);
  const Dbstorage::TGlobalContainer* customers = Container(CustomerType);
  ASSERT_EQ(customers->GetCount(), 2);
  EXPECT_EQ(customers->GetObject(0)->FindProperty(202)->AsString(), u"Łąka \"Zielona\"; pole"_qs);
  EXPECT_EQ(customers->GetObject(0)->FindProperty(204)->AsString(), QStringLiteral("111"));

  // Without the title flag the first line is data; mode 2 adds only the new.
  Exchange.FIncludeHeaders = false;
  Exchange.FImportMode = 2;
  QStringList notes;
  EXPECT_EQ(item->ImportCsv({"222;Gamma", ";Beta"}, &notes), 1);
  EXPECT_EQ(notes, QStringList{QStringLiteral("Wiersz 2: pominięty, bo taki kontrahent już jest w bazie (ten sam NIP, a "
                                              "gdy brak NIP – ta sama nazwa).")});
  EXPECT_EQ(Count(CustomerType), 3);
  EXPECT_THROW(item->ImportCsv({"1;2;3"}), Network::EDatabaseError);

  // Lines that are no text in the set are refused before anything is sent.
  Exchange.FCharset = TCsvExchangeUtility::Utf8Charset;
  try {
    item->ImportCsv({"333;Delta", "444;\xA3\xF3" "d\x9F"});
    ADD_FAILURE() << "not refused";
  } catch (const Exception& error) {
    EXPECT_EQ(error.Message(),
              QStringLiteral("Plik nie jest poprawnym tekstem w wybranym kodowaniu: wiersz 2. Nic nie zaimportowano."));
  }
  EXPECT_EQ(Count(CustomerType), 3);
}

// Which line of a file is the first that is no text in its character set.
TEST(CsvFileText, FirstLineThatIsNoText)
{
  constexpr std::int32_t Utf8 = TCsvExchangeUtility::Utf8Charset;
  constexpr std::int32_t Windows1250 = 11;
  const struct {
    const char* Name;
    QByteArrayList Lines;
    std::int32_t Charset;
    int Line;
  } cases[] = {
      {"Polish UTF-8", {"Nazwa;NIP", "\xC5\x81\xC3\xB3" "d\xC5\xBA;1\t2", ""}, Utf8, 0},
      {"a replacement character the file holds", {"a\xEF\xBF\xBD"}, Utf8, 0},
      {"Windows-1250 read as UTF-8", {"Nazwa", "\xA3\xF3" "d\x9F"}, Utf8, 2},
      {"cut UTF-8 sequence", {"ok", "ok", "\xC5"}, Utf8, 3},
      {"zero byte of UTF-16", {QByteArray("N\0a", 3)}, Utf8, 1},
      {"control character", {"a", "b\x01"}, Utf8, 2},
      {"Windows-1250", {"\xA3\xF3" "d\x9F \xB9"}, Windows1250, 0},
      {"zero byte in Windows-1250", {"a", QByteArray("b\0", 2)}, Windows1250, 2},
  };
  for (const auto& c : cases) EXPECT_EQ(Dataexchange::FirstLineNotText(c.Lines, c.Charset), c.Line) << c.Name;
}

TEST_F(CsvExchangeTest, ExportedCustomersImportBack)
{
  AddCustomer(QStringLiteral("Alfa; \"A\""), QStringLiteral("111"));
  AddCustomer(QStringLiteral("Żabka"), QString());
  TCsvExchangeItem* item = Exchange.AddItem(CustomerType);
  item->FQueryId = TServerTestStorage::CustomersQuery;
  item->SetQueryParams({QString()});
  item->FPossibleColumns.Add(204).Add(202);
  item->SelectAllColumns();
  Exchange.FFieldSeparator = ';';
  Exchange.FCharset = 2;
  QByteArrayList lines;
  item->WriteCsv(lines);
  ASSERT_EQ(lines.size(), 3);
  EXPECT_EQ(item->ImportCsv(lines), 2);
  // The dictionary now names two new customers with the exported values.
  const Dbstorage::TGlobalContainer* customers = Container(CustomerType);
  ASSERT_EQ(customers->GetCount(), 4);
  EXPECT_EQ(customers->GetObject(2)->FindProperty(202)->AsString(), QStringLiteral("Alfa; \"A\""));
  EXPECT_EQ(customers->GetObject(3)->FindProperty(202)->AsString(), QStringLiteral("Żabka"));
}

TEST_F(CsvExchangeTest, SelectionKeepsFileOrderAndSelectAllAscends)
{
  TCsvExchangeItem* item = Exchange.AddItem(CustomerType);
  item->FPossibleColumns.Add(204).Add(202).Add(203);
  item->SelectAllColumns();
  EXPECT_EQ(item->FSelectedColumns.Items(), (std::vector<unsigned>{202, 203, 204}));
  item->UnselectColumn(203);
  item->SelectColumn(203);
  item->SelectColumn(202);
  EXPECT_EQ(item->FSelectedColumns.Items(), (std::vector<unsigned>{202, 204, 203}));
  TLargeSet<unsigned int, 0, 4096> more;
  more.Include(7).Include(3).Include(204);
  item->AddSelectedColumns(more);
  EXPECT_EQ(item->FSelectedColumns.Items(), (std::vector<unsigned>{202, 204, 203, 3, 7}));
  EXPECT_EQ(item->FormatNumber(1234.5, ','), QByteArray("1234,5"));
  EXPECT_EQ(item->FormatNumber(-0.25, '.'), QByteArray("-0.25"));
}

TEST_F(CsvExchangeTest, CapabilitiesDocumentRoundTrip)
{
  TCsvExchangeItem* item = Exchange.AddItem(16);
  item->FQueryId = 24;
  item->FPossibleColumns.Add(202).Add(203).Add(204);
  item->SelectAllColumns();
  item->FExportAllowed = false;
  QByteArrayList lines{"stale"};
  Exchange.WriteCapabilities(lines);
  const QByteArrayList expected = {R"(<?xml version="1.0" encoding="UTF-8"?>)",
                                   "<csvcapabilities>",
                                   "\t<object>",
                                   "\t\t<type>16</type>",
                                   "\t\t<import>1</import>",
                                   "\t\t<export>0</export>",
                                   "\t\t<query>24</query>",
                                   "\t\t<possiblecolumns>202;203;204</possiblecolumns>",
                                   "\t\t<selectedcolumns>202;203;204</selectedcolumns>",
                                   "\t</object>",
                                   "</csvcapabilities>"};
  EXPECT_EQ(lines, expected);

  TCsvExchangeUtility copy;
  ASSERT_TRUE(copy.ReadCapabilities(lines));
  EXPECT_TRUE(copy.FLoaded);
  ASSERT_EQ(copy.GetCount(), 1);
  QByteArrayList again;
  copy.WriteCapabilities(again);
  EXPECT_EQ(again, expected);

  // Names are compared exactly; objects without query or columns are skipped.
  EXPECT_FALSE(copy.ReadCapabilities({"<CsvCapabilities></CsvCapabilities>"}));
  EXPECT_FALSE(copy.ReadCapabilities({"<csvcapabilities>"}));
  EXPECT_EQ(copy.GetCount(), 1);
  ASSERT_TRUE(copy.ReadCapabilities({"<csvcapabilities>",
                                     "<object><type>16</type><query>0</query><possiblecolumns>202</possiblecolumns></object>",
                                     "<object><type>16</type><query>24</query></object>",
                                     "<object><type>17</type><query>5</query><import>1</import>"
                                     "<possiblecolumns>1;2;2</possiblecolumns><selectedcolumns>2;9</selectedcolumns>"
                                     "</object>",
                                     "</csvcapabilities>"}));
  ASSERT_EQ(copy.GetCount(), 1);
  const TCsvExchangeItem* read = copy.GetItem(0);
  EXPECT_EQ(read->FObjectType, 17u);
  EXPECT_TRUE(read->FImportAllowed);
  EXPECT_FALSE(read->FExportAllowed);
  EXPECT_EQ(read->FPossibleColumns.Items(), (std::vector<unsigned>{1, 2}));
  EXPECT_EQ(read->FSelectedColumns.Items(), (std::vector<unsigned>{2, 9}));
}

TEST_F(CsvExchangeTest, LoadingCapabilitiesMeetsAnUnknownAction)
{
  EXPECT_THROW(Exchange.LoadCapabilities(), Network::EDatabaseError);
  EXPECT_FALSE(Exchange.FLoaded);
}

}  // namespace
}  // namespace StorageTest
