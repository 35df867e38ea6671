#include "foundation/SplashWnd.h"

#include "foundation/BaseForm.h"
#include "foundation/MyApplication.h"
#include "foundation/internal/LangText.h"

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>

TSplashWnd* SplashWnd = nullptr;

TSplashWnd::TSplashWnd(QWidget* parent)
  : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
  setObjectName(QStringLiteral("SplashWnd"));
  CreateComponents();
}

void TSplashWnd::CreateComponents()
{
  Image = MakeComponent<QLabel>(this, "Image");
  const QPixmap picture(QStringLiteral(":/bitmaps/SPLASH"));
  Image->setPixmap(picture);
  Image->setFixedSize(picture.size());
  Image->move(0, 0);
  // The size must be set before the labels are placed, because their geometry is computed from
  // width() and height().
  setFixedSize(picture.size());

  // The texts stand on the picture's lower band.
  Label1 = MakeComponent<QLabel>(this, "Label1");
  Label2 = MakeComponent<QLabel>(this, "Label2");
  const int margin = 16;
  // On a picture 300 high the lines start at 244 and 268, leaving 4 pixels between them and 12
  // below.
  Label1->setGeometry(margin, height() - 56, width() - 2 * margin, 20);
  Label2->setGeometry(margin, height() - 32, width() - 2 * margin, 20);
  Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  for (QLabel* label : {Label1, Label2}) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
  }
  Label1->clear();
  Label2->setText(LangText("SPLASHWND", "VersionInfo", {MyApp()->Copyright(), MyApp()->FileVersion()}));
}

QString TSplashWnd::GetLabel() const
{
  return Label1->text();
}

void TSplashWnd::SetLabel(const QString& text)
{
  Label1->setText(text);
  // repaint draws now, where update would only queue a paint. processEvents then runs waiting
  // handlers, so other code may run before this method returns.
  repaint();
  QCoreApplication::processEvents();
}
