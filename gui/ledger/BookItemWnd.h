#pragma once
// TBookItemWnd: the modal editor of one ledger entry, made once at start-up
// and reused for every entry. It edits the entry in place (the entry that
// sits in the month's list) and keeps a full copy of it (customer and VAT
// record included) to put back when the window closes any way but Save.
//
// Contract with the caller: SetItem, LoadItem(true), show modally (RunModal
// or RunBookItem). OK means the entry holds the edited values and passed the
// checks (or the user accepted the warnings); any other result means the
// entry holds its values from before. An entry whose month is not open is
// shown read-only: Save is disabled and the checks refuse it.
#include "foundation/BaseForm.h"

#include <memory>

namespace Zkdataspace {
class TBookItem;
}  // namespace Zkdataspace

class TBookItemWnd : public TBaseForm {
  Q_OBJECT
public:
  explicit TBookItemWnd(QWidget* parent = nullptr);
  ~TBookItemWnd() override;

  // The entry edited (not owned); set before LoadItem.
  void SetItem(Zkdataspace::TBookItem* item);
  Zkdataspace::TBookItem* Item() const { return FItem; }
  // Shows the entry; with keepCopy also takes the copy put back on Cancel.
  virtual void LoadItem(bool keepCopy);
  // The entry's month is not open.
  bool ReadOnly() const { return FReadOnly; }

protected:
  Zkdataspace::TBookItem* FItem = nullptr;  // not owned
  std::unique_ptr<Zkdataspace::TBookItem> FSavedItem;
  bool FReadOnly = false;
  bool FUpdating = false;
};

// Sets the entry, loads it with a copy for Cancel and shows the editor
// modally; true when it closed with OK.
bool RunBookItem(TBookItemWnd& window, Zkdataspace::TBookItem& item);
