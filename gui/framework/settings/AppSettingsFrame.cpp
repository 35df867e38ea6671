#include "gui/framework/settings/AppSettingsFrame.h"

#include "gui/framework/edit/NumberEdit.h"
#include "gui/framework/frames/TDateFrame.h"

#include <QKeyEvent>
#include <QPushButton>

namespace {

// A button of the page that Enter presses: one made the default, or an
// automatic default one while it has the focus.
bool HasDefaultButton(const QWidget* page)
{
  for (const QPushButton* button : page->findChildren<QPushButton*>())
    if (button->isDefault() && button->isVisible()) return true;
  return false;
}

}  // namespace

TAppSettingsFrame::TAppSettingsFrame(QWidget* parent)
  : TBaseForm(parent)
{
  // Shown inside the settings window, not as a window of its own.
  setWindowFlags(Qt::Widget);
  InitForm();
}

bool TAppSettingsFrame::ValidateSettings()
{
  // A typed number or date that reads as none is never saved as 0 or as no
  // date: the page stays open on the field.
  return CheckNumberEdits(this) && CheckDateFrames(this);
}

bool TAppSettingsFrame::ChangedOutsideControls() const
{
  return false;
}

void TAppSettingsFrame::keyPressEvent(QKeyEvent* event)
{
  // As a dialog the page would close itself on Escape and leave the window
  // blank, and swallow Enter: both are the window's.
  const bool plain = event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier;
  const bool escape = event->key() == Qt::Key_Escape;
  const bool enter = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !HasDefaultButton(this);
  if (plain && (escape || enter)) {
    event->ignore();
    return;
  }
  TBaseForm::keyPressEvent(event);
}
