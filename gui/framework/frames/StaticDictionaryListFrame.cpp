/*
 * Keeps a combo box and a list of options in step: an item carries a pointer to its option, and an
 * item without one is the empty entry. Reload drops both, puts the empty entry first if there is
 * one, and has the derived FillOptions add the rest through AddOption. Selection by id reads the
 * options back through those pointers.
 */
#include "gui/framework/frames/StaticDictionaryListFrame.h"

#include "foundation/BaseForm.h"

#include <QComboBox>
#include <QVBoxLayout>

// Needed for a QVariant to carry the option pointer as item data.
Q_DECLARE_METATYPE(const TStaticDictionaryListFrame::TOption*)

TStaticDictionaryListFrame::TStaticDictionaryListFrame(QWidget* parent)
  : QFrame(parent)
{
  setObjectName(QStringLiteral("StaticDictionaryListFrame"));
  CBDictionary = MakeComponent<QComboBox>(this, "CBDictionary");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(CBDictionary);
  setFocusPolicy(Qt::NoFocus);
  connect(CBDictionary, &QComboBox::activated, this, &TStaticDictionaryListFrame::CBDictionarySelect);
}

TStaticDictionaryListFrame::~TStaticDictionaryListFrame() = default;

void TStaticDictionaryListFrame::SetEnabled(bool value)
{
  CBDictionary->setEnabled(value);
  setEnabled(value);
}

const TStaticDictionaryListFrame::TOption* TStaticDictionaryListFrame::OptionAt(int index) const
{
  if (index < 0 || index >= CBDictionary->count()) return nullptr;
  // The empty entry is added without data, so this gives null for it.
  return CBDictionary->itemData(index).value<const TOption*>();
}

std::int32_t TStaticDictionaryListFrame::GetSelectedId() const
{
  const TOption* option = OptionAt(CBDictionary->currentIndex());
  return option ? option->Id : 0;
}

void TStaticDictionaryListFrame::SetSelectedId(std::int32_t id)
{
  for (int i = 0; i < CBDictionary->count(); ++i) {
    const TOption* option = OptionAt(i);
    if (option && option->Id == id) {
      CBDictionary->setCurrentIndex(i);
      return;
    }
  }
  // Row 0 is the empty entry because Reload adds it before the options.
  CBDictionary->setCurrentIndex(FHasEmptyEntry && CBDictionary->count() > 0 ? 0 : -1);
}

void TStaticDictionaryListFrame::AddOption(std::int32_t id, const QString& caption)
{
  // The vector holds pointers, so its growth does not move the options that the items point to.
  FOptions.push_back(std::make_unique<TOption>(TOption{id, caption}));
  CBDictionary->addItem(caption, QVariant::fromValue<const TOption*>(FOptions.back().get()));
}

void TStaticDictionaryListFrame::SetEmptyCaption(const QString& text)
{
  FEmptyCaption = text;
  for (int i = 0; i < CBDictionary->count(); ++i)
    if (!OptionAt(i)) {
      CBDictionary->setItemText(i, text);
      return;
    }
}

void TStaticDictionaryListFrame::Reload(bool keepSelection)
{
  struct TGuard {
    bool& Flag;
    // The flag falls on every way out, even if FillOptions throws.
    ~TGuard() { Flag = false; }
  } guard{FReloading};
  FReloading = true;
  const int index = CBDictionary->currentIndex();
  // Items go before the options, so that none is left pointing to a destroyed option.
  CBDictionary->clear();
  FOptions.clear();
  if (FHasEmptyEntry) CBDictionary->addItem(FEmptyCaption);
  FillOptions();
  // Nothing is chosen after a rebuild unless the choice is kept.
  CBDictionary->setCurrentIndex(-1);
  // The row is kept, not the id: with row 3 chosen before, a list of four items chooses its row 3
  // again, whatever option is there, and a list of three chooses nothing.
  if (keepSelection && index < CBDictionary->count()) CBDictionary->setCurrentIndex(index);
}

void TStaticDictionaryListFrame::CBDictionarySelect()
{
  if (OnChange && !FReloading) OnChange(this);
}

void TStaticDictionaryListFrame::focusInEvent(QFocusEvent* event)
{
  QFrame::focusInEvent(event);
  FrameEnter();
}

void TStaticDictionaryListFrame::FrameEnter()
{
  if (isEnabled() && CBDictionary->isEnabled()) CBDictionary->setFocus();
}
