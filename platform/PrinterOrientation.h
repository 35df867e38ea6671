#pragma once
// The orientation of a printer's sheet, shared by the printer service and
// the page set-up of PDF files.
enum class TPrinterOrientation { poPortrait, poLandscape };
