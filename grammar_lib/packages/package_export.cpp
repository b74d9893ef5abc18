// Writing a package in the text form: the head, one record a line in walk
// order, the end line; and the export operations generated code calls.
#include <vector>

#include "grammar_lib/channels/debug_channel.h"
#include "grammar_lib/channels/io_ring.h"
#include "grammar_lib/channels/output_writers.h"
#include "grammar_lib/compile/abort_guard.h"
#include "grammar_lib/compile/library_file.h"
#include "grammar_lib/compile/status_hook.h"
#include "grammar_lib/compile/compile_services.h"
#include "grammar_lib/packages/library_packages.h"
#include "grammar_lib/packages/package_export.h"
#include "grammar_lib/packages/package_numbers.h"
#include "grammar_lib/sets/set_ops.h"
#include "grammar_lib/tables/string_text.h"
#include "grammar_lib/trees/node_names.h"
#include "grammar_lib/trees/tree_dump.h"
#include "grammar_lib/trees/tree_valid.h"
#include "runtime/text/str_concat.h"
#include "runtime/text/strings.h"
#include "runtime/format/form_int.h"
#include "runtime/format/log_line.h"

namespace mox {

Ref<_AltImpExp_> AltImpExp;

namespace {

constexpr int32_t kEndRecord = -6;
constexpr int32_t kPollEvery = 256;

// The number a slot's node is written as: its number, 0 for an empty slot;
// a hidden entry stands for the first visible entry after it.
int32_t SlotNumber(trees* slot) {
  trees* node = Visible(slot);
  return node == nullptr ? 0 : node->serial & kNumberMask;
}

// The record of one node: "\n" number kind fields.
void WriteRecord(trees* t) {
  int32_t kind = KindOf(t);
  WriteLx();
  WriteIs(t->serial & kNumberMask);
  WriteIs(kind);
  switch (kind) {
    case kKindSet:
      ExpoSet(t->value);
      return;
    case kKindName:
      WriteIs(t->value);
      fnspell(t->value);
      return;
    case kKindInt:
    case kKindBool:
      WriteIs(t->value);
      return;
    default:
      break;
  }
  int32_t level = Debugging;
  Debugging = 0;  // no trace of the fields
  if (kind == kKindTable) {
    WriteIs(t->value);
    if (!fnspell(t->value)) fnascii('?');
    fnascii(' ');
    WriteIs(NodeCode(t));
  } else {
    WriteIs(NodeCode(t));
    int32_t code = NodeCode(t);
    if (kind == kKindPacked) {
      fnascii('.');
    } else if (code >= 0 && code < kNodeNameCount && NodeNames.words[code] != 0) {
      SpellNodeName(1, code);  // a code without a name writes none (never NUL bytes)
    }
    fnascii(' ');
    WriteIs(t->value);
  }
  for (int32_t k = 0; k <= LastSlot(t); ++k) WriteIs(SlotNumber(t->slots[k]));
  Debugging = level;
}

}  // namespace

void ExpoSet(int32_t set) {
  if (BinaryLibrary != 0) {
    fnascii(7);
    LogLine("++++Set:").Int(set).Write();
  }
  __int__ size{kStackRecord};
  fnsetsize(set, &size);
  for (int32_t k = size.value - 1; k >= 0; --k) {
    __int__ element{kStackRecord};
    if (fnsetelem(k, set, &element)) WriteIs(element.value);
  }
}

// Pre-order, depth first, the slots in order; every node once.
void ExportNode(trees* root) {
  std::vector<trees*> stack{root};
  int32_t written = 0;
  while (!stack.empty() && ExpoData) {
    trees* t = Visible(stack.back());
    stack.pop_back();
    if (t == nullptr) continue;
    if ((t->serial & kNumbered) != 0) {
      if ((t->serial & kWritten) != 0) continue;
      t->serial |= kWritten;
    } else {
      int32_t number = t->serial & kNumberMask;  // a predefined leaf
      if (number >= ExpoData->Size() || ExpoData->Data()[number] != 0) continue;
      ExpoData->Data()[number] = number;
    }
    if (++written % kPollEvery == 0) CalledOften();
    if (DeferAbort != 0) return;
    WriteRecord(t);
    for (int32_t k = LastSlot(t); k >= 0; --k) {
      if (t->slots[k] != nullptr) stack.push_back(t->slots[k]);
    }
  }
}

int32_t fnputlibpkg(int32_t name, int32_t number, Ref<trees> root) {
  StatusLine(CatNum(MakeStr("Export #", 0, 0), number, TextCatStr(0, " ", StringText(name))));
  __int__ keys{kStackRecord};
  fnmodkeys(&keys);
  int32_t code = 0;
  bool ok = false;
  if (!MakeExpoData()) {
    code = 1;
  } else {
    TreeSerialTestOff = true;
    if (Debugging > 4 || ((keys.value & 1) != 0 && BinaryLibrary != 0)) ShoTreDeep(root.get(), 999, 0);
    int32_t h = marker(root.get(), kLastPredefined, 10);
    if (BinaryLibrary != 0) {
      if (Debugging >= 0) {
        LogLine("==> Export Pkg ").Int(number).Text(" ").Text(StringText(name)).Text(" #").Int(h).Text(" true").Write();
      }
      // The binary library is not built: only a replacement writes it.
      ok = AltImpExp && (AltImpExp->Capabilities() & kAltBinExport) != 0 &&
           AltImpExp->BinExport(h + 2, name, number, root.Share()) != 0;
      unmark(root.get());
      ExpoData = nullptr;
      if ((keys.value & 3) == 3) ShoTreDeep(root.get(), 999, 0);
      code = ok ? 0 : 5;
    } else {
      WriteIs(h);
      if (h > 0) {
        fnspell(name);
        ExportNode(root.get());
      }
      unmark(root.get());
      ExpoData = nullptr;
      WriteLx();
      WriteIs(kEndRecord);
      WriteLx();
      IoCount = 0;
      LogS4replay(CatNum(StrCat(0, StringText(name), MakeStr("=", 0, 0)), h, nullptr));
      if (Debugging > 0) LogLine("-exportree*").Int(0).Text(" ").Int(0).Write();
      ok = h > 0 && DeferAbort == 0;
      code = ok ? 0 : 4;
    }
    TreeSerialTestOff = false;
  }
  if (Debugging > 0 || !ok) LogLine("-exportree ").Int(code).Text(" ").Text(ok ? "true" : "false").Write();
  if (DeferAbort != 0) Abortit(nullptr);
  return ok ? 1 : 0;
}

int32_t fnexportree(int32_t name, Ref<trees> root) {
  if (BinaryLibrary == 0 && AltImpExp && (AltImpExp->Capabilities() & kAltTextExport) != 0 &&
      AltImpExp->TextExport(name, root.Share()) != 0) {
    return 1;
  }
  return fnputlibpkg(name, 0, std::move(root));
}

void ResetLibraryPackages() {
  AltImpExp = nullptr;
  ExpoData = nullptr;
}

}  // namespace mox
