#pragma once
// TDateFormatFrame: a choice among the 24 date layouts of CSV files. The
// items show the layouts with the Polish year letters (section
// [DATEFORMATFRAME]); GetDateFormat answers the layout as the format text
// the CSV writers and the date formatter read ("DD-MM-YYYY", with Y for
// the year). Nothing here throws.
#include <QByteArray>
#include <QFrame>
#include <QList>

class QComboBox;

class TDateFormatFrame : public QFrame {
  Q_OBJECT
public:
  explicit TDateFormatFrame(QWidget* parent = nullptr);

  // The format of the chosen item; the first layout when none is chosen.
  virtual QByteArray GetDateFormat() const;

  QComboBox* CBDateFormat = nullptr;

private:
  QList<QByteArray> FDateFormats;
};
