#!/usr/bin/env bash
# Dependencies point down the subsystem order only. Fails, printing every
# offending line, when
#   - a source file includes a header of a folder that comes later in the
#     order than its own folder;
#   - an engine folder includes a window folder or a Qt Widgets header (some
#     engine folders come later in the order than windows, but the engine
#     never reaches them);
#   - a folder's CMakeLists.txt links the library of a later folder.
# platform/ and resources/ lie below everything; tests/ and bench/ may use
# any folder and are not checked.
set -u
root="${1:-$(dirname "$0")/..}"
cd "$root" || exit 2

# Each folder with its place in the order.
order="foundation:1 datacore:2 storage:3 ledger:4 translation:5 gui/framework:6 app:7 gui/ledger:8
printing:9 gui/filters:10 gui/records:11 xsd:12 declarations:13 gui/declarations:14 printing/vat7:15
backup:17 siblingimport:18 platform:0 resources:0"
engine="datacore storage ledger xsd declarations backup siblingimport"
windows='^(gui/|app/|QtWidgets|QWidget|QDialog|QMainWindow|QApplication|QMessageBox|QFileDialog|QAction|QMenu|QLabel|QLineEdit|QPushButton|QStyle)'

folders=()
for dir in $(echo "$order" | tr ' ' '\n' | cut -d: -f1); do
  [ -d "$dir" ] && folders+=("$dir")
done

# Every include line of the checked folders, as path:line:text, read by one
# awk program that knows the order.
hits=""
[ ${#folders[@]} -gt 0 ] && hits=$(grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' \
         "${folders[@]}" 2>/dev/null |
  awk -v order="$order" -v engine="$engine" -v windows="$windows" '
    BEGIN {
      n = split(order, entries, /[ \n]+/)
      for (i = 1; i <= n; ++i) {
        split(entries[i], pair, ":")
        rank[pair[1]] = pair[2] + 0
      }
      m = split(engine, names, " ")
      for (i = 1; i <= m; ++i) isEngine[names[i]] = 1
    }
    # The folder of a path: its longest leading folder of the order.
    function folderOf(path,    best, f) {
      best = ""
      for (f in rank)
        if (index(path, f "/") == 1 && length(f) > length(best)) best = f
      return best
    }
    {
      file = $0; sub(/:.*/, "", file)
      rest = substr($0, length(file) + 2)
      line = rest; sub(/:.*/, "", line)
      text = substr(rest, length(line) + 2)
      if (!match(text, /[<"][^>"]+[>"]/)) next
      target = substr(text, RSTART + 1, RLENGTH - 2)
      own = folderOf(file)
      if (own == "") next
      used = folderOf(target)
      if (used != "" && rank[used] > rank[own]) {
        printf "%s:%s: %s (%d) includes %s of %s (%d), later in the order\n", file, line, own, rank[own], target, used, rank[used]
      } else if ((own in isEngine) && target ~ windows) {
        printf "%s:%s: engine folder %s includes the window header %s\n", file, line, own, target
      }
    }')

# Libraries: zk_<folder, / as _> of a later folder named in a folder's
# CMakeLists.txt, or a later folder after DEPENDS of zk_add_subsystem.
links=""
for entry in $order; do
  folder="${entry%%:*}"
  own_rank="${entry##*:}"
  list="$folder/CMakeLists.txt"
  [ -f "$list" ] || continue
  for other in $order; do
    other_folder="${other%%:*}"
    other_rank="${other##*:}"
    [ "$other_rank" -gt "$own_rank" ] || continue
    name="${other_folder//\//_}"
    found=$(grep -nE "(^|[^A-Za-z0-9_])zk_$name([^A-Za-z0-9_]|\$)|^[[:space:]]*DEPENDS([[:space:]].*)?[[:space:]]$name([[:space:]]|\$)" "$list" |
      sed "s|^\([0-9]*\):.*|$list:\1: $folder ($own_rank) links $other_folder ($other_rank), later in the order|")
    [ -n "$found" ] && links+="$found"$'\n'
  done
done

status=0
if [ -n "$hits" ]; then
  echo "$hits"
  status=1
fi
if [ -n "$links" ]; then
  printf '%s' "$links"
  status=1
fi
[ $status -eq 0 ] && echo "layering: every include and library link points down the subsystem order"
exit $status
