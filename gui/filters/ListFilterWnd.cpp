/*
 * Filters a column by one text, picked from a drop-down list or, in the editable mode, typed as a
 * fragment. A button click, a picked item and a change of typed text each settle the button and
 * the combo first and then call DoChange. Code that rewrites the combo raises FUpdating, because
 * the combo reports such changes just like typing. New column values arrive through
 * LoadColumnValues and SetItems, which carries an active choice over by way of SetValue with the
 * change handler taken out.
 */
#include "gui/filters/ListFilterWnd.h"

#include "gui/filters/internal/FilterControls.h"
#include "foundation/BaseForm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

TListFilterWnd::TListFilterWnd(QWidget* parent)
  : TListFilterBaseFrame(parent)
{
  setObjectName(QStringLiteral("ListFilterWnd"));
  LDescription = FilterControls::MakeDescription(this, "LISTFILTERWND");
  CBDictionary = MakeComponent<QComboBox>(this, "CBDictionary");
  CBDictionary->setMaxVisibleItems(16);
  CBDictionary->setMinimumContentsLength(12);
  CBDictionary->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  QPalette palette = CBDictionary->palette();
  palette.setColor(QPalette::Text, QColor(0, 0, 0x80));
  palette.setColor(QPalette::ButtonText, QColor(0, 0, 0x80));
  CBDictionary->setPalette(palette);
  SBCheck = FilterControls::MakeCheckButton(this);
  LDescription->setBuddy(CBDictionary);

  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setHorizontalSpacing(2);
  layout->setVerticalSpacing(1);
  layout->addWidget(LDescription, 0, 0, 1, 2);
  layout->addWidget(CBDictionary, 1, 0);
  layout->addWidget(SBCheck, 1, 1);
  layout->setColumnStretch(0, 1);
  setFocusProxy(CBDictionary);
  setTabOrder(CBDictionary, SBCheck);

  connect(SBCheck, &QToolButton::clicked, this, &TListFilterWnd::SBCheckClick);
  // Qt sends activated for the user's choice only, while currentTextChanged also follows changes
  // made in code; that is why CBDictionaryChange checks FUpdating and CBDictionarySelect does not.
  connect(CBDictionary, &QComboBox::activated, this, &TListFilterWnd::CBDictionarySelect);
  connect(CBDictionary, &QComboBox::currentTextChanged, this, &TListFilterWnd::CBDictionaryChange);
}

bool TListFilterWnd::IsFilterOn() const { return SBCheck->isChecked(); }

void TListFilterWnd::SetFilterOn(bool on) { SBCheck->setChecked(on); }

QString TListFilterWnd::GetValue(int index) const
{
  if (index != 0) return {};
  if (IsEditable()) return CBDictionary->currentText();
  return CBDictionary->currentIndex() >= 0 ? CBDictionary->itemText(CBDictionary->currentIndex()) : QString();
}

void TListFilterWnd::SetReadOnly(bool readOnly)
{
  FReadOnly = readOnly;
  for (QWidget* control : {static_cast<QWidget*>(LDescription), static_cast<QWidget*>(CBDictionary),
                           static_cast<QWidget*>(SBCheck)})
    control->setEnabled(!readOnly);
}

QString TListFilterWnd::GetDescription() const { return LDescription->text(); }

void TListFilterWnd::SetDescription(const QString& text) { LDescription->setText(text); }

void TListFilterWnd::LoadColumnValues(const TSelectResult& result, std::int32_t columnId)
{
  QStringList values;
  CollectColumnValues(result, columnId, values);
  SetItems(values);
}

void TListFilterWnd::SetValue(const QString& text)
{
  FUpdating = true;
  CBDictionary->setCurrentIndex(-1);
  int found = -1;
  for (int i = 0; i < CBDictionary->count() && found < 0; ++i)
    if (CBDictionary->itemText(i) == text) found = i;
  // A value the list lacks is added at the end: with items A and B, the text C becomes row 2 and
  // is selected.
  if (found < 0) {
    CBDictionary->addItem(text);
    found = CBDictionary->count() - 1;
  }
  CBDictionary->setCurrentIndex(found);
  DoChange();
  FUpdating = false;
}

void TListFilterWnd::ClearValue()
{
  FUpdating = true;
  CBDictionary->setCurrentIndex(-1);
  if (IsEditable()) CBDictionary->setEditText(QString());
  FUpdating = false;
}

void TListFilterWnd::SetItems(QStringList& items)
{
  FUpdating = true;
  // Choice and text are read before clear(), which wipes both.
  const bool hadSelection = CBDictionary->currentIndex() >= 0;
  const QString text = CBDictionary->currentText();
  CBDictionary->clear();
  // Qt selects the first item added to an empty combo, so each branch below sets the selection
  // anew.
  CBDictionary->addItems(items);
  // With B chosen and the filter on, new items A and C end up as A, C, B with B still selected.
  if (hadSelection && IsFilterOn()) {
    // The chosen value stays chosen; the list keeps its rows.
    const TNotifyEvent onChange = std::move(FOnChange);
    // Set to null explicitly, since a moved-from object need not be empty. SetValue ends in
    // DoChange, which must not reach the handler here.
    FOnChange = nullptr;
    SetValue(text);
    FOnChange = onChange;
    // SetValue has lowered the flag at its end, so it is raised again until this method is done.
    FUpdating = true;
  } else if (IsEditable()) {
    // Typed text is the user's: a reload keeps it.
    CBDictionary->setCurrentIndex(-1);
    // Must follow the reset of the index, which empties the edit field.
    CBDictionary->setEditText(text);
  } else {
    // A filter that is off shows no value, so nothing looks chosen that
    // does not filter.
    CBDictionary->setCurrentIndex(-1);
  }
  FUpdating = false;
}

void TListFilterWnd::SetEditable(bool editable)
{
  FUpdating = true;
  // Taken before the switch, because GetValue reads the combo differently in the two modes.
  const QString text = GetValue(0);
  CBDictionary->setEditable(editable);
  if (editable) {
    // NoInsert keeps Enter from adding the typed text as an item, and without a completer Qt does
    // not extend a fragment to a whole item. Both come after setEditable(true), since the
    // completer needs the edit field to exist.
    CBDictionary->setInsertPolicy(QComboBox::NoInsert);
    CBDictionary->setCompleter(nullptr);
    CBDictionary->setEditText(text);
  }
  FUpdating = false;
  FPartialMatch = editable;
  FAllowExclusionTest = !editable;
}

bool TListFilterWnd::IsEditable() const { return CBDictionary->isEditable(); }

// Both sides are lower-cased, so typed "NOR" is found in "Nordic", whereas SetValue compares the
// exact text.
bool TListFilterWnd::HasMatchingItem() const
{
  const QString typed = CBDictionary->currentText().toLower();
  if (typed.isEmpty()) return false;
  for (int i = 0; i < CBDictionary->count(); ++i)
    if (CBDictionary->itemText(i).toLower().contains(typed)) return true;
  return false;
}

void TListFilterWnd::SBCheckClick()
{
  // Without the flag, clearing an editable combo would run CBDictionaryChange and notify the list
  // a second time.
  FUpdating = true;
  if (!IsFilterOn()) {
    // Switched off: the value it filtered by goes with it.
    CBDictionary->setCurrentIndex(-1);
    if (IsEditable()) CBDictionary->setEditText(QString());
  } else if (!IsEditable() && CBDictionary->currentIndex() < 0 && CBDictionary->count() > 0) {
    // Switched on with nothing chosen: the first value.
    CBDictionary->setCurrentIndex(0);
  }
  FUpdating = false;
  DoChange();
}

void TListFilterWnd::CBDictionarySelect()
{
  // Choosing a value, by the list or by typing its first letters, filters
  // by it.
  SBCheck->setChecked(true);
  DoChange();
}

void TListFilterWnd::CBDictionaryChange()
{
  // In the pick-only mode a choice is handled by CBDictionarySelect, so the text change that comes
  // with it is ignored here.
  if (!IsEditable() || FUpdating) return;
  // Typed text filters at once; an emptied field filters nothing.
  SBCheck->setChecked(!CBDictionary->currentText().isEmpty());
  // Also called when the field has just been emptied, so that the list drops the old filter.
  DoChange();
}

// ---- TListFilterFrame ----------------------------------------------------------

TListFilterFrame::TListFilterFrame(QWidget* parent)
  : QFrame(parent)
{
  setObjectName(QStringLiteral("ListFilterFrame"));
  FFilterWnd = FilterControls::EmbedWindow<TListFilterWnd>(*this);
}
