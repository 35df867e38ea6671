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
# any folder and are not checked, nor are app/main.cpp, the program's entry
# point, and app/ProgramWiring.cpp, the list of every folder's installer,
# which bring every subsystem together.
set -u
root="${1:-$(dirname "$0")/..}"
cd "$root" || exit 2

# Each folder with its place in the order. The list filters (gui/filters)
# stand right above the window framework: the ledger windows place them on
# their panels and they need nothing later.
order="foundation:1 datacore:2 storage:3 ledger:4 translation:5 gui/framework:6 gui/filters:6.5 app:7
gui/ledger:8 printing:9 gui/records:11 xsd:12 declarations:13 printing/vat7:14 gui/declarations:15
backup:17 gui/backup:17 siblingimport:18 gui/siblingimport:18 platform:0 resources:0"
engine="datacore storage ledger xsd declarations printing/vat7 backup siblingimport"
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
      if (file == "app/main.cpp" || file == "app/ProgramWiring.cpp") next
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

# Libraries: a folder's own library (zk_add_subsystem(<name> ... DEPENDS ...)
# or target_link_libraries(zk_<name> ...), the name being the folder with /
# as _) linking the library of a later folder. Other targets of a folder,
# such as the program that links every library, are not libraries of the
# order.
links=""
for entry in $order; do
  folder="${entry%%:*}"
  list="$folder/CMakeLists.txt"
  [ -f "$list" ] || continue
  found=$(awk -v order="$order" -v own="$folder" -v list="$list" '
    BEGIN {
      n = split(order, entries, /[ \n]+/)
      for (i = 1; i <= n; ++i) {
        split(entries[i], pair, ":")
        name = pair[1]; gsub("/", "_", name)
        rank[name] = pair[2] + 0
        folderOf[name] = pair[1]
      }
      self = own; gsub("/", "_", self)
    }
    # Statements of interest, possibly over several lines, up to their ")".
    !inside && ($0 ~ "^[[:space:]]*zk_add_subsystem[[:space:]]*\\([[:space:]]*" self "([[:space:]]|$)" ||
                $0 ~ "^[[:space:]]*target_link_libraries[[:space:]]*\\([[:space:]]*zk_" self "([[:space:]]|$)") {
      inside = 1; subsystem = ($0 ~ /zk_add_subsystem/); depends = 0
    }
    inside {
      line = $0; sub(/#.*/, "", line)
      words = line; gsub(/[()]/, " ", words)
      m = split(words, word, /[[:space:]]+/)
      for (i = 1; i <= m; ++i) {
        w = word[i]
        if (w == "") continue
        if (subsystem && w ~ /^(SOURCES|DEPENDS|LIBS)$/) { depends = (w == "DEPENDS"); continue }
        target = ""
        if (w ~ /^zk_/) target = substr(w, 4)
        else if (subsystem && depends) target = w
        if (target != "" && target != self && (target in rank) && rank[target] > rank[self])
          printf "%s:%d: %s (%d) links %s (%d), later in the order\n", list, NR, own, rank[self], folderOf[target], rank[target]
      }
      if (line ~ /\)/) inside = 0
    }' "$list")
  [ -n "$found" ] && links+="$found"$'\n'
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
