#pragma once
// TPrintReportFormatWnd: the font and page margins of a list printout. The
// values live in the controls: the font list (the screen's fonts) and the
// up-downs (size 1 to 20 points, margins 0 to 100 mm). A font the screen
// does not list under its name (the printouts' "Arial", which the renderer
// serves by its metric twin) is shown by name and kept, so OK never stores
// an empty name. "Domyślne" shows the fixed defaults of the list-report
// format; only the caller stores anything, after OK. One instance,
// PrintReportFormatWnd. Section [PRINTREPORTFORMATWND]. Nothing here throws.
#include "foundation/BaseForm.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

class TPrintReportFormatWnd : public TBaseForm {
  Q_OBJECT
public:
  explicit TPrintReportFormatWnd(QWidget* parent = nullptr);

  virtual void SetFontName(const QString& name);
  virtual QString GetFontName() const;
  virtual void SetFontSize(int size);
  virtual int GetFontSize() const;
  virtual int GetMarginLeft() const;
  virtual void SetMarginLeft(int value);
  virtual int GetMarginRight() const;
  virtual void SetMarginRight(int value);
  virtual int GetMarginTop() const;
  virtual void SetMarginTop(int value);
  virtual int GetMarginBottom() const;
  virtual void SetMarginBottom(int value);
  virtual void ResetToDefaults();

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
