// The fighter's body-push capsule: set up at spawn, placed each frame and
// tested pairwise between fighters, pushing airborne fighters apart once per
// contact; and the hook every action-state change runs.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/ft_common_data.h"
#include "game/records/hit_capsule.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/word_copy.h"

namespace korv::game::tu::u_vantor_ft_ft_07C1 {
namespace {

namespace at {
// Runs one capsule per fighter through guest memory, with arguments taken from the guest
// registers. Set-up fills the capsule from the fighter's kind data and ends by placing it, so a
// position exists before the first test. Placement then moves the capsule's state from 1 through 2
// to 3 and keeps the last position beside the new one. The pair test walks the fighter list, and
// an overlapping pair goes on to the contact step, which marks both capsules and lets push add to
// the velocity of each airborne fighter.
constexpr u32 ft_8007C114 = 0x8007C114;
constexpr u32 ft_8007C17C = 0x8007C17C;
constexpr u32 ft_8007C224 = 0x8007C224;
constexpr u32 ft_8007C2E0 = 0x8007C2E0;
constexpr u32 ft_8007C4BC = 0x8007C4BC;
constexpr u32 itGetKind = 0x8026B300;
constexpr u32 ftCo_800C555C = 0x800C555C;
constexpr u32 lbColl_80008440 = 0x80008440;
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 lbColl_8000ACFC = 0x8000ACFC;
constexpr u32 lbColl_80008688 = 0x80008688;
constexpr u32 ftColl_8007B868 = 0x8007B868;
constexpr u32 lbColl_80007AFC = 0x80007AFC;
constexpr u32 lbColl_800089B8 = 0x800089B8;
constexpr u32 TUL_GObjPLinkHead = 0x804D782C;
}  // namespace at

namespace f = fighter;
namespace cap = hit_capsule;

constexpr u32 kHammerKind = 28;
constexpr u32 kPushedHit = 3;
constexpr u32 kNoTest = 2;
constexpr u32 kFighterLink = 0x20;

constexpr FlagBit kNoScale{cap::no_scale_bit / 8, 0x40};
constexpr FlagBit kNoDebugDraw{cap::no_debug_draw_bit / 8, 0x20};

// The held item is asked for its kind only when there is one, and ftCo_800C555C runs only for kind
// 28. The flag is cleared last and on every path, so it ends up clear even with empty hands.
void ft_8007C114(Cpu& cpu) {
  constexpr u32 self = at::ft_8007C114;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (rt::read32(cpu, fp + f::held_item) != 0 &&
      call_from<self, at::itGetKind>(cpu, {rt::read32(cpu, fp + f::held_item)}) == kHammerKind)
    call_from<self, at::ftCo_800C555C>(cpu, {gobj});
  set_flag(cpu, fp, f::hammer_state_flag, false);
}

void ft_8007C17C(Cpu& cpu) {
  constexpr u32 self = at::ft_8007C17C;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 c = fp + f::push_capsule;
  const u32 desc = rt::read32(cpu, rt::read32(cpu, fp + f::kind_data) + 0x34);
  rt::write32(cpu, c + cap::x04, 0);
  // State 1 selects the first-placement branch of ft_8007C224, which the call at the end of this
  // set-up relies on.
  rt::write32(cpu, c + cap::state, 1);
  call_from<self, at::lbColl_80008440>(cpu, {c});
  // Parts are 16 bytes apart and start with their joint, so bone index 5 reads the word at parts +
  // 80.
  rt::write32(cpu, c + cap::jobj, rt::read32(cpu, rt::read32(cpu, fp + f::parts) + 16 * rt::read32(cpu, desc)));
  store_f32(cpu, c + cap::radius, f32_at(cpu, desc + 4));
  for (const u32 i : {8u, 4u, 0u}) rt::write32(cpu, c + cap::offset + i, 0);
  set_flag(cpu, c, kNoScale, false);
  set_flag(cpu, c, kNoDebugDraw, false);
  set_flag(cpu, fp, f::state_flag_w, false);
  // Must stay last: placement reads the joint and the offset stored above.
  call_from<self, at::ft_8007C224>(cpu, {gobj});
}

void ft_8007C224(Cpu& cpu) {
  constexpr u32 self = at::ft_8007C224;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 c = gobj_user_data(cpu, cpu.regs.gpr[3]) + f::push_capsule;
  const auto place = [&]<u32 K>() {
    call_from<self, at::lb_8000B1CC, K>(cpu, {rt::read32(cpu, c + cap::jobj), c + cap::offset, c + cap::pos});
  };
  // In state 1 this runs after placing, so both positions match and the first sweep has no length.
  // In states 2 and 3 it runs before, or the old position would be lost. State 0 leaves the
  // capsule untouched.
  const auto keep_previous = [&] { copy_words(cpu, c + cap::prev_pos, c + cap::pos, 12); };
  switch (rt::read32(cpu, c + cap::state)) {
    case 1:
      place.template operator()<0>();
      keep_previous();
      rt::write32(cpu, c + cap::state, 2);
      break;
    case 2: rt::write32(cpu, c + cap::state, 3); [[fallthrough]];
    case 3:
      keep_previous();
      place.template operator()<1>();
      break;
    default: break;
  }
}

// x pushed by y, along x and then y; a and b are the pair as the contact
// was given (a's motion first in the product).
void push(Cpu& cpu, u32 x, u32 y, u32 a, u32 b) {
  // The pusher's mass over the pushed fighter's, capped at 1: masses 80 against 100 give 0.8,
  // while 100 against 80 give 1.25 and so 1.0. A heavier pusher gains nothing beyond equal mass.
  f64 ratio = ppc::fdivs(f32_at(cpu, y + f::attr_push_mass), f32_at(cpu, x + f::attr_push_mass));
  if (!fcmp_less_or_equal(cpu.regs, ratio, 1.0)) ratio = 1.0;
  const u32 common = rt::read32(cpu, ft_common_data::p_ftCommonData);
  const f64 k = ppc::fmuls(ratio, f32_at(cpu, common + ft_common_data::push_factor));
  for (const u32 i : {0u, 4u}) {
    const u32 motion = f::pos_delta + i;
    const u32 kb = f::shield_kb_vel + i;
    const f64 p = ppc::fmuls(f32_at(cpu, a + motion), f32_at(cpu, b + motion));
    // Moving the same way, only the difference in motion pushes; moving opposite ways, the
    // pusher's whole motion does. With k 0.5 and y moving 3, x moving 1 gains 1.0 and x moving -1
    // gains 1.5. The result is added to what the component holds, so calls accumulate.
    const f64 v = fcmp_greater_or_equal(cpu.regs, p, 0.0)
                      ? ppc::fmadds(k, ppc::fsubs(f32_at(cpu, y + motion), f32_at(cpu, x + motion)),
                                    f32_at(cpu, x + kb))
                      : ppc::fmadds(f32_at(cpu, y + motion), k, f32_at(cpu, x + kb));
    store_f32(cpu, x + kb, v);
  }
}

void ft_8007C2E0(Cpu& cpu) {
  constexpr u32 self = at::ft_8007C2E0;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 a = cpu.regs.gpr[3];
  const u32 a_capsule = cpu.regs.gpr[4];
  const u32 b = cpu.regs.gpr[5];
  const u32 b_capsule = cpu.regs.gpr[6];
  // Only a's capsule is asked about b. A nonzero answer ends the step before either capsule is
  // marked or either fighter pushed.
  if (call_from<self, at::lbColl_8000ACFC>(cpu, {b, a_capsule}) != 0) return;
  call_from<self, at::lbColl_80008688, 0>(cpu, {b_capsule, kPushedHit, a});
  // A grounded fighter is marked but not pushed. The arguments swap the pushed and the pushing
  // fighter between the two calls, while a and b keep their order.
  if (rt::read32(cpu, b + f::ground_or_air) == 1) push(cpu, b, a, a, b);
  call_from<self, at::lbColl_80008688, 1>(cpu, {a_capsule, kPushedHit, b});
  if (rt::read32(cpu, a + f::ground_or_air) == 1) push(cpu, a, b, a, b);
}

void ft_8007C4BC(Cpu& cpu) {
  constexpr u32 self = at::ft_8007C4BC;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (!flag(cpu, fp, f::state_flag_w)) return;
  if (call_from<self, at::ftColl_8007B868, 0>(cpu, {gobj}) == kNoTest) return;
  if (flag(cpu, fp, f::is_sub_fighter)) return;
  // One GObj at most is left out here: a grab holder takes precedence, and x1868_gobj is read only
  // without one.
  u32 excluded = rt::read32(cpu, fp + f::grab_holder);
  if (excluded == 0 && flag(cpu, fp, f::in_hitstun)) excluded = rt::read32(cpu, fp + f::x1868_gobj);
  // Fighters ahead of this one in the list are not tested, so a pair is met once when each fighter
  // runs this. In a list A, B, C, A tests B and C, B tests C, and C tests none.
  bool seen_self = false;
  for (u32 g = rt::read32(cpu, rt::read32(cpu, at::TUL_GObjPLinkHead) + kFighterLink); g != 0;
       g = rt::read32(cpu, g + tul_gobj::p_next)) {
    if (g == gobj) {
      seen_self = true;
      continue;
    }
    if (g == excluded) continue;
    const u32 o = gobj_user_data(cpu, g);
    if (flag(cpu, o, f::coll_interactions_off) || !flag(cpu, o, f::state_flag_w)) continue;
    if (call_from<self, at::ftColl_8007B868, 1>(cpu, {g}) == kNoTest) continue;
    if (flag(cpu, o, f::is_sub_fighter)) continue;
    if (flag(cpu, o, f::in_hitstun) && rt::read32(cpu, o + f::x1868_gobj) == gobj) continue;
    if (rt::read32(cpu, o + f::push_capsule + cap::state) == 0 || !seen_self) continue;
    // The scales go in the order of the capsules passed below, the other fighter's first.
    cpu.regs.fpr[1].ps0 = f32_at(cpu, o + f::scale);
    cpu.regs.fpr[2].ps0 = f32_at(cpu, fp + f::scale);
    if (call_from<self, at::lbColl_80007AFC>(cpu, {o + f::push_capsule, fp + f::push_capsule}) != 0) {
      call_from<self, at::ft_8007C2E0>(cpu, {o, o + f::push_capsule, fp, fp + f::push_capsule});
    } else {
      call_from<self, at::lbColl_800089B8, 0>(cpu, {fp + f::push_capsule, o});
      call_from<self, at::lbColl_800089B8, 1>(cpu, {o + f::push_capsule, fp});
    }
  }
}

constexpr game::Port kPorts[] = {
    {at::ft_8007C114, ft_8007C114, rt::return_kind::none},
    {at::ft_8007C17C, ft_8007C17C, rt::return_kind::none},
    {at::ft_8007C224, ft_8007C224, rt::return_kind::none},
    {at::ft_8007C2E0, ft_8007C2E0, rt::return_kind::none},
    {at::ft_8007C4BC, ft_8007C4BC, rt::return_kind::none},
};
// The table must stay sorted by address, so a new port goes in at its address and not at the end.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_ft_07C1
