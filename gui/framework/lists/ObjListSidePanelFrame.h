#pragma once
// TObjListSidePanelFrame: the narrow strip along the left side of a list
// window's content. It paints one silver bar beside each of the window's
// areas: the filter panel (with a filter sign), the result list (with a
// column of small white squares) and the search panel (with a search sign),
// each bar following its area's top and height and shown only while the
// area is shown. The three areas are set by the owning list window (not
// owned) and share the side panel's parent.
#include <QFrame>

#include <vector>

class QLabel;
class QPainter;

class TObjListSidePanelFrame : public QFrame {
  Q_OBJECT
public:
  explicit TObjListSidePanelFrame(QWidget* parent = nullptr);

  virtual void PaintBar(QPainter& canvas, int width, int height);
  // Lays the bars out and shows those whose area is shown.
  virtual void UpdateBars();
  // Lays the bars out beside their areas; nothing without a result frame.
  void FrameResize();
  // The tops of the white squares a result bar of the height shows.
  static std::vector<int> ResultBarSquares(int height);

  QWidget* FilterBar = nullptr;
  QWidget* ResultBar = nullptr;
  QWidget* SearchBar = nullptr;
  QLabel* FilterImage = nullptr;
  QLabel* SearchImage = nullptr;

  QWidget* FSearchPanel = nullptr;
  QWidget* FFiltersPanel = nullptr;
  QWidget* FResultFrame = nullptr;

protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void CreateComponents();
  // The area's top in this panel's coordinates.
  int TopOf(const QWidget* area) const;
  void FilterBarPaint();
  void ResultBarPaint();
  void SearchBarPaint();
};
