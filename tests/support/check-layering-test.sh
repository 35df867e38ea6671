#!/usr/bin/env bash
# The layering check itself: small trees with one include or link each, and
# whether the check lets them pass.
set -u
script="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# case name, expected exit (0 pass, 1 fail), then file=text pairs.
check() {
  local name="$1" expected="$2"
  shift 2
  local tree="$work/$name"
  mkdir -p "$tree"
  local pair file
  for pair in "$@"; do
    file="${pair%%=*}"
    mkdir -p "$tree/$(dirname "$file")"
    printf '%s\n' "${pair#*=}" >"$tree/$file"
  done
  bash "$script" "$tree" >"$tree.out" 2>&1
  local status=$?
  if [ "$status" -ne "$expected" ]; then
    echo "FAILED $name: exit $status, expected $expected"
    cat "$tree.out"
    failures=$((failures + 1))
  fi
}

check DownwardInclude 0 'declarations/A.cpp=#include "ledger/Book.h"' 'ledger/Book.h=#include "foundation/Currency.h"'
check LedgerIncludesDeclarations 1 'ledger/Book.cpp=#include "declarations/JpkPkpirParams.h"'
check LedgerIncludesSchemaBindings 1 'ledger/Book.cpp=  #  include <xsd/JpkPkpir2.h>'
check FoundationIncludesDatacore 1 'foundation/A.cpp=#include "datacore/B.h"'
check PlatformIncludesFoundation 1 'platform/A.h=#include "foundation/B.h"'
check WindowsUseTheEngine 0 'gui/framework/A.cpp=#include "ledger/Book.h"' 'gui/declarations/B.cpp=#include "xsd/X.h"'
# The schema runtime comes after the window framework in the order, and
# still never reaches a window.
check EngineIncludesAWindowFolder 1 'xsd/A.cpp=#include "gui/framework/ListWnd.h"'
check EngineIncludesQtWidgets 1 'declarations/A.cpp=#include <QWidget>'
check FoundationMayUseQtWidgets 0 'foundation/BaseForm.h=#include <QWidget>'
check SiblingImportWindowsUseWindows 0 'gui/siblingimport/A.cpp=#include "gui/ledger/BookItemsFrame.h"'
check SiblingImportEngineIncludesAWindow 1 'siblingimport/A.cpp=#include "gui/ledger/BookItemsFrame.h"'
check BackupWindowsUseTheClient 0 'gui/backup/A.cpp=#include "backup/OnlineBackupClient.h"'
check BackupEngineIncludesItsWindows 1 'backup/A.cpp=#include "gui/backup/OnlineBackupPasswordWnd.h"'
check BackupEngineIncludesQtWidgets 1 'backup/A.cpp=#include <QDialog>'
check BackupIncludesSiblingImport 1 'backup/A.cpp=#include "siblingimport/RyToZkConverter.h"'
check WindowFolderIncludesALaterWindowFolder 1 'gui/ledger/A.cpp=#include "gui/records/B.h"'
check ProgramWiringIsExempt 0 'app/ProgramWiring.cpp=#include "gui/siblingimport/SiblingImportWindows.h"'
check OtherShellFileIncludesALaterFolder 1 'app/ShellWindows.cpp=#include "gui/ledger/LedgerWindows.h"'
check TestsAreExempt 0 'tests/ledger/A.cpp=#include "declarations/B.h"'
check LaterLibraryLinked 1 'ledger/CMakeLists.txt=target_link_libraries(zk_ledger PUBLIC zk_xsd)'
check LaterSubsystemDepended 1 'ledger/CMakeLists.txt=zk_add_subsystem(ledger
  SOURCES A.cpp
  DEPENDS datacore declarations
)'
check LaterLibraryLinkedOverLines 1 'storage/CMakeLists.txt=target_link_libraries(zk_storage
  PUBLIC zk_datacore  # the objects
         zk_ledger)'
# The program links every library; it is no library of the order.
check ProgramLinksEveryLibrary 0 'app/CMakeLists.txt=add_executable(zk main.cpp)
target_link_libraries(zk PRIVATE zk_gui_ledger zk_declarations zk_backup)'
# Its entry point brings every subsystem together; the shell's own files
# may not.
check ProgramEntryIncludesEverySubsystem 0 'app/main.cpp=#include "printing/Printing.h"'
check ShellIncludesPrinting 1 'app/Program.cpp=#include "printing/Printing.h"'
# The declaration printouts lie below the declaration window, which makes
# them, and above the declarations and the printing they use; they are
# engine code and reach no window.
check DeclarationWindowMakesPrintouts 0 'gui/declarations/A.cpp=#include "printing/vat7/Vat7DeclarationScript.h"' \
  'printing/vat7/B.cpp=#include "declarations/Vat7.h"' 'printing/vat7/C.cpp=#include "printing/PrinterService.h"'
check DeclarationPrintoutsIncludeTheWindow 1 'printing/vat7/A.cpp=#include "gui/declarations/Vat7Wnd.h"'
check DeclarationPrintoutsIncludeQtWidgets 1 'printing/vat7/A.cpp=#include <QWidget>'
check DeclarationWindowLinksPrintouts 0 'gui/declarations/CMakeLists.txt=zk_add_subsystem(gui_declarations
  DEPENDS printing_vat7 declarations
)'
check EarlierLibraryLinked 0 'declarations/CMakeLists.txt=zk_add_subsystem(declarations
  DEPENDS ledger xsd
)'
# The list filters stand right above the window framework: the ledger
# windows and the shell use them, and they reach neither.
check LedgerWindowsUseFilters 0 'gui/ledger/A.cpp=#include "gui/filters/ListFilterWnd.h"' 'app/B.cpp=#include "gui/filters/FilterWindows.h"' \
  'gui/filters/C.cpp=#include "gui/framework/lists/ListFilter.h"'
check FiltersIncludeTheLedgerWindows 1 'gui/filters/A.cpp=#include "gui/ledger/BookWnd.h"'
check FiltersIncludeTheShell 1 'gui/filters/A.cpp=#include "app/Program.h"'
check FiltersLinkTheShell 1 'gui/filters/CMakeLists.txt=zk_add_subsystem(gui_filters
  DEPENDS gui_framework app
)'

[ "$failures" -eq 0 ] && echo "layering check: every case as expected"
exit $((failures > 0))
