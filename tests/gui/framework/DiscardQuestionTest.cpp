// The framework's dialogs that take typing ask before Escape, Anuluj or the
// close box drop it, the same way as every editor: the value window, the
// save-file window, the remarks window and the multilingual dictionary
// entry window.
#include "tests/gui/framework/DiscardQuestionTable.h"

#include "datacore/BasicObjectList.h"
#include "datacore/TypedProperties.h"
#include "gui/framework/dialogs/RemarksWnd.h"
#include "gui/framework/dialogs/SaveFileWnd.h"
#include "gui/framework/dialogs/ValueWnd.h"
#include "gui/framework/items/MultiLingualDictionaryEditFrame.h"
#include "gui/framework/items/MultiLingualDictionaryEditWnd.h"
#include "tests/foundation/WindowTestSupport.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

using DiscardQuestion::TWindowCase;

class TEntry : public TBasicDataObject {
public:
  TEntry() : TBasicDataObject(70, nullptr, 0, false), Default(this, QStringLiteral("Gotówka"), 701) {}
  TVarcharProperty Default;
};

class FrameworkDiscardTest : public testing::Test {
protected:
  FrameworkDiscardTest()
  {
    for (TBaseForm* window : std::initializer_list<TBaseForm*>{&Value, &Save, &Remarks, &Dictionary})
      Texts.Translate(window);
  }
  ~FrameworkDiscardTest() override
  {
    for (TBaseForm* window : std::initializer_list<TBaseForm*>{&Value, &Save, &Remarks, &Dictionary}) window->hide();
  }

  static TBaseForm& Show(TBaseForm& window)
  {
    WindowKit::ShowForTest(window);
    return window;
  }
  // As an export shows it: with the path it proposes.
  TBaseForm& ShowSave()
  {
    Save.SetFileName(QDir(Folder.path()).filePath(QStringLiteral("marzec.html")));
    return Show(Save);
  }
  TSmartListItem* DefaultRow() const
  {
    return Dictionary.MultiLingualDictionaryEditFrame->ListView()->Items()->Items(0);
  }

  WindowTest::TBuiltinTexts Texts;
  TestSupport::TScriptedMessageBoxes Boxes;
  QTemporaryDir Folder;
  TValueWnd Value;
  TSaveFileWnd Save;
  TRemarksWnd Remarks;
  TMultiLingualDictionaryEditWnd Dictionary;
  TEntry Entry;
};

TEST_F(FrameworkDiscardTest, TypingIsDroppedOnlyAfterTheQuestion)
{
  const std::vector<TWindowCase> windows = {
      {"ValueWnd",
       [this]() -> TBaseForm& {
         Value.SetValue(QStringLiteral("Kasa fiskalna"));
         return Show(Value);
       },
       "EValue", "BCancel", "BOK"},
      {"SaveFileWnd", [this]() -> TBaseForm& { return ShowSave(); }, "EPath", "BCancel", "BSave"},
      {"SaveFileWnd-open", [this]() -> TBaseForm& { return ShowSave(); }, "CBOpen"},
      {"RemarksWnd",
       [this]() -> TBaseForm& {
         Remarks.SetText(QStringLiteral("Do zapłaty w terminie."));
         return Show(Remarks);
       },
       "MText", "BCancel", "BOK"},
      {"MultiLingualDictionaryEditWnd",
       [this]() -> TBaseForm& {
         Dictionary.FEntry = &Entry;
         Dictionary.LoadEntry();
         return Show(Dictionary);
       },
       "MultiLingualDictionaryEditFrame", "BCancel", "BOK",
       [this](TBaseForm&) { DefaultRow()->Cells(1)->SetEditorText(QStringLiteral("Karta")); },
       [this](TBaseForm&) { return DefaultRow()->Values(1).AsString(); }},
  };
  DiscardQuestion::ExpectAsksBeforeDropping(Boxes, windows);
  // The entry took the text only when confirmed.
  EXPECT_EQ(Entry.Default.AsString(), QStringLiteral("Gotówka"));
}

}  // namespace
