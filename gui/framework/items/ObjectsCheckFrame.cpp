/*
 * Adds work on checked rows to the object grid: move and delete buttons, row colours and a phrase
 * search. Nearly every change ends in the same pair of calls, UpdateButtons, which derives button
 * states and colours from the check marks, and ResetSearch, which forgets the row last found. The
 * searches and UncheckAll change many marks under TUpdating, which holds back DoValueChanged, and
 * refresh once when that scope has ended. FLastFound is a plain pointer to a grid row, so it has
 * to be cleared whenever rows may go.
 */
#include "gui/framework/items/ObjectsCheckFrame.h"

#include "foundation/BaseForm.h"
#include "foundation/ComboBoxWidth.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "gui/framework/dialogs/DialogControls.h"
#include "platform/Colors.h"
#include "platform/Pictavo.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

namespace {

constexpr const char* CheckFrameSection = "OBJECTSCHECKFRAME";

QToolButton* MakeGlyphButton(QWidget* owner, const char* name, const char* icon, QStyle::StandardPixmap fallback)
{
  QToolButton* button = DialogControls::MakeToolButton(owner, name, icon, fallback);
  // Replaces the 22 by 22 size that MakeToolButton gives, matching the height of 26 set for BAdd
  // and SBPick.
  button->setFixedSize(26, 26);
  button->setAutoRaise(true);
  return button;
}

}  // namespace

TObjectsCheckFrame::TObjectsCheckFrame(QWidget* parent)
  : TObjectsFrame(parent)
{
  setObjectName(QStringLiteral("ObjectsCheckFrame"));
  resize(762, 144);
  BAdd->setFixedHeight(26);
  SBPick->setFixedHeight(26);

  BUp = MakeGlyphButton(this, "BUp", "go-up", QStyle::SP_ArrowUp);
  BDown = MakeGlyphButton(this, "BDown", "go-down", QStyle::SP_ArrowDown);
  BDelete = MakeGlyphButton(this, "BDelete", "edit-delete", QStyle::SP_TrashIcon);

  SearchPanel = MakeComponent<QFrame>(this, "SearchPanel");
  SearchPanel->setFrameShape(QFrame::NoFrame);
  LSearchField = MakeComponent<QLabel>(SearchPanel, "LSearchField");
  const QString caption = VRT_LngStrW(CheckFrameSection, "LSearchField");
  LSearchField->setText(caption.isEmpty() ? QStringLiteral("LSearchField") : caption);
  CBSearchField = MakeComponent<QComboBox>(SearchPanel, "CBSearchField");
  CBSearchField->setMinimumWidth(148);
  CBSearchField->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  LSearchField->setBuddy(CBSearchField);
  ESearchPhrase = MakeComponent<QLineEdit>(SearchPanel, "ESearchPhrase");
  ESearchPhrase->setMinimumWidth(162);
  QPalette navy = ESearchPhrase->palette();
  navy.setColor(QPalette::Text, QColor(0, 0, 128));
  ESearchPhrase->setPalette(navy);
  SBSearchItem = MakeGlyphButton(SearchPanel, "SBSearchItem", "edit-find", QStyle::SP_FileDialogContentsView);
  SBSearchNextItem = MakeGlyphButton(SearchPanel, "SBSearchNextItem", "go-next", QStyle::SP_ArrowForward);
  auto* search = new QHBoxLayout(SearchPanel);
  search->setContentsMargins(0, 0, 0, 0);
  search->setSpacing(3);
  search->addWidget(LSearchField);
  search->addWidget(CBSearchField);
  search->addWidget(ESearchPhrase, 1);
  search->addWidget(SBSearchItem);
  search->addWidget(SBSearchNextItem);

  // After BAdd and SBPick, before the stretch.
  QHBoxLayout* row = ButtonRow();
  row->insertWidget(2, BUp);
  row->insertWidget(3, BDown);
  row->insertWidget(4, BDelete);
  row->insertWidget(5, SearchPanel, 1);

  FListView->OnMultiCheck = [this](TSmartListColumn*) { MultiCheckHandler(); };
  // A row's own delete button: the buttons follow once the row is gone.
  FListView->Items()->OnItemDeleted = [this](TSmartListItems*) {
    UpdateButtons();
    ResetSearch();
  };

  connect(BUp, &QToolButton::clicked, this, &TObjectsCheckFrame::BUpClick);
  connect(BDown, &QToolButton::clicked, this, &TObjectsCheckFrame::BDownClick);
  connect(BDelete, &QToolButton::clicked, this, &TObjectsCheckFrame::BDeleteClick);
  connect(SBSearchItem, &QToolButton::clicked, this, &TObjectsCheckFrame::SBSearchItemClick);
  connect(SBSearchNextItem, &QToolButton::clicked, this, &TObjectsCheckFrame::SBSearchNextItemClick);
  connect(ESearchPhrase, &QLineEdit::textChanged, this, &TObjectsCheckFrame::ESearchPhraseChange);
  // Qt emits activated only for a choice made by the user, so FillSearchFields can clear and
  // refill the box without coming here.
  connect(CBSearchField, &QComboBox::activated, this, &TObjectsCheckFrame::CBSearchFieldSelect);
  // Enter in the phrase box searches; the window's default button (Zapisz
  // in the payroll list) is not pressed as well.
  ESearchPhrase->installEventFilter(this);

  // Virtual calls from a constructor reach this class's versions, not those of a class derived
  // from it.
  UpdateButtons();
  UpdateSearchControls();
}

TObjectsCheckFrame::~TObjectsCheckFrame()
{
  // Both closures capture this frame, while the grid is a child widget that outlives this
  // destructor. The base clears only the closures it has set itself.
  FListView->OnMultiCheck = nullptr;
  FListView->Items()->OnItemDeleted = nullptr;
}

// ---- overrides ----------------------------------------------------------------

bool TObjectsCheckFrame::eventFilter(QObject* watched, QEvent* event)
{
  if (watched == ESearchPhrase && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      // Called directly and not through the button, so it also runs while the button is disabled;
      // the test for an empty phrase in SBSearchItemClick covers that.
      SBSearchItemClick();
      return true;
    }
  }
  return TObjectsFrame::eventFilter(watched, event);
}

void TObjectsCheckFrame::DoValueChanged(TSmartListItem* AItem, int AIndex)
{
  TObjectsFrame::DoValueChanged(AItem, AIndex);
  // Changes made under TUpdating stop here. Otherwise unchecking 100 rows would recolour the whole
  // grid for each mark that changes, and a search would reset itself while it runs.
  if (FUpdating) return;
  UpdateButtons();
  ResetSearch();
}

void TObjectsCheckFrame::DoObjectAdded(TBasicDataObject* AObject)
{
  TObjectsFrame::DoObjectAdded(AObject);
  UpdateButtons();
  ResetSearch();
}

void TObjectsCheckFrame::DoObjectsChanged()
{
  TObjectsFrame::DoObjectsChanged();
  UpdateButtons();
  ResetSearch();
}

void TObjectsCheckFrame::RefreshRows()
{
  // The base clears the grid's rows, so ResetSearch has to follow: FLastFound would otherwise
  // point at a row that no longer exists.
  TObjectsFrame::RefreshRows();
  UpdateButtons();
  FillSearchFields();
  ResetSearch();
}

// ---- buttons and colours ------------------------------------------------------

void TObjectsCheckFrame::UpdateButtons()
{
  TSmartListItems* items = FListView->Items();
  const int checked = items->CheckedCount();
  // Moving needs exactly one checked row. Of three rows, a checked row 0 can only go down, row 2
  // only up and row 1 both ways; with two rows checked both buttons are off, while deleting stays
  // possible.
  const TSmartListItem* single = checked == 1 ? items->Checked() : nullptr;
  BUp->setEnabled(single != nullptr && single->Index() > 0);
  BDown->setEnabled(single != nullptr && single->Index() < items->Count() - 1);
  BDelete->setEnabled(checked > 0);
  // All rows are coloured again, since a deleted or inserted row changes the even or odd index of
  // the rows below it.
  for (int i = 0; i < items->Count(); ++i) GetRowColor(items->Items(i), i);
}

void TObjectsCheckFrame::MultiCheckHandler()
{
  if (OnMultiCheck) OnMultiCheck(this);
  UpdateButtons();
  ResetSearch();
}

QColor TObjectsCheckFrame::DarkenColor(const QColor& color, int amount)
{
  RGBQUAD quad;
  quad.Red = quint8(color.red());
  quad.Green = quint8(color.green());
  quad.Blue = quint8(color.blue());
  // A negative amount counts as 0. The result is built from red, green and blue alone, so the
  // transparency of the given colour is not kept.
  quad = Pictavo_DarkenColor(quad, unsigned(std::max(0, amount)));
  return QColor(quad.Red, quad.Green, quad.Blue);
}

void TObjectsCheckFrame::GetRowColor(TSmartListItem* AItem, int AIndex)
{
  if (AItem == nullptr) return;
  // With -1 the row at index 3 is coloured as row 3, that is in the darker shade. A check mark
  // takes precedence over the stripes.
  const int index = AIndex < 0 ? AItem->Index() : AIndex;
  if (AItem->Checked())
    AItem->SetColor(FCheckedColor);
  else
    AItem->SetColor(index % 2 != 0 ? DarkenColor(FBaseColor, 5) : FBaseColor);
}

void TObjectsCheckFrame::UncheckAll()
{
  {
    // The inner block ends the update before the two calls below, which then do their work once
    // for all rows.
    TUpdating updating(*this);
    TSmartListItems* items = FListView->Items();
    for (int i = 0; i < items->Count(); ++i) items->Items(i)->SetChecked(false);
  }
  UpdateButtons();
  ResetSearch();
}

void TObjectsCheckFrame::BUpClick()
{
  // The check mark travels with the values, so the same record can be moved on by pressing again.
  // MoveRow works under TUpdating, which keeps DoValueChanged from refreshing the buttons; that is
  // done here.
  MoveCheckedUp();
  UpdateButtons();
  ResetSearch();
}

void TObjectsCheckFrame::BDownClick()
{
  MoveCheckedDown();
  UpdateButtons();
  ResetSearch();
}

void TObjectsCheckFrame::BDeleteClick()
{
  // The user may refuse the question, in which case the rows stay and only the search starts over.
  DeleteChecked();
  UpdateButtons();
  ResetSearch();
}

// ---- search -------------------------------------------------------------------

void TObjectsCheckFrame::SetShowSearch(bool value)
{
  FShowSearch = value;
  UpdateSearchControls();
}

void TObjectsCheckFrame::AddSearchField(std::int32_t AId, const QString& ACaption)
{
  // The id must not be 0: GetSearchField returns 0 for no choice, and RowMatchesSearch then
  // matches nothing.
  FSearchFields.push_back({AId, ACaption});
}

void TObjectsCheckFrame::ClearSearchFields()
{
  FSearchFields.clear();
}

void TObjectsCheckFrame::FillSearchFields()
{
  // Read before clear() empties the box. If field 2 was chosen and is still among the fields, it
  // is chosen again; if it is gone, SelectSearchField changes nothing and the first field stays.
  const std::int32_t chosen = GetSearchField();
  CBSearchField->clear();
  for (const TSearchField& field : FSearchFields) CBSearchField->addItem(field.Caption, field.Id);
  if (CBSearchField->count() > 0) CBSearchField->setCurrentIndex(0);
  if (chosen != 0) SelectSearchField(chosen);
  FitComboBoxToItems(*CBSearchField, 148);
}

std::int32_t TObjectsCheckFrame::GetSearchField() const
{
  const int index = CBSearchField->currentIndex();
  return index < 0 ? 0 : CBSearchField->itemData(index).toInt();
}

void TObjectsCheckFrame::SelectSearchField(std::int32_t AId)
{
  for (int i = 0; i < CBSearchField->count(); ++i) {
    if (CBSearchField->itemData(i).toInt() == AId) {
      CBSearchField->setCurrentIndex(i);
      return;
    }
  }
}

void TObjectsCheckFrame::UpdateSearchControls()
{
  SearchPanel->setVisible(FShowSearch);
  // Searching on needs a row to start from, a new search only a phrase.
  SBSearchNextItem->setEnabled(FLastFound != nullptr);
  SBSearchItem->setEnabled(!ESearchPhrase->text().isEmpty());
}

void TObjectsCheckFrame::ResetSearch()
{
  FLastFound = nullptr;
  UpdateSearchControls();
}

bool TObjectsCheckFrame::RowMatchesSearch(TSmartListItem* AItem)
{
  if (!OnSearchRow || AItem == nullptr || AItem->Data == nullptr) return false;
  const std::int32_t field = GetSearchField();
  if (field == 0) return false;
  // Stays false unless the owner's test sets it, so a handler that ignores a field finds nothing
  // in it.
  bool match = false;
  OnSearchRow(this, static_cast<TBasicDataObject*>(AItem->Data), field, ESearchPhrase->text(), match);
  return match;
}

void TObjectsCheckFrame::MarkFound(TSmartListItem* AItem)
{
  // The mark is set before the row is remembered; both callers hold TUpdating, without which the
  // change could lead back to ResetSearch.
  AItem->SetChecked(true);
  AItem->ScrollIntoView();
  FLastFound = AItem;
}

void TObjectsCheckFrame::SBSearchItemClick()
{
  if (ESearchPhrase->text().isEmpty()) return;
  bool found = false;
  {
    TUpdating updating(*this);
    TSmartListItems* items = FListView->Items();
    // Clearing the marks first leaves the row found as the only checked one, so the move and
    // delete buttons then act on it alone.
    for (int i = 0; i < items->Count(); ++i) items->Items(i)->SetChecked(false);
    // A search without a hit leaves this null, which disables the button for the next match.
    FLastFound = nullptr;
    for (int i = 0; i < items->Count() && !found; ++i) {
      if (!RowMatchesSearch(items->Items(i))) continue;
      MarkFound(items->Items(i));
      found = true;
    }
  }
  // The message waits until the TUpdating scope has ended, so FUpdating is not held by this search
  // while it is shown.
  if (!found) WarnMsg(VRT_LngStrW(CheckFrameSection, "ErrorNoRecordsFound"));
  UpdateButtons();
  UpdateSearchControls();
}

void TObjectsCheckFrame::SBSearchNextItemClick()
{
  if (FLastFound == nullptr) return;
  bool found = false;
  {
    TUpdating updating(*this);
    TSmartListItems* items = FListView->Items();
    // Starts below the last hit and does not wrap around: after a hit in row 2 of 5 only rows 3
    // and 4 are tried.
    for (int i = FLastFound->Index() + 1; i < items->Count() && !found; ++i) {
      if (!RowMatchesSearch(items->Items(i))) continue;
      // The former hit loses its mark only once a new one is found, so a search that runs out
      // leaves the last hit checked.
      FLastFound->SetChecked(false);
      MarkFound(items->Items(i));
      found = true;
    }
  }
  if (!found) {
    WarnMsg(VRT_LngStrW(CheckFrameSection, "ErrorNoMoreRecords"));
    // Disables the button for the next match until a new search finds a row; pressing it again
    // would only repeat the message.
    FLastFound = nullptr;
  }
  UpdateButtons();
  UpdateSearchControls();
}

void TObjectsCheckFrame::ESearchPhraseChange()
{
  ResetSearch();
}

void TObjectsCheckFrame::CBSearchFieldSelect()
{
  ResetSearch();
}
