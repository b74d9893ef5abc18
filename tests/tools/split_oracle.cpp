// The splitter's promise checked from outside: each function once, byte for
// byte, and calls only into the same or an earlier segment.
#include "tests/tools/split_oracle.h"

#include <cctype>
#include <cstdlib>
#include <iterator>
#include <map>
#include <string>
#include <unordered_map>

namespace mox::v2check {
namespace {

constexpr std::string_view kMainHeader = "; import ScannXXX; import MoxLib;\n";
constexpr std::string_view kStart = "boolean ";
constexpr std::string_view kTail = "_err(";
constexpr std::string_view kEnd = "}~nt";
constexpr std::string_view kSegment = "\npackage Segm";

std::string WithoutCr(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out += text[i];
  }
  return out;
}

// Calls fn(name, text, offset) for each function starting at a line start
// (or after "private " there) at or after `from` and closed by "}~nt" name
// and a line end; one without that end is no whole function.
template <typename Fn>
void EachFunction(std::string_view text, size_t from, Fn fn) {
  for (size_t at = text.find(kStart, from); at != std::string_view::npos; at = text.find(kStart, at + 1)) {
    bool line_start = at == 0 || text[at - 1] == '\n' ||
                      (at >= 9 && text.substr(at - 9, 9) == "\nprivate ");
    if (!line_start) continue;
    size_t name_at = at + kStart.size();
    size_t tail = text.find(kTail, name_at);
    size_t lf = text.find('\n', name_at);
    if (tail == std::string_view::npos || (lf != std::string_view::npos && lf < tail)) continue;
    std::string name(text.substr(name_at, tail - name_at));
    size_t end = text.find(std::string(kEnd) + name + "\n", tail);
    if (end == std::string_view::npos) continue;
    fn(name, text.substr(at, end + kEnd.size() + name.size() - at), at);
  }
}

// Where the main package's header line is, as the splitter finds it (the
// first occurrence, letter case ignored).
size_t MainAt(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::string header(kMainHeader);
  for (char& c : header) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower.find(header);
}

// The segments' headers: where each "package Segm" k line starts, and k.
std::map<size_t, int> Segments(std::string_view text) {
  std::map<size_t, int> segments;
  for (size_t p = text.find(kSegment); p != std::string_view::npos; p = text.find(kSegment, p + 1)) {
    segments[p] = std::atoi(std::string(text.substr(p + kSegment.size(), 8)).c_str());
  }
  return segments;
}

// The segment a place lies in: that of the last header before it, 0 before
// the first.
int SegmentAt(const std::map<size_t, int>& segments, size_t at) {
  auto it = segments.upper_bound(at);
  return it == segments.begin() ? 0 : std::prev(it)->second;
}

// The callees of each "//@ " line of the program.
std::unordered_map<std::string, std::vector<std::string>> Listing(std::string_view program) {
  std::unordered_map<std::string, std::vector<std::string>> calls;
  for (size_t at = program.find("\n//@ "); at != std::string_view::npos; at = program.find("\n//@ ", at + 1)) {
    size_t lf = program.find('\n', at + 1);
    std::string line(program.substr(at + 5, lf == std::string_view::npos ? std::string_view::npos : lf - at - 5));
    size_t blank = line.find(' ');
    std::vector<std::string>& callees = calls[line.substr(0, blank)];
    if (blank == std::string::npos) continue;
    for (size_t c = line.find(',', blank); c != std::string::npos;) {
      size_t next = line.find(',', c + 1);
      callees.push_back(line.substr(c + 1, next == std::string::npos ? std::string::npos : next - c - 1));
      c = next;
    }
  }
  return calls;
}

}  // namespace

std::string AsSplit(std::string_view file) {
  std::string text;
  for (size_t i = 0; i < file.size(); ++i) {
    if (file[i] == '\0') continue;
    if (file[i] == '\r') {
      text += '\n';
      if (i + 1 < file.size() && file[i + 1] == '\n') ++i;
      continue;
    }
    text += file[i];
  }
  size_t at = text.rfind('.');
  if (at != std::string::npos && at >= 1) text.erase(at, 1);
  return text;
}

std::vector<ProgramFunction> MainFunctions(std::string_view program) {
  std::vector<ProgramFunction> functions;
  size_t main = MainAt(program);
  if (main == std::string_view::npos) return functions;
  EachFunction(program, main, [&](const std::string& name, std::string_view body, size_t) {
    functions.push_back({name, body});
  });
  return functions;
}

std::vector<std::string> SplitFaults(std::string_view program, std::string_view segmented) {
  std::vector<std::string> faults;
  std::string out = WithoutCr(segmented);
  // Copies of each text by name, in the program and in the output.
  std::map<std::string, std::map<std::string_view, int>> want;
  std::map<std::string, std::map<std::string_view, int>> got;
  std::map<std::string, int> segment_of;
  std::map<size_t, int> segments = Segments(out);
  // The program's functions stand in the segments, or after the main header
  // when the text was left whole.
  size_t from = segments.empty() ? MainAt(out) : segments.begin()->first;
  if (from == std::string::npos) from = out.size();
  EachFunction(out, from, [&](const std::string& name, std::string_view body, size_t at) {
    ++got[name][body];
    segment_of[name] = SegmentAt(segments, at);
  });
  for (const ProgramFunction& f : MainFunctions(program)) ++want[f.name][f.text];
  for (const auto& [name, texts] : want) {
    for (const auto& [text, copies] : texts) {
      int found = got[name][text];
      if (found != copies) {
        faults.push_back(name + ": " + std::to_string(found) + " whole copies of " + std::to_string(copies));
      }
    }
    for (const auto& [text, copies] : got[name]) {
      if (!texts.contains(text)) faults.push_back(name + ": a changed copy");
    }
  }
  for (const auto& [caller, callees] : Listing(program)) {
    auto c = segment_of.find(caller);
    if (c == segment_of.end() || c->second == 0) continue;
    for (const std::string& callee : callees) {
      auto d = segment_of.find(callee);
      if (d != segment_of.end() && d->second > c->second) {
        faults.push_back(caller + " in Segm" + std::to_string(c->second) + " calls " + callee + " in Segm" +
                         std::to_string(d->second));
      }
    }
  }
  return faults;
}

}  // namespace mox::v2check
