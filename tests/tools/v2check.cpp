// The layout of a generated file, section by section: the header, the
// globals, the call-tree listing, the scanner package and the parser
// package's head line; then the functions (v2_functions.cpp) and the
// checks across sections: numbering and order, names once ignoring case,
// the splitter's marker searches, and the calls against the listing.
#include "tests/tools/v2check.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "grammar_lib/channels/output_markers.h"
#include "tests/tools/v2_program.h"

namespace mox::v2check {
namespace {

// Offset limits for the first match of two splitter markers. The name-line marker has to begin at
// 0 to 331, because 332 itself is already refused; the import marker at 8 to 1007, both ends
// included.
constexpr size_t kNameLineReach = 332;
constexpr size_t kImportFirst = 8;
constexpr size_t kImportLast = 1007;
constexpr size_t kNameLineBlanks = 60;
constexpr int32_t kHeaderLines = 11;
constexpr char kScannerHead[] = "package ScannXXX;";

// Changes no length, so an offset found in the lowered copy is also the offset in the original
// text. The cast to unsigned char is needed because tolower is undefined for negative char values.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

class FileReader {
 public:
  FileReader(std::string_view text, const Options& options) : text_(text), lower_(Lower(text)), options_(options) {
    // The "<=" keeps the empty piece after a final line end: "a\nb\n" gives the lines "a", "b" and
    // "" with starts 0, 2 and 4. Even an empty text yields one line, so lines_ and starts_ are
    // never empty and always have equal length.
    for (size_t at = 0; at <= text.size();) {
      size_t end = text.find('\n', at);
      if (end == std::string_view::npos) end = text.size();
      lines_.push_back(text.substr(at, end - at));
      starts_.push_back(at);
      at = end + 1;
    }
  }

  std::vector<Fault> Run() {
    if (!text_.ends_with(".\n")) Fail(Count(), rule::kPairs, "the file does not end with \".\" and a line end");
    // Without the grammar name nothing later can be compared, so a failed name line ends the run.
    // Other header faults are recorded and reading goes on.
    if (!Header()) return std::move(faults_);
    size_t k = Globals(kHeaderLines);
    k = CallTree(k);
    std::optional<size_t> functions = Packages(k);
    // Without a known first function line there is nothing to hand to ReadFunctions, and the
    // checks below it need the prototypes and pairs that it collects.
    if (!functions) return std::move(faults_);
    ReadFunctions(text_, starts_[*functions], static_cast<int32_t>(*functions) + 1, options_, program_, faults_);
    Numbering();
    NamesOnce();
    SplitterSearches();
    CallsAgree();
    return std::move(faults_);
  }

 private:
  // For a text that ends in a line end this counts the empty last piece too, so a fault placed at
  // Count() points just past the last written line.
  int32_t Count() const { return static_cast<int32_t>(lines_.size()); }
  void Fail(int32_t line, const char* rule, std::string detail) { faults_.push_back({line, rule, std::move(detail)}); }
  // An index past the end reads like an empty line. Code that must tell the two apart compares the
  // index with lines_.size() itself.
  std::string_view Line(size_t k) const { return k < lines_.size() ? lines_[k] : std::string_view{}; }
  int32_t LineOf(size_t offset) const {
    auto it = std::upper_bound(starts_.begin(), starts_.end(), offset);
    return static_cast<int32_t>(it - starts_.begin());
  }
  // The first occurrence ignoring ASCII case, as the splitter searches.
  size_t Find(std::string_view marker, size_t from = 0) const { return lower_.find(Lower(marker), from); }

  bool Digits(std::string_view s) const {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
  }

  void ExpectLine(size_t k, const std::string& want) {
    if (Line(k) != want) Fail(static_cast<int32_t>(k) + 1, rule::kHeader, Quoted(want) + " expected");
  }

  // Lines 1 to 11: the comment with the date, the name line, the imports,
  // the driver class and main, the ".".
  bool Header() {
    std::string_view two = Line(1);
    size_t quote = two.find('"');
    // A missing quote is npos, which already differs from 60, so the substr calls after it never
    // run with npos. For the name G the line has 63 characters, and substr(61, 63 - 60 - 2) takes
    // the one letter.
    if (quote != kNameLineBlanks || two.substr(0, quote).find_first_not_of(' ') != std::string_view::npos ||
        two.size() < quote + 2 || two.back() != '"') {
      Fail(2, rule::kHeader, "60 blanks and the quoted grammar name expected");
      return false;
    }
    name_ = two.substr(quote + 1, two.size() - quote - 2);
    program_.grammar = name_;
    std::string n(name_);
    std::string_view one = Line(0);
    std::string lead = "/* " + n + ".v2 (comp'd by MOX2V2m14 on ";
    std::string tail = ") */  package \"\";";
    // The date is what remains between lead and tail. For the name G that is 32 characters of
    // lead, 8 digits and 17 of tail, 57 in all. Only the form is tested, not whether the digits
    // make a real date.
    if (!one.starts_with(lead) || !one.ends_with(tail) ||
        !Digits(one.substr(lead.size(), one.size() - lead.size() - tail.size())) ||
        one.size() != lead.size() + 8 + tail.size()) {
      Fail(1, rule::kHeader, "the comment with the name and the eight-digit compile date expected");
    }
    ExpectLine(2, "import System; import TreesLib; import MoxLib;");
    ExpectLine(3, std::string(markers::kScannerImport) + "import " + n + ";");
    ExpectLine(4, "");
    ExpectLine(5, "class theMOX extends _Moxgem_ {boolean MOXmain() {return nt" + n + "();}};");
    ExpectLine(6, "");
    ExpectLine(7, "void main() {");
    ExpectLine(8, " RunMe = new theMOX; Gitoken = new GoToken;");
    std::string_view ten = Line(9);
    constexpr std::string_view kDriver = " DoMOXmain(";
    constexpr std::string_view kMainEnd = ");}~main";
    // The length test has to come before Digits: the lengths are unsigned, and on a shorter line
    // the subtraction would wrap round. Digits refuses an empty string, so a call without a number
    // is a fault as well.
    if (!ten.starts_with(kDriver) || !ten.ends_with(kMainEnd) ||
        ten.size() < kDriver.size() + kMainEnd.size() ||
        !Digits(ten.substr(kDriver.size(), ten.size() - kDriver.size() - kMainEnd.size()))) {
      Fail(10, rule::kHeader, "\" DoMOXmain(\", the back-end number and \");}~main\" expected");
    }
    ExpectLine(10, ".");
    // These two searches run over the whole text from offset 0, as opposed to the line comparisons
    // above. A line can be right in itself and still fail here, when the marker occurs earlier or
    // a long grammar name pushes it too far.
    size_t name_line = Find(markers::kNameLine);
    if (name_line == std::string::npos || name_line >= kNameLineReach) {
      Fail(2, rule::kMarkers, "eight blanks and a quote not within the first 332 characters");
    }
    size_t import = Find(markers::kScannerImport);
    if (import == std::string::npos || import < kImportFirst || import > kImportLast) {
      Fail(4, rule::kMarkers, Quoted(markers::kScannerImport) + " not at an offset from 8 to 1007");
    }
    return true;
  }

  // One line per global: a blank, a type word, a blank, "gl" and the name,
  // for a constant " = " and a number or "true", ";".
  size_t Globals(size_t k) {
    for (; k < lines_.size() && !Line(k).empty(); ++k) {
      std::string_view g = Line(k);
      // The search starts at 1 to pass the leading blank. " int glcount;" gives blank 4, type word
      // "int" and field "glcount"; with " = 7" before the ";" the value "7" is cut off and the
      // field is the same.
      size_t blank = g.find(' ', 1);
      std::string_view field = blank == std::string_view::npos ? std::string_view{} : g.substr(blank + 1);
      if (field.ends_with(';')) field.remove_suffix(1);
      size_t equals = field.find(" = ");
      std::string_view value = equals == std::string_view::npos ? std::string_view{} : field.substr(equals + 3);
      if (equals != std::string_view::npos) field = field.substr(0, equals);
      bool value_ok = equals == std::string_view::npos || value == "true" ||
                      (!value.empty() && value.find_first_not_of("0123456789") == std::string_view::npos);
      // A size below 3 means "gl" with no name after it. A line that fails is reported and its
      // name is not stored, so the later sections do not see that global in program_.
      if (!g.starts_with(' ') || blank == std::string_view::npos || !IsTypeWord(g.substr(1, blank - 1)) ||
          !field.starts_with("gl") || !g.ends_with(';') || field.size() < 3 || !value_ok) {
        Fail(static_cast<int32_t>(k) + 1, rule::kGlobals, "a global's line \" type glname;\" expected");
        continue;
      }
      program_.globals.emplace(field);
    }
    // When the file ended instead of reaching an empty line, k stays at lines_.size() and CallTree
    // reports the early end.
    if (k < lines_.size()) ++k;  // the line end that opens the listing
    return k;
  }

  // "//@ " name " " then "," and a callee per callee.
  size_t CallTree(size_t k) {
    if (k >= lines_.size()) {
      Fail(Count(), rule::kCallTree, "the file ends before the call-tree listing");
      return k;
    }
    // The marker begins with the line end before the listing, hence the "- 1". An earlier match
    // anywhere in the file, even in the header, is a fault here.
    if (Find(markers::kCallTreeLine) != starts_[k] - 1) {
      Fail(static_cast<int32_t>(k) + 1, rule::kCallTree, "the first \"\\n//@ \" does not open the listing here");
    }
    for (; k < lines_.size() && Line(k).starts_with(markers::kCallTreeStart); ++k) {
      std::string_view l = Line(k).substr(sizeof markers::kCallTreeStart - 1);
      size_t blank = l.find(' ');
      // The sizeof above counts the terminating zero, so one is subtracted. From "G ,X" this takes
      // the name "G" and leaves ",X" as the rest; "X " leaves an empty rest, which means no
      // callees.
      CallTreeLine line{l.substr(0, blank), {}, static_cast<int32_t>(k) + 1, starts_[k]};
      if (blank == std::string_view::npos || line.name.empty()) {
        Fail(line.line, rule::kCallTree, "a name and a blank expected after \"//@ \"");
        continue;
      }
      std::string_view rest = l.substr(blank + 1);
      while (!rest.empty()) {
        // Searching from 1 skips the comma that opens this callee. From ",X,Y" next is 2, the
        // callee is "X" and the rest becomes ",Y". A lone "," gives an empty callee and a fault.
        size_t next = rest.find(',', 1);
        std::string_view callee = rest.substr(1, next == std::string_view::npos ? next : next - 1);
        if (rest[0] != ',' || callee.empty()) {
          Fail(line.line, rule::kCallTree, "\",\" and a callee expected");
          // Leaves only the inner loop: the line is still stored with the callees read so far, so
          // NamesOnce does not also report its name as unlisted.
          break;
        }
        line.callees.push_back(callee);
        rest = next == std::string_view::npos ? std::string_view{} : rest.substr(next);
      }
      program_.tree.push_back(line);
    }
    if (program_.tree.empty()) Fail(static_cast<int32_t>(k) + 1, rule::kCallTree, "no call-tree line");
    return k;
  }

  // Section 4: an empty line, the scanner package's head line, the package
  // itself (v2_functions.cpp); the parser package's head line and an empty
  // line. The functions start on the line after.
  std::optional<size_t> Packages(size_t k) {
    if (!Line(k).empty()) Fail(static_cast<int32_t>(k) + 1, rule::kMarkers, "an empty line before the scanner package");
    ++k;
    bool scanner = Line(k).starts_with(kScannerHead);
    // The head line must be the first match in the file as well as stand here. The min keeps the
    // index inside starts_ when the file ends before line k.
    if (!scanner ||
        Find(std::string("\npackage ") + markers::kScannerPlaceholder + ";") != starts_[std::min(k, lines_.size() - 1)] - 1) {
      Fail(static_cast<int32_t>(k) + 1, rule::kMarkers, "the scanner package's head line expected here");
    }
    size_t main = Find(markers::kMainHeader);
    // The first match counts, so a parser head line that stands before the scanner package is
    // refused just like a missing one.
    if (main == std::string::npos || main < starts_[std::min(k, lines_.size() - 1)]) {
      Fail(static_cast<int32_t>(k) + 1, rule::kMarkers, "no parser package's head line after the scanner package");
      return std::nullopt;
    }
    size_t head = static_cast<size_t>(LineOf(main)) - 1;
    std::string want = "package " + std::string(name_) + "; import ScannXXX; import MoxLib;";
    if (Line(head) != want) Fail(static_cast<int32_t>(head) + 1, rule::kMarkers, Quoted(want) + " expected");
    if (!Line(head + 1).empty()) Fail(static_cast<int32_t>(head) + 2, rule::kMarkers, "an empty line expected");
    // The package is read only when its own head line was recognised and the parser's comes later;
    // its range ends where the parser's head line starts.
    if (scanner && head > k) {
      ReadPackage(text_, starts_[k], starts_[head], static_cast<int32_t>(k) + 1, options_, program_, faults_);
    }
    // The offset of the line end before the parser's head line. SplitterSearches looks for the
    // first prototype from here, so comments in earlier sections do not count.
    main_start_ = starts_[head] - 1;
    if (head + 2 >= lines_.size()) return std::nullopt;
    return head + 2;
  }

  // Prototypes 1 to n; pairs n down to 1, each entering with its number.
  void Numbering() {
    const auto& protos = program_.prototypes;
    const auto& pairs = program_.pairs;
    if (protos.empty()) Fail(Count(), rule::kPrototypes, "no prototype");
    if (pairs.size() != protos.size()) {
      Fail(Count(), rule::kPairs, std::to_string(protos.size()) + " prototypes but " + std::to_string(pairs.size()) +
                                      " function pairs");
    }
    for (size_t k = 0; k < pairs.size() && k < protos.size(); ++k) {
      // Walks the prototypes backwards while the pairs go forwards. With X as 1 and G as 2, pair 0
      // must be G and enter with 2, pair 1 must be X and enter with 1.
      const Prototype& p = protos[protos.size() - 1 - k];
      const Pair& pair = pairs[k];
      if (pair.name != p.name) {
        Fail(pair.line, rule::kPairs, "the pair of " + std::string(pair.name) + " where that of " +
                                          std::string(p.name) + " (" + std::to_string(p.number) + ") is due");
        // The head and number compared below would belong to another function, so a misplaced pair
        // gets this one fault.
        continue;
      }
      if (pair.params != p.params) {
        Fail(pair.head_line, rule::kPairs, "the head of nt" + std::string(p.name) + " differs from its prototype");
      }
      Enters(pair, p.number);
      if (text_.substr(pair.start - 2, 2) != "\n\n") Fail(pair.line, rule::kPairs, "a pair not after an empty line");
    }
    bool goal = std::any_of(protos.begin(), protos.end(), [&](const Prototype& p) { return p.name == name_; });
    if (!goal) Fail(6, rule::kCalls, "main calls nt" + std::string(name_) + ", which has no prototype");
  }

  // EnterEx(N) on entry and EnterEx(-N) on exit, nothing else.
  void Enters(const Pair& pair, int32_t number) {
    const int32_t want[] = {number, -number};
    // The "|| k < 2" keeps the loop going when calls are missing. With no calls or one, the fault
    // goes to the end of the pair; with three, to the third call. One fault per pair is enough, so
    // it returns at the first.
    for (size_t k = 0; k < pair.enters.size() || k < 2; ++k) {
      if (k < 2 && k < pair.enters.size() && pair.enters[k].first == want[k]) continue;
      int32_t line = k < pair.enters.size() ? pair.enters[k].second : pair.end_line;
      Fail(line, rule::kPairs, "nt" + std::string(pair.name) + " enters with " + std::to_string(number) +
                                   " and leaves with " + std::to_string(-number) + ", nothing else");
      return;
    }
  }

  // Every name once: prototypes and listing lines. The splitter matches
  // names exactly, so names that differ only in case are different names.
  void NamesOnce() {
    std::map<std::string_view, int32_t> seen;
    for (const Prototype& p : program_.prototypes) {
      // emplace keeps the first entry, so the fault falls on the second line with the name, and
      // both maps can then be used to compare prototypes and listing in both directions.
      if (!seen.emplace(p.name, p.line).second) Fail(p.line, rule::kNames, Quoted(p.name) + " has a prototype already");
    }
    std::map<std::string_view, int32_t> listed;
    for (const CallTreeLine& l : program_.tree) {
      if (!listed.emplace(l.name, l.line).second) Fail(l.line, rule::kNames, Quoted(l.name) + " has a call-tree line already");
      if (!seen.contains(l.name)) Fail(l.line, rule::kCallTree, Quoted(l.name) + " has no prototype");
    }
    for (const Prototype& p : program_.prototypes) {
      if (!listed.contains(p.name)) Fail(p.line, rule::kCallTree, Quoted(p.name) + " has no call-tree line");
    }
  }

  // Where the splitter's exact search for prefix + name + suffix first
  // succeeds, by name: one pass over the text, since a name is the
  // identifier that follows the prefix.
  std::map<std::string, size_t> FirstMarkers(std::string_view prefix, std::string_view suffix) const {
    std::map<std::string, size_t> first;
    for (size_t at = text_.find(prefix); at != std::string_view::npos; at = text_.find(prefix, at + 1)) {
      // The run of letters, digits and "_" after the prefix holds the name and all of the suffix
      // but its last character, which has to be a character that ends the run. With a suffix such
      // as "_err(" the run "G_err" followed by "(" gives the name "G". The suffix must not be
      // empty.
      size_t e = at + prefix.size();
      while (e < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[e])) || text_[e] == '_')) ++e;
      std::string_view name(text_.data() + at + prefix.size(), e - at - prefix.size());
      if (!name.ends_with(suffix.substr(0, suffix.size() - 1)) || text_.compare(e, 1, suffix.substr(suffix.size() - 1)) != 0) {
        continue;
      }
      name.remove_suffix(suffix.size() - 1);
      // emplace ignores later matches of the same name, which is what makes the stored offset that
      // of the first one.
      first.emplace(std::string(name), at);
    }
    return first;
  }

  // The splitter's first occurrences find each name's own markers.
  void SplitterSearches() {
    const auto& protos = program_.prototypes;
    if (!protos.empty() && Find(markers::kPrototypeOpen, main_start_) != protos.front().open) {
      Fail(protos.front().line, rule::kMarkers, "the first \"/**\" after the main part is not prototype 1");
    }
    size_t switch_at = Find(markers::kPrototypeEnd);
    // A marker that is not found is npos, which lies beyond the pair's end, so absence is reported
    // too, on the last line.
    if (!program_.pairs.empty() && (switch_at < program_.pairs.front().start || switch_at > program_.pairs.front().end)) {
      Fail(LineOf(switch_at), rule::kMarkers, Quoted(markers::kPrototypeEnd) + " first stands outside the first pair");
    }
    auto heads = FirstMarkers(markers::kPrototypeHead, "(");
    for (const Prototype& p : protos) {
      // A name that was never met gets 0 from operator[]. No prototype stands at offset 0, because
      // the header comes first, so this counts as a wrong place.
      if (heads[std::string(p.name)] != p.marker) {
        Fail(p.line, rule::kMarkers, "the search for the prototype of " + Quoted(p.name) + " finds another line");
      }
    }
    auto starts = FirstMarkers(markers::kProcStart, std::string(markers::kProcStartTail));
    auto ends = FirstMarkers(markers::kProcEnd, "\n");
    for (const Pair& pair : program_.pairs) {
      // The start marker begins with the line end before the pair, so its match lies one character
      // before pair.start.
      if (starts[std::string(pair.name)] != pair.start - 1) {
        Fail(pair.line, rule::kMarkers, "the search for the start of " + Quoted(pair.name) + " finds another place");
      }
      if (ends[std::string(pair.name)] != pair.end) {
        Fail(pair.end_line, rule::kMarkers, "the search for the end of " + Quoted(pair.name) + " finds another place");
      }
    }
  }

  // Each nonterminal a function pair calls, itself excepted, stands once on
  // its call-tree line, and nothing else does.
  void CallsAgree() {
    std::map<std::string_view, const CallTreeLine*> lines;
    for (const CallTreeLine& l : program_.tree) lines.emplace(l.name, &l);
    for (const Pair& pair : program_.pairs) {
      auto it = lines.find(pair.name);
      // A pair without a listing line has nothing to compare with; NamesOnce reports a prototype
      // that lacks one.
      if (it == lines.end()) continue;
      const CallTreeLine& l = *it->second;
      std::set<std::string> listed;
      for (std::string_view callee : l.callees) {
        // Faults of the listing go to the call-tree line. A call that the listing lacks, in the
        // loop below, goes to the line of the call instead.
        if (!listed.emplace(callee).second) Fail(l.line, rule::kCallTree, Quoted(callee) + " listed twice");
        if (callee == pair.name) Fail(l.line, rule::kCallTree, Quoted(callee) + " lists itself");
        if (!pair.callees.contains(std::string(callee)) && callee != pair.name) {
          Fail(l.line, rule::kCallTree, Quoted(callee) + " listed but not called by " + Quoted(pair.name));
        }
      }
      for (const auto& [callee, line] : pair.callees) {
        if (!listed.contains(callee)) {
          Fail(line, rule::kCallTree, Quoted(pair.name) + " calls " + Quoted(callee) + ", absent from its call-tree line");
        }
      }
    }
  }

  // The lines, the name and the program's names point into this text; lower_ is a copy used only
  // by Find.
  std::string_view text_;
  std::string lower_;
  const Options& options_;
  std::vector<std::string_view> lines_;
  std::vector<size_t> starts_;
  std::vector<Fault> faults_;
  std::string_view name_;
  size_t main_start_ = 0;
  Program program_;
};

}  // namespace

// The temporary reader and its views are gone when this returns, but a fault owns its strings and
// stays valid.
std::vector<Fault> Check(std::string_view text, const Options& options) { return FileReader(text, options).Run(); }

std::vector<Fault> CompareCompiles(std::string_view first, std::string_view second) {
  if (first == second) return {};
  size_t at = std::mismatch(first.begin(), first.end(), second.begin(), second.end()).first - first.begin();
  int32_t line = static_cast<int32_t>(std::count(first.begin(), first.begin() + static_cast<ptrdiff_t>(at), '\n')) + 1;
  return {{line, rule::kSameBytes, "the two compiles differ from offset " + std::to_string(at)}};
}

std::string Describe(const std::vector<Fault>& faults) {
  std::string out;
  for (const Fault& f : faults) out += "line " + std::to_string(f.line) + " [" + f.rule + "] " + f.detail + "\n";
  return out;
}

}  // namespace mox::v2check
