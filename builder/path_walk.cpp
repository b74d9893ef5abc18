#include "builder/path_walk.h"

#include "builder/packages.h"
#include "builder/split_log.h"
#include "builder/split_stages.h"
#include "builder/split_state.h"
#include "grammar_lib/compile/abort_guard.h"
#include "grammar_lib/compile/pre_mortem.h"
#include "runtime/trace/checkpoints.h"
#include "runtime/objects/int32.h"

namespace mox {
namespace {
constexpr int32_t kThisModule = kModBuilder;

// The walk stops once fewer than this many characters are left (with a
// budget above kBigBudget).
constexpr int32_t kWalkRest = 700000;
constexpr int32_t kBigBudget = 444444;
constexpr int32_t kTopMark = -5;

int32_t Mark(int32_t p) { return GetProcData(TablePos{p}, kPkgMark); }

bool Watched(TablePos p) {
  int32_t number = GetProcData(p, kProtoNo);
  return PreMoTracing != 0 || number == (WatchProcs >> 16) || number == (WatchProcs & 0xFFFF);
}

// Places the finished procedure b, which calls nothing unplaced, at SoFar.
void PlaceFinished(int32_t b) {
  SetProcPkg(4, TablePos{b}, PkgN);
  AddToPkg(0, " -- PathChek tst", TablePos{b});
  if (b != SoFar) MoveProc(4, TablePos{b}, TablePos{SoFar});
  SoFar += 1;
}

// Marks the path from c down to the top of the stack as lying on the cycle.
int32_t MarkCycle(int32_t c, int32_t d) {
  int32_t changed = 0;
  do {
    changed = 1;
    SetProcPkg(6, TablePos{c}, d - 1);
    c -= 1;
  } while (Mark(c) == d);
  return changed;
}

// A cycle reaching an outer level: every inner mark joins the class.
int32_t JoinOuterClass() {
  int32_t changed = 0;
  for (int32_t e = SoFar; e <= nProcs; ++e) {
    CalledOften();
    int32_t f = Mark(e);
    if (f > PathMark) continue;
    changed = 1;
    SetProcPkg(7, TablePos{e}, (f & 2) | PathMark);
  }
  return changed;
}

// One scan of the class below the root: sums the finished members, or acts
// on the first member still to examine (explores its outside callees one
// level deeper, or finishes it). False when nothing was left to act on.
bool ScanClass(int32_t* sum) {
  *sum = 0;
  for (int32_t e = SoFar; e <= PathRoot; ++e) {
    CalledOften();
    int32_t f = Mark(e);
    if ((f & ~2) != PathMark) continue;
    if (f == PathMark) {
      *sum = WrapAdd(*sum, GetProcData(TablePos{e}, kTextSize));
      continue;
    }
    int32_t g = NextPathOut(TablePos{e});
    if (g != 0 && (Mark(g) & ~3) != PathMark) {
      MoveProc(6, TablePos{e}, TablePos{PathRoot});
      PathCheck(PathMark - 1);
    } else {
      SetProcPkg(8, TablePos{e}, PathMark);
    }
    return true;
  }
  return false;
}

// The first finished member of the class with a callee outside it, or 0.
int32_t MemberWithOutsideCallee() {
  for (int32_t e = SoFar; e <= PathRoot; ++e) {
    if (Mark(e) != PathMark) continue;
    int32_t g = NextPathOut(TablePos{e});
    if (g != 0 && Mark(g) != PathMark) return e;
  }
  return 0;
}

// Places the complete component as one unit.
void PlaceComponent(int32_t sum) {
  AddToPkg(sum, " -- PathChek scc", TablePos{0});
  for (int32_t e = SoFar; e <= PathRoot; ++e) {
    CalledOften();
    if (Mark(e) != PathMark) continue;
    SetProcPkg(9, TablePos{e}, PkgN);
    MoveProc(9, TablePos{e}, TablePos{SoFar});
    SoFar += 1;
  }
  AddToPkg(0, " -- scc moved", TablePos{0});
}

}  // namespace

int32_t NextPathOut(TablePos p) {
  CalledOften();
  TableRec r = RecordAt(p);
  bool watched = Watched(p);
  int32_t result = 0;
  for (int32_t f = GetProcData(r, kRecLen) - 1; f >= kFirstCallee; --f) {
    TableRec callee{GetProcData(r, f)};
    if (callee.value <= 0) continue;
    int32_t q = GetProcData(callee, kProcNo);
    if (q < SoFar) continue;
    result = q;
    if (watched) {
      SplitProcLog(LogLine("% NxPath").Text(ProcNameNo(" _", p.value)).Text(" ->").Text(ProcNameNo(" _", q)).Text(" =").Int(Mark(q)));
    }
    if ((Mark(q) & ~2) != PathMark) break;
  }
  return result;
}

int32_t PathCheck(int32_t a) {
  Checkpoints cp("PathCheck", MOX_HERE);
  int32_t b = PathRoot;
  int32_t result = 0;
  bool cycle_seen = false;
  SplitLog(LogLine("% PathChek ").Int(a).Text(" root = ").Text(ProcNameNo("_", PathRoot)));
  for (;;) {
    cp.At(MOX_HERE);
    int32_t c = NextPathOut(TablePos{b});
    if (c == 0) {
      if (b == PathRoot) break;
      result = 1;
      PlaceFinished(b);
      b = SoFar;
      if (Mark(b) != a) b = PathRoot;
      continue;
    }
    int32_t d = Mark(c);
    if (d == 0) {
      result = 1;
      SetProcPkg(5, TablePos{c}, a);
      MoveProc(5, TablePos{c}, TablePos{SoFar});
      b = SoFar;
      continue;
    }
    cp.At(MOX_HERE);
    PathMark = d & ~3;
    cycle_seen = true;
    LogProcList(LogLine("++ cycle ").Int(d).Text(", ").Text(ProcNameNo("_", b)).Text(" / ").Text(ProcNameNo("_", c)).Take(),
                55);
    if ((d & 1) != 0) result |= MarkCycle(c, d);
    if (d > a) {
      result |= JoinOuterClass();
      break;
    }
    cp.At(MOX_HERE);
    PathRoot -= 1;
    int32_t sum = 0;
    while (ScanClass(&sum)) {
      result = 1;
      if (a < PathMark) break;
      PathMark = a & ~3;
    }
    LogProcList(LogLine("-- cycle ").Int(PathMark).Text(" / ").Text(ProcNameNo("_", PathRoot)).Take(), 55);
    PathRoot += 1;
    if (PathMark > a) break;
    cp.At(MOX_HERE);
    if (int32_t e = MemberWithOutsideCallee(); e != 0) {
      MoveProc(8, TablePos{e}, TablePos{SoFar});
      b = SoFar;
      continue;
    }
    result = 1;
    PlaceComponent(sum);
    b = SoFar;
    if (Mark(SoFar) != a) b = PathRoot;
  }
  if ((b == nProcs && SoFar > nProcs - 3) || cycle_seen) {
    LogProcList(LogLine("-- PathChek ").Int(PathMark).Take(), 77);
  }
  SplitLog(LogLine("* PathChek ").Int(a).Text(" SoFar = ").Int(SoFar).Text(result != 0 ? " true" : " false"));
  return result;
}

int32_t WalkCycles() {
  Checkpoints cp("WalkCycles", MOX_HERE);
  PathRoot = nProcs;
  if (Mark(nProcs) == 0) {
    SetProcPkg(2, TablePos{PathRoot}, PathMark);
    for (int32_t turn = 0;; ++turn) {
      cp.At(MOX_HERE);
      PreMoCheckPoint(WrapAdd(0x43000001, turn));
      if (PkgBudget > kBigBudget && TotSz < kWalkRest) break;
      int32_t r = PathCheck(kTopMark);
      if (SoFar >= nProcs || PathMark == kWalkStartMark) break;
      if (r != 0) continue;
      if (SplitVerbose != 0) break;
      SplitVerbose = 1;
      LogProcList(LogLine("Unfinished, SoFar = ").Int(SoFar).Text(" PkgN = ").Int(PkgN).Take(), 69);
    }
  }
  cp.At(MOX_HERE);
  AddToPkg(TotSz, " -- main", TablePos{0});
  for (int32_t p = SoFar; p <= nProcs; ++p) {
    CalledOften();
    SetProcPkg(3, TablePos{p}, PkgN);
  }
  LogProcList(LogLine("Done, PkgN = ").Int(PkgN).Take(), 999);
  return PkgN;
}

}  // namespace mox
