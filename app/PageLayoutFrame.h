#pragma once
// TPageLayoutFrame: the font, its size and the four margins of one
// printout's page layout. It edits FLayout (not owned; the settings page sets
// it before loading and storing): LoadControls shows it, ControlsToLayout
// writes the controls back. "Domyślne" shows the defaults of the layout's
// kind without touching FLayout. The font list holds the fonts installed on
// the system; a layout font that is not among them stays as it is. Each size
// and margin is an up-down control that keeps its value within its bounds.
// Nothing here throws.
#include <QFrame>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TPageLayoutParams;

class TPageLayoutFrame : public QFrame {
  Q_OBJECT
public:
  explicit TPageLayoutFrame(QWidget* parent = nullptr);

  virtual void LayoutToControls(const TPageLayoutParams& layout);
  virtual void LoadControls();
  virtual bool ControlsToLayout();

  void BResetClick();

  QLabel* LFontName = nullptr;
  QComboBox* CBFontName = nullptr;
  QLabel* LFontSize = nullptr;
  QSpinBox* UDFontSize = nullptr;
  QLineEdit* EFontSize = nullptr;
  QLabel* LMargins = nullptr;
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
  QPushButton* BReset = nullptr;

  TPageLayoutParams* FLayout = nullptr;
};
