// The element tree written as the exact lines of an XML text.
#include "XsdTestSupport.h"

#include "platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The strings are taken byte for byte, so text beyond ASCII has to be given as UTF-8. Line ends
// are left out, because the lines are collected without them.
QList<QByteArray> Lines(std::initializer_list<const char*> lines)
{
  QList<QByteArray> result;
  for (const char* line : lines)
    result.append(QByteArray(line));
  return result;
}

// The new element enters its parent's children through the constructor and is deleted with the
// tree, so callers must not delete the pointer. Code 0 is for elements without a typed value; the
// runtime factory makes none for it.
TXsdElement* Add(TXsdAtom* parent, const char* name, quint32 code = 0)
{
  return new TXsdElement(parent, QString::fromUtf8(name), code);
}

// One tree holds the omission cases side by side: FOmitted leaves an element out only together
// with FMinOccurs 0, and it does not leave out a required attribute.
TEST(XsdWriterTest, ElementsAttributesAndOmission)
{
  TTestStructure s;
  s.Build = [](TXsdDocument& root) {
    TXsdElement* header = Add(&root, "Header");
    TXsdElement* code = Add(header, "Code", 2);
    code->GetValue()->SetText(QStringLiteral("JPK"));
    for (const char* name : {"kod", "wersja"}) {
      TXsdAttribute* attribute = code->AddAttribute(QString::fromUtf8(name), 2);
      // Comparing with a QByteArray compares the characters; two plain char pointers would be
      // compared by address.
      attribute->GetValue()->AssignValue(TMultiVar(name == QByteArray("kod") ? QStringLiteral("A (3)") : QStringLiteral("1-1")));
      attribute->FRequired = true;
      attribute->FOmitted = true; // required: written all the same
    }
    TXsdElement* skipped = Add(header, "Skip", 1);
    skipped->FMinOccurs = 0;
    skipped->FOmitted = true;
    TXsdElement* kept = Add(header, "Keep", 1);
    kept->GetValue()->SetText(QStringLiteral("kept"));
    kept->FOmitted = true; // FMinOccurs 1: written with its value
    // Not omitted and given no text, so it is written as an empty pair of tags.
    Add(header, "Empty", 1);
    TXsdElement* gone = Add(&root, "Gone");
    gone->FMinOccurs = 0;
    gone->FOmitted = true;
    // Not omitted itself, but it goes with its parent: neither Gone nor Inside appears in the
    // expected lines.
    Add(gone, "Inside", 1);
    // The opposite case: all the children are left out while the parent stays, so Box is written
    // as an opening and a closing line with nothing between.
    TXsdElement* box = Add(&root, "Box");
    for (const char* name : {"A", "B"}) {
      TXsdElement* child = Add(box, name, 1);
      child->FMinOccurs = 0;
      child->FOmitted = true;
    }
    TXsdElement* attrs = Add(&root, "Attrs", 1);
    attrs->GetValue()->SetText(QStringLiteral("v"));
    attrs->AddAttribute(QStringLiteral("a"), 2)->GetValue()->SetText(QStringLiteral("1"));
    attrs->AddAttribute(QStringLiteral("b"), 2)->FOmitted = true; // leaves its space
    // An element and an attribute whose code is 999 are still written, with empty text, instead of
    // making the write fail.
    TXsdElement* unknown = Add(&root, "Unknown", 999);
    unknown->AddAttribute(QStringLiteral("u"), 999);
  };
  const TXsdDocument* root = s.Initialize();
  const QList<QByteArray> expected = Lines({
                                     R"(<?xml version="1.0" encoding="utf-8"?>)",
                                     "<Doc>",
                                     "<Header>",
                                     R"x(<Code kod="A (3)" wersja="1-1">JPK</Code>)x",
                                     "<Keep>kept</Keep>",
                                     "<Empty></Empty>",
                                     "</Header>",
                                     "<Box>",
                                     "</Box>",
                                     R"(<Attrs a="1" >v</Attrs>)",
                                     R"(<Unknown u=""></Unknown>)",
                                     "</Doc>",
                                 });
  EXPECT_EQ(WrittenLines(*root), expected);
  // Writing changes nothing: a second write gives the same lines again.
  EXPECT_EQ(WrittenLines(*root), expected);
}

// Members of a choice group are written by selection, so First is missing although it is not
// marked omitted. Free stands outside the group and needs no selection.
TEST(XsdWriterTest, ChoiceGroupWritesOnlyTheSelected)
{
  TTestStructure s;
  s.Build = [](TXsdDocument& root) {
    TXsdElement* parent = Add(&root, "P");
    TXsdElement* first = Add(parent, "First", 1);
    TXsdElement* second = Add(parent, "Second", 1);
    Add(parent, "Free", 1);
    parent->AddChoiceGroup({first, second});
    second->FSelected = true;
  };
  EXPECT_EQ(WrittenLines(*s.Initialize()),
            Lines({R"(<?xml version="1.0" encoding="utf-8"?>)", "<Doc>", "<P>", "<Second></Second>", "<Free></Free>",
                   "</P>", "</Doc>"}));
}

TEST(XsdWriterTest, ValueTextsAreEscapedAndEncoded)
{
  TTestStructure s;
  s.Build = [](TXsdDocument& root) {
    Add(&root, "Markup", 2)->GetValue()->SetText(QStringLiteral("A & B <C> \"q\" 'a'"));
    Add(&root, "Polish", 2)->GetValue()->SetText(QString::fromUtf8("Zażółć gęślą jaźń"));
    // The literal is split because a hex escape takes in all the hex digits after it: "\x01b"
    // would be the single character 1B. The two control characters and U+FFFF are not allowed in
    // XML 1.0 and are dropped, which leaves "abc".
    Add(&root, "Control", 2)->GetValue()->SetText(QString::fromUtf8("a\x01" "b\x1f" "c") + QChar(0xFFFF));
    // Line breaks and tabs become character references, so the value stays on one written line and
    // an XML reader gets back exactly CR, LF and tab instead of normalised white space.
    Add(&root, "Lines", 2)->GetValue()->SetText(QStringLiteral("x\r\ny\tz"));
    TXsdElement* withAttribute = Add(&root, "Attr");
    withAttribute->AddAttribute(QStringLiteral("v"), 2)->GetValue()->SetText(QStringLiteral("<\"1\"\n&>"));
  };
  EXPECT_EQ(WrittenLines(*s.Initialize()),
            Lines({R"(<?xml version="1.0" encoding="utf-8"?>)", "<Doc>",
                   "<Markup>A &amp; B &lt;C&gt; &quot;q&quot; &apos;a&apos;</Markup>",
                   "<Polish>Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87 g\xC4\x99\xC5\x9Bl\xC4\x85 ja\xC5\xBA\xC5\x84</Polish>",
                   "<Control>abc</Control>", "<Lines>x&#13;&#10;y&#9;z</Lines>",
                   R"(<Attr v="&lt;&quot;1&quot;&#10;&amp;&gt;"></Attr>)", "</Doc>"}));
}

TEST(XsdWriterTest, ListsWithAndWithoutWrapper)
{
  TTestStructure s;
  // Kept outside Build so that rows can be added after Initialize, once the empty lists have been
  // written.
  TXsdElementsList* rows = nullptr;
  s.Build = [&](TXsdDocument& root) {
    Add(&root, "Head", 1);
    rows = new TXsdElementsList(&root, QStringLiteral("Row"));
    rows->FNoWrapper = true;
    new TXsdElementsList(&root, QStringLiteral("Wrapped"));
    Add(&root, "Tail", 1);
  };
  const TXsdDocument* root = s.Initialize();
  // With no items the list without wrapper leaves no trace, while the wrapped one still writes its
  // two tags.
  EXPECT_EQ(WrittenLines(*root), Lines({R"(<?xml version="1.0" encoding="utf-8"?>)", "<Doc>", "<Head></Head>",
                                        "<Wrapped>", "</Wrapped>", "<Tail></Tail>", "</Doc>"}));
  // The rows only get the list as parent and are not appended, yet they are written. They appear
  // at the list's own place, between Head and Wrapped, because the tree is walked afresh on each
  // write.
  for (const char* number : {"1", "2"}) {
    TXsdElement* row = Add(rows, "Row");
    Add(row, "Lp", 7)->GetValue()->SetText(QString::fromUtf8(number));
  }
  EXPECT_EQ(WrittenLines(*root),
            Lines({R"(<?xml version="1.0" encoding="utf-8"?>)", "<Doc>", "<Head></Head>", "<Row>", "<Lp>1</Lp>",
                   "</Row>", "<Row>", "<Lp>2</Lp>", "</Row>", "<Wrapped>", "</Wrapped>", "<Tail></Tail>", "</Doc>"}));
}

TEST(XsdWriterTest, NamespaceDeclarationsOneALine)
{
  // Build is left empty here, which CreateRoot allows; the result is a bare root.
  TTestStructure plain;
  EXPECT_EQ(WrittenLines(*plain.Initialize()), Lines({R"(<?xml version="1.0" encoding="utf-8"?>)", "<Doc>", "</Doc>"}));

  TTestStructure declared;
  // Name and namespaces must be set before Initialize, since CreateRoot reads them while it makes
  // the root.
  declared.RootName = QStringLiteral("JPK");
  declared.Namespaces = {QStringLiteral(R"(xmlns="http://example.org/a/")"),
                         QStringLiteral(R"(xmlns:etd="http://example.org/b/")"),
                         QStringLiteral(R"(xmlns:xsd="http://www.w3.org/2001/XMLSchema")")};
  // With declarations the root's start tag is spread over several lines: the name without a
  // bracket, one line for each declaration, then a line holding only the closing bracket.
  EXPECT_EQ(WrittenLines(*declared.Initialize()),
            Lines({R"(<?xml version="1.0" encoding="utf-8"?>)", "<JPK", R"(xmlns="http://example.org/a/")",
                   R"(xmlns:etd="http://example.org/b/")", R"(xmlns:xsd="http://www.w3.org/2001/XMLSchema")", ">",
                   "</JPK>"}));
}

TEST(XsdWriterTest, AttributesAndChildrenAreFoundNotDuplicated)
{
  TTestStructure s;
  s.Initialize();
  TXsdElement* element = Add(s.GetRoot(), "E");
  TXsdAttribute* attribute = element->AddAttribute(QStringLiteral("typ"), 2);
  // Names are matched without regard to letter case, so the second call returns the existing
  // attribute although it asks for another code.
  EXPECT_EQ(element->AddAttribute(QStringLiteral("TYP"), 9), attribute);
  EXPECT_EQ(element->FindAttribute(QStringLiteral("Typ")), attribute);
  EXPECT_EQ(element->FindAttribute(QStringLiteral("other")), nullptr);
  EXPECT_EQ(element->GetAttributeCount(), 1);
  EXPECT_EQ(element->IndexOfAttribute(attribute), 0);
  EXPECT_EQ(attribute->GetKind(), TXsdAtom::KindAttribute);
  EXPECT_FALSE(attribute->IsElement());

  TXsdElement* child = Add(element, "C");
  // The constructor has already put the child in, so adding it again changes nothing. The count of
  // 2 is the attribute and the child, which share one list; this is also why the child has index
  // 1.
  element->AddChild(child);
  EXPECT_EQ(element->GetChildCount(), 2);
  EXPECT_EQ(element->CountElementChildren(), 1);
  EXPECT_EQ(element->IndexOfChild(child), 1);
  EXPECT_EQ(child->GetStructure(), &s);
  EXPECT_EQ(child->GetParent(), element);
}

// An element that counts its own destruction.
class TCountedElement : public TXsdElement {
public:
  // Keeps a reference to the test's counter, which must outlive the element. The tests therefore
  // declare the counter before the structure.
  TCountedElement(TXsdAtom* parent, int& deleted) : TXsdElement(parent, QStringLiteral("C"), 1), FDeleted(deleted) {}
  ~TCountedElement() override { ++FDeleted; }

private:
  int& FDeleted;
};

// Atoms made on the heap and in the document's memory, below each other.
TEST(XsdWriterTest, StructureDeletesEveryAtomOnce)
{
  int deleted = 0;
  {
    TTestStructure s;
    s.Build = [&](TXsdDocument& root) {
      auto* outer = new TCountedElement(&root, deleted);
      // Storage alternates down the branch: a heap element holds one in the document's memory,
      // which in turn holds one of each kind. Deletion has to work across both changes.
      auto* inner = TXsdAtom::Make<TCountedElement>(outer, deleted);
      new TCountedElement(inner, deleted);
      TXsdAtom::Make<TCountedElement>(inner, deleted);
      auto* list = new TXsdElementsList(&root, QStringLiteral("L"));
      auto* listed = new TCountedElement(list, deleted);
      list->Append(listed);
      // The second Append finds the element already listed. A double entry could lead to it being
      // deleted twice.
      list->Append(listed);
      EXPECT_EQ(list->GetItemCount(), 1);
    };
    s.Initialize();
    // A second Initialize drops the first tree and its memory.
    s.Initialize();
    // Five counted elements make up one tree: outer, inner, the two below inner, and listed. The
    // first tree is gone by now, and the second adds its five when the structure ends, which gives
    // 10.
    EXPECT_EQ(deleted, 5);
  }
  EXPECT_EQ(deleted, 10);
}

// Appending skips the search for an element that stands in no list; one in
// another list's items is still looked for.
TEST(XsdWriterTest, AnElementStandsOnceInEachListItIsAppendedTo)
{
  TTestStructure s;
  s.Initialize();
  auto* first = new TXsdElementsList(s.GetRoot(), QStringLiteral("A"));
  auto* second = new TXsdElementsList(s.GetRoot(), QStringLiteral("B"));
  // Made as a child of the first list but not yet an item of either; the Append calls below do
  // that.
  auto* shared = new TXsdElement(first, QStringLiteral("E"), 0);
  first->Append(shared);
  second->Append(shared);
  second->Append(shared);
  // The last list it was appended to is now the second one, so the first must still search its own
  // items to avoid a duplicate.
  first->Append(shared);
  EXPECT_EQ(first->GetItemCount(), 1);
  EXPECT_EQ(second->GetItemCount(), 1);

  // Detaching takes it out of the second list only. The first still holds it, so the next Append
  // there must find it, while the second takes it in anew.
  second->DetachChild(shared);
  EXPECT_EQ(second->GetItemCount(), 0);
  first->Append(shared);
  second->Append(shared);
  second->Append(shared);
  EXPECT_EQ(first->GetItemCount(), 1);
  EXPECT_EQ(second->GetItemCount(), 1);
}

TEST(XsdWriterTest, ListRemovesItsItems)
{
  // Declared before the structure because the unlisted element still counts itself when the
  // structure is destroyed at the end of the test.
  int deleted = 0;
  TTestStructure s;
  s.Initialize();
  auto* list = new TXsdElementsList(s.GetRoot(), QStringLiteral("L"));
  auto* listed = TXsdAtom::Make<TCountedElement>(list, deleted);
  // A child of the list that is not appended: it counts among the children but not among the
  // items.
  auto* unlisted = new TCountedElement(list, deleted);
  list->Append(listed);
  list->Remove(unlisted); // not an item: left alone
  EXPECT_EQ(list->GetChildCount(), 2);
  // Removing an item also ends it. Its destructor runs at once, even though it was made in the
  // document's memory, and the remaining child moves up to index 0.
  list->Remove(listed);
  EXPECT_EQ(deleted, 1);
  EXPECT_EQ(list->GetItemCount(), 0);
  EXPECT_EQ(list->GetChildCount(), 1);
  EXPECT_EQ(list->IndexOfChild(unlisted), 0);
}

class XsdSaveTest : public testing::Test {
protected:
  // The hook is static and would outlast the test, making later saves fail. TearDown also runs
  // after a failed assertion, so the hook is cleared in that case too.
  void TearDown() override { Platform::TAtomicFile::SetFaultHook({}); }
  QTemporaryDir FDir;
};

TEST_F(XsdSaveTest, DocumentAndLinesSaveTheSameBytes)
{
  TTestStructure s;
  s.Build = [](TXsdDocument& root) { Add(&root, "Name", 2)->GetValue()->SetText(QString::fromUtf8("Łódź & Co")); };
  const TXsdDocument* root = s.Initialize();
  const QString streamed = FDir.filePath(QStringLiteral("streamed.xml"));
  const QString kept = FDir.filePath(QStringLiteral("kept.xml"));
  // Saves directly from the document; below, the same tree is first collected as lines and saved
  // from there. Both ways must give identical bytes.
  root->SaveToFile(streamed);
  TXsdLines lines;
  root->WriteTo(lines);
  lines.SaveToFile(kept);

  // The literal is split before the "d" because that letter is a hex digit and would be taken into
  // the escape before it.
  const QByteArray expected = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<Doc>\r\n"
                              "<Name>\xC5\x81\xC3\xB3" "d\xC5\xBA &amp; Co</Name>\r\n</Doc>\r\n";
  QFile a(streamed), b(kept);
  // Opened without text mode, so CR LF is compared as stored on every platform.
  ASSERT_TRUE(a.open(QIODevice::ReadOnly));
  ASSERT_TRUE(b.open(QIODevice::ReadOnly));
  EXPECT_EQ(a.readAll(), expected); // no byte-order mark, CR LF after every line
  EXPECT_EQ(b.readAll(), expected);
  EXPECT_EQ(lines.Text(), expected);
}

TEST_F(XsdSaveTest, FailedSaveKeepsTheOldFile)
{
  const QString path = FDir.filePath(QStringLiteral("doc.xml"));
  // Written before the hook is installed, so this save goes through and leaves an old file to
  // protect.
  Platform::TAtomicFile::WriteAll(path, "old");
  TTestStructure s;
  const TXsdDocument* root = s.Initialize();
  // The hook returns false only for the Sync step, which makes the save fail there while the other
  // steps are let through.
  Platform::TAtomicFile::SetFaultHook([](Platform::TAtomicStep step, qint64) { return step != Platform::TAtomicStep::Sync; });
  EXPECT_THROW(root->SaveToFile(path), EFileError);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), "old");
  // The failed save must also tidy up: the old file is the only one listed, with no partly written
  // file beside it.
  EXPECT_EQ(QDir(FDir.path()).entryList(QDir::Files), QStringList{QStringLiteral("doc.xml")});
}

} // namespace
