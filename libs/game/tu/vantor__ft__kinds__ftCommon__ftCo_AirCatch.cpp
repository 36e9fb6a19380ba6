// The tether air grab of the tether kinds: the input check and entry, the
// state once the tether has hit, the ledge-reach test the tether items ask
// for, the air grab's timeline of the tether (spawn, launch, state 4,
// removal), its slowed fall while it moves down early on, and the landing.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/tether_grab.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_AirCatch {
namespace {

namespace at {
constexpr u32 ftCo_800C3A14 = 0x800C3A14;
constexpr u32 ftCo_800C3B10 = 0x800C3B10;
constexpr u32 ftCo_800C3BE8 = 0x800C3BE8;
constexpr u32 ftCo_800C3CC0 = 0x800C3CC0;
constexpr u32 ftCo_AirCatch_Anim = 0x800C3D6C;
constexpr u32 ftCo_AirCatchHit_Anim = 0x800C4380;
constexpr u32 ftCo_AirCatch_IASA = 0x800C4384;
constexpr u32 ftCo_AirCatchHit_IASA = 0x800C4388;
constexpr u32 ftCo_AirCatch_Phys = 0x800C438C;
constexpr u32 ftCo_AirCatchHit_Phys = 0x800C4438;
constexpr u32 ftCo_AirCatch_Coll = 0x800C447C;

constexpr u32 mpColl_80044164 = 0x80044164;
constexpr u32 mpColl_800443C4 = 0x800443C4;
constexpr u32 ftCommon_CalcSelfAccel_Drift = 0x8007D268;
constexpr u32 ftCommon_ClampSelfVelX = 0x8007D440;
constexpr u32 ftCommon_Fall = 0x8007D494;
constexpr u32 ftCommon_FallFast = 0x8007D4E4;
constexpr u32 ftCommon_CheckFallFast = 0x8007D528;
constexpr u32 ftCommon_8007D5D4 = 0x8007D5D4;
constexpr u32 ftCommon_8007E2F4 = 0x8007E2F4;
constexpr u32 ft_80081D0C = 0x80081D0C;
constexpr u32 ftCo_800968C8 = 0x800968C8;
constexpr u32 ftCo_Landing_Enter = 0x800D5AEC;
}  // namespace at

namespace f = fighter;
namespace sc = state_callbacks;
namespace tg = tether_grab;

// One slot with two uses: during the grab it is a float timer, and ftCo_800C3CC0 overwrites it
// with the integer 20 on the hit. Read as a float, that word would be almost zero, so float
// readers must belong to the grab state.
constexpr u32 air_catch_frames = 0x2340;  // f32; AirCatchHit: a word
constexpr u32 air_catch_hit_word1 = 0x2344;  // f32
// The two search lines are picked by facing: a fighter facing right passes the address of the
// right one, otherwise the left one goes along.
constexpr u32 left_search_line = 0x0730;   // s32
constexpr u32 right_search_line = 0x0734;  // s32
// Tested first by the input check and set by it after the entry, so a further press is refused for
// as long as the flag stands.
constexpr FlagBit air_catch_lock = f::ground_state_flag_f;
constexpr u32 kCollDataBytes = 0x19C;
// The top bit of the button word, tested on the buttons held, while the attack button is tested on
// those newly pressed.
constexpr u32 kShieldTrigger = 0x80000000;
constexpr u32 kAttackButton = 0x100;
constexpr u32 kLedgeRight = 0x01000000;
constexpr u32 kLedgeLeft = 0x02000000;
constexpr u32 kTethrinAirCatch = 360, kGrappleAirCatch = 357;
constexpr u32 kTethrinAirCatchHit = 361, kGrappleAirCatchHit = 358;
constexpr u32 kLandingState = 42;
constexpr u32 kHitStateWord = 20;
// Bit patterns, not numbers: this one is a single and is widened before the compare, the next one
// is a double and is used directly.
constexpr u32 kSlowFallFrames = 0x41A00000;  // 20.0
constexpr u64 kSlowFallFactor = 0x3FC999999999999A;  // 0.2
// Constant pool of the air grab's timeline.
constexpr u32 kFrameStep = 0x804D8D08;   // f64
// Guest addresses, not values; the doubles are read from guest memory when the timeline runs.
constexpr u32 kTethrinReach = 0x804D8D10;  // f64
constexpr u32 kGrappleReach = 0x804D8D18;  // f64
constexpr u32 kConversionBias = 0x804D8D20;  // f64

bool is_tether_kind(u32 kind) { return kind == 6 || kind == 20 || kind == 13; }

// True (and the found ledge marked, the velocity stopped) when a ledge is in
// reach of a copy of the collision record whose ledge snap reaches further.
void ftCo_800C3A14(Cpu& cpu) {
  // Searches with a widened copy of the collision record, so the fighter's own snap distances stay
  // as they are. The answer is left in r3 as 0 or 1.
  constexpr u32 self = at::ftCo_800C3A14;
  rt::Frame frame = rt::frame_enter(cpu, 448);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  // Taken after the frame is entered, so the copy lies in this function's own stack space: 28 +
  // 0x19C (412) ends at 440 of the 448 bytes. A larger record would need a larger frame.
  const u32 copy = cpu.regs.gpr[1] + 28;
  for (u32 i = 0; i < kCollDataBytes; i += 4) rt::write32(cpu, copy + i, rt::read32(cpu, fp + f::coll_data + i));
  // Both snap values grow by 5.0, in the copy only. The sum is formed in double and rounded to
  // single before it is stored, so a snap of 10.0 becomes 15.0.
  for (const u32 snap : {0x58u, 0x5Cu}) store_f32(cpu, copy + snap, ppc::frsp(ppc::fadd(f32_at(cpu, copy + snap), 5.0)));
  // Strictly greater than zero counts as right; zero and negative values search on the left.
  const bool right = fcmp_greater(cpu.regs, f32_at(cpu, fp + f::facing_dir), 0.0);
  const u32 found = right ? call_from<self, at::mpColl_80044164>(cpu, {copy, fp + right_search_line})
                          : call_from<self, at::mpColl_800443C4>(cpu, {copy, fp + left_search_line});
  if (found == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  // The mark goes into the fighter's real record, not the copy, because the copy is gone once this
  // returns. The other contact bits are kept by the OR.
  rt::write32(cpu, fp + f::coll_contact_flags,
              rt::read32(cpu, fp + f::coll_contact_flags) | (right ? kLedgeRight : kLedgeLeft));
  // Only the first two velocity components are cleared, and only once a ledge is found; the
  // failing path above leaves the fighter untouched.
  store_f32(cpu, fp + f::self_vel, 0.0);
  store_f32(cpu, fp + f::self_vel + 4, 0.0);
  cpu.regs.gpr[3] = 1;
}

void ftCo_800C3B10(Cpu& cpu) {
  // Answers 1 in r3 when the press was taken as a tether grab and 0 when the caller may go on with
  // other checks.
  constexpr u32 self = at::ftCo_800C3B10;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // The tests run left to right and stop at the first failure: the lock, the kind, then four words
  // that must all be zero, among them the held item. The shield bit may have been down for a
  // while, but the attack bit must be a new press this frame.
  const bool allowed = !flag(cpu, fp, air_catch_lock) && is_tether_kind(rt::read32(cpu, fp + f::kind)) &&
                       rt::read32(cpu, fp + f::cb_accessory_2) == 0 && rt::read32(cpu, fp + f::x21E0) == 0 &&
                       rt::read32(cpu, fp + f::cb_accessory_hitlag) == 0 && rt::read32(cpu, fp + f::held_item) == 0 &&
                       (rt::read32(cpu, fp + f::buttons) & kShieldTrigger) != 0 &&
                       (rt::read32(cpu, fp + f::buttons_pressed) & kAttackButton) != 0;
  if (!allowed) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  call_from<self, at::ftCo_800C3BE8>(cpu, {gobj});
  // Set after the entry call, and r3 after that, since the call goes through the same register for
  // its argument.
  set_flag(cpu, fp, air_catch_lock, true);
  cpu.regs.gpr[3] = 1;
}

void ftCo_800C3BE8(Cpu& cpu) {
  // Starts the grab from its first frame. Unless ground_or_air is 1 it returns before the fighter
  // is changed, so callers need an airborne fighter.
  constexpr u32 self = at::ftCo_800C3BE8;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // Twelve zero bytes are built in the guest frame (16 to 28 of 40) and copied below, which clears
  // all three components of self_vel_delta.
  const u32 still = cpu.regs.gpr[1] + 16;
  for (u32 i = 0; i < 12; ++i) rt::write8(cpu, still + i, 0);
  store_f32(cpu, still, 0.0);
  if (rt::read32(cpu, fp + f::ground_or_air) != 1) return;
  // The timer has to start from zero here, because the animation callback only adds to it and
  // compares the sum with the spawn, launch and end frames.
  store_f32(cpu, fp + air_catch_frames, 0.0);
  for (u32 i = 0; i < 12; i += 4) rt::write32(cpu, fp + f::self_vel_delta + i, rt::read32(cpu, still + i));
  const u32 kind = rt::read32(cpu, fp + f::kind);
  // Kinds 6 and 20 get state 360 and kind 13 gets 357. Another kind would keep its state, though
  // the timer and the delta are already cleared and the call below still runs.
  if (kind == 6 || kind == 20 || kind == 13)
    sc::change_motion_state<self>(cpu, gobj, kind == 13 ? kGrappleAirCatch : kTethrinAirCatch, 0);
  call_from<self, at::ftCommon_8007E2F4>(cpu, {fp, 511});
}

void ftCo_800C3CC0(Cpu& cpu) {
  // Moves the fighter into the state after a tether hit. Unlike the grab's entry it has no kind
  // filter: whatever is not 6 or 20 gets state 358.
  constexpr u32 self = at::ftCo_800C3CC0;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 kind = rt::read32(cpu, fp + f::kind);
  sc::change_motion_state<self>(cpu, gobj, kind == 6 || kind == 20 ? kTethrinAirCatchHit : kGrappleAirCatchHit, 1);
  // The speed limit travels in f1, since the argument list carries integer registers only; it has
  // to be loaded right before the call.
  set_fpr(cpu.regs, 1, f32_at(cpu, fp + f::attr_air_speed_max));
  call_from<self, at::ftCommon_ClampSelfVelX>(cpu, {fp});
  // Replaces the float timer with an integer, so this must come after the grab state has been
  // left.
  rt::write32(cpu, fp + air_catch_frames, kHitStateWord);
  store_f32(cpu, fp + air_catch_hit_word1, 0.0);
  if (rt::read32(cpu, fp + f::ground_or_air) == 0) call_from<self, at::ftCommon_8007D5D4>(cpu, {fp});
}

// One tether item's path through the air grab's timeline; P numbers its
// calls among the two paths (the tethrin's come first in the guest code).
struct AirTether {
  // The compile-time description of one tether, which lets a single template serve both items. It
  // mixes three sorts of number: offsets into the special attributes, guest addresses, and offsets
  // from the stack pointer.
  tg::TetherItem item;
  u32 first_word;  // special-attribute word of the spawn frame
  // The address of the double, read only when a launch is tested.
  u32 reach;       // f64
  u32 vector_template;
  // Measured from r1 of the caller's frame, so they are tied to the 144 bytes that
  // ftCo_AirCatch_Anim reserves.
  u32 hand_position, vector;  // frame offsets
  u32 path;
};

// The launch vector takes 12 bytes: here 84 to 96, ahead of the hand position at 100, and below 44
// to 56, ahead of the one at 60. Neither path reaches the timeline's scratch space at 112.
constexpr AirTether kTethrinPath{tg::kTethrin, 0xA4, kTethrinReach, 0x803B74D4, 100, 84, 0};
constexpr AirTether kGrapplePath{tg::kGrapple, 0xBC, kGrappleReach, 0x803B74E0, 60, 44, 1};
// Each path has two failure calls to ftCo_800968C8, numbered 0 and 1 for path 0 and 2 and 3 for
// path 1, so the call at the end of the animation is number 4.
constexpr u32 kEndCheckSite = 4;

// False when a blocked launch sent the fighter to the helpless fall, which
// skips the end-of-animation check.
template <u32 Self, AirTether P>
bool air_tether_path(Cpu& cpu, u32 gobj, u32 fp) {
  constexpr tg::TetherItem item = P.item;
  constexpr u32 kFailSite = 2 * P.path;
  // No frame is entered here; r1 is still that of the animation callback, which must therefore
  // have set up its frame first.
  const u32 sp = cpu.regs.gpr[1];
  const u32 sa = rt::read32(cpu, fp + f::special_attrs);
  const f64 step = sda2_f64(cpu, kFrameStep);
  // Advanced before any event is tested, so the first call after the entry already sees one step
  // rather than zero. The sum is rounded to single because the slot holds a single.
  store_f32(cpu, fp + air_catch_frames, ppc::frsp(ppc::fadd(f32_at(cpu, fp + air_catch_frames), step)));
  const tg::Timeline timeline{cpu, sp + 112, sda2_f64(cpu, kConversionBias)};
  const f64 timer = f32_at(cpu, fp + air_catch_frames);
  // Events are offsets from the item's first attribute word, so one set of event constants reads
  // both items' timings from the fighter's own data.
  const auto word = [&](u32 event) { return rt::read32(cpu, sa + P.first_word + event); };

  // Spawn frame: a failed spawn sends the fighter to the fall but still returns true, so the
  // end-of-animation check runs, unlike after a blocked launch.
  if (timeline.at(timer, word(tg::kSpawn))) {
    if (!tg::spawn_at_hand<Self, item, P.path>(cpu, gobj, fp, sa, sp + P.hand_position))
      call_from<Self, at::ftCo_800968C8, kFailSite>(cpu, {gobj});
    return true;
  }
  // Outside the span from spawn to end there is no tether to drive. This guard must stay ahead of
  // the slot read below, which is then followed as a pointer without a null test. The end frame
  // itself has to pass, or the removal at the bottom could not run.
  if (!timeline.after(timer, word(tg::kSpawn)) || !timeline.until(timer, word(tg::kEnd))) return true;

  const u32 launch_word = word(tg::kLaunch);
  const u32 it = rt::read32(cpu, fp + item.slot);
  const u32 attributes = tg::item_kind_attributes(cpu, gobj_user_data(cpu, it));
  if (timeline.at(timer, launch_word)) {
    const u32 vector = sp + P.vector;
    // The template supplies the second and third components; only the first is overwritten further
    // down.
    for (u32 i = 0; i < 12; i += 4) rt::write32(cpu, vector + i, rt::read32(cpu, P.vector_template + i));
    const u32 joint = tg::hand_joint<Self, 1>(cpu, fp, item);
    // The reach is tested before the vector is completed. When blocked, the item is removed first
    // and the fighter sent to the fall second, and false keeps the caller from sending it there
    // again.
    if (tg::launch_blocked<Self, P.path, P.path>(cpu, fp, joint, sda2_f64(cpu, P.reach))) {
      call_from<Self, item.removal, 0>(cpu, {rt::read32(cpu, fp + item.slot)});
      call_from<Self, at::ftCo_800968C8, kFailSite + 1>(cpu, {gobj});
      return false;
    }
    // The horizontal launch speed is speed times facing plus the fighter's own movement: 3.0
    // facing left (-1.0) while moving 0.5 gives -2.5. Each step goes through guest memory as a
    // single.
    store_f32(cpu, vector, f32_at(cpu, attributes + item.speed));
    store_f32(cpu, vector, ppc::fmuls(f32_at(cpu, vector), f32_at(cpu, fp + f::facing_dir)));
    store_f32(cpu, vector, ppc::fadds(f32_at(cpu, vector), f32_at(cpu, fp + f::pos_delta)));
    call_from<Self, item.launch>(cpu, {it, vector});
    if (item.sounds) tg::play_sound<Self, 0>(cpu, fp, 70073, 160073);
    return true;
  }
  // Reached only when this is not the launch frame, so if both words held the same frame the
  // launch would win and state 4 would be skipped.
  if (timeline.at(timer, word(tg::kState4))) {
    call_from<Self, item.state4>(cpu, {it});
    if (item.sounds) tg::play_sound<Self, 1>(cpu, fp, 70076, 160076);
    return true;
  }
  if (timeline.at(timer, word(tg::kEnd))) call_from<Self, item.removal, 1>(cpu, {it});
  return true;
}

void ftCo_AirCatch_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftCo_AirCatch_Anim;
  // This frame is closed by hand at the bottom, so no path may return early. The tether path uses
  // its space for vectors and scratch.
  const SavedFrame frame = enter_saved_frame(cpu, 144, 27, 124);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 kind = rt::read32(cpu, fp + f::kind);
  // Kinds without a tether path skip the timeline but still leave the state when the animation
  // ends.
  bool end_check = true;
  if (kind == 6 || kind == 20)
    end_check = air_tether_path<self, kTethrinPath>(cpu, gobj, fp);
  else if (kind == 13)
    // same guest site: no, its calls go to its own callees or after the tethrin's by P.path
    end_check = air_tether_path<self, kGrapplePath>(cpu, gobj, fp);
  // After a blocked launch the first operand stops the test, so the animation is not asked and the
  // fall is not entered a second time.
  if (end_check && sc::animation_ended<self>(cpu, gobj)) call_from<self, at::ftCo_800968C8, kEndCheckSite>(cpu, {gobj});
  leave_saved_frame(cpu, frame);
}

// A fifth of the gravity while the grab moves down in its first frames.
void ftCo_AirCatch_Phys(Cpu& cpu) {
  constexpr u32 self = at::ftCo_AirCatch_Phys;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = r.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // Comes before the flag test so that a fast fall begun on this frame already counts.
  call_from<self, at::ftCommon_CheckFallFast>(cpu, {fp});
  if (flag(cpu, fp, f::state_flag_g)) {
    call_from<self, at::ftCommon_FallFast>(cpu, {fp});
  } else {
    // With the timer at 19 and downward movement, a gravity of 0.1 becomes 0.02; at 20, or while
    // rising or level, it stays 0.1. The fast-fall branch above does not get this reduction.
    f64 gravity = f32_at(cpu, fp + f::attr_gravity);
    if (fcmp_less(r, f32_at(cpu, fp + air_catch_frames), ppc::single_to_double(kSlowFallFrames)) &&
        fcmp_less(r, f32_at(cpu, fp + f::pos_delta + 4), 0.0))
      gravity = ppc::frsp(ppc::fmul(ppc::double_of(kSlowFallFactor), gravity));
    // Gravity and the terminal speed are float arguments and must sit in f1 and f2 when
    // ftCommon_Fall starts.
    set_fpr(r, 1, gravity);
    set_fpr(r, 2, f32_at(cpu, fp + f::attr_terminal_fall_speed));
    call_from<self, at::ftCommon_Fall>(cpu, {fp});
  }
  call_from<self, at::ftCommon_CalcSelfAccel_Drift>(cpu, {fp});
}

void ftCo_AirCatchHit_Phys(Cpu& cpu) {
  constexpr u32 self = at::ftCo_AirCatchHit_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  // The velocity is first replaced by the movement held in pos_delta, then gravity is applied. In
  // the other order the copy would wipe out the fall.
  for (u32 i = 0; i < 12; i += 4) rt::write32(cpu, fp + f::self_vel + i, rt::read32(cpu, fp + f::pos_delta + i));
  set_fpr(cpu.regs, 1, f32_at(cpu, fp + f::attr_gravity));
  set_fpr(cpu.regs, 2, f32_at(cpu, fp + f::attr_terminal_fall_speed));
  call_from<self, at::ftCommon_Fall>(cpu, {fp});
}

void ftCo_AirCatch_Coll(Cpu& cpu) {
  constexpr u32 self = at::ftCo_AirCatch_Coll;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  // Zero means no landing this frame and the grab goes on. Otherwise the fighter enters state 42,
  // with 0.0 and 1.0 passed in f1 and f2.
  if (call_from<self, at::ft_80081D0C>(cpu, {gobj}) == 0) return;
  set_fpr(cpu.regs, 1, 0.0);
  set_fpr(cpu.regs, 2, 1.0);
  call_from<self, at::ftCo_Landing_Enter>(cpu, {gobj, kLandingState, 0, 0});
}

// Entries marked r3 are the ones that leave an answer in that register. The three empty callbacks
// do nothing, so the hit state is driven here by its physics alone.
constexpr game::Port kPorts[] = {
    {at::ftCo_800C3A14, ftCo_800C3A14, rt::return_kind::r3},
    {at::ftCo_800C3B10, ftCo_800C3B10, rt::return_kind::r3},
    {at::ftCo_800C3BE8, ftCo_800C3BE8, rt::return_kind::none},
    {at::ftCo_800C3CC0, ftCo_800C3CC0, rt::return_kind::none},
    {at::ftCo_AirCatch_Anim, ftCo_AirCatch_Anim, rt::return_kind::none},
    {at::ftCo_AirCatchHit_Anim, rt::empty_port, rt::return_kind::none},
    {at::ftCo_AirCatch_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_AirCatchHit_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_AirCatch_Phys, ftCo_AirCatch_Phys, rt::return_kind::none},
    {at::ftCo_AirCatchHit_Phys, ftCo_AirCatchHit_Phys, rt::return_kind::none},
    {at::ftCo_AirCatch_Coll, ftCo_AirCatch_Coll, rt::return_kind::none},
};
// The table must stay sorted by guest address; an entry put in the wrong place stops the build.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_AirCatch
