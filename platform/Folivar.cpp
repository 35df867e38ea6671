#include "platform/Folivar.h"

#include "platform/Exception.h"
#include "platform/ModuleChecks.h"
#include "platform/internal/FolivarDocument.h"

#include <QDir>
#include <QFileInfo>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>
#include <map>
#include <memory>

namespace {

struct TRenderer {
  Folivar::TDocument Doc;
  bool Loaded = false;
  bool Built = false;
  double Scale = 1.0;
  std::unique_ptr<QTemporaryDir> PageDir;  // private: owner-only, removed with the object
  QStringList SavedFiles;
};

struct TRegistry {
  std::map<TFolivarObject, std::unique_ptr<TRenderer>> Objects;
  TFolivarObject Next = 1;
};

TRegistry& Registry()
{
  static TRegistry registry;
  return registry;
}

TRenderer* Find(TFolivarObject object)
{
  auto& objects = Registry().Objects;
  const auto it = objects.find(object);
  return it == objects.end() ? nullptr : it->second.get();
}

const Folivar::TNode* FindNode(TFolivarObject object, TFolivarNode node)
{
  const TRenderer* r = Find(object);
  return r && r->Built && r->Doc.HasNode(node) ? &r->Doc.Node(node) : nullptr;
}

bool CopyOut(const QByteArray& value, char* buffer, unsigned size)
{
  if (!buffer || size == 0)
    return false;
  const qsizetype n = std::min<qsizetype>(value.size(), qsizetype(size) - 1);
  std::copy_n(value.constData(), n, buffer);
  buffer[n] = '\0';
  return true;
}

// Device pixels to the millimetre of the canvas.
double PixelsPerMm(const TRenderer& r, QPainter& canvas, const FOLIVAR& request)
{
  if (request.uResolution > 0)
    return request.uResolution / 25.4 * r.Scale;
  QPaintDevice* device = canvas.device();
  if (!device)
    return 96 / 25.4 * r.Scale;
  if (device->devType() == QInternal::Image || device->devType() == QInternal::Pixmap)
    return device->width() / r.Doc.PageWidth() * r.Scale;
  return device->logicalDpiX() / 25.4 * r.Scale;
}

bool SavePage(TRenderer& r, int page, const FOLIVAR& request)
{
  if (!r.PageDir) {
    QString base = request.lpPageSaveDir ? QString::fromLocal8Bit(request.lpPageSaveDir) : QString();
    if (base.isEmpty() || !QFileInfo(base).isDir())
      base = QDir::tempPath();
    r.PageDir = std::make_unique<QTemporaryDir>(base + QStringLiteral("/folivar-XXXXXX"));
    if (!r.PageDir->isValid()) {
      r.PageDir.reset();
      return false;
    }
  }
  const double dpi = request.uResolution > 0 ? request.uResolution : 150;
  const double k = dpi / 25.4;
  QImage image(qMax(1, qRound(r.Doc.PageWidth() * k)), qMax(1, qRound(r.Doc.PageHeight() * k)), QImage::Format_RGB32);
  image.setDotsPerMeterX(qRound(dpi / 0.0254));
  image.setDotsPerMeterY(qRound(dpi / 0.0254));
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    r.Doc.DrawPage(painter, page, k);
  }
  const bool png = request.bPageFileFormat == 2;
  const QString path = r.PageDir->filePath(QStringLiteral("page%1.%2").arg(r.SavedFiles.size() + 1).arg(png ? "png" : "bmp"));
  if (!image.save(path, png ? "PNG" : "BMP"))
    return false;
  r.SavedFiles << path;
  return true;
}

bool RenderPages(TFolivarObject object, FOLIVAR& request, quint32 first, quint32 last)
{
  TRenderer* r = Find(object);
  if (!r || !r->Built || r->Doc.PageCount() == 0)
    return false;
  const quint32 count = quint32(r->Doc.PageCount());
  if (first == 0 && last == 0) {
    first = 1;
    last = count;
  }
  first = std::max(first, 1u);
  last = std::min(last, count);
  if (first > last)
    return false;
  QPainter* canvas = request.hCanvas;
  for (quint32 page = first; page <= last; ++page) {
    if (page > first && request.lpPageBreakProc) {
      PAGEBREAKPARAMS params;
      params.hCanvas = canvas;
      params.bSavePagesToFiles = request.bSavePagesToFiles;
      params.bPageFileFormat = request.bPageFileFormat;
      params.lpPageSaveDir = request.lpPageSaveDir;
      params.uRendObj = object;
      if (!request.lpPageBreakProc(params))
        return true;
      canvas = params.hCanvas;
    }
    if (canvas && canvas->isActive())
      r->Doc.DrawPage(*canvas, int(page - 1), PixelsPerMm(*r, *canvas, request));
    if (request.bSavePagesToFiles && !SavePage(*r, int(page - 1), request))
      return false;
  }
  return true;
}

}  // namespace

void InitFolivar(const QString& path)
{
  const QString file = path.isEmpty() ? QStringLiteral("folivar.dll") : QFileInfo(path).fileName();
  if (!Platform::HasGuiApplication() || !Platform::HasFonts() || !Platform::HasWritableTempFolder())
    throw Exception(QStringLiteral("Cannot initialize ") + file);
}

TFolivarObject Folivar_CreateObject()
{
  TRegistry& registry = Registry();
  const TFolivarObject object = registry.Next++;
  registry.Objects.emplace(object, std::make_unique<TRenderer>());
  return object;
}

void Folivar_FreeObject(TFolivarObject object) { Registry().Objects.erase(object); }

bool Folivar_LoadXML(TFolivarObject object, FOLIVAR& request)
{
  TRenderer* r = Find(object);
  if (!r || (!request.lpXMLBuffer && request.nXMLBufferSize > 0))
    return false;
  r->Built = false;
  // Read in place: the reader copies what it keeps.
  r->Loaded = r->Doc.Parse(QByteArray::fromRawData(request.lpXMLBuffer, qsizetype(request.nXMLBufferSize)));
  return r->Loaded;
}

bool Folivar_BuildTree(TFolivarObject object, FOLIVAR&)
{
  TRenderer* r = Find(object);
  if (!r || !r->Loaded || !r->Doc.HasTree())
    return false;
  r->Built = true;
  return true;
}

bool Folivar_Paginate(TFolivarObject object, FOLIVAR& request)
{
  TRenderer* r = Find(object);
  if (!r || !r->Built)
    return false;
  double width = 210;
  double height = 297;
  if (auto* paged = dynamic_cast<QPagedPaintDevice*>(request.hDevice)) {
    const QRectF sheet = paged->pageLayout().fullRect(QPageLayout::Millimeter);
    width = sheet.width();
    height = sheet.height();
  } else if (request.hDevice) {
    width = request.hDevice->widthMM();
    height = request.hDevice->heightMM();
  } else if (request.uResolution > 0 && request.uPhysicalWidth > 0 && request.uPhysicalHeight > 0) {
    width = request.uPhysicalWidth * 25.4 / request.uResolution;
    height = request.uPhysicalHeight * 25.4 / request.uResolution;
  }
  return r->Doc.Paginate(width, height);
}

bool Folivar_Render(TFolivarObject object, FOLIVAR& request) { return RenderPages(object, request, 0, 0); }

bool Folivar_RenderRange(TFolivarObject object, FOLIVAR& request)
{
  return RenderPages(object, request, request.uFirstPage, request.uLastPage);
}

int Folivar_GetDocTitle(TFolivarObject object, char16_t* buffer, unsigned size)
{
  const TRenderer* r = Find(object);
  if (!r || !buffer || size == 0)
    return 0;
  const QString title = r->Built ? r->Doc.Title() : QString();
  qsizetype n = std::min<qsizetype>(title.size(), qsizetype(size) - 1);
  if (n > 0 && n < title.size() && title.at(n - 1).isHighSurrogate())
    --n;
  std::copy_n(reinterpret_cast<const char16_t*>(title.utf16()), n, buffer);
  buffer[n] = 0;
  return int(n);
}

quint32 Folivar_GetPageCount(TFolivarObject object)
{
  const TRenderer* r = Find(object);
  return r && r->Built ? quint32(r->Doc.PageCount()) : 0;
}

quint32 Folivar_GetSavedPagesFileCount(TFolivarObject object)
{
  const TRenderer* r = Find(object);
  return r ? quint32(r->SavedFiles.size()) : 0;
}

bool Folivar_GetSavedPagesFiles(TFolivarObject object, quint32 index, char* buffer, unsigned size)
{
  const TRenderer* r = Find(object);
  if (!r || index >= quint32(r->SavedFiles.size()))
    return false;
  return CopyOut(r->SavedFiles[qsizetype(index)].toLocal8Bit(), buffer, size);
}

quint32 Folivar_GetChildNodeCount(TFolivarObject object, TFolivarNode node)
{
  const Folivar::TNode* n = FindNode(object, node);
  return n ? quint32(n->Children.size()) : 0;
}

TFolivarNode Folivar_GetChildNodes(TFolivarObject object, TFolivarNode node, quint32 index)
{
  const Folivar::TNode* n = FindNode(object, node);
  return n && index < n->Children.size() ? n->Children[index] : 0;
}

qint32 Folivar_GetNodeType(TFolivarObject object, TFolivarNode node)
{
  const Folivar::TNode* n = FindNode(object, node);
  return n ? n->Type : ntNone;
}

qint32 Folivar_FindPropertyIndex(TFolivarObject object, TFolivarNode node, const char* name)
{
  const Folivar::TNode* n = FindNode(object, node);
  return n && name ? n->PropertyIndex(QByteArray(name)) : -1;
}

qint32 Folivar_GetPropertyCount(TFolivarObject object, TFolivarNode node)
{
  const Folivar::TNode* n = FindNode(object, node);
  return n ? n->PropertyCount() : 0;
}

bool Folivar_GetPropertyName(TFolivarObject object, TFolivarNode node, qint32 index, char* buffer, unsigned size)
{
  const Folivar::TNode* n = FindNode(object, node);
  if (!n || index < 0 || index >= n->PropertyCount())
    return false;
  return CopyOut(n->PropertyName(index), buffer, size);
}

bool Folivar_GetPropertyValue(TFolivarObject object, TFolivarNode node, qint32 index, char* buffer, unsigned size)
{
  const Folivar::TNode* n = FindNode(object, node);
  if (!n || index < 0 || index >= n->PropertyCount())
    return false;
  return CopyOut(n->PropertyValue(index), buffer, size);
}

namespace {

// The fonts of the measuring calls, kept for the run like a document's own.
Folivar::TDocument& MeasuringFonts()
{
  static Folivar::TDocument fonts;
  return fonts;
}

}  // namespace

double Folivar_TextWidth(const QString& face, double sizePt, bool bold, bool italic, const QString& text)
{
  Folivar::TDocument& fonts = MeasuringFonts();
  return fonts.FontAt(fonts.FontIndex(face, sizePt, bold, italic, false)).Width(text);
}

double Folivar_LineHeight(const QString& face, double sizePt, bool bold, bool italic)
{
  Folivar::TDocument& fonts = MeasuringFonts();
  return fonts.FontAt(fonts.FontIndex(face, sizePt, bold, italic, false)).Height;
}

void Folivar_SetScale(TFolivarObject object, double scale)
{
  if (TRenderer* r = Find(object); r && scale > 0.01 && scale < 100)
    r->Scale = scale;
}

void Folivar_Reset(TFolivarObject object)
{
  if (auto it = Registry().Objects.find(object); it != Registry().Objects.end())
    it->second = std::make_unique<TRenderer>();
}
