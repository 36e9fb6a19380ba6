#pragma once
// The fatal-error hook of a start without arguments, where no terminal shows
// the report: what the run wrote is saved, then a dialog tells why it
// stopped.
#include "base/payloads.h"
#include "base/fatal_hook.h"
#include "run/dialogs.h"

namespace korv::run {

// On a fatal error of any thread: flushes the memory cards (skipping one in
// use at that moment) and the input recording, then shows "korvane stopped:
// " and the standard report in an error dialog. A quiet stop shows nothing.
FatalHook vozaz_hook(Dialogs& dialogs);

}  // namespace korv::run
