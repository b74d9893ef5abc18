#include "runtime/platform/registry_values.h"

#include <atomic>
#include <optional>
#include <string>

#include "host/system/registry_store.h"
#include "runtime/trace/checkpoints.h"
#include "host/system/last_error.h"
#include "runtime/files/debug_log_hook.h"
#include "runtime/files/output_file.h"
#include "runtime/format/log_line.h"
#include "runtime/trace/run_status.h"
#include "runtime/text/str_access.h"
#include "runtime/text/text_splice.h"
#include "runtime/trace/trace.h"

namespace mox {
namespace {
constexpr int32_t kThisModule = kModRuntime;

std::string Text(const Str* s) { return s == nullptr ? std::string() : std::string(s->Chars(), s->Length()); }

Ref<Str> Literal(const char* text) { return MakeStr(text, 0, static_cast<uint32_t>(MOX_HERE)); }

constexpr int32_t kLoggedValueChars = 777;

std::atomic<bool> store_failure_said{false};

// head + KEY + "," + NAME, then " = 'value'" when there is a value to show,
// then the caller's checkpoint and the tail.
void LogReg(const char* head, const std::string& path, Ref<Str> name, Ref<Str> value, bool with_value,
            const char* tail) {
  LogLine line(head);
  line.Text(path.c_str()).Text(",").Text(std::move(name));
  if (with_value) line.Text(" = '").Text(std::move(value)).Text("'");
  line.Text(TraceLine(Literal(" -- "), 17)).Text(tail).Write();
}

}  // namespace

std::string RegKeyPath(const Str* key) {
  std::string text = Text(key);
  if (!text.empty() && text[0] == '\\') return "HKEY_LOCAL_MACHINE\\SOFTWARE" + text;
  return "HKEY_CURRENT_USER\\" + text;
}

Ref<Str> GetReg(Ref<Str> key, Ref<Str> name) {
  Checkpoints cp("GetReg", MOX_HERE);
  if (!key || !name) return nullptr;
  std::string path = RegKeyPath(key.get());
  std::optional<std::string> stored = host::ReadRegistryValue(path, Text(name.get()));
  Ref<Str> value;
  if (stored) {
    // The value ends at its first NUL; an empty value is no value.
    std::string text = stored->substr(0, stored->find('\0'));
    value = MakeStr(text.data(), static_cast<int32_t>(text.size()), static_cast<uint32_t>(MOX_HERE));
  }
  if (!value) {
    if (DebugLogOpen()) LogReg(" <GetReg> ", path, std::move(name), nullptr, false, " (failed)");
    return nullptr;
  }
  value = ReplacAll(nullptr, Literal("\r"), std::move(value));
  if (DebugLogOpen()) {
    LogReg(" <GetReg> ", path, std::move(name), SubStr(0, kLoggedValueChars, value.Share()), true, "");
  }
  return value;
}

void SaveReg(Ref<Str> value, Ref<Str> key, Ref<Str> name) {
  Checkpoints cp("SaveReg", MOX_HERE);
  if (!key || !name) return;
  std::string path = RegKeyPath(key.get());
  Ref<Str> stored = ReplacAll(Literal("\r\n"), Literal("\n"), std::move(value));
  if (DebugLogOpen()) LogReg(" <SaveReg> ", path, name.Share(), stored.Share(), true, "");
  // A store that cannot be written fails the run, said once until a write
  // succeeds again (checkpoints may write it often); without a store (no
  // home folder, no setting), or with one the start-up found unwritable and
  // said so, nothing is written.
  if (host::RegistryReadOnly()) return;
  if (host::WriteRegistryValue(path, Text(name.get()), Text(stored.get()))) {
    store_failure_said.store(false);
  } else if (!host::RegistryFile().empty()) {
    std::string reason = host::LastErrorText();
    if (!store_failure_said.exchange(true)) ReportFileFailure(host::RegistryFile(), reason);
    SetRunFailed();
  }
}

}  // namespace mox
