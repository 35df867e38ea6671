#include "gui/declarations/JpkXmlConfirmWnd.h"

#include "foundation/FileUtils.h"
#include "xsd/XsdLines.h"

#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TJpkXmlConfirmWnd::TJpkXmlConfirmWnd(QWidget* parent) : TBaseForm(parent)
{
  CreateComponents();
  InitForm();
}

TJpkXmlConfirmWnd::~TJpkXmlConfirmWnd()
{
  DeleteTempFiles();
}

void TJpkXmlConfirmWnd::CreateComponents()
{
  setWindowTitle(QStringLiteral("Jednolity plik kontrolny"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setSizeGripEnabled(true);
  const int dpi = logicalDpiY();
  auto scaled = [dpi](int pixels) { return pixels * dpi / 96; };
  setMinimumSize(scaled(720), scaled(520));
  resize(scaled(946), scaled(562));
  QFont arial8(QStringLiteral("Arial"));
  arial8.setPointSize(8);

  Panel1 = MakeComponent<QWidget>(this, "Panel1");
  Panel1->setMinimumHeight(scaled(46));
  Label1 = MakeComponent<QLabel>(Panel1, "Label1");
  Label1->setFont(arial8);
  Label1->setWordWrap(true);
  Label1->setText(QStringLiteral(
      "Poniżej widoczna jest treść jednolitego pliku kontrolnego wygenerowanego zgodnie z wybranymi ustawieniami "
      "oraz z wybranego zakresu danych. Kliknij przycisk Zatwierdź, aby zapisać  plik jeśli jest prawidłowy, albo "
      "Anuluj jeżeli chcesz wrócić do poprzedniego kroku."));
  auto* top = new QVBoxLayout(Panel1);
  top->setContentsMargins(6, 6, 6, 6);
  top->addWidget(Label1);

  Browser = MakeComponent<QPlainTextEdit>(this, "Browser");
  Browser->setReadOnly(true);
  Browser->setLineWrapMode(QPlainTextEdit::NoWrap);
  Browser->setUndoRedoEnabled(false);
  QFont mono(QStringLiteral("Courier New"));
  mono.setStyleHint(QFont::Monospace);
  Browser->setFont(mono);

  BottomPanel = MakeComponent<QWidget>(this, "BottomPanel");
  BottomPanel->setFixedHeight(scaled(44));
  BConfirm = MakeComponent<QPushButton>(BottomPanel, "BConfirm");
  BConfirm->setText(QStringLiteral("Zatwierdź"));
  BCancel = MakeComponent<QPushButton>(BottomPanel, "BCancel");
  BCancel->setText(QStringLiteral("Anuluj"));
  for (QPushButton* button : {BConfirm, BCancel}) {
    button->setFont(arial8);
    button->setAutoDefault(true);
    button->setMinimumSize(scaled(90), 26);
  }
  auto* bottom = new QHBoxLayout(BottomPanel);
  bottom->setContentsMargins(6, 0, 9, 0);
  bottom->addStretch();
  bottom->addWidget(BConfirm);
  bottom->addWidget(BCancel);

  auto line = [this](const char* name) {
    auto* bevel = MakeComponent<QFrame>(this, name);
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    return bevel;
  };
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(Panel1);
  layout->addWidget(line("Panel1Bevel"));
  layout->addWidget(Browser, 1);
  layout->addWidget(line("BottomPanelBevel"));
  layout->addWidget(BottomPanel);

  setTabOrder(BConfirm, BCancel);
  setTabOrder(BCancel, Browser);
  connect(BConfirm, &QPushButton::clicked, this, [this] { SetModalResult(mrOk); });
  connect(BCancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
}

void TJpkXmlConfirmWnd::keyPressEvent(QKeyEvent* event)
{
  // Enter presses only a focused button (which handles it itself); Escape
  // answers Cancel.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    event->accept();
    return;
  }
  TBaseForm::keyPressEvent(event);
}

void TJpkXmlConfirmWnd::SetURL(const QUrl& url)
{
  FURL = url;
  Browser->clear();
  if (!url.isLocalFile()) return;
  QFile file(url.toLocalFile());
  if (!file.open(QIODevice::ReadOnly)) return;
  Browser->setPlainText(QString::fromUtf8(file.readAll()));
}

QUrl TJpkXmlConfirmWnd::GetURL() const
{
  return FURL;
}

void TJpkXmlConfirmWnd::ShowDocument(const TXsdLines& lines)
{
  DeleteTempFiles();
  if (!FTempFileName.isEmpty()) FLeftOver << FTempFileName;
  FTempFileName.clear();
  const QString path = MakeTempFileName(QString(), 0);
  try {
    lines.SaveToFile(path);
  } catch (...) {
    if (!QFile::remove(path) && QFile::exists(path)) FLeftOver << path;
    throw;
  }
  FTempFileName = path;
  SetURL(QUrl::fromLocalFile(path));
}

void TJpkXmlConfirmWnd::FormClose(TCloseAction& action)
{
  TBaseForm::FormClose(action);
  DeleteTempFiles();
}

void TJpkXmlConfirmWnd::DeleteTempFiles()
{
  QStringList kept;
  for (const QString& path : std::as_const(FLeftOver))
    if (!QFile::remove(path) && QFile::exists(path)) kept << path;
  FLeftOver = kept;
  if (!FTempFileName.isEmpty() && (QFile::remove(FTempFileName) || !QFile::exists(FTempFileName)))
    FTempFileName.clear();
}
