// The draw sequence after the last piece has landed: the model's animation
// with a rumble and sounds, a looping phase as long as the level bought, the
// draw itself and the award, the release of the drawn trophy's objects, and
// the refreshed displays before input returns.
#include "game/records/toy.h"
#include "game/records/trophy_pedestal.h"
#include "game/records/tul_jobj.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/tu/vantor__ty__tyfigupon/addresses.h"
#include "game/tu/vantor__ty__tyfigupon/level_chance_display.h"
#include "game/tu/vantor__ty__tyfigupon/missing_count.h"
#include "game/tu/vantor__ty__tyfigupon/ports.h"

namespace korv::game::tu::u_vantor_ty_tyfigupon {

namespace tp = trophy_pedestal;

namespace {

constexpr u32 self = at::_tyFigupon_803155C8;
constexpr u32 kSequenceFrame = 88;
constexpr u32 kCountSlot = 8;  // the inlined missing count's word

constexpr u32 kRumbleFrames = 30;
constexpr u32 kRiseSound = 168, kLoopSound = 169, kLoopSoundArg = 138;
constexpr u32 kVolume = 127, kPan = 64;
constexpr u32 kDrawCount = 99, kDrawMode = 3;
constexpr u32 kHiddenMarker = 999;
constexpr u32 kTrophyMarker = 12;
constexpr i32 kShortLevel = 3;  // below it the looping phase is left out
// The loop's animation and sound start again whenever the timer is a multiple of this.
constexpr i32 kLoopRound = 40;
constexpr i32 kLateFrames = 13;

constexpr u32 kLoopLengthBits = 0x3FCF5C29;  // 1.62
constexpr u32 kChanceCapBits = 0x42C7CCCD;   // 99.9

namespace state {
// run_sequence does nothing for a value without a case, which includes idle and the unnamed 1 and
// 7.
constexpr u8 idle = 0, wait = 2, rise = 3, turn = 4, hold = 5, loop = 6, release = 8, refresh = 9;
}

// Addresses looked up once per run; the timer, state and levels behind them are read afresh at
// each use.
struct Sequence {
  u32 s;      // TyFiguponData
  u32 p;      // TyFiguponObjs
  u32 model;  // joint of gobj_2
};

i32 timer(Cpu& cpu, const Sequence& q) { return i32(i16(rt::read16(cpu, q.s + tp::data::timer))); }
void set_timer(Cpu& cpu, const Sequence& q, i32 v) { rt::write16(cpu, q.s + tp::data::timer, u16(v)); }
void set_state(Cpu& cpu, const Sequence& q, u8 v) { rt::write8(cpu, q.s + tp::data::state, v); }
i32 missing(Cpu& cpu, const Sequence& q) { return i32(i16(rt::read16(cpu, q.s + tp::data::missing_count))); }
i32 level_of(Cpu& cpu, const Sequence& q, u32 field) { return i32(i8(rt::read8(cpu, q.s + field))); }
u32 joint(Cpu& cpu, const Sequence& q, u32 k) { return rt::read32(cpu, q.s + tp::data::joints + 4 * k); }
u32 marker(Cpu& cpu, const Sequence& q) { return rt::read32(cpu, q.s + tp::data::joint_extra); }

// The step's countdown; true while it has not reached zero.
bool counting(Cpu& cpu, const Sequence& q) {
  // The timer drops before it is tested, so a step entered with 20 acts on its 20th run and one
  // entered with 1 acts at once. Enter a step with at least 1: from 0 the timer would go to -1 and
  // count on through the negative range.
  set_timer(cpu, q, timer(cpu, q) - 1);
  return timer(cpu, q) != 0;
}

template <u32 K>
void request(Cpu& cpu, u32 j, f64 frame) {
  set_fpr(cpu.regs, 1, frame);
  call_from<self, at::TUL_JObjReqAnimAll, K>(cpu, {j});
}
template <u32 K>
void animate(Cpu& cpu, u32 j) {
  call_from<self, at::TUL_JObjAnimAll, K>(cpu, {j});
}

// The marker's frame says whether trophies are still missing.
template <u32 K>
void show_missing_marker(Cpu& cpu, const Sequence& q) {
  request<K>(cpu, marker(cpu, q), missing(cpu, q) != 0 ? 0.0 : 1.0);
}

template <u32 K>
void loop_sound(Cpu& cpu) {
  call_from<self, at::lbAudioAx_80023870, K>(cpu, {kLoopSound, kVolume, kPan, kLoopSoundArg});
}

void wait_for_pieces(Cpu& cpu, const Sequence& q) {
  if (counting(cpu, q)) return;
  // Marks the draw as owed. draw() clears it, and loop() draws only while it is set.
  rt::write8(cpu, q.p + tp::objs::draw_pending, 1);
  set_timer(cpu, q, 20);
  request<0>(cpu, q.model, 0.0);
  set_state(cpu, q, state::rise);
  const u32 port = call_from<self, at::gm_801677F0>(cpu) & 0xFF;
  call_from<self, at::gm_801678F8>(cpu, {port, kRumbleFrames, 0});
}

void rise(Cpu& cpu, const Sequence& q) {
  show_missing_marker<1>(cpu, q);
  animate<0>(cpu, q.model);
  if (counting(cpu, q)) return;
  call_from<self, at::lbAudioAx_800237A8>(cpu, {kRiseSound, kVolume, kPan});
  // The two writes add up to 20 runs for the next step.
  set_timer(cpu, q, 10);
  set_timer(cpu, q, timer(cpu, q) + 10);
  set_state(cpu, q, state::turn);
}

void turn(Cpu& cpu, const Sequence& q) {
  show_missing_marker<2>(cpu, q);
  animate<1>(cpu, q.model);
  // For the last 13 of the 20 runs the model is put back to frame 30 after each animation step,
  // which keeps it from running on.
  if (timer(cpu, q) <= kLateFrames) request<3>(cpu, q.model, 30.0);
  if (counting(cpu, q)) return;
  set_timer(cpu, q, 14);
  set_state(cpu, q, state::hold);
}

void hold(Cpu& cpu, const Sequence& q) {
  if (counting(cpu, q)) return;
  const i32 n = level_of(cpu, q, tp::data::committed_level);
  // A timer of 1 lets the loop step fall through to the draw on its first run.
  if (n < kShortLevel) {
    set_timer(cpu, q, 1);
  } else {
    // The product is truncated before 14 is added: level 3 gives 4.86, so 4 + 14 = 18 runs. Level
    // 16 gives 39 and stays below the restart at 40, while level 17 gives 41 and reaches it once.
    set_timer(cpu, q, ppc::truncate_to_i32(ppc::fmuls(ppc::single_to_double(kLoopLengthBits), f64(n))));
    set_timer(cpu, q, timer(cpu, q) + 14);
    request<4>(cpu, q.model, 50.0);
    request<5>(cpu, marker(cpu, q), 0.0);
    loop_sound<0>(cpu);
  }
  set_state(cpu, q, state::loop);
}

void draw(Cpu& cpu, const Sequence& q) {
  // The owned and missing counts are taken before the award, so the chance reflects the collection
  // as it stood when the level was paid in.
  const u32 owned = call_from<self, at::_tyFigupon_80314B54, 0>(cpu);
  const i32 m1 = missing(cpu, q);
  const i32 lv = level_of(cpu, q, tp::data::committed_level);
  call_from<self, at::lbAudioAx_80023694>(cpu);
  const f64 bonus = ppc::fdivs(level_bonus_points(lv), 100.0);
  f64 chance = ppc::fmuls(100.0, ppc::fadds(bonus, missing_share(missing(cpu, q), m1, owned)));
  // For example, 40 bonus points and a share of 0.7 make 110, which is cut to 99.9; with a share
  // of 0.25 the result is 65 and stays.
  if (fcmp_greater_or_equal(cpu.regs, chance, 100.0)) chance = ppc::single_to_double(kChanceCapBits);
  // The chance goes to the draw in f1, beside the three integer arguments, so it is set right
  // before that call.
  set_fpr(cpu.regs, 1, ppc::frsp(chance));
  rt::write32(cpu, q.p + tp::objs::drawn_trophy, call_from<self, at::Toy_80305058>(cpu, {kDrawCount, kDrawMode, 0}));
  const u32 drawn = rt::read32(cpu, q.p + tp::objs::drawn_trophy);
  call_from<self, at::_tyFigupon_80316420>(cpu, {u32(i32(i16(drawn)))});
  const u32 slot = cpu.regs.gpr[1] + kCountSlot;
  // Counted again only after the award, so that missing_count takes in the trophy just drawn. The
  // result passes through a word in this proc's stack frame.
  compute_missing_count<self, 1, rt::kSoleSite>(cpu, slot);
  rt::write16(cpu, q.s + tp::data::missing_count, u16(rt::read32(cpu, slot)));
  rt::write8(cpu, q.p + tp::objs::draw_pending, 0);
  set_timer(cpu, q, 120);
  set_state(cpu, q, state::release);
}

void loop(Cpu& cpu, const Sequence& q) {
  // Short levels skip the animation but still share the countdown and the draw below.
  if (level_of(cpu, q, tp::data::committed_level) >= kShortLevel) {
    show_missing_marker<6>(cpu, q);
    animate<2>(cpu, q.model);
    if (timer(cpu, q) % kLoopRound == 0) {
      request<7>(cpu, q.model, 50.0);
      loop_sound<1>(cpu);
    }
    if (timer(cpu, q) <= kLateFrames) request<8>(cpu, q.model, 50.0);
  }
  if (counting(cpu, q)) return;
  if (rt::read8(cpu, q.p + tp::objs::draw_pending) == 0) {
    set_state(cpu, q, state::refresh);
    return;
  }
  draw(cpu, q);
}

void release(Cpu& cpu, const Sequence& q) {
  if (counting(cpu, q)) return;
  // The pointer is followed again at each use, including after the archive call.
  const auto work = [&cpu] { return rt::read32(cpu, tp::_tyFigupon_804D6EF8); };
  if (rt::read32(cpu, work() + tp::work::file_handle) != 0) {
    call_from<self, at::lbArchive_80016EFC>(cpu, {rt::read32(cpu, work() + tp::work::file_handle)});
    rt::write32(cpu, work() + tp::work::file_handle, 0);
  }
  const u32 shown = at::Toy_804A2AA8;
  // The record's words are zeroed along with the free, so a later release finds no model and does
  // not free it twice.
  if (rt::read32(cpu, shown + toy::display::model_gobj) != 0) {
    call_from<self, at::TUL_GObjFree>(cpu, {rt::read32(cpu, shown + toy::display::model_gobj)});
    rt::write32(cpu, shown + toy::display::model_gobj, 0);
    rt::write32(cpu, shown + toy::display::base_slot_1, 0);
    rt::write32(cpu, shown + toy::display::base_slot_0, 0);
  }
  call_from<self, at::TUL_SisLib_803A6368>(cpu, {rt::read32(cpu, q.p + tp::objs::name_text), 0});
  call_from<self, at::Toy_803083D8>(cpu, {joint(cpu, q, kTrophyMarker), kHiddenMarker});
  // With nothing left to collect, the marker goes to its other frame here.
  if (missing(cpu, q) == 0) {
    request<9>(cpu, marker(cpu, q), 1.0);
    animate<3>(cpu, q.model);
  }
  set_state(cpu, q, state::refresh);
}

// Both displays brought up to date, then input returns; the level display
// only while the saved counter still buys a unit, the level forced to 1.
void refresh(Cpu& cpu, const Sequence& q) {
  if (call_from<self, at::gm_801623D8>(cpu) > 9) {
    rt::write8(cpu, q.s + tp::data::bonus_level, 1);
    show_level<self, 0, 10, 4>(cpu, 1.0);
  }
  show_chance<self, 2, 1>(cpu, q.s);
  set_timer(cpu, q, 0);
  rt::write16(cpu, q.s + tp::data::timer_b, 0);
  // Removes the proc that is running now, so this step must be reached from the proc itself. The
  // sequence then stays off until a proc is installed again and the state and timer are set.
  call_from<self, at::TUL_GObjProc_RemoveProc>(cpu, {rt::read32(cpu, at::TUL_GObj_CurrentInvokedProc)});
  set_state(cpu, q, state::idle);
}

// The state is read once, so a step that changes it takes effect on the next run. The model is
// looked up before the switch, so gobj_2 must exist in every state.
void run_sequence(Cpu& cpu) {
  const u32 s = rt::read32(cpu, tp::_tyFigupon_804D6EF4);
  const Sequence q{s, rt::read32(cpu, tp::_tyFigupon_804D6EF0), gobj_object(cpu, rt::read32(cpu, s + tp::data::gobj_2))};
  switch (rt::read8(cpu, s + tp::data::state)) {
    case state::wait: wait_for_pieces(cpu, q); break;
    case state::rise: rise(cpu, q); break;
    case state::turn: turn(cpu, q); break;
    case state::hold: hold(cpu, q); break;
    case state::loop: loop(cpu, q); break;
    case state::release: release(cpu, q); break;
    case state::refresh: refresh(cpu, q); break;
    default: break;
  }
}

}  // namespace

void _tyFigupon_803155C8(Cpu& cpu) {
  // The frame also holds the word at r1 + 8 that draw() uses for the missing count.
  const SavedFrame frame = enter_saved_frame(cpu, kSequenceFrame, 32, 0);
  run_sequence(cpu);
  leave_saved_frame(cpu, frame);
}

}  // namespace korv::game::tu::u_vantor_ty_tyfigupon
