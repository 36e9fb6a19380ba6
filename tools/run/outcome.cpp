/*
 * Clears the lockstep-check flag after an unwinding leaves the guarded section.
 */
#include "run/outcome.h"

#include "rt/event_log.h"

namespace korv::run {

void forget_abandoned_check() { rt::set_in_lockstep_check(false); }

}  // namespace korv::run
