#pragma once
// TSeqNoTemplatesWnd: the editor of the numbering templates, one per kind of
// document the program numbers itself. It works on a list of its own: the
// settings page loads the settings' templates into it, shows it, and stores
// its list back into the settings when the settings are applied. Cancel
// (Escape, the close box) brings back the list as it was when the window
// was shown, after asking when any kind's template was changed (No, the
// default, keeps the window and the changes). The example is
// the number the next document of the kind issued today would get (a store
// error there passes to the caller).
#include "gui/framework/edit/DiscardAskingForm.h"
#include "foundation/NumberingTemplates.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

class TSeqNoTemplatesWnd : public TAsksBeforeDropping<TBaseForm> {
  Q_OBJECT
public:
  explicit TSeqNoTemplatesWnd(QWidget* parent = nullptr);

  void OnBeforeShellLoad() override {}
  void OnShellLoaded() override {}

  virtual void BackupTemplates();
  virtual void RestoreTemplates();
  virtual void TemplateToControls();
  virtual void ControlsToTemplate();
  virtual void ShowExample();
  virtual void BindTemplates();
  virtual void UpdateControls();
  virtual void LoadTemplates(const TSeqNoTemplates& templates);
  virtual void StoreTemplates(TSeqNoTemplates& templates) const;

  // The working template of the selected kind, or none.
  TSeqNoTemplate* SelectedTemplate() const;

  QGroupBox* GBDocumentType = nullptr;
  QComboBox* CBDocumentType = nullptr;
  QGroupBox* GBTemplate = nullptr;
  QLabel* LPrefix = nullptr;
  QLineEdit* EPrefix = nullptr;
  QLabel* LSuffix = nullptr;
  QLineEdit* ESuffix = nullptr;
  QLabel* LFixedRemark = nullptr;
  QCheckBox* CBLPadding = nullptr;
  QLabel* LMinNumbers = nullptr;
  // The padding edit and its up-down are one control here.
  QSpinBox* ELPadding = nullptr;
  QSpinBox* UDLPadding = nullptr;
  QGroupBox* GBExample = nullptr;
  QLineEdit* EExample = nullptr;
  QPushButton* BOK = nullptr;
  QPushButton* BCancel = nullptr;

protected:
  void FormShow() override;
  // Every kind's template is written as it is typed: the list tells whether
  // anything would be dropped.
  bool WorkChanged() override;
  // Every way out but OK (Anuluj, Escape, the close button) restores the
  // templates.
  void AfterDropAgreed() override { RestoreTemplates(); }

private:
  void CreateComponents();
  void ConnectEvents();
  void CBDocumentTypeSelect();
  void EPrefixChange();
  void CBLPaddingClick();
  void UDLPaddingChanging(int value);
  void BOKClick();
  void BCancelClick();

  TSeqNoTemplates FTemplates;
  TSeqNoTemplates FBackup;
  bool FFilling = false;
};

// The global numbering-templates window; null until made.
TSeqNoTemplatesWnd* SeqNoTemplatesWnd();
void SetSeqNoTemplatesWnd(TSeqNoTemplatesWnd* window);
