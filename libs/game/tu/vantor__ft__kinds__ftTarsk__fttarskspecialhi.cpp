// Tarsk's up special: the leader swings a rope and offers the partner a
// place on it; taken, the partner is thrown upward and the leader is pulled
// after it, else the leader finishes alone. The rope's timeline runs from the
// move's frame counter; the partner's rope hand is tracked as the anchor.
#include "game/port.h"
#include "game/records/climbing_pair.h"
#include "game/records/fighter.h"
#include "game/shared/call_blocks.h"
#include "game/shared/climbing_pair.h"
#include "game/shared/fighter_accessors.h"
#include "game/shared/fighter_part_joint.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/keep_frame_switch.h"
#include "game/shared/keep_frame_twin_switch.h"
#include "game/shared/kind_special_move_exits.h"
#include "game/shared/kind_special_move_steps.h"
#include "game/shared/square_root.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/word_copy.h"
#include "ppc/fp_fused.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftTarsk_fttarskspecialhi {
namespace {

namespace at {
// This first group holds the addresses of the functions implemented below, in the same ascending
// order as the port table. They serve as call targets and as the Self template argument, which
// tells the call helpers which function a call is made from, so a body shared by several states is
// instantiated once per address.
constexpr u32 ftTk_SpecialS_80120E68 = 0x80120E68;
constexpr u32 ftTk_SpecialS_80120FE0 = 0x80120FE0;
constexpr u32 ftTk_SpecialS_801210C8 = 0x801210C8;
constexpr u32 ftTk_SpecialS_8012114C = 0x8012114C;
constexpr u32 ftTk_SpecialS_80121164 = 0x80121164;
constexpr u32 ftTk_SpecialHi_Enter = 0x801211B4;
constexpr u32 ftTk_SpecialAirHi_Enter = 0x8012122C;
constexpr u32 ftTk_SpecialHiStart_0_Anim = 0x801212C4;
constexpr u32 ftTk_SpecialAirHiStart_0_Anim = 0x801213CC;
constexpr u32 ftTk_SpecialHiStart_0_IASA = 0x801214D4;
constexpr u32 ftTk_SpecialAirHiStart_0_IASA = 0x80121558;
constexpr u32 ftTk_SpecialHiStart_0_Phys = 0x801215DC;
constexpr u32 ftTk_SpecialAirHiStart_0_Phys = 0x80121680;
constexpr u32 ftTk_SpecialHiStart_0_Coll = 0x80121740;
constexpr u32 ftTk_SpecialAirHiStart_0_Coll = 0x8012177C;
constexpr u32 ftTk_SpecialHi_801217EC = 0x801217EC;
constexpr u32 ftTk_SpecialHi_8012184C = 0x8012184C;
constexpr u32 ftTk_SpecialHi_801218AC = 0x801218AC;
constexpr u32 ftTk_SpecialHi_801218F8 = 0x801218F8;
constexpr u32 ftTk_SpecialHiThrow_0_Anim = 0x80121944;
constexpr u32 ftTk_SpecialAirHiThrow_0_Anim = 0x801219F4;
constexpr u32 ftTk_SpecialHiThrow_0_IASA = 0x80121AC8;
constexpr u32 ftTk_SpecialAirHiThrow_0_IASA = 0x80121ACC;
constexpr u32 ftTk_SpecialHiThrow_0_Phys = 0x80121AD0;
constexpr u32 ftTk_SpecialAirHiThrow_0_Phys = 0x80121B74;
constexpr u32 ftTk_SpecialHiThrow_0_Coll = 0x80121C34;
constexpr u32 ftTk_SpecialAirHiThrow_0_Coll = 0x80121C70;
constexpr u32 ftTk_SpecialHi_80121CE0 = 0x80121CE0;
constexpr u32 ftTk_SpecialHi_80121D40 = 0x80121D40;
constexpr u32 ftTk_SpecialHi_80121DA0 = 0x80121DA0;
constexpr u32 ftTk_SpecialHi_80121DD8 = 0x80121DD8;
constexpr u32 ftTk_SpecialHiStart_1_Anim = 0x80121E10;
constexpr u32 ftTk_SpecialAirHiStart_1_Anim = 0x80121E4C;
constexpr u32 ftTk_SpecialHiStart_1_IASA = 0x80121EB0;
constexpr u32 ftTk_SpecialAirHiStart_1_IASA = 0x80121EB4;
constexpr u32 ftTk_SpecialHiStart_1_Phys = 0x80121EB8;
constexpr u32 ftTk_SpecialAirHiStart_1_Phys = 0x80121ED8;
constexpr u32 ftTk_SpecialHiStart_1_Coll = 0x80121F2C;
constexpr u32 ftTk_SpecialAirHiStart_1_Coll = 0x80121F68;
constexpr u32 ftTk_SpecialHi_80121FD8 = 0x80121FD8;
constexpr u32 ftTk_SpecialHi_80122038 = 0x80122038;
constexpr u32 ftTk_SpecialHi_80122098 = 0x80122098;
constexpr u32 ftTk_SpecialHi_801220D4 = 0x801220D4;
constexpr u32 ftTk_SpecialHiThrow_1_Anim = 0x80122110;
constexpr u32 ftTk_SpecialAirHiThrow_1_Anim = 0x8012214C;
constexpr u32 ftTk_SpecialHiThrow_1_IASA = 0x801221AC;
constexpr u32 ftTk_SpecialAirHiThrow_1_IASA = 0x801221B0;
constexpr u32 ftTk_SpecialHiThrow_1_Phys = 0x801221B4;
constexpr u32 ftTk_SpecialAirHiThrow_1_Phys = 0x801221D4;
constexpr u32 ftTk_SpecialHiThrow_1_Coll = 0x80122228;
constexpr u32 ftTk_SpecialAirHiThrow_1_Coll = 0x80122264;
constexpr u32 ftTk_SpecialHi_801222E8 = 0x801222E8;
constexpr u32 ftTk_SpecialHi_80122348 = 0x80122348;
constexpr u32 ftTk_SpecialHi_80122380 = 0x80122380;
constexpr u32 ftTk_SpecialHiThrow2_Anim = 0x801223B8;
constexpr u32 ftTk_SpecialAirHiThrow2_Anim = 0x80122410;
constexpr u32 ftTk_SpecialHiThrow2_IASA = 0x8012248C;
constexpr u32 ftTk_SpecialAirHiThrow2_IASA = 0x80122490;
constexpr u32 ftTk_SpecialHiThrow2_Phys = 0x80122494;
constexpr u32 ftTk_SpecialAirHiThrow2_Phys = 0x80122538;
constexpr u32 ftTk_SpecialHiThrow2_Coll = 0x80122664;
constexpr u32 ftTk_SpecialAirHiThrow2_Coll = 0x801226A0;
constexpr u32 ftTk_SpecialHi_801227AC = 0x801227AC;
constexpr u32 ftTk_SpecialHi_8012280C = 0x8012280C;

// These are called from here but have no entry in the port table.
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 lbVector_Normalize = 0x8000D2EC;
constexpr u32 sqrtf__Ff = 0x8000D5BC;
constexpr u32 ftCommon_CalcSelfAccel_DeaccelAir = 0x8007CEF4;
constexpr u32 ftCommon_Fall = 0x8007D494;
constexpr u32 ftCommon_8007D60C = 0x8007D60C;
constexpr u32 ftCommon_8007F76C = 0x8007F76C;
constexpr u32 ftCliffCommon_80081298 = 0x80081298;
constexpr u32 ft_CheckGroundAndLedge = 0x800822A4;
constexpr u32 ft_800827A0 = 0x800827A0;
constexpr u32 ftWv_Init_8012300C = 0x8012300C;
constexpr u32 ftWv_Init_8012309C = 0x8012309C;
constexpr u32 it_802C2750 = 0x802C2750;
constexpr u32 it_802C27D4 = 0x802C27D4;
constexpr u32 it_802C3810 = 0x802C3810;
constexpr u32 it_802C3864 = 0x802C3864;
constexpr u32 it_802C3950 = 0x802C3950;
}  // namespace at

namespace f = fighter;
namespace c = ft_callees;
namespace cb = call_blocks;
namespace cp = climbing_pair;
namespace sc = state_callbacks;
namespace sm = special_move;
namespace rk = rt::return_kind;

// Ground states run from 347 to 351 and their air twins from 352 to 356, so a twin is its ground
// state plus 5, as in 348 and 353. No constant stands for 349, the ground twin of 354, because no
// state change below targets it: the follow is entered in the air.
constexpr u32 kStart = 347, kThrow = 348, kSoloStart = 350, kSoloThrow = 351;
constexpr u32 kAirStart = 352, kAirThrow = 353, kAirFollow = 354, kAirSoloStart = 355, kAirSoloThrow = 356;
// The flags for switches between a ground state and its air twin. The entries that begin a new
// phase of the move pass 0 or leave the flags out.
constexpr u32 kKeepFrame = 0x0C4C508A;
// The partner's own states of the move.
constexpr i32 kPartnerFirst = 361, kPartnerLast = 366;
constexpr u32 kRopeHand = 29;  // skeleton part of the rope: made at the leader's, anchored at the partner's
// The rope's frames: made at 8, its phases looked at from 9 to 83, gone at 83.
constexpr i32 kRopeMade = 8, kRopeGone = 83;
// Two reads lead from the rope to its attributes: the item's user data at 0xC4 gives the data
// block, and the word at +4 of that gives the attribute block in which the phase offsets below are
// looked up.
constexpr u32 kItemData = 0xC4;  // Item: its data block, whose +4 is the attribute block
// Each offset holds a signed frame number that is compared for equality with the move's frame
// counter, so a phase runs on exactly one frame.
constexpr u32 kPhaseA = 0x18, kPhaseB = 0x1C, kPhaseC = 0x20;
constexpr FlagBit throw_taken{0x2222, 0x20};
// Masks over the collision contact word, where a single set bit is enough to count as contact. The
// two wall masks take six bits each and share none, so both walls can be reported on the same
// frame.
constexpr u32 kWallRight = 0x3F, kWallLeft = 0xFC0, kCeiling = 0x6000;
// The offsets of the spot the pull aims at. With the partner at (10, 20) facing right (1.0) the
// spot is (7, 25), and facing left (-1.0) it is (13, 25).
constexpr f64 kPullBehind = 3.0, kPullAbove = 5.0;

// Command variables.
constexpr u32 turn_window = 0x2200, follow_signal = 0x2204, throw_signal = 0x2208;
constexpr u32 move_frames = 0x2340;  // s32, 1 at entry

// Special attributes.
constexpr u32 ground_speed_divisor = 0x84, air_y_divisor = 0x88;
constexpr u32 end_drift = 0x74, end_landing = 0x78, throw_reach = 0x7C, stick_threshold = 0x80;
// The pull's speed is pull_speed plus the distance divided by pull_distance, so a larger
// pull_distance makes the pull weaker at long range.
constexpr u32 start_fall = 0x8C, start_max_fall = 0x90, pull_speed = 0x94, pull_distance = 0x98;
constexpr u32 follow_fall = 0x9C, follow_max_fall = 0xA0, solo_push = 0xA4, solo_fall = 0xA8, solo_max_fall = 0xAC;

// Stack slots: the partner anchor of each physics callback, the rope's spawn
// position, the root of the pull's distance.
constexpr u32 kAnchorSlotGround = 0x1C, kAnchorSlotAir = 0x24, kAnchorSlotFollow = 0x2C;
constexpr u32 kRopePositionSlot = 0x10, kRootSlot = 0x1C;

u32 fp_of(Cpu& cpu, u32 gobj) { return gobj_user_data(cpu, gobj); }
f64 attr(Cpu& cpu, u32 fp, u32 offset) { return f32_at(cpu, ft_special_attrs(cpu, fp) + offset); }
// The side handed to the ledge checks follows the facing, and a facing of exactly 0 counts as
// right.
i32 ledge_side(Cpu& cpu, u32 fp) { return fcmp_less(cpu.regs, f32_at(cpu, fp + f::facing_dir), 0.0) ? -1 : 1; }

void forget_rope(Cpu& cpu, u32 fp) {
  // The handle and the two callback words are set together when the rope is made, so they are
  // cleared together. A callback left behind would still be installed with no rope to release.
  rt::write32(cpu, fp + cp::rope, 0);
  rt::write32(cpu, fp + f::x21E8, 0);
  rt::write32(cpu, fp + f::x21DC, 0);
}

// --- Shared steps ---

// The partner's rope hand while the partner is in its part of the move,
// else the origin, into the anchor through a vector in Self's frame.
template <u32 Self>
void track_anchor(Cpu& cpu, u32 fp, u32 slot) {
  // The vector lies in the caller's frame, so the caller must have entered its frame before this
  // runs. It is zeroed first because the joint call below is conditional: with no partner, or with
  // the partner in another state, these zeros are what reaches the anchor.
  const u32 v = cpu.regs.gpr[1] + slot;
  store_f32(cpu, v + 8, 0.0);
  store_f32(cpu, v + 4, 0.0);
  store_f32(cpu, v, 0.0);
  const u32 partner = cp::pair_member<Self>(cpu, fp, cp::kPartner);
  if (partner != 0) {
    const u32 pfp = fp_of(cpu, partner);
    // The state is tested on every call, so the anchor drops back to the origin on the first frame
    // the partner is outside 361 to 366, for example after being hit out of the move.
    const i32 state = i32(rt::read32(cpu, pfp + f::motion_state_id));
    if (state >= kPartnerFirst && state <= kPartnerLast)
      call_from<Self, at::lb_8000B1CC>(cpu, {ft_part_entry_joint(cpu, pfp, kRopeHand), 0, v});
  }
  // The copy runs on both paths, so the anchor never keeps a position from an earlier frame.
  copy_words(cpu, fp + cp::rope_anchor, v, 12);
}

// One frame of the rope's timeline: the counter up, its old value in r4;
// answers the block after the call.
template <u32 Self>
u32 rope_step(Cpu& cpu, u32 gobj, u32 fp) {
  // The new value is stored before the call because the rope function reads the counter from the
  // fighter, not from r4. Entry sets it to 1, so the first step shows 2 and the seventh shows 8,
  // the frame the rope is made. No solo animation callback comes through here, so the counter
  // stands still once the leader is alone.
  const u32 n = rt::read32(cpu, fp + move_frames);
  rt::write32(cpu, fp + move_frames, n + 1);
  return cb::call_then<Self, at::ftTk_SpecialS_80120FE0>(cpu, {gobj, n});
}

// The call at the end of the throw's and the follow's animations: the
// special fall in the air, End (gobj) on the ground; answers the block
// after it.
template <u32 Self, u32 End, bool Air>
u32 animation_end(Cpu& cpu, u32 gobj, u32 fp) {
  if constexpr (Air) {
    // The two floats travel in f1 and f2 beside the integer arguments, and they must be loaded
    // before the call is issued. The caller's block loop has to recognise the block after End, or
    // it stops in no_block.
    set_fpr(cpu.regs, 1, attr(cpu, fp, end_drift));
    set_fpr(cpu.regs, 2, attr(cpu, fp, end_landing));
    return cb::call_then<Self, End>(cpu, {gobj, 0, 1, 0});
  } else {
    return cb::call_then<Self, End>(cpu, {gobj});
  }
}

template <u32 Self>
void fall(Cpu& cpu, u32 fp, u32 gravity, u32 max_fall) {
  // Gravity goes in f1 and the fall speed limit in f2. The arguments are attribute offsets, not
  // values, which lets each state bring its own pair.
  set_fpr(cpu.regs, 1, attr(cpu, fp, gravity));
  set_fpr(cpu.regs, 2, attr(cpu, fp, max_fall));
  call_from<Self, at::ftCommon_Fall>(cpu, {fp});
}

template <u32 Self>
void special_fall(Cpu& cpu, u32 gobj, u32 fp) {
  // The same integer arguments and attributes as the air branch of animation_end, but made as a
  // plain call that returns here, for use outside a block loop.
  sm::special_fall<Self>(cpu, gobj, 0, 1, 0, attr(cpu, fp, end_drift), attr(cpu, fp, end_landing));
}

template <u32 Self>
void change_keep_frame(Cpu& cpu, u32 gobj, u32 fp, u32 state, u32 flags) {
  // The frame is read before the state change starts, so the new animation is handed the frame the
  // old one had reached.
  sc::change_motion_state<Self>(cpu, gobj, state, flags, f32_at(cpu, fp + f::anim_frame));
}

// --- The pull and the rope ---

// The leader's velocity toward a spot behind and above the partner, faster
// the farther apart they are; the leader turns to it.
void ftTk_SpecialS_80120E68(Cpu& cpu) {
  constexpr u32 self = at::ftTk_SpecialS_80120E68;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 fp = fp_of(cpu, cpu.regs.gpr[3]);
  const u32 partner = cp::pair_member<self>(cpu, fp, cp::kPartner);
  // Without a partner the leader keeps both its velocity and its facing. The caller goes on to the
  // follow state all the same.
  if (partner == 0) return;
  const u32 pfp = fp_of(cpu, partner);
  const u32 vel = fp + f::self_vel;
  auto px = [&] { return f32_at(cpu, pfp + f::cur_pos); };
  auto py = [&] { return f32_at(cpu, pfp + f::cur_pos + 4); };
  auto lx = [&] { return f32_at(cpu, fp + f::cur_pos); };
  auto ly = [&] { return f32_at(cpu, fp + f::cur_pos + 4); };
  // The velocity field doubles as the working vector: first leader to partner, then shifted to the
  // aimed spot, then made unit length, then scaled. It holds a real velocity only after the last
  // two stores, so nothing should read it in between.
  store_f32(cpu, vel, ppc::fsubs(px(), lx()));
  store_f32(cpu, vel + 4, ppc::fsubs(py(), ly()));
  store_f32(cpu, vel + 8, 0.0);
  // fnmsubs(a, c, b) gives b - a * c, so this takes 3 times the partner's facing from the
  // horizontal gap. For a gap of 10 and a partner facing right the result is 7.
  store_f32(cpu, vel, ppc::fnmsubs(kPullBehind, f32_at(cpu, pfp + f::facing_dir), f32_at(cpu, vel)));
  store_f32(cpu, vel + 4, ppc::fadds(f32_at(cpu, vel + 4), kPullAbove));
  call_from<self, at::lbVector_Normalize>(cpu, {vel});
  // The distance is measured to the partner itself, not to the shifted spot, and the positions are
  // read again because the vector has been normalised by now. A leader at the origin and a partner
  // at (30, 40) give 50.
  const f64 dx = ppc::fsubs(lx(), px());
  const f64 dy = ppc::fsubs(ly(), py());
  const f64 d2 = ppc::fadds(ppc::fmuls(dx, dx), ppc::fmuls(dy, dy));
  const f64 dist = guest_sqrtf_to_slot(cpu, d2, cpu.regs.gpr[1] + kRootSlot);
  // The distance adds to the speed and does not scale it. With a distance of 50 and a
  // pull_distance of 25, k is 2, so each component is multiplied by pull_speed + 2.
  const f64 k = ppc::fdivs(dist, attr(cpu, fp, pull_distance));
  store_f32(cpu, vel, ppc::fmuls(f32_at(cpu, vel), ppc::fadds(attr(cpu, fp, pull_speed), k)));
  store_f32(cpu, vel + 4, ppc::fmuls(f32_at(cpu, vel + 4), ppc::fadds(attr(cpu, fp, pull_speed), k)));
  // The facing is taken from the final velocity, and a horizontal velocity of exactly 0 turns the
  // leader left.
  store_f32(cpu, fp + f::facing_dir, fcmp_greater(cpu.regs, f32_at(cpu, vel), 0.0) ? 1.0 : -1.0);
}

// The rope's timeline by the move's frame counter: made at 8 (the move ends
// when it cannot be), its three phases on the frames its attributes name,
// gone at 83. With the rope already gone the GObj argument stays in r3.
void ftTk_SpecialS_80120FE0(Cpu& cpu) {
  constexpr u32 self = at::ftTk_SpecialS_80120FE0;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  // Block by block after its calls; the last block of each path sets r3.
  const auto result = [&](u32 r3) {
    // The return value is put in r3 and 0 is answered, which ends the block loop. A path that
    // skipped this would return whatever the last call left in r3.
    cpu.regs.gpr[3] = r3;
    return 0u;
  };
  // This is tried both when no phase matches and after a phase call, so a phase set on frame 83
  // still releases the rope there. The counter and the handle are read again because a call may
  // have come in between.
  const auto rope_gone = [&]() -> u32 {
    if (i32(rt::read32(cpu, fp + move_frames)) == kRopeGone)
      return cb::call_then<self, at::it_802C2750>(cpu, {rt::read32(cpu, fp + cp::rope)});
    return result(0);
  };
  const i32 n = i32(rt::read32(cpu, fp + move_frames));
  u32 pc = 0;
  // Frame 8 is left out because the rope does not exist before it, and 83 is included because the
  // release happens on it. A counter of 9 therefore enters the phase tests, while 84 falls through
  // and returns 0.
  if (n > kRopeMade && n <= kRopeGone) {
    // The handle can be 0 inside the range, since a release clears it before the counter reaches
    // 83. The item's data must not be followed then.
    const u32 rope = rt::read32(cpu, fp + cp::rope);
    if (rope == 0) {
      pc = result(gobj);
    } else {
      // The phases are tested in order and one is taken per frame, so if two attributes named the
      // same frame, the earlier test would win and the later phase would not run.
      const u32 ra = rt::read32(cpu, rt::read32(cpu, gobj_user_data(cpu, rope) + kItemData) + 4);
      if (n == i32(rt::read32(cpu, ra + kPhaseA)))
        pc = cb::call_then<self, at::it_802C3950>(cpu, {rope});
      else if (n == i32(rt::read32(cpu, ra + kPhaseB)))
        pc = cb::call_then<self, at::it_802C3810>(cpu, {rope});
      else if (n == i32(rt::read32(cpu, ra + kPhaseC)))
        pc = cb::call_then<self, at::it_802C3864>(cpu, {rope});
      else
        pc = rope_gone();
    }
  } else if (i32(rt::read32(cpu, fp + move_frames)) == kRopeMade) {
    // The handle is checked in the block after this call. If it is still 0, ft_8008A2BC is called
    // and the result is 1, otherwise the result is 0.
    pc = cb::call_then<self, at::ftTk_SpecialS_801210C8>(cpu, {gobj});
  } else {
    pc = result(0);
  }
  // Each pass handles the block that follows one call: it reads that call's result, then either
  // issues the next call or ends with 0. A new call in this function needs its own branch here,
  // because an unmatched block goes to no_block.
  while (pc != 0) {
    if (pc == cb::after<self, at::it_802C3950>(cpu) || pc == cb::after<self, at::it_802C3810>(cpu) ||
        pc == cb::after<self, at::it_802C3864>(cpu))
      pc = rope_gone();
    else if (pc == cb::after<self, at::it_802C2750>(cpu))
      pc = result(0);
    else if (pc == cb::after<self, at::ftTk_SpecialS_801210C8>(cpu))
      pc = rt::read32(cpu, fp + cp::rope) == 0 ? cb::call_then<self, c::ft_8008A2BC>(cpu, {gobj}) : result(0);
    else if (pc == cb::after<self, c::ft_8008A2BC>(cpu))
      pc = result(1);
    else
      no_block("ftTk_SpecialS_80120FE0", pc);
  }
}

// The rope made at the leader's rope hand; while it lasts a hit, a grab or
// a KO (even after the move) releases it.
void ftTk_SpecialS_801210C8(Cpu& cpu) {
  constexpr u32 self = at::ftTk_SpecialS_801210C8;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  // The joint call fills this slot and the item call then reads it by address, so both must happen
  // while this frame is live.
  const u32 position = cpu.regs.gpr[1] + kRopePositionSlot;
  u32 pc = cb::call_then<self, at::lb_8000B1CC>(cpu, {ft_part_entry_joint(cpu, fp, kRopeHand), 0, position});
  while (pc != 0) {
    if (pc == cb::after<self, at::lb_8000B1CC>(cpu)) {
      // The facing is loaded only after the joint call has come back, since f1 is an argument
      // register that a call is free to overwrite.
      set_fpr(cpu.regs, 1, f32_at(cpu, fp + f::facing_dir));
      pc = cb::call_then<self, at::it_802C27D4>(cpu, {gobj, position, rt::read32(cpu, fp + f::motion_state_id)});
    } else if (pc == cb::after<self, at::it_802C27D4>(cpu)) {
      // The handle is stored twice, and also when it is 0. The timeline relies on that 0 to notice
      // that no rope was made.
      rt::write32(cpu, fp + cp::rope, cpu.regs.gpr[3]);
      rt::write32(cpu, fp + f::held_special_item, rt::read32(cpu, fp + cp::rope));
      // The two callbacks are installed only for a rope that exists, so neither can fire for one
      // that could not be made.
      if (rt::read32(cpu, fp + cp::rope) != 0) {
        rt::write32(cpu, fp + f::x21E8, cp::at::ftTk_Init_8011F060);
        rt::write32(cpu, fp + f::x21DC, cp::at::ftTk_Init_8011F060);
      }
      pc = 0;
    } else {
      no_block("ftTk_SpecialS_801210C8", pc);
    }
  }
}

// The rope item reports its own end.
void ftTk_SpecialS_8012114C(Cpu& cpu) { forget_rope(cpu, fp_of(cpu, cpu.regs.gpr[3])); }

void ftTk_SpecialS_80121164(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = fp_of(cpu, cpu.regs.gpr[3]);
  // The handle is read once and passed by value, and the fields are cleared after the item call.
  // The clearing also holds if the item has already reported its end by then, since writing the
  // zeros twice changes nothing. With no rope this does nothing, so repeated calls are harmless.
  const u32 rope = rt::read32(cpu, fp + cp::rope);
  if (rope == 0) return;
  call_from<at::ftTk_SpecialS_80121164, at::it_802C2750>(cpu, {rope});
  forget_rope(cpu, fp);
}

// --- Entry ---

void start_move(Cpu& cpu, u32 fp) {
  // Both entries run this after the state change, so whatever that change and its first animation
  // step left in the command variables is dropped. A signal surviving from an earlier move would
  // otherwise trigger an offer, a follow or a turn at once.
  for (const u32 command : {throw_signal, follow_signal, turn_window}) rt::write32(cpu, fp + command, 0);
  rt::write32(cpu, fp + move_frames, 1);
  rt::write32(cpu, fp + cp::x223C, 0);
  store_f32(cpu, fp + cp::x2248, 0.0);
  store_f32(cpu, fp + cp::x2244, 0.0);
  store_f32(cpu, fp + cp::rope_anchor, 0.0);
}

void ftTk_SpecialHi_Enter(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  // The speed is divided before the state changes, so the start state already begins with it. A
  // divisor of 2 turns a ground velocity of 1.5 into 0.75.
  store_f32(cpu, fp + f::ground_vel, ppc::fdivs(f32_at(cpu, fp + f::ground_vel), attr(cpu, fp, ground_speed_divisor)));
  call_from<at::ftTk_SpecialHi_Enter, at::ftTk_SpecialHi_801218AC>(cpu, {gobj});
  start_move(cpu, fp);
}

void ftTk_SpecialAirHi_Enter(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  const u32 vel = fp + f::self_vel;
  // The two components have separate divisors, so the horizontal carry and the rise or fall
  // brought into the move can be tuned apart.
  store_f32(cpu, vel, ppc::fdivs(f32_at(cpu, vel), attr(cpu, fp, ground_speed_divisor)));
  store_f32(cpu, vel + 4, ppc::fdivs(f32_at(cpu, vel + 4), attr(cpu, fp, air_y_divisor)));
  call_from<at::ftTk_SpecialAirHi_Enter, at::ftTk_SpecialHi_801218F8>(cpu, {gobj});
  // Done in the air entry alone. A move begun on the ground reaches the same step only if it is
  // airborne when the follow begins.
  cp::use_all_air_jumps(cpu, fp);
  start_move(cpu, fp);
}

// --- Start states ---

// The throw signal: the partner is offered the rope when it is near enough
// (refused: Refused); then Ended once the animation has run out, else one
// frame of the rope. Block by block after its calls.
template <u32 Self, u32 Refused, u32 Ended>
void start_animation(Cpu& cpu, const char* name) {
  rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  // Kept outside the loop because it is found in one block and passed on in a later one, after the
  // square root call.
  u32 partner = 0;
  const auto refuse = [&] { return cb::call_then<Self, Refused>(cpu, {gobj}); };
  const auto animation_test = [&] { return cb::call_then<Self, c::ftAnim_IsFramesRemaining>(cpu, {gobj}); };
  u32 pc = 0;
  if (rt::read32(cpu, fp + throw_signal) != 0) {
    // The signal is cleared before the partner is looked up, so one signal makes one offer
    // whatever the answer is.
    rt::write32(cpu, fp + throw_signal, 0);
    pc = cb::call_then<Self, cp::at::Player_GetEntityAtIndex>(cpu, {rt::read8(cpu, fp + f::player_slot), cp::kPartner});
  } else {
    pc = animation_test();
  }
  while (pc != 0) {
    if (pc == cb::after<Self, cp::at::Player_GetEntityAtIndex>(cpu)) {
      partner = cpu.regs.gpr[3];
      // Three cases lead to the solo start: no partner, a partner too far away, and a partner that
      // does not accept. That call ends the callback, so the animation test and the rope step are
      // skipped on that frame.
      if (partner == 0) {
        pc = refuse();
        continue;
      }
      const u32 pfp = fp_of(cpu, partner);
      // With the leader at (0, 0) and the partner at (6, 8) the square root returns 10 in f1. The
      // comparison with throw_reach is strict, so a reach of exactly 10 refuses and 10.5 makes the
      // offer.
      const f64 dx = ppc::fsubs(f32_at(cpu, fp + f::cur_pos), f32_at(cpu, pfp + f::cur_pos));
      const f64 dy = ppc::fsubs(f32_at(cpu, fp + f::cur_pos + 4), f32_at(cpu, pfp + f::cur_pos + 4));
      set_fpr(cpu.regs, 1, ppc::fadds(ppc::fmuls(dx, dx), ppc::fmuls(dy, dy)));
      pc = cb::call_then<Self, at::sqrtf__Ff>(cpu, {});
    } else if (pc == cb::after<Self, at::sqrtf__Ff>(cpu)) {
      pc = fcmp_less(cpu.regs, cpu.regs.fpr[1].ps0, attr(cpu, fp, throw_reach))
               ? cb::call_then<Self, at::ftWv_Init_8012300C>(cpu, {partner})
               : refuse();
    } else if (pc == cb::after<Self, at::ftWv_Init_8012300C>(cpu)) {
      // Only an answer of exactly 1 counts as acceptance. Another non-zero value is a refusal.
      if (cpu.regs.gpr[3] != 1) {
        pc = refuse();
        continue;
      }
      // The leader does not change state on acceptance. It records the flag and goes on to the
      // animation test, so the throw state still waits for the start animation to run out.
      set_flag(cpu, fp, throw_taken, true);
      pc = animation_test();
    } else if (pc == cb::after<Self, Refused>(cpu) || pc == cb::after<Self, Ended>(cpu) ||
               pc == cb::after<Self, at::ftTk_SpecialS_80120FE0>(cpu)) {
      pc = 0;
    } else if (pc == cb::after<Self, c::ftAnim_IsFramesRemaining>(cpu)) {
      // On the frame the animation has run out, the throw state is entered and the counter is not
      // advanced by this callback.
      if (cpu.regs.gpr[3] == 0) {
        pc = cb::call_then<Self, Ended>(cpu, {gobj});
        continue;
      }
      pc = rope_step<Self>(cpu, gobj, fp);
    } else {
      no_block(name, pc);
    }
  }
}

void ftTk_SpecialHiStart_0_Anim(Cpu& cpu) {
  // A refusal goes to state 350 at the frame reached, and the end of the animation goes to state
  // 348.
  start_animation<at::ftTk_SpecialHiStart_0_Anim, at::ftTk_SpecialHi_80122098, at::ftTk_SpecialHi_80121DA0>(
      cpu, "ftTk_SpecialHiStart_0_Anim");
}
void ftTk_SpecialAirHiStart_0_Anim(Cpu& cpu) {
  // The air twin of the callback above: a refusal goes to state 355 and the end of the animation
  // to state 353.
  start_animation<at::ftTk_SpecialAirHiStart_0_Anim, at::ftTk_SpecialHi_801220D4, at::ftTk_SpecialHi_80121DD8>(
      cpu, "ftTk_SpecialAirHiStart_0_Anim");
}

// One turn per window the script opens, once the stick passes the threshold.
void turn_around(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = fp_of(cpu, cpu.regs.gpr[3]);
  if (rt::read32(cpu, fp + turn_window) == 0) return;
  // The window is closed before the stick is tested, so a stick still below the threshold on this
  // frame uses the window up as well. The script has to set the word again for another chance.
  rt::write32(cpu, fp + turn_window, 0);
  if (!fcmp_greater(cpu.regs, cp::stick_magnitude(cpu, fp), attr(cpu, fp, stick_threshold))) return;
  // This function is registered for both the ground and the air start, so it passes kBody instead
  // of one address of its own.
  sm::turn_by_stick<kBody>(cpu, fp);
}

// The ground states' physics (start, throw and follow share the code).
void ground_physics(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  // The movement step comes first and the anchor is refreshed after it. The fighter data is
  // fetched again from the object once that call is done.
  call_from<kBody, c::ft_80084F3C>(cpu, {gobj});
  track_anchor<kBody>(cpu, fp_of(cpu, gobj), kAnchorSlotGround);
}

// The air start and throw: their own gravity, the air slowing, the anchor.
template <u32 Self>
void air_physics(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 fp = fp_of(cpu, cpu.regs.gpr[3]);
  // Gravity is applied before the air slowing, and the anchor is taken last. The start and the
  // throw use the same gravity attributes, so the change of state does not bend the fall.
  fall<Self>(cpu, fp, start_fall, start_max_fall);
  call_from<Self, at::ftCommon_CalcSelfAccel_DeaccelAir>(cpu, {fp});
  track_anchor<Self>(cpu, fp, kAnchorSlotAir);
}

// Landed: Then; else the ledge catch.
template <u32 Self, u32 Then>
void air_collision(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  // Then is the switch to the ground twin that keeps the frame, so landing during the start, the
  // throw or the solo start does not restart the animation.
  sm::land_or_catch_ledge<Self>(cpu, gobj, ledge_side(cpu, fp_of(cpu, gobj)),
                                [&] { call_from<Self, Then>(cpu, {gobj}); });
}

template <u32 Self, u32 State>
void enter_fresh(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  // Used only by the two entries of the move. No frame is passed here, unlike enter_at_frame, and
  // the call after it runs on the state just set.
  sc::change_motion_state<Self>(cpu, gobj, State, 0);
  call_from<Self, c::ftAnim_8006EBA4>(cpu, {gobj});
}

// The solo start takes over the frame reached, with no flags.
template <u32 Self, u32 State>
void enter_at_frame(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, sc::kLeafFrame);
  const u32 gobj = cpu.regs.gpr[3];
  // Reached when the partner refuses. The solo animation picks up at the leader's current frame,
  // so the swing goes on and does not begin again.
  change_keep_frame<Self>(cpu, gobj, fp_of(cpu, gobj), State, 0);
}

// --- Throw and follow states ---

// The end of the animation does not end the callback: the follow signal,
// taken up only while the partner is flying or landed, can still move the
// leader on, else the rope runs one more frame. Block by block after its
// calls; End is the call at the end of the animation.
template <u32 Self, u32 End, bool Air>
void throw_animation(Cpu& cpu, const char* name) {
  rt::Frame frame = rt::frame_enter(cpu, Air ? 80 : 72);
  const u32 gobj = cpu.regs.gpr[3];
  // The fighter data is looked up again on each use instead of being held across the calls in the
  // loop.
  const auto rope = [&] { return rope_step<Self>(cpu, gobj, fp_of(cpu, gobj)); };
  const auto follow = [&] {
    const u32 fp = fp_of(cpu, gobj);
    // Without the signal the frame is an ordinary rope step. With it, the word is cleared before
    // the partner is asked, so a partner that cannot be followed is not asked again until the
    // script raises the signal once more.
    if (rt::read32(cpu, fp + follow_signal) == 0) return rope();
    rt::write32(cpu, fp + follow_signal, 0);
    return cb::call_then<Self, cp::at::Player_GetEntityAtIndex>(cpu,
                                                                {rt::read8(cpu, fp + f::player_slot), cp::kPartner});
  };
  u32 pc = cb::call_then<Self, c::ftAnim_IsFramesRemaining>(cpu, {gobj});
  while (pc != 0) {
    if (pc == cb::after<Self, c::ftAnim_IsFramesRemaining>(cpu)) {
      // Unlike the start, running out of frames does not finish the callback: End is called first
      // and its block then goes on to the follow test. The follow can therefore replace the state
      // that End has just set.
      pc = cpu.regs.gpr[3] != 0 ? follow() : animation_end<Self, End, Air>(cpu, gobj, fp_of(cpu, gobj));
    } else if (pc == cb::after<Self, End>(cpu)) {
      pc = follow();
    } else if (pc == cb::after<Self, cp::at::Player_GetEntityAtIndex>(cpu)) {
      const u32 partner = cpu.regs.gpr[3];
      // No partner, or an answer other than 1, falls back to the rope step. Only a successful
      // follow skips it, so the counter does not advance on that frame.
      pc = partner == 0 ? rope() : cb::call_then<Self, at::ftWv_Init_8012309C>(cpu, {partner});
    } else if (pc == cb::after<Self, at::ftWv_Init_8012309C>(cpu)) {
      pc = cpu.regs.gpr[3] != 1 ? rope() : cb::call_then<Self, at::ftTk_SpecialHi_8012280C>(cpu, {gobj});
    } else if (pc == cb::after<Self, at::ftTk_SpecialHi_8012280C>(cpu) ||
               pc == cb::after<Self, at::ftTk_SpecialS_80120FE0>(cpu)) {
      pc = 0;
    } else {
      no_block(name, pc);
    }
  }
}

void ftTk_SpecialHiThrow_0_Anim(Cpu& cpu) {
  // On the ground End takes just the object. Both versions take up the follow through the same
  // function, which leads to the air follow.
  throw_animation<at::ftTk_SpecialHiThrow_0_Anim, c::ft_8008A2BC, false>(cpu, "ftTk_SpecialHiThrow_0_Anim");
}
void ftTk_SpecialAirHiThrow_0_Anim(Cpu& cpu) {
  throw_animation<at::ftTk_SpecialAirHiThrow_0_Anim, sm::ftCo_80096900, true>(cpu, "ftTk_SpecialAirHiThrow_0_Anim");
}

// --- Solo states ---

void ftTk_SpecialAirHiStart_1_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftTk_SpecialAirHiStart_1_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  if (rt::read32(cpu, fp + throw_signal) != 0) {
    // The push is given once per signal. It replaces the vertical velocity and does not add to it,
    // so a fall of -2 with a push of 3 becomes 3, not 1. The word is copied unchanged, with no
    // float conversion.
    rt::write32(cpu, fp + throw_signal, 0);
    rt::write32(cpu, fp + f::self_vel + 4, rt::read32(cpu, ft_special_attrs(cpu, fp) + solo_push));
  }
  // The push is handled before this test, so a signal on the last frame still lifts the leader
  // before state 356 is entered.
  if (sc::animation_ended<self>(cpu, gobj)) call_from<self, at::ftTk_SpecialHi_80122380>(cpu, {gobj});
}

// The solo air states' fall; the air slowing only while falling.
template <u32 Self>
void solo_air_physics(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = fp_of(cpu, cpu.regs.gpr[3]);
  // Gravity runs first and the test below reads the velocity it leaves, so a leader that gravity
  // has just turned downward is slowed on that same frame. While the leader rises, or at exactly
  // 0, this function leaves the horizontal speed alone.
  fall<Self>(cpu, fp, solo_fall, solo_max_fall);
  if (fcmp_less(cpu.regs, f32_at(cpu, fp + f::self_vel + 4), 0.0))
    call_from<Self, at::ftCommon_CalcSelfAccel_DeaccelAir>(cpu, {fp});
}

// Landed: the special landing; else the ledge catch.
template <u32 Self, u32 Frame>
void land_specially(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, Frame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  // The solo throw in the air has no ground twin to return to, so touching the ground ends the
  // move with a landing. The landing attribute is read only if that happens.
  sm::land_or_catch_ledge<Self>(cpu, gobj, ledge_side(cpu, fp),
                                [&] { sm::special_landing<Self>(cpu, gobj, attr(cpu, fp, end_landing)); });
}

// --- Follow state ---

// The follow's end at the end of the animation (End), else one more frame
// of the rope; block by block after its calls.
template <u32 Self, u32 End, bool Air>
void follow_animation(Cpu& cpu, const char* name) {
  rt::Frame frame = rt::frame_enter(cpu, Air ? 40 : 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  u32 pc = cb::call_then<Self, c::ftAnim_IsFramesRemaining>(cpu, {gobj});
  while (pc != 0) {
    if (pc == cb::after<Self, c::ftAnim_IsFramesRemaining>(cpu)) {
      // Here the two cases exclude each other: a frame that ends the animation does not step the
      // rope. The throw differs, because it can still do so after its End call.
      pc = cpu.regs.gpr[3] != 0 ? rope_step<Self>(cpu, gobj, fp) : animation_end<Self, End, Air>(cpu, gobj, fp);
    } else if (pc == cb::after<Self, End>(cpu) || pc == cb::after<Self, at::ftTk_SpecialS_80120FE0>(cpu)) {
      pc = 0;
    } else {
      no_block(name, pc);
    }
  }
}
void ftTk_SpecialHiThrow2_Anim(Cpu& cpu) {
  follow_animation<at::ftTk_SpecialHiThrow2_Anim, c::ft_8008A2BC, false>(cpu, "ftTk_SpecialHiThrow2_Anim");
}
void ftTk_SpecialAirHiThrow2_Anim(Cpu& cpu) {
  follow_animation<at::ftTk_SpecialAirHiThrow2_Anim, sm::ftCo_80096900, true>(cpu, "ftTk_SpecialAirHiThrow2_Anim");
}

// The air follow: its own gravity, a drift once the stick passes the
// threshold, else the air slowing while falling.
void ftTk_SpecialAirHiThrow2_Phys(Cpu& cpu) {
  constexpr u32 self = at::ftTk_SpecialAirHiThrow2_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 fp = fp_of(cpu, cpu.regs.gpr[3]);
  // Gravity, then steering or slowing, then the anchor, so the partner's hand is sampled last. The
  // follow has its own gravity pair, separate from the one used by the start and the throw.
  fall<self>(cpu, fp, follow_fall, follow_max_fall);
  // The threshold is passed as an attribute offset, not as its value. It is the same attribute
  // that the turn in the start states compares the stick with.
  cp::drift_or_slow<self>(cpu, fp, stick_threshold);
  track_anchor<self>(cpu, fp, kAnchorSlotFollow);
}

// Landing, a ledge, a wall in the way (the horizontal motion stops) or the
// ceiling (the rise stops and the special fall begins).
void ftTk_SpecialAirHiThrow2_Coll(Cpu& cpu) {
  constexpr u32 self = at::ftTk_SpecialAirHiThrow2_Coll;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  // The tests run in order of priority and the first that matches ends the callback. Ground comes
  // before a ledge, and contact with walls or the ceiling matters only if neither was found.
  if (call_from<self, at::ft_CheckGroundAndLedge>(cpu, {gobj, u32(ledge_side(cpu, fp))}) != 0) {
    sm::special_landing<self>(cpu, gobj, attr(cpu, fp, end_landing));
    return;
  }
  if (call_from<self, at::ftCliffCommon_80081298>(cpu, {gobj}) != 0) return;
  const u32 contacts = rt::read32(cpu, fp + f::coll_contact_flags);
  const f64 vx = f32_at(cpu, fp + f::self_vel);
  // A wall stops the leader only when it is moving toward it, so brushing one while moving away
  // costs no speed. Contacts of 0x6001 with a velocity of 2 stop the motion and return before the
  // ceiling test. With a velocity of 0 the same contacts pass both wall tests and reach the
  // ceiling.
  if ((contacts & kWallRight) != 0 && fcmp_greater(cpu.regs, vx, 0.0)) {
    store_f32(cpu, fp + f::self_vel, 0.0);
    return;
  }
  if ((contacts & kWallLeft) != 0 && fcmp_less(cpu.regs, vx, 0.0)) {
    store_f32(cpu, fp + f::self_vel, 0.0);
    return;
  }
  if ((contacts & kCeiling) == 0) return;
  // The rise is zeroed before the special fall begins, so the fall does not start with upward
  // speed left from the pull.
  store_f32(cpu, fp + f::self_vel + 4, 0.0);
  special_fall<self>(cpu, gobj, fp);
}

// Into the air follow with the pull toward the partner; the hit-lag turn
// hook after the state change.
void ftTk_SpecialHi_8012280C(Cpu& cpu) {
  constexpr u32 self = at::ftTk_SpecialHi_8012280C;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  // A leader already in the air goes through the air jump step, while one on the ground goes
  // through ftCommon_8007D60C instead. That must come before the pull and the air state below.
  if (rt::read32(cpu, fp + f::ground_or_air) != 0)
    cp::use_all_air_jumps(cpu, fp);
  else
    call_from<self, at::ftCommon_8007D60C>(cpu, {fp});
  // The pull is worked out once, from the positions at this moment, and is not repeated during the
  // follow. Later changes to the velocity come from gravity, steering and collisions. It also sets
  // the facing before the new state starts.
  call_from<self, at::ftTk_SpecialS_80120E68>(cpu, {gobj});
  sc::change_motion_state<self>(cpu, gobj, kAirFollow, 0);
  rt::write32(cpu, fp + f::x21F8, at::ftCommon_8007F76C);
}

// Each row ties an address to its function and to the register that carries its result. Only the
// rope's timeline returns one, in r3. A body may appear in several rows, such as ground_physics
// for the start, throw and follow. The start, throw and solo start have switches both ways between
// ground and air, while the solo throw and the follow only have one from ground to air.
constexpr Port kPorts[] = {
    {at::ftTk_SpecialS_80120E68, ftTk_SpecialS_80120E68, rk::none},
    {at::ftTk_SpecialS_80120FE0, ftTk_SpecialS_80120FE0, rk::r3},
    {at::ftTk_SpecialS_801210C8, ftTk_SpecialS_801210C8, rk::none},
    {at::ftTk_SpecialS_8012114C, ftTk_SpecialS_8012114C, rk::none},
    {at::ftTk_SpecialS_80121164, ftTk_SpecialS_80121164, rk::none},
    {at::ftTk_SpecialHi_Enter, ftTk_SpecialHi_Enter, rk::none},
    {at::ftTk_SpecialAirHi_Enter, ftTk_SpecialAirHi_Enter, rk::none},
    {at::ftTk_SpecialHiStart_0_Anim, ftTk_SpecialHiStart_0_Anim, rk::none},
    {at::ftTk_SpecialAirHiStart_0_Anim, ftTk_SpecialAirHiStart_0_Anim, rk::none},
    {at::ftTk_SpecialHiStart_0_IASA, turn_around, rk::none},
    {at::ftTk_SpecialAirHiStart_0_IASA, turn_around, rk::none},
    {at::ftTk_SpecialHiStart_0_Phys, ground_physics, rk::none},
    {at::ftTk_SpecialAirHiStart_0_Phys, air_physics<at::ftTk_SpecialAirHiStart_0_Phys>, rk::none},
    {at::ftTk_SpecialHiStart_0_Coll,
     sm::when_ground_lost<at::ftTk_SpecialHiStart_0_Coll, at::ft_800827A0, at::ftTk_SpecialHi_801217EC>, rk::none},
    {at::ftTk_SpecialAirHiStart_0_Coll, air_collision<at::ftTk_SpecialAirHiStart_0_Coll, at::ftTk_SpecialHi_8012184C>,
     rk::none},
    {at::ftTk_SpecialHi_801217EC, keep_frame_twin_switch::enter_air<at::ftTk_SpecialHi_801217EC, kAirStart, kKeepFrame>,
     rk::none},
    {at::ftTk_SpecialHi_8012184C, keep_frame_twin_switch::enter_ground<at::ftTk_SpecialHi_8012184C, kStart, kKeepFrame>,
     rk::none},
    {at::ftTk_SpecialHi_801218AC, enter_fresh<at::ftTk_SpecialHi_801218AC, kStart>, rk::none},
    {at::ftTk_SpecialHi_801218F8, enter_fresh<at::ftTk_SpecialHi_801218F8, kAirStart>, rk::none},
    {at::ftTk_SpecialHiThrow_0_Anim, ftTk_SpecialHiThrow_0_Anim, rk::none},
    {at::ftTk_SpecialAirHiThrow_0_Anim, ftTk_SpecialAirHiThrow_0_Anim, rk::none},
    {at::ftTk_SpecialHiThrow_0_IASA, rt::empty_port, rk::none},
    {at::ftTk_SpecialAirHiThrow_0_IASA, rt::empty_port, rk::none},
    {at::ftTk_SpecialHiThrow_0_Phys, ground_physics, rk::none},
    {at::ftTk_SpecialAirHiThrow_0_Phys, air_physics<at::ftTk_SpecialAirHiThrow_0_Phys>, rk::none},
    {at::ftTk_SpecialHiThrow_0_Coll,
     sm::when_ground_lost<at::ftTk_SpecialHiThrow_0_Coll, at::ft_800827A0, at::ftTk_SpecialHi_80121CE0>, rk::none},
    {at::ftTk_SpecialAirHiThrow_0_Coll, air_collision<at::ftTk_SpecialAirHiThrow_0_Coll, at::ftTk_SpecialHi_80121D40>,
     rk::none},
    {at::ftTk_SpecialHi_80121CE0, keep_frame_twin_switch::enter_air<at::ftTk_SpecialHi_80121CE0, kAirThrow, kKeepFrame>,
     rk::none},
    {at::ftTk_SpecialHi_80121D40, keep_frame_twin_switch::enter_ground<at::ftTk_SpecialHi_80121D40, kThrow, kKeepFrame>,
     rk::none},
    {at::ftTk_SpecialHi_80121DA0, sc::enter_state<at::ftTk_SpecialHi_80121DA0, kThrow>, rk::none},
    {at::ftTk_SpecialHi_80121DD8, sc::enter_state<at::ftTk_SpecialHi_80121DD8, kAirThrow>, rk::none},
    {at::ftTk_SpecialHiStart_1_Anim, sc::on_animation_end<at::ftTk_SpecialHiStart_1_Anim, at::ftTk_SpecialHi_80122348>,
     rk::none},
    {at::ftTk_SpecialAirHiStart_1_Anim, ftTk_SpecialAirHiStart_1_Anim, rk::none},
    {at::ftTk_SpecialHiStart_1_IASA, rt::empty_port, rk::none},
    {at::ftTk_SpecialAirHiStart_1_IASA, rt::empty_port, rk::none},
    {at::ftTk_SpecialHiStart_1_Phys, sc::forward<at::ftTk_SpecialHiStart_1_Phys, c::ft_80084F3C>, rk::none},
    {at::ftTk_SpecialAirHiStart_1_Phys, solo_air_physics<at::ftTk_SpecialAirHiStart_1_Phys>, rk::none},
    {at::ftTk_SpecialHiStart_1_Coll,
     sm::when_ground_lost<at::ftTk_SpecialHiStart_1_Coll, at::ft_800827A0, at::ftTk_SpecialHi_80121FD8>, rk::none},
    {at::ftTk_SpecialAirHiStart_1_Coll, air_collision<at::ftTk_SpecialAirHiStart_1_Coll, at::ftTk_SpecialHi_80122038>,
     rk::none},
    {at::ftTk_SpecialHi_80121FD8,
     keep_frame_twin_switch::enter_air<at::ftTk_SpecialHi_80121FD8, kAirSoloStart, kKeepFrame>, rk::none},
    {at::ftTk_SpecialHi_80122038,
     keep_frame_twin_switch::enter_ground<at::ftTk_SpecialHi_80122038, kSoloStart, kKeepFrame>, rk::none},
    {at::ftTk_SpecialHi_80122098, enter_at_frame<at::ftTk_SpecialHi_80122098, kSoloStart>, rk::none},
    {at::ftTk_SpecialHi_801220D4, enter_at_frame<at::ftTk_SpecialHi_801220D4, kAirSoloStart>, rk::none},
    {at::ftTk_SpecialHiThrow_1_Anim, sc::on_animation_end<at::ftTk_SpecialHiThrow_1_Anim, c::ft_8008A2BC>, rk::none},
    {at::ftTk_SpecialAirHiThrow_1_Anim,
     sm::special_fall_at_end<at::ftTk_SpecialAirHiThrow_1_Anim, 32, 0, 1, 0, end_drift, end_landing>, rk::none},
    {at::ftTk_SpecialHiThrow_1_IASA, rt::empty_port, rk::none},
    {at::ftTk_SpecialAirHiThrow_1_IASA, rt::empty_port, rk::none},
    {at::ftTk_SpecialHiThrow_1_Phys, sc::forward<at::ftTk_SpecialHiThrow_1_Phys, c::ft_80084F3C>, rk::none},
    {at::ftTk_SpecialAirHiThrow_1_Phys, solo_air_physics<at::ftTk_SpecialAirHiThrow_1_Phys>, rk::none},
    {at::ftTk_SpecialHiThrow_1_Coll,
     sm::when_ground_lost<at::ftTk_SpecialHiThrow_1_Coll, at::ft_800827A0, at::ftTk_SpecialHi_801222E8>, rk::none},
    {at::ftTk_SpecialAirHiThrow_1_Coll, land_specially<at::ftTk_SpecialAirHiThrow_1_Coll, 32>, rk::none},
    {at::ftTk_SpecialHi_801222E8,
     keep_frame_twin_switch::enter_air<at::ftTk_SpecialHi_801222E8, kAirSoloThrow, kKeepFrame>, rk::none},
    {at::ftTk_SpecialHi_80122348, sc::enter_state<at::ftTk_SpecialHi_80122348, kSoloThrow>, rk::none},
    {at::ftTk_SpecialHi_80122380, sc::enter_state<at::ftTk_SpecialHi_80122380, kAirSoloThrow>, rk::none},
    {at::ftTk_SpecialHiThrow2_Anim, ftTk_SpecialHiThrow2_Anim, rk::none},
    {at::ftTk_SpecialAirHiThrow2_Anim, ftTk_SpecialAirHiThrow2_Anim, rk::none},
    {at::ftTk_SpecialHiThrow2_IASA, rt::empty_port, rk::none},
    {at::ftTk_SpecialAirHiThrow2_IASA, rt::empty_port, rk::none},
    {at::ftTk_SpecialHiThrow2_Phys, ground_physics, rk::none},
    {at::ftTk_SpecialAirHiThrow2_Phys, ftTk_SpecialAirHiThrow2_Phys, rk::none},
    {at::ftTk_SpecialHiThrow2_Coll,
     sm::when_ground_lost<at::ftTk_SpecialHiThrow2_Coll, at::ft_800827A0, at::ftTk_SpecialHi_801227AC>, rk::none},
    {at::ftTk_SpecialAirHiThrow2_Coll, ftTk_SpecialAirHiThrow2_Coll, rk::none},
    {at::ftTk_SpecialHi_801227AC, keep_frame_twin_switch::enter_air<kBody, kAirFollow, kKeepFrame>, rk::none},
    {at::ftTk_SpecialHi_8012280C, ftTk_SpecialHi_8012280C, rk::none},
};
// Rows must stay sorted by address, so a new one goes in its place by number and not at the end. A
// row out of order stops the build.
static_assert(ascending(kPorts));
// The count matches the first address group above, so adding or dropping a function means changing
// both lists and this number.
static_assert(std::size(kPorts) == 64);

}  // namespace

// The only function outside the inner namespace, and so the one way for the rest of the program to
// install these functions.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftTarsk_fttarskspecialhi
