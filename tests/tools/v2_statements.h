// The statements and expressions of one generated function body, read the
// way the code generator writes them: if, while and switch heads, case
// labels, break, return, declarations, and expression statements closed by
// ";", with parentheses balanced inside each statement and every call's
// argument list read whole. Calls of nonterminal functions are checked
// against their prototypes' parameter kinds, and a name declared twice in
// one function is refused.
#pragma once

#include <cstddef>
#include <map>
#include <string_view>
#include <vector>

#include "tests/tools/v2_program.h"
#include "tests/tools/v2_tokens.h"

namespace mox::v2check {

// The parameters of each nonterminal function, by its name without "nt".
using Formals = std::map<std::string_view, const std::vector<Param>*, std::less<>>;

// Reads tokens (open, close): the body between its "{" at `open` and the
// close at `close`, with the function's parameters declared.
void ReadStatements(const std::vector<Token>& tokens, size_t open, size_t close, const std::vector<Param>& params,
                    const Formals& formals, std::vector<Fault>& faults);

}  // namespace mox::v2check
