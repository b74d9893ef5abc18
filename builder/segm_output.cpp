/*
 * Writes the split program: the opening imports, the rest of the main part without its call-tree
 * listing, one package per number up to PkgN, and the listing last. SegmOutput drives this and
 * calls GetPkgText for each package, which copies the procedures marked with that number out of
 * SplitSource and sorts their prototypes by way of ListLine, SortedList and Written. Line offsets
 * and ProtoLineBase are cached between calls, so ResetPkgText has to run when SplitSource changes.
 * The procedure table and MainStart must be filled in beforehand.
 */
#include "builder/segm_output.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "builder/proc_table.h"
#include "builder/split_log.h"
#include "builder/split_progress.h"
#include "builder/split_state.h"
#include "grammar_lib/compile/abort_guard.h"
#include "grammar_lib/channels/icon_comments.h"
#include "grammar_lib/channels/output_markers.h"
#include "grammar_lib/compile/pre_mortem.h"
#include "runtime/trace/checkpoints.h"
#include "runtime/files/file_write.h"
#include "runtime/objects/int32.h"
#include "runtime/text/str_access.h"
#include "runtime/text/str_compare.h"
#include "runtime/text/str_concat.h"
#include "runtime/text/text_chunks.h"
#include "runtime/text/text_sort.h"
#include "runtime/text/text_splice.h"
#include "runtime/text/text_utils.h"
#include "runtime/text/word_helpers.h"

namespace mox {
namespace {
constexpr int32_t kThisModule = kModBuilder;

// The main program's import of the scanner package is looked for here.
constexpr int32_t kFirstImportAt = 8;
constexpr int32_t kLastImportAt = 1007;
// A prototype marker "/**" number "**/ " is dropped when "**/ " starts at
// one of these offsets; at most this much of the line is kept after it.
constexpr int32_t kMarkerEndFrom = 1;
constexpr int32_t kMarkerEndTo = 7;
constexpr int32_t kKeptPrototype = 999;
constexpr int32_t kPkgCheckpoint = 0x47000000;

// Offsets of the lines of SplitSource, built on the first GetPkgText.
std::vector<int32_t> source_lines;

std::string Chars(const Ref<Str>& s) {
  return s ? std::string(s->Chars(), static_cast<size_t>(s->Length())) : std::string();
}

Ref<Str> Text(std::string_view text) { return MakeStr(text.data(), static_cast<int32_t>(text.size()), 0); }

int32_t Find(std::string_view needle) { return OffsetOf(Text(needle), SplitSource.Share()); }

// Line n (1-based) of SplitSource without its line feed; "" past the end.
std::string_view SourceLine(int32_t n) {
  std::string_view text = SourceView();
  if (source_lines.empty()) {
    source_lines.push_back(0);
    for (size_t at = text.find('\n'); at != std::string_view::npos; at = text.find('\n', at + 1)) {
      source_lines.push_back(static_cast<int32_t>(at + 1));
    }
  }
  if (n < 1 || static_cast<size_t>(n) > source_lines.size()) return {};
  auto from = static_cast<size_t>(source_lines[static_cast<size_t>(n - 1)]);
  size_t to = static_cast<size_t>(n) < source_lines.size() ? static_cast<size_t>(source_lines[static_cast<size_t>(n)]) - 1
                                                             : text.size();
  return text.substr(from, to - from);
}

void FindProtoLineBase() {
  if (ProtoLineBase != 0) return;
  int32_t b = Find("\n/**");
  if (b >= 1) ProtoLineBase = CountLines(SubStr(0, b + 2, SplitSource.Share())) - 1;
}

// The list line of one procedure: its name, a TAB, its head and ";", then a
// TAB and its prototype line; or a TAB and the prototype line alone.
std::string ListLine(std::string_view proc, int32_t proto) {
  std::string line = "\t" + std::string(SourceLine(proto + ProtoLineBase));
  size_t h = proc.find(" {");
  if (h == std::string_view::npos || h < 1) return line;
  std::string head(proc.substr(0, h));
  // A head may span several lines; it has to become one, since the list is sorted and cut line by
  // line.
  std::replace(head.begin(), head.end(), '\n', ' ');
  int32_t m = OffsetOf(MakeStr(markers::kProcStartTail, 0, 0), Text(head));
  if (m < 1) return line;
  // The name is the last word before the tail marker and serves only as the sort key, which
  // Written removes.
  std::string name = Chars(LastWord(Text(std::string_view(head).substr(0, static_cast<size_t>(m)))));
  return name + "\t" + head + ";" + line;
}

// A sorted list line as it is written: without its sort key; the
// prototype first, then its error companion's head on a line of its own.
std::string Written(std::string_view line) {
  size_t tab = line.find('\t');
  if (tab == std::string_view::npos) return std::string(line);
  line.remove_prefix(tab + 1);
  tab = line.find('\t');
  // A line that began with a TAB has an empty key and no second TAB, so its prototype is returned
  // here as it stands, number marker included.
  if (tab == std::string_view::npos || tab < 1) return std::string(line);
  std::string text = std::string(line.substr(tab + 1)) + "\n " + std::string(line.substr(0, tab));
  size_t marker = text.find("**/ ");
  if (marker != std::string::npos && static_cast<int32_t>(marker) >= kMarkerEndFrom &&
      static_cast<int32_t>(marker) <= kMarkerEndTo) {
    text = text.substr(marker + 4, kKeptPrototype);
  }
  return text;
}

std::string SortedList(const std::string& list) {
  std::string sorted = Chars(SortLines(Text(list)));
  std::string written;
  for (size_t at = 0; at < sorted.size();) {
    size_t lf = sorted.find('\n', at);
    if (lf == std::string::npos) lf = sorted.size();
    std::string_view line(sorted.data() + at, lf - at);
    at = lf + 1;
    if (line.empty()) continue;
    if (!written.empty()) written += '\n';
    written += Written(line);
  }
  return written;
}

void Write(FileRec* out, std::string_view text) { WriteText(out, Text(text)); }

// With the scanner "ScannABC" package 3 is "Segm3ABC"; a null suffix adds nothing and gives
// "Segm3".
std::string SegmentName(int32_t i) { return "Segm" + std::to_string(i) + Chars(SegSuffix()); }

}  // namespace

int32_t ProtoLineBase = 0;

void ResetPkgText() {
  ProtoLineBase = 0;
  source_lines.clear();
}

Ref<Str> SegSuffix() {
  const Str* name = ScannerPkgName.get();
  if (StrLength(name) != 8) return nullptr;
  Ref<Str> suffix = SubStr(5, 3, ScannerPkgName.Share());
  if (StrCompare(suffix.Share(), MakeStr("XXX", 0, 0)) == 0) return nullptr;
  return suffix;
}

Ref<Str> GetPkgText(int32_t k) {
  Checkpoints cp("GetPkgTx", MOX_HERE);
  FindProtoLineBase();
  std::string_view text = SourceView();
  std::string list;
  std::string body;
  int32_t count = 0;
  PkSz = 0;
  for (int32_t i = 1; i <= nProcs; ++i) {
    if (PreMoEnabled != 0) {
      // The checkpoint holds the package in bits 16 and up and the position below them: package 2
      // at position 5 gives 0x47020005.
      PreMoCheckPoint(WrapAdd(WrapAdd(kPkgCheckpoint, ShiftLeft(k, 16)), i));
    } else {
      CalledOften();
    }
    TablePos p{i};
    if (GetProcData(p, kPkgMark) != k) continue;
    cp.At(MOX_HERE);
    int32_t size = GetProcData(p, kTextSize);
    // PkSz adds up the recorded text sizes alone; the "private" prefixes and the prototype list
    // are not in it.
    PkSz = WrapAdd(PkSz, size);
    // The recorded offset points at the line feed before the procedure. Skipping it moves the
    // start by 1 and shortens the length by 1, so the end stays the same; a size of 0 gives an
    // empty text.
    auto from = static_cast<size_t>(GetProcData(p, kTextOffset)) + 1;
    std::string_view proc = from <= text.size() ? text.substr(from, static_cast<size_t>(std::max(size - 1, 0)))
                                                : std::string_view();
    body += "\nprivate ";
    body += proc;
    ++count;
    if (ProtoLineBase == 0) continue;
    int32_t proto = GetProcData(p, kProtoNo);
    if (proto <= 0) {
      SplitError(LogLine().Text(ProcNameNo("*** No prototype for ", i)));
      continue;
    }
    list = ListLine(proc, proto) + "\n" + list;
  }
  cp.At(MOX_HERE);
  std::string result = "\n" + SortedList(list) + "\n" + body;
  // PacifyMe shows PkgN as the current package, so k is put there for the call. The old value must
  // come back, because SegmOutput's loops run up to PkgN.
  int32_t kept = PkgN;
  PkgN = k;
  PacifyMe(1, nullptr);
  PkgN = kept;
  auto length = static_cast<int32_t>(result.size());
  SplitLog(LogLine("% GetPkgTxt ").Int(k).Text(" = ").Int(length / 1024).Text("K ").Int(count));
  return Text(result);
}

void SegmOutput(FileRec* out) {
  Checkpoints cp("SegmOutp", MOX_HERE);
  std::string scanner = Chars(ScannerPkgName);
  int32_t l = Find(" import " + scanner + "; ");
  std::string head;
  // Without a scanner import in this range the first three source lines serve as the opening, and
  // l = 0 selects that case below.
  if (l < kFirstImportAt || l > kLastImportAt) {
    head = std::string(SourceLine(1)) + "\n" + std::string(SourceLine(2)) + "\n" + std::string(SourceLine(3));
    l = 0;
  }
  std::string_view line2 = SourceLine(2);
  size_t q1 = line2.find('"');
  size_t q2 = q1 == std::string_view::npos ? q1 : line2.find('"', q1 + 1);
  std::string name = q2 == std::string_view::npos ? "" : std::string(line2.substr(q1 + 1, q2 - q1 - 1));
  std::string first;
  int32_t o = 0;
  if (l < 1) {
    o = static_cast<int32_t>(head.size());
    first = head;
  } else {
    int32_t w = Find(" import " + name + ";");
    if (w < l) {
      // The 9 counts " import " and the semicolon: with l = 40 and an eight-letter scanner, o is
      // 57, just past the semicolon.
      o = l + 9 + static_cast<int32_t>(scanner.size());
      first = std::string(SourceView().substr(0, static_cast<size_t>(o)));
    } else {
      // The main program's own package import at w is dropped: the opening stops before it and the
      // remaining text resumes after its semicolon.
      o = w + 9 + static_cast<int32_t>(name.size());
      first = std::string(SourceView().substr(0, static_cast<size_t>(w)));
    }
  }
  PreMoCheckPoint(0x45000000);
  // Checked before the first write, so on this error nothing has gone to the file.
  if (MainStart < o) {
    SplitError(LogLine("*** Missing MOX main import"));
    return;
  }
  cp.At(MOX_HERE);
  Write(out, first);
  for (int32_t i = 1; i <= PkgN; ++i) {
    if (i % 4 == 0) WriteCrLf(out);
    Write(out, " import " + SegmentName(i) + ";");
  }
  if (IconHeader) WriteText(out, std::move(IconHeader));
  std::string v(SourceView().substr(0, static_cast<size_t>(MainStart)));
  PreMoCheckPoint(0x46000000);
  if (CallTreeOffset >= 1 && CallTreeOffset < static_cast<int32_t>(v.size())) {
    if (SplitTracing()) SplitLog(LogLine(" - ").Int(CallEdge).Text(" from ").Int(MainStart));
    // The listing is cut here because it is written at the very end from CallTreeText. The offset
    // o was measured before the cut, so it relies on the listing lying behind the imports.
    v.erase(static_cast<size_t>(CallTreeOffset), static_cast<size_t>(CallTreeLength));
  }
  if (static_cast<size_t>(o) < v.size()) Write(out, std::string_view(v).substr(static_cast<size_t>(o)));
  for (int32_t i = 1; i <= PkgN; ++i) {
    cp.At(MOX_HERE);
    PreMoCheckPoint(WrapAdd(kPkgCheckpoint, ShiftLeft(i, 16)));
    std::string segment = SegmentName(i);
    Write(out, "\npackage " + segment + "; import " + scanner + "; import MoxLib;\n");
    // A package imports just those numbered below it, so the imports cannot form a cycle: package
    // 3 imports 1 and 2, package 1 none.
    for (int32_t j = 1; j < i; ++j) {
      Write(out, " import " + SegmentName(j) + ";");
      if (j % 4 == 0) WriteCrLf(out);
    }
    // Ends the import line unless the loop has just done so or wrote nothing. Package 5 has four
    // imports and the break came after the fourth; package 6 has five and needs one here.
    if (i % 4 != 1) WriteCrLf(out);
    WriteText(out, GetPkgText(i));
    Write(out, "\n. ~" + segment);
    WriteCrLf(out);
  }
  WriteCrLf(out);
  WriteText(out, CallTreeText.Share());
}

}  // namespace mox
