// The scattered coin, item kind 158: the bursts of coins a fighter loses when
// hit or knocked out and the item drops release, paid out greedily in three
// coin sizes; each coin bounces on the stage (or simply falls), becomes
// collectable after its delays and vanishes when its life runs out.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/body_entries.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/guest_stops.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_kind_callbacks.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/item_word_result.h"
#include "game/shared/saved_registers.h"
#include "game/shared/square_root.h"
#include "game/shared/word_copy.h"

namespace korv::game::tu::u_vantor_it_kinds_it_2E5A {
namespace {

namespace at {
// Guest addresses. The entries from it_802E5AC4 to it_2E5A_Logic115_EvtUnk are those registered in
// kPorts; the rest are call targets, except it_804D6D28, which is data and holds a pointer.
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 lbVector_Add_xy = 0x8000D4A0;
constexpr u32 lbVector_NormalizeXY = 0x8000D3B0;
constexpr u32 lbVector_Mirror = 0x8000DC6C;
constexpr u32 lbAudioAx_80023870 = 0x80023870;
constexpr u32 mpColl_80048844 = 0x80048844;
constexpr u32 mpCollGetSpeedFloor = 0x8004CB78;
constexpr u32 gm_8016C6C0 = 0x8016C6C0;
constexpr u32 db_ShowCoinPickupRange = 0x80225B34;
constexpr u32 db_80225DD8 = 0x80225DD8;
constexpr u32 Item_80268B18 = 0x80268B18;
constexpr u32 Item_80268D34 = 0x80268D34;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 Item_8026A8EC = 0x8026A8EC;
constexpr u32 it_80272828 = 0x80272828;
constexpr u32 it_8027321C = 0x8027321C;
constexpr u32 it_80273318 = 0x80273318;
constexpr u32 it_802750F8 = 0x802750F8;
constexpr u32 it_80275158 = 0x80275158;
constexpr u32 it_80275444 = 0x80275444;
constexpr u32 it_80275640 = 0x80275640;
constexpr u32 it_80275D5C = 0x80275D5C;
constexpr u32 it_80276214 = 0x80276214;
constexpr u32 it_80276D9C = 0x80276D9C;
constexpr u32 it_80277C40 = 0x80277C40;
constexpr u32 it_802E5AC4 = 0x802E5AC4;
constexpr u32 it_802E5EF4 = 0x802E5EF4;
constexpr u32 it_802E5F00 = 0x802E5F00;
constexpr u32 it_802E5F8C = 0x802E5F8C;
constexpr u32 it_802E609C = 0x802E609C;
constexpr u32 it_802E614C = 0x802E614C;
constexpr u32 it_802E61C4 = 0x802E61C4;
constexpr u32 it_802E628C = 0x802E628C;
constexpr u32 it_802E6380 = 0x802E6380;
constexpr u32 it_802E657C = 0x802E657C;
constexpr u32 it_802E6658 = 0x802E6658;
constexpr u32 it_802E66A0 = 0x802E66A0;
constexpr u32 it_2E5A_UnkMotion1_Anim = 0x802E67A8;
constexpr u32 it_2E5A_UnkMotion1_Phys = 0x802E67F4;
constexpr u32 it_2E5A_UnkMotion0_Coll = 0x802E6824;
constexpr u32 it_802E6888 = 0x802E6888;
constexpr u32 it_2E5A_UnkMotion2_Anim = 0x802E68EC;
constexpr u32 it_2E5A_UnkMotion2_Phys = 0x802E690C;
constexpr u32 it_2E5A_UnkMotion2_Coll = 0x802E6910;
constexpr u32 it_2E5A_Logic115_DmgDealt = 0x802E6A40;
constexpr u32 it_802E6A74 = 0x802E6A74;
constexpr u32 it_2E5A_Logic115_EvtUnk = 0x802E6ACC;
constexpr u32 cosf = 0x80326240;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_Randf = 0x80380528;
constexpr u32 it_804D6D28 = 0x804D6D28;
}  // namespace at

namespace it = item;

// The coin's variables in the Item record.
namespace var {
constexpr u32 coin_value = 0xDD4;           // s32
// Indexes the size records and, with the same stride, their animation sets.
constexpr u32 coin_size = 0xDD8;            // s32, 0..2
constexpr u32 bounce_mode = 0xDDC;          // s32, 1 bounces
// Zero from spawn until the first entry into the bounce state. It keeps a coin that leaves rest
// from having its animations applied again.
constexpr u32 bounce_entered = 0xDE0;       // s32
// Both delays lose 1 per countdown step, and only while bounce_mode is exactly 1.
constexpr u32 others_pickup_delay = 0xDE4;  // f32
constexpr u32 owner_pickup_delay = 0xDE8;   // f32
constexpr u32 pickup_radius = 0xDF0;        // f32
constexpr u32 track_joint = 0xDF4;          // ptr joint
constexpr u32 track_pos = 0xDF8;            // Vec3
constexpr u32 track_prev_pos = 0xE04;       // Vec3
constexpr FlagBit others_may_pick{0xDEC, 0x80};
constexpr FlagBit owner_may_pick{0xDEC, 0x40};
}  // namespace var

// The kind's attribute block.
namespace attr {
constexpr u32 lifetime = 0x00;
constexpr u32 others_pickup_delay = 0x04;
constexpr u32 owner_pickup_delay = 0x08;
constexpr u32 rand_speed_x = 0x0C;
constexpr u32 sector_speed_x = 0x10;
constexpr u32 bounce_friction_x = 0x14;
constexpr u32 base_speed_y = 0x18;
constexpr u32 launch_speed_scale = 0x1C;
constexpr u32 rand_speed_y = 0x20;
constexpr u32 amount_spread = 0x24;
constexpr u32 pickup_radius_base = 0x28;
// One f32 per rescale index; there is room for four (0x2C to 0x3C) before the size records begin.
constexpr u32 amount_factors = 0x2C;
constexpr u32 sizes = 0x3C;
// Lies inside the first size record, at +4 (0x3C + 4), so adding 44 * size reaches the matching
// field of the other sizes.
constexpr u32 size_anims = 0x40;
constexpr u32 second_bounce_sound = 0x4C;  // the size-0 record's bounce sound
constexpr u32 kSizeRecord = 44;
}  // namespace attr

// One coin size.
namespace coin_size {
constexpr u32 model = 0x00;
constexpr u32 bounce_sound = 0x10;
constexpr u32 value = 0x14;
constexpr u32 scale = 0x18;
constexpr u32 box = 0x1C;
}  // namespace coin_size

// The burst record the entries build in their frames.
namespace burst {
constexpr u32 owner = 0;
constexpr u32 angle = 4;
// Not constant over a burst: it_802E6380 scales it in place for each launched coin, so later coins
// see the already scaled value.
constexpr u32 speed = 8;
constexpr u32 amount = 12;
// 1 makes the burst rescale its amount and give each coin its own velocity; 0 leaves the coins
// with the descriptor's velocity.
constexpr u32 launch = 16;
constexpr u32 bounce_mode = 20;
constexpr u32 rescale_index = 24;
}  // namespace burst

// The spawn descriptor's fields this kind fills.
namespace desc {
constexpr u32 owner = 0x00;
constexpr u32 second_owner = 0x04;
constexpr u32 kind = 0x08;
constexpr u32 pos = 0x14;
constexpr u32 second_pos = 0x20;
constexpr u32 vel = 0x2C;
constexpr u32 facing = 0x38;
constexpr u32 arg = 0x3C;  // u16
constexpr u32 hit_group = 0x40;
constexpr u32 flags = 0x44;
}  // namespace desc

// The item core's fields and flags this kind reads beyond the common names.
constexpr u32 kCollPos = it::coll + 4;
constexpr u32 kCollY = it::coll + 8;
constexpr u32 kFloorNormal = 0x4CC;  // Vec2 of the floor contact
constexpr u32 kBoxOffsetY = it::xC1C + 4;
constexpr FlagBit kNoBounce{0xDCD, 0x08};
constexpr FlagBit kHitFlagA{0xDCD, 0x04};  // set by it_80275444
constexpr FlagBit kSpawnedCoin{0xDCD, 0x02};
constexpr FlagBit kNoBounceEffect{0xDCF, 0x80};
constexpr FlagBit kShowPickupRange{0xDAA, 0x80};
constexpr u32 kRoot = 0x28;  // GObj's joint

// The common attributes' bounce fields.
constexpr u32 kBounceCoefficient = 0x58;
// Upper limit for both |x| and |y| speed at which a coin touching the floor comes to rest.
constexpr u32 kRestSpeed = 0x5C;

// Game data: the live item count and its limit in the item common data.
constexpr u32 kLiveItems = 0x804A0CB4;
constexpr u32 kItemLimit = 0x20;
// Start values of the bounce's two vector sums.
constexpr u32 kFloorSpeedStart = 0x803B8718;
constexpr u32 kDirectionStart = 0x803B8724;
// The unit's constants of the read-only small data.
constexpr u32 kZero = 0x804DD790;         // f32
// These are read from guest memory through sda2_f32 and sda2_f64, so their type must match the
// width noted here.
constexpr u32 kRightFacing = 0x804DD7AC;  // f32
constexpr u32 kAngleBias = 0x804DD7B0;    // f64
constexpr u32 kFullTurn = 0x804DD7B8;     // f64
constexpr u32 kFacingSplit = 0x804DD7C0;  // f64
constexpr u32 kLeftFacing = 0x804DD7C8;   // f32

constexpr u32 kKind = 158;
// State numbers handed to Item_80268E5C. kEnterFlags goes with the first state after spawning,
// kKeepFlags with coming to rest and with bouncing again after it.
constexpr u32 kBounce = 0, kFall = 1, kRest = 2;
constexpr u32 kEnterFlags = 2, kKeepFlags = 17;
constexpr u32 kPickupSound = 147, kVolume = 127, kPan = 64, kSoundGroup = 26;

// The odd digits are single-precision constants widened to f64, so that comparisons and products
// round as they do with the f32 value. kQuarterTurn alone is a true double, used in a double
// subtraction.
constexpr f64 kDeadZone = 9.999999747378752e-6;
constexpr f64 kShortDirection = 0.009999999776482582;
constexpr f64 kSpreadPercent = 0.009999999776482582;
constexpr f64 kRadiusUnit = 0.0039059999398887157;
constexpr f64 kSinglePi = 3.1415927410125732;
constexpr f64 kQuarterTurn = 1.5707963267948966;

u32 attrs_of(Cpu& cpu, u32 ip) { return item::kind_attrs(cpu, ip); }
u32 common_attrs(Cpu& cpu, u32 ip) { return word(cpu, ip + it::attrs); }
// Tests for exactly 1, while it_802E6380 and it_802E6A74 test for nonzero. A mode other than 0 and
// 1 would be tracked for pickup yet fall instead of bounce.
bool bouncing(Cpu& cpu, u32 ip) { return word(cpu, ip + var::bounce_mode) == 1; }

// The random number comes back in f1, so it has to be read before another call can overwrite that
// register.
f64 call_randf(Cpu& cpu) {
  call_from<kBody, at::TUL_Randf>(cpu);
  return cpu.regs.fpr[1].ps0;
}

void stop_coin(Cpu& cpu, u32 ip) {
  for (const u32 axis : {8u, 4u, 0u}) store_f32(cpu, ip + it::vel + axis, 0.0);
}

// The size's animation set made current and run on the whole model.
void apply_size_animations(Cpu& cpu, u32 gobj, u32 site) {
  // Needs coin_size to be set already. For size 2 the set lies at 0x40 + 44 * 2 = 0x98 in the
  // attribute block. The site number tells the bounce caller (0) from the fall caller (1).
  const u32 ip = gobj_user_data(cpu, gobj), joint = word(cpu, gobj + kRoot);
  const u32 size = word(cpu, ip + var::coin_size);
  set_word(cpu, ip + it::anim_entry, attrs_of(cpu, ip) + attr::size_anims + attr::kSizeRecord * size);
  call_at_site(cpu, at::Item_80268D34, site, {gobj, word(cpu, ip + it::anim_entry)});
  call_at_site(cpu, at::TUL_JObjAnimAll, site, {joint});
}

// The first state: a bouncing coin into the bounce state (the size's
// animations only on the first entry), any other into the fall.
void choose_first_state(Cpu& cpu, u32 gobj) {
  // Used both for a new coin and for one that has lost its floor. The two differ only in
  // bounce_entered: zero gives the entry flags and the animations, nonzero gives the keep flags
  // and leaves the animations alone.
  const u32 ip = gobj_user_data(cpu, gobj);
  if (bouncing(cpu, ip)) {
    if (word(cpu, ip + var::bounce_entered) != 0) {
      call_at_site(cpu, at::Item_80268E5C, 0, {gobj, kBounce, kKeepFlags});
    } else {
      call_at_site(cpu, at::Item_80268E5C, 1, {gobj, kBounce, kEnterFlags});
      set_word(cpu, ip + var::bounce_entered, 1);
      apply_size_animations(cpu, gobj, 0);
    }
    // Written after the state change in both bounce branches. The hook keeps the tracked positions
    // current; a falling coin gets none.
    set_word(cpu, ip + it::state_hooks, at::it_802E6A74);
  } else {
    call_at_site(cpu, at::Item_80268E5C, 2, {gobj, kFall, kEnterFlags});
    apply_size_animations(cpu, gobj, 1);
  }
}

// ---- Collision step and bounce ----

// Zero for a speed component within the dead zone (a NaN stays).
void dead_zone(Cpu& cpu, u32 field) {
  // For example -0.000005 becomes 0, while 0.00002 is kept. Negative values are negated first, so
  // the limit holds on both sides of zero.
  const f64 v = f32_at(cpu, field);
  const bool small = fcmp_less(cpu.regs, v, 0.0) ? fcmp_less_or_equal(cpu.regs, ppc::fneg(v), kDeadZone)
                                                 : fcmp_less_or_equal(cpu.regs, v, kDeadZone);
  if (small) store_f32(cpu, field, 0.0);
}

f64 magnitude(Cpu& cpu, f64 v) { return fcmp_less(cpu.regs, v, 0.0) ? ppc::fneg(v) : v; }

// The reflected velocity off the floor and the floor's own speed.
void reflect(Cpu& cpu, u32 ip, u32 c, f64 speed) {
  // Enters no frame of its own: these slots belong to the frame of it_802E5AC4, which must have
  // put the start values into floor_sum and direction beforehand.
  const u32 sp = cpu.regs.gpr[1];
  const u32 length_slot = sp + 32, floor_sum = sp + 52, direction = sp + 40, work = sp + 64;
  // The mirroring is done on a copy, because the item's own velocity is still needed for the
  // fallback below.
  copy_words(cpu, work, ip + it::vel, 12);
  call_from<kBody, at::lbVector_Mirror>(cpu, {work, ip + kFloorNormal});
  call_from<kBody, at::lbVector_Add_xy, 0>(cpu, {direction, work});
  // The work slot is reused here for the floor's speed, so the mirrored velocity must already have
  // been added to direction.
  if (call_from<kBody, at::mpCollGetSpeedFloor>(cpu, {ip + it::coll, work}) != 0)
    call_from<kBody, at::lbVector_Add_xy, 1>(cpu, {floor_sum, work});
  call_from<kBody, at::lbVector_NormalizeXY>(cpu, {direction});
  const f64 dx = f32_at(cpu, direction), dy = f32_at(cpu, direction + 4), dz = f32_at(cpu, direction + 8);
  const f64 q = ppc::fadds(ppc::fmuls(dz, dz), ppc::fadds(ppc::fmuls(dx, dx), ppc::fmuls(dy, dy)));
  const f64 length = guest_sqrtf_to_slot(cpu, q, length_slot);
  // A sum too short to give a direction is replaced by the old velocity with its y sign turned,
  // which sends the coin back up.
  if (fcmp_less(cpu.regs, length, kShortDirection)) {
    store_f32(cpu, direction, f32_at(cpu, ip + it::vel));
    store_f32(cpu, direction + 4, ppc::fmuls(-1.0, f32_at(cpu, ip + it::vel + 4)));
  }
  // The direction gets the speed from before the contact times the bounce coefficient. With speed
  // 3, coefficient 0.5 and direction (0.6, 0.8), the factor is 1.5 and the new velocity (0.9,
  // 1.2).
  const f64 f = ppc::fmuls(speed, f32_at(cpu, c + kBounceCoefficient));
  store_f32(cpu, direction, ppc::fmuls(f32_at(cpu, direction), f));
  store_f32(cpu, direction + 4, ppc::fmuls(f32_at(cpu, direction + 4), f));
  // The floor's motion is stored as ground velocity, apart from the coin's own velocity, so the
  // bounce damping does not touch it.
  copy_words(cpu, ip + it::ground_vel, floor_sum, 12);
  copy_words(cpu, ip + it::vel, direction, 12);
}

// Returns nonzero when the coin touches the floor and stays there, and 0 when it is in the air or
// has just bounced off. With bounce 0 it only moves the coin and reports contact, leaving the
// velocity as it was.
u32 it_802E5AC4(Cpu& cpu, u32 gobj, u32 bounce) {
  const rt::Frame frame = rt::frame_enter(cpu, 120);
  const u32 ip = gobj_user_data(cpu, gobj), c = common_attrs(cpu, ip), k = attrs_of(cpu, ip);
  const u32 sp = cpu.regs.gpr[1];
  call_from<kBody, at::it_80276214>(cpu, {gobj});
  // The collision runs at a point shifted down by the scaled box offset, and the shift is undone
  // before the position is copied to the item. With offset 1.5, a coin at y 10 is tested at 8.5;
  // if the floor lifts that to 9, the coin ends at 10.5. Undoing only one half would make the coin
  // drift every step.
  store_f32(cpu, ip + kCollY, ppc::fsubs(f32_at(cpu, ip + kCollY), f32_at(cpu, ip + kBoxOffsetY)));
  const u32 contact = call_from<kBody, at::mpColl_80048844>(cpu, {ip + it::coll});
  store_f32(cpu, ip + kCollY, ppc::fadds(f32_at(cpu, ip + kCollY), f32_at(cpu, ip + kBoxOffsetY)));
  copy_words(cpu, ip + it::pos, ip + kCollPos, 12);
  if (contact == 0 || bounce == 0) return contact;
  dead_zone(cpu, ip + it::vel);
  dead_zone(cpu, ip + it::vel + 4);
  // Both components must be slow. With a limit of 0.5, (0.3, -0.4) comes to rest, but (0.3, -0.6)
  // still bounces.
  const f64 rest = f32_at(cpu, c + kRestSpeed);
  const bool slow =
      fcmp_less_or_equal(cpu.regs, magnitude(cpu, f32_at(cpu, ip + it::vel)), rest) &&
      fcmp_less_or_equal(cpu.regs, magnitude(cpu, f32_at(cpu, ip + it::vel + 4)), f32_at(cpu, c + kRestSpeed));
  // Slowness, the no-bounce flag or a zero coefficient each end the bouncing. The nonzero contact
  // is returned, which makes it_2E5A_UnkMotion0_Coll switch to the rest state.
  if (slow || flag(cpu, ip, kNoBounce) || fcmp_equal(cpu.regs, f32_at(cpu, c + kBounceCoefficient), 0.0)) {
    stop_coin(cpu, ip);
    set_word(cpu, ip + it::floor_hits, 0);
    return contact;
  }
  // Refilled for every bounce, because reflect adds into both vectors and leaves the last result
  // in them.
  copy_words(cpu, sp + 52, kFloorSpeedStart, 12);
  copy_words(cpu, sp + 40, kDirectionStart, 12);
  const f64 vx = f32_at(cpu, ip + it::vel), vy = f32_at(cpu, ip + it::vel + 4);
  // Taken before reflect changes the velocity, since the new speed is derived from this one.
  const f64 speed = guest_sqrtf_accurate_to_slot(cpu, ppc::fadds(ppc::fmuls(vx, vx), ppc::fmuls(vy, vy)), sp + 36);
  // A negative product means the coin moves into the floor. With normal (0, 1), velocity (1, -2)
  // gives -2 and is reflected, while (1, 2) gives 2 and is already leaving, so its direction is
  // kept.
  const f64 dot = ppc::fmadds(vx, f32_at(cpu, ip + kFloorNormal), ppc::fmuls(vy, f32_at(cpu, ip + kFloorNormal + 4)));
  if (fcmp_less(cpu.regs, dot, 0.0)) reflect(cpu, ip, c, speed);
  if (call_from<kBody, at::it_80276D9C>(cpu, {gobj, 1}) != 0) {
    call_from<kBody, at::it_8027321C>(cpu, {gobj});
    call_from<kBody, at::it_80277C40>(cpu, {gobj, 0});
    call_with_floats(cpu, at::it_80275640, {gobj}, {f32_at(cpu, c + kBounceCoefficient)});
  }
  // Read before the count is raised, so 1 means one bounce has already been counted. From then on
  // the size's own sound, set at spawn, gives way to the size-0 record's.
  if (word(cpu, ip + it::floor_hits) == 1) set_word(cpu, ip + it::sfx_extra, word(cpu, k + attr::second_bounce_sound));
  // Comes on top of the bounce coefficient, and for x only: with coefficient 0.5 and friction 0.8,
  // a reflected coin keeps 0.4 of its x speed but 0.5 of its y speed.
  store_f32(cpu, ip + it::vel, ppc::fmuls(f32_at(cpu, ip + it::vel), f32_at(cpu, k + attr::bounce_friction_x)));
  const u32 bounces = word(cpu, ip + it::floor_hits) + 1;
  set_word(cpu, ip + it::floor_hits, bounces);
  // Raised at the third counted bounce and cleared again when the coin comes to rest.
  if (bounces >= 3 && !flag(cpu, ip, kNoBounceEffect)) set_flag(cpu, ip, kNoBounceEffect, true);
  // Zero in spite of the contact, so the caller leaves the coin in the bounce state.
  return 0;
}

// ---- Bursts ----

void it_802E5F00(Cpu& cpu) {
  // A burst without launch: the amount is paid out exactly as given and the coins start with the
  // velocity passed in. The owner goes only into the second owner field and the burst record; the
  // descriptor's first owner stays 0.
  const rt::Frame frame = rt::frame_enter(cpu, 144);
  const KeptGprs kept(cpu, 30, 136);
  const u32 owner = cpu.regs.gpr[3], position = cpu.regs.gpr[4], velocity = cpu.regs.gpr[5];
  const u32 amount = cpu.regs.gpr[6];
  cpu.regs.gpr[31] = owner;
  // Needed by it_802E609C, which hands back r30 as its result when no rescaling takes place.
  cpu.regs.gpr[30] = amount;
  const u32 sp = cpu.regs.gpr[1], spawn = sp + 28, b = sp + 104;
  call_from<kBody, at::it_802E614C>(cpu, {0, owner, spawn, position, velocity});
  set_word(cpu, b + burst::owner, owner);
  store_f32(cpu, b + burst::angle, sda2_f32(cpu, kZero));
  store_f32(cpu, b + burst::speed, sda2_f32(cpu, kZero));
  set_word(cpu, b + burst::amount, amount);
  set_word(cpu, b + burst::launch, 0);
  set_word(cpu, b + burst::bounce_mode, 1);
  // it_802E614C leaves the facing unset, so each caller has to store it before the burst loop
  // spawns from the descriptor.
  store_f32(cpu, spawn + desc::facing, sda2_f32(cpu, kRightFacing));
  set_word(cpu, b + burst::rescale_index, 0);
  call_from<kBody, at::it_802E609C>(cpu, {b, spawn});
}

void it_802E5F8C(Cpu& cpu) {
  // A launched burst: angle and speed arrive in f1 and f2. The result in r3 is the one it_802E609C
  // leaves, the rescaled amount, or the amount passed in when no coin was made.
  const rt::Frame frame = rt::frame_enter(cpu, 184);
  const KeptGprs kept(cpu, 29, 156);
  rt::Regs& r = cpu.regs;
  const u32 fighter = r.gpr[3], position = r.gpr[4], amount = r.gpr[5], mode = r.gpr[6];
  const f64 angle = r.fpr[1].ps0, speed = r.fpr[2].ps0;
  r.gpr[31] = fighter;
  r.gpr[30] = amount;
  r.gpr[29] = mode;
  const u32 sp = r.gpr[1], spawn = sp + 44, b = sp + 120, zero_vel = sp + 32;
  // The descriptor's velocity is only a placeholder here, because it_802E628C writes a velocity
  // for each coin.
  for (const u32 axis : {8u, 4u, 0u}) store_f32(cpu, zero_vel + axis, sda2_f32(cpu, kZero));
  call_from<kBody, at::it_802E614C>(cpu, {fighter, fighter, spawn, position, zero_vel});
  const f64 turn = sda2_f64(cpu, kFullTurn);
  // Brings the biased angle into the range from 0 to one turn, both ends included, as the sector
  // tests in it_802E628C need. If the turn is 6.28, -1 becomes 5.28 and 7 becomes 0.72.
  f64 a = ppc::fadd(sda2_f64(cpu, kAngleBias), angle);
  while (fcmp_less(r, a, sda2_f32(cpu, kZero))) a = ppc::fadd(a, turn);
  while (fcmp_greater(r, a, turn)) a = ppc::fsub(a, turn);
  const f64 facing =
      fcmp_greater(r, a, sda2_f64(cpu, kFacingSplit)) ? sda2_f32(cpu, kRightFacing) : sda2_f32(cpu, kLeftFacing);
  set_word(cpu, b + burst::owner, fighter);
  store_f32(cpu, b + burst::angle, ppc::frsp(a));
  store_f32(cpu, b + burst::speed, speed);
  set_word(cpu, b + burst::amount, amount);
  set_word(cpu, b + burst::launch, 1);
  store_f32(cpu, spawn + desc::facing, facing);
  set_word(cpu, b + burst::bounce_mode, mode);
  // Picks which of the kind's amount factors it_802E61C4 applies.
  set_word(cpu, b + burst::rescale_index, call_from<kBody, at::gm_8016C6C0>(cpu, {fighter}));
  call_from<kBody, at::it_802E609C>(cpu, {b, spawn});
}

// The burst loop: one coin per pass until the amount is paid out; the
// first coin of a launched burst rescales the amount. The guest's loop has
// no bound: a pass that creates no coin while nothing was freed, or an
// amount driven below zero, would repeat forever, and the port stops there.
void it_802E609C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const KeptGprs kept(cpu, 27, 20);
  rt::Regs& r = cpu.regs;
  const u32 b = r.gpr[3], spawn = r.gpr[4];
  // Saved before the loop, which overwrites r30 once the amount is rescaled.
  const u32 callers_r30 = r.gpr[30];
  r.gpr[27] = b;
  r.gpr[28] = spawn;
  bool rescaled = false;
  u32 rescaled_amount = 0;
  bool failed_before = false;
  u32 live_at_failure = 0;
  while (word(cpu, b + burst::amount) != 0) {
    // Has to come before the spawn, so that a coin removed near the limit leaves its place to the
    // new one. It also runs again on each retry.
    call_from<kBody, at::it_802E6658>(cpu);
    const u32 coin = call_from<kBody, at::Item_80268B18>(cpu, {spawn});
    if (coin == 0) {
      // A failed spawn is retried as long as the live count changes. Failing at 40 and then at 39
      // goes on; failing at 39 once more stops.
      const u32 live = word(cpu, kLiveItems);
      if (failed_before && live == live_at_failure) stop_in_endless_loop(at::it_802E609C);
      failed_before = true;
      live_at_failure = live;
      continue;
    }
    failed_before = false;
    r.gpr[31] = coin;
    // Waits for the first coin because the factors are read through that coin's attributes. It
    // must precede it_802E6380, which takes the coin's value from the amount.
    if (word(cpu, b + burst::launch) == 1 && !rescaled) {
      rescaled_amount = call_from<kBody, at::it_802E61C4>(
          cpu, {coin, word(cpu, b + burst::amount), word(cpu, b + burst::rescale_index)});
      set_word(cpu, b + burst::amount, rescaled_amount);
      r.gpr[30] = rescaled_amount;
      rescaled = true;
    }
    // Sets the coin's size and bounce mode, which it_802E66A0 then reads to choose the state and
    // animations.
    call_from<kBody, at::it_802E6380>(cpu, {coin, b});
    call_from<kBody, at::it_802E66A0>(cpu, {coin});
    call_from<kBody, at::db_80225DD8>(cpu, {coin, word(cpu, b + burst::owner)});
    call_from<kBody, at::it_802750F8>(cpu, {coin});
    // The smallest size is taken without checking that the amount covers it, so a remainder below
    // its value turns negative and would never meet the loop's test for zero.
    if (i32(word(cpu, b + burst::amount)) < 0) stop_in_endless_loop(at::it_802E609C);
  }
  if (!rescaled) rt::check_unset_register(cpu);
  // Both burst entries put the requested amount into r30, so an unrescaled burst reports the
  // amount it was asked for.
  r.gpr[3] = rescaled ? rescaled_amount : callers_r30;
}

// Fills the spawn descriptor except for the facing, which is left to the caller.
void it_802E614C(Cpu& cpu, u32 owner, u32 second_owner, u32 spawn, u32 position, u32 velocity) {
  set_word(cpu, spawn + desc::kind, kKind);
  copy_words(cpu, spawn + desc::second_pos, position, 12);
  copy_words(cpu, spawn + desc::pos, spawn + desc::second_pos, 12);
  rt::write16(cpu, spawn + desc::arg, 0);
  copy_words(cpu, spawn + desc::vel, velocity, 12);
  set_word(cpu, spawn + desc::owner, owner);
  set_word(cpu, spawn + desc::second_owner, second_owner);
  // Only bit 0x80 is set; the other bits keep what the caller's stack slot held.
  rt::write8(cpu, spawn + desc::flags, u8(rt::read8(cpu, spawn + desc::flags) | 0x80));
  set_word(cpu, spawn + desc::hit_group, 0);
}

// An amount rescaled by the owner's factor and a random spread, at least 1.
u32 it_802E61C4(Cpu& cpu, u32 gobj, u32 amount, u32 index) {
  // With amount 10, factor 2, spread 20 and a random value of 0.5, the base is 20, the spread
  // factor 1 + 0.01 * 10 = 1.1, and the result 22. The intermediate conversion to an integer drops
  // the fraction before the spread is applied.
  const rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 ip = gobj_user_data(cpu, gobj), k = attrs_of(cpu, ip);
  const f64 factor = f32_at(cpu, k + attr::amount_factors + 4 * index);
  const f64 amount_f = ppc::frsp(int_to_float<at::it_802E61C4>(cpu, 0, amount, true));
  const i32 n = float_to_int<at::it_802E61C4>(cpu, 0, ppc::fmuls(amount_f, factor));
  const f64 m = ppc::frsp(int_to_float<at::it_802E61C4>(cpu, 1, u32(n), true));
  const f64 rand = call_randf(cpu);
  const f64 spread = ppc::fmadds(kSpreadPercent, ppc::fmuls(f32_at(cpu, k + attr::amount_spread), rand), 1.0);
  const i32 result = float_to_int<at::it_802E61C4>(cpu, 1, ppc::fmuls(m, spread));
  // At least 1, because the coin that supplied the attributes already exists and will take its
  // value from this amount. With 0 the amount would go negative and stop the burst loop.
  return u32(result < 1 ? 1 : result);
}

// A coin's launch velocity from the burst's angle and speed; steep angles
// get an extra sideways push.
void it_802E628C(Cpu& cpu, u32 gobj, f64 angle, f64 speed) {
  const rt::Frame frame = rt::frame_enter(cpu, 72);
  rt::Regs& r = cpu.regs;
  const u32 ip = gobj_user_data(cpu, gobj), k = attrs_of(cpu, ip);
  // Drawn once and used for both axes, so the random parts of x and y rise together. A second draw
  // would also shift the random sequence for everything after it.
  const f64 rand = call_randf(cpu);
  f64 vx = ppc::fmuls(ppc::fmuls(rand, f32_at(cpu, k + attr::rand_speed_x)), f32_at(cpu, ip + it::facing));
  // One third of pi, 60 degrees. The two sectors are 60 to 120 and 240 to 300 degrees, the steep
  // upward and downward directions.
  const f64 p = ppc::fdivs(kSinglePi, 3.0);
  const bool first_sector = fcmp_greater_or_equal(r, angle, p) && fcmp_less_or_equal(r, angle, ppc::fmuls(2.0, p));
  const bool second_sector = !first_sector && fcmp_greater_or_equal(r, angle, ppc::fmuls(4.0, p)) &&
                             fcmp_less_or_equal(r, angle, ppc::fmuls(5.0, p));
  if (first_sector || second_sector) {
    // The cosine is taken from the vertical, so the push is full at the middle of a sector: at 90
    // degrees it adds sector_speed_x, at 270 degrees it subtracts it.
    call_with_floats(cpu, at::cosf, {}, {ppc::frsp(ppc::fsub(angle, kQuarterTurn))});
    vx = ppc::fmadds(f32_at(cpu, k + attr::sector_speed_x), r.fpr[1].ps0, vx);
  }
  store_f32(cpu, ip + it::vel, vx);
  // The burst's speed goes into y alone; the angle affects only x.
  const f64 vy = ppc::fadds(f32_at(cpu, k + attr::base_speed_y),
                            ppc::fadds(ppc::fmuls(rand, f32_at(cpu, k + attr::rand_speed_y)), speed));
  store_f32(cpu, ip + it::vel + 4, vy);
  store_f32(cpu, ip + it::vel + 8, 0.0);
}

// One coin of the burst: the largest size the amount still covers, its
// launch, timers, model, box and pickup tracking.
u32 it_802E6380(Cpu& cpu, u32 gobj, u32 b) {
  // Returns the amount still to be paid after this coin. The attributes are the same for every
  // coin, but the burst record changes with each call.
  const rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 ip = gobj_user_data(cpu, gobj), k = attrs_of(cpu, ip);
  const auto size_value = [&](u32 size) {
    return i32(word(cpu, k + attr::sizes + attr::kSizeRecord * size + coin_size::value));
  };
  // The greedy choice, compared as signed numbers. If the sizes were worth 1, 10 and 50, an amount
  // of 73 would give coins of 50, 10, 10, 1, 1 and 1. Size 0 is the fallback for whatever is left.
  u32 size = 2;
  if (i32(word(cpu, b + burst::amount)) < size_value(2))
    size = i32(word(cpu, b + burst::amount)) >= size_value(1) ? 1 : 0;
  set_word(cpu, ip + var::coin_size, size);
  const u32 s = k + attr::sizes + attr::kSizeRecord * size;
  const u32 value = word(cpu, s + coin_size::value);
  set_word(cpu, b + burst::amount, word(cpu, b + burst::amount) - value);
  set_word(cpu, ip + var::coin_value, value);
  if (word(cpu, b + burst::launch) == 1) {
    // The scaled speed is written back, so the effect compounds: with speed 2 and scale 0.5 the
    // coins get 1, 0.5, 0.25 and so on.
    store_f32(cpu, b + burst::speed,
              ppc::fmuls(f32_at(cpu, b + burst::speed), f32_at(cpu, k + attr::launch_speed_scale)));
    call_with_floats(cpu, at::it_802E628C, {gobj}, {f32_at(cpu, b + burst::angle), f32_at(cpu, b + burst::speed)});
  }
  call_with_floats(cpu, at::it_80275158, {gobj}, {f32_at(cpu, k + attr::lifetime)});
  store_f32(cpu, ip + var::others_pickup_delay, f32_at(cpu, k + attr::others_pickup_delay));
  store_f32(cpu, ip + var::owner_pickup_delay, f32_at(cpu, k + attr::owner_pickup_delay));
  set_word(cpu, ip + var::bounce_mode, word(cpu, b + burst::bounce_mode));
  set_flag(cpu, ip, kSpawnedCoin, true);
  set_word(cpu, ip + it::sfx_extra, word(cpu, s + coin_size::bounce_sound));
  // Must be stored before the box offset and the pickup radius below, which both use it.
  store_f32(cpu, ip + it::scale, f32_at(cpu, s + coin_size::scale));
  call_from<kBody, at::it_80273318>(cpu, {gobj, word(cpu, s + coin_size::model)});
  call_from<kBody, at::it_80275D5C>(cpu, {gobj, s + coin_size::box});
  // The copy comes first and only its y offset is scaled, leaving the source box unscaled. An
  // offset of 2 at scale 1.5 becomes 3. The floor collision uses this scaled offset.
  copy_words(cpu, ip + it::xC0C, ip + it::xC1C, 16);
  store_f32(cpu, ip + kBoxOffsetY, ppc::fmuls(f32_at(cpu, ip + kBoxOffsetY), f32_at(cpu, ip + it::scale)));
  set_word(cpu, ip + var::bounce_entered, 0);
  set_flag(cpu, ip, var::owner_may_pick, false);
  set_flag(cpu, ip, var::others_may_pick, false);
  if (word(cpu, ip + var::bounce_mode) != 0) {
    set_word(cpu, ip + var::track_joint, word(cpu, gobj + kRoot));
    // Divided by the coin's scale: a base of 1024 gives about 4 at scale 1 and about 2 at scale 2.
    const f64 radius =
        ppc::fdivs(ppc::fmuls(kRadiusUnit, f32_at(cpu, k + attr::pickup_radius_base)), f32_at(cpu, ip + it::scale));
    store_f32(cpu, ip + var::pickup_radius, radius);
    store_f32(cpu, ip + it::x03C, f32_at(cpu, ip + var::pickup_radius));
    call_from<kBody, at::lb_8000B1CC>(cpu, {word(cpu, ip + var::track_joint), 0, ip + var::track_pos});
    // Both positions start out equal, so the first pickup test sees a coin that has not moved
    // rather than a path from old data.
    copy_words(cpu, ip + var::track_prev_pos, ip + var::track_pos, 12);
    if (call_from<kBody, at::db_ShowCoinPickupRange>(cpu) != 0) set_flag(cpu, ip, kShowPickupRange, true);
  }
  return word(cpu, b + burst::amount);
}

// ---- Timers and states ----

u32 it_802E657C(Cpu& cpu, u32 gobj) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  rt::Regs& r = cpu.regs;
  const u32 ip = gobj_user_data(cpu, gobj);
  const f64 life = f32_at(cpu, ip + it::life_timer);
  // Returns 1 once the life is used up and 0 before that. A life of 2 gives 0, 0 and then 1, since
  // the test comes before the subtraction.
  if (fcmp_less_or_equal(r, life, 0.0)) return 1;
  store_f32(cpu, ip + it::life_timer, ppc::fsubs(life, 1.0));
  if (bouncing(cpu, ip)) {
    // The flag is raised on the step after the delay reaches zero: a delay of 3 is lowered in
    // three steps and the fourth one sets it.
    const f64 others = f32_at(cpu, ip + var::others_pickup_delay);
    if (fcmp_less_or_equal(r, others, 0.0)) {
      if (!flag(cpu, ip, var::others_may_pick)) set_flag(cpu, ip, var::others_may_pick, true);
    } else {
      store_f32(cpu, ip + var::others_pickup_delay, ppc::fsubs(others, 1.0));
    }
    const f64 owner = f32_at(cpu, ip + var::owner_pickup_delay);
    if (fcmp_less_or_equal(r, owner, 0.0)) {
      // it_80275444 sets kHitFlagA, so this block runs once, and not at all if that flag is
      // already up.
      if (!flag(cpu, ip, kHitFlagA)) {
        call_from<kBody, at::it_80275444>(cpu, {gobj});
        set_flag(cpu, ip, var::owner_may_pick, true);
      }
    } else {
      store_f32(cpu, ip + var::owner_pickup_delay, ppc::fsubs(owner, 1.0));
    }
  }
  return 0;
}

// Frees a slot for the next coin: near the item limit the last scattered
// coin goes.
void it_802E6658(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 limit = word(cpu, word(cpu, sda_address(cpu, at::it_804D6D28)) + kItemLimit);
  // With a limit of 40, a coin is removed from 38 live items on. At most one goes per call, and if
  // no coin exists nothing is freed and the spawn may fail.
  if (word(cpu, kLiveItems) < limit - 2) return;
  const u32 last = call_from<kBody, at::it_80272828>(cpu, {kKind});
  if (last != 0) call_from<kBody, at::Item_8026A8EC>(cpu, {last});
}

void it_802E66A0(Cpu& cpu, u32 gobj) {
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  choose_first_state(cpu, gobj);
}

u32 it_2E5A_UnkMotion1_Anim(Cpu& cpu, u32 gobj) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 ip = gobj_user_data(cpu, gobj);
  // The faster the coin moves up or down, the faster it animates: a y speed of -5 gives a rate of
  // 1 + 0.1 * 5 = 1.5. The result of the life countdown is passed on.
  const f64 a = magnitude(cpu, f32_at(cpu, ip + it::vel + 4));
  store_f32(cpu, ip + it::anim_rate, ppc::frsp(ppc::fmadd(0.1, a, 1.0)));
  return call_from<kBody, at::it_802E657C>(cpu, {gobj});
}

void it_2E5A_UnkMotion0_Coll(Cpu& cpu, u32 gobj) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 ip = gobj_user_data(cpu, gobj);
  // Nonzero only when the coin has come to rest, since a bounce returns 0. Clearing the count and
  // the flag lets a coin that later loses its floor start a new series of bounces.
  if (call_from<kBody, at::it_802E5AC4>(cpu, {gobj, 1}) != 0) {
    call_from<kBody, at::it_802E6888>(cpu, {gobj});
    set_word(cpu, ip + it::floor_hits, 0);
    set_flag(cpu, ip, kNoBounceEffect, false);
  }
}

void it_802E6888(Cpu& cpu, u32 gobj) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 ip = gobj_user_data(cpu, gobj);
  stop_coin(cpu, ip);
  // Puts the rate back to normal in case an earlier state had changed it.
  store_f32(cpu, ip + it::anim_rate, 1.0);
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kRest, kKeepFlags});
  if (bouncing(cpu, ip)) set_word(cpu, ip + it::state_hooks, at::it_802E6A74);
}

void it_2E5A_UnkMotion2_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  // The countdown's result stays in r3 and becomes this entry's own, so a resting coin still ends
  // when its life runs out.
  call_from<kBody, at::it_802E657C>(cpu, {cpu.regs.gpr[3]});
}

// A resting coin that has lost the floor starts bouncing again.
void it_2E5A_UnkMotion2_Coll(Cpu& cpu, u32 gobj) {
  const rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 ip = gobj_user_data(cpu, gobj);
  // Passing 0 asks for contact without a bounce, so a resting coin is not reflected.
  // bounce_entered is already 1 for a coin that has bounced, so its animations are not applied
  // again.
  if (bouncing(cpu, ip) && call_from<kBody, at::it_802E5AC4>(cpu, {gobj, 0}) == 0) choose_first_state(cpu, gobj);
}

void it_2E5A_Logic115_DmgDealt(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<kBody, at::lbAudioAx_80023870>(cpu, {kPickupSound, kVolume, kPan, kSoundGroup});
  // Set after the sound call, which may change r3.
  cpu.regs.gpr[3] = 1;
}

// The root joint's last two positions, for the fighters' pickup test.
void it_802E6A74(Cpu& cpu, u32 gobj) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 ip = gobj_user_data(cpu, gobj);
  // Without a bounce mode it_802E6380 never filled in the joint, so there is nothing to follow.
  if (word(cpu, ip + var::bounce_mode) == 0) return;
  // The old position has to be saved before the joint is read again, or both would hold the same
  // point and the coin's path would be lost.
  copy_words(cpu, ip + var::track_prev_pos, ip + var::track_pos, 12);
  call_from<kBody, at::lb_8000B1CC>(cpu, {word(cpu, ip + var::track_joint), 0, ip + var::track_pos});
}

namespace be = body_entry;
namespace rk = rt::return_kind;

// Maps each guest address to its port. Functions with typed parameters go through a body_entry
// adapter; those that take only the Cpu read their registers themselves.
constexpr Port kPorts[] = {
    {at::it_802E5AC4, be::r3_r4_to_r3<it_802E5AC4>, rk::r3},
    {at::it_802E5EF4, item_kind::item_word_result<var::coin_value>, rk::r3},
    {at::it_802E5F00, it_802E5F00, rk::none},
    {at::it_802E5F8C, it_802E5F8C, rk::r3},
    {at::it_802E609C, it_802E609C, rk::r3},
    {at::it_802E614C, be::r3_to_r7<it_802E614C>, rk::none},
    {at::it_802E61C4, be::r3_r4_r5_to_r3<it_802E61C4>, rk::r3},
    {at::it_802E628C, be::r3_f1_f2<it_802E628C>, rk::none},
    {at::it_802E6380, be::r3_r4_to_r3<it_802E6380>, rk::r3},
    {at::it_802E657C, be::r3_to_r3<it_802E657C>, rk::r3},
    {at::it_802E6658, it_802E6658, rk::none},
    {at::it_802E66A0, be::r3<it_802E66A0>, rk::none},
    {at::it_2E5A_UnkMotion1_Anim, be::r3_to_r3<it_2E5A_UnkMotion1_Anim>, rk::r3},
    {at::it_2E5A_UnkMotion1_Phys, item_kind::gravity, rk::none},
    {at::it_2E5A_UnkMotion0_Coll, be::r3_then_zero<it_2E5A_UnkMotion0_Coll>, rk::r3},
    {at::it_802E6888, be::r3<it_802E6888>, rk::none},
    {at::it_2E5A_UnkMotion2_Anim, it_2E5A_UnkMotion2_Anim, rk::r3},
    {at::it_2E5A_UnkMotion2_Phys, rt::empty_port, rk::none},
    {at::it_2E5A_UnkMotion2_Coll, be::r3_then_zero<it_2E5A_UnkMotion2_Coll>, rk::r3},
    {at::it_2E5A_Logic115_DmgDealt, it_2E5A_Logic115_DmgDealt, rk::r3},
    {at::it_802E6A74, be::r3<it_802E6A74>, rk::none},
    {at::it_2E5A_Logic115_EvtUnk, item_shared::evt_unk, rk::none},
};
// Entries must stay sorted by guest address, so a new one belongs at its place in that order and
// not at the end.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_it_2E5A
