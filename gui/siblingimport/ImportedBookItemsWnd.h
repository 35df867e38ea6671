#pragma once
// TImportedBookItemsWnd: the entries a conversion made, for the user to tick
// those to import. The window changes no entry: the caller sets FItems,
// calls LoadItems, shows the window modally and, after OK, asks
// IsItemChecked of each entry. "Importuj" asks for confirmation and is
// enabled only while a row is ticked. Nothing here throws.
// Escape, its cancel button and the close box ask before they drop what
// was changed in it since it was shown (TAsksBeforeDropping).
#include "foundation/BaseForm.h"
#include "gui/framework/edit/DiscardAskingForm.h"

class QFrame;
class QLabel;
class QPushButton;
class TImportedBookItemsFrame;

namespace Zkdataspace {
class TBookItem;
class TBookItemsList;
}  // namespace Zkdataspace

class TImportedBookItemsWnd : public TAsksBeforeDropping<TBaseForm> {
  Q_OBJECT
public:
  explicit TImportedBookItemsWnd(QWidget* parent = nullptr);

  virtual void FrameMultiCheck();
  virtual void UpdateButtons();
  virtual void FrameValueChanged();
  virtual int GetCheckedCount() const;
  // Shows FItems (none when null), every row unticked.
  virtual void LoadItems();
  // False when no row shows the entry.
  virtual bool IsItemChecked(Zkdataspace::TBookItem* AItem) const;

  void BImportClick();
  void BCancelClick();

  Zkdataspace::TBookItemsList* FItems = nullptr;  // the caller's, not owned

  QFrame* TopPanel = nullptr;
  QLabel* LInfo = nullptr;
  TImportedBookItemsFrame* ImportedBookItemsFrame = nullptr;
  QFrame* BottomPanel = nullptr;
  QPushButton* BImport = nullptr;
  QPushButton* BCancel = nullptr;

protected:
  void FormActivate() override;

private:
  void CreateComponents();
  void ConnectEvents();
};
