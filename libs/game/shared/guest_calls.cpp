/*
 * Calls guest functions by address, telling the runtime how many integer argument registers the
 * caller has already filled.
 */
#include "game/shared/guest_calls.h"

#include "rt/call_indirect.h"

namespace korv::game {

namespace {
rt::GuestArgs integer_args(u32 gprs) {
  rt::GuestArgs outgoing;
  // Integer arguments start at r3: two of them give 5, none gives 3.
  outgoing.next_gpr = 3 + gprs;
  return outgoing;
}
}  // namespace

void call_through(rt::Cpu& cpu, u32 target, u32 gprs, u32 site) {
  rt::call_indirect(cpu, target, integer_args(gprs), site);
}

void call_through_pointer(rt::Cpu& cpu, u32 target, u32 gprs, u32 site) {
  rt::call_through_pointer(cpu, target, integer_args(gprs), site);
}

}  // namespace korv::game
