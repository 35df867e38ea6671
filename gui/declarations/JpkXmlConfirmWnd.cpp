#include "gui/declarations/JpkXmlConfirmWnd.h"

#include "foundation/FileUtils.h"
#include "xsd/XsdLines.h"

#include <QAbstractListModel>
#include <QFile>
#include <QListView>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The lines of a file's bytes, decoded as UTF-8 only when a row is painted,
// so a document of many megabytes is shown at once.
class TFileLinesModel : public QAbstractListModel {
public:
  using QAbstractListModel::QAbstractListModel;

  // `starts` gives where each line begins; both are shared, not copied.
  void SetLines(QByteArray bytes, QList<qsizetype> starts)
  {
    beginResetModel();
    FBytes = std::move(bytes);
    FStarts = std::move(starts);
    endResetModel();
  }

  void SetBytes(QByteArray bytes)
  {
    QList<qsizetype> starts;
    qsizetype start = 0;
    while (start < bytes.size()) {
      starts.push_back(start);
      const qsizetype end = bytes.indexOf('\n', start);
      if (end < 0) break;
      start = end + 1;
    }
    SetLines(std::move(bytes), std::move(starts));
  }

  QString Line(int row) const
  {
    const qsizetype start = FStarts[row];
    const qsizetype next = row + 1 < FStarts.size() ? FStarts[row + 1] : FBytes.size();
    QByteArrayView line(FBytes.constData() + start, next - start);
    while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
    return QString::fromUtf8(line);
  }

  int rowCount(const QModelIndex& parent = {}) const override
  {
    return parent.isValid() ? 0 : int(FStarts.size());
  }

  QVariant data(const QModelIndex& index, int role) const override
  {
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    return Line(index.row());
  }

private:
  QByteArray FBytes;
  QList<qsizetype> FStarts;
};

} // namespace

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
  resize(946, 562);  // the design size; the form scales it to the screen's dpi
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

  Browser = MakeComponent<QListView>(this, "Browser");
  Browser->setModel(new TFileLinesModel(Browser));
  Browser->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Browser->setSelectionMode(QAbstractItemView::ExtendedSelection);
  Browser->setUniformItemSizes(true);
  Browser->setTextElideMode(Qt::ElideNone);
  QFont mono(QStringLiteral("Courier New"));
  mono.setStyleHint(QFont::Monospace);
  Browser->setFont(mono);
  // The document keeps a readable room when the window is made smaller. It
  // is the view's minimum, not the window's: a window minimum in the
  // screen's pixels would hold the design size above it and be scaled again.
  Browser->setMinimumSize(scaled(700), scaled(400));

  BottomPanel = MakeComponent<QWidget>(this, "BottomPanel");
  BottomPanel->setFixedHeight(scaled(44));
  BConfirm = MakeComponent<QPushButton>(BottomPanel, "BConfirm");
  BConfirm->setText(QStringLiteral("Zatwierdź"));
  BCancel = MakeComponent<QPushButton>(BottomPanel, "BCancel");
  BCancel->setText(QStringLiteral("Anuluj"));
  for (QPushButton* button : {BConfirm, BCancel}) {
    button->setFont(arial8);
    button->setAutoDefault(true);
    button->setMinimumSize(scaled(90), scaled(26));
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
  // The window opens on its first control in the tab order, so Return
  // confirms the file the user has just looked at, as the text above says.
  BConfirm->setFocus();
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
  QFile file(url.toLocalFile());
  static_cast<TFileLinesModel*>(Browser->model())
      ->SetBytes(url.isLocalFile() && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
}

QString TJpkXmlConfirmWnd::ShownText() const
{
  const auto* model = static_cast<const TFileLinesModel*>(Browser->model());
  QStringList lines;
  for (int row = 0; row < model->rowCount(); ++row) lines << model->Line(row);
  return lines.join(QLatin1Char('\n'));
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
  // The file now holds exactly the lines' bytes: they are shown as they are
  // in memory (shared, not copied) instead of being read back from the file.
  FURL = QUrl::fromLocalFile(path);
  static_cast<TFileLinesModel*>(Browser->model())->SetLines(lines.Text(), lines.Starts());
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
