#pragma once
// TPrintReportFormatWnd: the font and page margins of a list printout. The
// values live in the controls: the font list (the screen's fonts) and the
// up-downs (size 1 to 20 points, margins 0 to 100 mm). A font the screen
// does not list under its name (the printouts' "Arial", which the renderer
// serves by its metric twin) is shown by name and kept, so OK never stores
// an empty name. "Domyślne" shows the fixed defaults of the list-report
// format; only the caller stores anything, after OK; Cancel asks before it
// drops changed values (TAsksBeforeDropping). One instance,
// PrintReportFormatWnd. Section [PRINTREPORTFORMATWND]. Nothing here throws.
#include "gui/framework/edit/DiscardAskingForm.h"
#include "gui/framework/lists/ListOutputWindows.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

class TPrintReportFormatWnd : public TAsksBeforeDropping<TBaseForm>, public TReportFormatWnd {
  Q_OBJECT
public:
  explicit TPrintReportFormatWnd(QWidget* parent = nullptr);

  void SetFontName(const QString& name) override;
  QString GetFontName() const override;
  void SetFontSize(int size) override;
  int GetFontSize() const override;
  int GetMarginLeft() const override;
  void SetMarginLeft(int value) override;
  int GetMarginRight() const override;
  void SetMarginRight(int value) override;
  int GetMarginTop() const override;
  void SetMarginTop(int value) override;
  int GetMarginBottom() const override;
  void SetMarginBottom(int value) override;
  virtual void ResetToDefaults();
  TBaseForm& OptionsForm() override { return *this; }

  QLabel* LFontName = nullptr;
  QComboBox* CBFonts = nullptr;
  QLabel* LFontSize = nullptr;
  QSpinBox* UDFontSize = nullptr;
  QLineEdit* EFontSize = nullptr;
  QLabel* LPageMargins = nullptr;
  QLabel* LMarginLeft = nullptr;
  QSpinBox* UDMarginLeft = nullptr;
  QLineEdit* EMarginLeft = nullptr;
  QLabel* LMarginTop = nullptr;
  QSpinBox* UDMarginTop = nullptr;
  QLineEdit* EMarginTop = nullptr;
  QLabel* LMarginRight = nullptr;
  QSpinBox* UDMarginRight = nullptr;
  QLineEdit* EMarginRight = nullptr;
  QLabel* LMarginBottom = nullptr;
  QSpinBox* UDMarginBottom = nullptr;
  QLineEdit* EMarginBottom = nullptr;
  QPushButton* BDefault = nullptr;
  QPushButton* BOK = nullptr;
  QPushButton* BCancel = nullptr;

private:
  void CreateComponents();
  void ConnectEvents();
  QSpinBox* MakeUpDown(const char* name, const char* editName, int high, QLineEdit*& edit);
};

extern TPrintReportFormatWnd* PrintReportFormatWnd;
