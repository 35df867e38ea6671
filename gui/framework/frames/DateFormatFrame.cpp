/*
 * Fills a combo box from a fixed table of date layouts and keeps the same layouts in FDateFormats
 * in the same order. The answer is taken from that list by item index and not from the item text,
 * because the shown text may be replaced by a translated one.
 */
#include "gui/framework/frames/DateFormatFrame.h"

#include "foundation/BaseForm.h"

#include <QComboBox>
#include <QVBoxLayout>

namespace {

// In item order; the items' own texts come from the language section.
const char* const DateFormats[] = {
  "DD-MM-YYYY", "MM-DD-YYYY", "DD-MM-YY",   "MM-DD-YY",   "YYYY-MM-DD", "YY-MM-DD",
  "DD/MM/YYYY", "MM/DD/YYYY", "DD/MM/YY",   "MM/DD/YY",   "YYYY/MM/DD", "YY/MM/DD",
  "DD.MM.YYYY", "MM.DD.YYYY", "DD.MM.YY",   "MM.DD.YY",   "YYYY.MM.DD", "YY.MM.DD",
  "DDMMYYYY",   "MMDDYYYY",   "DDMMYY",     "MMDDYY",     "YYYYMMDD",   "YYMMDD",
};

} // namespace

TDateFormatFrame::TDateFormatFrame(QWidget* parent)
  : QFrame(parent)
{
  setObjectName(QStringLiteral("DateFormatFrame"));
  CBDateFormat = MakeComponent<QComboBox>(this, "CBDateFormat");
  CBDateFormat->setMaxVisibleItems(18);
  CBDateFormat->setMinimumWidth(114);
  // Both lists grow in step, so item 4 and FDateFormats[4] are both "YYYY-MM-DD". Sorting or
  // inserting items alone would break the match.
  for (const char* format : DateFormats) {
    FDateFormats.append(QByteArray(format));
    CBDateFormat->addItem(QString::fromLatin1(format));
  }
  CBDateFormat->setCurrentIndex(0);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(CBDateFormat);
  setFocusProxy(CBDateFormat);
}

QByteArray TDateFormatFrame::GetDateFormat() const
{
  const int index = CBDateFormat->currentIndex();
  // Taking the front is valid because the constructor has filled the list before anyone can call
  // this.
  return index >= 0 && index < FDateFormats.size() ? FDateFormats[index] : FDateFormats.front();
}
