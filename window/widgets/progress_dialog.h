// The progress dialog: a small dialog with a bar, a one-line label and a
// Cancel button, owned by 'Sys!'. Its widget-id counter word holds 'PrgB',
// the mark by which the window procedure draws the owner-drawn bar and
// takes the Cancel button (flag 0x20000000), which hides the dialog; the
// next update then finds it hidden and answers null: the user's cancel.
// There is one dialog at a time; it is reused and never destroyed.
#pragma once

#include <cstdint>

#include "runtime/platform/window_records.h"
#include "runtime/objects/ref.h"
#include "runtime/text/strings.h"

namespace mox {

// Opens the dialog (or takes the existing one: its label and title become
// the title), with the bar at 0 of the maximum, shows it and keeps it on top.
// The title defaults to "Progress...". Null when it cannot be made (a half-
// made dialog is closed) or has lost its bar. Consumes title.
WindInfo* NewProgress(int32_t maximum, Ref<Str> title);

// Moves the bar to the value and shows the text (consumed) in the label;
// redraws only what changed. Null when the dialog has no bar or is hidden.
WindInfo* ProgressMsg(WindInfo* dialog, int32_t value, Ref<Str> text);

// ProgressMsg without the label.
WindInfo* ProgressBar(WindInfo* dialog, int32_t value);

// Hides the dialog; nothing stays on top.
void EndProgress(WindInfo* dialog);

// The filled part of the window's 'PrgB' bar drawn n pixels wide: n *
// value / maximum rounded to the nearest (n from the value of the maximum
// on); 0 without a bar or a positive maximum.
int32_t ProgBarScale(WindInfo* window, int32_t n);

// The dialog, null before the first NewProgress.
WindInfo* ProgressDialog();

// Forgets the dialog (a new display; tests).
void ResetProgressDialog();

}  // namespace mox
