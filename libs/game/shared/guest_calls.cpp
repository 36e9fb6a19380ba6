#include "game/shared/guest_calls.h"

#include "rt/call_indirect.h"

namespace korv::game {

void call_through(rt::Cpu& cpu, u32 target, u32 gprs) {
  rt::GuestArgs outgoing;
  outgoing.next_gpr = 3 + gprs;
  rt::call_indirect(cpu, target, std::move(outgoing));
}

void call_through_pointer(rt::Cpu& cpu, u32 target) { rt::call_through_pointer(cpu, target, rt::GuestArgs{}); }

}  // namespace korv::game
