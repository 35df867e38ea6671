#pragma once
// The PDF kit: the program's PDF layer object and its loader. The kit is built
// into the program (pages through QPdfWriter and QPainter); the printing
// subsystem takes every PDF operation through the one process-wide instance
// that `InitQuickPDF` makes at start-up. Making the instance checks what PDF
// output needs from the machine: a GUI application (the Qt platform plugin),
// installed fonts to embed, and a temporary folder where the kit can create
// its page files. Only `InitQuickPDF` throws.
#include <QString>

class TQuickPDFDLL0723 {
public:
  // Checks what the kit needs; `LibraryLoaded` tells whether all was there.
  // The path names the start-up step only: the kit is part of the program.
  explicit TQuickPDFDLL0723(const QString& libraryPath);
  TQuickPDFDLL0723(const TQuickPDFDLL0723&) = delete;
  TQuickPDFDLL0723& operator=(const TQuickPDFDLL0723&) = delete;

  bool LibraryLoaded() const { return FLibraryLoaded; }

private:
  bool FLibraryLoaded = false;
};

// Whether PDF output can run on this system. Every system the program runs
// on can: the check stays because the windows ask it before every PDF action.
bool CanRunQuickPDF();
// Makes the process-wide instance and answers true. When the kit lacks what
// it needs, no instance exists afterwards and an `Exception` with an empty
// message is raised (the start-up routine shows its own library error).
bool InitQuickPDF(const QString& path);
// The instance, or null until `InitQuickPDF` has succeeded.
TQuickPDFDLL0723* QuickPDF();
