// The lenient markup reader of the document renderer: elements, attributes
// (with or without white space between them), empty elements with or without
// a blank before the slash, text with the five named references and numeric
// character references. Declarations, comments and document types are
// skipped. Markup that is not well formed (an open tag or value cut off, a
// closing tag that closes nothing open, an element left open at the end, an
// attribute without a quoted value) is refused.
#include "platform/internal/FolivarDocument.h"

#include <QHash>

#include <algorithm>

#include <vector>

namespace Folivar {

namespace {

// Element names are keyed in lower case. Tag looks them up with a name that has been through
// Interned, so "DIV" is found as "div", and a name that is not listed becomes ntUnknown but keeps
// its place in the tree.
const QHash<QByteArray, TFolivarNodeType>& Types()
{
  static const QHash<QByteArray, TFolivarNodeType> types{
      {"document", ntDocument}, {"head", ntHead},         {"title", ntTitle},     {"style", ntStyle},
      {"page", ntPage},         {"body", ntBody},         {"div", ntDiv},         {"p", ntParagraph},
      {"text", ntText},         {"textfield", ntTextField}, {"table", ntTable},   {"columns", ntColumns},
      {"trow", ntRow},          {"tcell", ntCell},        {"col", ntColumn},      {"img", ntImage},
      {"rect", ntRect},         {"pagebreak", ntPageBreak}, {"class", ntClass}};
  return types;
}

// The names the program's markup uses, shared by every node that carries
// them instead of one copy per node.
const std::vector<QByteArray>& KnownNames()
{
  // Built on first use and unchanged afterwards, which is what lets Known return pointers into it.
  // Copying an entry shares its buffer, because QByteArray is implicitly shared.
  static const std::vector<QByteArray> names = [] {
    std::vector<QByteArray> list;
    for (auto it = Types().cbegin(); it != Types().cend(); ++it)
      list.push_back(it.key());
    for (const char* name :
         {"name", "class", "position", "left", "top", "width", "height", "align", "valign", "textalign", "padding",
          "padding-top", "padding-left", "padding-right", "padding-bottom", "margin-top", "margin-bottom", "border",
          "border-top", "border-bottom", "border-left", "border-right", "cellborder-bottom", "cellborder-left",
          "cellborder-right", "cellborder-top", "cellpadding", "cellpadding-top", "cellpadding-bottom",
          "cellpadding-right", "cellpadding-left", "bcgcolor", "transparent", "fontsize", "fontface", "fontbold",
          "fontitalic", "fontunderline", "fontcolor", "breakable", "filltype", "fillpattern", "colspan", "rowspan",
          "scaling", "proportions", "src", "x1", "y1", "x2", "y2", "penwidth", "negativecoordinatesmode",
          "autodimensions", "adjustpadding", "interln"})
      list.push_back(QByteArray(name));
    return list;
  }();
  return names;
}

// The comparison is case-sensitive. The result is null for a name outside the list, and callers
// then make their own copy.
const QByteArray* Known(QByteArrayView raw)
{
  for (const QByteArray& known : KnownNames()) {
    if (known.size() == raw.size() && QByteArrayView(known) == raw)
      return &known;
  }
  return nullptr;
}

// "width" returns the shared entry, while "WIDTH" misses it and becomes a separate lower-case
// copy. The two still compare equal, so element and attribute names match whatever their case.
QByteArray Interned(QByteArrayView raw)
{
  const QByteArray* known = Known(raw);
  return known ? *known : raw.toByteArray().toLower();
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsNameChar(char c)
{
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
         c == ':' || c == '.';
}

// Text that reads as it is written: not only white space, no reference,
// and no white space other than single blanks.
bool IsPlainText(QByteArrayView text)
{
  // Starting as true sends text with a leading blank to the slower path in Text. A single trailing
  // blank still counts as plain.
  bool blank = true;  // the one before was a blank (or the text starts)
  bool onlySpace = true;
  for (const char c : text) {
    if (c == '&' || c == '\t' || c == '\r' || c == '\n' || (c == ' ' && blank))
      return false;
    blank = c == ' ';
    onlySpace = onlySpace && blank;
  }
  return !onlySpace;
}

// Appends the reference at `at` (just after "&") to `out` and moves past it;
// an unknown reference stays as written.
void DecodeReference(const QByteArray& s, qsizetype& at, QByteArray& out)
{
  const qsizetype end = s.indexOf(';', at);
  // On every failure only the "&" is written and `at` stays put, so the caller reads the following
  // characters as ordinary ones. A search that ran past a quote or a tag ends up here too, since
  // such a name matches nothing.
  if (end < 0 || end - at > 10) {
    out += '&';
    return;
  }
  const QByteArray name = s.mid(at, end - at);
  static const QHash<QByteArray, char> named{{"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
  if (auto it = named.find(name); it != named.end()) {
    out += it.value();
  } else if (name.startsWith('#')) {
    bool ok = false;
    const uint code = name.startsWith("#x") || name.startsWith("#X") ? name.mid(2).toUInt(&ok, 16) : name.mid(1).toUInt(&ok, 10);
    // Zero, surrogates and values above the Unicode range are not characters. "&#65;" passes: the
    // name is "#65", the code 65, "A" is appended and `at` moves just past the semicolon.
    if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      out += '&';
      return;
    }
    const char32_t ch = code;
    out += QString::fromUcs4(&ch, 1).toUtf8();
  } else {
    out += '&';
    return;
  }
  at = end + 1;
}

class TReader {
public:
  TReader(const QByteArray& s, std::vector<TNode>& nodes) : S(s), Nodes(nodes) {}

  bool Read()
  {
    // Slot 0 is a placeholder, so real nodes start at 1 and a Parent of 0 means that there is
    // none. The size checks against 1 here and in Tag rely on it.
    Nodes.assign(1, TNode());
    Nodes.reserve(size_t(S.size() / 12 + 16));
    if (S.startsWith("\xEF\xBB\xBF"))
      At = 3;
    while (At < S.size()) {
      if (S[At] == '<') {
        if (!Tag())
          return false;
      } else if (!Text()) {
        return false;
      }
    }
    // Succeeds only if every element was closed and there was at least one; markup made up of
    // comments and white space alone fails.
    return Open.empty() && Nodes.size() > 1;
  }

private:
  bool Skip(const char* end)
  {
    const qsizetype found = S.indexOf(end, At);
    if (found < 0)
      return false;
    At = found + qsizetype(qstrlen(end));
    return true;
  }

  // At must not lie past the end of S, as sliced requires; the callers check this first.
  bool At_(const char* text) const { return QByteArrayView(S).sliced(At).startsWith(text); }

  bool Tag()
  {
    // Comments and CDATA sections also begin with "<!", so both must be tested before the general
    // declaration case below, which would stop at the first ">".
    if (At_("<!--"))
      return Skip("-->");
    if (At_("<![CDATA[")) {
      const qsizetype end = S.indexOf("]]>", At);
      if (end < 0 || Open.empty())
        return false;
      // The content is taken literally, without decoding references or collapsing white space. For
      // "<![CDATA[a<b]]>" at position 0, `end` is 12, so three bytes are taken from position 9 and
      // reading goes on at 15.
      AddText(QString::fromUtf8(S.mid(At + 9, end - At - 9)));
      At = end + 3;
      return true;
    }
    if (At_("<?") || At_("<!"))
      return Skip(">");
    if (At_("</")) {
      At += 2;
      const QByteArray name = Name();
      while (At < S.size() && IsSpace(S[At]))
        ++At;
      // Only the innermost open element may be closed, so overlapping elements are refused. Both
      // names are interned, hence "</div>" closes "<DIV>".
      if (name.isEmpty() || At >= S.size() || S[At] != '>' || Open.empty() || Nodes[Open.back()].Element != name)
        return false;
      ++At;
      Open.pop_back();
      return true;
    }
    ++At;
    TNode node;
    node.Element = Name();
    if (node.Element.isEmpty())
      return false;
    node.Type = Types().value(node.Element, ntUnknown);
    for (;;) {
      while (At < S.size() && IsSpace(S[At]))
        ++At;
      if (At >= S.size())
        return false;
      // A slash without ">" right after it does not end the tag; it then gives an empty attribute
      // name and the markup is refused.
      if (S[At] == '>' || At_("/>"))
        break;
      TProperty prop;
      prop.Name = Name();
      while (At < S.size() && IsSpace(S[At]))
        ++At;
      if (prop.Name.isEmpty() || At >= S.size() || S[At] != '=')
        return false;
      ++At;
      while (At < S.size() && IsSpace(S[At]))
        ++At;
      if (At >= S.size() || (S[At] != '"' && S[At] != '\''))
        return false;
      const char quote = S[At++];
      // The value runs to the next quote of the same kind, so it may contain the other kind, as
      // well as "<", ">" and line breaks, which are kept as written.
      const qsizetype end = S.indexOf(quote, At);
      if (end < 0)
        return false;
      const QByteArrayView raw = QByteArrayView(S).sliced(At, end - At);
      if (!raw.contains('&')) {
        prop.Value = raw.toByteArray();
      } else {
        prop.Value.reserve(raw.size());
        for (qsizetype i = At; i < end;) {
          if (S[i] == '&') {
            ++i;
            DecodeReference(S, i, prop.Value);
          } else {
            prop.Value += S[i++];
          }
        }
      }
      At = end + 1;
      // A repeated attribute is stored again in written order; Find and FindIn return the first
      // one.
      node.Props.push_back(std::move(prop));
    }
    const bool empty = S[At] == '/';
    At += empty ? 2 : 1;
    if (Open.empty() && Nodes.size() > 1)
      return false;  // a second root
    node.Parent = Open.empty() ? 0 : Open.back();
    // The id is the index the node gets from the push_back below, so nothing may be added to Nodes
    // in between. Links are indices, not pointers, because the vector can move its contents as it
    // grows.
    const TFolivarNode id = TFolivarNode(Nodes.size());
    if (node.Parent)
      Nodes[node.Parent].Children.push_back(id);
    Nodes.push_back(std::move(node));
    // An empty element never goes on the stack, so no closing tag is expected for it and it gets
    // no children.
    if (!empty)
      Open.push_back(id);
    return true;
  }

  QByteArray Name()
  {
    const qsizetype start = At;
    while (At < S.size() && IsNameChar(S[At]))
      ++At;
    return Interned(QByteArrayView(S).sliced(start, At - start));
  }

  // Literal white space collapses to one blank; decoded references stay.
  bool Text()
  {
    qsizetype end = S.indexOf('<', At);
    if (end < 0)
      end = S.size();
    // Most texts (a table's cells) hold no reference and no white space to
    // collapse: they are decoded as they stand.
    const QByteArrayView raw = QByteArrayView(S).sliced(At, end - At);
    if (IsPlainText(raw)) {
      At = end;
      if (Open.empty())
        return false;  // text outside the root
      AddText(QString::fromUtf8(raw));
      return true;
    }
    // This comes before the check for an open element, so white space around the root is accepted.
    // Inside an element it is dropped too: "<p> </p>" gets no text run.
    if (std::all_of(raw.begin(), raw.end(), IsSpace)) {
      At = end;  // the line breaks between elements
      return true;
    }
    QByteArray bytes;
    bytes.reserve(raw.size());
    bool onlySpace = true;
    while (At < S.size() && S[At] != '<') {
      const char c = S[At];
      if (IsSpace(c)) {
        // A run of white space adds one blank, also at the start: a line break and two blanks
        // before "x" give " x".
        if (!bytes.endsWith(' '))
          bytes += ' ';
        ++At;
      } else if (c == '&') {
        ++At;
        DecodeReference(S, At, bytes);
        onlySpace = false;
      } else {
        bytes += c;
        ++At;
        onlySpace = false;
      }
    }
    if (onlySpace)
      return true;
    if (Open.empty())
      return false;  // text outside the root
    AddText(QString::fromUtf8(bytes));
    return true;
  }

  // Needs an open element, which callers check first. Text after a comment or CDATA section joins
  // the run before it, so "a<!-- -->b" becomes the single run "ab"; an element in between starts a
  // new run.
  void AddText(const QString& text)
  {
    TNode& parent = Nodes[Open.back()];
    if (!parent.Children.empty() && Nodes[parent.Children.back()].Type == ntTextRun) {
      Nodes[parent.Children.back()].Text += text;
      return;
    }
    TNode run;
    run.Type = ntTextRun;
    run.Text = text;
    run.Parent = Open.back();
    // `parent` refers into Nodes, so it must be used before the push_back below, which may
    // reallocate the vector and leave the reference dangling.
    parent.Children.push_back(TFolivarNode(Nodes.size()));
    Nodes.push_back(std::move(run));
  }

  // Both references are borrowed from the caller and must outlive the reader.
  const QByteArray& S;
  std::vector<TNode>& Nodes;
  // Ids of the elements not yet closed, innermost last.
  std::vector<TFolivarNode> Open;
  qsizetype At = 0;
};

}  // namespace

// Looks only at the attributes written in the markup, not at values stored by Set. Null means
// absent, as opposed to a pointer to an empty value.
const QByteArray* TNode::Find(const char* name) const
{
  for (const TProperty& prop : Props) {
    if (prop.Name == name)
      return &prop.Value;
  }
  return nullptr;
}

// Leaves the written attributes untouched and replaces an earlier computed value, so each name
// occurs at most once in Computed. A name outside the known list is stored as given, without
// lower-casing.
void TNode::Set(QByteArrayView name, QByteArray value)
{
  for (TProperty& prop : Computed) {
    if (prop.Name == name) {
      prop.Value = std::move(value);
      return;
    }
  }
  const QByteArray* known = Known(name);
  Computed.push_back({known ? *known : name.toByteArray(), std::move(value)});
}

namespace {

const TProperty* FindIn(const std::vector<TProperty>& list, const QByteArray& name)
{
  for (const TProperty& prop : list) {
    if (prop.Name == name)
      return &prop;
  }
  return nullptr;
}

}  // namespace

// A computed property that also occurs in the markup is not counted twice. With width and left
// written, and width and height computed, the count is 3.
int TNode::PropertyCount() const
{
  int count = int(Props.size());
  for (const TProperty& prop : Computed)
    count += FindIn(Props, prop.Name) ? 0 : 1;
  return count;
}

int TNode::PropertyIndex(const QByteArray& name) const
{
  for (int i = 0; i < PropertyCount(); ++i) {
    if (PropertyName(i) == name)
      return i;
  }
  return -1;
}

const QByteArray& TNode::PropertyName(int index) const
{
  // Written names come first, then the computed ones that are not also written; `index` must not
  // be negative. In the example of width, left and height, index 2 becomes 0, the computed width
  // is skipped and height is returned.
  if (index < int(Props.size()))
    return Props[size_t(index)].Name;
  index -= int(Props.size());
  for (const TProperty& prop : Computed) {
    // The order of the two tests matters: `index` may only count down for names that are not
    // written as well.
    if (!FindIn(Props, prop.Name) && index-- == 0)
      return prop.Name;
  }
  static const QByteArray none;
  return none;
}

const QByteArray& TNode::PropertyValue(int index) const
{
  // Goes through the name so that a computed value overrides the written one, even at the written
  // one's index.
  const QByteArray& name = PropertyName(index);
  if (const TProperty* computed = FindIn(Computed, name))
    return computed->Value;
  if (const TProperty* written = FindIn(Props, name))
    return written->Value;
  static const QByteArray none;
  return none;
}

QString DecodeUtf8(const QByteArray& bytes) { return QString::fromUtf8(bytes); }

bool TDocument::Parse(const QByteArray& markup)
{
  // Layout results and shaped texts belong to the previous markup, so they are dropped before its
  // nodes are replaced. After a failure no nodes remain, not even the placeholder.
  FItems.clear();
  FPageEnds.clear();
  FShaped.Clear();
  FFurniture.clear();
  TReader reader(markup, FNodes);
  if (!reader.Read()) {
    FNodes.clear();
    return false;
  }
  return true;
}

QString TDocument::Title() const
{
  // Starts past the placeholder and uses the first title found. Only text directly inside it
  // counts, since element nodes carry no Text of their own.
  for (TFolivarNode id = 1; id < FNodes.size(); ++id) {
    if (FNodes[id].Type == ntTitle) {
      QString title;
      for (TFolivarNode child : FNodes[id].Children)
        title += FNodes[child].Text;
      return title.trimmed();
    }
  }
  return QString();
}

}  // namespace Folivar
