// The two passes over the call-tree listing: the records of the procedures,
// then their numbering and the links between them.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "builder/marker_scan.h"
#include "builder/proc_table.h"
#include "builder/split_log.h"
#include "builder/split_progress.h"
#include "builder/split_stages.h"
#include "builder/split_state.h"
#include "grammar_lib/compile/abort_guard.h"
#include "grammar_lib/compile/compile_options.h"
#include "grammar_lib/channels/output_markers.h"
#include "grammar_lib/compile/pre_mortem.h"
#include "runtime/trace/checkpoints.h"
#include "runtime/format/form_int.h"
#include "runtime/objects/int32.h"
#include "runtime/text/str_access.h"
#include "runtime/text/str_concat.h"
#include "runtime/text/text_chunks.h"
#include "runtime/text/text_splice.h"
#include "runtime/text/word_helpers.h"

namespace mox {
namespace {
constexpr int32_t kThisModule = kModBuilder;

constexpr int32_t kTooLong = 42000;         // a procedure above this is an error
constexpr int32_t kMayBeTooLong = 36000;    // above this it is logged
constexpr int32_t kRecordExtra = 6;         // a line of n items takes n + 6 words
constexpr int32_t kWordsPerTraceLine = 16;

std::string Chars(const Str* s) { return s ? std::string(s->Chars(), static_cast<size_t>(s->Length())) : std::string(); }

Ref<Str> Text(const std::string& s) { return MakeStr(s.data(), static_cast<int32_t>(s.size()), 0); }

// The lines of the listing as CountLines and GetLine see them.
std::vector<std::string> ListingLines() {
  std::vector<std::string> lines;
  std::string text = Chars(CallTreeText.get());
  for (size_t at = 0; at < text.size();) {
    size_t lf = text.find('\n', at);
    if (lf == std::string::npos) lf = text.size();
    lines.push_back(text.substr(at, lf - at));
    at = lf + 1;
  }
  return lines;
}

// The part of a "//@ " line the record is made from: the whole line from its
// fourth character; empty for any other line.
std::string LineBody(const std::string& line) {
  if (line.compare(0, 4, markers::kCallTreeStart) != 0) return {};
  return line.substr(3);
}

// The prototype number of the name: CountLines before its prototype, 0 when
// the prototype is not found at an offset of 1 or more.
int32_t PrototypeNumber(const MarkerIndex& protos, const std::string& name) {
  return protos.Offset(name) >= 1 ? protos.LinesBefore(name) : 0;
}

void CheckSize(int32_t w, const std::string& name, int32_t size) {
  if (size <= kMayBeTooLong) return;
  LogLine line("*** ");
  line.Int(w).Text(": ").Text(Text(name)).Text(size > kTooLong ? " is too long: " : " may be too long: ");
  line.Text(IntToStr(0, size));
  if (size > kTooLong) {
    SplitError(line);
  } else {
    SplitLog(line);
  }
}

void LinkCallees(TableRec r, int32_t fields, const std::vector<std::string>& items, const MarkerIndex& protos) {
  for (int32_t k = fields; k >= 2; --k) {
    const std::string& callee = items[static_cast<size_t>(k - 1)];
    int32_t number = PrototypeNumber(protos, callee);
    if (number == 0) {
      SplitError(LogLine("*** Missing prototype for ").Text(Text(callee)));
    } else {
      SetProcData(r, 4 + k, number);
    }
  }
}

// Items 1..n of the body split at commas (a trailing comma adds none).
std::vector<std::string> Items(const std::string& body, int32_t n) {
  std::vector<std::string> items;
  Ref<Str> b = Text(body);
  for (int32_t k = 1; k <= n; ++k) items.push_back(Chars(GetItem(',', k, b.Share()).get()));
  return items;
}

void LogTable() {
  IntArray* t = ProcTable.get();
  for (int32_t i = 0; i < t->Size(); i += kWordsPerTraceLine) {
    LogLine line("!!");
    for (int32_t j = i; j < std::min(t->Size(), i + kWordsPerTraceLine); ++j) line.Text(" ").Int(t->Data()[j]);
    SplitLog(line);
  }
}

}  // namespace

SplitStageResult BuildRecords() {
  Checkpoints cp("BuildRecords", MOX_HERE);
  std::vector<std::string> lines = ListingLines();
  size_t longest = 0;
  for (const std::string& line : lines) longest = std::max(longest, LineBody(line).size());
  auto max_name = static_cast<int32_t>(longest);
  cp.At(MOX_HERE);
  MarkerIndex starts(SplitSource.get(), markers::kProcStart, markers::kProcStartTail, max_name);
  MarkerIndex ends(SplitSource.get(), markers::kProcEnd, "\n", max_name);
  MarkerIndex protos(ProtoText.get(), markers::kPrototypeHead, "(", max_name);
  int32_t top = ProcTable->Size() - 2;
  for (int32_t w = nProcs; w >= 1; --w) {
    cp.At(MOX_HERE);
    PreMoCheckPoint(WrapAdd(0x40000000, w));
    PacifyMe(PreMoTracing, CatNum(MakeStr("CallTree +", 0, 0), w, nullptr));
    CalledOften();
    std::string body = w <= static_cast<int32_t>(lines.size()) ? LineBody(lines[static_cast<size_t>(w - 1)]) : "";
    if (body.empty()) continue;
    std::string name = Chars(GetWord(1, Text(body)).get());
    int32_t start = starts.Offset(name);
    int32_t end = ends.Offset(name);
    if (end < start || start < 0) continue;
    int32_t size = end + static_cast<int32_t>(name.size()) + 5 - start;
    CheckSize(w, name, size);
    int32_t n = CountItems(',', Text(body));
    top -= n + kRecordExtra;
    if (top <= nProcs) {
      SplitError(LogLine("*** Collision ").Int(top));
      return {false, -1};
    }
    cp.At(MOX_HERE);
    TableRec r{top};
    SetProcData(r, kRecLen, n + kRecordExtra);
    SetProcData(r, kTextSize, size);
    SetProcData(r, kTextOffset, start);
    int32_t number = PrototypeNumber(protos, name);
    if (number == 0) SplitError(LogLine("*** No prototype for nt").Text(Text(name)));
    SetProcData(r, kProcNo, number);
    SetProcData(r, kProtoNo, number);
    // A number beyond the index names no position: its word may hold a record.
    if (number > 0) SetProcData(TablePos{number}, -1, top);
    LinkCallees(r, n, Items(body, n), protos);
  }
  return {true, 0};
}

void NumberProcs() {
  Checkpoints cp("NumberProcs", MOX_HERE);
  // The records by prototype number as the first pass left them, so that a
  // callee is linked to its own record whatever the second pass moves.
  int32_t numbered = nProcs;
  std::vector<int32_t> by_number(static_cast<size_t>(numbered) + 1, 0);
  for (int32_t c = 1; c <= numbered; ++c) by_number[static_cast<size_t>(c)] = RecordAt(TablePos{c}).value;
  int32_t line_count = ProtoLineCount();
  std::vector<std::string> proto(static_cast<size_t>(line_count));
  for (int32_t n = 1; n <= line_count; ++n) proto[static_cast<size_t>(n - 1)] = Chars(ProtoLine(n).get());
  for (int32_t b = nProcs; b >= 1; --b) {
    cp.At(MOX_HERE);
    PreMoCheckPoint(WrapAdd(0x41000000, b));
    PacifyMe(PreMoTracing, CatNum(MakeStr("CallTree -", 0, 0), b, nullptr));
    CalledOften();
    std::string line = b <= line_count ? proto[static_cast<size_t>(b - 1)] : "";
    int32_t d = OffsetOf(MakeStr(markers::kPrototypeHead, 0, 0), Text(line));
    int32_t e = OffsetOf(MakeStr("(", 0, 0), Text(line));
    if (RecordAt(TablePos{b}).value < 1 || d < 1 || e <= d) {
      MoveProc(1, TablePos{b}, TablePos{nProcs});
      nProcs -= 1;
      continue;
    }
    auto head = static_cast<size_t>(d) + std::char_traits<char>::length(markers::kPrototypeHead);
    proto[static_cast<size_t>(b - 1)] = line.substr(head, static_cast<size_t>(e) - head);
  }
  cp.At(MOX_HERE);
  std::string text;
  for (int32_t n = 1; n <= line_count; ++n) {
    if (n > 1) text += '\n';
    text += proto[static_cast<size_t>(n - 1)];
  }
  int32_t old_length = StrLength(ProtoText.get());
  if (old_length > 0 && ProtoText->Chars()[old_length - 1] == '\n') text += '\n';
  SetProtoText(Text(text));
  // Callee fields: prototype numbers become the callees' record indexes; a
  // callee without a record in the table is not linked (0).
  for (int32_t p = 1; p <= nProcs; ++p) {
    CalledOften();
    TableRec r = RecordAt(TablePos{p});
    for (int32_t f = GetProcData(r, kRecLen) - 1; f >= kFirstCallee; --f) {
      int32_t c = GetProcData(r, f);
      if (c == 0) continue;
      TableRec callee{c >= 1 && c <= numbered ? by_number[static_cast<size_t>(c)] : 0};
      TablePos at{GetProcData(callee, kProcNo)};
      bool live = callee.value > 0 && RecordAt(at).value == callee.value;
      SetProcData(r, f, live ? callee.value : 0);
    }
  }
  if (PreMoTracing != 0) LogTable();
  PkgN = 1;
  SoFar = 1;
  PacifyMe(1, nullptr);
  if (SplitTracing()) {
    LogProcList(LogLine("Starting, TotalSz = ").Int(TotSz).Text(" nProcs = ").Int(nProcs).Take(), 999);
  }
}

}  // namespace mox
