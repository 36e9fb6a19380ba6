// The enemy items' shared library: spawning and resetting enemies, turning
// their root joint to the surface they walk on, launch, bounce and walking
// velocities, the flight toward the camera, bounces off the stage, release
// by a fighter, defeat credit and the trophy a defeated enemy may leave.
#include "game/port.h"
#include "game/records/gobj.h"
#include "game/records/item.h"
#include "game/records/tul_jobj.h"
#include "game/shared/float_compare.h"
#include "game/shared/float_saved_frame.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/guest_stops.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/square_root.h"
#include "game/shared/walking_enemy_callbacks.h"
#include "game/shared/word_copy.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_it_ityelk {
namespace {

namespace at {
// These are guest addresses: calls, port registration and the self parameters of the
// block-dispatched functions all name a routine by its constant here, so a wrong digit redirects a
// call without a compile error.
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 lbVector_Normalize = 0x8000D2EC;
constexpr u32 lbVector_Diff = 0x8000D4F8;
constexpr u32 lbVector_CrossprodNormalized = 0x8000D530;
constexpr u32 lbVector_Angle = 0x8000D620;
constexpr u32 lbVector_AngleXY = 0x8000D790;
constexpr u32 lbVector_Rotate = 0x8000DB00;
constexpr u32 lbVector_EulerAnglesFromONB = 0x8000DF0C;
constexpr u32 Camera_GetTransformPosition = 0x80030788;
constexpr u32 pl_8004049C = 0x8004049C;
constexpr u32 ftLib_GetFacingDir = 0x800865C0;
constexpr u32 ftLib_GetMotionId = 0x80086C0C;
constexpr u32 ftLib_GetSubColor = 0x800870BC;
constexpr u32 ftLib_GetLattikColor = 0x8008770C;
constexpr u32 ftLib_GetLattikOutlineColor = 0x80087744;
constexpr u32 gm_IsCurrently1PMode = 0x8016B498;
constexpr u32 Ground_801C5840 = 0x801C5840;
constexpr u32 grLib_801C9E40 = 0x801C9E40;
constexpr u32 grLib_801C9E50 = 0x801C9E50;
constexpr u32 grYelkGenerator_801CAC14 = 0x801CAC14;
constexpr u32 Item_80268B18 = 0x80268B18;
constexpr u32 Item_80268B5C = 0x80268B5C;
constexpr u32 Item_8026AE84 = 0x8026AE84;
constexpr u32 it_8026B3A8 = 0x8026B3A8;
constexpr u32 it_8026B684 = 0x8026B684;
constexpr u32 it_8026BB88 = 0x8026BB88;
constexpr u32 it_8026C220 = 0x8026C220;
constexpr u32 it_8026DAA8 = 0x8026DAA8;
constexpr u32 it_80274594 = 0x80274594;
constexpr u32 it_80274740 = 0x80274740;
constexpr u32 it_80275228 = 0x80275228;
constexpr u32 it_80275240 = 0x80275240;
constexpr u32 it_80275270 = 0x80275270;
constexpr u32 it_80275414 = 0x80275414;
constexpr u32 it_8027542C = 0x8027542C;
constexpr u32 it_80275444 = 0x80275444;
constexpr u32 it_80275474 = 0x80275474;
constexpr u32 it_802754D4 = 0x802754D4;
constexpr u32 it_802762BC = 0x802762BC;
constexpr u32 it_8027781C = 0x8027781C;
constexpr u32 it_80278574 = 0x80278574;
constexpr u32 it_8027B5B0 = 0x8027B5B0;
constexpr u32 it_8027B730 = 0x8027B730;
constexpr u32 it_8027B798 = 0x8027B798;
constexpr u32 it_8027B964 = 0x8027B964;
constexpr u32 it_8027BA54 = 0x8027BA54;
constexpr u32 it_8027BB1C = 0x8027BB1C;
constexpr u32 it_8027BBF4 = 0x8027BBF4;
constexpr u32 it_8027C0A8 = 0x8027C0A8;
constexpr u32 it_8027C0CC = 0x8027C0CC;
constexpr u32 it_8027C0F0 = 0x8027C0F0;
constexpr u32 it_8027C56C = 0x8027C56C;
constexpr u32 it_8027C794 = 0x8027C794;
constexpr u32 it_8027C79C = 0x8027C79C;
constexpr u32 it_8027C824 = 0x8027C824;
constexpr u32 it_2725_Logic9_Destroyed = 0x8027C8B0;
constexpr u32 it_8027C8D0 = 0x8027C8D0;
constexpr u32 it_8027C9D8 = 0x8027C9D8;
constexpr u32 it_8027CA7C = 0x8027CA7C;
constexpr u32 it_8027CAD8 = 0x8027CAD8;
constexpr u32 it_8027CB3C = 0x8027CB3C;
constexpr u32 it_8027CBA4 = 0x8027CBA4;
constexpr u32 it_8027CBFC = 0x8027CBFC;
constexpr u32 it_8027CC88 = 0x8027CC88;
constexpr u32 it_8027CE18 = 0x8027CE18;
constexpr u32 it_8027CE44 = 0x8027CE44;
constexpr u32 it_8027CE64 = 0x8027CE64;
constexpr u32 it_802F2094 = 0x802F2094;
constexpr u32 tyDisplay_8031C354 = 0x8031C354;
constexpr u32 cosf = 0x80326240;
constexpr u32 sinf = 0x803263D4;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 TUL_Randf = 0x80380528;
constexpr u32 TUL_Randi = 0x80380580;
// Unlike the routines above, these are small-data words that hold a pointer. Readers take
// sda_address, load the word there and then add a field offset to the loaded value.
constexpr u32 p_ftCommonData = 0x804D6554;
constexpr u32 it_804D6D28 = 0x804D6D28;
constexpr u32 it_804D6D40 = 0x804D6D40;
}  // namespace at

namespace it = item;
namespace en = item_enemy;
namespace jo = tul_jobj;

// The unit's guest data: its joint-header texts, the spawn report, the
// alignment vectors, and the constants of the game's data.
constexpr JointHeaderTexts kTexts{0x804D51E0, 0x804D51E8, 0x803F5440};
constexpr u32 kNoPlaceReport = 0x803F5428;
constexpr u32 kAlignVectors = 0x803B85A8;  // C0, D0, A and up for the floor, normal and up for the given normal
// Read in three roles: the z of the new up direction and the sign boundary for the turn in align,
// and the trophy's z velocity in it_8027CC88.
constexpr u32 kUpZ = 0x804DC7D0;
constexpr u32 kIntBias = 0x804DC7E0;
constexpr u32 kCameraWidth = 0x804DC7F0, kCameraCentre = 0x804DC7F8, kCameraHeight = 0x804DC800;
constexpr u32 kCameraSpeed = 0x804DC804;
constexpr u32 kBasisTurn = 0x804DC808;
constexpr u32 kAlignThreshold = 0x804DC810;
constexpr u32 kTrophySpread = 0x804DC828, kTrophyCentre = 0x804DC82C;

// Item variables of the unit.
constexpr u32 kCollClassByte = it::coll + 0x34;
constexpr u32 kFloorNormal = it::coll + 0x154;
constexpr u32 kCeilingNormal = it::coll + 0x190;
constexpr u32 kContactFlags = it::coll + 0x134;
// Masks of two bits, tested against kContactFlags for a nonzero result, so either bit of a pair is
// enough to count as contact.
constexpr u32 kFloor = 0x18000, kCeiling = 0x6000;

// EnemyCommonData and the fighters' common data.
constexpr u32 kEnemyBounces = 0x00, kEnemyLaunchSpeed = 0x04, kEnemyValueA = 0x0C, kEnemyValueB = 0x10;
// Both are stored as floats although they serve as counts: the chance is truncated to an integer
// before the draw, and the pause is compared with a counter converted to float. kEnemyBounces, by
// contrast, is read as an integer word.
constexpr u32 kEnemyDropChance = 0x14, kEnemyDropPause = 0x18;
constexpr u32 kFtKnockbackSpeed = 0x100, kFtAirAngle = 0x144, kFtGroundAngle = 0x148, kFtFlatBelow = 0x14C;
constexpr u32 kFtGrowthEnd = 0x150;

// The angle and factor constants are bit patterns of guest singles, turned into numbers by
// single(), so that no decimal rounding can alter the last bit.
constexpr u32 kDegree = 0x3C8EFA35;
constexpr u32 kQuarterTurn = 0x3FC90FDB;
constexpr u32 kTenth = 0x3DCCCCCD;
constexpr u32 kTangentC = 0x31E9E6AE;
constexpr f64 kPi = 3.141592653589793;
// An angle field holding 361 is not an angle in degrees but a request to choose one from the
// collision mode and the hit strength.
constexpr u32 kAutoAngle = 361;

f64 single(u32 bits) { return ppc::single_to_double(bits); }
u32 item_of(Cpu& cpu, u32 gobj) { return gobj_user_data(cpu, gobj); }
u32 r3_item(Cpu& cpu) { return item_of(cpu, cpu.regs.gpr[3]); }
// The table pointer is loaded from guest memory on each use, not cached, so a caller gets
// whichever table the guest has set at that moment.
u32 enemy_data(Cpu& cpu) { return rt::read32(cpu, sda_address(cpu, at::it_804D6D40)); }
f64 sda2(Cpu& cpu, u32 addr) { return f32_at(cpu, sda2_address(cpu, addr)); }
void return_word(Cpu& cpu, u32 v) { cpu.regs.gpr[3] = v; }

// The guest's signed integer to float through the frame's conversion double.
f64 int_to_float(Cpu& cpu, u32 slot, u32 value) {
  // Flipping the top bit moves a signed word into unsigned order, for example -1 (0xFFFFFFFF)
  // becomes 0x7FFFFFFF and 0 becomes 0x80000000. Subtracting the bias double takes that shift out
  // again and rounds the result to single.
  return ppc::fsubs(magic_double(cpu, slot, value ^ 0x80000000u, WordOrder::high_first), f64_at(cpu, sda2_address(cpu, kIntBias)));
}

// K tells apart several calls to the same routine within one function. A cosine and a sine may
// share a K because their targets differ, but a second cosine needs a new one. The angle is
// rounded to single first, as the callee takes it in f1.
template <u32 K>
f64 call_trig(Cpu& cpu, u32 fn, f64 angle) {
  set_fpr(cpu.regs, 1, ppc::frsp(angle));
  call_at_site(cpu, fn, K);
  return cpu.regs.fpr[1].ps0;
}

// ---- Spawning and set-up ----

void it_8027B5B0(Cpu& cpu) {
  namespace d = item_spawn_desc;
  rt::Frame frame = rt::frame_enter(cpu, 136);
  rt::Regs& r = cpu.regs;
  // The arguments are taken out of the registers at once, because the calls below reuse r3 and up
  // for their own arguments.
  const u32 kind = r.gpr[3], pos = r.gpr[4], joint = r.gpr[5], vel = r.gpr[6], variant = r.gpr[7];
  // scratch is a 12-byte vector that ends exactly where the descriptor begins (0x20 + 12 = 0x2C),
  // so neither can grow without moving the other.
  const u32 desc = r.gpr[1] + 0x2C, scratch = r.gpr[1] + 0x20;
  rt::write32(cpu, desc + d::kind, kind);
  // An explicit position wins over the joint. The joint is consulted for a place only when pos is
  // 0, yet it is recorded in the item in both cases.
  if (pos != 0) {
    copy_words(cpu, desc + d::pos, pos, 12);
  } else if (joint == 0) {
    // OSReport takes variable arguments, and the PowerPC calling convention has the caller state
    // in a condition bit whether floats are passed. None are here.
    clear_float_args_flag(cpu);
    call_from<kBody, at::OSReport>(cpu, {kNoPlaceReport});
    // With neither a position nor a joint, nothing has filled the descriptor's position, so the
    // spawn cannot go on and the guest's endless loop is the end of this path.
    stop_in_endless_loop(at::it_8027B5B0);
  } else {
    call_from<kBody, at::lb_8000B1CC>(cpu, {joint, 0, scratch});
    copy_words(cpu, desc + d::pos, scratch, 12);
  }
  // The second copy is taken from the descriptor, not from pos, so it holds the right place
  // whichever branch supplied it.
  copy_words(cpu, desc + d::x14, desc + d::pos, 12);
  call_from<kBody, at::it_8026B684>(cpu, {desc + d::pos});
  // The facing is the float result that it_8026B684 leaves in f1 for this position, so it has to
  // be stored before another call replaces f1.
  store_f32(cpu, desc + d::facing, ppc::frsp(r.fpr[1].ps0));
  rt::write16(cpu, desc + d::spawn_arg, 0);
  set_flag(cpu, desc, FlagBit{d::x44, 0x80}, true);
  if (vel != 0) {
    copy_words(cpu, desc + d::vel, vel, 12);
  } else {
    // The descriptor lives on the guest stack and starts with whatever was there, so a missing
    // velocity must be written out as zeros.
    for (const u32 o : {8u, 4u, 0u}) rt::write32(cpu, desc + d::vel + o, 0);
  }
  rt::write32(cpu, desc + d::owner, 0);
  rt::write32(cpu, desc + d::x04, rt::read32(cpu, desc + d::owner));
  rt::write32(cpu, desc + d::hit_group, 0);
  // Only variant 1 takes the first spawner; other values fall to the second. Both receive the same
  // descriptor.
  const u32 spawned = variant == 1 ? call_from<kBody, at::Item_80268B18>(cpu, {desc})
                                   : call_from<kBody, at::Item_80268B5C>(cpu, {desc});
  // A result of 0 means no item was made. Its fields are then left alone and the 0 goes back to
  // the caller.
  if (spawned != 0) {
    const u32 ip = item_of(cpu, spawned);
    // This word is the joint's address here, and 0 if the caller gave only a position. it_8027B730
    // clears it and it_8027CE64 replaces it with a word of its caller's choosing.
    rt::write32(cpu, ip + en::creator_word, joint);
    rt::write32(cpu, ip + en::generator_entry, u32(-1));
    // 0 matches none of the voice ids 305 to 308, so the first draw in it_8027C9D8 is accepted
    // whatever it is.
    rt::write32(cpu, ip + en::last_voice, 0);
    rt::write_bits(cpu, ip, kCollClassByte, 1, 4, 3);
  }
  return_word(cpu, spawned);
}

// Sets the remembered surface normal to (0, 1, 0), straight up. align measures a new normal
// against this vector to decide whether a fresh turn has to start.
void reset_orientation(Cpu& cpu, u32 ip) {
  rt::write32(cpu, ip + en::target + 8, 0);
  rt::write32(cpu, ip + en::target, 0);
  store_f32(cpu, ip + en::target + 4, 1.0);
}

// Puts an existing item back to its starting state: no creator, no generator entry, upright target
// and no bounces counted. The bounce count restarts here, and it_8027C79C relies on that to
// measure its limit.
void it_8027B730(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 ip = item_of(cpu, gobj);
  rt::write32(cpu, ip + en::creator_word, 0);
  rt::write32(cpu, ip + en::generator_entry, u32(-1));
  reset_orientation(cpu, ip);
  // With no steps left, align takes the surface normal at once instead of turning toward it, until
  // a changed normal starts a new count.
  rt::write32(cpu, ip + en::turn_steps, 0);
  rt::write32(cpu, ip + en::bounces, 0);
  rt::write32(cpu, ip + en::last_voice, 0);
  call_from<kBody, at::it_80275228>(cpu, {gobj});
  call_from<kBody, at::it_80275240>(cpu, {gobj});
}

// The axis index (0 x, 1 y, 2 z) selects both the angle to write and the number passed along with
// the joint texts. The doubled K keeps the call sites of successive calls distinct, so each K may
// be used once per function.
template <u32 K>
void set_rotation(Cpu& cpu, u32 joint, u32 axis, f64 value) {
  constexpr u32 kLines[3] = {639, 660, 681};
  set_joint_euler<kBody, K, 2 * K>(cpu, kTexts, joint, axis, value, kLines[axis]);
}

// Turns the root joint about y alone, by a quarter turn times the factor in f1: a factor of 1
// gives about 1.5708 radians and -1 gives -1.5708. x and z go to 0, and the alignment state is
// reset to match, so a turn in progress does not carry over.
void it_8027C56C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 joint = gobj_object(cpu, gobj);
  const u32 ip = item_of(cpu, gobj);
  // Read before the first set_rotation, since guest calls may replace f1.
  const f64 factor = cpu.regs.fpr[1].ps0;
  set_rotation<0>(cpu, joint, 0, 0.0);
  // The product is formed in double and rounded once at the end. Doing it in single steps could
  // change the last bit.
  set_rotation<1>(cpu, joint, 1, ppc::frsp(ppc::fmul(ppc::fdiv(kPi, 2.0), factor)));
  set_rotation<2>(cpu, joint, 2, 0.0);
  reset_orientation(cpu, ip);
  rt::write32(cpu, ip + en::turn_steps, 0);
}

void it_8027CE64(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3], fighter = cpu.regs.gpr[4], word = cpu.regs.gpr[5];
  const u32 ip = item_of(cpu, gobj);
  // A temporary in this frame: the fighter's colour is written here and then handed to
  // it_80278574, while the outline colour goes straight into the item.
  const u32 colour = cpu.regs.gpr[1] + 0x18;
  set_flag(cpu, ip, FlagBit{0xDCF, 0x10}, true);
  call_from<kBody, at::ftLib_GetLattikColor>(cpu, {fighter, colour});
  call_from<kBody, at::it_80278574>(cpu, {gobj, colour});
  call_from<kBody, at::ftLib_GetLattikOutlineColor>(cpu, {fighter, ip + it::xBC8});
  // This colour is asked of the item's owner, not of the fighter argument, so the owner must
  // already be set when the function is called.
  rt::write8(cpu, ip + it::x5C8, u8(call_from<kBody, at::ftLib_GetSubColor>(cpu, {rt::read32(cpu, ip + it::owner), ip + it::xBC4})));
  call_from<kBody, at::it_80274594>(cpu, {gobj});
  rt::write32(cpu, ip + en::creator_word, word);
}

// ---- Velocities ----

void it_8027B798(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 88);
  rt::Regs& r = cpu.regs;
  const u32 ip = r3_item(cpu);
  const u32 out = r.gpr[4];
  const u32 e = r.gpr[1] + 0x14;
  const f64 k = f32_at(cpu, ip + it::hit_strength);
  const u32 p = rt::read32(cpu, sda_address(cpu, at::p_ftCommonData));
  const f64 speed = ppc::fmuls(k, f32_at(cpu, p + kFtKnockbackSpeed));
  const u32 h = rt::read32(cpu, ip + it::xCAC);
  f64 a;
  if (h != kAutoAngle) {
    // The angle field is in whole degrees and read as signed, so a negative angle converts to a
    // negative number of radians.
    a = ppc::fmuls(single(kDegree), ppc::to_single(f64(i32(h))));
  } else if (rt::read32(cpu, ip + it::coll_mode) == 1) {
    // Collision mode 1 is the airborne case: the angle is a fixed value from the common data and
    // the strength has no part in it.
    a = f32_at(cpu, p + kFtAirAngle);
  } else if (fcmp_less(r, k, f32_at(cpu, p + kFtFlatBelow))) {
    a = 0.0;
  } else {
    const f64 q = ppc::fdivs(ppc::fsubs(k, f32_at(cpu, p + kFtFlatBelow)),
                             ppc::fsubs(f32_at(cpu, p + kFtGrowthEnd), f32_at(cpu, p + kFtFlatBelow)));
    // The angle grows with strength and starts at one degree, not zero. With a ground angle of 40,
    // halfway through the range gives 40 * 0.5 + 1 = 21 degrees.
    a = ppc::fmuls(single(kDegree), ppc::fmadds(f32_at(cpu, p + kFtGroundAngle), q, 1.0));
    const f64 largest = ppc::fmuls(single(kDegree), f32_at(cpu, p + kFtGroundAngle));
    // The added degree would overshoot at the top of the range: with a ground angle of 40 the end
    // gives 41, which is cut back to 40. Strengths beyond the range stop here too.
    if (fcmp_greater(r, a, largest)) a = largest;
  }
  const f64 vx = ppc::fmuls(speed, call_trig<0>(cpu, at::cosf, a));
  const f64 vy = ppc::fmuls(speed, call_trig<0>(cpu, at::sinf, a));
  // The facing has to be set before the horizontal speed is formed, because both branches below
  // multiply by it. With facing 1 and a positive vx the item goes toward negative x, that is, away
  // from where it faces.
  store_f32(cpu, ip + it::facing, f32_at(cpu, ip + it::xCCC));
  f64 y;
  u32 result = 0;
  if (rt::read32(cpu, ip + it::coll_mode) == 1) {
    store_f32(cpu, out, ppc::fmuls(ppc::fneg(vx), f32_at(cpu, ip + it::facing)));
    y = vy;
  } else {
    store_f32(cpu, e, ppc::fmuls(ppc::fneg(vx), f32_at(cpu, ip + it::facing)));
    store_f32(cpu, e + 4, vy);
    rt::write32(cpu, e + 8, 0);
    // Less than a quarter turn between the floor's normal and the velocity means the item is
    // moving off the surface, so its velocity can stand.
    call_from<kBody, at::lbVector_Angle>(cpu, {ip + kFloorNormal, e});
    if (fcmp_less(r, r.fpr[1].ps0, single(kQuarterTurn))) {
      // Copies 4 bytes, the x word alone; y goes through the common store below and z is zeroed
      // after it.
      copy_words(cpu, out, e, 4);
      y = f32_at(cpu, e + 4);
      result = 1;
    } else {
      const f64 ex = f32_at(cpu, e);
      // Not leaving the floor, the horizontal speed is laid along the surface: (ny, -nx) is the
      // normal turned by a quarter. On a flat floor with normal (0, 1), a speed of 3 gives (3, 0);
      // on a slope the y part follows the incline.
      store_f32(cpu, out, ppc::fmuls(f32_at(cpu, ip + kFloorNormal + 4), ex));
      y = ppc::frsp(ppc::fmuls(ppc::fneg(f32_at(cpu, ip + kFloorNormal)), ex));
    }
  }
  store_f32(cpu, out + 4, y);
  rt::write32(cpu, out + 8, 0);
  return_word(cpu, result);
}

// Gives the item a velocity of fixed length. The direction comes from it_8027781C when r4 is
// nonzero, otherwise from the knockback above, so a harder hit can change where an enemy flies but
// not how fast.
void it_8027B964(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3];
  const u32 ip = item_of(cpu, gobj);
  const u32 l = r.gpr[1] + 0x14;
  const u32 vel = ip + it::vel;
  if (r.gpr[4] != 0) {
    call_from<kBody, at::it_8027781C>(cpu, {gobj});
  } else {
    call_from<kBody, at::it_8027B798>(cpu, {gobj, vel});
    // A zero vector has no direction to normalize, so it is replaced by a small diagonal pointing
    // up and against xCCC.
    if (fcmp_equal(r, f32_at(cpu, vel), 0.0) && fcmp_equal(r, f32_at(cpu, vel + 4), 0.0)) {
      store_f32(cpu, vel, ppc::fmuls(single(kTenth), ppc::fneg(f32_at(cpu, ip + it::xCCC))));
      store_f32(cpu, vel + 4, single(kTenth));
    }
    // A purely horizontal launch gets a slight lift before normalizing. For example (3, 0) becomes
    // (3, 0.1), and with a launch speed of 2 ends as about (1.999, 0.067).
    if (fcmp_equal(r, f32_at(cpu, vel + 4), 0.0)) store_f32(cpu, vel + 4, single(kTenth));
  }
  // The scaling is done on a copy in this frame, and the item's velocity is replaced once at the
  // end with the finished vector.
  copy_words(cpu, l, vel, 12);
  call_from<kBody, at::lbVector_Normalize>(cpu, {l});
  const f64 s = f32_at(cpu, enemy_data(cpu) + kEnemyLaunchSpeed);
  for (u32 k = 0; k < 3; ++k) store_f32(cpu, l + 4 * k, ppc::fmuls(f32_at(cpu, l + 4 * k), s));
  copy_words(cpu, vel, l, 12);
}

// Rotates the vector at r3 in place by the three angles at r4, about x, then y, then z. The order
// matters, since rotations do not commute. (0, 1, 0) with angles (0, 0, quarter turn) becomes
// about (-1, 0, 0). align uses it to find which way the joint's up now points.
void it_8027BB1C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 v = cpu.regs.gpr[3], angles = cpu.regs.gpr[4];
  // The accessors read guest memory on each use, so every rotation sees what the previous one
  // stored. Caching the components would lose the earlier turns.
  const auto x = [&] { return f32_at(cpu, v); };
  const auto y = [&] { return f32_at(cpu, v + 4); };
  const auto z = [&] { return f32_at(cpu, v + 8); };
  f64 a = f32_at(cpu, angles);
  f64 c = call_trig<0>(cpu, at::cosf, a), s = call_trig<0>(cpu, at::sinf, a);
  // Both new components are computed before either is stored, because each needs the old y and z.
  // The two steps below follow the same pattern.
  const f64 y1 = ppc::fmsubs(y(), c, ppc::fmuls(z(), s));
  const f64 z1 = ppc::fmadds(y(), s, ppc::fmuls(z(), c));
  store_f32(cpu, v + 4, y1);
  store_f32(cpu, v + 8, z1);
  a = f32_at(cpu, angles + 4);
  c = call_trig<1>(cpu, at::cosf, a);
  s = call_trig<1>(cpu, at::sinf, a);
  const f64 x2 = ppc::fmadds(x(), c, ppc::fmuls(z(), s));
  const f64 z2 = ppc::fmsubs(z(), c, ppc::fmuls(x(), s));
  store_f32(cpu, v, x2);
  store_f32(cpu, v + 8, z2);
  a = f32_at(cpu, angles + 8);
  c = call_trig<2>(cpu, at::cosf, a);
  s = call_trig<2>(cpu, at::sinf, a);
  const f64 x3 = ppc::fmsubs(x(), c, ppc::fmuls(y(), s));
  const f64 y3 = ppc::fmadds(x(), s, ppc::fmuls(y(), c));
  store_f32(cpu, v, x3);
  store_f32(cpu, v + 4, y3);
}

// Redirects the velocity at r3 along the surface whose normal is at r4, keeping its speed. The
// sign of f1 chooses the way along the surface, and 0 stops the item.
void it_8027C8D0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  rt::Regs& r = cpu.regs;
  const u32 v = r.gpr[3];
  const u32 n = r.gpr[1] + 0x1C;
  const f64 dir = r.fpr[1].ps0;
  const f64 x = f32_at(cpu, v), y = f32_at(cpu, v + 4), z = f32_at(cpu, v + 8);
  f64 s = ppc::fadds(ppc::fmuls(z, z), ppc::fadds(ppc::fmuls(x, x), ppc::fmuls(y, y)));
  s = guest_sqrtf(s);
  // The normal is copied into this frame first, so writing the velocity cannot disturb it. It is
  // used as it comes, so its length scales the resulting speed.
  copy_words(cpu, n, r.gpr[4], 12);
  f64 d;
  if (fcmp_greater(r, dir, 0.0)) {
    d = -1.0;
  } else if (fcmp_less(r, dir, 0.0)) {
    d = 1.0;
  } else {
    // No direction means no movement: the vector is cleared, including z, and the length just
    // computed goes unused.
    for (const u32 o : {8u, 4u, 0u}) rt::write32(cpu, v + o, 0);
    return;
  }
  const f64 nx = f32_at(cpu, n), ny = f32_at(cpu, n + 4);
  const f64 c = single(kTangentC);
  // This is a rotation of the normal with c in the place of the cosine and d in that of the sine.
  // For a floor normal (0, 1) and a positive direction, d is -1 and x becomes the full speed, so
  // the item moves toward positive x; a negative direction mirrors it.
  store_f32(cpu, v, ppc::fmuls(s, ppc::fmsubs(nx, c, ppc::fmuls(ny, d))));
  store_f32(cpu, v + 4, ppc::fmuls(s, ppc::fmadds(nx, d, ppc::fmuls(ny, c))));
  rt::write32(cpu, v + 8, 0);
}

// Answers in f1, not r3, a whole number chosen by the item's xCC4, or 0.0 for values with no
// entry.
void it_8027CBFC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 a = rt::read32(cpu, r3_item(cpu) + it::xCC4);
  f64 v;
  // An unsigned range test for 6 and 7: smaller values wrap around, for example 5 - 6 is
  // 0xFFFFFFFF, and so fail it too.
  if (a - 6 <= 1)
    v = f32_at(cpu, enemy_data(cpu) + kEnemyValueA);
  else if (a == 9)
    v = f32_at(cpu, enemy_data(cpu) + kEnemyValueB);
  else {
    set_fpr(cpu.regs, 1, 0.0);
    return;
  }
  // Truncation goes toward zero, so a table value of 2.9 is returned as 2.0.
  set_fpr(cpu.regs, 1, ppc::to_single(f64(ppc::truncate_to_i32(v))));
}

// ---- The flight toward the camera ----

// it_8027BA54's blocks: r31 the item, r30 the output; the aim point P at
// r1 + 32, the direction V at r1 + 20.
namespace toward_camera_blocks {
// Each constant is the guest address where a block starts and also serves as its case label. A
// block that calls out ends there, and the next one picks up the callee's result from r3 or f1.
constexpr u32 kEntry = 0x8027BA54;  // prologue, the camera's eye
constexpr u32 kFirstDraw = 0x8027BA78;
constexpr u32 kAcross = 0x8027BA7C;
constexpr u32 kUp = 0x8027BA9C;
constexpr u32 kNormalize = 0x8027BABC;
constexpr u32 kScale = 0x8027BAC4;  // the speed, the copy out, the epilogue
constexpr u32 kFrame = 56;
constexpr u32 kAim = 32;
constexpr u32 kDirection = 20;
}  // namespace toward_camera_blocks

// Writes to the vector at r4 a velocity that carries the item toward a random point near the
// camera. The aim point starts at the camera's position and is shifted across and up by two draws;
// the direction to it from the item is then normalized and scaled.
void it_8027BA54(Cpu& cpu) {
  namespace b = toward_camera_blocks;
  constexpr u32 self = at::it_8027BA54;
  rt::Regs& r = cpu.regs;
  SavedFrame frame{};
  u32 pc = b::kEntry;
  for (;;) {
    switch (pc) {
      case b::kEntry:
        // r30 and r31 are saved from here on because the output address and the item must survive
        // the calls in between.
        frame = enter_saved_frame(cpu, b::kFrame, 30, 48);
        r.gpr[30] = r.gpr[4];
        r.gpr[31] = rt::read32(cpu, r.gpr[3] + tul_gobj::user_data);
        r.gpr[3] = r.gpr[1] + b::kAim;
        call_guest_at_bl<self, at::Camera_GetTransformPosition>(cpu);
        pc = b::kFirstDraw;
        break;
      case b::kFirstDraw:
        call_guest_at_bl<self, at::TUL_Randf, 0>(cpu);
        pc = b::kAcross;
        break;
      case b::kAcross: {
        const u32 p = r.gpr[1] + b::kAim;
        r.fpr[2].ps0 = f64_at(cpu, sda2_address(cpu, kCameraCentre));
        r.fpr[0].ps0 = f64_at(cpu, sda2_address(cpu, kCameraWidth));
        // The centre has to be subtracted before f2 is reused for the aim point's x on the next
        // line. This offset is worked out in double and rounded once.
        r.fpr[1].ps0 = ppc::fsub(r.fpr[1].ps0, r.fpr[2].ps0);
        set_fpr(r, 2, f32_at(cpu, p));
        r.fpr[0].ps0 = ppc::fmadd(r.fpr[0].ps0, r.fpr[1].ps0, r.fpr[2].ps0);
        set_fpr(r, 0, ppc::frsp(r.fpr[0].ps0));
        store_f32(cpu, p, r.fpr[0].ps0);
        // The second draw is separate, so the two offsets are independent. Both come from the
        // game's random sequence, so skipping or reordering draws would change later ones.
        call_guest_at_bl<self, at::TUL_Randf, 1>(cpu);
        pc = b::kUp;
        break;
      }
      case b::kUp: {
        const u32 p = r.gpr[1] + b::kAim;
        set_fpr(r, 0, sda2(cpu, kCameraHeight));
        set_fpr(r, 2, f32_at(cpu, p + 4));
        // Unlike the sideways offset, no centre is subtracted from this draw, so it is not
        // balanced around the camera's height.
        set_fpr(r, 0, ppc::fmadds(r.fpr[0].ps0, r.fpr[1].ps0, r.fpr[2].ps0));
        store_f32(cpu, p + 4, r.fpr[0].ps0);
        set_args(cpu, {p, r.gpr[31] + it::pos, r.gpr[1] + b::kDirection});
        call_guest_at_bl<self, at::lbVector_Diff>(cpu);
        pc = b::kNormalize;
        break;
      }
      case b::kNormalize:
        r.gpr[3] = r.gpr[1] + b::kDirection;
        call_guest_at_bl<self, at::lbVector_Normalize>(cpu);
        pc = b::kScale;
        break;
      case b::kScale: {
        const u32 v = r.gpr[1] + b::kDirection;
        set_fpr(r, 1, sda2(cpu, kCameraSpeed));
        // The direction has unit length by now, so after this loop the speed equals kCameraSpeed
        // whatever the distance to the camera.
        for (u32 k = 0; k < 3; ++k) {
          set_fpr(r, 0, ppc::fmuls(f32_at(cpu, v + 4 * k), r.fpr[1].ps0));
          store_f32(cpu, v + 4 * k, r.fpr[0].ps0);
        }
        r.gpr[4] = rt::read32(cpu, v);
        r.gpr[0] = rt::read32(cpu, v + 4);
        rt::write32(cpu, r.gpr[30], r.gpr[4]);
        rt::write32(cpu, r.gpr[30] + 4, r.gpr[0]);
        r.gpr[0] = rt::read32(cpu, v + 8);
        rt::write32(cpu, r.gpr[30] + 8, r.gpr[0]);
        leave_saved_frame(cpu, frame);
        return;
      }
      default:
        // Reached only if pc holds an address without a block, which would mean a wrong constant
        // or transition above.
        no_block("it_8027BA54", pc);
    }
  }
}

// ---- Surface alignment ----

// One alignment step, block-dispatched in the guest, on its registers: r28
// the joint, r29 the item, r30 the base of the flag-assert string, r31 the
// vector table; f31 the basis turn, f28 the turn length, then f29 and f28
// the new up direction's x and y, f30 the basis turn in double.
struct AlignFrame {
  // The stack layouts differ between the two guest functions that share align. The first three
  // place the saved registers, conversion is where doubles are split into words, and the two
  // sources are byte offsets into the vector table.
  u32 size, fpr_top, gpr_offset, conversion;
  u32 a_source, b_source;
};

// Turns the root joint a step toward the surface's normal. It rotates a reference up by the
// joint's current angles, compares that with the wanted normal, moves part of the way, then
// rebuilds a full basis and writes it back as angles. The item keeps the target normal and the
// steps left, so a turn spreads over several calls. Self keeps the call sites of each guest
// function apart.
template <u32 Self>
void align(Cpu& cpu, const AlignFrame& layout, u32 surface_bits, u32 normal_from) {
  rt::Regs& r = cpu.regs;
  const FloatSavedFrame frame = enter_float_saved_frame(cpu, layout.size, 28, layout.fpr_top, 28, layout.gpr_offset);
  r.fpr[31] = r.fpr[1];
  r.fpr[28] = r.fpr[2];
  r.gpr[31] = kAlignVectors;
  r.gpr[30] = kTexts.quaternion - 24;
  r.gpr[29] = rt::read32(cpu, r.gpr[3] + tul_gobj::user_data);
  r.gpr[28] = rt::read32(cpu, r.gpr[3] + tul_gobj::object);
  const u32 sp = r.gpr[1];
  // Six vectors of 12 bytes lie back to back from sp + 56 to sp + 128, so the conversion slot
  // cannot start lower than 128. a is the wanted normal, b the current up, and c, d and e the new
  // basis.
  const u32 rot = sp + 116, a = sp + 104, b = sp + 92, d = sp + 80, c = sp + 68, e = sp + 56;
  const u32 slot = sp + layout.conversion;
  const u32 ip = r.gpr[29], j = r.gpr[28];
  copy_words(cpu, a, kAlignVectors + layout.a_source, 12);
  copy_words(cpu, b, kAlignVectors + layout.b_source, 12);
  // Without contact on the wanted surface, neither the joint nor the remembered target changes, so
  // an airborne item keeps its last orientation.
  if ((rt::read32(cpu, ip + kContactFlags) & surface_bits) == 0) {
    leave_float_saved_frame(cpu, frame);
    return;
  }
  // An address of 0 keeps the default normal copied from the table above.
  if (normal_from != 0) copy_words(cpu, a, normal_from, 12);
  store_f32(cpu, rot, get_joint_single<Self, 0>(cpu, kTexts, j, jo::rotate, 715));
  store_f32(cpu, rot + 4, get_joint_single<Self, 1>(cpu, kTexts, j, jo::rotate + 4, 730));
  store_f32(cpu, rot + 8, get_joint_single<Self, 2>(cpu, kTexts, j, jo::rotate + 8, 745));
  // Replaces the reference up in b with the direction the joint's up points at now. rot must be
  // filled from the joint first.
  call_from<Self, at::it_8027BB1C>(cpu, {b, rot});
  call_from<Self, at::lbVector_AngleXY, 0>(cpu, {ip + en::target, a});
  const f64 threshold = sda2(cpu, kAlignThreshold);
  // A turn restarts only when the normal has really changed. On an unchanged surface the step
  // count from earlier calls goes on running down.
  if (fcmp_greater(r, r.fpr[1].ps0, threshold)) {
    copy_words(cpu, ip + en::target, a, 12);
    // The turn length arrives as a float. The conversion leaves the integer in the low word of the
    // double, hence the read at slot + 4; a length of 3.9 gives 3 steps.
    store_f64(cpu, slot, ppc::fctiwz(r.fpr[28].ps0));
    rt::write32(cpu, ip + en::turn_steps, rt::read32(cpu, slot + 4));
  }
  call_from<Self, at::lbVector_AngleXY, 1>(cpu, {b, ip + en::target});
  const f64 theta = r.fpr[1].ps0;
  const i32 n = i32(rt::read32(cpu, ip + en::turn_steps));
  f64 u, v;
  // Already lined up, or on the last step: take the surface's normal exactly, which also drops any
  // rounding error gathered on the way.
  if (fcmp_less(r, theta, sda2(cpu, kAlignThreshold)) || n < 2) {
    u = f32_at(cpu, a);
    v = f32_at(cpu, a + 4);
  } else {
    // The remaining angle is shared among the remaining steps. With 0.9 radians and 3 steps the
    // first call turns 0.3, the second turns 0.6 / 2 = 0.3, and the third finds one step left and
    // takes the normal itself.
    rt::write32(cpu, ip + en::turn_steps, u32(n - 1));
    f64 phi = ppc::fdivs(theta, int_to_float(cpu, slot, u32(n)));
    const f64 bx = f32_at(cpu, b), by = f32_at(cpu, b + 4);
    // The z part of the cross product of b and a tells which way to turn, which the angle alone
    // does not. From (0, 1) to (1, 0) it is 0 * 0 - 1 * 1 = -1, a clockwise turn, so the step is
    // negated.
    const f64 k = ppc::fmsubs(bx, f32_at(cpu, a + 4), ppc::fmuls(by, f32_at(cpu, a)));
    if (fcmp_less(r, k, sda2(cpu, kUpZ))) phi = ppc::fneg(phi);
    set_fpr(r, 1, phi);
    call_from<Self, at::cosf>(cpu);
    const f64 cs = r.fpr[1].ps0;
    set_fpr(r, 1, phi);
    call_from<Self, at::sinf>(cpu);
    const f64 sn = r.fpr[1].ps0;
    // Rotates the current up by the step angle within the xy plane, giving the x and y of the new
    // up direction.
    u = ppc::fmsubs(f32_at(cpu, b), cs, ppc::fmuls(f32_at(cpu, b + 4), sn));
    v = ppc::fmadds(f32_at(cpu, b), sn, ppc::fmuls(f32_at(cpu, b + 4), cs));
  }
  set_fpr(r, 29, u);
  set_fpr(r, 28, v);
  copy_words(cpu, c, kAlignVectors, 12);
  copy_words(cpu, d, kAlignVectors + 12, 12);
  // The turn is the table constant times the function's first float argument. It is kept in f30
  // because f1, which carries it into each rotation, has to be loaded again for the second.
  r.fpr[30].ps0 = ppc::fmul(f64_at(cpu, sda2_address(cpu, kBasisTurn)), r.fpr[31].ps0);
  set_fpr(r, 1, ppc::frsp(r.fpr[30].ps0));
  call_from<Self, at::lbVector_Rotate, 0>(cpu, {d, 2});
  set_fpr(r, 1, ppc::frsp(r.fpr[30].ps0));
  call_from<Self, at::lbVector_Rotate, 1>(cpu, {c, 2});
  store_f32(cpu, e, u);
  store_f32(cpu, e + 4, v);
  store_f32(cpu, e + 8, sda2(cpu, kUpZ));
  // The first product makes c perpendicular to the new up and d; the second rebuilds d from c and
  // the up. Only then are the three mutually perpendicular, so the order cannot be swapped.
  call_from<Self, at::lbVector_CrossprodNormalized, 0>(cpu, {e, d, c});
  call_from<Self, at::lbVector_CrossprodNormalized, 1>(cpu, {c, e, d});
  // rot is reused for the result, so the joint's old angles are gone once the new ones are derived
  // here.
  call_from<Self, at::lbVector_EulerAnglesFromONB>(cpu, {rot, d, c, e});
  set_joint_euler<Self, 0, 3>(cpu, kTexts, j, 0, f32_at(cpu, rot), 639);
  set_joint_euler<Self, 1, 5>(cpu, kTexts, j, 1, f32_at(cpu, rot + 4), 660);
  set_joint_euler<Self, 2, 7>(cpu, kTexts, j, 2, f32_at(cpu, rot + 8), 681);
  leave_float_saved_frame(cpu, frame);
}

// Chooses the surface by r4: 0 for the floor, otherwise the ceiling. The contact bits and the
// normal must be switched together, or the item would line up with a surface it is not touching.
// f1 and f2 pass straight through to align.
void it_8027BBF4(Cpu& cpu) {
  const u32 ip = r3_item(cpu);
  const bool ceiling = cpu.regs.gpr[4] != 0;
  align<at::it_8027BBF4>(cpu, {184, 176, 136, 128, 24, 36}, ceiling ? kCeiling : kFloor,
                         ip + (ceiling ? kCeilingNormal : kFloorNormal));
}

// The same step for a normal supplied by the caller through r4. Contact with the floor is still
// required.
void it_8027C0F0(Cpu& cpu) { align<at::it_8027C0F0>(cpu, {192, 184, 144, 136, 48, 60}, kFloor, cpu.regs.gpr[4]); }

// A fixed-surface entry to it_8027BBF4: 0 for the floor and 1 for the ceiling. f1 stays as the
// caller set it, and f2 is only rounded to single.
template <u32 Surface>
void align_on(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  cpu.regs.fpr[2].ps0 = ppc::frsp(cpu.regs.fpr[2].ps0);
  call_from<kBody, at::it_8027BBF4>(cpu, {cpu.regs.gpr[3], Surface});
}

// ---- Bounces, release and defeat ----

void it_8027C794(Cpu& cpu) { return_word(cpu, 0); }

// Only the low four bits of the collision result are considered; other bits on their own do not
// count as contact.
bool stage_contact(Cpu& cpu, u32 gobj) { return (call_from<kBody, at::it_8026DAA8>(cpu, {gobj}) & 0xF) != 0; }

// Handles a flying enemy that meets the stage. Each contact plays a voice, relaunches the item and
// counts one bounce; past the limit it tries a trophy drop and returns 1. Without contact it
// returns 0 and changes nothing after the check.
void it_8027C79C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  if (!stage_contact(cpu, gobj)) {
    return_word(cpu, 0);
    return;
  }
  const u32 ip = item_of(cpu, gobj);
  call_from<kBody, at::it_8027C9D8>(cpu, {ip});
  call_from<kBody, at::it_8027B964>(cpu, {gobj, 1});
  rt::write32(cpu, ip + en::bounces, rt::read32(cpu, ip + en::bounces) + 1);
  const i32 n = i32(rt::read32(cpu, ip + en::bounces));
  // The count is raised before this test and must exceed the limit: with a limit of 2, the first
  // two contacts return 0 and the third returns 1.
  if (n > i32(rt::read32(cpu, enemy_data(cpu) + kEnemyBounces))) {
    call_from<kBody, at::it_8027CC88>(cpu, {gobj});
    return_word(cpu, 1);
    return;
  }
  return_word(cpu, 0);
}

// The variant without bounces: the first contact already tries the trophy drop. An optional
// callback in r4 then decides whether the enemy is finished, and the generator slot is released
// only if it is.
void it_8027C824(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 callback = cpu.regs.gpr[4];
  if (!stage_contact(cpu, gobj)) {
    return_word(cpu, 0);
    return;
  }
  call_from<kBody, at::it_8027CC88>(cpu, {gobj});
  if (callback == 0) {
    call_from<kBody, at::it_8027CE44, 0>(cpu, {gobj});
    return_word(cpu, 1);
    return;
  }
  set_args(cpu, {gobj});
  call_pointer_from<kBody>(cpu, callback);
  const u32 result = cpu.regs.gpr[3];
  // The callback's 0 is still in r3 and serves as this function's result. The generator slot stays
  // taken in that case.
  if (result == 0) return;
  call_from<kBody, at::it_8027CE44, 1>(cpu, {gobj});
  return_word(cpu, result);
}

template <u32 Target>
void forward_gobj(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<kBody, Target>(cpu, {cpu.regs.gpr[3]});
}

// Plays one of four voices, never the same one twice running. It expects the item itself in r3,
// not its GObj, which is why it_8027C79C passes ip.
void it_8027C9D8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 ip = cpu.regs.gpr[3];
  const u32 table = cpu.regs.gpr[1] + 0xC;
  for (u32 k = 0; k < 4; ++k) rt::write32(cpu, table + 4 * k, 305 + k);
  // Draws again until the id differs from the last one. Since the four ids are distinct, at least
  // three are acceptable on each draw, so the loop ends sooner or later.
  u32 id = rt::read32(cpu, table + 4 * call_from<kBody, at::TUL_Randi, 0>(cpu, {4}));
  while (id == rt::read32(cpu, ip + en::last_voice)) id = rt::read32(cpu, table + 4 * call_from<kBody, at::TUL_Randi, 1>(cpu, {4}));
  rt::write32(cpu, ip + en::last_voice, id);
  call_from<kBody, at::Item_8026AE84>(cpu, {ip, rt::read32(cpu, ip + en::last_voice), 0x7F, 0x40});
}

void it_8027CA7C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fighter = cpu.regs.gpr[3];
  // The motion id is fetched twice, and both calls are made before the test, so the second is not
  // skipped when the first already matches.
  const i32 first = i32(call_from<kBody, at::ftLib_GetMotionId, 0>(cpu, {fighter}));
  const i32 second = i32(call_from<kBody, at::ftLib_GetMotionId, 1>(cpu, {fighter}));
  return_word(cpu, first == 334 || second == 333 ? 1 : 0);
}

// Stops the item and detaches it from its owner. Only x and y of the velocity are cleared; z keeps
// its value.
void it_8027CAD8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 ip = item_of(cpu, gobj);
  rt::write32(cpu, ip + it::vel + 4, 0);
  rt::write32(cpu, ip + it::vel, 0);
  call_from<kBody, at::it_8027542C>(cpu, {gobj});
  call_from<kBody, at::it_80275444>(cpu, {gobj});
  call_from<kBody, at::it_80274740>(cpu, {gobj});
  // The owner is cleared after the three calls above, which still find it set, and before
  // it_80275270, which does not.
  rt::write32(cpu, ip + it::owner, 0);
  call_from<kBody, at::it_80275270>(cpu, {gobj});
}

// Copies the owner's facing into the item. It needs a live owner, so it has to run before that
// field is cleared.
void face_owner(Cpu& cpu, u32 ip) {
  call_from<kBody, at::ftLib_GetFacingDir>(cpu, {rt::read32(cpu, ip + it::owner)});
  store_f32(cpu, ip + it::facing, ppc::frsp(cpu.regs.fpr[1].ps0));
}

// The release that also hands the owner to it_8026C220. The callees differ in what they take:
// it_802762BC gets the item, the others the GObj.
void it_8027CB3C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 ip = item_of(cpu, gobj);
  call_from<kBody, at::it_8026C220>(cpu, {gobj, rt::read32(cpu, ip + it::owner)});
  face_owner(cpu, ip);
  call_from<kBody, at::it_80275414>(cpu, {gobj});
  call_from<kBody, at::it_80275474>(cpu, {gobj});
  call_from<kBody, at::it_802762BC>(cpu, {ip});
  call_from<kBody, at::it_8026B3A8>(cpu, {gobj});
}

// A shorter release: the facing is still taken from the owner, but the owner is not passed on, and
// it_802754D4 stands in for the two calls used above.
void it_8027CBA4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 ip = item_of(cpu, gobj);
  face_owner(cpu, ip);
  call_from<kBody, at::it_802762BC>(cpu, {ip});
  call_from<kBody, at::it_802754D4>(cpu, {gobj});
  call_from<kBody, at::it_8026B3A8>(cpu, {gobj});
}

// Reports the item's kind together with the fighter slot recorded in the item, so the slot must
// still be in place when this runs.
void it_8027CE18(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 ip = r3_item(cpu);
  call_from<kBody, at::pl_8004049C>(cpu, {rt::read32(cpu, ip + it::fighter_slot), rt::read32(cpu, ip + it::kind)});
}

// ---- Trophy drop ----

// Block-dispatched in the guest: r29 the enemy, r30 the trophy id and then
// the trophy's item, r31 the result, in the guest's own frame.
// it_8027CC88's blocks: r29 the enemy's GObj, r30 the trophy id and then
// the trophy's item, r31 the result; the id list at r1 + 28, the trophy's
// position at r1 + 68, the conversion double at r1 + 160.
namespace trophy_drop_blocks {
constexpr u32 kEntry = 0x8027CC88;  // prologue, the single-player test
constexpr u32 kModeTest = 0x8027CCAC;
constexpr u32 kChance = 0x8027CCB4;
constexpr u32 kChanceTest = 0x8027CCCC;
constexpr u32 kCounter = 0x8027CCD4;
constexpr u32 kCounterTest = 0x8027CCD8;
constexpr u32 kStageTrophy = 0x8027CCE0;
constexpr u32 kStageTrophyTest = 0x8027CCE4;
constexpr u32 kSameTrophies = 0x8027CCF0;
constexpr u32 kSameKind = 0x8027CD04;
constexpr u32 kTotalTest = 0x8027CD24;
constexpr u32 kPick = 0x8027CD2C;
constexpr u32 kPicked = 0x8027CD30;
constexpr u32 kPlace = 0x8027CD3C;
constexpr u32 kCreate = 0x8027CD48;
constexpr u32 kCreatedTest = 0x8027CD5C;
constexpr u32 kDraw = 0x8027CD64;
constexpr u32 kLaunch = 0x8027CD6C;
constexpr u32 kDropped = 0x8027CDA8;
constexpr u32 kCount = 0x8027CDAC;
constexpr u32 kPauseTest = 0x8027CDB0;
constexpr u32 kReset = 0x8027CDE0;
constexpr u32 kResetDone = 0x8027CDE8;
constexpr u32 kRaise = 0x8027CDEC;
constexpr u32 kRaiseStore = 0x8027CDF0;
constexpr u32 kExit = 0x8027CDF8;
constexpr u32 kFrame = 184;
// The trophy ids are words, so a list of ten takes 40 bytes and ends at 68, where the position
// begins.
constexpr u32 kList = 28;
constexpr u32 kPosition = 68;
constexpr u32 kSlot = 160;
constexpr u32 kListCapacity = 10;
constexpr u32 kTrophyClass = 99, kKindClass = 2;
}  // namespace trophy_drop_blocks

// Decides whether a defeated enemy leaves a trophy, and creates and launches it. It must be
// single-player mode, a random draw must come up 0, and the pause after an earlier drop must be
// over. Returns the trophy's GObj, or 0 when none was made.
void it_8027CC88(Cpu& cpu) {
  namespace b = trophy_drop_blocks;
  constexpr u32 self = at::it_8027CC88;
  rt::Regs& r = cpu.regs;
  SavedFrame frame{};
  u32 pc = b::kEntry;
  for (;;) {
    switch (pc) {
      case b::kEntry:
        frame = enter_frame_saving_each(cpu, b::kFrame, 29);
        r.gpr[31] = 0;
        r.gpr[29] = r.gpr[3];
        call_guest_at_bl<self, at::gm_IsCurrently1PMode>(cpu);
        pc = b::kModeTest;
        break;
      case b::kModeTest:
        ppc::cmpw(r, 0, r.gpr[3], 0);
        pc = r.gpr[3] == 0 ? b::kExit : b::kChance;
        break;
      case b::kChance:
        r.gpr[3] = enemy_data(cpu);
        set_fpr(r, 0, f32_at(cpu, r.gpr[3] + kEnemyDropChance));
        // The chance is truncated to an integer and taken from the low word of the stored double.
        // A value of 5.9 therefore draws from 0 to 4, a one in five chance.
        r.fpr[0].ps0 = ppc::fctiwz(r.fpr[0].ps0);
        store_f64(cpu, r.gpr[1] + b::kSlot, r.fpr[0].ps0);
        r.gpr[3] = rt::read32(cpu, r.gpr[1] + b::kSlot + 4);
        call_guest_at_bl<self, at::TUL_Randi, 0>(cpu);
        pc = b::kChanceTest;
        break;
      case b::kChanceTest:
        ppc::cmpw(r, 0, r.gpr[3], 0);
        // A lost draw leaves before the pause counter is looked at, so the pause is measured in
        // won draws, not in defeated enemies.
        pc = r.gpr[3] != 0 ? b::kExit : b::kCounter;
        break;
      case b::kCounter:
        call_guest_at_bl<self, at::grLib_801C9E40, 0>(cpu);
        pc = b::kCounterTest;
        break;
      case b::kCounterTest:
        ppc::cmpw(r, 0, r.gpr[3], 0);
        // A nonzero counter means a trophy dropped recently: this won draw only advances the
        // pause.
        pc = r.gpr[3] != 0 ? b::kCount : b::kStageTrophy;
        break;
      case b::kStageTrophy:
        call_guest_at_bl<self, at::Ground_801C5840>(cpu);
        pc = b::kStageTrophyTest;
        break;
      case b::kStageTrophyTest:
        r.gpr[30] = r.gpr[3];
        ppc::cmpw(r, 0, r.gpr[30], -1);
        // -1 means the stage offers no trophy. The function ends with 0 and the pause counter
        // stays as it is.
        pc = r.gpr[30] == 0xFFFFFFFF ? b::kExit : b::kSameTrophies;
        break;
      case b::kSameTrophies:
        set_args(cpu, {r.gpr[30], r.gpr[1] + b::kList, b::kListCapacity, b::kTrophyClass});
        call_guest_at_bl<self, at::tyDisplay_8031C354, 0>(cpu);
        pc = b::kSameKind;
        break;
      case b::kSameKind:
        // r31 holds the first search's count for now. It is overwritten with the created trophy
        // before the exit, so the count is never returned.
        r.gpr[31] = r.gpr[3];
        r.gpr[0] = r.gpr[31] << 2;
        set_args(cpu, {r.gpr[30], r.gpr[1] + b::kList + r.gpr[0], b::kListCapacity, b::kKindClass});
        call_guest_at_bl<self, at::tyDisplay_8031C354, 1>(cpu);
        pc = b::kTotalTest;
        break;
      case b::kTotalTest:
        // The sum of both counts stays in r3, where it is already the argument of the draw in the
        // next block. With no candidates the stage's own trophy id in r30 is used unchanged.
        r.gpr[3] += r.gpr[31];
        ppc::record(r, r.gpr[3]);
        pc = r.gpr[3] == 0 ? b::kPlace : b::kPick;
        break;
      case b::kPick:
        call_guest_at_bl<self, at::TUL_Randi, 1>(cpu);
        pc = b::kPicked;
        break;
      case b::kPicked:
        r.gpr[0] = r.gpr[3] << 2;
        r.gpr[3] = r.gpr[1] + b::kList;
        r.gpr[30] = rt::read32(cpu, r.gpr[3] + r.gpr[0]);
        pc = b::kPlace;
        break;
      case b::kPlace:
        set_args(cpu, {r.gpr[29], r.gpr[1] + b::kPosition});
        call_guest_at_bl<self, at::it_8026BB88>(cpu);
        pc = b::kCreate;
        break;
      case b::kCreate:
        set_args(cpu, {0, r.gpr[1] + b::kPosition, r.gpr[30], 0});
        call_guest_at_bl<self, at::it_802F2094>(cpu);
        pc = b::kCreatedTest;
        break;
      case b::kCreatedTest:
        r.gpr[31] = r.gpr[3];
        ppc::record(r, r.gpr[31]);
        // If creation fails, the function returns 0 without starting the pause, so the next won
        // draw may try again.
        pc = r.gpr[31] == 0 ? b::kExit : b::kDraw;
        break;
      case b::kDraw:
        // r30 changes its meaning here, from the trophy id to the trophy's item; the id has
        // already been used.
        r.gpr[30] = rt::read32(cpu, r.gpr[31] + tul_gobj::user_data);
        call_guest_at_bl<self, at::TUL_Randf>(cpu);
        pc = b::kLaunch;
        break;
      case b::kLaunch:
        set_fpr(r, 0, sda2(cpu, kTrophyCentre));
        r.gpr[3] = rt::read32(cpu, sda_address(cpu, at::it_804D6D28));
        set_fpr(r, 2, sda2(cpu, kTrophySpread));
        // The sideways speed is the draw less the centre, times the spread, times a value from the
        // it_804D6D28 data. A draw below the centre flips its sign. The upward speed comes from
        // the trophy's own attributes.
        set_fpr(r, 0, ppc::fsubs(r.fpr[1].ps0, r.fpr[0].ps0));
        set_fpr(r, 1, f32_at(cpu, r.gpr[3] + 0x54));
        set_fpr(r, 0, ppc::fmuls(r.fpr[2].ps0, r.fpr[0].ps0));
        set_fpr(r, 0, ppc::fmuls(r.fpr[1].ps0, r.fpr[0].ps0));
        store_f32(cpu, r.gpr[30] + it::vel, r.fpr[0].ps0);
        r.gpr[3] = rt::read32(cpu, r.gpr[30] + it::attrs);
        set_fpr(r, 0, f32_at(cpu, r.gpr[3] + 0x18));
        store_f32(cpu, r.gpr[30] + it::vel + 4, r.fpr[0].ps0);
        set_fpr(r, 0, sda2(cpu, kUpZ));
        store_f32(cpu, r.gpr[30] + it::vel + 8, r.fpr[0].ps0);
        // Setting the counter to 1 starts the pause; while it is nonzero, won draws take the
        // counting path.
        r.gpr[3] = 1;
        call_guest_at_bl<self, at::grLib_801C9E50, 0>(cpu);
        pc = b::kDropped;
        break;
      case b::kDropped:
      case b::kResetDone:
        pc = b::kExit;
        break;
      case b::kCount:
        call_guest_at_bl<self, at::grLib_801C9E40, 1>(cpu);
        pc = b::kPauseTest;
        break;
      case b::kPauseTest: {
        set_fpr(r, 1, int_to_float(cpu, r.gpr[1] + b::kSlot, r.gpr[3]));
        r.gpr[0] = r.gpr[3] ^ 0x80000000u;
        r.gpr[3] = enemy_data(cpu);
        set_fpr(r, 0, f32_at(cpu, r.gpr[3] + kEnemyDropPause));
        // With a pause of 3, a drop sets the counter to 1, two won draws raise it to 2 and 3, the
        // next finds 3 and resets it to 0, and the one after that can drop again.
        pc = fcmp_greater_or_equal(r, r.fpr[1].ps0, r.fpr[0].ps0) ? b::kReset : b::kRaise;
        break;
      }
      case b::kReset:
        r.gpr[3] = 0;
        call_guest_at_bl<self, at::grLib_801C9E50, 1>(cpu);
        pc = b::kResetDone;
        break;
      case b::kRaise:
        call_guest_at_bl<self, at::grLib_801C9E40, 2>(cpu);
        pc = b::kRaiseStore;
        break;
      case b::kRaiseStore:
        r.gpr[3] += 1;
        call_guest_at_bl<self, at::grLib_801C9E50, 2>(cpu);
        pc = b::kExit;
        break;
      case b::kExit:
        // r31 is still 0 on the paths that made no trophy, including the counting ones.
        r.gpr[3] = r.gpr[31];
        leave_saved_frame(cpu, frame);
        return;
      default:
        no_block("it_8027CC88", pc);
    }
  }
}

namespace rk = rt::return_kind;

// Maps each guest address to its host function and to the register that carries the result. The
// kind must agree with the function, for example f1 for it_8027CBFC. A new entry has to go in at
// its place by address.
constexpr Port kPorts[] = {
    {at::it_8027B5B0, it_8027B5B0, rk::r3},
    {at::it_8027B730, it_8027B730, rk::none},
    {at::it_8027B798, it_8027B798, rk::r3},
    {at::it_8027B964, it_8027B964, rk::none},
    {at::it_8027BA54, it_8027BA54, rk::r3},
    {at::it_8027BB1C, it_8027BB1C, rk::none},
    {at::it_8027BBF4, it_8027BBF4, rk::none},
    {at::it_8027C0A8, align_on<0>, rk::none},
    {at::it_8027C0CC, align_on<1>, rk::none},
    {at::it_8027C0F0, it_8027C0F0, rk::none},
    {at::it_8027C56C, it_8027C56C, rk::none},
    {at::it_8027C794, it_8027C794, rk::r3},
    {at::it_8027C79C, it_8027C79C, rk::r3},
    {at::it_8027C824, it_8027C824, rk::r3},
    {at::it_2725_Logic9_Destroyed, forward_gobj<at::grYelkGenerator_801CAC14>, rk::none},
    {at::it_8027C8D0, it_8027C8D0, rk::none},
    {at::it_8027C9D8, it_8027C9D8, rk::none},
    {at::it_8027CA7C, it_8027CA7C, rk::r3},
    {at::it_8027CAD8, it_8027CAD8, rk::none},
    {at::it_8027CB3C, it_8027CB3C, rk::none},
    {at::it_8027CBA4, it_8027CBA4, rk::none},
    {at::it_8027CBFC, it_8027CBFC, rk::f1},
    {at::it_8027CC88, it_8027CC88, rk::r3},
    {at::it_8027CE18, it_8027CE18, rk::none},
    {at::it_8027CE44, walking_enemy::release_generator_slot, rk::none},
    {at::it_8027CE64, it_8027CE64, rk::none},
};
// Checked at compile time, so an entry out of address order stops the build instead of failing at
// run time.
static_assert(game::ascending(kPorts));

}  // namespace

// The unit's only entry point from outside; the functions above have internal linkage and are
// reached through the table.
void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_ityelk
