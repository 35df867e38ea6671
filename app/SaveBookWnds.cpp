#include "app/SaveBookWnds.h"

#include "foundation/GuiTalvero.h"
#include "gui/framework/frames/CharsetFrame.h"
#include "gui/framework/frames/DateFormatFrame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

TSaveCsvBookWnd* SaveCsvBookWnd = nullptr;
TSaveHtmlBookWnd* SaveHtmlBookWnd = nullptr;
TSaveXlsBookWnd* SaveXlsBookWnd = nullptr;

TSaveBookWnd::TSaveBookWnd(QWidget* parent, const char* name, const char* defaultExt)
  : TSaveFileWnd(parent)
{
  setObjectName(QString::fromLatin1(name));
  FDefaultExt = QString::fromLatin1(defaultExt);
  SetFileName(QString());
  OnShellLoaded();
}

void TSaveBookWnd::OnShellLoaded()
{
  TSaveFileWnd::OnShellLoaded();
  FFilter = VRT_LngStrW(objectName().toUpper().toLatin1(), "Filter");
}

TSaveCsvBookWnd::TSaveCsvBookWnd(QWidget* parent)
  : TSaveBookWnd(parent, "SaveCsvBookWnd", "csv")
{
  auto* grid = new QGridLayout();
  grid->setContentsMargins(0, 0, 0, 0);
  LSeparator = MakeComponent<QLabel>(this, "LSeparator");
  RBTabulator = MakeComponent<QRadioButton>(this, "RBTabulator");
  RBSemicolon = MakeComponent<QRadioButton>(this, "RBSemicolon");
  RBComma = MakeComponent<QRadioButton>(this, "RBComma");
  RBOther = MakeComponent<QRadioButton>(this, "RBOther");
  EOther = MakeComponent<QLineEdit>(this, "EOther");
  EOther->setMaxLength(1);
  EOther->setText(QStringLiteral(","));
  EOther->setFixedWidth(EOther->fontMetrics().horizontalAdvance(u'W') * 3);
  RBComma->setChecked(true);
  LDecimalSeparator = MakeComponent<QLabel>(this, "LDecimalSeparator");
  CBDecimalSeparator = MakeComponent<QComboBox>(this, "CBDecimalSeparator");
  CBDecimalSeparator->addItems({QStringLiteral(","), QStringLiteral(".")});
  CBDecimalSeparator->setCurrentIndex(0);
  LDateFormat = MakeComponent<QLabel>(this, "LDateFormat");
  DateFormatFrame = new TDateFormatFrame(this);
  LCharset = MakeComponent<QLabel>(this, "LCharset");
  CharsetFrame = new TCharsetFrame(this);
  CBIncludeHeadingRow = MakeComponent<QCheckBox>(this, "CBIncludeHeadingRow");

  auto* separators = new QHBoxLayout();
  for (QWidget* widget : {static_cast<QWidget*>(RBTabulator), static_cast<QWidget*>(RBSemicolon),
                          static_cast<QWidget*>(RBComma), static_cast<QWidget*>(RBOther),
                          static_cast<QWidget*>(EOther)})
    separators->addWidget(widget);
  separators->addStretch();
  grid->addWidget(LSeparator, 0, 0, 1, 2);
  grid->addLayout(separators, 1, 0, 1, 2);
  grid->addWidget(LDecimalSeparator, 2, 0);
  grid->addWidget(CBDecimalSeparator, 2, 1);
  grid->addWidget(LDateFormat, 3, 0);
  grid->addWidget(DateFormatFrame, 3, 1);
  grid->addWidget(LCharset, 4, 0);
  grid->addWidget(CharsetFrame, 4, 1);
  grid->addWidget(CBIncludeHeadingRow, 5, 0, 1, 2);
  grid->setColumnStretch(1, 1);
  static_cast<QVBoxLayout*>(OptionsArea()->layout())->addLayout(grid);
  connect(RBOther, &QRadioButton::clicked, this, [this] { EOther->setFocus(); });
}

char TSaveCsvBookWnd::GetSeparator() const
{
  if (RBTabulator->isChecked()) return '\t';
  if (RBSemicolon->isChecked()) return ';';
  if (RBComma->isChecked()) return ',';
  if (RBOther->isChecked()) {
    const QString text = EOther->text();
    if (text.isEmpty()) return ',';
    return text.at(0).toLatin1();
  }
  return ',';
}

char TSaveCsvBookWnd::GetDecimalSeparator() const
{
  return CBDecimalSeparator->currentIndex() == 0 ? ',' : '.';
}

QByteArray TSaveCsvBookWnd::GetDateFormat() const
{
  return DateFormatFrame->GetDateFormat();
}

int TSaveCsvBookWnd::GetCharset() const
{
  return CharsetFrame->GetCharset();
}

bool TSaveCsvBookWnd::GetIncludeHeadingRow() const
{
  return CBIncludeHeadingRow->isChecked();
}

TSaveHtmlBookWnd::TSaveHtmlBookWnd(QWidget* parent)
  : TSaveBookWnd(parent, "SaveHtmlBookWnd", "html")
{
}

TSaveXlsBookWnd::TSaveXlsBookWnd(QWidget* parent)
  : TSaveBookWnd(parent, "SaveXlsBookWnd", "xls")
{
}
