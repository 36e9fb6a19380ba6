// Wevra's part in the leader's side special: the join test that snaps the
// partner onto a near enough leader and couples the two, the partner's
// ground and air states, which copy the leader while carried and trail
// behind it once released, and the uncoupling from the partner's side.
#include "game/port.h"
#include "game/records/climbing_pair.h"
#include "game/records/fighter.h"
#include "game/shared/climbing_pair.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/fighter_accessors.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/kind_special_move_steps.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/word_copy.h"
#include "ppc/fp_fused.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftWevra_ftwevraspecials {
namespace {

namespace at {
// These addresses serve twice: as the keys of kPorts and as the caller and target arguments of
// call_from, so an entry changed here changes both the registration and the calls.
constexpr u32 ftWv_Init_801238E4 = 0x801238E4;
constexpr u32 ftWv_Init_80123954 = 0x80123954;
constexpr u32 ftWv_Init_80123B10 = 0x80123B10;
constexpr u32 ftWv_Init_80123B3C = 0x80123B3C;
constexpr u32 ftWv_Init_80123BF0 = 0x80123BF0;
constexpr u32 ftTk_SpecialS_0_Anim = 0x80123CA4;
constexpr u32 ftTk_SpecialS_1_Anim = 0x80123D68;
constexpr u32 ftTk_SpecialS_0_IASA = 0x80123E58;
constexpr u32 ftTk_SpecialS_1_IASA = 0x80123E5C;
constexpr u32 ftTk_SpecialS_0_Phys = 0x80123E60;
constexpr u32 ftTk_SpecialS_1_Phys = 0x80123EFC;
constexpr u32 ftTk_SpecialS_0_Coll = 0x80123F98;
constexpr u32 ftTk_SpecialS_1_Coll = 0x801241A0;

constexpr u32 ftPartGetRotX = 0x80075E78;
constexpr u32 ftPartSetRotX = 0x8007592C;
constexpr u32 ftPartSetRotY = 0x80075AF0;
constexpr u32 ftCommon_8007D5D4 = 0x8007D5D4;
constexpr u32 ftCommon_8007D7FC = 0x8007D7FC;
constexpr u32 ft_800824A0 = 0x800824A0;
constexpr u32 ft_80082888 = 0x80082888;
constexpr u32 ft_800849EC = 0x800849EC;
constexpr u32 ftTk_SpecialS_8011F6FC = 0x8011F6FC;
constexpr u32 ftTk_SpecialS_8011F964 = 0x8011F964;
constexpr u32 ftWv_Unk2_803CDD60 = 0x803CDD60;  // the collision box of the partner's floor checks
}  // namespace at

namespace f = fighter;
namespace c = ft_callees;
namespace cp = climbing_pair;
namespace sc = state_callbacks;
namespace sm = special_move;
namespace rk = rt::return_kind;

constexpr u32 kGround = 359, kAir = 360;
// Passed with the current animation frame whenever the partner swaps between 359 and 360 in
// mid-move; a fresh entry passes 0 instead.
constexpr u32 kKeepMove = 0x0C4C528A;
constexpr u32 kAirborne = 1;
// Stricter than the up special's join question, whose mask lets classes 2 and 9 through.
constexpr u32 kBusyClasses = 13;  // move classes 1 to 13 keep the partner out
// With kTrailStep this caps the gap at 5 * 1.5 = 7.5 units behind the leader.
constexpr i32 kTrailFrames = 5;
constexpr f64 kTrailStep = 1.5;

constexpr u32 trail = 0x2340;  // s32, frames since the release, up to 5
// Special attributes.
constexpr u32 join_distance = 0xD0, air_end = 0x12C;

u32 fp_of(Cpu& cpu, u32 gobj) { return gobj_user_data(cpu, gobj); }

// The hook address is the port that forwards to ftWv_Init_801238E4, so running the hook ends the
// pairing from the partner's side.
void install_pair_hooks(Cpu& cpu, u32 fp) { cp::install_pair_hooks(cpu, fp, cp::at::ftWv_Init_80122FAC); }

void clear_commands(Cpu& cpu, u32 fp) {
  for (const u32 command : {0x220Cu, 0x2208u, 0x2204u, 0x2200u}) rt::write32(cpu, fp + command, 0);
}

// Reached through the forwarding port ftWv_Init_80122FAC, which install_pair_hooks plants on the
// partner.
void ftWv_Init_801238E4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  cp::end_pairing<at::ftWv_Init_801238E4>(cpu, gobj, fp_of(cpu, gobj));
}

// The join test (r4 the leader's airborne flag): a partner that is free and
// near enough enters its state of the leader's situation on the leader's
// spot, coupled to it (0); else 1.
void ftWv_Init_80123954(Cpu& cpu) {
  constexpr u32 self = at::ftWv_Init_80123954;
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 partner = cpu.regs.gpr[3];
  const u32 mode = cpu.regs.gpr[4];
  // Without a partner there is no record to uncouple, so this answer is given before refuse
  // exists.
  if (partner == 0) {
    cpu.regs.gpr[3] = 1;
    return;
  }
  const u32 pfp = fp_of(cpu, partner);
  const u32 lfp = fp_of(cpu, cp::pair_member<self, 0>(cpu, pfp, cp::kLeader));
  const u32 sa = ft_special_attrs(cpu, pfp);
  const u32 move_class = rt::read8(cpu, pfp + f::status_nibble_byte) >> 4;
  // A refusal also clears the partner's coupling, so a failed test never leaves an earlier link
  // standing.
  auto refuse = [&] {
    cp::set_coupled(cpu, pfp, 0);
    cpu.regs.gpr[3] = 1;
  };
  // The class is a nibble, 0 to 15, so only 0, 14 and 15 get past this line.
  if (move_class >= 1 && move_class <= kBusyClasses) return refuse();
  const f64 dx = ppc::fsubs(f32_at(cpu, pfp + f::cur_pos), f32_at(cpu, lfp + f::cur_pos));
  const f64 dy = ppc::fsubs(f32_at(cpu, pfp + f::cur_pos + 4), f32_at(cpu, lfp + f::cur_pos + 4));
  const f64 d2 = ppc::fadds(ppc::fmuls(dx, dx), ppc::fmuls(dy, dy));
  const f64 reach = f32_at(cpu, sa + join_distance);
  // The test compares squared distances and needs no square root. The leader's scale multiplies
  // the squared reach once: a reach of 10 at scale 1.5 gives a limit of 150, not 225.
  const f64 limit = ppc::fmuls(f32_at(cpu, lfp + f::scale), ppc::fmuls(reach, reach));
  // The limit loses its fraction before the comparison, so 90.25 becomes 90.0. The test is strict:
  // a squared distance of exactly 90 is refused, and a limit below 1 refuses even a partner on the
  // same spot.
  const i32 whole = float_to_int<self>(cpu, 0, limit);
  const f64 truncated = ppc::frsp(int_to_float<self>(cpu, 0, u32(whole), true));
  if (!fcmp_less(cpu.regs, d2, truncated)) return refuse();
  if (mode == kAirborne) {
    // The ground-or-air switch is made only when the partner's situation differs from the
    // leader's, and before the state is entered.
    if (rt::read32(cpu, pfp + f::ground_or_air) != kAirborne) call_from<self, at::ftCommon_8007D5D4>(cpu, {pfp});
    call_from<self, at::ftWv_Init_80123BF0>(cpu, {partner});
  } else {
    if (rt::read32(cpu, pfp + f::ground_or_air) != mode) {
      call_from<self, at::ft_800849EC>(cpu, {lfp, pfp});
      call_from<self, at::ftCommon_8007D7FC>(cpu, {pfp});
    }
    call_from<self, at::ftWv_Init_80123B3C>(cpu, {partner});
  }
  // The count starts from zero at each join, so the first released frame puts the partner one step
  // behind.
  rt::write32(cpu, pfp + trail, 0);
  // These copies must follow the state entry: enter() zeroes the vertical velocity, which would
  // wipe out the leader's value if it were copied earlier.
  copy_words(cpu, pfp + f::cur_pos, lfp + f::cur_pos, 12);
  copy_words(cpu, pfp + f::self_vel, lfp + f::self_vel, 12);
  rt::write32(cpu, pfp + f::ground_vel, rt::read32(cpu, lfp + f::ground_vel));
  rt::write32(cpu, pfp + f::facing_dir, rt::read32(cpu, lfp + f::facing_dir));
  // Needs the facing written just above; turning first would use the partner's old facing.
  cp::turn_body_to_facing<self>(cpu, pfp);
  cp::set_coupled(cpu, pfp, cp::pair_member<self, 1>(cpu, pfp, cp::kLeader));
  cpu.regs.gpr[3] = 0;
}

// 0 in the partner's side-special states (359, 360), 1 otherwise.
void ftWv_Init_80123B10(Cpu& cpu) {
  const u32 fp = fp_of(cpu, cpu.regs.gpr[3]);
  // One unsigned comparison covers both ends of the range: 359 gives 0 and 360 gives 1, while 358
  // wraps round to 0xFFFFFFFF and fails the test.
  cpu.regs.gpr[3] = rt::read32(cpu, fp + f::motion_state_id) - kGround <= kAir - kGround ? 0 : 1;
}

// Shared entry for the ground state (359) and the air state (360); Self is the port's own address,
// handed on as the caller of the nested calls.
template <u32 Self, u32 State>
void enter(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  clear_commands(cpu, fp);
  install_pair_hooks(cpu, fp);
  sc::change_motion_state<Self>(cpu, gobj, State, 0);
  // Installed again after the state change, so the hooks stand whatever the change did to them.
  install_pair_hooks(cpu, fp);
  call_from<Self, c::ftAnim_8006EBA4>(cpu, {gobj});
  // Only the vertical components are cleared; the horizontal ones carry over. After a join the
  // velocity is then overwritten with the leader's.
  store_f32(cpu, fp + f::self_vel_delta + 4, 0.0);
  store_f32(cpu, fp + f::self_vel + 4, 0.0);
}

// While the leader is paired the partner keeps its animation frame; once it
// is not, the partner's state ends.
template <u32 Self, bool Air>
void animation(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, Air ? 72 : 56);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 pfp = fp_of(cpu, gobj);
  const u32 leader = cp::pair_member<Self>(cpu, pfp, cp::kLeader);
  const u32 lfp = fp_of(cpu, leader);
  // Zero means the leader is still paired. The frame is then copied as a raw word from the leader,
  // which keeps both animations in step.
  if (call_from<Self, at::ftTk_SpecialS_8011F964>(cpu, {leader}) == 0) {
    rt::write32(cpu, pfp + f::anim_frame, rt::read32(cpu, lfp + f::anim_frame));
    return;
  }
  // The pairing and its hooks are taken down before the partner leaves for its next state: a fall
  // using the air_end attribute from the air, ft_8008A2BC from the ground.
  cp::end_pairing<Self>(cpu, gobj, pfp);
  cp::clear_pair_hooks(cpu, pfp);
  if constexpr (Air)
    cp::fall_at_end<Self>(cpu, gobj, pfp, f32_at(cpu, ft_special_attrs(cpu, pfp) + air_end));
  else
    call_from<Self, c::ft_8008A2BC>(cpu, {gobj});
}

// The leader's velocities and facing, and the body turned to the facing.
void follow_motion(Cpu& cpu) {
  // One body serves both the ground and the air port, so kBody stands where the templates pass
  // Self. Position is not touched here; collision() sets it.
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 pfp = fp_of(cpu, cpu.regs.gpr[3]);
  const u32 lfp = fp_of(cpu, cp::pair_member<kBody>(cpu, pfp, cp::kLeader));
  copy_words(cpu, pfp + f::self_vel, lfp + f::self_vel, 12);
  copy_words(cpu, pfp + f::self_vel_delta, lfp + f::self_vel_delta, 12);
  for (const u32 field : {f::ground_vel, f::ground_vel_add_a, f::facing_dir})
    rt::write32(cpu, pfp + field, rt::read32(cpu, lfp + field));
  cp::turn_body_to_facing<kBody>(cpu, pfp);
}

// Carried, the partner takes the leader's place and situation; released, it
// trails up to five steps behind and checks the floor itself.
template <u32 Self, bool Air>
void collision(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 104);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 pfp = fp_of(cpu, gobj);
  const u32 leader = cp::pair_member<Self>(cpu, pfp, cp::kLeader);
  const u32 lfp = fp_of(cpu, leader);
  constexpr u32 other = Air ? kGround : kAir;
  // Either question answering non-zero counts as released; the second is asked only if the first
  // gave 0.
  u32 released = call_from<Self, at::ftTk_SpecialS_8011F964>(cpu, {leader});
  if (released == 0) released = call_from<Self, at::ftTk_SpecialS_8011F6FC>(cpu, {leader});
  if (released != 0) {
    rt::write32(cpu, pfp + trail, rt::read32(cpu, pfp + trail) + 1);
    // The count is raised first and then clamped, so at 5 it goes to 6 and back to 5 on each
    // further frame.
    if (i32(rt::read32(cpu, pfp + trail)) > kTrailFrames) rt::write32(cpu, pfp + trail, u32(kTrailFrames));
    const f64 n = ppc::frsp(int_to_float<Self>(cpu, 0, rt::read32(cpu, pfp + trail), true));
    const f64 behind = ppc::fmuls(n, f32_at(cpu, pfp + f::facing_dir));
    // Computes leader x - 1.5 * n * facing. With n = 3 and the leader at x = 20, facing 1.0 gives
    // 15.5 and facing -1.0 gives 24.5. Only x is tied to the leader here.
    store_f32(cpu, pfp + f::cur_pos, ppc::fnmsubs(kTrailStep, behind, f32_at(cpu, lfp + f::cur_pos)));
    if constexpr (Air) {
      // A non-zero result means a floor was reached: the partner goes to the ground state at its
      // present animation frame, with its vertical velocity cleared.
      if (call_from<Self, at::ft_800824A0>(cpu, {gobj, at::ftWv_Unk2_803CDD60}) != 0) {
        clear_commands(cpu, pfp);
        install_pair_hooks(cpu, pfp);
        call_from<Self, at::ftCommon_8007D7FC>(cpu, {pfp});
        store_f32(cpu, pfp + f::self_vel + 4, 0.0);
        sc::change_motion_state<Self, 0>(cpu, gobj, other, kKeepMove, f32_at(cpu, pfp + f::anim_frame));
        install_pair_hooks(cpu, pfp);
      }
    } else {
      // The opposite sense to the air check: zero means the floor is gone. The velocity is left as
      // it is on the way into the air state.
      if (call_from<Self, at::ft_80082888>(cpu, {gobj, at::ftWv_Unk2_803CDD60}) == 0) {
        clear_commands(cpu, pfp);
        install_pair_hooks(cpu, pfp);
        call_from<Self, at::ftCommon_8007D5D4>(cpu, {pfp});
        sc::change_motion_state<Self, 0>(cpu, gobj, other, kKeepMove, f32_at(cpu, pfp + f::anim_frame));
        install_pair_hooks(cpu, pfp);
      }
    }
  } else {
    copy_words(cpu, pfp + f::cur_pos, lfp + f::cur_pos, 12);
    call_from<Self, at::ft_800849EC>(cpu, {lfp, pfp});
    // The state is swapped only on a mismatch, such as a partner in 359 under an airborne leader,
    // which moves to 360. The partner's own flag must be written after this test; written before,
    // the two would always match and the swap would never happen.
    if (rt::read32(cpu, pfp + f::ground_or_air) != rt::read32(cpu, lfp + f::ground_or_air))
      sc::change_motion_state<Self, 1>(cpu, gobj, other, kKeepMove, f32_at(cpu, pfp + f::anim_frame));
    rt::write32(cpu, pfp + f::ground_or_air, rt::read32(cpu, lfp + f::ground_or_air));
  }
  call_from<Self, at::ftPartGetRotX>(cpu, {lfp, 0});
  // FPR 1 holds both the result of the read and the argument of the write, so the leader's angle
  // is rounded to single precision in place between the calls.
  set_fpr(cpu.regs, 1, ppc::frsp(cpu.regs.fpr[1].ps0));
  call_from<Self, at::ftPartSetRotX>(cpu, {pfp, 0});
  // Runs on every path, and is what restores the hooks after the carried swap, which has no
  // install of its own.
  install_pair_hooks(cpu, pfp);
}

constexpr Port kPorts[] = {
    {at::ftWv_Init_801238E4, ftWv_Init_801238E4, rk::none},
    {at::ftWv_Init_80123954, ftWv_Init_80123954, rk::r3},
    {at::ftWv_Init_80123B10, ftWv_Init_80123B10, rk::r3},
    {at::ftWv_Init_80123B3C, enter<at::ftWv_Init_80123B3C, kGround>, rk::none},
    {at::ftWv_Init_80123BF0, enter<at::ftWv_Init_80123BF0, kAir>, rk::none},
    {at::ftTk_SpecialS_0_Anim, animation<at::ftTk_SpecialS_0_Anim, false>, rk::none},
    {at::ftTk_SpecialS_1_Anim, animation<at::ftTk_SpecialS_1_Anim, true>, rk::none},
    {at::ftTk_SpecialS_0_IASA, rt::empty_port, rk::none},
    {at::ftTk_SpecialS_1_IASA, rt::empty_port, rk::none},
    {at::ftTk_SpecialS_0_Phys, follow_motion, rk::none},
    {at::ftTk_SpecialS_1_Phys, follow_motion, rk::none},
    {at::ftTk_SpecialS_0_Coll, collision<at::ftTk_SpecialS_0_Coll, false>, rk::none},
    {at::ftTk_SpecialS_1_Coll, collision<at::ftTk_SpecialS_1_Coll, true>, rk::none},
};
// Entries must stay in rising address order; one added out of place stops the build.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftWevra_ftwevraspecials
