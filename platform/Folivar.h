#pragma once
// The document renderer Folivar, built into the program. It reads the
// printout markup (leniently: attributes may follow each other without white
// space, empty elements may be written either way, values may hold line
// breaks), builds a document tree, lays it out in millimetres with unhinted
// font metrics, so that the pages are the same on every device and at every
// resolution, and draws the pages through QPainter on any paint device:
// preview images, printers, PDF writers.
//
// A renderer object is a number from Folivar_CreateObject. The calls that
// take a request answer false when the markup cannot be read or the object
// is unknown; none of them throws. Only InitFolivar throws.
//
// Devices and canvases: hDevice is the QPaintDevice whose sheet the layout
// takes (a printer), hCanvas the QPainter that pages are drawn with. Page
// pictures (bSavePagesToFiles) go into a private folder of the object's own,
// created with owner-only access inside lpPageSaveDir (or inside the
// temporary folder when none is given), and removed with the object.
//
// Layout unit of the node properties: 1/100 mm.
#include <QString>
#include <QtGlobal>

class QPaintDevice;
class QPainter;

using TFolivarObject = quint32;
using TFolivarNode = quint32;

struct PAGEBREAKPARAMS {
  QPainter* hCanvas = nullptr;  // the procedure may set the canvas of the next page
  bool bSavePagesToFiles = false;
  quint32 bPageFileFormat = 0;
  const char* lpPageSaveDir = nullptr;
  TFolivarObject uRendObj = 0;
};

// Called before each page after the first; false stops the drawing.
using TFolivarPageBreakProc = bool (*)(PAGEBREAKPARAMS& params);

struct FOLIVAR {
  const char* lpXMLBuffer = nullptr;
  quint32 nXMLBufferSize = 0;
  QPaintDevice* hDevice = nullptr;
  QPainter* hCanvas = nullptr;
  quint32 uResolution = 0;  // dots per inch
  quint32 uPhysicalWidth = 0;  // pixels
  quint32 uPhysicalHeight = 0;
  bool bCountPages = false;
  quint32 uFirstPage = 0;  // from 1; 0 and 0: all pages
  quint32 uLastPage = 0;
  TFolivarPageBreakProc lpPageBreakProc = nullptr;
  bool bSavePagesToFiles = false;
  const char* lpPageSaveDir = nullptr;
  quint32 bPageFileFormat = 0;  // 2: PNG; any other: BMP
};

// Node types of the document tree.
enum TFolivarNodeType : qint32 {
  ntNone = 0, ntDocument = 1, ntHead = 2, ntTitle = 3, ntStyle = 4, ntPage = 5, ntBody = 6, ntDiv = 7, ntParagraph = 8,
  ntText = 9, ntTextField = 10, ntTable = 11, ntColumns = 12, ntRow = 13, ntCell = 14, ntColumn = 15, ntImage = 16,
  ntRect = 17, ntPageBreak = 18, ntClass = 19, ntTextRun = 20, ntUnknown = 21
};

// Checks what the renderer needs (a GUI application, fonts, a writable
// temporary folder); raises Exception "Cannot initialize <file name>" when
// something is missing.
void InitFolivar(const QString& path);

TFolivarObject Folivar_CreateObject();
void Folivar_FreeObject(TFolivarObject object);
// Reads the markup of the request's buffer; the buffer may go after BuildTree.
bool Folivar_LoadXML(TFolivarObject object, FOLIVAR& request);
bool Folivar_BuildTree(TFolivarObject object, FOLIVAR& request);
// Lays out the pages for hDevice's sheet, or for uResolution and the physical
// size; the page element's own size, when it gives one, wins.
bool Folivar_Paginate(TFolivarObject object, FOLIVAR& request);
bool Folivar_Render(TFolivarObject object, FOLIVAR& request);
bool Folivar_RenderRange(TFolivarObject object, FOLIVAR& request);
// The title, cut to the buffer (size in UTF-16 units, the zero included);
// answers the number of units written.
int Folivar_GetDocTitle(TFolivarObject object, char16_t* buffer, unsigned size);
quint32 Folivar_GetPageCount(TFolivarObject object);
quint32 Folivar_GetSavedPagesFileCount(TFolivarObject object);
bool Folivar_GetSavedPagesFiles(TFolivarObject object, quint32 index, char* buffer, unsigned size);
quint32 Folivar_GetChildNodeCount(TFolivarObject object, TFolivarNode node);
// The child's node number; 0 when there is none at that index.
TFolivarNode Folivar_GetChildNodes(TFolivarObject object, TFolivarNode node, quint32 index);
qint32 Folivar_GetNodeType(TFolivarObject object, TFolivarNode node);
// Negative when the node has no such property.
qint32 Folivar_FindPropertyIndex(TFolivarObject object, TFolivarNode node, const char* name);
qint32 Folivar_GetPropertyCount(TFolivarObject object, TFolivarNode node);
bool Folivar_GetPropertyName(TFolivarObject object, TFolivarNode node, qint32 index, char* buffer, unsigned size);
bool Folivar_GetPropertyValue(TFolivarObject object, TFolivarNode node, qint32 index, char* buffer, unsigned size);
// The width of a text set on one line, and the height of one line at 100 %
// line spacing, in millimetres, as the layout measures them for the font.
double Folivar_TextWidth(const QString& face, double sizePt, bool bold, bool italic, const QString& text);
double Folivar_LineHeight(const QString& face, double sizePt, bool bold, bool italic);
// Extra scale of the drawing (1.0: the page at its size).
void Folivar_SetScale(TFolivarObject object, double scale);
// Forgets the markup, the tree and the pages.
void Folivar_Reset(TFolivarObject object);
