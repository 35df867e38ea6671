#!/usr/bin/env bash
# Engine folders never reach windows: no gui/ header and no QtWidgets header
# may be included from them. Prints every offending line and fails on any.
set -u
root="${1:-$(dirname "$0")/..}"
cd "$root" || exit 2
engine=(datacore storage ledger xsd declarations)
status=0
for dir in "${engine[@]}"; do
  [ -d "$dir" ] || continue
  hits=$(grep -rn -E '#\s*include\s*[<"](gui/|QtWidgets|QWidget|QDialog|QMainWindow|QApplication|QMessageBox|QFileDialog)' \
           --include='*.h' --include='*.cpp' "$dir" 2>/dev/null)
  if [ -n "$hits" ]; then
    echo "$hits"
    status=1
  fi
done
[ $status -eq 0 ] && echo "layering: engine folders include no window headers"
exit $status
