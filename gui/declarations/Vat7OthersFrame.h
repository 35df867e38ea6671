#pragma once
// The page "Inne" of a VAT-7 declaration window: the additional information
// (the articles of the VAT act, further statements), the attachments (the
// refund requests, the VAT-ZD notice and in the older versions the number of
// VAT-ZD attachments) and the signer with the date of filling.
//
// TVat7OthersFrameBase is the one design of every form version: its controls
// are named after the positions the version's layout gives the fields
// (CBFld<n> a box, EFld<n> an edit, UDFld<n> the count's up-down, LFld<n> its
// label "szt.", Fld<n>Frame the date), so the names follow Vat7Layout and are
// never kept in a second table. The version classes only pick the version.
//
// Every change in the frame is written into the declaration's data object at
// once (read, show, notify) and reported through FOnChange; the window then
// refreshes its other pages. The change routine never rewrites the signer
// edit being typed in: the signer's texts are trimmed only when stored
// (ReadValues, StoreSignerInSettings), never in the edit. The VAT-ZD count
// keeps to 1-99, the two digit cells of the printed form.
//
// FDeclaration is not owned; the window assigns it before the first
// ShowValues. Nothing here throws.
#include "declarations/Vat7Layout.h"

#include <QFrame>

#include <functional>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class TTDateFrame;

namespace Zkdataspace {
class TVat7Declaration;
}

class TVat7OthersFrameBase : public QFrame {
  Q_OBJECT
public:
  using TFrameEvent = std::function<void(QFrame* sender)>;

  // The VAT-ZD count's range on the form.
  static constexpr int MinVatZdCount = 1;
  static constexpr int MaxVatZdCount = 99;

  Zkdataspace::TVat7Version Version() const { return FVersion; }

  // The count controls enabled exactly when the VAT-ZD box is ticked (the
  // versions with a count).
  virtual void UpdateControls();
  // The change routine: unless the frame is writing its controls, reads them
  // back, shows the values again, tells FOnChange and applies UpdateControls.
  virtual void ValuesChanged();
  // The declaration's data into the controls; no change is reported. A
  // signer edit whose trimmed text already holds the stored value keeps its
  // text (and its caret).
  virtual void ShowValues();
  // The controls into the declaration's data: the signer's texts trimmed,
  // the cleared date as the zero date.
  virtual void ReadValues();
  // The signer's trimmed texts into the settings (version 18 the e-mail too).
  virtual void StoreSignerInSettings();

  // The control of the field (null when the version lacks it).
  QCheckBox* Box(Zkdataspace::TVat7Field field) const;
  QLineEdit* Edit(Zkdataspace::TVat7Field field) const;

  QSpinBox* UDCount = nullptr;      // UDFld<n>; null in version 18
  QLineEdit* ECount = nullptr;      // EFld<n>, the up-down's read-only edit
  QLabel* LCount = nullptr;         // LFld<n> "szt."
  TTDateFrame* DateFrame = nullptr; // Fld<n>Frame

  Zkdataspace::TVat7Declaration* FDeclaration = nullptr;
  bool FUpdating = false;
  TFrameEvent FOnChange;

protected:
  TVat7OthersFrameBase(Zkdataspace::TVat7Version version, QWidget* parent);
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  struct TBoxRow {
    Zkdataspace::TVat7Field Field;
    QCheckBox* Box;
  };
  struct TEditRow {
    Zkdataspace::TVat7Field Field;
    QLineEdit* Edit;
  };

  void CreateComponents();
  void ConnectEvents();
  QCheckBox* AddBox(Zkdataspace::TVat7Field field, const QString& caption);
  QLineEdit* AddEdit(Zkdataspace::TVat7Field field);
  bool HasCount() const;

  Zkdataspace::TVat7Version FVersion;
  std::vector<TBoxRow> FBoxes;
  std::vector<TEditRow> FEdits;
};

class TVat7OthersFrame : public TVat7OthersFrameBase {
  Q_OBJECT
public:
  explicit TVat7OthersFrame(QWidget* parent = nullptr);
};

class TVat7_v15OthersFrame : public TVat7OthersFrameBase {
  Q_OBJECT
public:
  explicit TVat7_v15OthersFrame(QWidget* parent = nullptr);
};

class TVat7_v16OthersFrame : public TVat7OthersFrameBase {
  Q_OBJECT
public:
  explicit TVat7_v16OthersFrame(QWidget* parent = nullptr);
};

class TVat7_v17OthersFrame : public TVat7OthersFrameBase {
  Q_OBJECT
public:
  explicit TVat7_v17OthersFrame(QWidget* parent = nullptr);
};

class TVat7_v18OthersFrame : public TVat7OthersFrameBase {
  Q_OBJECT
public:
  explicit TVat7_v18OthersFrame(QWidget* parent = nullptr);
};

// The others frame of the version, named after its class without the "T".
TVat7OthersFrameBase* MakeVat7OthersFrame(Zkdataspace::TVat7Version version, QWidget* parent);
