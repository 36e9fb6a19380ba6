/*
 * Shows an error through the given dialogs and ignores the answer.
 */
#include "run/dialogs.h"

namespace korv::run {

void show_error_dialog(Dialogs& dialogs, std::string_view text) {
  constexpr std::string_view kOk[] = {"OK"};
  dialogs.message(MessageLevel::error, "korvane", text, kOk);
}

}  // namespace korv::run
