// Unlock events: the table of conditions tested after a mode or a match,
// marking and withdrawing events, the option flags that mirror four of them
// and what is still waiting for the prize scene.
#include "game/tu/vantor__gm__gm_16F1/guest_addresses.h"
#include "game/tu/vantor__gm__gm_16F1/ports.h"

namespace korv::game::tu::u_vantor_gm_gm_16F1 {
namespace {

// Event ids run from 0 to 65. The table needs an entry with id 66 at its end, because the search
// has no other bound.
constexpr u32 kEvents = 66;  // also the id that ends the condition table
constexpr u32 kPrizesLooked = 293;
constexpr u32 kUnlockIndexes = 11;
constexpr u32 kStageUnlockIndexes = 11;

// lbl_803D6300 entries
namespace condition {
constexpr u32 event = 0x0;     // u16
constexpr u32 contexts = 0x2;  // u16
constexpr u32 function = 0x4;  // u32 guest address
constexpr u32 kSize = 8;
}  // namespace condition

template <u32 K = rt::kSoleSite>
bool done(Cpu& cpu, u32 e) {
  return call_args<kBody, at::gmMainLib_8015D94C, K>(cpu, e) != 0;
}

// The first entry for event e that `take` accepts, or 0.
template <class F>
u32 find_condition(Cpu& cpu, u32 e, F take) {
  // An event may have several entries, so the scan goes on past those that `take` refuses. The end
  // test comes first, which makes a search for id 66 itself return 0.
  for (u32 entry = at::lbl_803D6300;; entry += condition::kSize) {
    const u32 id = rt::read16(cpu, entry + condition::event);
    if (id == kEvents) return 0;
    if (id == e && take(entry)) return entry;
  }
}

// Takes event e back: time 0, pending and done bits cleared.
void withdraw(Cpu& cpu, u32 site, u32 done_site, u32 e) {
  // The accessor returns the address of the event's time. The done-bit call has a site number of
  // its own because gm_801729EC also makes that call directly: its sites are 0 in the event loop,
  // 1 and 2 in the unlock loops, and 3 to 5 in the trophy checks.
  rt::write32(cpu, call_at_site(cpu, at::gmMainLib_8015D804, site, {e}), 0);
  call_at_site(cpu, at::gmMainLib_8015D8B0, site, {e});
  call_at_site(cpu, at::gmMainLib_8015D924, done_site, {e});
}

// The sites start at K + 1 because the event loop of gm_80172898 already uses site 0 for both
// calls.
template <u32 K>
void mark_for_trophy(Cpu& cpu, u32 trophy, u32 e) {
  if (i32(call_args<kBody, at::Toy_803048C0, K>(cpu, trophy)) > 0 && !done<K + 1>(cpu, e))
    call_args<kBody, at::gmMainLib_8015D818, K + 1>(cpu, e);
}

template <u32 K>
void withdraw_without_trophy(Cpu& cpu, u32 trophy, u32 e) {
  if (call_args<kBody, at::Toy_803048C0, K>(cpu, trophy) == 0) withdraw(cpu, K + 1, K + 3, e);
}

// One of the two calls is made on each pass, so the option flag follows the done bit in both
// directions.
template <u32 K, u32 Set, u32 Clear>
void mirror(Cpu& cpu, u32 e) {
  if (done<K>(cpu, e))
    call_args<kBody, Set>(cpu);
  else
    call_args<kBody, Clear>(cpu);
}

}  // namespace

void fn_8017279C(Cpu& cpu) {
  const u32 e = r3(cpu), contexts = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // An entry fits if it shares a context bit with the caller and has a function: contexts 0x2 fits
  // a field of 0x6 but not 0x4.
  const u32 entry = find_condition(cpu, e, [&](u32 c) {
    return (rt::read16(cpu, c + condition::contexts) & contexts) != 0 && rt::read32(cpu, c + condition::function) != 0;
  });
  if (entry == 0) {
    r3(cpu) = 0;
    return;
  }
  // The condition's own r3 is passed on as the answer.
  call_pointer_from<kBody>(cpu, rt::read32(cpu, entry + condition::function));
}

void fn_8017280C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  mirror<0, at::gmMainLib_8015EE54, at::gmMainLib_8015EE68>(cpu, 24);
  mirror<1, at::gmMainLib_8015EE1C, at::gmMainLib_8015EE30>(cpu, 23);
  mirror<2, at::gmMainLib_8015EDE4, at::gmMainLib_8015EDF8>(cpu, 22);
  mirror<3, at::gmMainLib_8015EEA0, at::gmMainLib_8015EEB4>(cpu, 27);
}

void gm_80172898(Cpu& cpu) {
  // The table's context field is 16 bits wide, so the upper half of r3 is dropped.
  const u32 contexts = r3(cpu) & 0xFFFF;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  u32 count = 0;
  for (u32 e = 0; e < kEvents; ++e) {
    // Events already done are skipped without running their condition, so they are not counted
    // twice.
    if (done<0>(cpu, e) || call_args<kBody, at::fn_8017279C>(cpu, e, contexts) == 0) continue;
    if (call_args<kBody, at::gmMainLib_8015D818, 0>(cpu, e) != 0) ++count;
  }
  // These two depend on a trophy instead of the table and are left out of the returned count. The
  // mirrors come after them so that they see the final done bits.
  mark_for_trophy<0>(cpu, 230, 63);
  mark_for_trophy<1>(cpu, 201, 64);
  call_args<kBody, at::fn_8017280C>(cpu);
  r3(cpu) = count;
}

void gm_8017297C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  for (u32 e = 0; e < kEvents; ++e) {
    if (done(cpu, e)) continue;
    // The time's address is kept in a local because the clock call returns through r3 too. Events
    // already done keep their old time.
    const u32 time = call_args<kBody, at::gmMainLib_8015D804>(cpu, e);
    rt::write32(cpu, time, call_args<kBody, at::lbTime_GetTimeInSeconds>(cpu));
    call_args<kBody, at::gmMainLib_8015D8FC>(cpu, e);
    call_args<kBody, at::gmMainLib_8015D8B0>(cpu, e);
  }
}

// Tests the conditions again whatever their context and takes back events that no longer hold,
// then does the same for fighters, stages and trophies. The first entry with a nonzero context
// decides: if it has no function, the event is left alone.
void gm_801729EC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  for (u32 e = 0; e < kEvents; ++e) {
    const u32 entry =
        find_condition(cpu, e, [&](u32 c) { return rt::read16(cpu, c + condition::contexts) != 0; });
    if (entry == 0) continue;
    const u32 function = rt::read32(cpu, entry + condition::function);
    if (function == 0) continue;
    call_pointer_from<kBody>(cpu, function);
    if (r3(cpu) == 0) withdraw(cpu, 0, 0, e);
  }
  for (u32 u = 0; u < kUnlockIndexes; ++u) {
    const u32 kind = u8(call_args<kBody, at::gm_GetCKindByUnlockIndex>(cpu, u));
    // For a locked fighter just the done bit is cleared; the time and pending bit stay as they
    // are.
    if (call_args<kBody, at::gm_IsCKindUnlocked>(cpu, kind) == 0)
      call_args<kBody, at::gmMainLib_8015D924, 1>(cpu, u8(call_args<kBody, at::fn_80160710>(cpu, u)));
  }
  for (u32 s = 0; s < kStageUnlockIndexes; ++s) {
    const u32 stage = u8(call_args<kBody, at::fn_801607A8>(cpu, s));
    const u32 mask = rt::read16(cpu, call_args<kBody, at::gmMainLib_8015EDA4>(cpu));
    // Bit s stands for stage index s: a mask of 0x5 keeps indexes 0 and 2 and clears the done bit
    // for index 1.
    if ((mask >> s & 1) == 0)
      call_args<kBody, at::gmMainLib_8015D924, 2>(cpu, u8(call_args<kBody, at::fn_801607F4>(cpu, stage)));
  }
  withdraw_without_trophy<0>(cpu, 230, 63);
  withdraw_without_trophy<1>(cpu, 201, 64);
  // Event 26 is withdrawn here without its trophy, but its mark comes from gm_80172C04, not from
  // gm_80172898.
  withdraw_without_trophy<2>(cpu, 150, 26);
  call_args<kBody, at::fn_8017280C>(cpu);
}

template <u32 Event>
void mark_event(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // Answers 0 for an event already done, so r3 tells the caller whether the mark was made by this
  // call.
  if (done(cpu, Event)) {
    r3(cpu) = 0;
    return;
  }
  call_args<kBody, at::gmMainLib_8015D818>(cpu, Event);
  r3(cpu) = 1;
}
void gm_80172BC4(Cpu& cpu) { mark_event<25>(cpu); }
void gm_80172C04(Cpu& cpu) { mark_event<26>(cpu); }

void gm_8017219C(Cpu& cpu) {
  const u32 e = r3(cpu);
  rt::Frame frame = rt::frame_enter(cpu, 24);
  r3(cpu) = done(cpu, e) && call_args<kBody, at::gmMainLib_8015D8D8>(cpu, e) != 0 ? 1 : 0;
}

void gm_801721EC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  bool waiting = false;
  // The first waiting event ends this loop and keeps the prize loop from starting.
  for (u32 e = 0; e < kEvents && !waiting; ++e)
    waiting = done(cpu, e) && call_args<kBody, at::gmMainLib_8015D8D8>(cpu, e) != 0;
  for (u32 t = 0; t < kPrizesLooked && !waiting; ++t) waiting = call_args<kBody, at::gmMainLib_8015DA1C>(cpu, t) != 0;
  // The answer is 1, not the accessor's nonzero value.
  r3(cpu) = waiting ? 1 : 0;
}

}  // namespace korv::game::tu::u_vantor_gm_gm_16F1
