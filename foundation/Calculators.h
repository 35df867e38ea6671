#pragma once
// The calculator launcher: starts the maker's separate calculator programs,
// finds them, brings them forward and closes them. Each calculator is an
// executable of its own; its program is configured by path, by default the
// calculator's file name in the program folder.
//
// A calculator counts as running while the process this launcher started for
// it runs (the platform offers no search for another program's window by
// class), so a calculator started outside the program is not seen. Closing
// one asks the process to end, as the close command of its window would.
// A calculator that cannot be started is reported with the error box and the
// translated text "ErrorCannotRun" of section "CALCULATORS".
#include <QString>

enum TCalcType {
  cvtNone,
  cvtLSalary,            // salary under an employment contract
  cvtCSalary,            // salary under civil-law contracts
  cvtTInterest,          // interest, tax
  cvtCInterest,          // interest, civil law
  cvtDepreciation,       // depreciation
  cvtIdentifiers,        // verifier of identifiers
  cvtCurrencies,         // currency exchange rates
  cvtMileage,            // mileage allowance
  cvtDomesticAllowance,  // domestic travel allowance
  cvtAbroadAllowance,    // foreign travel allowance
};

// The program of a calculator: the configured path, else the program folder
// followed by the calculator's file name; the program folder itself for
// cvtNone.
QString CalcProgram(TCalcType code);
// Configures a calculator's program; an empty path returns to the default.
void SetCalcProgram(TCalcType code, const QString& path);
// Whether the calculator's program is there to be started: an executable
// file at CalcProgram(code). The commands of a missing calculator are
// disabled rather than failing when chosen.
bool IsCalcInstalled(TCalcType code);
// Why a calculator's commands are disabled: the text "NotInstalled" of
// section "CALCULATORS", which says so plainly (a tip shows no file path);
// empty when the program is there.
QString CalcMissingText(TCalcType code);
// Enables a command or button that starts the calculator exactly when its
// program is there, its tip saying why not. Decided when the control is
// shown, since the program may come or go while the program runs.
template <class TControl>
void ShowCalcAvailability(TControl& control, TCalcType code)
{
  control.setEnabled(IsCalcInstalled(code));
  control.setToolTip(CalcMissingText(code));
}

bool IsCalcRunning(TCalcType code);
// Brings the running calculator forward; true when it runs.
bool ActivateCalc(TCalcType code);
// Asks the running calculator to close; nothing when it does not run.
void ShutDownCalc(TCalcType code);
// ShutDownCalc for every calculator; the main window calls it at close.
void ShutDownAllCalcs();
// Brings the calculator forward when it runs, else starts it. False after
// the error box when it cannot be started.
bool RunCalc(TCalcType code);
