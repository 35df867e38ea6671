#pragma once
// The one call a window makes after it committed a change to the store: the
// company's data file is written back whole, through the writer the
// application installs at start-up (FrameworkHooks().SaveDataFile: it knows
// the active company's file). Without a writer nothing is written, which is
// the case only in tools and tests.
//
// A write that fails leaves the change in the store: the user is told at
// once, in the language texts (GENERAL "DataFileNotWritten"), with the
// reason (foundation/ErrorTexts.h), and goes on working; later writes and
// the program's end try again. The window's own work goes on as after a
// write that succeeded; only success is never announced for it.
//
// A writer that must not write the data file at all (another running copy
// of the program uses it) raises EDataFileKeptAside, whose message tells the
// whole of it: why, and where the changes were put instead, or that they
// could be put nowhere. That message is shown as it stands, without the
// generic one's word about later writes, whenever the writer says it is new
// (not ToldBefore): the writer keeps what was told, for every window alike.
#include "platform/Exception.h"

class EDataFileKeptAside : public EFileError {
public:
  explicit EDataFileKeptAside(const QString& message, bool toldBefore = false)
    : EFileError(message), FToldBefore(toldBefore)
  {
  }
  // The last save that went aside ended the same way (the same reason, the
  // same file aside, or again nowhere) and was told: it is not shown again
  // (the writer shows a line in the status bar instead).
  bool ToldBefore() const noexcept { return FToldBefore; }

private:
  bool FToldBefore = false;
};

// Writes the data file; a failure is told and answered false.
bool SaveDataFile();

// The writes of a window that writes after every change (the book window
// with its entries): a failure is told once per opening of the window, later
// failures are silent until a write succeeds again, which arms the message
// for the next failure. Saves aside are told as the writer says
// (EDataFileKeptAside), whatever the window told before.
class TDataFileSaves {
public:
  // The window opens: its first failed write will be told.
  void Begin() { FTold = false; }
  // Writes the data file; false when it could not be written.
  bool Save();

private:
  bool FTold = false;
};
