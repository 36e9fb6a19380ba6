// The trophy coin, item kind 159: a pick-up that carries a trophy id and
// shows that trophy's model. It falls, rests, is carried and thrown, flies
// off when hit, and counts for its trophy or its owner when it goes.
#include "game/block.h"
#include "game/port.h"
#include "game/records/item.h"
#include "game/records/tul_jobj.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/item_coll_facing.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_kind_callbacks.h"
#include "game/shared/item_kind_steps.h"
#include "game/shared/item_owner_words.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/item_word_result.h"
#include "game/shared/jobj_accessors.h"
#include "game/shared/walking_enemy_damage.h"

namespace korv::game::tu::u_vantor_it_kinds_itcoin {
namespace {

namespace at {
// Runs a collectible item that stands for one trophy, through ports bound in kPorts. it_802F2094
// creates it, stores the trophy id, mode and owner in its record, attaches the trophy's model and
// scales it. Callbacks then move it between falling, resting, held, knocked, thrown and air-entry
// states, and landings go through it_802F1630, which stops it and sets it upright. The mode splits
// the behaviour: 0 is a free coin that falls by the common attributes, anything else an owned one
// with its own fall values, drawing rule and final count.
constexpr u32 lbVector_Normalize = 0x8000D2EC;
constexpr u32 lbAudioAx_800237A8 = 0x800237A8;
constexpr u32 Camera_80031144 = 0x80031144;
constexpr u32 gm_8017E280 = 0x8017E280;
constexpr u32 gm_GetDbPauseFlag = 0x801A45E8;
constexpr u32 Ground_801C0498 = 0x801C0498;
constexpr u32 Ground_801C1D84 = 0x801C1D84;
constexpr u32 grFigureGet_80219C34 = 0x80219C34;
constexpr u32 grFigureGet_80219C50 = 0x80219C50;
constexpr u32 Item_80267454 = 0x80267454;
constexpr u32 Item_80268B18 = 0x80268B18;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 it_8026B390 = 0x8026B390;
constexpr u32 it_8026B3A8 = 0x8026B3A8;
constexpr u32 it_8026D62C = 0x8026D62C;
constexpr u32 it_8026E15C = 0x8026E15C;
constexpr u32 it_8026E414 = 0x8026E414;
constexpr u32 it_8026E8C4 = 0x8026E8C4;
constexpr u32 it_8026EECC = 0x8026EECC;
constexpr u32 it_8027163C = 0x8027163C;
constexpr u32 it_80272860 = 0x80272860;
constexpr u32 it_802756D0 = 0x802756D0;
constexpr u32 it_802756E0 = 0x802756E0;
constexpr u32 it_802762BC = 0x802762BC;
constexpr u32 it_8027B798 = 0x8027B798;
constexpr u32 it_8027CBFC = 0x8027CBFC;
constexpr u32 it_8027CE44 = 0x8027CE44;
constexpr u32 it_2725_Logic9_Destroyed = 0x8027C8B0;
constexpr u32 it_802F13B4 = 0x802F13B4;
constexpr u32 itCoin_Logic116_Spawned = 0x802F14E4;
constexpr u32 itCoin_Logic116_Destroyed = 0x802F1518;
constexpr u32 it_802F1588 = 0x802F1588;
constexpr u32 itCoin_UnkMotion0_Anim = 0x802F15B0;
constexpr u32 itCoin_UnkMotion0_Phys = 0x802F15B8;
constexpr u32 itCoin_UnkMotion0_Coll = 0x802F1604;
constexpr u32 it_802F1630 = 0x802F1630;
constexpr u32 itCoin_UnkMotion1_Anim = 0x802F1850;
constexpr u32 itCoin_UnkMotion1_Phys = 0x802F1858;
constexpr u32 itCoin_UnkMotion1_Coll = 0x802F185C;
constexpr u32 itCoin_Logic116_PickedUp = 0x802F1888;
constexpr u32 itCoin_UnkMotion2_Anim = 0x802F18E4;
constexpr u32 itCoin_UnkMotion2_Phys = 0x802F18EC;
constexpr u32 itCoin_Logic116_EvtUnk = 0x802F18F0;
constexpr u32 itCoin_Logic116_DmgReceived = 0x802F1910;
constexpr u32 itCoin_UnkMotion3_Anim = 0x802F1C68;
constexpr u32 itCoin_UnkMotion3_Phys = 0x802F1C70;
constexpr u32 itCoin_UnkMotion3_Coll = 0x802F1CB4;
constexpr u32 itCoin_Logic116_Thrown = 0x802F1CE0;
constexpr u32 itCoin_UnkMotion4_Anim = 0x802F1EE4;
constexpr u32 itCoin_UnkMotion4_Phys = 0x802F1EEC;
constexpr u32 itCoin_UnkMotion4_Coll = 0x802F1F1C;
constexpr u32 itCoin_Logic116_EnteredAir = 0x802F1F48;
constexpr u32 itCoin_UnkMotion5_Anim = 0x802F1FD4;
constexpr u32 itCoin_UnkMotion5_Phys = 0x802F1FDC;
constexpr u32 itCoin_UnkMotion5_Coll = 0x802F1FE0;
constexpr u32 it_802F2014 = 0x802F2014;
constexpr u32 it_802F2020 = 0x802F2020;
constexpr u32 it_802F202C = 0x802F202C;
constexpr u32 it_802F2094 = 0x802F2094;
constexpr u32 tyDisplay_8031C5E4 = 0x8031C5E4;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 __assert = 0x80388220;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 TUL_GObjObject_80390B0C = 0x80390B0C;
}  // namespace at

namespace it = item;
namespace ik = item_kind;
namespace rk = rt::return_kind;

// The coin's variables in the Item record.
namespace var {
constexpr u32 trophy = 0xDD4;  // the trophy id; its low halfword is counted
// Readers test this before they touch owner. Any nonzero value means an owned coin, and values
// other than 2 and 3 use the first parameter group.
constexpr u32 mode = 0xDD8;    // 0, or the owner's parameter group 1-3
// fall_accel is not constant: each hit adds the group's hit_raise to it, while fall_limit stays as
// it was set.
constexpr u32 fall_accel = 0xDDC, fall_limit = 0xDE0;
constexpr u32 xDE4 = 0xDE4;
constexpr u32 owner = 0xDE8;  // the owning stage object, 0 for none
}  // namespace var

// The kind's parameter block: three groups of fall values, then the launch.
namespace param {
// Groups lie 12 bytes apart, so a value is found at group plus field: the limit of group 2 at 0x0C
// + 0x04 = 0x10, the raise of group 3 at 0x18 + 0x08 = 0x20. The next field, 0x24, follows the
// third group directly.
constexpr u32 group_2 = 0x0C, group_3 = 0x18;       // group 1 (every other mode) at 0
constexpr u32 fall_limit = 0x04, hit_raise = 0x08;  // within a group
constexpr u32 damage_add_x = 0x24, damage_add_y = 0x28;
constexpr u32 launch_x_ahead = 0x2C, launch_x_behind = 0x30;
constexpr u32 drag = 0x34;
constexpr u32 launch_y = 0x38;
constexpr u32 limit_x = 0x3C, limit_y = 0x40;
constexpr u32 model_scale = 0x44;
constexpr u32 camera_threshold = 0x48;
}  // namespace param

constexpr u32 kSideModelFlag = 0x10;  // the hidden flag of a sub-model's subtree
constexpr u32 kCollSetWord = it::coll + 0x4C;
constexpr u32 kFlagWord1000Byte = ik::kFlagWordBit1000Byte;
constexpr u8 kFlagWord1000Mask = ik::kFlagWordBit1000Mask;

constexpr u32 kFalling = 0, kResting = 1, kHeld = 2, kKnocked = 3, kThrown = 4, kAirEntry = 5;
constexpr u32 kOptions = 1;
constexpr u32 kStopSound = 170, kSoundVolume = 127, kSoundPan = 64;
// Downward speed is negative, so this cap is the lowest vertical speed allowed after the stop.
constexpr f64 kFallSpeedCap = -1.5;
// Rounded to single first, so that products with it match single-precision arithmetic on 0.1.
constexpr f64 kNudge = f64(f32(0.1));  // the launch of a hit that gave none

constexpr JointHeaderTexts kJointTexts{0x804D5758, 0x804D5760, 0x803F9428};

u32 params(Cpu& cpu, u32 ip) { return item::kind_attrs(cpu, ip); }

void enter_state(Cpu& cpu, u32 gobj, u32 state) { call_from<kBody, at::Item_80268E5C>(cpu, {gobj, state, kOptions}); }

// The site number tells apart calls to the same function from one caller: itCoin_UnkMotion0_Phys
// uses 0 and 1, while a caller with a single call keeps the default.
void fall(Cpu& cpu, u32 gobj, f64 accel, f64 limit, u32 site = rt::kSoleSite) {
  call_with_floats(cpu, at::it_80272860, {gobj}, {accel, limit}, site);
}

// The root joint's rotation x, y and z set to 0.0, the header's setters
// inline one after the other.
void zero_rotation(Cpu& cpu, u32 gobj) {
  // The joint is looked up once for all three setters. Their rising template numbers keep the
  // setters' inner call sites distinct: each takes one number from the first series and two from
  // the second.
  const u32 joint = gobj_object(cpu, gobj);
  jobj_set_rotation_x<kBody, 0, 0>(cpu, kJointTexts, joint, 0.0);
  jobj_set_rotation_y<kBody, 1, 2>(cpu, kJointTexts, joint, 0.0);
  jobj_set_rotation_z<kBody, 2, 4>(cpu, kJointTexts, joint, 0.0);
}

// ---- Drawing ----

// Exactly one of the root joint's first two sub-models shows: A near the
// camera (and with its owner's leave), B far off or while the debug pause
// hides what its owner says.
void draw(Cpu& cpu, u32 gobj, u32 pass) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 ip = gobj_user_data(cpu, gobj), p = params(cpu, ip);
  // Sub-model A is the root's first child; B is the sibling after it.
  const u32 a = jobj_child(cpu, gobj_object(cpu, gobj));
  const u32 mode = word(cpu, ip + var::mode);
  // Asked before the mode is looked at, so this guest call happens for free and owned coins alike.
  const u32 paused = call_from<kBody, at::gm_GetDbPauseFlag>(cpu, {1});
  // A lambda, so that the camera is asked only where the conditions below get that far. The
  // function's result arrives in f1 and has to be read before another guest call replaces it.
  const auto camera_below_threshold = [&](u32 site) {
    call_at_site(cpu, at::Camera_80031144, site);
    return fcmp_less(cpu.regs, cpu.regs.fpr[1].ps0, f32_at(cpu, p + param::camera_threshold));
  };
  bool show_b;
  // For an owned coin, B needs a 0 from the owner and either the pause or a camera value below the
  // threshold. With threshold 50, no pause and a camera value of 80, A shows and the owner is not
  // asked; at 30 the owner decides. When paused, a nonzero first answer can lead to a second
  // question at site 1.
  if (mode != 0) {
    if (paused != 0 && call_at_site(cpu, at::grFigureGet_80219C50, 0, {word(cpu, ip + var::owner)}) == 0)
      show_b = true;
    else if (!camera_below_threshold(0))
      show_b = false;
    else
      show_b = call_at_site(cpu, at::grFigureGet_80219C50, 1, {word(cpu, ip + var::owner)}) == 0;
  } else {
    // A free coin shows B whenever the camera value is below the threshold. The camera is not
    // asked when the pause half already holds, because the test stops early.
    show_b = (paused != 0 && call_from<kBody, at::Ground_801C1D84>(cpu) == 0) || camera_below_threshold(1);
  }
  // Both sub-models are written on each draw, so the picture never depends on flags left by an
  // earlier one. Setting the flag hides, clearing it shows, and either branch hides before it
  // shows.
  if (show_b) {
    call_at_site(cpu, at::TUL_JObjSetFlagsAll, 0, {a, kSideModelFlag});
    call_at_site(cpu, at::TUL_JObjClearFlagsAll, 0, {next_or_null(cpu, a), kSideModelFlag});
  } else {
    call_at_site(cpu, at::TUL_JObjSetFlagsAll, 1, {next_or_null(cpu, a), kSideModelFlag});
    call_at_site(cpu, at::TUL_JObjClearFlagsAll, 1, {a, kSideModelFlag});
  }
  // Comes last so that it works with the flags just chosen.
  call_from<kBody, at::it_8026EECC>(cpu, {gobj, pass});
}

void it_802F13B4(Cpu& cpu) { draw(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4]); }

// ---- States and the item core's callbacks ----

void itCoin_Logic116_Spawned(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // Starts as a free coin with trophy 0; it_802F2094 writes the caller's id and mode once its
  // creation call has returned. The owner word needs no clearing here, since draw and the destroy
  // callback read it only with a nonzero mode.
  set_word(cpu, ip + var::mode, 0);
  set_word(cpu, ip + var::trophy, 0);
  set_word(cpu, ip + var::xDE4, 0);
  call_from<kBody, at::it_802F1588>(cpu, {gobj});
}

// Counted for the owner, or for the trophy when the item core marked it.
void itCoin_Logic116_Destroyed(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // An owned coin reports to its owner and skips the flag test. A free coin without the flag bit
  // goes uncounted.
  if (word(cpu, ip + var::mode) != 0) {
    call_from<kBody, at::grFigureGet_80219C34>(cpu, {word(cpu, ip + var::owner)});
  } else if (rt::read8(cpu, ip + kFlagWord1000Byte) & kFlagWord1000Mask) {
    // The mask drops the upper half of the word: an id of 0x00010025 would be counted as 0x0025.
    call_from<kBody, at::gm_8017E280>(cpu, {word(cpu, ip + var::trophy) & 0xFFFF, 1});
    call_from<kBody, at::it_8027CE44>(cpu, {gobj});
  }
  // The common ending, run whether or not the coin was counted.
  call_from<kBody, at::it_2725_Logic9_Destroyed>(cpu, {gobj});
}

void itCoin_UnkMotion0_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // An owned coin uses the values in its record, which hits have raised; a free one reads the
  // item's common attributes afresh on each step.
  if (word(cpu, ip + var::mode) != 0) {
    fall(cpu, gobj, f32_at(cpu, ip + var::fall_accel), f32_at(cpu, ip + var::fall_limit), 0);
  } else {
    const u32 common = word(cpu, ip + it::attrs);
    fall(cpu, gobj, f32_at(cpu, common + item_attrs::gravity), f32_at(cpu, common + item_attrs::fall_speed_limit), 1);
  }
}

// The landing: stopped, upright, resting.
void it_802F1630(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // The resting state's physics port is empty, so any speed kept here would not be taken away
  // later.
  for (const u32 axis : {8u, 4u, 0u}) store_f32(cpu, ip + it::vel + axis, 0.0);
  zero_rotation(cpu, gobj);
  enter_state(cpu, gobj, kResting);
  call_from<kBody, at::it_802756D0>(cpu, {gobj});
}

// Makes sub-model A visible for the held coin, since draw may have hidden it on the last frame
// before the pick-up.
void itCoin_Logic116_PickedUp(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  call_from<kBody, at::TUL_JObjClearFlagsAll>(cpu, {jobj_child_or_null(cpu, gobj_object(cpu, gobj)), kSideModelFlag});
  enter_state(cpu, gobj, kHeld);
}

// A hit launches the coin along the hit's direction, turned to the side the
// hit came from, scaled by its damage and clamped; every hit makes it fall
// faster.
void knock_away(Cpu& cpu, u32 gobj) {
  constexpr u32 kSelf = at::itCoin_Logic116_DmgReceived;
  const rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 ip = gobj_user_data(cpu, gobj), p = params(cpu, ip), vel = ip + it::vel;
  // The order counts: it_8027CBFC leaves its result in f1, which the next call takes at once, and
  // the extra damage is added before damage_total becomes dmg below.
  call_from<kBody, at::it_802762BC>(cpu, {ip});
  call_from<kBody, at::it_8027CBFC>(cpu, {gobj});
  walking_enemy::add_extra_damage<kSelf>(cpu, ip, cpu.regs.fpr[1].ps0);
  // The direction is written over the coin's velocity, so the speed it had before the hit does not
  // carry into the launch.
  call_from<kBody, at::it_8027B798>(cpu, {gobj, vel});
  // A vector of length zero has no direction to normalize. With xCCC 1.0 the nudge is (-0.1, 0.1),
  // which becomes about (-0.71, 0.71) when z is 0.0.
  if (fcmp_equal(cpu.regs, f32_at(cpu, vel), 0.0) && fcmp_equal(cpu.regs, f32_at(cpu, vel + 4), 0.0)) {
    store_f32(cpu, vel, ppc::fmuls(kNudge, ppc::fneg(f32_at(cpu, ip + it::xCCC))));
    store_f32(cpu, vel + 4, kNudge);
  }
  call_from<kBody, at::lbVector_Normalize>(cpu, {vel});
  const auto x = [&] { return f32_at(cpu, ip + it::pos); };
  const auto dir = [&] { return f32_at(cpu, ip + it::xCCC); };
  // The test uses the coin's own position, not the hitter's. Sideways motion is mirrored right of
  // x 0.0 when xCCC is -1.0 and left of it when xCCC is 1.0; at exactly 0.0 neither test applies.
  if (fcmp_greater(cpu.regs, x(), 0.0) && fcmp_equal(cpu.regs, dir(), -1.0))
    store_f32(cpu, vel, ppc::fmuls(f32_at(cpu, vel), -1.0));
  if (fcmp_less(cpu.regs, x(), 0.0) && fcmp_equal(cpu.regs, dir(), 1.0))
    store_f32(cpu, vel, ppc::fmuls(f32_at(cpu, vel), -1.0));
  // The integer total is converted as a signed number and then rounded to single, as the
  // arithmetic below is single precision.
  const f64 dmg = ppc::frsp(int_to_float<kSelf>(cpu, 1, word(cpu, ip + it::damage_total), true));
  const f64 across = ppc::fadds(f32_at(cpu, p + param::damage_add_x), dmg);
  // The two x factors trade places between the halves: with xCCC 1.0 the right half takes
  // launch_x_ahead and the left half launch_x_behind.
  const bool ahead = !fcmp_equal(cpu.regs, dir(), -1.0);
  // Say the coin is at x 20 with direction -0.7, damage_add_x 10, dmg 5 and a factor of 0.2. Then
  // 0.2 times 15 is 3.0, the speed becomes -2.1, and a limit_x of 2.0 holds it at -2.0. This half
  // bounds negative speeds; the other, which also takes x 0.0, bounds positive ones.
  if (fcmp_greater(cpu.regs, x(), 0.0)) {
    const f64 k = f32_at(cpu, p + (ahead ? param::launch_x_ahead : param::launch_x_behind));
    store_f32(cpu, vel, ppc::fmuls(f32_at(cpu, vel), ppc::fmuls(k, across)));
    const f64 limit = ppc::fneg(f32_at(cpu, p + param::limit_x));
    if (fcmp_less_or_equal(cpu.regs, f32_at(cpu, vel), limit)) store_f32(cpu, vel, limit);
  } else {
    const f64 k = f32_at(cpu, p + (ahead ? param::launch_x_behind : param::launch_x_ahead));
    store_f32(cpu, vel, ppc::fmuls(f32_at(cpu, vel), ppc::fmuls(k, across)));
    const f64 limit = f32_at(cpu, p + param::limit_x);
    if (fcmp_greater_or_equal(cpu.regs, f32_at(cpu, vel), limit)) store_f32(cpu, vel, limit);
  }
  // The vertical part grows with damage in the same way: launch_y 0.1, damage_add_y 10 and dmg 5
  // give a factor of 1.5. Only the upper side is limited, so a downward launch keeps its full
  // speed.
  const f64 up = ppc::fmuls(f32_at(cpu, p + param::launch_y), ppc::fadds(f32_at(cpu, p + param::damage_add_y), dmg));
  store_f32(cpu, vel + 4, ppc::fmuls(f32_at(cpu, vel + 4), up));
  const f64 limit_y = f32_at(cpu, p + param::limit_y);
  if (fcmp_greater_or_equal(cpu.regs, f32_at(cpu, vel + 4), limit_y)) store_f32(cpu, vel + 4, limit_y);
  // Any depth in the hit's direction is dropped after the normalizing, which keeps the launch in
  // the x and y plane.
  store_f32(cpu, vel + 8, 0.0);
  // The total has been used in dmg above; clearing it makes the next hit start from 0 instead of
  // adding to this one.
  set_word(cpu, ip + it::damage_total, 0);
  const u32 mode = word(cpu, ip + var::mode);
  // The same choice of group as in it_802F2094, so the raise belongs to the group that the fall
  // values came from.
  const u32 group = mode == 3 ? param::group_3 : mode == 2 ? param::group_2 : 0;
  store_f32(cpu, ip + var::fall_accel,
            ppc::fadds(f32_at(cpu, ip + var::fall_accel), f32_at(cpu, p + group + param::hit_raise)));
  enter_state(cpu, gobj, kKnocked);
}

// r3 is set after knock_away because the guest calls inside it overwrite that register.
void itCoin_Logic116_DmgReceived(Cpu& cpu) {
  knock_away(cpu, cpu.regs.gpr[3]);
  cpu.regs.gpr[3] = 0;
}

void itCoin_UnkMotion3_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // Only x is dragged; y is left to the fall. With a drag of 0.9 a speed of 2.0 becomes 1.8 and
  // then 1.62.
  store_f32(cpu, ip + it::vel, ppc::fmuls(f32_at(cpu, ip + it::vel), f32_at(cpu, params(cpu, ip) + param::drag)));
  fall(cpu, gobj, f32_at(cpu, ip + var::fall_accel), f32_at(cpu, ip + var::fall_limit));
}

// A thrown coin starts upright like a landed one, whatever rotation it had while held.
void itCoin_Logic116_Thrown(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3];
  zero_rotation(cpu, gobj);
  enter_state(cpu, gobj, kThrown);
}

// The air entry faces the coin along its summed horizontal motion.
void itCoin_Logic116_EnteredAir(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // Passes 2 where the coin's other state changes pass kOptions, so enter_state cannot be used
  // here.
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kAirEntry, 2});
  // The velocity and x07C are added first and x088 last, each sum rounded to single. Another order
  // could flip the sign of a sum close to zero. A sum of exactly 0.0 faces 1.0.
  const f64 motion =
      ppc::fadds(f32_at(cpu, ip + it::x088), ppc::fadds(f32_at(cpu, ip + it::vel), f32_at(cpu, ip + it::x07C)));
  store_f32(cpu, ip + it::facing, fcmp_greater_or_equal(cpu.regs, motion, 0.0) ? 1.0 : -1.0);
  // It receives only the record's address, so the new facing has to be stored before this call.
  it::set_coll_facing(cpu, ip);
}

// Lets a caller set one word in the coin's collision data: r3 is the GObj and r4 the value.
void it_802F2014(Cpu& cpu) { set_word(cpu, gobj_user_data(cpu, cpu.regs.gpr[3]) + kCollSetWord, cpu.regs.gpr[4]); }

// The stop the owning stage asks for: a sound, no sideways motion and a
// capped fall.
void it_802F202C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  call_from<kBody, at::lbAudioAx_800237A8>(cpu, {kStopSound, kSoundVolume, kSoundPan});
  store_f32(cpu, ip + it::vel, 0.0);
  // A fall of -2.4 becomes -1.5, while -0.5 or any upward speed stays as it is.
  if (fcmp_less(cpu.regs, f32_at(cpu, ip + it::vel + 4), kFallSpeedCap))
    store_f32(cpu, ip + it::vel + 4, kFallSpeedCap);
  call_from<kBody, at::it_802756D0>(cpu, {gobj});
}

// ---- Creation ----

// The blocks of it_802F2094. The root joint's three scale components are
// set by one sequence of blocks each, kScaleStride apart.
namespace create_blocks {
// Each constant is the guest address where a block starts. Blocks that follow a guest call also
// serve as its return address, so these values cannot be renumbered freely.
constexpr u32 kEntry = 0x802F2094;
constexpr u32 kCreated = 0x802F212C, kRecord = 0x802F2134;
constexpr u32 kOwnedMarks = 0x802F2158, kOwnedFloor = 0x802F2160;
constexpr u32 kModeIs3 = 0x802F2168, kModeAbove3 = 0x802F2170, kModeBelow2 = 0x802F2174, kToGroup1 = 0x802F217C;
constexpr u32 kGroup2 = 0x802F2180, kGroup3 = 0x802F2194, kGroup1 = 0x802F21A8;
constexpr u32 kOwnedModel = 0x802F21B8, kOwnedModelMade = 0x802F21C0;
constexpr u32 kFreeCoin = 0x802F21C8, kFreeMarks = 0x802F21D0, kFreeFloor = 0x802F21D8, kFreeModel = 0x802F21E0,
              kFreeModelMade = 0x802F21EC;
constexpr u32 kRelease = 0x802F21F0, kAttach = 0x802F21F8, kCapsules = 0x802F2208, kScaleRead = 0x802F2210,
              kScale = 0x802F2214;
// Scale x's blocks; y's and z's follow at one and two strides, each opened
// by a block that reads the root joint and the scale again.
constexpr u32 kScaleStride = 0x78;
// Works out to 0x802F2228. One stride on is y's first block at 0x802F22A0, two strides z's at
// 0x802F2318, and three strides land on kExit, 0x802F2390. For x no block runs at the base
// address, as kScale does its reading.
constexpr u32 kReload = 0x802F22A0 - kScaleStride;  // y's and z's first block, less a stride
constexpr u32 kNullAssert = 0x802F2238, kStore = 0x802F2248, kNullDone = 0x802F2258, kNonNull = 0x802F2260,
              kDirtyAssert = 0x802F2264, kDirtyTest = 0x802F2274, kDirtyBit = 0x802F2284, kDirtyOne = 0x802F228C,
              kMarkTest = 0x802F2290, kMark = 0x802F2298;
constexpr u32 kExit = 0x802F2390;
// r25 to r31 take 28 bytes from 108, and f31 takes the 8 from 136, up to the frame's end at 144.
// The descriptor's flags byte lies at 28 + 0x44 = 96, below the saved registers.
constexpr u32 kFrame = 144, kSavedGprs = 108, kSavedF31 = 136, kDesc = 28;
}  // namespace create_blocks

// Game data of the creation.
namespace create_data {
constexpr u32 kStill = 0x804DD9B8;      // f32: the velocity components and the facing
constexpr u32 kModelLink = 0x804D7849;  // byte: how the model is attached
constexpr u32 kMarkAssertLine = 564;
// The assert line for each scale component, indexed by c from 0 for x to 2 for z.
constexpr u32 kScaleLines[] = {776, 791, 806};
}  // namespace create_data

constexpr u32 kKind = 159;
constexpr u32 kDescFlagsByte = 0x44;
constexpr u8 kDescFlag = 0x80;

// The coin made for an owner (r3) at the position r4 points to, with the
// trophy id r5 and the mode r6; r3 = its GObj, or 0. Run block by block on
// the guest registers: r25 the owner, r26 the trophy id, r27 the mode, r28
// the parameter block, r29 the model and then the root joint, r30 the Item,
// r31 the GObj, f31 the model scale.
void it_802F2094(Cpu& cpu) {
  namespace b = create_blocks;
  namespace d = create_data;
  // The block address in pc drives the whole function: each pass of the loop runs one block, which
  // chooses the next pc.
  rt::Regs& r = cpu.regs;
  const auto call = [&](u32 target, u32 next, std::initializer_list<u32> args) {
    set_args(cpu, args);
    // The next block's address is passed as the guest return address, so the register state during
    // a call matches the block layout.
    rt::call_guest(cpu, target, next);
    return next;
  };
  // Takes the link register before the first guest call replaces it.
  const SavedFrame frame{r.lr, b::kFrame, 25, b::kSavedGprs};
  // A record-form bit test: CR0 as the masked value compared with 0.
  const auto flag_test = [&](u32 masked) {
    // Only CR0 is affected; the C++ branch uses the returned bool.
    ppc::cmpw(r, 0, masked, 0);
    return masked != 0;
  };
  u32 pc = b::kEntry;
  for (;;) {
    // The scale sequences: component c of the three.
    if (pc >= b::kNullAssert && pc < b::kExit) {
      // For pc 0x802F22C0 the distance from kReload is 0x98, so c is 1, and one stride less gives
      // 0x802F2248, the case kStore. One switch thus serves all three components.
      const u32 c = (pc - b::kReload) / b::kScaleStride, at_x = pc - c * b::kScaleStride;
      const u32 next = c == 2 ? b::kExit : b::kReload + (c + 1) * b::kScaleStride;
      const u32 ip = r.gpr[30];
      switch (at_x) {
        case b::kReload:
          // Joint and scale are read anew for y and z, so a change made during the previous
          // component's marking call is picked up.
          r.gpr[29] = gobj_object(cpu, r.gpr[31]);
          set_fpr(r, 31, f32_at(cpu, ip + it::scale));
          ppc::cmplw(r, 0, r.gpr[29], 0);
          pc = r.gpr[29] != 0 ? b::kStore + c * b::kScaleStride : b::kNullAssert + c * b::kScaleStride;
          break;
        case b::kNullAssert:
          // The return address is the store block, so an assert that returns would go on with the
          // store.
          pc = call(at::__assert, b::kStore + c * b::kScaleStride,
                    {kJointTexts.file, d::kScaleLines[c], kJointTexts.null_joint});
          break;
        case b::kStore:
          // Component c lies 4 * c bytes into the scale, at 0, 4 or 8. A joint with
          // JObjFlagNoSrtDirty then moves straight to the next component without having its matrix
          // marked.
          store_f32(cpu, r.gpr[29] + tul_jobj::scale + 4 * c, r.fpr[31].ps0);
          pc = flag_test(word(cpu, r.gpr[29] + tul_jobj::flags) & tul_jobj::JObjFlagNoSrtDirty)
                   ? next
                   : b::kNullDone + c * b::kScaleStride;
          break;
        case b::kNullDone:
          ppc::cmplw(r, 0, r.gpr[29], 0);
          pc = r.gpr[29] == 0 ? next : b::kNonNull + c * b::kScaleStride;
          break;
        case b::kNonNull:
          pc = r.gpr[29] != 0 ? b::kDirtyTest + c * b::kScaleStride : b::kDirtyAssert + c * b::kScaleStride;
          break;
        case b::kDirtyAssert:
          pc = call(at::__assert, b::kDirtyTest + c * b::kScaleStride,
                    {kJointTexts.file, d::kMarkAssertLine, kJointTexts.null_joint});
          break;
        case b::kDirtyTest:
          // r3 ends as 1 only for a joint whose matrix is already dirty and not fixed, and just
          // that case skips the marking call. A fixed-matrix joint keeps 0 and is marked.
          r.gpr[4] = word(cpu, r.gpr[29] + tul_jobj::flags);
          r.gpr[3] = 0;
          pc = flag_test(r.gpr[4] & tul_jobj::JObjFlagFixedMtx) ? b::kMarkTest + c * b::kScaleStride
                                                                : b::kDirtyBit + c * b::kScaleStride;
          break;
        case b::kDirtyBit:
          pc = flag_test(r.gpr[4] & tul_jobj::JObjFlagMtxDirty) ? b::kDirtyOne + c * b::kScaleStride
                                                                : b::kMarkTest + c * b::kScaleStride;
          break;
        case b::kDirtyOne:
          r.gpr[3] = 1;
          pc = b::kMarkTest + c * b::kScaleStride;
          break;
        case b::kMarkTest:
          ppc::cmpw(r, 0, r.gpr[3], 0);
          pc = r.gpr[3] != 0 ? next : b::kMark + c * b::kScaleStride;
          break;
        case b::kMark: pc = call(jobj_calls::TUL_JObjSetMtxDirtySub, next, {r.gpr[29]}); break;
        default: no_block("it_802F2094", pc);
      }
      continue;
    }
    switch (pc) {
      case b::kEntry: {
        // The frame comes first because the save offsets count from the new r1, and the saves come
        // before r25 to r31 are overwritten.
        enter_frame(cpu, b::kFrame);
        save_fpr(cpu, 31, b::kSavedF31);
        save_gprs(cpu, 25, b::kSavedGprs);
        // Guest calls may overwrite r3 to r6, so the arguments move to registers that calls
        // preserve. The 0 put into r29 is used later: kFreeModel stores it.
        r.gpr[25] = r.gpr[3];
        r.gpr[26] = r.gpr[5];
        r.gpr[27] = r.gpr[6];
        r.gpr[29] = 0;
        const u32 desc = r.gpr[1] + b::kDesc, pos = r.gpr[4];
        set_word(cpu, desc + 0x08, kKind);
        // The position goes into both vectors of the descriptor, at 0x20 and 0x14, copied as words
        // so that no float conversion touches the bits.
        for (const u32 base : {0x20u, 0x14u})
          for (u32 i = 0; i < 12; i += 4) set_word(cpu, desc + base + i, word(cpu, pos + i));
        const f64 still = sda2_f32(cpu, d::kStill);
        for (const u32 field : {0x38u, 0x34u, 0x30u, 0x2Cu}) store_f32(cpu, desc + field, still);
        rt::write16(cpu, desc + 0x3C, 0);
        set_word(cpu, desc + 0x00, 0);
        set_word(cpu, desc + 0x04, 0);
        rt::write8(cpu, desc + kDescFlagsByte, rt::read8(cpu, desc + kDescFlagsByte) | kDescFlag);
        set_word(cpu, desc + 0x40, 0);
        pc = call(at::Item_80268B18, b::kCreated, {desc});
        break;
      }
      case b::kCreated:
        // Without an item, r31 is 0 and the exit block hands that back; no record is touched.
        r.gpr[31] = r.gpr[3];
        ppc::cmplw(r, 0, r.gpr[31], 0);
        pc = r.gpr[31] == 0 ? b::kExit : b::kRecord;
        break;
      case b::kRecord: {
        r.gpr[30] = gobj_user_data(cpu, r.gpr[31]);
        r.gpr[28] = params(cpu, r.gpr[30]);
        // These come after the creation call so that the caller's values are the ones that stay in
        // the record.
        set_word(cpu, r.gpr[30] + var::trophy, r.gpr[26]);
        set_word(cpu, r.gpr[30] + var::mode, r.gpr[27]);
        set_word(cpu, r.gpr[30] + var::owner, r.gpr[25]);
        const u32 mode = word(cpu, r.gpr[30] + var::mode);
        ppc::cmpw(r, 0, mode, 0);
        pc = mode == 0 ? b::kFreeCoin : b::kOwnedMarks;
        break;
      }
      case b::kOwnedMarks: pc = call(at::it_802756E0, b::kOwnedFloor, {r.gpr[31]}); break;
      case b::kOwnedFloor: pc = call(at::it_8026B3A8, b::kModeIs3, {r.gpr[31]}); break;
      case b::kModeIs3:
        // Mode 3 takes its own group, anything above 3 or below 2 goes to group 1, and what is
        // left is 2. The tests are signed, so a negative mode also ends in group 1.
        ppc::cmpw(r, 0, r.gpr[27], 3);
        pc = r.gpr[27] == 3 ? b::kGroup3 : b::kModeAbove3;
        break;
      // No new comparison: CR0 still holds the one against 3 from the block before.
      case b::kModeAbove3: pc = i32(r.gpr[27]) > 3 ? b::kGroup1 : b::kModeBelow2; break;
      case b::kModeBelow2:
        ppc::cmpw(r, 0, r.gpr[27], 2);
        pc = i32(r.gpr[27]) < 2 ? b::kToGroup1 : b::kGroup2;
        break;
      case b::kToGroup1: pc = b::kGroup1; break;
      case b::kGroup2:
      case b::kGroup3:
      case b::kGroup1: {
        // One body serves three block addresses. Each group starts with its acceleration, so that
        // value is read at the group offset itself.
        const u32 group = pc == b::kGroup2 ? param::group_2 : pc == b::kGroup3 ? param::group_3 : 0;
        const u32 ip = r.gpr[30];
        store_f32(cpu, ip + var::fall_accel, f32_at(cpu, r.gpr[28] + group));
        store_f32(cpu, ip + var::fall_limit, f32_at(cpu, r.gpr[28] + group + param::fall_limit));
        pc = b::kOwnedModel;
        break;
      }
      case b::kOwnedModel: pc = call(at::tyDisplay_8031C5E4, b::kOwnedModelMade, {r.gpr[26]}); break;
      case b::kOwnedModelMade:
        r.gpr[29] = r.gpr[3];
        pc = b::kRelease;
        break;
      case b::kFreeCoin: pc = call(at::Item_80267454, b::kFreeMarks, {r.gpr[31]}); break;
      case b::kFreeMarks: pc = call(at::it_802756D0, b::kFreeFloor, {r.gpr[31]}); break;
      case b::kFreeFloor: pc = call(at::it_8026B390, b::kFreeModel, {r.gpr[31]}); break;
      case b::kFreeModel:
        // On this path r29 has held 0 since the entry block, so this clears the guard. The model
        // takes over r29 only after the next call has returned.
        set_word(cpu, r.gpr[30] + it::landing_guard, r.gpr[29]);
        pc = call(at::tyDisplay_8031C5E4, b::kFreeModelMade, {r.gpr[26]});
        break;
      case b::kFreeModelMade:
        r.gpr[29] = r.gpr[3];
        pc = b::kRelease;
        break;
      // The new model exists by now in r29. This call runs on the GObj before kAttach hands that
      // model over, and kScale then finds it as the GObj's object.
      case b::kRelease: pc = call(at::TUL_GObjObject_80390B0C, b::kAttach, {r.gpr[31]}); break;
      case b::kAttach:
        pc = call(at::TUL_GObjObject_80390A70, b::kCapsules,
                  {r.gpr[31], rt::read8(cpu, sda_address(cpu, d::kModelLink)), r.gpr[29]});
        break;
      case b::kCapsules: pc = call(at::it_8027163C, b::kScaleRead, {r.gpr[31]}); break;
      case b::kScaleRead: pc = call(at::Ground_801C0498, b::kScale, {}); break;
      case b::kScale: {
        const u32 ip = r.gpr[30];
        // The result of Ground_801C0498 is stored first, then read back and multiplied: 1.5 with a
        // model_scale of 0.8 leaves 1.2. The record keeps the product, which the y and z blocks
        // read again.
        store_f32(cpu, ip + it::scale, r.fpr[1].ps0);
        store_f32(cpu, ip + it::scale,
                  ppc::fmuls(f32_at(cpu, ip + it::scale), f32_at(cpu, r.gpr[28] + param::model_scale)));
        r.gpr[29] = gobj_object(cpu, r.gpr[31]);
        set_fpr(r, 31, f32_at(cpu, ip + it::scale));
        ppc::cmplw(r, 0, r.gpr[29], 0);
        pc = r.gpr[29] != 0 ? b::kStore : b::kNullAssert;
        break;
      }
      case b::kExit:
        // r3 has to be taken from r31 before leaving the frame puts the caller's r31 back.
        r.gpr[3] = r.gpr[31];
        restore_fpr(cpu, 31, b::kSavedF31);
        leave_saved_frame(cpu, frame);
        return;
      default: no_block("it_802F2094", pc);
    }
  }
}

// Falling and thrown coins share one collision step and knocked ones use another, but all three
// lead to the landing. Resting leads back to falling, and the air entry can go either way. The row
// of it_802F2020 hands out the trophy word.
constexpr Port kPorts[] = {
    {at::it_802F13B4, it_802F13B4, rk::none},
    {at::itCoin_Logic116_Spawned, itCoin_Logic116_Spawned, rk::none},
    {at::itCoin_Logic116_Destroyed, itCoin_Logic116_Destroyed, rk::none},
    {at::it_802F1588, ik::enter_state<kFalling, kOptions>, rk::none},
    {at::itCoin_UnkMotion0_Anim, rt::return_zero_port, rk::r3},
    {at::itCoin_UnkMotion0_Phys, itCoin_UnkMotion0_Phys, rk::none},
    {at::itCoin_UnkMotion0_Coll, ik::step_then<at::it_8026E414, at::it_802F1630>, rk::r3},
    {at::it_802F1630, it_802F1630, rk::none},
    {at::itCoin_UnkMotion1_Anim, rt::return_zero_port, rk::r3},
    {at::itCoin_UnkMotion1_Phys, rt::empty_port, rk::none},
    {at::itCoin_UnkMotion1_Coll, ik::step_then<at::it_8026D62C, at::it_802F1588>, rk::r3},
    {at::itCoin_Logic116_PickedUp, itCoin_Logic116_PickedUp, rk::none},
    {at::itCoin_UnkMotion2_Anim, rt::return_zero_port, rk::r3},
    {at::itCoin_UnkMotion2_Phys, rt::empty_port, rk::none},
    {at::itCoin_Logic116_EvtUnk, item_shared::evt_unk, rk::none},
    {at::itCoin_Logic116_DmgReceived, itCoin_Logic116_DmgReceived, rk::r3},
    {at::itCoin_UnkMotion3_Anim, rt::return_zero_port, rk::r3},
    {at::itCoin_UnkMotion3_Phys, itCoin_UnkMotion3_Phys, rk::none},
    {at::itCoin_UnkMotion3_Coll, ik::step_then<at::it_8026E15C, at::it_802F1630>, rk::r3},
    {at::itCoin_Logic116_Thrown, itCoin_Logic116_Thrown, rk::none},
    {at::itCoin_UnkMotion4_Anim, rt::return_zero_port, rk::r3},
    {at::itCoin_UnkMotion4_Phys, ik::gravity, rk::none},
    {at::itCoin_UnkMotion4_Coll, ik::step_then<at::it_8026E414, at::it_802F1630>, rk::r3},
    {at::itCoin_Logic116_EnteredAir, itCoin_Logic116_EnteredAir, rk::none},
    {at::itCoin_UnkMotion5_Anim, rt::return_zero_port, rk::r3},
    {at::itCoin_UnkMotion5_Phys, rt::empty_port, rk::none},
    {at::itCoin_UnkMotion5_Coll, ik::step_then<at::it_8026E8C4, at::it_802F1630, at::it_802F1588>, rk::r3},
    {at::it_802F2014, it_802F2014, rk::none},
    {at::it_802F2020, ik::item_word_result<var::trophy>, rk::r3},
    {at::it_802F202C, it_802F202C, rk::none},
    {at::it_802F2094, it_802F2094, rk::r3},
};
static_assert(ascending(kPorts));

}  // namespace

// Makes the coin's ports known to cpu; the table itself stays private to this unit.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itcoin
