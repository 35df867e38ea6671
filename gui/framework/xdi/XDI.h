#pragma once
// TXDI: the window manager, deciding how the program's list windows appear.
// In mode 0 (the simple view) every list window opens as a separate modal
// window; closing it only hides it, and the next ShowForm shows the same
// window again, translated and queried anew. In mode 1 (the advanced view)
// every list window opens as a child of the main window's MDI area and gets
// an entry in the main window's View menu that brings it to the front;
// closing it destroys it and its entry.
//
// One instance serves the program (GetXDI). The main window gives it the
// View menu and the MDI area. List windows are opened only through ShowForm,
// which creates a window of the given class into the caller's variable on
// first use. A mode switch destroys every window the manager created, with
// no close query, between the OnBeforeXDIChange and OnXDIChanged hooks of
// every window; each comes back the next time it is opened.
//
// Modal runs go through the modal-run service, so tests never block. The
// manager reports nothing itself: an error while a window is created,
// translated, queried or shown passes to the caller, and the window stays
// registered.
#include <QMdiArea>
#include <QMenu>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class TObjectListBaseWnd;

class TXDI {
public:
  // Makes a new window of a list window class.
  using TFormClass = std::function<TObjectListBaseWnd*()>;
  using TFormEvent = std::function<void(TObjectListBaseWnd* form, int tag)>;

  struct TFormData {
    TObjectListBaseWnd* Form = nullptr;  // not owned
    QAction* MenuItem = nullptr;         // its View-menu entry, or null
    TObjectListBaseWnd** FormVar = nullptr;  // the caller's variable, cleared when the window goes
  };

  TXDI();
  TXDI(const TXDI&) = delete;
  TXDI& operator=(const TXDI&) = delete;

  virtual void SetMode(int mode);
  virtual TFormData* FindFormData(const TObjectListBaseWnd* form) const;
  virtual void WindowMenuItemClick(QAction* sender);
  virtual void AddWindowMenuItem(TFormData* data);
  // Deletes the records; the windows and entries belong to others by then.
  virtual ~TXDI();
  virtual void ShowForm(const TFormClass& formClass, TObjectListBaseWnd** formVar, int tag);
  virtual void RefreshWindows();
  virtual void SetWindowCaption(const TObjectListBaseWnd* form, const QString& caption);
  virtual void RemoveForm(const TObjectListBaseWnd* form);
  // Closes every managed window, walking the records as they were at the
  // call once; false as soon as one refuses to close (it and the later ones
  // stay open).
  virtual bool CloseAll();
  // A managed window that is being destroyed: its entry, record and the
  // caller's variable go with it in either mode.
  void FormDestroyed(const TObjectListBaseWnd* form);

  // Given by the main window.
  void SetWindowMenu(QMenu* menu);
  void SetMdiArea(QMdiArea* area);
  QMdiArea* MdiArea() const;

  bool IsHeaderFilterMode(int mode) const { return InModes(FHeaderFilterModes, mode); }
  bool IsSidePanelMode(int mode) const { return InModes(FSidePanelModes, mode); }
  int FormCount() const { return static_cast<int>(FForms.size()); }

  std::int32_t FMode = 0;
  std::vector<std::unique_ptr<TFormData>> FForms;
  QPointer<QMenu> FWindowMenu;
  TFormEvent FOnFormCreated;
  TFormEvent FOnQueryExecuted;
  TFormEvent FOnQueryShown;
  std::uint8_t FHeaderFilterModes = 1u << 1;
  std::uint8_t FSidePanelModes = 1u << 0;
  bool FInitialized = false;

private:
  static bool InModes(std::uint8_t modes, int mode) { return (mode == 0 || mode == 1) && (modes & (1u << mode)) != 0; }
  // Puts a new window into the MDI area, fitted and centred in its client area.
  void FitIntoFrame(TObjectListBaseWnd* form);
  void DropRecord(const TFormData* data);

  QPointer<QMdiArea> FMdiArea;
};

TXDI& GetXDI();

// The class argument of ShowForm for a list window class.
template <class TWnd>
TXDI::TFormClass FormClassOf()
{
  return [] { return new TWnd(); };
}
