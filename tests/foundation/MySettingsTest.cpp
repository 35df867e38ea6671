// The application settings and the settings file "zk.ini": every key with its
// default and its reading rule, the page layouts, the numbering templates, the
// file written by us (byte for byte, and as Python's configparser reads it).
#include "foundation/MySettings.h"

#include "foundation/IniFile.h"
#include "platform/AtomicFile.h"
#include "platform/Exception.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "SettingsTestFiles.h"

#include <functional>
#include <vector>

namespace {

// The overloads turn each getter's result into one common text form, picked by the getter's return
// type, so a single table can hold keys of different types. Flags become "1" and "0", as they are
// written in the file.
QString Text(bool v) { return v ? QStringLiteral("1") : QStringLiteral("0"); }
QString Text(qint32 v) { return QString::number(v); }
QString Text(quint32 v) { return QString::number(v); }
QString Text(double v) { return SafeIniFloatToStr(v); }
QString Text(const QString& v) { return v; }

// One key of the file: its default and another valid value (both as the
// getter shows them), and what reading a text gives.
struct TKeyRow {
  QString Section;
  QString Key;
  QString Default;
  QString Other;
  std::function<QString(const TMySettings&)> Get;
  // Pairs of the text written after the equals sign and the text the getter must then show.
  std::vector<std::pair<QString, QString>> Reads;
};

// The argument is pasted after "s.", so it has to be a complete call such as View(). The lambda
// captures nothing and can be stored in the static table.
#define GET(expr) [](const TMySettings& s) { return Text(s.expr); }

// Adds a free text key. Blanks around the value are dropped, while an equals sign, a semicolon or
// a hash inside it belongs to the value and does not start a comment.
void AddText(std::vector<TKeyRow>& rows, const char* section, const char* key,
             std::function<QString(const TMySettings&)> get, const char* def = "")
{
  rows.push_back({section, key, def, QString::fromUtf8("Kowalska-\xC5\xBB\xC3\xB3\xC5\x82w"), std::move(get),
                  {{"  padded  ", "padded"}, {"a=b;c #d", "a=b;c #d"}}});
}

// Adds a yes/no key. Any non-zero number is true, so "-3" reads as 1. The word "true" is not a
// number and gives the default, as empty text does: it reads as 0 for a key whose default is off.
void AddFlag(std::vector<TKeyRow>& rows, const char* section, const char* key,
             std::function<QString(const TMySettings&)> get, bool def)
{
  rows.push_back({section, key, Text(def), Text(!def), std::move(get),
                  {{"0", "0"}, {"1", "1"}, {"-3", "1"}, {"true", Text(def)}, {"", Text(def)}}});
}

// Adds the six keys of one page layout. The accessor picks the layout out of the settings, and the
// book flag selects the narrower set of defaults and the lower font limit.
void AddLayout(std::vector<TKeyRow>& rows, const char* section, std::function<const TPageLayoutParams&(const TMySettings&)> layout,
               bool book)
{
  // Turns a member getter into a table getter. The parameter is auto because font name, font size
  // and margins have different return types. The accessor is captured by value, since the returned
  // lambda outlives this call.
  const auto get = [layout](auto member) {
    return [layout, member](const TMySettings& s) { return Text((layout(s).*member)()); };
  };
  rows.push_back({section, "FontName", book ? "Times New Roman" : "Arial", "Courier New",
                  get(&TPageLayoutParams::FontName), {{"Verdana", "Verdana"}}});
  // A book layout's font may not pass 10; no layout's font may pass 20.
  rows.push_back({section, "FontSize", book ? "7" : "10", "9", get(&TPageLayoutParams::FontSize),
                  {{"12", book ? "1" : "12"}, {"10", "10"}, {"20", book ? "1" : "20"}, {"25", "1"}, {"0", "1"},
                   {"x", book ? "7" : "10"}}});
  // The names, getters and defaults are matched by index, so the three arrays must keep the same
  // order: top, left, bottom, right.
  const char* margins[] = {"MarginTop", "MarginLeft", "MarginBottom", "MarginRight"};
  const std::function<QString(const TMySettings&)> marginGets[] = {
      get(&TPageLayoutParams::MarginTop), get(&TPageLayoutParams::MarginLeft),
      get(&TPageLayoutParams::MarginBottom), get(&TPageLayoutParams::MarginRight)};
  const char* defaults[] = {"15", book ? "10" : "15", "15", book ? "10" : "15"};
  // Margins run from 0 to 50. A value outside becomes 0 and not the default: 51 and -1 both give
  // 0.
  for (int i = 0; i < 4; ++i)
    rows.push_back({section, margins[i], defaults[i], "22", marginGets[i],
                    {{"51", "0"}, {"50", "50"}, {"0", "0"}, {"-1", "0"}}});
}

// The table behind most tests here. It is built on first use and lives to the end of the program,
// so the returned reference stays valid. A new key needs a row here, or the key count in the last
// test no longer matches.
const std::vector<TKeyRow>& KeyRows()
{
  static const std::vector<TKeyRow> rows = [] {
    std::vector<TKeyRow> r;
    r.push_back({"GENERAL", "View", "0", "1", GET(View()), {{"1", "1"}, {"2", "0"}, {"-1", "0"}, {"x", "0"}}});
    AddFlag(r, "COMPANY", "Partnership", GET(CompanyPartnership()), false);
    AddText(r, "COMPANY", "FirstName", GET(CompanyFirstName()));
    AddText(r, "COMPANY", "LastName", GET(CompanyLastName()));
    AddText(r, "COMPANY", "FullName", GET(CompanyFullName()));
    AddText(r, "COMPANY", "Vatid", GET(CompanyVatid()));
    AddText(r, "COMPANY", "Regon", GET(CompanyRegon()));
    AddText(r, "COMPANY", "Pesel", GET(CompanyPesel()));
    // A day number with a decimal point, whatever the display format is. "1,5" is not such a
    // number and gives 0.
    r.push_back({"COMPANY", "BirthDate", "0", "29221", GET(CompanyBirthDate()),
                 {{"43529", "43529"}, {" 36526.5 ", "36526.5"}, {"1,5", "0"}, {"", "0"}}});
    AddText(r, "COMPANY", "State", GET(CompanyState()));
    AddText(r, "COMPANY", "Voivodship", GET(CompanyVoivodship()));
    AddText(r, "COMPANY", "County", GET(CompanyCounty()));
    AddText(r, "COMPANY", "Commune", GET(CompanyCommune()));
    AddText(r, "COMPANY", "Street", GET(CompanyStreet()));
    AddText(r, "COMPANY", "House", GET(CompanyHouse()));
    AddText(r, "COMPANY", "Flat", GET(CompanyFlat()));
    AddText(r, "COMPANY", "City", GET(CompanyCity()));
    AddText(r, "COMPANY", "Zip", GET(CompanyZip()));
    AddText(r, "COMPANY", "Post", GET(CompanyPost()));
    AddText(r, "DECLARATIONS", "Vat7TaxOffice", GET(Vat7TaxOffice()));
    AddText(r, "DECLARATIONS", "Vat7FirstName", GET(Vat7FirstName()));
    AddText(r, "DECLARATIONS", "Vat7LastName", GET(Vat7LastName()));
    AddText(r, "DECLARATIONS", "Vat7Phone", GET(Vat7Phone()));
    AddText(r, "DECLARATIONS", "Vat7Email", GET(Vat7Email()));
    AddText(r, "JPK_PKPIR", "JpkPkpirTaxOffice", GET(JpkPkpirTaxOffice()));
    AddText(r, "JPK_VAT", "JpkVatEmail", GET(JpkVatEmail()));
    AddText(r, "FILES", "KeptAsideCopies", GET(KeptAsideCopies()));
    r.push_back({"BOOKS", "BookItemSalesAccount", "1", "2", GET(BookItemSalesAccount()),
                 {{"7", "1"}, {"0", "1"}, {"-1", "1"}, {"4", "4"}, {"6", "6"}}});
    // Two different fallbacks: a number outside 1 to 6 becomes 1, while text that is not a number
    // gives the default, 6. The sales account above has 1 for both, so only this row tells them
    // apart.
    r.push_back({"BOOKS", "BookItemPurchaseAccount", "6", "3", GET(BookItemPurchaseAccount()),
                 {{"7", "1"}, {"0", "1"}, {"-1", "1"}, {"5", "5"}, {"abc", "6"}}});
    // Only certain numbers are accepted: 6 passes, but 3 and 2048 do not. A refused number becomes
    // 1.
    r.push_back({"BOOKS", "BookItemSalesVatQualification", "1", "4", GET(BookItemSalesVatQualification()),
                 {{"6", "6"}, {"3", "1"}, {"2048", "1"}, {"1024", "1024"}, {"0", "1"}}});
    // The default here is 1024, which shows that a refused number falls to 1 and not to the
    // default.
    r.push_back({"BOOKS", "BookItemPurchaseVatQualification", "1024", "512", GET(BookItemPurchaseVatQualification()),
                 {{"6", "6"}, {"3", "1"}, {"2048", "1"}, {"-2", "1"}, {"2", "2"}}});
    r.push_back({"BOOKS", "BookItemVatSalesType", "1", "2", GET(BookItemVatSalesType()),
                 {{"3", "3"}, {"4", "1"}, {"0", "1"}}});
    // Empty text gives the default, 23, but text that cannot be read as a number, such as "5,5",
    // gives 0. Negative rates are kept as they are.
    r.push_back({"BOOKS", "BookItemVatRate", "23", "8", GET(BookItemVatRate()),
                 {{"5", "5"}, {" 7.5 ", "7.5"}, {"-1", "-1"}, {"5,5", "0"}, {"", "23"}}});
    AddText(r, "REPORTS", "ReportFontName", GET(ReportFontName()), "Arial");
    // Unlike the layouts' font sizes, this one has no range check, so even -2 is kept.
    r.push_back({"REPORTS", "ReportFontSize", "9", "11", GET(ReportFontSize()), {{"50", "50"}, {"-2", "-2"}}});
    const char* reportMargins[] = {"ReportMarginLeft", "ReportMarginTop", "ReportMarginRight", "ReportMarginBottom"};
    const std::function<QString(const TMySettings&)> reportGets[] = {
        GET(ReportMarginLeft()), GET(ReportMarginTop()), GET(ReportMarginRight()), GET(ReportMarginBottom())};
    // These margins are unsigned and unchecked, so -5 wraps around to 2^32 - 5 = 4294967291.
    for (int i = 0; i < 4; ++i)
      r.push_back({"REPORTS", reportMargins[i], "20", "25", reportGets[i], {{"0", "0"}, {"-5", "4294967291"}}});
    AddText(r, "REPORTS", "VatRegisterFontName", GET(VatRegisterFontName()), "Times New Roman");
    // Sizes from 1 to 10 are kept; anything outside, such as 11 or 0, becomes 1.
    r.push_back({"REPORTS", "VatRegisterFontSize", "7", "8", GET(VatRegisterFontSize()),
                 {{"10", "10"}, {"1", "1"}, {"11", "1"}, {"0", "1"}}});
    const char* vatMargins[] = {"VatRegisterMarginLeft", "VatRegisterMarginTop", "VatRegisterMarginRight",
                                "VatRegisterMarginBottom"};
    const std::function<QString(const TMySettings&)> vatGets[] = {
        GET(VatRegisterMarginLeft()), GET(VatRegisterMarginTop()), GET(VatRegisterMarginRight()),
        GET(VatRegisterMarginBottom())};
    // The limit of 50 that the page layouts put on margins does not apply here: 99 is kept.
    for (int i = 0; i < 4; ++i)
      r.push_back({"REPORTS", vatMargins[i], "10", "12", vatGets[i], {{"99", "99"}}});
    AddFlag(r, "GENERAL", "DoAutobackup", GET(DoAutobackup()), true);
    AddFlag(r, "GENERAL", "CompressAutobackup", GET(CompressAutobackup()), false);
    AddFlag(r, "GENERAL", "CustomersAutoSave", GET(CustomersAutoSave()), true);
    r.push_back({"SEQNOS", "Mode", "0", "2", GET(SeqNoMode()), {{"2", "2"}, {"3", "0"}, {"-1", "0"}}});
    AddText(r, "TARVINLUMIREX", "Directory", GET(RyDirectory()));
    r.push_back({"TARVINLUMIREX", "DocumentKinds", "0", "1538", GET(RyDocumentKinds()), {{"10", "10"}}});
    AddFlag(r, "HINTS", "Welcome", GET(ShowWelcomeScreen()), true);
    AddFlag(r, "HINTS", "DL", GET(ShowDLHint()), true);
    AddFlag(r, "HINTS", "RY", GET(ShowRYHint()), true);
    AddFlag(r, "HINTS", "Backup", GET(ShowBackupHint()), true);
    AddFlag(r, "HINTS", "OnlineBackup", GET(ShowOnlineBackupHint()), true);
    AddFlag(r, "HINTS", "Autonumbering", GET(ShowAutonumberingHint()), true);
    AddFlag(r, "HINTS", "GUI", GET(ShowGUIHint()), true);
    // The return type has to be spelled out. Without it the lambda would return a copy of the
    // layout, and the reference handed on by std::function would refer to a destroyed temporary.
    AddLayout(r, "INTERNALRECEIPTLAYOUT", [](const TMySettings& s) -> const TPageLayoutParams& { return s.InternalReceiptLayout(); }, false);
    AddLayout(r, "BOOKLAYOUT", [](const TMySettings& s) -> const TPageLayoutParams& { return s.BookLayout(); }, true);
    AddLayout(r, "FIXEDASSETSLAYOUT", [](const TMySettings& s) -> const TPageLayoutParams& { return s.FixedAssetsLayout(); }, true);
    AddLayout(r, "EQUIPMENTLAYOUT", [](const TMySettings& s) -> const TPageLayoutParams& { return s.EquipmentLayout(); }, false);
    AddLayout(r, "BOOKSUMMARYLAYOUT", [](const TMySettings& s) -> const TPageLayoutParams& { return s.BookSummaryLayout(); }, false);
    return r;
  }();
  return rows;
}

// Builds a complete settings text with one section and one key, which leaves all other keys to
// their defaults.
QString OneKey(const TKeyRow& row, const QString& value)
{
  return QLatin1Char('[') + row.Section + QStringLiteral("]\n") + row.Key + QLatin1Char('=') + value + QLatin1Char('\n');
}

// Every key set to its other valid value.
QString AllOtherValues()
{
  // The section header is repeated before each key, so the reader must also merge sections that
  // occur several times.
  QString text;
  for (const TKeyRow& row : KeyRows()) text += OneKey(row, row.Other);
  return text;
}

TEST(MySettings, EveryKeyHasItsDefaultAndItsReadingRule)
{
  for (const TKeyRow& row : KeyRows()) {
    SCOPED_TRACE((row.Section + "/" + row.Key).toStdString());
    TMySettings fresh;
    EXPECT_EQ(row.Get(fresh), row.Default);
    // The default is what a fresh object writes, under the key's own name.
    TMemIniFile saved;
    // The written text is read by the plain ini class and not by the settings, so a misspelled
    // section or key name cannot cancel itself out between writing and reading.
    saved.SetText(fresh.AsString());
    EXPECT_TRUE(saved.ValueExists(row.Section, row.Key));

    for (const auto& [written, expected] : row.Reads) {
      SCOPED_TRACE(written.toStdString());
      // A new object for each text, so that a value left from the previous one cannot pass for a
      // default.
      TMySettings settings;
      settings.FromString(OneKey(row, written));
      EXPECT_EQ(row.Get(settings), expected);
      // What it writes reads back to the same value.
      TMySettings again;
      // A corrected value must survive saving as well: a layout margin of 51 is read as 0, written
      // as 0 and read as 0 again.
      again.FromString(settings.AsString());
      EXPECT_EQ(row.Get(again), expected);
    }
    TMySettings other;
    other.FromString(OneKey(row, row.Other));
    EXPECT_EQ(row.Get(other), row.Other);
    // If both values were the same, the check above would pass even for a key that is never read.
    EXPECT_NE(row.Other, row.Default);
  }
}

TEST(MySettings, KeysAreReadWithoutRegardToLetterCase)
{
  TMySettings settings;
  // The section names are in another case as well as the keys.
  settings.FromString("[books]\nbookitemsalesaccount=3\n[Hints]\nwelcome=0\n");
  EXPECT_EQ(settings.BookItemSalesAccount(), 3u);
  EXPECT_FALSE(settings.ShowWelcomeScreen());
}

TEST(MySettings, AFileWrittenByUsReadsBackIdentically)
{
  QTemporaryDir dir;
  TMySettings first;
  first.FromString(AllOtherValues());
  // Quotes, a space and a non-ASCII letter inside a prefix must come back unchanged.
  first.SeqNoTemplates().getPointer(4)->SetPrefix(QString::fromUtf8("KZ\xC3\xBA \"22p\"/"));
  first.SeqNoTemplates().getPointer(4)->SetPadding(4);
  first.SetCompanyStreet(QString::fromUtf8("ul. \xC3\xB7 Zielona"));
  first.SaveToFile(dir.filePath("a.ini"));

  TMySettings second;
  second.LoadFromFile(dir.filePath("a.ini"));
  for (const TKeyRow& row : KeyRows()) {
    SCOPED_TRACE((row.Section + "/" + row.Key).toStdString());
    // The street was replaced after the table's values were loaded, so it is compared separately
    // below.
    if (row.Key != "Street") {
      EXPECT_EQ(row.Get(second), row.Other);
    }
  }
  EXPECT_EQ(second.CompanyStreet(), QString::fromUtf8("ul. \xC3\xB7 Zielona"));
  EXPECT_EQ(second.SeqNoTemplates().getPointer(4)->Prefix(), QString::fromUtf8("KZ\xC3\xBA \"22p\"/"));
  EXPECT_EQ(second.SeqNoTemplates().getPointer(4)->Padding(), 4u);
  // The test never sets the type; 5 is what the fifth template has by default, and loading must
  // leave it alone.
  EXPECT_EQ(second.SeqNoTemplates().getPointer(4)->DocumentType(), 5u);
  second.SaveToFile(dir.filePath("b.ini"));
  // Comparing the files byte for byte also covers the order of keys, the spacing and the encoding,
  // which the getters cannot show.
  EXPECT_EQ(ReadAll(dir.filePath("b.ini")), ReadAll(dir.filePath("a.ini")));

  // The stream form carries the same bytes (backups carry the settings so).
  QByteArray stream;
  second.SaveToStream(stream);
  EXPECT_EQ(stream, ReadAll(dir.filePath("a.ini")));
  TMySettings third;
  third.LoadFromStream(stream);
  EXPECT_EQ(third.AsString(), second.AsString());
}

TEST(MySettings, TheDefaultFileHoldsEveryKeyInOrder)
{
  // The folder macro must be a string literal, because it is joined with the file name at compile
  // time.
  QFile golden(QStringLiteral(ZK_TEST_DATA "/DefaultSettings.ini"));
  // Stops the test at once, since a file that did not open would be compared as empty.
  ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
  TMySettings settings;
  QByteArray bytes;
  settings.SaveToStream(bytes);
  // The reference file fixes the names, the order and the defaults of the keys. Adding a key or
  // changing a default means updating that file too.
  EXPECT_EQ(bytes, golden.readAll());
  EXPECT_FALSE(bytes.contains("[HEAD]"));
}

TEST(MySettings, SavingOverAFileKeepsWhatTheSettingsDoNotKnowAndIsAtomic)
{
  QTemporaryDir dir;
  const QString path = dir.filePath("zk.ini");
  // Three kinds of entries the settings do not use: a foreign section, an unknown key in a known
  // section, and a template number beyond the five that exist.
  WriteRaw(path, "[FOREIGN]\nKey=value\n\n[BOOKS]\nOldKey=1\nBookItemSalesAccount=4\n\n"
                 "[SEQNOS]\nTemplate7Prefix=X/\n");
  TMySettings settings;
  settings.LoadFromFile(path);
  EXPECT_EQ(settings.BookItemSalesAccount(), 4u);
  settings.SetBookItemSalesAccount(5);
  settings.SaveToFile(path);
  // Read with the plain ini class, since the settings object would not show entries it does not
  // know.
  TMemIniFile ini(path);
  EXPECT_EQ(ini.ReadSections().first(), "FOREIGN");
  EXPECT_EQ(ini.ReadString("FOREIGN", "Key", ""), "value");
  EXPECT_EQ(ini.ReadString("BOOKS", "OldKey", ""), "1");
  EXPECT_EQ(ini.ReadString("BOOKS", "BookItemSalesAccount", ""), "5");
  EXPECT_EQ(ini.ReadString("SEQNOS", "Template7Prefix", ""), "X/");

  const QByteArray before = ReadAll(path);
  // Declared only after the first save, so that one succeeds. The next save fails at the rename,
  // the step that would put the new content in place of the old.
  TFailingSaveStep failing(Platform::TAtomicStep::Rename);
  settings.SetBookItemSalesAccount(6);
  EXPECT_THROW(settings.SaveToFile(path), EFileError);
  // The file still holds account 5 from the successful save, with nothing of the failed one.
  EXPECT_EQ(ReadAll(path), before);
}

TEST(MySettings, DefaultTemplatesAndOnlyCompleteTriplesLoad)
{
  TMySettings settings;
  // Kept as a reference across the FromString call below, so reading must update this same list
  // and not leave it with the old values.
  const TSeqNoTemplates& t = settings.SeqNoTemplates();
  // An assertion that ends the test, because the loop below takes pointers by index.
  ASSERT_EQ(t.Count(), 5);
  const std::pair<quint32, const char*> expected[] = {{1, "DW/"}, {2, "DW/"}, {3, "KZM/"}, {4, "KZW/"}, {5, "KZM/"}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(t.getPointer(i)->DocumentType(), expected[i].first);
    EXPECT_EQ(t.getPointer(i)->Prefix(), expected[i].second);
    EXPECT_EQ(t.getPointer(i)->Suffix(), "/#MM#/#RRRR#");
    EXPECT_EQ(t.getPointer(i)->Padding(), 0u);
  }
  // Template 0 has all three keys, and its empty suffix counts as given. Template 1 lacks the
  // suffix, so its prefix and padding are ignored too and the defaults stay.
  settings.FromString("[SEQNOS]\nTemplate0Prefix=A/\nTemplate0Suffix=\nTemplate0LPadding=3\n"
                      "Template1Prefix=B/\nTemplate1LPadding=2\n");
  EXPECT_EQ(t.getPointer(0)->Prefix(), "A/");
  EXPECT_EQ(t.getPointer(0)->Suffix(), "");
  EXPECT_EQ(t.getPointer(0)->Padding(), 3u);
  EXPECT_EQ(t.getPointer(1)->Prefix(), "DW/");
  EXPECT_EQ(t.getPointer(1)->Padding(), 0u);
  // Numbers 1 and 2 are taken, so the next is 3, padded to three digits. The suffix marks become
  // the month and year of the given date: 03 and 2019. The used numbers count although they are
  // written without padding.
  EXPECT_EQ(TSeqNoTemplates::NextSeqNo(t.getPointer(0)->Prefix(), "/#MM#/#RRRR#", 3, EncodeDate(2019, 3, 5),
                                       {"A/1/03/2019", "A/2/03/2019"}),
            "A/003/03/2019");
}

TEST(MySettings, CompanyNames)
{
  struct TCase {
    const char* Name;
    bool Partnership;
    const char* First;
    const char* Last;
    const char* Full;
    const char* Descriptive;
    bool Filled;
  };
  // A full name that is not blank wins and is returned with its spaces. Otherwise a person's name
  // is put together from first and last name, with no stray space when one is missing. For a
  // partnership the first and last names are not used, so the result is empty when the full name
  // is.
  const TCase cases[] = {
      {"Nothing", false, "", "", "", "", false},
      {"PersonByName", false, "Jan", "Kowalski", "", "Jan Kowalski", true},
      {"FirstNameOnly", false, "Jan", "", "", "Jan", true},
      {"PersonWithFullName", false, "Jan", "Kowalski", " Firma Jan ", " Firma Jan ", true},
      {"BlankFullName", false, "Jan", "Nowak", "   ", "Jan Nowak", true},
      {"PartnershipAsStored", true, "Jan", "Kowalski", "", "", true},
      {"PartnershipFull", true, "", "", " Spółka ", " Spółka ", true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TMySettings s;
    s.SetCompanyPartnership(c.Partnership);
    s.SetCompanyFirstName(QString::fromUtf8(c.First));
    s.SetCompanyLastName(QString::fromUtf8(c.Last));
    s.SetCompanyFullName(QString::fromUtf8(c.Full));
    EXPECT_EQ(s.CompanyDescriptiveName(), QString::fromUtf8(c.Descriptive));
    EXPECT_EQ(s.CompanyDataFilled(), c.Filled);
  }
}

TEST(MySettings, LayoutsCopyAndProliferate)
{
  TBookLayoutParams book;
  // Raised on purpose to a value that the copy must not take over.
  book.SetMaxFontSize(20);
  book.SetFontSize(9);
  book.SetMarginLeft(3);
  const auto copy = book.Prolifer();
  // The copy is held through a base class pointer, so the cast shows whether the book type was
  // kept.
  ASSERT_NE(dynamic_cast<TBookLayoutParams*>(copy.get()), nullptr);
  // The limit belongs to the type and is not copied: a new book layout has 10 again, while the
  // font size and margins do come from the source.
  EXPECT_EQ(copy->MaxFontSize(), 10);
  EXPECT_EQ(copy->FontSize(), 9);
  EXPECT_EQ(copy->MarginLeft(), 3);
  // The temporary copy lives until the end of the whole statement, so the raw pointer is still
  // valid when it is compared.
  EXPECT_NE(dynamic_cast<TFixedAssetsLayoutParams*>(TFixedAssetsLayoutParams().Prolifer().get()), nullptr);

  TPageLayoutParams plain;
  // Assigning between types takes the book's values but not its limit, which stays 0 for a plain
  // layout.
  plain.Assign(book);
  EXPECT_EQ(plain.FontName(), "Times New Roman");
  EXPECT_EQ(plain.MaxFontSize(), 0);
  // Reset returns to the defaults of the object's own type, not to those of the layout it was
  // assigned from.
  plain.Reset();
  EXPECT_EQ(plain.FontName(), "Arial");
  EXPECT_EQ(plain.FontSize(), 10);
}

TEST(MySettings, SettingsIsOneObjectUntilRecreated)
{
  TMySettings* settings = Settings();
  EXPECT_EQ(Settings(), settings);
  // A value other than the default, so that the check after recreation can tell a new object from
  // the old one.
  settings->SetView(1);
  RecreateSettings();
  // The object is fetched again, because the earlier pointer must not be used once the settings
  // are recreated. This also leaves defaults behind for other tests in the same process.
  EXPECT_EQ(Settings()->View(), 0);
}

TEST(MySettings, PythonsConfigParserReadsTheFile)
{
  const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
  // The test needs an outside program, so its absence counts as skipped and not as failed.
  if (python.isEmpty()) GTEST_SKIP() << "python3 is not installed";
  QTemporaryDir dir;
  const QString path = dir.filePath("zk.ini");
  TMySettings settings;
  settings.FromString(AllOtherValues());
  // Holds characters that ini readers may treat specially: percent sign, quotes, brackets,
  // semicolon, hash, equals sign and colon.
  settings.SetCompanyFullName(QString::fromUtf8("100% \"Spółka\" [x] ; #1 a=b: c"));
  settings.SaveToFile(path);

  // Strict mode raises an error on a repeated section or key. Interpolation is off so that a
  // percent sign stays plain text, and optionxform is replaced because by default the parser turns
  // key names to lower case.
  const char* script =
      "import configparser, json, sys\n"
      "p = configparser.ConfigParser(interpolation=None, strict=True)\n"
      "p.optionxform = str\n"
      "p.read(sys.argv[1], encoding='utf-8')\n"
      "print(json.dumps({s: dict(p[s]) for s in p.sections()}))\n";
  QProcess process;
  process.start(python, {QStringLiteral("-c"), QString::fromLatin1(script), path});
  // Also false when the process could not start; the limit of 30 seconds keeps a hanging
  // interpreter from blocking the run.
  ASSERT_TRUE(process.waitForFinished(30000));
  // A Python exception, for example over a duplicate key, ends in a non-zero code, and its message
  // is then shown.
  ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
  const QJsonObject parsed = QJsonDocument::fromJson(process.readAllStandardOutput()).object();

  TMemIniFile ini(path);
  ASSERT_EQ(parsed.keys().size(), ini.ReadSections().size());
  int keys = 0;
  for (const QString& section : ini.ReadSections()) {
    const QJsonObject values = parsed.value(section).toObject();
    // The counts matter because a key missing from the parsed object reads as empty text, which
    // would match a key whose value is empty.
    EXPECT_EQ(values.size(), ini.ReadSection(section).size()) << section.toStdString();
    for (const QString& key : ini.ReadSection(section)) {
      EXPECT_EQ(values.value(key).toString(), ini.ReadString(section, key, "<none>"))
          << (section + "/" + key).toStdString();
      ++keys;
    }
  }
  // The 15 extra keys are the five numbering templates with prefix, suffix and padding each, which
  // have no rows in the table.
  EXPECT_EQ(keys, static_cast<int>(KeyRows().size()) + 15);
}

} // namespace
