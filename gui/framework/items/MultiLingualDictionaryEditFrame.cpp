/*
 * Shows one dictionary entry as a two-column grid, with languages on the left and their texts on
 * the right, on top of TObjectsFrame. SetupColumns builds the columns, ObjectToRow fills a row
 * from its TLanguageColumn and RowToObject carries the edited text back. The user works on a fixed
 * set of rows, so the controls that add, pick, move or delete are hidden or switched off.
 */
#include "gui/framework/items/MultiLingualDictionaryEditFrame.h"

#include "datacore/PublicDictionary.h"
#include "foundation/GuiTalvero.h"
#include "foundation/Languages.h"

#include <QPushButton>
#include <QToolButton>

namespace {

constexpr const char* EditFrameSection = "MULTILINGUALDICTIONARYEDITFRAME";

QString SectionText(const char* key)
{
  const QString text = VRT_LngStrW(EditFrameSection, key);
  return text.isEmpty() ? QLatin1String(key) : text;
}

}  // namespace

// The row object is never stored: its two column ids only tell its
// properties apart.
TLanguageColumn::TLanguageColumn()
  : TBasicDataObject(0, nullptr, 0, false),
    LanguageIndex(this, DefaultText, 1),
    Text(this, QString(), 2)
{
}

TLanguageColumn::~TLanguageColumn() = default;

TMultiLingualDictionaryEditFrame::TMultiLingualDictionaryEditFrame(QWidget* parent)
  : TObjectsFrame(parent)
{
  setObjectName(QStringLiteral("MultiLingualDictionaryEditFrame"));
  BAdd->hide();
  SBPick->hide();
  FListView->AllowUp = false;
  FListView->AllowDown = false;
  FListView->AllowDelete = false;
}

void TMultiLingualDictionaryEditFrame::ObjectToRow(TSmartListItem* AItem)
{
  auto* row = static_cast<TLanguageColumn*>(AItem->Data);
  if (row == nullptr) return;
  const std::int32_t index = row->LanguageIndex;
  // Stays empty when no language is registered at the index; the row is then shown without a name.
  QString language;
  if (index == TLanguageColumn::DefaultText) {
    language = SectionText("DefaultText");
  } else if (const TPublicDictionary::TLanguage* entry = GetPublicDictionaryLanguage(index)) {
    language = QString::fromLatin1(LanguageCodeToString(entry->Code));
  }
  AItem->SetValues(0, language);
  AItem->SetValues(1, row->Text.AsString());
}

bool TMultiLingualDictionaryEditFrame::RowToObject(TSmartListItem* AItem, bool)
{
  auto* row = static_cast<TLanguageColumn*>(AItem->Data);
  if (row == nullptr) return true;
  // The base calls ObjectToRow right after storing an edit, so the cell shows the trimmed text as
  // well.
  row->Text = AItem->Values(1).AsString().trimmed();
  return true;
}

void TMultiLingualDictionaryEditFrame::SetupColumns()
{
  TSmartListColumns* columns = FListView->Columns();
  // RefreshRows comes here on every load; without this test each load would add two more columns.
  if (columns->Count() > 0) return;
  TSmartListColumn* language = columns->Add();
  language->SetCaption(SectionText("ColumnLanguage"));
  language->Editable = false;
  language->SetAlignment(Qt::AlignHCenter);
  TSmartListColumn* value = columns->Add();
  value->SetCaption(SectionText("ColumnValue"));
  // Widths are applied at once, so both columns must exist: 200 pixels give 60 and 140.
  SetColumnProportions({0.3, 0.7});
}
