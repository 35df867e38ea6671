// The request server's CSV import (action 15) into the customers dictionary
// of the store's test model, sent through the database client.
#include "storage/DBServerCore.h"

#include "storage/StorageErrors.h"
#include "tests/storage/ServerTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace StorageTest {
namespace {

using Network::EDatabaseError;

// The customers in the dictionary, in entry order, as "name/VAT id".
QStringList DictionaryOf(const Dbstorage::TDBStorageCore& store)
{
  QStringList customers;
  const Dbstorage::TGlobalContainer* entries = store.FindContainer(CustomerDirType);
  const Dbstorage::TGlobalContainer* stored = store.FindContainer(CustomerType);
  for (int i = 0; i < entries->GetCount(); ++i) {
    const auto* entry = static_cast<const TCustomerDirItem*>(entries->GetObject(i));
    if (const auto* customer = static_cast<const TCustomer*>(stored->FindById(entry->CustomerId)))
      customers << customer->Name.AsString() + u'/' + customer->VatId.AsString();
  }
  return customers;
}

class CsvImportTest : public ServerTest {
protected:
  CsvImportTest()
  {
    AddToDictionary(QStringLiteral("Alfa"), QStringLiteral("111"));
    AddToDictionary(QStringLiteral("Beta"), QString());
  }

  std::uint32_t AddToDictionary(const QString& name, const QString& vatId)
  {
    const std::uint32_t id = AddCustomer(name, vatId);
    TCustomer customer;
    customer.Id = id;
    const std::uint32_t newEntry = 0;
    Store->StoreLinkedObject(&customer, &newEntry);
    return id;
  }

  // The import request of the CSV text with the columns, mode and headers
  // flag, and any further items; "" for no mode key.
  QByteArray Import(const QString& csv, const QString& mode = QStringLiteral("1"),
                    const QString& columns = QStringLiteral("202;204"), bool headers = false, TItems extra = {})
  {
    Client.ClearRequest();
    Client.AddToRequest("action", QStringLiteral("15"));
    Client.AddToRequest("objecttype", QStringLiteral("16"));
    Client.AddToRequest("columns", columns);
    if (!mode.isEmpty()) Client.AddToRequest("csvimportmode", mode);
    if (headers) Client.AddToRequest("csvincludesheaders", QString());
    for (const auto& [name, value] : extra) Client.AddToRequest(name, value);
    Client.AddToRequest("csvdata", csv);
    return Client.ExecuteText();
  }

  // The refusal code of the import; 0 when it is answered.
  int RefusalOf(const std::function<void()>& send)
  {
    Client.SetLastErrorCode(0);
    try {
      send();
    } catch (const EDatabaseError&) {
      return Client.GetLastErrorCode();
    }
    return 0;
  }

  QStringList Dictionary() const { return DictionaryOf(*Store); }
};

struct TModeCase {
  const char* Name;
  const char* Mode;
  const char* Answer;
  QStringList Dictionary;
};

// The file names Alfa by its VAT id under a new name and brings a new Gamma;
// the dictionary holds Alfa (111) and Beta.
// A record left out is named by its line after the count.
const TModeCase ModeCases[] = {
    {"ReplaceCompletely", "1", "2", {"Alfa SA/111", "Gamma/"}},
    {"AddNew", "2",
     "1\r\nWiersz 1: pominięty, bo taki kontrahent już jest w bazie (ten sam NIP, a gdy brak NIP – ta sama nazwa).",
     {"Alfa/111", "Beta/", "Gamma/"}},
    {"UpdateExisting", "3", "1\r\nWiersz 2: pominięty, bo w bazie nie ma takiego kontrahenta do zaktualizowania.",
     {"Alfa SA/111", "Beta/"}},
    {"AddAndUpdate", "4", "2", {"Alfa SA/111", "Beta/", "Gamma/"}},
    {"UnknownModeStoresNothing", "7", "0", {"Alfa/111", "Beta/"}},
    {"NoModeKeyReplaces", "", "2", {"Alfa SA/111", "Gamma/"}},
};

class CsvImportModeTest : public CsvImportTest, public testing::WithParamInterface<TModeCase> {};

TEST_P(CsvImportModeTest, ChangesTheDictionaryByMode)
{
  const TModeCase& row = GetParam();
  EXPECT_EQ(QString::fromUtf8(Import(QStringLiteral("Alfa SA,111\r\nGamma,\r\n"), QLatin1String(row.Mode))),
            QString::fromUtf8(row.Answer));
  EXPECT_EQ(Dictionary(), row.Dictionary);
}

INSTANTIATE_TEST_SUITE_P(Modes, CsvImportModeTest, testing::ValuesIn(ModeCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(CsvImportTest, ReplacingKeepsCustomersOutsideTheDictionary)
{
  const std::uint32_t entryCustomer = AddCustomer(QStringLiteral("Alfa"), QStringLiteral("111"));
  EXPECT_EQ(Import(QStringLiteral("Delta,222")), QByteArray("1"));
  EXPECT_EQ(Dictionary(), QStringList{QStringLiteral("Delta/222")});
  EXPECT_NE(Container(CustomerType)->FindById(entryCustomer), nullptr);
}

TEST_F(CsvImportTest, TitleFlagDropsTheFirstRecordWhateverItHolds)
{
  EXPECT_EQ(Import(QStringLiteral("Nazwa,NIP\r\nGamma,"), QStringLiteral("1"), QStringLiteral("202;204"), true),
            QByteArray("1"));
  EXPECT_EQ(Dictionary(), QStringList{QStringLiteral("Gamma/")});
  // Without the flag the title line is data.
  EXPECT_EQ(Import(QStringLiteral("Nazwa,NIP\r\nGamma,")), QByteArray("2"));
  EXPECT_EQ(Dictionary(), (QStringList{QStringLiteral("Nazwa/NIP"), QStringLiteral("Gamma/")}));
  // With the flag, a first data line is dropped too.
  EXPECT_EQ(Import(QStringLiteral("Delta,1\r\nGamma,"), QStringLiteral("1"), QStringLiteral("202;204"), true),
            QByteArray("1"));
  EXPECT_EQ(Dictionary(), QStringList{QStringLiteral("Gamma/")});
}

TEST_F(CsvImportTest, OnlyATitleLineEmptiesTheDictionaryInModeOne)
{
  EXPECT_EQ(Import(QStringLiteral("Nazwa,NIP\r\n"), QStringLiteral("1"), QStringLiteral("202;204"), true),
            QByteArray("0"));
  EXPECT_TRUE(Dictionary().isEmpty());
  EXPECT_EQ(Import(QString()), QByteArray("0"));
}

TEST_F(CsvImportTest, EmptyLinesAreNoRecords)
{
  EXPECT_EQ(Import(QStringLiteral("\r\nGamma,\r\n\r\n\r\nDelta,9\r\n\r\n")), QByteArray("2"));
  EXPECT_EQ(Dictionary(), (QStringList{QStringLiteral("Gamma/"), QStringLiteral("Delta/9")}));
}

TEST_F(CsvImportTest, TheFirstOfDuplicateRecordsWins)
{
  EXPECT_EQ(QString::fromUtf8(Import(QStringLiteral("Gamma,\r\nDelta,5\r\nGamma,\r\nEpsilon,5"))),
            QStringLiteral("2\r\nWiersz 3: pominięty, bo powtarza rekord z wiersza 1.\r\n"
                           "Wiersz 4: pominięty, bo powtarza rekord z wiersza 2."));
  EXPECT_EQ(Dictionary(), (QStringList{QStringLiteral("Gamma/"), QStringLiteral("Delta/5")}));
}

// A text longer than its property holds is stored cut, and the answer says
// so, with the line, the column and both lengths; a line break a one-line
// text turns into a blank is no cut.
TEST_F(CsvImportTest, ACutTextIsNamedAfterTheCount)
{
  const QString longName = QString(300, u'ą');
  EXPECT_EQ(QString::fromUtf8(Import(QStringLiteral("Gamma,1\r\n\"Delta\r\nsp. j.\",2\r\n") + longName + u',')),
            QStringLiteral("3\r\nWiersz 4, kolumna 1: tekst ma 300 znaków, więcej niż mieści pole; zapisano tylko "
                           "początek (127 znaków)."));
  EXPECT_EQ(Dictionary(), (QStringList{QStringLiteral("Gamma/1"), QStringLiteral("Delta sp. j./2"),
                                       QString(127, u'ą') + u'/'}));
}

TEST_F(CsvImportTest, QuotedValuesSpanLinesAndHoldTheSeparator)
{
  EXPECT_EQ(Import(QStringLiteral("\"Gamma; \"\"G\"\"\r\nsp. j.\";7"), QStringLiteral("1"),
                   QStringLiteral("202;204"), false, {{"csvfieldseparator", ";"}}),
            QByteArray("1"));
  // The name is a one-line text: the line break it brought became a blank.
  EXPECT_EQ(Dictionary(), QStringList{QStringLiteral("Gamma; \"G\" sp. j./7")});
}

TEST_F(CsvImportTest, UpdateTouchesEveryMatchAndOnlyTheColumnsTheFileCarries)
{
  AddToDictionary(QStringLiteral("Beta"), QString());
  // Beta twice in the dictionary: one record updates both.
  EXPECT_EQ(Import(QStringLiteral("Beta"), QStringLiteral("3"), QStringLiteral("202")), QByteArray("2"));
  EXPECT_EQ(Dictionary(), (QStringList{QStringLiteral("Alfa/111"), QStringLiteral("Beta/"), QStringLiteral("Beta/")}));
  // The file carries the VAT id and the name; a column the type lacks is
  // ignored; the stored name is replaced, nothing else is blanked.
  EXPECT_EQ(Import(QStringLiteral("111,x,Alfa Nowa"), QStringLiteral("4"), QStringLiteral("204;999;202")),
            QByteArray("1"));
  EXPECT_EQ(Dictionary()[0], QStringLiteral("Alfa Nowa/111"));
}

TEST_F(CsvImportTest, AnImportReachesTheNextSave)
{
  // The first save keeps every container's records; the import must make
  // the next one write what it changed and added.
  const QByteArray before = Saved();
  EXPECT_EQ(Import(QStringLiteral("Alfa,111\r\nGamma,222"), QStringLiteral("4")), QByteArray("2"));
  const QByteArray after = Saved();
  EXPECT_NE(after, before);
  TTestStorage loaded;
  Load(loaded, after);
  EXPECT_EQ(DictionaryOf(loaded), (QStringList{QStringLiteral("Alfa/111"), QStringLiteral("Beta/"),
                                               QStringLiteral("Gamma/222")}));
}

TEST_F(CsvImportTest, RefusalsLeaveTheStoreAsItWas)
{
  struct TRow {
    const char* Name;
    std::function<void()> Send;
    int Code;
  };
  const TRow rows[] = {
      {"NoData", [this] { Send({{"action", "15"}, {"objecttype", "16"}, {"columns", "202"}}); }, 7},
      {"NoColumns", [this] { Send({{"action", "15"}, {"objecttype", "16"}, {"csvdata", "A"}}); }, 7},
      {"NoType", [this] { Send({{"action", "15"}, {"columns", "202"}, {"csvdata", "A"}}); }, 7},
      {"NoContainer", [this] { Send({{"action", "15"}, {"objecttype", "99"}, {"columns", "202"}, {"csvdata", "A"}}); },
       5},
      {"NoDictionary",
       [this] { Send({{"action", "15"}, {"objecttype", "18"}, {"columns", "235"}, {"csvdata", "A"}}); }, 15},
      {"LacksTheName", [this] { Import(QStringLiteral("111"), QStringLiteral("1"), QStringLiteral("204")); }, 24},
      {"ColumnCountInALaterRecord", [this] { Import(QStringLiteral("Gamma,1\r\nDelta,2,3")); }, 25},
      {"ColumnCountInTheTitleWithoutFlag", [this] { Import(QStringLiteral("Nazwa,NIP,Adres\r\nGamma,1")); }, 25},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Name);
    EXPECT_EQ(RefusalOf(row.Send), row.Code);
    EXPECT_EQ(Dictionary(), (QStringList{QStringLiteral("Alfa/111"), QStringLiteral("Beta/")}));
    EXPECT_EQ(Count(CustomerType), 2);
  }
}

TEST_F(CsvImportTest, FiveThousandLinesAreTheLimit)
{
  QString file;
  for (int i = 1; i <= 5000; ++i) file += QStringLiteral("K%1,%1\r\n").arg(i);
  // 5000 lines ended by line breaks cut into 5001 lines: accepted.
  EXPECT_EQ(Import(file), QByteArray("5000"));
  EXPECT_EQ(Count(CustomerDirType), 5000);
  file += QStringLiteral("K5001,5001\r\n");
  EXPECT_EQ(RefusalOf([&] { Import(file); }), 27);
  EXPECT_EQ(Count(CustomerDirType), 5000);
}

TEST_F(CsvImportTest, TooManyLinesNamesTheLimit)
{
  try {
    Import(QStringLiteral("\r\n").repeated(5001));
    FAIL() << "not refused";
  } catch (const EDatabaseError& error) {
    EXPECT_TRUE(error.Message().contains(QStringLiteral("(5000)"))) << error.Message().toStdString();
  }
}

// Values the import converts: dates by the file's layout, numbers by its
// decimal separator. The kinds type is given a dictionary for this.
class CsvImportValuesTest : public ServerTest {
protected:
  CsvImportValuesTest() { Container(AllKindsType)->SetDictionary(true, CustomerDirType); }

  // The stored kinds object of the one record, imported with the settings.
  const TAllKinds* ImportOne(const QString& record, TItems settings)
  {
    Client.ClearRequest();
    for (const auto& [name, value] : TItems{{"action", "15"}, {"objecttype", "40"}, {"columns", "506;505;508;504;510"}})
      Client.AddToRequest(name, value);
    for (const auto& [name, value] : settings) Client.AddToRequest(name, value);
    Client.AddToRequest("csvdata", record);
    EXPECT_EQ(Client.ExecuteText(), QByteArray("1"));
    const Dbstorage::TGlobalContainer* kinds = Container(AllKindsType);
    return kinds->GetCount() == 1 ? static_cast<const TAllKinds*>(kinds->GetObject(0)) : nullptr;
  }
};

TEST_F(CsvImportValuesTest, DatesAndNumbersFollowTheFilesSettings)
{
  struct TRow {
    const char* Name;
    const char* Record;
    TItems Settings;
    double Money;
    const char* Date;  // the empty date reads 1899-12-30
    double Fraction;
  };
  const TRow rows[] = {
      {"PolishLayout", "A;1234,5;31.01.2024;0,25;x",
       {{"csvfieldseparator", ";"}, {"csvdecimalseparator", ","}, {"csvdateformat", "dd.mm.yyyy"}}, 1234.5,
       "2024-01-31", 0.25},
      {"Defaults", "A,\"1234,5\",2024-01-31,0.25,x", {}, 1234.5, "2024-01-31", 0.25},
      {"PointAndCompactDate", "A|-7.5|20240229|3|x",
       {{"csvfieldseparator", "|"}, {"csvdecimalseparator", "."}, {"csvdateformat", "YYYYMMDD"}}, -7.5,
       "2024-02-29", 3.0},
      {"TwoDigitYearIsNoDate", "A,1,24-01-31,1,x", {{"csvdateformat", "YY-MM-DD"}}, 1.0, "1899-12-30", 1.0},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Name);
    const TAllKinds* stored = ImportOne(QLatin1String(row.Record), row.Settings);
    ASSERT_NE(stored, nullptr);
    EXPECT_DOUBLE_EQ(stored->Money.AsString().toDouble(), row.Money);
    EXPECT_EQ(stored->Date.AsString(), QLatin1String(row.Date));
    EXPECT_DOUBLE_EQ(stored->Double, row.Fraction);
    EXPECT_EQ(stored->Varchar.AsString(), QStringLiteral("A"));
  }
}

// A value a number or date column cannot take stops the import, naming the
// line, the column and the value; nothing is stored as 0 or as no date.
TEST_F(CsvImportValuesTest, AValueThatIsNoNumberOrDateIsRefusedWithItsPlace)
{
  const TItems polish{{"csvfieldseparator", ";"}, {"csvdecimalseparator", ","}, {"csvdateformat", "dd.mm.yyyy"},
                      {"csvincludesheaders", ""}};
  const struct {
    const char* Name;
    const char* File;
    const char* Place;
  } rows[] = {
      {"MoneyWithAUnit", "t\r\nA;1,5;31.01.2024;0,25;x\r\nB;12 zł;31.01.2024;0,25;x",
       "Wartość w wierszu pliku 3, kolumnie 2 nie jest liczbą ani datą, jakiej wymaga kolumna (daty w wybranym formacie, liczby z wybranym separatorem dziesiętnym): „12 zł”."},
      {"ThousandsWithPoints", "t\r\nA;1.234,5;31.01.2024;0,25;x", "Wartość w wierszu pliku 2, kolumnie 2 nie jest liczbą ani datą, jakiej wymaga kolumna (daty w wybranym formacie, liczby z wybranym separatorem dziesiętnym): „1.234,5”."},
      {"NoSuchDay", "t\r\nA;1,5;31.02.2024;0,25;x", "Wartość w wierszu pliku 2, kolumnie 3 nie jest liczbą ani datą, jakiej wymaga kolumna (daty w wybranym formacie, liczby z wybranym separatorem dziesiętnym): „31.02.2024”."},
      {"Exponent", "t\r\nA;1,5;31.01.2024;1e3;x", "Wartość w wierszu pliku 2, kolumnie 4 nie jest liczbą ani datą, jakiej wymaga kolumna (daty w wybranym formacie, liczby z wybranym separatorem dziesiętnym): „1e3”."},
      {"ColumnCount", "t\r\nA;1,5;31.01.2024;0,25", "Wiersz pliku: 2."},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    Client.ClearRequest();
    for (const auto& [name, value] : TItems{{"action", "15"}, {"objecttype", "40"}, {"columns", "506;505;508;504;510"}})
      Client.AddToRequest(name, value);
    for (const auto& [name, value] : polish) Client.AddToRequest(name, value);
    Client.AddToRequest("csvdata", QString::fromUtf8(row.File));
    try {
      Client.ExecuteText();
      ADD_FAILURE() << "not refused";
    } catch (const EDatabaseError& error) {
      EXPECT_TRUE(error.Message().endsWith(QString::fromUtf8(row.Place))) << error.Message().toStdString();
    }
    EXPECT_EQ(Container(AllKindsType)->GetCount(), 0);
  }
  // Empty number and date values stay allowed: 0 and no date.
  const TAllKinds* stored = ImportOne(QStringLiteral("A;;;;x"), {{"csvfieldseparator", ";"}});
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->Date.AsString(), QStringLiteral("1899-12-30"));
}

// A store whose n-th new object fails, with the error the test gives.
class TFailingStorage : public TServerTestStorage {
public:
  void SaveObjectTree(TBasicDataObject* object) override
  {
    if (--SavesLeft == 0) Fail();
    TServerTestStorage::SaveObjectTree(object);
  }
  void UpdateObject(TBasicDataObject* object) override
  {
    if (--UpdatesLeft == 0) Fail();
    TServerTestStorage::UpdateObject(object);
  }

  int SavesLeft = 0;
  int UpdatesLeft = 0;
  std::function<void()> Fail;
};

class CsvImportFailureTest : public StoreTest {
protected:
  CsvImportFailureTest() : Server(FailingStore())
  {
    for (const char* name : {"Alfa", "Beta"}) {
      TCustomer customer;
      customer.Name = QLatin1String(name);
      Store->AddObject(&customer);
      const std::uint32_t newEntry = 0;
      Store->StoreLinkedObject(&customer, &newEntry);
    }
  }

  Dbstorage::TDBStorageCore& FailingStore()
  {
    Store = std::make_unique<TFailingStorage>();
    return *Store;
  }
  TFailingStorage& Failing() { return static_cast<TFailingStorage&>(*Store); }

  QByteArray Answer(const QString& mode)
  {
    const QByteArray csv = "Gamma%0D%0AAlfa%0D%0ADelta";
    QBuffer answer;
    answer.open(QIODevice::ReadWrite);
    Server.Process({"action=15", "objecttype=16", "columns=202", "csvimportmode=" + mode.toLatin1(),
                    "csvdata=" + csv},
                   &answer);
    return answer.data();
  }

  // Every stored customer and dictionary entry, with ids.
  QStringList Stored() const
  {
    QStringList lines;
    for (const std::uint16_t type : {CustomerType, CustomerDirType}) {
      const Dbstorage::TGlobalContainer* container = Container(type);
      for (int i = 0; i < container->GetCount(); ++i) {
        const TBasicDataObject* object = container->GetObject(i);
        lines << QStringLiteral("%1:%2=%3").arg(type).arg(object->Id).arg(object->GetProperty(0)->AsString());
      }
    }
    return lines;
  }

  TBuiltinTexts Texts;
  TTestServer Server;
};

TEST_F(CsvImportFailureTest, AFailedStoreLeavesTheDictionaryAsItWas)
{
  const QStringList before = Stored();
  struct TRow {
    const char* Name;
    const char* Mode;
    int SavesLeft;
    int UpdatesLeft;
  };
  // Mode 1 has emptied the dictionary and stored one new customer before the
  // second fails; mode 4 has added Gamma before the update of Alfa fails.
  const TRow rows[] = {{"ReplaceCompletely", "1", 2, 0}, {"AddAndUpdate", "4", 0, 1}, {"AddNew", "2", 2, 0}};
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Name);
    Failing().SavesLeft = row.SavesLeft;
    Failing().UpdatesLeft = row.UpdatesLeft;
    Failing().Fail = [] { throw Dbstorage::EStorageError(23); };
    EXPECT_TRUE(Answer(QLatin1String(row.Mode)).startsWith("FAIL\r\n23\r\n"));
    EXPECT_EQ(Stored(), before);
  }
  // An error that is no store code is passed on, after the same repair.
  Failing().SavesLeft = 1;
  Failing().Fail = [] { throw Dbstorage::EMaxIndexSizeExceeded(); };
  EXPECT_THROW(Answer(QStringLiteral("1")), Dbstorage::EMaxIndexSizeExceeded);
  EXPECT_EQ(Stored(), before);
  // And the store goes on working: the next import stores.
  Failing().SavesLeft = 0;
  EXPECT_TRUE(Answer(QStringLiteral("1")).startsWith("3\r\n"));
  EXPECT_EQ(Count(CustomerType), 3);
}

}  // namespace
}  // namespace StorageTest
