#pragma once
// A small document structure for the schema runtime tests: the runtime
// factory with the e-declaration factories chained behind it, a root built by
// the test, and a handler that records every report and lets the operation go on.
#include "xsd/EDeclarationCodeLists.h"
#include "xsd/EDeclarationTypes.h"
#include "xsd/XsdAtom.h"
#include "xsd/XsdLines.h"
#include "xsd/XsdStructure.h"
#include "xsd/XsdValue.h"
#include "xsd/XsdValueFactory.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// The runtime factory with the e-declaration factories behind it.
inline TXsdValueFactory* NewTestFactories()
{
  auto* head = new TXsdValueFactory;
  head->AddFactory(new eDElem_v4_0E::TeDElemValueFactory);
  head->AddFactory(new eDUs_v4_0E::TeDUsValueFactory);
  head->AddFactory(new eDKodyCechKraj_v3_0E::TeDKodyCechKrajValueFactory);
  head->AddFactory(new eDKodyKraj_v4_1E::TeDKodyKrajValueFactory);
  return head;
}

class TTestStructure : public TXsdStructure {
public:
  // Fills the root after it is made; may be empty.
  std::function<void(TXsdDocument&)> Build;
  QStringList Namespaces;
  QString RootName = QStringLiteral("Doc");

  TXsdValueFactory* CreateFactories() override { return NewTestFactories(); }

  TXsdDocument* CreateRoot() override
  {
    auto* root = new TXsdDocument(RootName, this);
    root->FNamespaces = Namespaces;
    if (Build)
      Build(*root);
    return root;
  }

  // Installs a handler that records the texts of the reports and clears the
  // raise flag.
  void CollectReports()
  {
    OnValueError = [this](TXsdValue*, const QString& text, bool& raise) {
      Reports.append(text);
      raise = false;
    };
  }

  QStringList Reports;
};

// The lines a document writes, as 8-bit texts.
inline QList<QByteArray> WrittenLines(const TXsdDocument& root)
{
  TXsdLines lines;
  root.WriteTo(lines);
  return lines.Lines();
}

enum class TFault { None, InvalidFormat, OutOfRange };

inline const char* FaultName(TFault fault)
{
  return fault == TFault::None ? "none" : fault == TFault::InvalidFormat ? "invalid format" : "out of range";
}

// One value of a type code, set two ways: without owner, where a failed check
// throws (and the previous value must stay), and as the value of an element
// whose structure collects the reports and lets the operation go on.
class TValueProbe {
public:
  using TFacetsChange = std::function<void(TXsdFacets&)>;

  TValueProbe(quint32 code, TFacetsChange change = {}) : FChange(std::move(change))
  {
    FFactories.reset(NewTestFactories());
    FLoose = FFactories->CreateValueChained(code, nullptr);
    FStructure.Build = [this, code](TXsdDocument& root) { FElement = new TXsdElement(&root, QStringLiteral("V"), code); };
    FStructure.Initialize();
    FStructure.CollectReports();
    if (FChange) {
      FChange(FLoose->EditFacets());
      FChange(Value().EditFacets());
    }
  }

  TXsdValue& Value() { return *FElement->GetValue(); }
  TXsdValue& Loose() { return *FLoose; }
  const QStringList& Reports() const { return FStructure.Reports; }

  // The fault the owner-less value throws for `set`; checks that it kept its value.
  TFault Thrown(const std::function<void(TXsdValue&)>& set)
  {
    const QString before = FLoose->GetText();
    try {
      set(*FLoose);
      return TFault::None;
    } catch (const EXsdInvalidValueFormat& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("Invalid value format"));
      EXPECT_EQ(FLoose->GetText(), before) << "a thrown check must keep the previous value";
      return TFault::InvalidFormat;
    } catch (const EXsdValueOutOfRange& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("Value out of range"));
      EXPECT_EQ(FLoose->GetText(), before) << "a thrown check must keep the previous value";
      return TFault::OutOfRange;
    }
  }

private:
  TFacetsChange FChange;
  std::unique_ptr<TXsdValueFactory> FFactories;
  TXsdValuePtr FLoose;
  TTestStructure FStructure;
  TXsdElement* FElement = nullptr;
};
