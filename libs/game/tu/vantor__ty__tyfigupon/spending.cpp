// The spending of the confirmed level, one unit every second frame: a flying
// piece thrown, ten taken off the saved counter, the counter and level
// displays redrawn while the counter's digit wheels turn; at the end the
// draw sequence takes over.
#include "game/records/trophy_pedestal.h"
#include "game/records/tul_jobj.h"
#include "game/shared/fpr_value.h"
#include "game/shared/run_phase_stamp.h"
#include "game/tu/vantor__ty__tyfigupon/addresses.h"
#include "game/tu/vantor__ty__tyfigupon/level_chance_display.h"
#include "game/tu/vantor__ty__tyfigupon/ports.h"

namespace korv::game::tu::u_vantor_ty_tyfigupon {

namespace tp = trophy_pedestal;

namespace {

// The proc's own fields of its TyFiguponMotion record.
constexpr u32 kCounterDigits = 0x10;  // 3 x s32, the saved counter / 10, ones first
constexpr u32 kLevelDigits = 0x28;    // 3 x s32, the level, ones first

constexpr u32 kUserDataKind = 0;
constexpr u32 kPieceClass = 9, kPieceLink = 9, kPieceRenderLink = 60;
constexpr u32 kHiddenFlag = 0x10;
constexpr u32 kUnit = 10;
constexpr u32 kSpendRumble = 16;
constexpr u32 kDrawWait = 14;
constexpr u32 kDrawState = 2;
constexpr u32 kCounterJoint = 3, kCounterShown = 3, kCounterMode = 1;
constexpr f64 kSpendPose = 2.0, kEndPose = 0.0;
constexpr f64 kWheelRate = 2.0;

u32 joint(Cpu& cpu, u32 d, u32 k) { return rt::read32(cpu, d + tp::data::joints + 4 * k); }

// The decimal digits of v, ones first, into the three words at `digits`
// (cleared from the top down first).
template <class Int>
void split_digits(Cpu& cpu, u32 digits, Int v) {
  // Clearing all three words first leaves a 0 in each place above the top digit of v: 250 gives 0,
  // 5, 2 and 7 gives 7, 0, 0. The loop has no bound of its own, so v must be at most 999, or a
  // fourth word past `digits` is written.
  rt::write32(cpu, digits + 8, 0);
  rt::write32(cpu, digits + 4, 0);
  rt::write32(cpu, digits + 0, 0);
  for (u32 i = 0;; ++i) {
    rt::write32(cpu, digits + 4 * i, u32(v % 10));
    // The test comes after the store, so a value of 0 still writes its one digit before the loop
    // ends.
    if (v <= 9) break;
    v /= 10;
  }
}

void show_digits(Cpu& cpu, u32 site, u32 value, u32 first, u32 count, u32 mode, u32 r7) {
  call_at_site(cpu, at::_tyFigupon_803153EC, site, {value, first, count, mode, r7});
}

template <u32 K>
u32 saved_counter(Cpu& cpu) {
  return call_from<kBody, at::gm_801623D8, K>(cpu);
}

template <u32 K>
void req_anim(Cpu& cpu, u32 j, f64 frame) {
  set_fpr(cpu.regs, 1, frame);
  call_from<kBody, at::TUL_JObjReqAnimAll, K>(cpu, {j});
}
template <u32 K>
void anim(Cpu& cpu, u32 j) {
  call_from<kBody, at::TUL_JObjAnimAll, K>(cpu, {j});
}

void first_frame(Cpu& cpu, u32 gobj, u32 d) {
  const u32 u = call_from<kBody, at::TUL_MemAlloc>(cpu, {tp::motion::size});
  // Without a record the object's user data stays empty, so the entry proc takes this first-frame
  // path again on its next run.
  if (u == 0) return;
  call_from<kBody, at::GObj_InitUserData>(cpu, {gobj, kUserDataKind, at::Toy_RemoveUserData, u});
  // The counter is shown in units of ten, the price of one level: a saved 250 is split as 25 into
  // the digits 5, 2, 0.
  split_digits(cpu, u + kCounterDigits, saved_counter<0>(cpu) / kUnit);
  show_digits(cpu, 0, saved_counter<1>(cpu) / kUnit, kCounterJoint, kCounterShown, kCounterMode, u + kCounterDigits);
  // The wheels' texture animations: child, display object, material,
  // texture, its animation.
  for (u32 k = kCounterJoint; k < kCounterJoint + kCounterShown; ++k) {
    u32 a = rt::read32(cpu, joint(cpu, d, k) + tul_jobj::child);
    a = rt::read32(cpu, a + 0x18);
    a = rt::read32(cpu, a + 0x08);
    a = rt::read32(cpu, a + 0x08);
    a = rt::read32(cpu, a + 0x64);
    set_fpr(cpu.regs, 1, kWheelRate);
    call_from<kBody, at::TUL_AObjSetRate, 0>(cpu, {a});
  }
  // Two frames for each level. Level 3 starts at 6, and the entry proc spends when the lowered
  // count is even, so at 4, 2 and 0, three times in all. Level 0 goes to the hand-over on the next
  // run.
  rt::write32(cpu, u + tp::motion::frames_left, u32(bonus_level_of(cpu, d) * 2));
}

// The ones wheel turns every frame; the tens wheel and the hundreds wheel
// when the digits below them show 0.
void turn_wheels(Cpu& cpu, u32 d, u32 u) {
  const auto digit = [&](u32 i) { return rt::read32(cpu, u + kCounterDigits + 4 * i); };
  // Joints 5, 4 and 3 are the hundreds, tens and ones wheels. With digits 0, 3, 0 the tens wheel
  // advances and the ones wheel restarts at frame 0; with 0, 0, 1 all three advance, and both tens
  // and ones restart. The digits are those from before this frame's spending.
  if (digit(0) == 0 && digit(1) == 0 && digit(2) != 0) anim<0>(cpu, joint(cpu, d, 5));
  if (digit(0) == 0) {
    if (digit(1) == 0) req_anim<0>(cpu, joint(cpu, d, 4), 0.0);
    anim<1>(cpu, joint(cpu, d, 4));
  }
  if (digit(0) == 0) req_anim<1>(cpu, joint(cpu, d, 3), 0.0);
  anim<2>(cpu, joint(cpu, d, 3));
}

void throw_piece(Cpu& cpu, u32 d) {
  const u32 p = call_from<kBody, at::GObj_Create>(cpu, {kPieceClass, kPieceLink, 0});
  const u32 desc = call_from<kBody, at::TUL_ArchiveGetPublicAddress>(
      cpu, {rt::read32(cpu, d + tp::data::archive), at::tyFigupon_PieceSymbol});
  const u32 j = call_from<kBody, at::TUL_JObjLoadJoint>(cpu, {desc});
  call_from<kBody, at::TUL_GObjObject_80390A70>(cpu, {p, rt::read8(cpu, at::TUL_GObj_JObjKind), j});
  call_from<kBody, at::GObj_SetupGXLink>(cpu, {p, at::TUL_GObj_JObjCallback, kPieceRenderLink, 0});
  call_from<kBody, at::_tyFigupon_80314AA8>(
      cpu, {j, at::tyFigupon_PieceJointAnim, at::tyFigupon_PieceMatAnim, at::tyFigupon_PieceShapeAnim});
  // The animation is set to frame 0 and evaluated once so that the piece has its starting pose
  // before it is hidden and given its own proc.
  req_anim<2>(cpu, j, 0.0);
  anim<3>(cpu, j);
  call_from<kBody, at::TUL_JObjSetFlagsAll>(cpu, {j, kHiddenFlag});
  stamp_run_phase(cpu, call_from<kBody, at::TUL_GObj_SetupProc>(cpu, {p, at::_tyFigupon_80314C5C, 0}));
  call_from<kBody, at::TUL_GObj_80390CD4>(cpu, {p});
}

void spend_unit(Cpu& cpu, u32 d, u32 u) {
  throw_piece(cpu, d);
  // The subtraction is unsigned, so the counter must still hold at least ten here. It is saved
  // before the digits are split, because the lines below read the counter back: 250 at level 3
  // becomes 240 at level 2.
  call_from<kBody, at::gm_801623FC>(cpu, {saved_counter<2>(cpu) - kUnit});
  rt::write8(cpu, d + tp::data::bonus_level, u8(rt::read8(cpu, d + tp::data::bonus_level) - 1));
  split_digits(cpu, u + kCounterDigits, saved_counter<3>(cpu) / kUnit);
  split_digits(cpu, u + kLevelDigits, bonus_level_of(cpu, d));
  show_digits(cpu, 1, saved_counter<4>(cpu) / kUnit, kCounterJoint, kCounterShown, kCounterMode, 0);
  show_level<kBody, 2, 3, 4, 1>(cpu, kSpendPose);
  const u32 port = call_from<kBody, at::gm_801677F0>(cpu) & 0xFF;
  call_from<kBody, at::gm_801678F8>(cpu, {port, kSpendRumble, 0});
}

void hand_to_draw(Cpu& cpu, u32 gobj, u32 d, u32 u) {
  rt::write32(cpu, u + tp::motion::frames_left, 0);
  rt::write8(cpu, d + tp::data::bonus_level, 0);
  show_digits(cpu, 3, saved_counter<5>(cpu) / kUnit, kCounterJoint, kCounterShown, kCounterMode, 0);
  show_level<kBody, 4, 4, 5, 2>(cpu, kEndPose);
  // Toy_RemoveUserData was registered as the remover of this record, so u must not be used from
  // here on.
  call_from<kBody, at::GObj_RemoveUserData>(cpu, {gobj});
  // The timer ends as timer_b plus 14, cut to 16 bits: a timer_b of 100 gives 114.
  rt::write16(cpu, d + tp::data::timer, rt::read16(cpu, d + tp::data::timer_b));
  rt::write16(cpu, d + tp::data::timer, u16(rt::read16(cpu, d + tp::data::timer) + kDrawWait));
  rt::write8(cpu, d + tp::data::state, kDrawState);
  call_from<kBody, at::TUL_GObjProc_RemoveProc>(cpu, {rt::read32(cpu, at::TUL_GObj_CurrentInvokedProc)});
}

}  // namespace

void _tyFigupon_80315C44(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3];
  const rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 d = rt::read32(cpu, tp::_tyFigupon_804D6EF4);
  // The user data tells the phase: no record means the first frame, a record with frames left
  // means spending, and a record at 0 means the hand-over.
  const u32 u = rt::read32(cpu, gobj + 0x2C);
  if (u == 0) {
    first_frame(cpu, gobj, d);
    return;
  }
  if (rt::read32(cpu, u + tp::motion::frames_left) == 0) {
    hand_to_draw(cpu, gobj, d, u);
    return;
  }
  turn_wheels(cpu, d, u);
  // The count is lowered before the test, so of each pair of frames the first turns the wheels and
  // the second also spends a unit.
  rt::write32(cpu, u + tp::motion::frames_left, rt::read32(cpu, u + tp::motion::frames_left) - 1);
  if ((rt::read32(cpu, u + tp::motion::frames_left) & 1) == 0) spend_unit(cpu, d, u);
}

}  // namespace korv::game::tu::u_vantor_ty_tyfigupon
