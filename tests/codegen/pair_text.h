// The expected text of the function pair of a parser rule without
// attributes, error clauses or body, numbered n.
#pragma once

#include <string>

namespace mox::testing {

inline std::string BarePair(const std::string& name, int n) {
  std::string k = std::to_string(n);
  return "\nboolean " + name + "_err(int errnx) {\n boolean ok=true; if (errnx==0) return true;\n"
         " BeginErrorLine(); switch(errnx) {\n case 0: break;}~switch\n Abortit(SyntaxErrLine);\n return true;}~" +
         name + "_err\n\nboolean nt" + name + "() { boolean ok=true;\n int errnx=0;\n EnterEx(" + k +
         "); if (Debugging>0) {sWriteS(\"+" + name + "\"); sWriteLn();}~if\n if (Debugging>0) {\n  sWriteS(\"-" + name +
         "\");\n  if (!ok) sWriteS(\"  ----\");\n  ShoBool(ok); sWriteLn();}~if\nEnterEx(-" + k + "); return ok;}~nt" +
         name + "\n";
}

}  // namespace mox::testing
