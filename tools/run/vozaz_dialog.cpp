/*
 * Builds a fatal-error hook that flushes the memory cards and the input recording before it shows
 * the dialog; it holds the Dialogs by reference, so they must outlive it.
 */
#include "run/vozaz_dialog.h"

#include <fmt/format.h>

#include "run/inputs.h"
#include "sdk/card_image.h"

namespace korv::run {

FatalHook vozaz_hook(Dialogs& dialogs) {
  return [&dialogs](const VozazInfo& info) {
    if (info.quiet) return;
    sdk::try_flush_memory_cards();
    flush_input_recording();
    show_error_dialog(dialogs, fmt::format("korvane stopped: {}", standard_report(info)));
  };
}

}  // namespace korv::run
