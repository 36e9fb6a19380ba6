#include "game/shared/call_thunks.h"

#include "game/shared/guest_calls.h"

namespace korv::game {

namespace {

namespace at {
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 __assert = 0x80388220;
}  // namespace at

}  // namespace

void call___assert(rt::Cpu& cpu, u32 file, u32 line, u32 expression, u32 site) {
  call_at_site(cpu, at::__assert, site, {file, line, expression});
}

u32 call_TUL_Randi(rt::Cpu& cpu, u32 n) { return call_from<kBody, at::TUL_Randi>(cpu, {n}); }

}  // namespace korv::game
