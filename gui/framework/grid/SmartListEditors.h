#pragma once
// The live editor widgets of the editable grid's cells. A cell has one of
// them only while it is being edited; the grid's key handling sees their
// keys first, Tab included, so Tab walks the grid instead of the dialog.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

// An edit box aligned as its column.
class TSmartListEdit : public QLineEdit {
  Q_OBJECT
public:
  explicit TSmartListEdit(QWidget* parent = nullptr);
  Qt::Alignment Alignment() const { return FAlignment; }
  void SetAlignment(Qt::Alignment value);

private:
  Qt::Alignment FAlignment = Qt::AlignLeft;
};

class TSmartListMemo : public QPlainTextEdit {
  Q_OBJECT
public:
  using QPlainTextEdit::QPlainTextEdit;
};

class TSmartListComboBox : public QComboBox {
  Q_OBJECT
public:
  using QComboBox::QComboBox;
};

class TSmartListCheckBox : public QCheckBox {
  Q_OBJECT
public:
  using QCheckBox::QCheckBox;
};
