// The object XML format: the writer's lines in short and full form, reading a
// record into an object of its class, and building a generic object from a
// record alone.
#include "datacore/BasicDataObject.h"
#include "datacore/BasicObjectList.h"
#include "datacore/NetworkExceptions.h"
#include "datacore/TypedProperties.h"
#include "foundation/TextLookup.h"
#include "platform/XmlDom.h"

#include "tests/datacore/TestObjects.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Two small classes: a book (type 21) with one property and a
// company (type 22) linked through column 305.
class TXmlCompany : public TBasicDataObject {
public:
  // Both the parent and the link column go straight to the base class. The link column, 305 for a
  // book's company, is what the full form prints as linkcolumn on the company's record.
  TXmlCompany(TBasicDataObject* parent, std::uint32_t linkColumn)
      : TBasicDataObject(22, parent, linkColumn, false), Name(this, QString(), 332) {}
  TVarcharProperty Name;
};

class TXmlBook : public TBasicDataObject {
public:
  // Passing this as the parent is what attaches the company to the book. No test adds it by hand,
  // yet its record appears nested inside the book's when the book is written.
  TXmlBook() : TBasicDataObject(21, nullptr, 0, false), Year(this, 0, 282), Company(new TXmlCompany(this, 305)) {}
  TUnsignedIntegerProperty Year;
  TXmlCompany* Company;
};

// These values reappear in literal expected lines: id 4, Year 7 as column 282, company id 9 and
// Name "AB" as column 332. A change here also has to be made in the tests that spell out those
// lines.
void FillSampleBook(TXmlBook& book) {
  book.Id = 4;
  book.Year = 7u;
  book.Changed = false;
  book.Company->Id = 9;
  book.Company->Name = QStringLiteral("AB");
}

// Values that XML must carry: markup characters, quotes, line breaks and tabs,
// Polish letters.
class TXmlNote : public TBasicDataObject {
public:
  static constexpr std::uint16_t TypeNumber = 42;
  TXmlNote()
      : TBasicDataObject(TypeNumber, nullptr, 0, false),
        Title(this, QString(), 701),
        Body(this, QString(), 702),
        Amount(this, {}, 703),
        Attachment(this, nullptr, 704) {}
  TVarcharProperty Title;
  TTextProperty Body;
  TCurrencyProperty Amount;
  TBlobProperty Attachment;
};

// The title has a lone LF and a tab, the body a CR LF pair, a lone CR and the sequence ]]>. An XML
// parser turns raw line breaks and tabs in an attribute into spaces, so each of these would be
// lost if it were written unescaped.
const QString AwkwardTitle = QStringLiteral("a\tb \"q\" 'x' & <y> > \nz \u017c\u00f3\u0142w");
const QString AwkwardBody = QStringLiteral("line 1\r\nline 2\ttab & <tag attr=\"v\"> ]]> \r\u0105");

// The amount is given in raw units of a ten-thousandth: -1234500 is -123.45. The attachment is set
// from hexadecimal digits, the same text that its value attribute has to show.
void FillNote(TXmlNote& note) {
  note.Id = 11;
  note.Title = AwkwardTitle;
  note.Body = AwkwardBody;
  note.Amount = Currency::FromRaw(-1234500);
  note.Attachment.SetAsString(QStringLiteral("00FF3C26"));
}

// The join puts CR LF between the lines and none after the last, so the final one is added here.
// The bytes are UTF-8 because the declaration on the first line says so.
QByteArray Document(const QStringList& lines) { return lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n"; }

// The list starts empty, so tests can index it: for a whole document 0 is the declaration, 1 the
// object element, 2 the first record and 3 its first field. The asRoot flag matters for an object
// that has a parent. A book without one gets the declaration and object element even when the flag
// is false.
QStringList XmlOf(const TBasicDataObject& object, bool full, bool asRoot = false) {
  QStringList lines;
  object.WriteXml(lines, asRoot, full);
  return lines;
}

// xmllint --noout on the document; its complaints, or empty.
QString XmllintComplaints(const QByteArray& document) {
  // The folder and the document in it are removed when this goes out of scope, on the early
  // returns as well.
  QTemporaryDir folder;
  const QString path = folder.filePath("object.xml");
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    return QStringLiteral("cannot write the document");
  }
  file.write(document);
  // Closing flushes the buffered bytes to disk. Without it xmllint could find an empty or partial
  // document.
  file.close();
  QProcess xmllint;
  xmllint.start("xmllint", {"--noout", path});
  // The wait also returns false when the program could not be started, so a machine without
  // xmllint fails here with this message.
  if (!xmllint.waitForFinished(30000)) {
    return QStringLiteral("xmllint did not finish");
  }
  const QString errors = QString::fromUtf8(xmllint.readAllStandardError());
  // Output on the error stream is returned even when the exit code is 0, so a mere warning fails a
  // test that expects an empty text.
  return xmllint.exitCode() == 0 ? errors : QStringLiteral("exit %1: %2").arg(xmllint.exitCode()).arg(errors);
}

class ObjectXmlTest : public testing::Test {
protected:
  // The text installed here is the one EXPECT_INVALID_RESPONSE compares with, so the two literals
  // must stay equal.
  void SetUp() override {
    InstallTestObjectFactory();
    Texts.SetText("NETWORK", "InvalidResponse", QStringLiteral("Nieprawidłowa odpowiedź serwera."));
  }

  // Reading with ReadXmlElement on the document's first record.
  void ReadRecord(TBasicDataObject& object, const QByteArray& text, bool skipSubRecordsWhenNew = false) {
    // ASSERT_TRUE leaves this helper but not the test that called it. Text that does not parse
    // therefore fails here, and the test then goes on with an object that was not read.
    ASSERT_TRUE(Parsed.Parse(text));
    object.ReadXmlElement(Parsed.Root().FirstChildElement(), skipSubRecordsWhenNew, false);
  }

  // UseTexts is built from a reference to Texts, so Texts has to be declared first. Members are
  // destroyed in reverse order, which keeps the texts alive for as long as the scoped object
  // refers to them.
  TMemoryTextLookup Texts;
  TScopedTextLookup UseTexts{Texts};
  Platform::TXmlDocument Parsed;
};

// EXPECT_THROW would check the type alone; this also checks that the message came from the text
// lookup. An exception of another type is not caught here and fails the test through gtest.
#define EXPECT_INVALID_RESPONSE(statement)                                            \
  try {                                                                               \
    statement;                                                                        \
    ADD_FAILURE() << "no EInvalidResponse";                                           \
  } catch (const Network::EInvalidResponse& e) {                                      \
    EXPECT_EQ(e.Message(), QStringLiteral("Nieprawidłowa odpowiedź serwera."));      \
  }

// --- writing ---

TEST_F(ObjectXmlTest, SampleBookInBothForms) {
  TXmlBook book;
  FillSampleBook(book);
  // The full form adds what a reader without the class needs: referential and linkcolumn on each
  // record and the kind code as type on each fld. The book has no parent and shows linkcolumn 0,
  // its company 305. Lines are compared character by character, so the space before the closing
  // bracket of a record counts too.
  const QStringList full = {
    R"(<?xml version="1.0" encoding="UTF-8"?>)",
    R"(<object type="21" id="4">)",
    R"(<record accessmode="1" type="21" id="4" inserted="0" deleted="0" selected="0" referential="0" linkcolumn="0" >)",
    R"(<fld column="282" value="7" type="3" />)",
    R"(<record accessmode="1" type="22" id="9" inserted="0" deleted="0" selected="0" referential="0" linkcolumn="305" >)",
    R"(<fld column="332" value="AB" type="6" />)",
    R"(</record>)",
    R"(</record>)",
    R"(</object>)",
  };
  // The short form leaves the kind codes and link columns out, so reading it back depends on a
  // class that already knows its columns.
  const QStringList brief = {
    R"(<?xml version="1.0" encoding="UTF-8"?>)",
    R"(<object type="21" id="4">)",
    R"(<record accessmode="1" type="21" id="4" inserted="0" deleted="0" selected="0" >)",
    R"(<fld column="282" value="7" />)",
    R"(<record accessmode="1" type="22" id="9" inserted="0" deleted="0" selected="0" >)",
    R"(<fld column="332" value="AB" />)",
    R"(</record>)",
    R"(</record>)",
    R"(</object>)",
  };
  for (const bool isFull : {true, false}) {
    SCOPED_TRACE(isFull ? "full" : "short");
    const QStringList lines = XmlOf(book, isFull);
    EXPECT_EQ(lines, isFull ? full : brief);
    EXPECT_EQ(Document(lines), Document(isFull ? full : brief));
    // A second, independent parser judges the document, so a mistake shared by the writer and the
    // program's own reader would still show up.
    EXPECT_EQ(XmllintComplaints(Document(lines)), QString());
  }
}

TEST_F(ObjectXmlTest, LinesAreAppendedToWhatTheListHolds) {
  TXmlBook book;
  FillSampleBook(book);
  QStringList lines = {"earlier"};
  // With asRoot false an object that has a parent writes just its record, with no declaration or
  // object element. That is how it can sit inside the record of its parent.
  book.Company->WriteXml(lines, false, false);
  EXPECT_EQ(lines, (QStringList{"earlier",
                                R"(<record accessmode="1" type="22" id="9" inserted="0" deleted="0" selected="0" >)",
                                R"(<fld column="332" value="AB" />)", "</record>"}));
  // A sub-object written as root has a declaration and an object element.
  const QStringList asRoot = XmlOf(*book.Company, false, true);
  EXPECT_EQ(asRoot.first(), R"(<?xml version="1.0" encoding="UTF-8"?>)");
  EXPECT_EQ(asRoot.at(1), R"(<object type="22" id="9">)");
  EXPECT_EQ(asRoot.last(), "</object>");
}

TEST_F(ObjectXmlTest, FlagsAndReadOnlyMark) {
  TXmlBook book;
  book.ReadOnly = true;
  book.Inserted = true;
  book.Selected = true;
  book.Referential = true;
  // The access mode is the inverse of ReadOnly: a read-only object writes 0, a writable one 1. The
  // id is 0 because it was not set, and Deleted was left alone to show that the flags are written
  // independently.
  EXPECT_EQ(XmlOf(book, true).at(2),
            R"(<record accessmode="0" type="21" id="0" inserted="1" deleted="0" selected="1" referential="1" linkcolumn="0" >)");
}

// Markup characters become entities; CR, LF and TAB character references,
// so that an XML parser gives them back instead of spaces.
TEST_F(ObjectXmlTest, AwkwardValuesAreEscaped) {
  TXmlNote note;
  FillNote(note);
  const QStringList lines = XmlOf(note, true);
  EXPECT_EQ(lines.at(3), QStringLiteral("<fld column=\"701\" value=\"a&#9;b &quot;q&quot; &apos;x&apos; &amp; "
                                        "&lt;y&gt; &gt; &#10;z \u017c\u00f3\u0142w\" type=\"6\" />"));
  EXPECT_EQ(lines.at(4), QStringLiteral("<fld column=\"702\" value=\"line 1&#13;&#10;line 2&#9;tab &amp; "
                                        "&lt;tag attr=&quot;v&quot;&gt; ]]&gt; &#13;\u0105\" type=\"10\" />"));
  // The raw amount -1234500 divided by 10000 is -123.45, and the storage text pads it to six
  // decimals with a point, whatever the four digits a currency can hold.
  EXPECT_EQ(lines.at(5), R"(<fld column="703" value="-123.450000" type="5" />)");
  EXPECT_EQ(lines.at(6), R"(<fld column="704" value="00FF3C26" type="11" />)");
  EXPECT_EQ(XmllintComplaints(Document(lines)), QString());
}

TEST_F(ObjectXmlTest, AwkwardValuesSurviveARoundTrip) {
  TXmlNote note;
  FillNote(note);
  // The short form is enough here because the note's class supplies the kind of each column.
  // Writing the fresh object again and comparing the lines also covers the attributes that are not
  // checked one by one.
  for (const bool full : {true, false}) {
    SCOPED_TRACE(full ? "full" : "short");
    const QByteArray document = Document(XmlOf(note, full));

    TXmlNote fresh;
    ASSERT_TRUE(fresh.ReadXmlText(document, false));
    EXPECT_EQ(fresh.Id, 11u);
    EXPECT_EQ(fresh.Title.AsString(), AwkwardTitle);
    EXPECT_EQ(fresh.Body.AsString(), AwkwardBody);
    EXPECT_EQ(fresh.Amount, Currency::FromRaw(-1234500));
    EXPECT_EQ(fresh.Attachment.AsString(), "00FF3C26");
    EXPECT_EQ(XmlOf(fresh, full), XmlOf(note, full));
  }
  // The generic object built from the full form holds the same values.
  TBasicDataObject generic(0, nullptr, 0, false);
  // The full form is required here: a generic object learns each property's kind from the fld's
  // type, and a field without one makes no property.
  ASSERT_TRUE(generic.ReadXmlTreeText(Document(XmlOf(note, true))));
  ASSERT_EQ(generic.GetPropertyCount(), 4);
  EXPECT_EQ(generic.GetProperty(0)->AsString(), AwkwardTitle);
  EXPECT_EQ(generic.GetProperty(1)->AsString(), AwkwardBody);
  EXPECT_EQ(XmlOf(generic, true), XmlOf(note, true));
}

// A class that made its object list before its plain sub-object still writes
// the plain record first, so its XML reads back.
TEST_F(ObjectXmlTest, PlainSubObjectsAreWrittenBeforeObjectLists) {
  class TListFirst : public TBasicDataObject {
  public:
    TListFirst()
        : TBasicDataObject(43, nullptr, 0, false),
          Items(new TBasicObjectList(TTestVatItem::TypeNumber, this, 262, 0)),
          Customer(new TTestCustomer(this, 801, false)),
          CustomerId(this, 0, 801) {}
    // Members are initialised in the order they are declared, whatever the initialiser list says.
    // Items must therefore stay above Customer, or the list would no longer be made first and the
    // test would prove nothing.
    TBasicObjectList* Items;
    TTestCustomer* Customer;
    TUnsignedIntegerProperty CustomerId;
  };
  TListFirst object;
  object.Id = 1;
  object.Customer->Id = 5;
  object.Customer->Name = QStringLiteral("Nowak");
  const QStringList lines = XmlOf(object, false);
  EXPECT_TRUE(lines.at(4).contains(R"(type="16" id="5")")) << lines.at(4).toStdString();
  EXPECT_TRUE(lines.at(8).contains(R"(listcount="0")")) << lines.at(8).toStdString();

  TListFirst fresh;
  // The fresh object also made its list first. Reading succeeds because the reader, like the
  // writer, deals with plain sub-objects before lists and not in the order they were made.
  ASSERT_TRUE(fresh.ReadXmlText(Document(lines), false));
  EXPECT_EQ(fresh.Customer->Id, 5u);
  EXPECT_EQ(fresh.Customer->Name, QStringLiteral("Nowak"));
}

// --- reading into an object of its class ---

TEST_F(ObjectXmlTest, RecordAttributesAndFields) {
  TXmlNote note;
  note.Title = QStringLiteral("kept");
  note.Selected = true;
  // Besides the attributes, this record holds elements that must be passed over: an unknown
  // column, a fld without a value, one without a column and an element that is not a fld. Column
  // 702 comes twice, and the first pair wins.
  ReadRecord(note,
             R"(<object><record type="42" id="0017" inserted="2" deleted="1">)"
             R"(<fld column="702" value="&lt;b&gt;" type="6"/>)"  // "type" is never read here
             R"(<fld column="999" value="no such column"/>)"
             R"(<fld column="703"/><fld value="1"/><other column="703" value="5"/>)"
             R"(<fld column="702" value="second pair of a column"/>)"
             R"(</record></object>)");
  // Leading zeros in an id are accepted, so "0017" is 17. The type attribute is stricter, as
  // MalformedRecordsRaise shows with "042".
  EXPECT_EQ(note.Id, 17u);
  EXPECT_TRUE(note.ReadOnly);  // no "accessmode"
  EXPECT_TRUE(note.Inserted);
  EXPECT_TRUE(note.Deleted);
  EXPECT_TRUE(note.Selected);  // absent: as it was
  EXPECT_EQ(note.Title, QStringLiteral("kept"));
  EXPECT_EQ(note.Body, QStringLiteral("<b>"));
  EXPECT_EQ(note.Amount, Currency());

  // The same note is read again, so Inserted goes from true to false by the attribute. An id that
  // is no number gives 0, and an access mode of 3 counts as writable like any other non-zero value
  // here.
  ReadRecord(note, R"(<object><record type="42" id="x" accessmode="3" inserted="0"/></object>)");
  EXPECT_EQ(note.Id, 0u);
  EXPECT_FALSE(note.ReadOnly);
  EXPECT_FALSE(note.Inserted);
}

// A blob's value is taken as written: its digits need no decoding.
TEST_F(ObjectXmlTest, BlobValueIsNotDecoded) {
  TXmlNote note;
  ReadRecord(note, R"(<object><record type="42" id="1"><fld column="704" value="0A&#70;F"/></record></object>)");
  // Decoded, the value would be "0AFF".
  EXPECT_NE(note.Attachment.AsString(), "0AFF");
  // The same column with plain digits does arrive, so the mismatch above comes from the character
  // reference and not from column 704 being skipped.
  ReadRecord(note, R"(<object><record type="42" id="1"><fld column="704" value="0AFF"/></record></object>)");
  EXPECT_EQ(note.Attachment.AsString(), "0AFF");
}

TEST_F(ObjectXmlTest, MalformedRecordsRaise) {
  const struct {
    const char* Name;
    const char* Text;
  } cases[] = {
    {"NoType", R"(<object><record id="1"/></object>)"},
    {"NoId", R"(<object><record type="42"/></object>)"},
    {"OtherType", R"(<object><record type="16" id="1"><fld column="701" value="changed"/></record></object>)"},
    {"TypeWithLeadingZero", R"(<object><record type="042" id="1"/></object>)"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.Name);
    TXmlNote note;
    note.Title = QStringLiteral("kept");
    // The OtherType row carries a value for column 701, which the note does have. The title
    // staying "kept" shows that the type is checked before any field is applied.
    EXPECT_INVALID_RESPONSE(ReadRecord(note, row.Text));
    EXPECT_EQ(note.Title, QStringLiteral("kept"));
  }
}

TEST_F(ObjectXmlTest, SubRecordCounts) {
  const QByteArray noSubRecords = R"(<object><record type="18" id="0"></record></object>)";
  TTestEntry entry;
  // A new record read with skipSubRecordsWhenNew ignores its sub-records.
  ReadRecord(entry, noSubRecords, true);
  // The entry has two plain sub-objects, Customer and VatRecord, and each needs its record.
  // Without the skip flag even a new record, with id 0, must bring them.
  EXPECT_INVALID_RESPONSE(ReadRecord(entry, noSubRecords, false));
  const QByteArray stored = R"(<object><record type="18" id="5"><record type="16" id="1"/></record></object>)";
  // Id 5 marks a stored record, so the skip flag has no effect. One sub-record is there for the
  // customer and none for the VAT record, which is an error.
  EXPECT_INVALID_RESPONSE(ReadRecord(entry, stored, true));
}

TEST_F(ObjectXmlTest, SubRecordsGoToPlainSubObjectsThenLists) {
  TTestEntry entry;
  // Sub-records are matched to the sub-objects in order: type 16 fills the customer, type 20 the
  // VAT record. The type 19 record is nested inside the type 20 one, since the list belongs to the
  // VAT record and not to the entry.
  ReadRecord(entry, R"(<object><record type="18" id="5"><fld column="236" value="Faktura"/>)"
                    R"(<record type="16" id="7" accessmode="1"><fld column="202" value="Kowalski"/></record>)"
                    R"(<record type="20" id="8" accessmode="1"><fld column="271" value="2019-11"/>)"
                    R"(<record type="19" id="0" accessmode="1"/></record>)"
                    R"(</record></object>)");
  EXPECT_EQ(entry.Id, 5u);
  EXPECT_EQ(entry.Description, QStringLiteral("Faktura"));
  EXPECT_EQ(entry.Customer->Id, 7u);
  EXPECT_EQ(entry.Customer->Name, QStringLiteral("Kowalski"));
  EXPECT_FALSE(entry.Customer->ReadOnly);
  EXPECT_EQ(entry.VatRecord->Id, 8u);
  EXPECT_EQ(entry.VatRecord->Period, QStringLiteral("2019-11"));
}

TEST_F(ObjectXmlTest, TextFormsAnswerFalseInsteadOfRaising) {
  const struct {
    const char* Name;
    const char* Text;
  } cases[] = {
    {"NotXml", "not xml at all"},
    {"NoRoot", ""},
    {"EmptyRoot", "<object/>"},
    {"OtherType", R"(<object><record type="16" id="1"/></object>)"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.Name);
    TXmlNote note;
    note.Title = QStringLiteral("kept");
    EXPECT_FALSE(note.ReadXmlText(row.Text, false));
    EXPECT_EQ(note.Title, QStringLiteral("kept"));
    EXPECT_EQ(note.Id, 0u);
    TBasicDataObject generic(0, nullptr, 0, false);
    // A generic object has no type of its own to defend, so the OtherType row is the one it can
    // read. The name is wrapped in std::string because comparing two char pointers would compare
    // addresses.
    EXPECT_EQ(generic.ReadXmlTreeText(row.Text), std::string(row.Name) == "OtherType");
  }
}

// Records nested up to the cap are read; one level more, or a hostile depth
// that would exhaust the stack, makes the readers answer false.
TEST_F(ObjectXmlTest, NestingPastTheCapIsRefused) {
  // `levels` element levels below the root: records, the last holding a field.
  const auto nested = [](int levels) {
    QByteArray text = "<object>";
    // The field takes one level itself, so three levels are two records and a fld. The linkcolumn
    // keeps each inner record attached to its parent; a plain record without one would be read and
    // dropped.
    for (int i = 0; i < levels - 1; ++i) text += R"(<record type="21" id="1" linkcolumn="5">)";
    text += R"(<fld column="1" value="x" type="6"/>)";
    for (int i = 0; i < levels - 1; ++i) text += "</record>";
    return text + "</object>";
  };
  const struct {
    const char* Name;
    int Levels;
    bool Reads;
  } cases[] = {
      {"AtTheCap", TBasicDataObject::MaxXmlDepth, true},
      {"JustPastTheCap", TBasicDataObject::MaxXmlDepth + 1, false},
      {"Hostile", 30000, false},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.Name);
    TBasicDataObject generic(0, nullptr, 0, false);
    EXPECT_EQ(generic.ReadXmlTreeText(nested(row.Levels)), row.Reads);
    TXmlNote note;
    // The note answers false even at the cap, because the records are of type 21 and it is of type
    // 42. In the deeper rows what counts is that it returns an answer at all.
    EXPECT_FALSE(note.ReadXmlText(nested(row.Levels), false));
  }
}

// --- building a generic object ---

TEST_F(ObjectXmlTest, TreeMakesAPropertyOfEachFieldsKind) {
  TBasicDataObject generic(0, nullptr, 0, false);
  // Columns 333, 334 and 335 have type 12, type 0 and no type. None of these names a property
  // kind, so the fields are passed over and the rest of the record is still read.
  ASSERT_TRUE(generic.ReadXmlTreeText(
      R"(<object><record type="21" id="4" accessmode="1" referential="1" linkcolumn="77" selected="1">)"
      R"(<fld column="282" value="7" type="3"/>)"
      R"(<fld column="332" value="A&amp;B" type="6"/>)"
      R"(<fld column="333" value="x" type="12"/>)"
      R"(<fld column="334" value="x" type="0"/>)"
      R"(<fld column="335" value="x"/>)"
      R"(<fld column="336" value="1" type="1"/>)"
      R"(<fld column="337" value="2019-10-01" type="8"/>)"
      R"(<fld column="338" value="0AFF" type="11"/>)"
      R"(</record></object>)"));
  EXPECT_EQ(generic.TypeId, 21);
  EXPECT_EQ(generic.Id, 4u);
  EXPECT_FALSE(generic.ReadOnly);
  EXPECT_TRUE(generic.Referential);
  EXPECT_TRUE(generic.Selected);
  EXPECT_EQ(generic.LinkColumn, 77);
  const struct {
    unsigned Column;
    std::int32_t TypeCode;
    const char* Value;
  } expected[] = {{282, 3, "7"}, {332, 6, "A&B"}, {336, 1, "1"}, {337, 8, "2019-10-01"}, {338, 11, "0AFF"}};
  // The loop below indexes expected by the object's own count, so a wrong count has to stop the
  // test here before it reads past the array.
  ASSERT_EQ(generic.GetPropertyCount(), int(std::size(expected)));
  for (int i = 0; i < generic.GetPropertyCount(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(generic.GetProperty(i)->ColumnId, expected[i].Column);
    EXPECT_EQ(generic.GetProperty(i)->GetTypeCode(), expected[i].TypeCode);
    EXPECT_EQ(generic.GetProperty(i)->AsString(), expected[i].Value);
  }
  // Several kinds could report the right code and text, so the class itself is checked for two of
  // them.
  EXPECT_NE(dynamic_cast<TUnsignedIntegerProperty*>(generic.GetProperty(0)), nullptr);
  EXPECT_NE(dynamic_cast<TVarcharProperty*>(generic.GetProperty(1)), nullptr);
}

// Plain sub-records first, then list records ("listcount"); a plain record
// after a list record is not read, and one without a link column is read and
// dropped.
TEST_F(ObjectXmlTest, TreeSubRecordsInTwoRuns) {
  TBasicDataObject generic(0, nullptr, 0, false);
  ASSERT_TRUE(generic.ReadXmlTreeText(
      R"(<object><record type="21" id="4">)"
      R"(<record type="22" id="9" linkcolumn="305"><fld column="332" value="AB" type="6"/></record>)"
      R"(<record type="23" id="10"><fld column="332" value="dropped" type="6"/></record>)"
      R"(<record type="19" id="0" linkcolumn="262" listcount="0"></record>)"
      R"(<record type="24" id="11" linkcolumn="306"></record>)"
      R"(</record></object>)"));
  // The two are the company and the list. Record 23 has no linkcolumn and is dropped without
  // ending the run of plain records, while record 24 has one but comes after the list and is not
  // read.
  ASSERT_EQ(generic.GetSubObjectCount(), 2);
  const TBasicDataObject* company = generic.GetSubObject(0);
  EXPECT_EQ(company->TypeId, 22);
  EXPECT_EQ(company->Id, 9u);
  EXPECT_EQ(company->LinkColumn, 305);
  EXPECT_EQ(company->Parent, &generic);
  ASSERT_EQ(company->GetPropertyCount(), 1);
  EXPECT_EQ(company->GetProperty(0)->AsString(), "AB");
  // The listcount attribute is what makes this record a TBasicObjectList instead of a plain
  // object. The null check must be an ASSERT because the next line dereferences the pointer.
  const auto* list = dynamic_cast<const TBasicObjectList*>(generic.GetSubObject(1));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->LinkColumn, 262);
}

}  // namespace
