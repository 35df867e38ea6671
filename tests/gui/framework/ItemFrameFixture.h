#pragma once
// A small item frame over the lines of a test document: a check column, the
// line's name (which must not be empty) and the row buttons. Shared by the
// tests of the item frame base and of the check-button frame.
#include "gui/framework/items/ObjectsCheckFrame.h"
#include "gui/framework/items/ObjectsFrame.h"

#include "foundation/MessageBoxes.h"
#include "tests/datacore/TestLists.h"
#include "tests/foundation/TestSettings.h"
#include "tests/foundation/WindowTestSupport.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace ItemFrameTest {

template <class TBase>
class TLinesFrameT : public TBase {
public:
  static constexpr int CheckColumn = 0;
  static constexpr int NameColumn = 1;

  void SetupColumns() override
  {
    TSmartListColumns* columns = this->FListView->Columns();
    if (columns->Count() > 0) return;
    columns->Add()->SetDataType(dtCheck);
    TSmartListColumn* name = columns->Add();
    name->SetCaption(QStringLiteral("Nazwa"));
    name->SetWidth(150);
    TSmartListColumn* actions = columns->Add();
    actions->SetDataType(dtActions);
    actions->SetWidth(80);
  }
  void ObjectToRow(TSmartListItem* item) override
  {
    ++ObjectToRowCalls;
    if (auto* line = static_cast<TTestLine*>(item->Data)) item->SetValues(NameColumn, QString(line->Name));
  }
  bool RowToObject(TSmartListItem* item, bool validate) override
  {
    auto* line = static_cast<TTestLine*>(item->Data);
    if (line == nullptr) return true;
    const QString name = item->Values(NameColumn).AsString();
    if (validate && name.isEmpty()) {
      ErrorMsg(QStringLiteral("row %1: no name").arg(item->Index() + 1));
      return false;
    }
    line->Name = name;
    return true;
  }
  int ObjectToRowCalls = 0;
};

using TLinesFrame = TLinesFrameT<TObjectsFrame>;
using TLinesCheckFrame = TLinesFrameT<TObjectsCheckFrame>;

// A document with stored lines (ids 101, 102 ...), none new.
class ItemFrameTestBase : public testing::Test {
protected:
  void SetUp() override { InstallTestListFactory(); }

  void AddStoredLines(const QStringList& names)
  {
    AddLines(*Document.Lines, names);
    for (int i = 0; i < Document.Lines->GetCount(); ++i)
      Document.Lines->GetItem(i)->Id = static_cast<std::uint32_t>(101 + i);
  }
  TTestLine* Line(int index) const { return static_cast<TTestLine*>(Document.Lines->GetItem(index)); }
  template <class TFrame>
  static QStringList RowNames(const TFrame& frame)
  {
    QStringList names;
    TSmartListItems* items = frame.ListView()->Items();
    for (int i = 0; i < items->Count(); ++i) names << items->Items(i)->Values(TFrame::NameColumn).AsString();
    return names;
  }

  // Loaded before any frame is made: frames read their captions when made.
  WindowTest::TBuiltinTexts Texts;
  TScopedFormatSettings Polish{PolishSettings()};
  TestSupport::TScriptedMessageBoxes Boxes;
  TTestDocument Document;
};

// The document's stored lines shown in a frame of the given kind.
template <class TFrame>
class ItemFrameTestT : public ItemFrameTestBase {
protected:
  void Show(const QStringList& names)
  {
    AddStoredLines(names);
    Frame.SetObjectList(Document.Lines);
    Frame.RefreshRows();
  }
  TSmartListItem* Row(int index) const { return Frame.ListView()->Items()->Items(index); }

  TFrame Frame;
};

}  // namespace ItemFrameTest
