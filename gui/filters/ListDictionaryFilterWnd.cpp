/*
 * Filters a column by one dictionary entry picked in an embedded combo frame. The button's state
 * governs the choice: the combo asks for it after each sync and drops its entry while the filter
 * is off. A pick puts the button down and a click on the button settles the entry, both before
 * DoChange tells the list. FQueryId and the two column fields are handed to the combo in
 * ReloadDictionary, so they have to be set before that call.
 */
#include "gui/filters/ListDictionaryFilterWnd.h"

#include "gui/filters/internal/FilterControls.h"
#include "gui/framework/frames/DictionaryComboFrm.h"
#include "foundation/BaseForm.h"
#include "foundation/NumberParsing.h"

#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

#include <functional>

namespace {

// The combo frame of the filter: where a fill of the entries would choose
// the first one, a filter that is off keeps showing none.
class TFilterDictionaryCombo : public TDictionaryComboFrm {
public:
  using TDictionaryComboFrm::TDictionaryComboFrm;
  // The base class runs first because it may choose an entry, which is then taken back while the
  // filter is off. FShowsNone is tested because calling an empty std::function throws.
  void SyncValueEdit() override
  {
    TDictionaryComboFrm::SyncValueEdit();
    if (FShowsNone && FShowsNone()) SetItemIndex(-1);
  }
  std::function<bool()> FShowsNone;
};

}  // namespace

TListDictionaryFilterWnd::TListDictionaryFilterWnd(QWidget* parent)
  : TListFilterBaseFrame(parent)
{
  setObjectName(QStringLiteral("ListDictionaryFilterWnd"));
  LDescription = FilterControls::MakeDescription(this, "LISTDICTIONARYFILTERWND");
  auto* combo = MakeComponent<TFilterDictionaryCombo>(this, "DictionaryComboFrame");
  // The lambda reads SBCheck through IsFilterOn, so the combo must not be filled before the button
  // is made below.
  combo->FShowsNone = [this] { return !IsFilterOn(); };
  DictionaryComboFrame = combo;
  SBCheck = FilterControls::MakeCheckButton(this);
  LDescription->setBuddy(DictionaryComboFrame);
  DictionaryComboFrame->OnChange = [this](TDictionaryComboFrm*, TDictionaryComboFrm*) { DictionaryChanged(); };

  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setHorizontalSpacing(2);
  layout->setVerticalSpacing(1);
  layout->addWidget(LDescription, 0, 0, 1, 2);
  layout->addWidget(DictionaryComboFrame, 1, 0);
  layout->addWidget(SBCheck, 1, 1);
  layout->setColumnStretch(0, 1);
  setFocusProxy(DictionaryComboFrame);
  connect(SBCheck, &QToolButton::clicked, this, &TListDictionaryFilterWnd::SBCheckClick);
}

bool TListDictionaryFilterWnd::IsFilterOn() const { return SBCheck->isChecked(); }

void TListDictionaryFilterWnd::SetFilterOn(bool on) { SBCheck->setChecked(on); }

QString TListDictionaryFilterWnd::GetValue(int) const
{
  return FByText ? DictionaryComboFrame->GetText() : QString::number(DictionaryComboFrame->GetSelectedKey());
}

void TListDictionaryFilterWnd::SetReadOnly(bool readOnly)
{
  FReadOnly = readOnly;
  LDescription->setEnabled(!readOnly);
  DictionaryComboFrame->SetEnabled(!readOnly);
  SBCheck->setEnabled(!readOnly);
}

QString TListDictionaryFilterWnd::GetDescription() const { return LDescription->text(); }

void TListDictionaryFilterWnd::SetDescription(const QString& text)
{
  LDescription->setText(text);
  // Without a description the controls move up into its line.
  LDescription->setVisible(!text.isEmpty());
}

// With FByText off the text is read as a number, so "17" looks for key 17. The button keeps its
// state; switching the filter on is a separate call to SetFilterOn.
void TListDictionaryFilterWnd::SetValue(const QString& text)
{
  if (FByText)
    DictionaryComboFrame->SelectByText(text);
  else
    DictionaryComboFrame->SelectByKey(SafeStrToInt(text));
}

void TListDictionaryFilterWnd::DictionaryChanged()
{
  // Choosing an entry filters by it.
  SBCheck->setChecked(true);
  // Comes after the button is down, so a handler asking IsFilterOn already gets true.
  DoChange();
}

bool TListDictionaryFilterWnd::GetSorted() const { return DictionaryComboFrame->GetSorted(); }

void TListDictionaryFilterWnd::SetSorted(bool sorted) { DictionaryComboFrame->SetSorted(sorted); }

int TListDictionaryFilterWnd::GetItemIndex() const { return DictionaryComboFrame->GetItemIndex(); }

void TListDictionaryFilterWnd::SetItemIndex(int index) { DictionaryComboFrame->SetItemIndex(index); }

void TListDictionaryFilterWnd::ReloadDictionary()
{
  DictionaryComboFrame->SetKeyColumn(FKeyColumn);
  DictionaryComboFrame->SetTextColumn(FTextColumn);
  DictionaryComboFrame->SetQueryId(FQueryId);
  // The choice is remembered by key and taken before the load, since a row number may stand for
  // another entry afterwards.
  const std::int32_t key = DictionaryComboFrame->GetSelectedKey();
  DictionaryComboFrame->LoadFromDatabase(0);
  if (IsFilterOn())
    DictionaryComboFrame->SelectByKey(key);
  else
    SetItemIndex(-1);
}

void TListDictionaryFilterWnd::SBCheckClick()
{
  // An empty dictionary has no first entry, so -1 stands in and switching on leaves nothing
  // chosen; with entries and no choice, switching on takes row 0.
  const int first = DictionaryComboFrame->GetItemCount() > 0 ? 0 : -1;
  SetItemIndex(FilterControls::ChoiceAfterSwitch(IsFilterOn(), GetItemIndex(), first));
  DoChange();
}
