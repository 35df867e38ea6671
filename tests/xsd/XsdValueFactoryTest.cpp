// The value-factory chain: built-in codes, depth-first search, refusals,
// ownership.
#include "XsdTestSupport.h"

#include "xsd/XsdBoolean.h"
#include "xsd/XsdNumericValue.h"
#include "xsd/XsdTextValue.h"

#include <gtest/gtest.h>

namespace {

// A factory that knows the codes it is given, making strings for them, and
// counts its own destruction.
class TKnownCodesFactory : public TXsdValueFactory {
public:
  TKnownCodesFactory(std::vector<quint32> codes, int* deleted) : FCodes(std::move(codes)), FDeleted(deleted) {}
  ~TKnownCodesFactory() override
  {
    if (FDeleted)
      ++*FDeleted;
  }
  TXsdValuePtr CreateValue(quint32 code, TXsdAtom* owner) override
  {
    for (quint32 known : FCodes)
      if (known == code) {
        LastMade = code;
        return std::make_unique<TXsdString>(owner);
      }
    return nullptr;
  }
  quint32 LastMade = 0;

private:
  std::vector<quint32> FCodes;
  int* FDeleted;
};

TEST(XsdValueFactoryTest, RuntimeCodes)
{
  TXsdValueFactory factory;
  const auto boolean = factory.CreateValue(9, nullptr);
  ASSERT_NE(boolean, nullptr);
  EXPECT_NE(dynamic_cast<TXsdBoolean*>(boolean.get()), nullptr);
  EXPECT_EQ(boolean->GetOwner(), nullptr);
  EXPECT_NE(dynamic_cast<TXsdToken*>(factory.CreateValue(1, nullptr).get()), nullptr);
  EXPECT_NE(dynamic_cast<TXsdByte*>(factory.CreateValue(8, nullptr).get()), nullptr);
  EXPECT_EQ(factory.CreateValue(0, nullptr), nullptr);
  EXPECT_EQ(factory.CreateValue(10, nullptr), nullptr);
  EXPECT_EQ(factory.CreateValueChained(10, nullptr), nullptr);
}

TEST(XsdValueFactoryTest, ChainIsSearchedDepthFirstInOrder)
{
  int deleted = 0;
  auto* head = new TXsdValueFactory;
  auto* a = new TKnownCodesFactory({500, 600}, &deleted);
  auto* nested = new TKnownCodesFactory({700}, &deleted);
  auto* b = new TKnownCodesFactory({600, 700, 800}, &deleted);
  EXPECT_TRUE(a->AddFactory(nested));
  EXPECT_TRUE(head->AddFactory(a));
  EXPECT_TRUE(head->AddFactory(b));

  EXPECT_NE(head->CreateValueChained(800, nullptr), nullptr); // known to B only
  EXPECT_EQ(b->LastMade, 800u);
  EXPECT_NE(head->CreateValueChained(600, nullptr), nullptr); // known to A and B: A first
  EXPECT_EQ(a->LastMade, 600u);
  EXPECT_EQ(b->LastMade, 800u);
  EXPECT_NE(head->CreateValueChained(700, nullptr), nullptr); // A's nested chain before B
  EXPECT_EQ(nested->LastMade, 700u);
  EXPECT_EQ(b->LastMade, 800u);
  EXPECT_NE(dynamic_cast<TXsdToken*>(head->CreateValueChained(1, nullptr).get()), nullptr); // head first

  // Refused: the head itself, and A a second time.
  EXPECT_FALSE(head->AddFactory(head));
  EXPECT_FALSE(head->AddFactory(a));
  // Deleting the head deletes the whole chain, each factory once.
  delete head;
  EXPECT_EQ(deleted, 3);
}

TEST(XsdValueFactoryTest, BindingFactoriesKnowOnlyTheirCodes)
{
  eDElem_v4_0E::TeDElemValueFactory elem;
  EXPECT_EQ(elem.CreateValue(1, nullptr), nullptr);
  EXPECT_EQ(elem.CreateValue(128, nullptr), nullptr);
  EXPECT_EQ(elem.CreateValue(168, nullptr), nullptr);
  for (quint32 code = 129; code <= 167; ++code)
    EXPECT_NE(elem.CreateValue(code, nullptr), nullptr) << code;
}

// A string value that counts its ends, made in the document's memory (code
// 900) or on the heap as a binding outside this folder may make it (901).
int EndedValues = 0;

class TCountedString : public TXsdString {
public:
  explicit TCountedString(TXsdAtom* owner) : TXsdString(owner) {}
  ~TCountedString() override { ++EndedValues; }
};

class TPlacingFactory : public TXsdValueFactory {
public:
  TXsdValuePtr CreateValue(quint32 code, TXsdAtom* owner) override
  {
    if (code == 900)
      return Make<TCountedString>(owner);
    if (code == 901)
      return std::make_unique<TCountedString>(owner);
    return nullptr;
  }
};

class TPlacingStructure : public TXsdStructure {
public:
  TXsdValueFactory* CreateFactories() override
  {
    auto* head = new TXsdValueFactory;
    head->AddFactory(new TPlacingFactory);
    return head;
  }
  TXsdDocument* CreateRoot() override
  {
    auto* root = new TXsdDocument(QStringLiteral("Doc"), this);
    OnHeap = new TXsdElement(root, QStringLiteral("A"), 900);
    auto* list = new TXsdElementsList(root, QStringLiteral("L"));
    InMemory = TXsdAtom::Make<TXsdElement>(list, QStringLiteral("B"), 900);
    HeapValue = new TXsdElement(InMemory, QStringLiteral("C"), 901);
    Runtime = TXsdAtom::Make<TXsdElement>(list, QStringLiteral("D"), 2);
    return root;
  }
  TXsdElement* OnHeap = nullptr;
  TXsdElement* InMemory = nullptr;
  TXsdElement* HeapValue = nullptr;
  TXsdElement* Runtime = nullptr;
};

// Every value of a document's atoms, heap atoms included, lives in the
// document's memory; values without a document and values a binding makes on
// the heap stay there. Each is ended once, with its tree, and works as any.
TEST(XsdValueFactoryTest, ValuesOfADocumentLiveInItsMemory)
{
  EndedValues = 0;
  {
    TPlacingStructure s;
    s.Initialize();
    EXPECT_TRUE(s.OnHeap->GetValue()->IsInDocument());
    EXPECT_TRUE(s.InMemory->GetValue()->IsInDocument());
    EXPECT_TRUE(s.Runtime->GetValue()->IsInDocument());
    EXPECT_FALSE(s.HeapValue->GetValue()->IsInDocument());
    EXPECT_FALSE(s.GetFactories()->CreateValueChained(900, nullptr)->IsInDocument());
    EXPECT_EQ(EndedValues, 1);
    // A value moved into its atom's lists (the atom got a child) stays.
    new TXsdElement(s.OnHeap, QStringLiteral("E"), 0);
    for (TXsdElement* element : {s.OnHeap, s.InMemory, s.HeapValue, s.Runtime}) {
      ASSERT_TRUE(element->GetValue()->SetText(QStringLiteral("tekst %1").arg(element->GetName())));
      EXPECT_EQ(element->GetValue()->GetText(), QStringLiteral("tekst %1").arg(element->GetName()));
    }
    s.Initialize();
    EXPECT_EQ(EndedValues, 4);
  }
  EXPECT_EQ(EndedValues, 7);
}

} // namespace
