// The CSV window over the customers description, against the program's own
// store: exports read back by Python's csv module, imports in every mode,
// the questions before a replaced file or an emptied dictionary, and the
// server's refusals.
#include "tests/app/ShellFixture.h"

#include "app/CsvWnd.h"
#include "app/AppSaving.h"
#include "app/MainCommands.h"
#include "app/ZK630KRV19.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "gui/framework/frames/CharsetFrame.h"
#include "gui/framework/frames/DateFormatFrame.h"
#include "gui/framework/lists/SelectResultFrame.h"
#include "gui/framework/windows/FrameworkHooks.h"
#include "gui/framework/xdi/XDI.h"
#include "ledger/ZkDataExchange.h"
#include "platform/Exception.h"
#include "platform/FileSaveError.h"
#include "storage/CsvExchange.h"
#include "storage/GlobalContainer.h"
#include "tests/foundation/WindowTestSupport.h"
#include "tests/gui/framework/CustomerWindows.h"
#include "tests/platform/PythonCheck.h"
#include "tests/support/FullDisk.h"
#include "tests/support/WindowKit.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>

namespace ShellTest {
namespace {

using Dataexchange::TCsvExchangeUtility;

constexpr int Windows1252 = 9;
constexpr int Windows1250 = 11;
constexpr int Utf8 = 12;

class CsvWndTest : public TShellFixture {
protected:
  void SetUp() override
  {
    Start();
    Exchange = Zkdataspace::CustomersCsvExchange();
    Saved = TSettings(*Exchange);
    Window = std::make_unique<TCsvWnd>();
    Window->FExchange = Exchange;
    EXPECT_TRUE(VRT_UpdateMe(Window.get()));
  }
  void TearDown() override
  {
    Window.reset();
    // The description lives for the whole program: the next test starts
    // from its initial settings.
    Exchange->FFieldSeparator = Saved.FFieldSeparator;
    Exchange->FDecimalSeparator = Saved.FDecimalSeparator;
    Exchange->FDateFormat = Saved.FDateFormat;
    Exchange->FCharset = Saved.FCharset;
    Exchange->FIncludeHeaders = Saved.FIncludeHeaders;
    Exchange->FFlattenMultiLineText = Saved.FFlattenMultiLineText;
    Exchange->FImportMode = Saved.FImportMode;
    Exchange->GetItem(0)->SelectAllColumns();
  }

  struct TSettings {
    TSettings(const TCsvExchangeUtility& exchange)
      : FFieldSeparator(exchange.FFieldSeparator), FDecimalSeparator(exchange.FDecimalSeparator),
        FDateFormat(exchange.FDateFormat), FCharset(exchange.FCharset), FIncludeHeaders(exchange.FIncludeHeaders),
        FFlattenMultiLineText(exchange.FFlattenMultiLineText), FImportMode(exchange.FImportMode)
    {
    }
    TSettings() = default;
    char FFieldSeparator = ',';
    char FDecimalSeparator = '.';
    QByteArray FDateFormat;
    int FCharset = Utf8;
    bool FIncludeHeaders = true;
    bool FFlattenMultiLineText = true;
    int FImportMode = 1;
  };

  QString Path(const char* name) const { return Home.filePath(QLatin1String(name)); }
  QStringList Columns() const
  {
    QStringList titles;
    for (int row = 0; row < Window->ColumnsList->count(); ++row) titles << Window->ColumnsList->item(row)->text();
    return titles;
  }
  void Tick(int row, bool ticked)
  {
    Window->ColumnsList->item(row)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
  }
  void ChooseImport(int mode, const QString& path)
  {
    Window->CBOperationType->setCurrentIndex(1);
    Window->CBOperationTypeSelect();
    Window->CBImportMode->setCurrentIndex(mode - 1);
    Window->EFile->setText(path);
  }
  // What the server answered, shown as the program's error display shows it.
  QString ExecuteCatching()
  {
    try {
      Window->BExecuteClick();
    } catch (const Exception& error) {
      return error.Message();
    }
    return QString();
  }
  // A customer as the program stores one: with its dictionary entry.
  static void AddLinked(const QString& name, const QString& address = QString(), const QString& vatId = QString())
  {
    Zkdataspace::TCustomer customer;
    customer.Name = name;
    customer.Address = address;
    customer.VatId = vatId;
    Dbstorage::ZkDBStorage().AddObject(&customer);
    const std::uint32_t newEntry = 0;
    Dbstorage::ZkDBStorage().StoreLinkedObject(&customer, &newEntry);
  }
  QString LastBox() const { return Boxes.Calls.empty() ? QString() : Boxes.Calls.back().Text; }
  // Each row of a list window as the texts of its cells.
  static QStringList ListRows(TObjectListBaseWnd* list)
  {
    QStringList rows;
    const QAbstractItemModel* model = list->SelectResultFrame->List->model();
    for (int row = 0; row < model->rowCount(); ++row) {
      QStringList cells;
      for (int column = 0; column < model->columnCount(); ++column)
        cells << model->index(row, column).data().toString();
      rows << cells.join(u'|');
    }
    rows.sort();
    return rows;
  }

  TCsvExchangeUtility* Exchange = nullptr;
  TSettings Saved;
  std::unique_ptr<TCsvWnd> Window;
};

// The rows of a file as Python's csv module reads them.
QJsonArray ReadWithPython(const QString& path, const char* encoding, char delimiter)
{
  const QString script = QStringLiteral(
      "import csv, json, sys\n"
      "with open(sys.argv[1] if len(sys.argv) > 1 else %1, newline='', encoding='%2') as f:\n"
      "    print(json.dumps(list(csv.reader(f, delimiter=%3))))\n")
                             .arg(QString::fromLatin1(QJsonDocument(QJsonArray{path}).toJson(QJsonDocument::Compact))
                                      .mid(1)
                                      .chopped(1),
                                  QLatin1String(encoding),
                                  QString::fromLatin1(
                                      QJsonDocument(QJsonArray{QString(QLatin1Char(delimiter))}).toJson(QJsonDocument::Compact))
                                      .mid(1)
                                      .chopped(1));
  return QJsonDocument::fromJson(RunPython(script)).array();
}

QJsonArray Rows(std::initializer_list<QStringList> rows)
{
  QJsonArray array;
  for (const QStringList& row : rows) array.append(QJsonArray::fromStringList(row));
  return array;
}

TEST_F(CsvWndTest, TranslatedWindowFitsAndNamesItsComponents)
{
  WindowKit::ShowForTest(*Window);
  // Every key names a component, but for the window's own messages.
  for (const QByteArray& key : WindowTest::TBuiltinTexts::Keys("CSVWND"))
    if (!key.startsWith("Error") && !key.endsWith("Prompt") && !key.endsWith("Successful") && !key.endsWith("Notes") &&
        !key.startsWith("Import") &&
        !key.startsWith('$')) {
      EXPECT_TRUE(Window->objectName() == QString::fromUtf8(key) || Window->findChild<QObject*>(QString::fromUtf8(key)))
          << key.constData();
    }
  EXPECT_EQ(Window->windowTitle(), QStringLiteral("Wymiana danych (CSV)"));
  EXPECT_EQ(Window->CBDatabase->currentText(), QStringLiteral("Kontrahenci"));
  EXPECT_EQ(Columns(), (QStringList{QStringLiteral("Imię/nazwisko/nazwa"), "Adres", "NIP"}));
  EXPECT_EQ(Window->CBImportMode->currentIndex(), -1) << "export shows no method";
  EXPECT_FALSE(Window->CBImportMode->isEnabled());
  EXPECT_FALSE(Window->SBItemUp->isEnabled());
  EXPECT_TRUE(Window->SBItemDown->isEnabled());
  // Back and forth between the operations resets the method to the one
  // that only adds: replacing everything is never where an import starts.
  ChooseImport(3, QString());
  Window->CBOperationType->setCurrentIndex(0);
  Window->CBOperationTypeSelect();
  Window->CBOperationType->setCurrentIndex(1);
  Window->CBOperationTypeSelect();
  EXPECT_EQ(Window->CBImportMode->currentText(), QStringLiteral("dodaj nowe"));
  WindowKit::ExpectNoCutText(*Window);
  WindowKit::ExpectFitsSmallScreen(*Window);
  WindowKit::SaveScreenshot(*Window, QStringLiteral("CsvWnd"));
}

TEST_F(CsvWndTest, MainWindowCommandShowsTheCustomersDescription)
{
  CreateCsvWindow();
  TZK630KRV19 main;
  main.UpdateActions();
  ASSERT_TRUE(main.AExchange->isEnabled());
  QString shown;
  Runs.Actions = {[&](TBaseForm& form) {
    shown = static_cast<TCsvWnd&>(form).CBDatabase->currentText();
    form.reject();
  }};
  main.AExchange->trigger();
  ASSERT_EQ(Runs.Calls.size(), 1u);
  EXPECT_EQ(Runs.Calls[0].Window, QStringLiteral("CsvWnd"));
  EXPECT_EQ(CsvWnd->FExchange, Exchange);
  EXPECT_EQ(shown, QStringLiteral("Kontrahenci"));
  MainCommands().AExchange = nullptr;
  delete CsvWnd;
  CsvWnd = nullptr;
}

TEST_F(CsvWndTest, ExportReadsBackInTheChosenLayoutAndAsksBeforeReplacing)
{
  AddLinked(QStringLiteral("Zażółć; \"gęślą\""));
  AddLinked(QStringLiteral("Łukasz, s.c."), QStringLiteral("ul. Polna 1\r\n00-001 Wąchock"), QStringLiteral("1234563218"));

  WindowKit::ShowForTest(*Window);
  // The VAT id goes first, the address is left out.
  Window->ColumnsList->setCurrentRow(2);
  Window->SBItemUp->click();
  Window->SBItemUp->click();
  EXPECT_EQ(Window->ColumnsList->currentRow(), 0) << "the selection moves with the column";
  EXPECT_EQ(Columns(), (QStringList{"NIP", QStringLiteral("Imię/nazwisko/nazwa"), "Adres"}));
  Window->RBSemicolon->setChecked(true);
  Window->CBDecimalSeparator->setCurrentIndex(1);
  Window->DateFormatFrame->CBDateFormat->setCurrentIndex(12);
  Window->CharsetFrame->SetCharset(Windows1250);
  Window->CBFlattenMultiLineText->setChecked(false);
  const QString path = Path("klienci.csv");
  Window->EFile->setText(path);
  Window->BExecute->click();
  EXPECT_EQ(LastBox(), QStringLiteral("Operacja zakończona pomyślnie."));
  EXPECT_EQ(ReadWithPython(path, "cp1250", ';'),
            Rows({{"NIP", QStringLiteral("Imię/nazwisko/nazwa"), "Adres"},
                  {"", QStringLiteral("Zażółć; \"gęślą\""), ""},
                  {"1234563218", QStringLiteral("Łukasz, s.c."), QStringLiteral("ul. Polna 1\r\n00-001 Wąchock")}}));
  EXPECT_EQ(Exchange->FDateFormat, QByteArray("dd.mm.yyyy"));
  EXPECT_EQ(Exchange->FDecimalSeparator, '.');

  // Another run over the same file asks first; No leaves it as it was.
  const QByteArray before = ReadFile(path);
  Window->CBFlattenMultiLineText->setChecked(true);
  Window->CharsetFrame->SetCharset(Utf8);
  Window->RBOther->setChecked(true);
  Window->EOther->setText(QStringLiteral("|"));
  Boxes.Calls.clear();
  Boxes.Answers = {IDNO};
  Window->BExecute->click();
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_TRUE(Boxes.Calls[0].Text.startsWith(QStringLiteral("Plik ") + path));
  EXPECT_EQ(ReadFile(path), before);
  Boxes.Answers = {IDYES};
  Window->BExecute->click();
  EXPECT_EQ(ReadWithPython(path, "utf-8", '|'),
            Rows({{"NIP", QStringLiteral("Imię/nazwisko/nazwa"), "Adres"},
                  {"", QStringLiteral("Zażółć; \"gęślą\""), ""},
                  {"1234563218", QStringLiteral("Łukasz, s.c."), QStringLiteral("ul. Polna 1 00-001 Wąchock")}}));

  // The next showing presents the last run's settings.
  Window->hide();
  WindowKit::ShowForTest(*Window);
  EXPECT_TRUE(Window->RBOther->isChecked());
  EXPECT_EQ(Window->EOther->text(), QStringLiteral("|"));
  EXPECT_EQ(Window->CBDecimalSeparator->currentText(), QStringLiteral("kropka"));
  EXPECT_TRUE(Window->CBFlattenMultiLineText->isChecked());

  // A separator outside 7-bit ASCII is the system code page's byte.
  Window->EOther->setText(QStringLiteral("§"));
  Boxes.Answers = {IDYES};
  Window->BExecute->click();
  EXPECT_EQ(Exchange->FFieldSeparator, '\xA7');
  // Each showing lists the columns in their first order again.
  EXPECT_TRUE(ReadFile(path).startsWith("Imi\xC4\x99/nazwisko/nazwa\xA7" "Adres\xA7NIP\r\n"));
  Window->hide();
  WindowKit::ShowForTest(*Window);
  EXPECT_EQ(Window->EOther->text(), QStringLiteral("§"));
}

// The customers in Windows1252: "Zażółć" and "Łukasz, s.c." (and the
// column "Imię/nazwisko/nazwa") lose letters; the user is asked before the
// file is written, with the first such text and their count; Nie writes
// nothing and puts the focus on the character set, Tak writes "?" for
// each letter lost.
TEST_F(CsvWndTest, AnExportInACharacterSetWithoutTheLettersAsksFirst)
{
  AddLinked(QStringLiteral("Zażółć"));
  AddLinked(QStringLiteral("Łukasz, s.c."), QString(), QStringLiteral("1234563218"));
  WindowKit::ShowForTest(*Window);
  QApplication::setActiveWindow(Window.get());
  Window->CharsetFrame->SetCharset(Windows1252);
  Window->RBSemicolon->setChecked(true);
  Window->CBHeadingRow->setChecked(true);
  const QString path = Path("klienci.csv");
  Window->EFile->setText(path);
  Boxes.Calls.clear();
  Boxes.PressReturn = true;
  Window->BExecute->click();
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_TRUE(Boxes.Calls[0].Text.startsWith(QStringLiteral("Kodowanie Windows1252")) &&
              Boxes.Calls[0].Text.contains(QStringLiteral("Pierwszy taki tekst: „Imię/nazwisko/nazwa”; "
                                                          "wszystkich takich tekstów: 3.")))
      << Boxes.Calls[0].Text.toStdString();
  EXPECT_FALSE(QFileInfo::exists(path));
  EXPECT_EQ(QApplication::focusWidget(), Window->CharsetFrame->CBCharset);
  Boxes.PressReturn = false;
  Boxes.Answers = {IDYES};
  Window->BExecute->click();
  const QByteArray csv = ReadFile(path);
  for (const char* kept : {"Imi?/nazwisko/nazwa", "Za?\xF3??", "?ukasz, s.c."})
    EXPECT_TRUE(csv.contains(kept)) << kept << " in " << csv.constData();
}

TEST_F(CsvWndTest, ShownFileOpensInsteadOfTheSuccessMessage)
{
  AddLinked(QStringLiteral("Alfa"));
  WindowKit::ShowForTest(*Window);
  WindowTest::TUrlCatcher urls;
  const QString path = Path("pokaz.csv");
  Window->EFile->setText(path);
  Window->CBShowFile->setChecked(true);
  Window->BExecute->click();
  EXPECT_TRUE(Boxes.Calls.empty());
  ASSERT_EQ(urls.Opened.size(), 1);
  EXPECT_EQ(urls.Opened[0].toLocalFile(), QFileInfo(path).absoluteFilePath());
  EXPECT_EQ(ReadFile(path), QByteArray("Imi\xC4\x99/nazwisko/nazwa,Adres,NIP\r\nAlfa,,\r\n"));
}

TEST_F(CsvWndTest, MissingColumnSeparatorOrFileChangesNothing)
{
  WindowKit::ShowForTest(*Window);
  struct TCase {
    const char* Name;
    std::function<void()> Set;
    const char* Message;
  } cases[] = {
      {"no column", [&] { for (int row = 0; row < 3; ++row) Tick(row, false); }, "Należy zaznaczyć chociaż jedną"},
      {"no separator", [&] { Window->RBOther->setChecked(true); Window->EOther->clear(); }, "Należy zdefiniować"},
      {"no file", [&] { Window->EFile->setText(QStringLiteral("  ")); }, "Należy wskazać plik."},
  };
  for (const TCase& c : cases) {
    for (int operation : {0, 1}) {
      Window->hide();
      WindowKit::ShowForTest(*Window);
      Window->EFile->setText(Path("x.csv"));
      Window->CBOperationType->setCurrentIndex(operation);
      Window->RBSemicolon->setChecked(true);
      c.Set();
      Boxes.Calls.clear();
      Window->BExecuteClick();
      ASSERT_EQ(Boxes.Calls.size(), 1u) << c.Name;
      EXPECT_TRUE(Boxes.Calls[0].Text.startsWith(QString::fromUtf8(c.Message))) << c.Name;
      EXPECT_EQ(Exchange->FFieldSeparator, ',') << c.Name << ": the description is untouched";
      EXPECT_FALSE(QFile::exists(Path("x.csv")));
    }
  }
}

struct TImportCase {
  const char* Name;
  int Mode;
  int Imported;
  QStringList Names;
  const char* Notes;  // after the count, as the success message gives them
};

// The store holds "Alfa" (address "stary") and "Beta"; the file brings a new
// address for "Alfa" and a new "Gamma".
const TImportCase ImportCases[] = {
    {"Replace", 1, 2, {"Alfa", "Gamma"}, ""},
    {"AddNew", 2, 1, {"Alfa", "Beta", "Gamma"},
     "\n\nUwagi do wierszy pliku (1):\nWiersz 2: pominięty, bo taki kontrahent już jest w bazie (ten sam NIP, a gdy "
     "brak NIP – ta sama nazwa)."},
    {"Update", 3, 1, {"Alfa", "Beta"},
     "\n\nUwagi do wierszy pliku (1):\nWiersz 3: pominięty, bo w bazie nie ma takiego kontrahenta do zaktualizowania."},
    {"AddAndUpdate", 4, 2, {"Alfa", "Beta", "Gamma"}, ""},
};

class CsvWndImportTest : public CsvWndTest, public testing::WithParamInterface<TImportCase> {
protected:
  // The customers in the data file as a fresh store reads it (-1: no file).
  int StoredCustomers() const
  {
    if (!QFileInfo::exists(DataFile())) return -1;
    Dbstorage::TZkDBStorage store;
    store.SetDataSignature(MyApp()->VersionSign().toLatin1());
    store.SetArchiveSignature(MyApp()->ArchiveVersionSign().toLatin1());
    store.LoadFromFile(DataFile());
    return store.GetObjectCount(Zkdataspace::ZkType::Customer);
  }
};

TEST_P(CsvWndImportTest, ImportsAndRefreshesTheOpenLists)
{
  const TImportCase& c = GetParam();
  TZK630KRV19 main;
  GetXDI().SetMode(1);
  {
    AddLinked(QStringLiteral("Alfa"), QStringLiteral("stary"));
    AddLinked(QStringLiteral("Beta"));
    TObjectListBaseWnd* list = nullptr;
    GetXDI().ShowForm(FormClassOf<FrameworkTest::TTestCustomersListWnd>(), &list, 0);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->SelectResultFrame->List->model()->rowCount(), 2);

    const QString path = Path("import.csv");
    WriteFile(path, QByteArray("\xEF\xBB\xBF") + "Nazwa;Adres\r\nAlfa;nowy\r\nGamma;\r\n");
    Window->hide();
    WindowKit::ShowForTest(*Window);
    Window->RBSemicolon->setChecked(true);
    Window->CharsetFrame->SetCharset(Utf8);
    Window->CBHeadingRow->setChecked(true);
    Tick(2, false);
    ChooseImport(c.Mode, path);
    Boxes.Calls.clear();
    Boxes.Answers = {IDYES};
    FrameworkHooks().SaveDataFile = [] { SaveData(); };
    EXPECT_EQ(ExecuteCatching(), QString()) << c.Name;
    FrameworkHooks().SaveDataFile = nullptr;
    EXPECT_EQ(StoredCustomers(), c.Names.size()) << c.Name << ": the import is in the data file at once";
    ASSERT_EQ(Boxes.Calls.size(), 2u) << c.Name;
    EXPECT_TRUE(Boxes.Calls[0].Text.startsWith(QStringLiteral("Ta operacja zmieni"))) << c.Name;
    EXPECT_EQ(Boxes.Calls[1].Text,
              QStringLiteral("Operacja zakończona pomyślnie. Zaimportowano %1.").arg(c.Imported == 1 ? QStringLiteral("1 rekord") : QStringLiteral("%1 rekordy").arg(c.Imported)) +
                  QString::fromUtf8(c.Notes))
        << c.Name;
    const QStringList rows = ListRows(list);
    ASSERT_EQ(rows.size(), c.Names.size()) << c.Name << ": the open list was refreshed";
    for (int i = 0; i < rows.size(); ++i) EXPECT_TRUE(rows[i].contains(c.Names[i])) << rows[i].toStdString();
    EXPECT_EQ(rows[0].contains(QStringLiteral("stary")), c.Mode == 2) << "Alfa's address is updated unless only added";
    EXPECT_EQ(Exchange->FImportMode, c.Mode);
    list->close();
    delete list;
  }
  GetXDI().SetMode(0);
}

INSTANTIATE_TEST_SUITE_P(Modes, CsvWndImportTest, testing::ValuesIn(ImportCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(CsvWndTest, ServerRefusalsReachTheErrorDisplayWithTheirTexts)
{
  AddLinked(QStringLiteral("Alfa"));
  WindowKit::ShowForTest(*Window);
  const QString path = Path("bad.csv");
  ChooseImport(4, path);
  Window->CBHeadingRow->setChecked(false);

  WriteFile(path, "Alfa,ul. Polna,123,nadmiar\r\n");
  Boxes.Answers = {IDYES};
  const QString wrongCount = ExecuteCatching();
  EXPECT_TRUE(wrongCount.contains(QStringLiteral("Ilość kolumn w wierszu niezgodna"))) << wrongCount.toStdString();

  QByteArray many;
  for (int i = 0; i < 5001; ++i) many += "Nowy " + QByteArray::number(i) + ",,\r\n";
  WriteFile(path, many);
  Boxes.Answers = {IDYES};
  const QString tooMany = ExecuteCatching();
  EXPECT_TRUE(tooMany.contains(QStringLiteral("Przekroczona maksymalna liczba wierszy"))) << tooMany.toStdString();
  EXPECT_EQ(CustomerCount(), 1) << "nothing was imported";

  // An unreadable file is reported here, and nothing is sent.
  Window->EFile->setText(Path("missing.csv"));
  Boxes.Calls.clear();
  Boxes.Answers = {IDYES};
  EXPECT_EQ(ExecuteCatching(), QString());
  EXPECT_TRUE(LastBox().startsWith(QStringLiteral("Nie można załadować zawartości pliku źródłowego.")));
}

TEST_F(CsvWndTest, ReplacingWithAnEmptyFileAsksOnceMore)
{
  AddLinked(QStringLiteral("Alfa"));
  WindowKit::ShowForTest(*Window);
  const QString path = Path("empty.csv");
  WriteFile(path, "Nazwa,Adres,NIP\r\n\r\n");
  ChooseImport(1, path);
  Boxes.Answers = {IDYES, IDNO};
  EXPECT_EQ(ExecuteCatching(), QString());
  ASSERT_EQ(Boxes.Calls.size(), 2u);
  EXPECT_TRUE(Boxes.Calls[1].Text.startsWith(QStringLiteral("Plik nie zawiera żadnego rekordu.")));
  EXPECT_EQ(CustomerCount(), 1);
  Boxes.Answers = {IDYES, IDYES};
  EXPECT_EQ(ExecuteCatching(), QString());
  EXPECT_EQ(CustomerCount(), 0);
}

// A file the import cannot read as records is refused before the import's
// question, naming why (and the line that is no text), and nothing is stored.
TEST_F(CsvWndTest, AFileThatIsNoTextOrEmptyIsRefusedAndNothingIsStored)
{
  AddLinked(QStringLiteral("Alfa"));
  WindowKit::ShowForTest(*Window);
  const QString path = Path("kontrahenci.csv");
  // "Łódź sp. z o.o." and "ul. Łąkowa" as a Windows program writes them.
  const QByteArray windows1250 = "Nazwa,Adres,NIP\r\nJan Kowalski,ul. Polna,\r\n"
                                 "\xA3\xF3" "d\x9F sp. z o.o.,ul. \xA3\xB9kowa,\r\n";
  QByteArray utf16("\xFF\xFE");
  for (const char c : QByteArray("Nazwa,Adres,NIP\r\nGamma,,\r\n")) utf16 += QByteArray(1, c) + QByteArray(1, '\0');
  const struct {
    const char* Name;
    int Mode;
    QByteArray Bytes;
    QString Message;
  } cases[] = {
      {"Windows-1250 read as UTF-8", 2, windows1250,
       QStringLiteral("Plik %1 nie jest poprawnym tekstem w kodowaniu UTF-8 (wielojęzykowe) (pierwszy błędny wiersz: 3). "
                      "Nic nie zaimportowano.\r\n\r\nWybierz kodowanie, w którym plik zapisano; pliki z programów "
                      "dla Windows mają często kodowanie Windows1250.")
           .arg(path)},
      {"UTF-16 read as UTF-8", 4, utf16,
       QStringLiteral("Plik %1 nie jest poprawnym tekstem w kodowaniu UTF-8 (wielojęzykowe) (pierwszy błędny wiersz: 1).")
           .arg(path)},
      {"no bytes", 1, QByteArray(), QStringLiteral("Plik %1 jest pusty. Nic nie zaimportowano.").arg(path)},
      {"only line breaks", 2, "\r\n\r\n", QStringLiteral("Plik %1 jest pusty.").arg(path)},
      {"only a byte-order mark", 3, "\xEF\xBB\xBF", QStringLiteral("Plik %1 jest pusty.").arg(path)},
      {"only the heading", 2, "Nazwa,Adres,NIP\r\n",
       QStringLiteral("Plik %1 nie zawiera żadnego rekordu poza wierszem nazw kolumn. Nic nie zaimportowano.").arg(path)},
  };
  for (const auto& c : cases) {
    WriteFile(path, c.Bytes);
    Window->CharsetFrame->SetCharset(Utf8);
    Window->CBHeadingRow->setChecked(true);
    ChooseImport(c.Mode, path);
    Boxes.Calls.clear();
    Boxes.Answers = {IDYES, IDYES};
    EXPECT_EQ(ExecuteCatching(), QString()) << c.Name;
    ASSERT_EQ(Boxes.Calls.size(), 1u) << c.Name << ": refused before the import's question";
    EXPECT_TRUE(Boxes.Calls[0].Text.startsWith(c.Message)) << c.Name << ": " << Boxes.Calls[0].Text.toStdString();
    EXPECT_EQ(CustomerCount(), 1) << c.Name;
  }

  // Read in the set it was written in, the same file is imported whole.
  WriteFile(path, windows1250);
  Window->CharsetFrame->SetCharset(Windows1250);
  ChooseImport(2, path);
  Boxes.Calls.clear();
  Boxes.Answers = {IDYES};
  EXPECT_EQ(ExecuteCatching(), QString());
  EXPECT_EQ(LastBox(), QStringLiteral("Operacja zakończona pomyślnie. Zaimportowano 2 rekordy."));
  const Dbstorage::TGlobalContainer* customers = Dbstorage::ZkDBStorage().FindContainer(Zkdataspace::ZkType::Customer);
  ASSERT_NE(customers, nullptr);
  QStringList stored;
  for (int i = 0; i < customers->GetCount(); ++i) {
    const auto* customer = static_cast<const Zkdataspace::TCustomer*>(customers->GetObject(i));
    stored << customer->Name.AsString() + u'/' + customer->Address.AsString();
  }
  EXPECT_TRUE(stored.contains(QStringLiteral("Łódź sp. z o.o./ul. Łąkowa"))) << stored.join(u'|').toStdString();
}

// Records the import leaves out or cuts are told with their lines and why,
// after the count.
TEST_F(CsvWndTest, SkippedRowsAndCutTextsAreReportedWithTheirLines)
{
  AddLinked(QStringLiteral("Alfa"), QString(), QStringLiteral("5260001246"));
  WindowKit::ShowForTest(*Window);
  const QString path = Path("kontrahenci.csv");
  const QByteArray longName(5 * 1024 * 1024, 'N');
  WriteFile(path, "Nazwa,Adres,NIP\r\nAlfa Nowa,,5260001246\r\nGamma,,\r\ngamma,,\r\n" + longName + ",,\r\n");
  Window->CBHeadingRow->setChecked(true);
  ChooseImport(2, path);
  Boxes.Answers = {IDYES};
  EXPECT_EQ(ExecuteCatching(), QString());
  EXPECT_EQ(LastBox(), QStringLiteral("Operacja zakończona pomyślnie. Zaimportowano 2 rekordy.\n\n"
                                      "Uwagi do wierszy pliku (3):\n"
                                      "Wiersz 2: pominięty, bo taki kontrahent już jest w bazie (ten sam NIP, a gdy brak "
                                      "NIP – ta sama nazwa).\n"
                                      "Wiersz 4: pominięty, bo powtarza rekord z wiersza 3.\n"
                                      "Wiersz 5, kolumna 1: tekst ma 5242880 znaków, więcej niż mieści pole; zapisano "
                                      "tylko początek (255 znaków)."));
  EXPECT_EQ(CustomerCount(), 3);
}

// An import whose every row was left out says that nothing was imported,
// as a warning, with the reasons of the rows.
TEST_F(CsvWndTest, AnImportThatSkippedEveryRowSaysNothingWasImported)
{
  AddLinked(QStringLiteral("Alfa"), QString(), QStringLiteral("5260001246"));
  WindowKit::ShowForTest(*Window);
  const QString path = Path("kontrahenci.csv");
  WriteFile(path, "Nazwa,Adres,NIP\r\nAlfa Nowa,,5260001246\r\n");
  Window->CBHeadingRow->setChecked(true);
  ChooseImport(2, path);
  Boxes.Answers = {IDYES};
  EXPECT_EQ(ExecuteCatching(), QString());
  EXPECT_EQ(LastBox(), QStringLiteral("Nic nie zaimportowano: pominięto wszystkie wiersze pliku.\n\n"
                                      "Uwagi do wierszy pliku (1):\n"
                                      "Wiersz 2: pominięty, bo taki kontrahent już jest w bazie (ten sam NIP, a gdy brak "
                                      "NIP – ta sama nazwa)."));
  EXPECT_EQ(Boxes.Calls.back().Flags & MB_ICONMASK, MB_ICONWARNING);
  EXPECT_EQ(CustomerCount(), 1);
}

// "Zakończona pomyślnie" only once the data file holds the import: when it
// cannot be written, the user hears that instead, and the records stay in
// the program for the next save.
TEST_F(CsvWndTest, AnImportTheDataFileCannotTakeIsNotCalledSuccessful)
{
  WindowKit::ShowForTest(*Window);
  const QString path = Path("kontrahenci.csv");
  WriteFile(path, "Nazwa,Adres,NIP\r\nGamma,,\r\n");
  Window->CBHeadingRow->setChecked(true);
  ChooseImport(2, path);
  Boxes.Answers = {IDYES};
  const QString dataFile = DataFile();
  FrameworkHooks().SaveDataFile = [dataFile] {
    throw EFileSaveError(QStringLiteral("full"), dataFile, ENOSPC, Platform::TAtomicStep::Write);
  };
  EXPECT_EQ(ExecuteCatching(), QString());
  FrameworkHooks().SaveDataFile = nullptr;
  ASSERT_EQ(Boxes.Calls.size(), 2u);
  EXPECT_TRUE(Boxes.Calls[1].Text.startsWith(
      QStringLiteral("Nie można zapisać zmian w pliku danych. Komunikat błędu: brak miejsca na dysku dla pliku %1.")
          .arg(dataFile)))
      << Boxes.Calls[1].Text.toStdString();
  for (const auto& call : Boxes.Calls) EXPECT_FALSE(call.Text.contains(QStringLiteral("pomyślnie")));
  EXPECT_EQ(CustomerCount(), 1);
}

// An export on a full disk is told with the reason and leaves no file.
TEST_F(CsvWndTest, AnExportOnAFullDiskIsToldAndLeavesNoFile)
{
  TestSupport::TFullDisk disk;
  SKIP_WITHOUT_FULL_DISK(disk);
  AddLinked(QStringLiteral("Alfa"));
  WindowKit::ShowForTest(*Window);
  const QString path = disk.FilePath(QStringLiteral("kontrahenci.csv"));
  Window->EFile->setText(path);
  Window->CBShowFile->setChecked(false);
  EXPECT_EQ(ExecuteCatching(), QString());
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_TRUE(Boxes.Calls[0].Text.startsWith(
      QStringLiteral("Nie zapisano pliku. Komunikat błędu: brak miejsca na dysku dla pliku %1.").arg(path)))
      << Boxes.Calls[0].Text.toStdString();
  EXPECT_TRUE(disk.Files().isEmpty()) << disk.Files().join(u' ').toStdString();
}

TEST_F(CsvWndTest, MissingNameColumnIsCorrectedBeforeAnyImport)
{
  AddLinked(QStringLiteral("Alfa"));
  WindowKit::ShowForTest(*Window);
  const QString path = Path("names.csv");
  WriteFile(path, "Adres\r\nx\r\n");
  Tick(0, false);
  ChooseImport(2, path);
  Boxes.Answers = {IDYES};
  Window->BExecuteClick();
  ASSERT_EQ(Boxes.Calls.size(), 1u) << "no import question yet";
  EXPECT_TRUE(Boxes.Calls[0].Text.startsWith(QStringLiteral("Na liście importowanych kolumn")));
  EXPECT_EQ(Window->ColumnsList->item(0)->checkState(), Qt::Checked);
  EXPECT_EQ(CustomerCount(), 1);
}

TEST(CsvWndLines, ByteOrderMarkAndLineEnds)
{
  const struct {
    QByteArray Bytes;
    QByteArrayList Lines;
  } cases[] = {
      {"\xEF\xBB\xBF" "a,b\r\nc", {"a,b", "c"}},
      {"\xEF\xBB\xBF", {"\xEF\xBB\xBF"}},
      {"a\r\n", {"a", ""}},
      {"a\rb\nc\n\rd", {"a", "b", "c", "", "d"}},
      {"", {""}},
  };
  for (const auto& c : cases) EXPECT_EQ(TCsvWnd::SplitCsvLines(c.Bytes), c.Lines) << c.Bytes.toHex().constData();
}

}  // namespace
}  // namespace ShellTest
