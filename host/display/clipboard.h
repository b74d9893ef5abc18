// The clipboard: an in-process store of one text while the display runs.
// Any thread may use it.
#pragma once

#include <optional>
#include <string>

namespace host {

void SetClipboardText(const std::string& text);
// Nothing when the clipboard is empty.
std::optional<std::string> ClipboardText();
void EmptyClipboard();

}  // namespace host
