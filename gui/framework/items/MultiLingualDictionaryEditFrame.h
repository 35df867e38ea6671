#pragma once
// The texts of one dictionary entry per language: TLanguageColumn is one row
// (the default text, or the text in one registered dictionary language),
// TMultiLingualDictionaryEditFrame the item frame that lists the rows, a
// language column that cannot be edited and a value column that can.
#include "datacore/BasicDataObject.h"
#include "datacore/TypedProperties.h"
#include "gui/framework/items/ObjectsFrame.h"

// One row of the multilingual entry window; never stored (type 0).
class TLanguageColumn : public TBasicDataObject {
public:
  static constexpr std::int32_t DefaultText = -1;

  TLanguageColumn();
  ~TLanguageColumn() override;

  // -1: the default text; 0 and up: the position of a language in the
  // registry of dictionary languages.
  TIntegerProperty LanguageIndex;
  TVarcharProperty Text;
};

class TMultiLingualDictionaryEditFrame : public TObjectsFrame {
  Q_OBJECT
public:
  explicit TMultiLingualDictionaryEditFrame(QWidget* parent = nullptr);

  // The language (or the default text's caption) and the text.
  void ObjectToRow(TSmartListItem* AItem) override;
  // Takes the value trimmed of blanks; nothing is refused.
  bool RowToObject(TSmartListItem* AItem, bool Validate) override;
  void SetupColumns() override;
};
