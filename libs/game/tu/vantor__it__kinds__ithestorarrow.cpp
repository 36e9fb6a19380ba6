// The arrow a bow fires: created hanging from the fighter, drawn back with
// the bow, fired with a speed and damage that follow the charge, trailed by
// two after-image joints in flight, stuck into stage lines and shields, and
// turned round or ended by the hits it meets.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/byte_bit_fields.h"
#include "game/shared/call_blocks.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/guest_stops.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_kind_steps.h"
#include "game/shared/item_owner_words.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/item_spawn_desc_fill.h"
#include "game/shared/word_copy.h"
#include "ppc/fp_arith.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_it_kinds_ithestorarrow {
namespace {

namespace at {
// Guest addresses, used as call targets and as keys in kPorts. In the two functions that run block
// by block they also make up the return points on which the next block is chosen, so they must
// match the guest exactly.
constexpr u32 atan2f = 0x80022C30;
constexpr u32 mpColl_80043558 = 0x80043558;
constexpr u32 mpLineGetNormal = 0x80054DFC;
constexpr u32 mpLib_80054ED8 = 0x80054ED8;
constexpr u32 mpGetSpeed = 0x800567C0;
constexpr u32 efSync_Spawn = 0x8005FDDC;
constexpr u32 ftLib_GetFacingDir = 0x800865C0;
constexpr u32 ftLib_GetPartJObj = 0x80086630;
constexpr u32 ftLib_GetModelScale = 0x800869D4;
constexpr u32 ftLib_IsShielding = 0x80086A18;
constexpr u32 ftCo_80094098 = 0x80094098;
constexpr u32 TUL_JObjSetMtxDirty = 0x800C6AFC;
constexpr u32 ftHt_SpecialN_UnsetArrow = 0x800ECC0C;
constexpr u32 ftHt_SpecialN_IsActiveAnd2071b6 = 0x800ECCCC;
constexpr u32 ftPv_SpecialNHt800FB418 = 0x800FB418;
constexpr u32 ftPv_SpecialNHt800FB470 = 0x800FB470;
constexpr u32 db_80225DD8 = 0x80225DD8;
constexpr u32 Item_80268B18 = 0x80268B18;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 Item_8026A8EC = 0x8026A8EC;
constexpr u32 Item_8026AB54 = 0x8026AB54;
constexpr u32 Item_8026AE84 = 0x8026AE84;
constexpr u32 it_8026B3A8 = 0x8026B3A8;
constexpr u32 it_8026BB44 = 0x8026BB44;
constexpr u32 it_8026EA20 = 0x8026EA20;
constexpr u32 it_8026EECC = 0x8026EECC;
constexpr u32 it_80272460 = 0x80272460;
constexpr u32 it_80272A18 = 0x80272A18;
constexpr u32 it_80272D40 = 0x80272D40;
constexpr u32 it_8027429C = 0x8027429C;
constexpr u32 it_80273130 = 0x80273130;
constexpr u32 it_80275158 = 0x80275158;
constexpr u32 it_802756D0 = 0x802756D0;
constexpr u32 it_802787B4 = 0x802787B4;
constexpr u32 it_802A7D8C = 0x802A7D8C;
constexpr u32 it_802A7E40 = 0x802A7E40;
constexpr u32 itHestorArrow_802A81C4 = 0x802A81C4;
constexpr u32 it_802A8330 = 0x802A8330;
constexpr u32 it_802A8398 = 0x802A8398;
constexpr u32 it_802A83E0 = 0x802A83E0;
constexpr u32 itHestorArrow_802A850C = 0x802A850C;
constexpr u32 itHestorArrow_Logic98_Destroyed = 0x802A8984;
constexpr u32 it_802A8A7C = 0x802A8A7C;
constexpr u32 itHestorArrow_Logic98_PickedUp = 0x802A8AF8;
constexpr u32 itHestorarrow_UnkMotion0_Anim = 0x802A8B20;
constexpr u32 itHestorarrow_UnkMotion0_Phys = 0x802A8C70;
constexpr u32 itHestorarrow_UnkMotion0_Coll = 0x802A8C74;
constexpr u32 it_802A8C7C = 0x802A8C7C;
constexpr u32 itHestorarrow_UnkMotion1_Anim = 0x802A8CC8;
constexpr u32 itHestorarrow_UnkMotion1_Phys = 0x802A90F0;
constexpr u32 itHestorarrow_UnkMotion1_Coll = 0x802A9138;
constexpr u32 itHestorarrow_UnkMotion2_Anim = 0x802A934C;
constexpr u32 itHestorarrow_UnkMotion2_Phys = 0x802A93B4;
constexpr u32 itHestorarrow_UnkMotion2_Coll = 0x802A943C;
constexpr u32 itHestorarrow_UnkMotion3_Anim = 0x802A9444;
constexpr u32 itHestorarrow_UnkMotion3_Phys = 0x802A944C;
constexpr u32 itHestorarrow_UnkMotion3_Coll = 0x802A9450;
constexpr u32 it_802A9458 = 0x802A9458;
constexpr u32 itHestorarrow_UnkMotion4_Anim = 0x802A96E4;
constexpr u32 itHestorarrow_UnkMotion4_Phys = 0x802A98E4;
constexpr u32 itHestorarrow_UnkMotion4_Coll = 0x802A98E8;
constexpr u32 itHestorArrow_Logic98_DmgDealt = 0x802A9A80;
constexpr u32 itHestorArrow_Logic98_HitShield = 0x802A9B08;
constexpr u32 itHestorArrow_Logic98_Clanked = 0x802A9CE0;
constexpr u32 itHestorArrow_Logic98_Reflected = 0x802A9D4C;
constexpr u32 itHestorArrow_Logic98_EvtUnk = 0x802AA034;
constexpr u32 __cvt_fp2unsigned = 0x803228C0;
constexpr u32 cosf = 0x80326240;
constexpr u32 sinf = 0x803263D4;
constexpr u32 TUL_JObjDispAll = 0x803709DC;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_JObjRemoveAll = 0x80371590;
constexpr u32 TUL_MtxGetRotation = 0x80379C24;
constexpr u32 TUL_Randf = 0x80380528;
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 TUL_GObj_80390EB8 = 0x80390EB8;
}  // namespace at

namespace it = item;

// The arrow's attribute block (kind data +4).
namespace attr {
constexpr u32 flight_life = 0x00;  // f32 frames
// The two ends of a straight line over the charge, as for the damage below: with 2 and 6, half a
// charge gives 4.
constexpr u32 speed_min = 0x04;
constexpr u32 speed_max = 0x08;
constexpr u32 damage_min = 0x0C;
constexpr u32 damage_max = 0x10;
// Multiplies only the x velocity, when the arrow deals damage.
constexpr u32 hit_speed_factor = 0x14;
// Frames for an arrow stuck in a line or a shield. The release also adds it to flight_life for its
// first countdown.
constexpr u32 stuck_life = 0x18;
// Taken by magnitude in flight, so its sign does not matter.
constexpr u32 gravity = 0x1C;
// Radians; limits the flight angle to the same amount up and down.
constexpr u32 max_angle = 0x20;
constexpr u32 trail_a_desc = 0x24;  // joint descriptors, 0 for none
constexpr u32 trail_b_desc = 0x28;
}  // namespace attr

// The arrow's variables.
namespace var {
constexpr u32 trail_a_shown = 0xDAC;  // the item's script words, used as flags
constexpr u32 trail_b_shown = 0xDB0;
// Set to 1 once the hitbox has its damage, so that the flight does it a single time; creation
// clears it.
constexpr u32 damage_set = 0xDB4;
constexpr u32 script_var3 = 0xDB8;
constexpr u32 held_part = 0xDC4;
constexpr u32 flag_bits = 0xDCA;  // byte of the flag word holding 0x800
constexpr u32 expiry_bits = 0xDCF;
constexpr u32 prev_pos = 0xDEC;      // Vec3
// Four entries of 12 bytes end at 0xE28, where the rotations start, and their four of 16 end at
// 0xE68, the launch angle. There is no room for a fifth entry in either array.
constexpr u32 trail_pos = 0xDF8;     // 4 x Vec3, entry 0 newest
constexpr u32 trail_rot = 0xE28;     // 4 x 16 bytes
constexpr u32 launch_angle = 0xE68;  // f32 radians
// Keeps falling below 0 while the arrow is stuck. Its readers compare it unsigned, so -1 becomes a
// huge count and means no wobble.
constexpr u32 wobble_count = 0xE70;  // s32
// 0 while the arrow is on the bow. The release sets it to 1, after which Destroyed no longer tells
// the fighter that its arrow is gone.
constexpr u32 released = 0xE74;
constexpr u32 damage = 0xE78;
constexpr u32 speed = 0xE7C;          // f32
constexpr u32 charge = 0xE80;         // f32
constexpr u32 flight_frames = 0xE84;  // s32
constexpr u32 trail_a = 0xE88;        // TUL_JObj, 0 for none
constexpr u32 trail_b = 0xE8C;
constexpr u32 owner_scale = 0xE94;  // f32
constexpr u32 shield_fighter = 0xE98;
constexpr u32 shield_center = 0xE9C;  // Vec3
constexpr u32 shield_radius = 0xEA8;  // f32
constexpr u32 shield_angle = 0xEAC;   // f32 radians
// The fighter given at creation, kept apart from the item's own owner word. Release and Destroyed
// act for the fighter only while the two agree, and 0 means that the fighter has let go.
constexpr u32 arrow_owner = 0xEB4;
constexpr u32 hit_line = 0xEB8;  // s32, -1 for none
constexpr u32 line_angle = 0xEBC;
// The line's normal angle one frame earlier; the difference to line_angle is how far the line has
// turned.
constexpr u32 prev_line_angle = 0xEC0;
// Counts the frames after the stuck life has run out, during which the item still exists.
constexpr u32 expired_frames = 0xEC4;  // s32
}  // namespace var

constexpr u32 kTrailPosSize = 12, kTrailRotSize = 16, kTrailEntries = 4;
constexpr u32 kHitbox0 = it::hitboxes;
constexpr u32 kHitShieldGObj = it::last_hit_fighter;

// Kinds of the arrow: Hestor's two, and the copying fighter's two.
constexpr i32 kHestorPlain = 64, kHestorLit = 65, kCopyPlain = 140, kCopyLit = 141;
constexpr u32 kPlainStickSound = 160082, kLitStickSound = 70082, kSoundVolume = 127, kSoundPan = 64;
constexpr u32 kLitStickEffect = 1096, kExpiryEffect = 1057;
// The count is raised before it is compared, so the item ends on the 301st frame after its life
// ran out.
constexpr u32 kExpiredFramesMax = 301;
// Counts 0 to 6 wobble; the span and offset tables are read only for these.
constexpr u32 kWobbleCases = 7;

// Guest data of the wobble: spans and offsets in degrees, by count.
constexpr u32 kWobbleSpans = 0x803F6AA4, kWobbleOffsets = 0x803F6A84;
// The single constants: the trail's drop in depth (0x3CA3D70A), degrees to
// radians (0x3C8EFA35), the lit arrow's effect offset in depth.
constexpr f64 kTrailDepthDrop = 0.019999999552965164, kDegrees = 0.01745329238474369, kEffectDepth = 5.0;
constexpr f64 kPi = 3.141592653589793;

// The game data the two block-dispatched functions read through r2: the
// trail's drop in depth, the release's velocity z, degrees to radians, the
// factor of the release's turn about y (f64).
constexpr u32 kTrailDropData = 0x804DCE20, kReleaseZData = 0x804DCE24, kDegreesData = 0x804DCE28;
constexpr u32 kTurnFactorData = 0x804DCE30;
// The wobble switch's table of continuations, by count, and the table base
// the guest keeps in r29.
constexpr u32 kWobbleSwitch = 0x803F6AEC, kWobbleTables = 0x803F6A28;

// The unit's copy of the joint header's assert texts.
constexpr JointHeaderTexts kJointTexts{0x804D53B0, 0x804D53B8, 0x803F6AC4};
// Texts for the asserts of the joint steps, passed as guest addresses together with the line
// numbers below. The second assert of a step uses the line after the first, for example 760 for
// the joint and 761 for the vector.
constexpr u32 kRecordText = 0x804D53C0, kTranslateText = 0x803F6A78, kScaleText = 0x803F6A38;
constexpr u32 kSetScaleLine = 760, kGetScaleLine = 823, kSetTranslateLine = 916;

// Signed, to compare with the i32 kind constants.
i32 kind_of(Cpu& cpu, u32 ip) { return i32(word(cpu, ip + it::kind)); }
bool copy_kind(i32 kind) { return kind == kCopyPlain || kind == kCopyLit; }
bool hestor_kind(i32 kind) { return kind == kHestorPlain || kind == kHestorLit; }

// ---- Joint steps of the unit's header copy ----
// Caller, K: the site of the marking call; AssertK: the first of the step's
// two assert sites.

template <u32 K, u32 AssertK>
void set_scale(Cpu& cpu, u32 joint, u32 vector) {
  // The vector is a guest address, so callers build it in their guest stack frame or point at an
  // Item field.
  set_joint_vector3<kBody, K, AssertK>(cpu, kJointTexts, joint, tul_jobj::scale, vector, kSetScaleLine,
                                       kSetScaleLine + 1, kScaleText);
}
template <u32 AssertK>
void get_scale(Cpu& cpu, u32 joint, u32 vector) {
  get_joint_vector3<kBody, AssertK>(cpu, kJointTexts, joint, tul_jobj::scale, vector, kGetScaleLine, kGetScaleLine + 1,
                                    kScaleText);
}
template <u32 K, u32 AssertK>
void set_translate(Cpu& cpu, u32 joint, u32 vector) {
  set_joint_vector3<kBody, K, AssertK>(cpu, kJointTexts, joint, tul_jobj::translate, vector, kSetTranslateLine,
                                       kSetTranslateLine + 1, kTranslateText);
}
template <u32 K, u32 AssertK>
void set_rotation_z(Cpu& cpu, u32 joint, f64 angle) {
  jobj_set_rotation_z<kBody, K, AssertK>(cpu, kJointTexts, joint, angle);
}

// The uniform scale of the fighter that made the arrow, from a vector the
// function builds in its frame (z, y, x stored).
template <u32 K, u32 AssertK>
void apply_owner_scale(Cpu& cpu, u32 ip, u32 joint, u32 vector) {
  // Copied as a raw word, so the three components have exactly the bits that creation stored, with
  // no float conversion between.
  const u32 s = word(cpu, ip + var::owner_scale);
  for (const u32 off : {8u, 4u, 0u}) set_word(cpu, vector + off, s);
  set_scale<K, AssertK>(cpu, joint, vector);
}

// ---- Trail ----

u32 trail_pos(u32 ip, u32 k) { return ip + var::trail_pos + kTrailPosSize * k; }
// k runs from 0 to kTrailEntries - 1; entry 3 is the last before the launch angle.
u32 trail_rot(u32 ip, u32 k) { return ip + var::trail_rot + kTrailRotSize * k; }

// The newest trail entry: the position before the move, a little behind in
// depth, with the rotation the caller has read.
void set_newest_trail_entry(Cpu& cpu, u32 ip, u32 k, u32 rotation) {
  copy_words(cpu, trail_pos(ip, k), ip + var::prev_pos, 12);
  const u32 z = trail_pos(ip, k) + 8;
  // Lowers the depth of the copy only: a previous position with z 0 gives an entry at about -0.02,
  // while prev_pos keeps its 0.
  store_f32(cpu, z, ppc::fsubs(f32_at(cpu, z), kTrailDepthDrop));
  copy_words(cpu, trail_rot(ip, k), rotation, 16);
}

// Both trail joints removed and forgotten; nothing for an arrow that is gone.
void release_trail(Cpu& cpu, u32 gobj) {
  if (gobj == 0) return;
  const u32 ip = gobj_user_data(cpu, gobj);
  if (ip == 0) return;
  // The word is cleared after the removal, so a second call finds 0 and does nothing. That matters
  // because several paths release the trail and Destroyed does so again at the end.
  if (word(cpu, ip + var::trail_a) != 0) {
    call_from<kBody, at::TUL_JObjRemoveAll, 0>(cpu, {word(cpu, ip + var::trail_a)});
    set_word(cpu, ip + var::trail_a, 0);
  }
  if (word(cpu, ip + var::trail_b) != 0) {
    call_from<kBody, at::TUL_JObjRemoveAll, 1>(cpu, {word(cpu, ip + var::trail_b)});
    set_word(cpu, ip + var::trail_b, 0);
  }
}

// Draws the arrow's extra joints before handing the same GObj and pass on to it_8026EECC. Each
// trail joint needs both a joint word other than 0 and a shown flag of exactly 1, so a joint that
// is loaded but not yet due stays undrawn.
void it_802A7D8C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], pass = cpu.regs.gpr[4], ip = gobj_user_data(cpu, gobj);
  if (word(cpu, ip + var::trail_a) != 0 && word(cpu, ip + var::trail_a_shown) == 1) {
    // The pass number is turned into the value that TUL_JObjDispAll takes; each trail joint does
    // this at its own call site.
    const u32 mode = call_from<kBody, at::TUL_GObj_80390EB8, 0>(cpu, {pass});
    call_from<kBody, at::TUL_JObjDispAll, 0>(cpu, {word(cpu, ip + var::trail_a), 0, mode, 0});
  }
  if (word(cpu, ip + var::trail_b) != 0 && word(cpu, ip + var::trail_b_shown) == 1) {
    const u32 mode = call_from<kBody, at::TUL_GObj_80390EB8, 1>(cpu, {pass});
    call_from<kBody, at::TUL_JObjDispAll, 1>(cpu, {word(cpu, ip + var::trail_b), 0, mode, 0});
  }
  // Called whether or not a trail joint was drawn.
  call_from<kBody, at::it_8026EECC>(cpu, {gobj, pass});
}

// Ages the trail by one frame, records the root's present rotation with the position before the
// move, and puts joint a on entry 0 and joint b on entry 1. The caller must have set the root's
// rotation already, or the entry gets the old one.
void it_802A7E40(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), root = gobj_object(cpu, gobj);
  // Scratch space in the guest frame: the 12 bytes of the scale end at 0x20, where the 16 bytes of
  // the rotation begin.
  const u32 scale = cpu.regs.gpr[1] + 0x14, rotation = cpu.regs.gpr[1] + 0x20;
  // From the oldest entry down: 3 takes 2, 2 takes 1, 1 takes 0. Going upwards would copy entry 0
  // into all of them.
  for (u32 k = kTrailEntries - 1; k >= 1; --k) {
    copy_words(cpu, trail_pos(ip, k), trail_pos(ip, k - 1), kTrailPosSize);
    copy_words(cpu, trail_rot(ip, k), trail_rot(ip, k - 1), kTrailRotSize);
  }
  jobj_get_rotation<kBody, 0>(cpu, kJointTexts, root, rotation, kRecordText);
  // Overwrites entry 0, whose old content the loop has just moved to entry 1.
  set_newest_trail_entry(cpu, ip, 0, rotation);
  // After release_trail the word is 0, so the history still moves on but no joint is touched.
  if (const u32 a = word(cpu, ip + var::trail_a); a != 0) {
    set_translate<0, 2>(cpu, a, trail_pos(ip, 0));
    jobj_set_rotation<kBody, 1, 4>(cpu, kJointTexts, word(cpu, ip + var::trail_a), trail_rot(ip, 0), kRecordText);
    get_scale<6>(cpu, root, scale);
    set_scale<2, 8>(cpu, word(cpu, ip + var::trail_a), scale);
  }
  if (const u32 b = word(cpu, ip + var::trail_b); b != 0) {
    // Entry 1 is what entry 0 was one frame ago, so joint b trails joint a by a frame.
    set_translate<3, 10>(cpu, b, trail_pos(ip, 1));
    jobj_set_rotation<kBody, 4, 12>(cpu, kJointTexts, word(cpu, ip + var::trail_b), trail_rot(ip, 1), kRecordText);
    get_scale<14>(cpu, root, scale);
    set_scale<5, 16>(cpu, word(cpu, ip + var::trail_b), scale);
  }
}

namespace wobble_blocks {
// Guest addresses of the switch's blocks. The jump table holds such addresses, so they are
// compared with the words read from it.
constexpr u32 kEntry = 0x802A81C4, kAdd = 0x802A8214, kSubtract = 0x802A8244, kNone = 0x802A8274;
constexpr u32 kEnd = 0x802A8330;  // the first address past the function
// r29 to r31 take the bytes 28 to 39 and f31 the last eight, 40 to 47, which fills the frame.
constexpr u32 kFrame = 48, kSavedR29 = 28, kSavedF31 = 40;
// Added to kWobbleTables they give kWobbleSpans and kWobbleOffsets: 0x803F6A28 + 0x7C is
// 0x803F6AA4.
constexpr u32 kSpans = 0x7C, kOffsets = 0x5C;  // the wobble tables from r29
}  // namespace wobble_blocks

// One frame of the stuck wobble: the switch of the guest's table on the
// count picks the continuation; r29 the tables' base, r30 the root joint,
// r31 the Item, f31 the angle set.
void itHestorArrow_802A81C4(Cpu& cpu) {
  namespace b = wobble_blocks;
  constexpr u32 self = at::itHestorArrow_802A81C4;
  rt::Regs& r = cpu.regs;
  // Taken before the frame is built, since the calls below change the link register and the
  // frame's closing needs the caller's value.
  const u32 entry_lr = r.lr;
  enter_frame(cpu, b::kFrame);
  save_fpr(cpu, 31, b::kSavedF31);
  // r31 goes to offset 36, r30 to 32 and r29 to 28, the layout that SavedFrame is told to restore.
  for (u32 n = 31; n >= 29; --n) save_gpr(cpu, n, b::kSavedR29 + 4 * (n - 29));
  const SavedFrame frame{entry_lr, b::kFrame, 29, b::kSavedR29};
  r.gpr[29] = kWobbleTables;
  r.gpr[31] = gobj_user_data(cpu, r.gpr[3]);
  r.gpr[30] = gobj_object(cpu, r.gpr[3]);
  const u32 count = word(cpu, r.gpr[31] + var::wobble_count);
  // An unsigned test, so a count of 7 or more and a count that has fallen below 0 both skip the
  // table.
  u32 pc = count >= kWobbleCases ? b::kNone : word(cpu, kWobbleSwitch + 4 * count);
  // The two directions draw from separate call sites, because the guest has one call in each block
  // and the return address differs.
  const auto wobble = [&](bool up) {
    if (up)
      call_from<self, at::TUL_Randf, 0>(cpu, {});
    else
      call_from<self, at::TUL_Randf, 1>(cpu, {});
    // Span times the draw plus the offset, in degrees, then turned to radians: a span of 4, an
    // offset of 1 and a draw of 0.5 give 3 degrees, about 0.052.
    const f64 d = ppc::fmuls(sda2_f32(cpu, kDegreesData),
                             ppc::fmadds(f32_at(cpu, r.gpr[29] + b::kSpans + 4 * count), r.fpr[1].ps0,
                                         f32_at(cpu, r.gpr[29] + b::kOffsets + 4 * count)));
    // The launch angle is read and never written here, so each frame wobbles about the same angle
    // and the offsets do not add up.
    const f64 base = f32_at(cpu, r.gpr[31] + var::launch_angle);
    r.fpr[31].ps0 = up ? ppc::fadds(base, d) : ppc::fsubs(base, d);
  };
  switch (pc) {
    case b::kAdd: wobble(true); break;
    case b::kSubtract: wobble(false); break;
    case b::kNone: r.fpr[31].ps0 = f32_at(cpu, r.gpr[31] + var::launch_angle); break;
    default:
      // The table lies in guest memory, so its word may name any address. One inside this function
      // that is none of the blocks above stops the run; one outside is jumped to after the saved
      // registers are back, as if the function had been left.
      if (pc >= b::kEntry && pc < b::kEnd) no_block("itHestorArrow_802A81C4", pc);
      restore_fpr(cpu, 31, b::kSavedF31);
      close_saved_frame(cpu, frame);
      rt::jump_guest(cpu, pc);
      return;
  }
  // All three cases meet here with their angle in f31.
  jobj_set_rotation_z<self, 0, 0>(cpu, kJointTexts, r.gpr[30], r.fpr[31].ps0);
  // Lowered even when there was no wobble, so the count goes on below 0.
  set_word(cpu, r.gpr[31] + var::wobble_count, count - 1);
  restore_fpr(cpu, 31, b::kSavedF31);
  leave_saved_frame(cpu, frame);
}

// The guest's entry to release_trail; the state functions call it by address, Destroyed and others
// use the helper directly.
void it_802A8330(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  release_trail(cpu, cpu.regs.gpr[3]);
}

// Sets where the arrow is (r4) and where it was (r5), the two ends of the segment that the next
// line check runs along. A GObj or Item of 0 is ignored.
void it_802A8398(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3];
  if (gobj == 0) return;
  const u32 ip = gobj_user_data(cpu, gobj);
  if (ip == 0) return;
  copy_words(cpu, ip + it::pos, cpu.regs.gpr[4], 12);
  copy_words(cpu, ip + var::prev_pos, cpu.regs.gpr[5], 12);
}

// Creates the arrow at the start point, hangs it on the given part of the fighter and returns its
// GObj, or 0 if none could be made. All of the arrow's own words that later code tests are put
// into their starting state here.
void it_802A83E0(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 136);
  const rt::Regs& r = cpu.regs;
  // The arguments are copied out at once, since the calls below reuse the same registers.
  const u32 owner = r.gpr[3], start = r.gpr[4], part = r.gpr[5], kind = r.gpr[6];
  const f64 facing = r.fpr[1].ps0;
  const u32 desc = r.gpr[1] + 0x20;
  namespace d = item_spawn_desc;
  // The caller's start point itself loses its depth.
  store_f32(cpu, start + 8, 0.0);
  set_word(cpu, desc + d::kind, kind);
  copy_words(cpu, desc + d::pos, start, 12);
  // The same point goes into the descriptor twice, the second time from its first copy.
  copy_words(cpu, desc + d::x14, desc + d::pos, 12);
  fill_spawn_desc_tail(cpu, desc, facing, 0.0, owner, 0);
  const u32 gobj = call_from<kBody, at::Item_80268B18>(cpu, {desc});
  // Nothing has been attached to the fighter yet, so there is nothing to undo.
  if (gobj == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  // Must be 0 before the first flight frame: a damage_set left at 1 would keep the hitbox from
  // getting the arrow's damage, and shown flags left at 1 would draw the trail too early.
  for (const u32 flag : {var::script_var3, var::damage_set, var::trail_b_shown, var::trail_a_shown})
    set_word(cpu, ip + flag, 0);
  call_with_floats(cpu, at::it_80275158, {gobj}, {f32_at(cpu, attrs + attr::flight_life)});
  // The trail words must be 0 here, because release_trail takes any other value for a joint to
  // remove.
  for (const u32 field : {var::released, var::flight_frames, var::trail_b, var::trail_a}) set_word(cpu, ip + field, 0);
  set_word(cpu, ip + var::arrow_owner, owner);
  call_from<kBody, at::ftLib_GetModelScale>(cpu, {word(cpu, ip + var::arrow_owner)});
  // Kept in the Item, so the arrow can still be scaled after it has let go of the fighter's word.
  store_f32(cpu, ip + var::owner_scale, cpu.regs.fpr[1].ps0);
  // -1 stands for no line; the stuck state ends the arrow if it finds this value.
  set_word(cpu, ip + var::hit_line, u32(-1));
  store_f32(cpu, ip + var::prev_line_angle, 0.0);
  store_f32(cpu, ip + var::line_angle, 0.0);
  // Comes after the arrow's words are set up.
  call_from<kBody, at::Item_8026AB54>(cpu, {gobj, owner, part});
  call_from<kBody, at::db_80225DD8>(cpu, {gobj, owner});
  cpu.regs.gpr[3] = gobj;
}

namespace release_blocks {
// Offsets in the guest frame. r24 to r31 fill 152 to 183, f30 follows at 184 and f31 at 192, up to
// the frame's 200 bytes.
constexpr u32 kFrame = 200, kRotation = 76, kLineFlags = 96, kLineNormal = 104, kHolderVel = 116, kHandRotation = 132;
constexpr u32 kSavedGprs = 152, kSavedF30 = 184, kSavedF31 = 192;
}  // namespace release_blocks

// Fired: the speed and damage of the charge, the flight along the launch
// angle, the trail started at the point behind the arrow, and the line
// check of the first segment. Run block by block on the guest registers: r24
// attrs, r25 the GObj, r26/r27 the two points (r26 the root joint at the
// trail), r28 the Item, r29/r30 the trail joints, r31 the root joint (the
// Item at the trail), f30 the charge, f31 the full charge.
void itHestorArrow_802A850C(Cpu& cpu) {
  namespace b = release_blocks;
  namespace cb = call_blocks;
  constexpr u32 self = at::itHestorArrow_802A850C;
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, b::kFrame);
  save_fpr(cpu, 31, b::kSavedF31);
  save_fpr(cpu, 30, b::kSavedF30);
  save_gprs(cpu, 24, b::kSavedGprs);
  const SavedFrame frame{entry_lr, b::kFrame, 24, b::kSavedGprs};
  // The charge and its full value arrive in f2 and f3, which calls may overwrite, so they move to
  // f30 and f31 for the whole computation. f31 is reused for angles once speed and damage are
  // done.
  r.fpr[31].ps0 = r.fpr[3].ps0;
  r.fpr[30].ps0 = r.fpr[2].ps0;
  r.gpr[25] = r.gpr[3];
  r.gpr[26] = r.gpr[4];
  r.gpr[27] = r.gpr[5];
  r.gpr[28] = gobj_user_data(cpu, r.gpr[25]);
  r.gpr[31] = gobj_object(cpu, r.gpr[25]);
  r.gpr[24] = item::kind_attrs(cpu, r.gpr[28]);
  // Stored before f1 is reused for the countdown argument on the next line.
  store_f32(cpu, r.gpr[28] + var::launch_angle, r.fpr[1].ps0);
  // Flight and stuck life together, for example 60 + 30 = 90. When the arrow does get fired,
  // it_802A8C7C soon replaces this with the flight life alone.
  set_fpr(r, 1, ppc::fadds(f32_at(cpu, r.gpr[24] + attr::flight_life), f32_at(cpu, r.gpr[24] + attr::stuck_life)));
  // call_then gives the guest address at which the call came back, and the loop uses it to find
  // the block that follows.
  u32 pc = cb::call_then<self, at::it_80275158>(cpu, {r.gpr[25]});
  const auto ip = [&] { return r.gpr[28]; };
  // Each branch runs the code between two guest calls and starts the next call. Everything that
  // must outlive a call is therefore kept in guest registers, the frame or the Item, not in host
  // locals.
  for (;;) {
    if (pc == cb::after<self, at::it_80275158>(cpu)) {
      store_f32(cpu, ip() + var::charge, r.fpr[30].ps0);
      const u32 holder = word(cpu, ip() + var::arrow_owner);
      // Only the fighter that made the arrow fires it.
      if (holder == 0 || word(cpu, ip() + it::owner) != holder) break;
      // Enters the flight state first; speed, damage and position are filled in afterwards.
      pc = cb::call_then<self, at::it_802A8C7C>(cpu, {r.gpr[25]});
    } else if (pc == cb::after<self, at::it_802A8C7C>(cpu)) {
      pc = cb::call_then<self, at::ftLib_GetPartJObj>(
          cpu, {word(cpu, ip() + var::arrow_owner), word(cpu, ip() + var::held_part)});
    } else if (pc == cb::after<self, at::ftLib_GetPartJObj>(cpu)) {
      pc = cb::call_then<self, at::TUL_MtxGetRotation>(cpu, {r.gpr[3] + tul_jobj::mtx, r.gpr[1] + b::kHandRotation});
    } else if (pc == cb::after<self, at::TUL_MtxGetRotation>(cpu)) {
      const u32 v = r.gpr[1] + b::kHolderVel;
      const f64 z = sda2_f32(cpu, kReleaseZData);
      // One constant fills all three components of the vector handed to it_8027429C.
      for (const u32 off : {8u, 4u, 0u}) store_f32(cpu, v + off, z);
      pc = cb::call_then<self, at::it_8027429C>(cpu, {r.gpr[25], v});
    } else if (pc == cb::after<self, at::it_8027429C>(cpu)) {
      // Clears bit 0x08 of that byte, the 0x800 of the big-endian flag word.
      write_byte_bits(cpu, ip() + var::flag_bits, 0x08, 0);
      pc = cb::call_then<self, at::it_8026B3A8>(cpu, {r.gpr[25]});
    } else if (pc == cb::after<self, at::it_8026B3A8>(cpu)) {
      const u32 a = r.gpr[24];
      const f64 smin = f32_at(cpu, a + attr::speed_min);
      // speed_min + charge * (speed_max - speed_min) / full. With 2 and 6, a charge of 15 out of
      // 30 gives 4. There is no clamp, so a charge above the full one goes past speed_max, and the
      // full charge must not be 0.
      store_f32(cpu, ip() + var::speed,
                ppc::fmadds(r.fpr[30].ps0,
                            ppc::fdivs(ppc::fsubs(f32_at(cpu, a + attr::speed_max), smin), r.fpr[31].ps0), smin));
      const f64 dmin = f32_at(cpu, a + attr::damage_min);
      // The same line for the damage, left in f1 for the conversion to a whole number, which drops
      // the fraction: 4 to 18 at 10 out of 30 gives 8.67, stored as 8.
      set_fpr(r, 1,
              ppc::fmadds(r.fpr[30].ps0, ppc::fdivs(ppc::fsubs(f32_at(cpu, a + attr::damage_max), dmin), r.fpr[31].ps0),
                          dmin));
      pc = cb::call_then<self, at::__cvt_fp2unsigned>(cpu, {});
    } else if (pc == cb::after<self, at::__cvt_fp2unsigned>(cpu)) {
      set_word(cpu, ip() + var::damage, r.gpr[3]);
      pc = cb::call_then<self, at::ftLib_GetFacingDir>(cpu, {word(cpu, ip() + var::arrow_owner)});
    } else if (pc == cb::after<self, at::ftLib_GetFacingDir>(cpu)) {
      // Taken from the fighter at the moment of firing; the model's turn and the x velocity below
      // both depend on it.
      store_f32(cpu, ip() + it::facing, r.fpr[1].ps0);
      // Multiplied in double precision and rounded once to single.
      r.fpr[31].ps0 = ppc::frsp(ppc::fmul(sda2_f64(cpu, kTurnFactorData), f32_at(cpu, ip() + it::facing)));
      jobj_set_rotation_y<self, 0, 0>(cpu, kJointTexts, r.gpr[31], r.fpr[31].ps0);
      // r26 and r27 must still be the caller's two points here; r26 is given another meaning
      // further down.
      copy_words(cpu, ip() + it::pos, r.gpr[26], 12);
      copy_words(cpu, ip() + var::prev_pos, r.gpr[27], 12);
      set_fpr(r, 1, f32_at(cpu, ip() + var::launch_angle));
      pc = cb::call_then<self, at::cosf>(cpu, {});
    } else if (pc == cb::after<self, at::cosf>(cpu)) {
      // The launch angle is measured from the way the arrow faces, so only x takes the facing's
      // sign: speed 4 at angle 0 gives 4 facing right and -4 facing left.
      store_f32(cpu, ip() + it::vel,
                ppc::fmuls(f32_at(cpu, ip() + it::facing), ppc::fmuls(f32_at(cpu, ip() + var::speed), r.fpr[1].ps0)));
      set_fpr(r, 1, f32_at(cpu, ip() + var::launch_angle));
      pc = cb::call_then<self, at::sinf>(cpu, {});
    } else if (pc == cb::after<self, at::sinf>(cpu)) {
      // No facing here: a positive angle goes up on both sides.
      store_f32(cpu, ip() + it::vel + 4, ppc::fmuls(f32_at(cpu, ip() + var::speed), r.fpr[1].ps0));
      store_f32(cpu, ip() + it::vel + 8, sda2_f32(cpu, kReleaseZData));
      r.fpr[31].ps0 = f32_at(cpu, ip() + var::launch_angle);
      jobj_set_rotation_z<self, 1, 2>(cpu, kJointTexts, r.gpr[31], r.fpr[31].ps0);
      // From here on Destroyed leaves the fighter's own arrow state alone.
      set_word(cpu, ip() + var::released, 1);
      // The trail starts with all four entries at the point behind the arrow.
      r.gpr[26] = gobj_object(cpu, r.gpr[25]);
      // r31 changes from the root joint to the Item, and r26 from the caller's point to the root
      // joint. The blocks below rely on that.
      r.gpr[31] = gobj_user_data(cpu, r.gpr[25]);
      const u32 rotation = r.gpr[1] + b::kRotation;
      // The assert step stands apart from the copy because the rotation is needed in the frame,
      // from where it goes to all four entries.
      check_joint_step<self, 4>(cpu, kJointTexts, r.gpr[26], joint_header_line::get_rotation, rotation, 0, 0);
      copy_words(cpu, rotation, r.gpr[26] + tul_jobj::rotate, 16);
      // With every entry filled, no trail joint can be placed from stale data before four frames
      // have passed.
      for (u32 k = 0; k < kTrailEntries; ++k) {
        copy_words(cpu, trail_pos(r.gpr[31], k), r.gpr[31] + var::prev_pos, 12);
        const u32 z = trail_pos(r.gpr[31], k) + 8;
        store_f32(cpu, z, ppc::fsubs(f32_at(cpu, z), sda2_f32(cpu, kTrailDropData)));
        copy_words(cpu, trail_rot(r.gpr[31], k), rotation, 16);
      }
      // A missing descriptor stores what the register already held, as
      // the guest does.
      if (word(cpu, r.gpr[24] + attr::trail_a_desc) != 0) {
        pc = cb::call_then<self, at::TUL_JObjLoadJoint, 0>(cpu, {word(cpu, r.gpr[24] + attr::trail_a_desc)});
      } else {
        // Goes on at the block after the call without making it, with r3 set as that block
        // expects.
        pc = cb::after<self, at::TUL_JObjLoadJoint, 0>(cpu);
        r.gpr[3] = r.gpr[30];
      }
    } else if (pc == cb::after<self, at::TUL_JObjLoadJoint, 0>(cpu)) {
      r.gpr[30] = r.gpr[3];
      set_word(cpu, r.gpr[31] + var::trail_a, r.gpr[30]);
      if (word(cpu, r.gpr[24] + attr::trail_b_desc) != 0) {
        pc = cb::call_then<self, at::TUL_JObjLoadJoint, 1>(cpu, {word(cpu, r.gpr[24] + attr::trail_b_desc)});
      } else {
        pc = cb::after<self, at::TUL_JObjLoadJoint, 1>(cpu);
        r.gpr[3] = r.gpr[29];
      }
    } else if (pc == cb::after<self, at::TUL_JObjLoadJoint, 1>(cpu)) {
      r.gpr[29] = r.gpr[3];
      set_word(cpu, r.gpr[31] + var::trail_b, r.gpr[29]);
      // Restarts the count that delays the trail joints in flight.
      set_word(cpu, r.gpr[31] + var::flight_frames, 0);
      const u32 x = r.gpr[31];
      // Checks the way from the point behind the arrow to its present one, so a line already
      // crossed at launch is written to hit_line. The result in r3 is not used here; the flight's
      // own check decides about sticking.
      pc = cb::call_then<self, at::it_8026EA20>(
          cpu, {r.gpr[25], x + var::prev_pos, x + it::pos, r.gpr[1] + b::kLineNormal, x + var::hit_line,
                r.gpr[1] + b::kLineFlags});
    } else if (pc == cb::after<self, at::it_8026EA20>(cpu)) {
      break;
    } else {
      // A return point that belongs to no block stops the run instead of going on with the wrong
      // code.
      no_block("itHestorArrow_802A850C", pc);
    }
  }
  // Also reached by the early exit for a missing or different holder, so the saved registers come
  // back on every normal way out.
  restore_fpr(cpu, 31, b::kSavedF31);
  restore_fpr(cpu, 30, b::kSavedF30);
  leave_saved_frame(cpu, frame);
}

void itHestorArrow_Logic98_Destroyed(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  if (gobj == 0) return;
  const u32 ip = gobj_user_data(cpu, gobj);
  if (ip == 0) return;
  const u32 holder = word(cpu, ip + var::arrow_owner);
  // An arrow still on the bow of the fighter that made it unsets that
  // fighter's arrow.
  if (word(cpu, ip + var::released) == 0 && holder != 0 && word(cpu, ip + it::owner) == holder) {
    // The fighter is told through the function that belongs to the arrow's kind. Any other kind
    // tells no one.
    const i32 kind = kind_of(cpu, ip);
    if (copy_kind(kind))
      call_from<kBody, at::ftPv_SpecialNHt800FB418>(cpu, {holder});
    else if (hestor_kind(kind))
      call_from<kBody, at::ftHt_SpecialN_UnsetArrow>(cpu, {holder});
  }
  // Does nothing if the trail has been let go before.
  release_trail(cpu, gobj);
  // Cleared only after the fighter has been told, since the test above needs both words.
  set_word(cpu, ip + var::arrow_owner, 0);
  set_word(cpu, ip + it::owner, 0);
  item_kind::clear_flag_word_bit_1000(cpu, ip);
}

// Lets go of the trail and then hands the GObj to Item_8026A8EC. The trail goes first because its
// joints are found through the Item.
void it_802A8A7C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  if (gobj == 0) return;
  release_trail(cpu, gobj);
  call_from<kBody, at::Item_8026A8EC>(cpu, {gobj});
}

// The fighter's answer whether the bow move has let the held arrow go.
void itHestorarrow_UnkMotion0_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // Set again on each frame, so the arrow keeps the scale recorded at creation.
  apply_owner_scale<0, 0>(cpu, ip, gobj_object(cpu, gobj), cpu.regs.gpr[1] + 8);
  const u32 holder = word(cpu, ip + var::arrow_owner);
  // No fighter is recorded any more: the answer is 1, and the arrow ends.
  if (holder == 0) {
    cpu.regs.gpr[3] = 1;
    return;
  }
  // The item belongs to someone other than the recorded fighter, so that fighter is not asked and
  // the arrow stays.
  if (word(cpu, ip + it::owner) != holder) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const i32 kind = kind_of(cpu, ip);
  // Stays 0 for a kind that belongs to neither fighter, so such an arrow is kept.
  u32 let_go = 0;
  if (copy_kind(kind))
    let_go = call_from<kBody, at::ftPv_SpecialNHt800FB470>(cpu, {holder});
  else if (hestor_kind(kind))
    let_go = call_from<kBody, at::ftHt_SpecialN_IsActiveAnd2071b6>(cpu, {holder});
  if (let_go != 0) {
    // Forgets the fighter before the arrow ends, so Destroyed finds 0 here and does not unset the
    // fighter's arrow a second time.
    set_word(cpu, ip + var::arrow_owner, 0);
    cpu.regs.gpr[3] = 1;
  } else {
    cpu.regs.gpr[3] = 0;
  }
}

// Starts the flight: the countdown is set to the flight life, then state 1 is entered.
void it_802A8C7C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], attrs = item::kind_attrs(cpu, gobj_user_data(cpu, gobj));
  call_with_floats(cpu, at::it_80275158, {gobj}, {f32_at(cpu, attrs + attr::flight_life)});
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, 1, 2});
}

// A trail joint shown with the given trail entry and the root joint's scale;
// its matrix marked through the engine's call. N: the joint's number (0, 1).
void mark_dirty(Cpu& cpu, u32 joint, u32 site) {
  // Skips the engine's call when the joint already counts as dirty or is flagged against it.
  if (!(word(cpu, joint + tul_jobj::flags) & tul_jobj::JObjFlagNoSrtDirty))
    call_at_site(cpu, at::TUL_JObjSetMtxDirty, site, {joint});
}
template <u32 N>
void update_trail_joint(Cpu& cpu, u32 ip, u32 root, u32 joint_word, u32 entry, u32 scratch) {
  if (word(cpu, joint_word) == 0) return;
  call_from<kBody, at::it_80272A18, N>(cpu, {word(cpu, joint_word)});
  // Each joint uses eight assert sites in four pairs: 2 to 9 for joint 0 and 10 to 17 for joint 1.
  // The root's scale in the caller has taken 0 and 1.
  constexpr u32 asserts = 2 + 8 * N;  // after the root's scale asserts
  u32 joint = word(cpu, joint_word);
  check_joint_step<kBody, asserts>(cpu, kJointTexts, joint, kSetTranslateLine, trail_pos(ip, entry),
                                   kSetTranslateLine + 1, kTranslateText);
  copy_words(cpu, joint + tul_jobj::translate, trail_pos(ip, entry), 12);
  // Three marking sites per joint: 0 to 2 for the first and 3 to 5 for the second.
  mark_dirty(cpu, joint, 3 * N);
  // Read again after the calls, not carried over, and again before the scale step.
  joint = word(cpu, joint_word);
  check_joint_step<kBody, asserts + 2>(cpu, kJointTexts, joint, joint_header_line::set_rotation, trail_rot(ip, entry),
                                       joint_header_line::set_rotation + 1, kRecordText);
  rt::guest_memmove(cpu, joint + tul_jobj::rotate, trail_rot(ip, entry), 16);
  mark_dirty(cpu, joint, 3 * N + 1);
  get_scale<asserts + 4>(cpu, root, scratch);
  joint = word(cpu, joint_word);
  check_joint_step<kBody, asserts + 6>(cpu, kJointTexts, joint, kSetScaleLine, scratch, kSetScaleLine + 1, kScaleText);
  copy_words(cpu, joint + tul_jobj::scale, scratch, 12);
  mark_dirty(cpu, joint, 3 * N + 2);
}

// Flight: sets the hitbox damage once, brings in the trail joints one after the other and counts
// the life down. Returns 1 when the life is over, with the trail already released.
void itHestorarrow_UnkMotion1_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 112);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), root = gobj_object(cpu, gobj);
  const u32 sp = cpu.regs.gpr[1];
  apply_owner_scale<0, 0>(cpu, ip, root, sp + 0x4C);
  // The damage worked out at the release reaches the hitbox on the first flight frame, then the
  // flag blocks it.
  if (word(cpu, ip + var::damage_set) == 0) {
    call_from<kBody, at::it_80272460>(cpu, {ip + kHitbox0, word(cpu, ip + var::damage), gobj});
    set_word(cpu, ip + var::damage_set, 1);
  }
  // Read before it is raised below. The first frame sees 0 and shows nothing, the second sees 1
  // and shows joint a, the third sees 2 and shows joint b as well.
  const i32 frames = i32(word(cpu, ip + var::flight_frames));
  if (frames > 0) set_word(cpu, ip + var::trail_a_shown, 1);
  if (frames > 1) set_word(cpu, ip + var::trail_b_shown, 1);
  // Uses entries 1 and 2, one further back than the collision step, which places the same joints
  // at 0 and 1 after it has moved the entries on.
  if (word(cpu, ip + var::trail_a_shown) == 1) update_trail_joint<0>(cpu, ip, root, ip + var::trail_a, 1, sp + 0x3C);
  if (word(cpu, ip + var::trail_b_shown) == 1) update_trail_joint<1>(cpu, ip, root, ip + var::trail_b, 2, sp + 0x30);
  set_word(cpu, ip + var::flight_frames, word(cpu, ip + var::flight_frames) + 1);
  if (call_from<kBody, at::it_80273130>(cpu, {gobj}) == 1) {
    call_from<kBody, at::it_802A8330>(cpu, {gobj});
    cpu.regs.gpr[3] = 1;
  } else {
    cpu.regs.gpr[3] = 0;
  }
}

// Saves the position as prev_pos before the velocity is applied to it. The angle, the line check
// and the trail of the same frame all need that earlier point.
void itHestorarrow_UnkMotion1_Phys(Cpu& cpu) {
  const u32 ip = gobj_user_data(cpu, cpu.regs.gpr[3]);
  rt::guest_memmove(cpu, ip + var::prev_pos, ip + it::pos, 12);
  f64 g = f32_at(cpu, item::kind_attrs(cpu, ip) + attr::gravity);
  // An attribute of -0.05 pulls down as 0.05 does: a y velocity of 1.0 becomes 0.95.
  if (fcmp_less(cpu.regs, g, 0.0)) g = ppc::fneg(g);
  store_f32(cpu, ip + it::vel + 4, ppc::fsubs(f32_at(cpu, ip + it::vel + 4), g));
}

// Takes y before x, like atan2f itself. The site number tells apart several calls made by one
// guest function.
f64 atan2f_of(Cpu& cpu, f64 y, f64 x, u32 site) {
  call_with_floats(cpu, at::atan2f, {}, {y, x}, site);
  return cpu.regs.fpr[1].ps0;
}
// For guest functions that leave a float in f1. It is read right after the call, before another
// call can replace it.
f64 float_result_of(Cpu& cpu, u32 target, std::initializer_list<u32> words, std::initializer_list<f64> floats) {
  call_with_floats(cpu, target, words, floats);
  return cpu.regs.fpr[1].ps0;
}

// The line the arrow is stuck in taken as its floor, and the arrow moved
// with the stage's speed there.
void ride_line(Cpu& cpu, u32 ip, u32 line) {
  // Both calls take the line's number, so callers must have checked it first. The velocity is
  // given as the place for the speed, which replaces the flight's velocity.
  call_from<kBody, at::mpColl_80043558>(cpu, {ip + it::coll, line});
  call_from<kBody, at::mpGetSpeed>(cpu, {line, ip + it::pos, ip + it::vel});
}

// Flight: points the arrow along its move, checks that move against the stage's lines, sticks the
// arrow on a hit and then moves the trail on. Returns 0 always; sticking changes the state instead
// of ending the arrow.
void itHestorarrow_UnkMotion1_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), root = gobj_object(cpu, gobj);
  const u32 sp = cpu.regs.gpr[1];
  const u32 pos = ip + it::pos, prev = ip + var::prev_pos, angle = ip + var::launch_angle;
  // The arrow points along its move, mirrored when it faces left.
  const f64 dy = ppc::fsubs(f32_at(cpu, pos + 4), f32_at(cpu, prev + 4));
  // Compares with exactly 1.0; any other facing takes the mirrored way.
  if (fcmp_equal(cpu.regs, f32_at(cpu, ip + it::facing), 1.0)) {
    const f64 dx = ppc::fsubs(f32_at(cpu, pos), f32_at(cpu, prev));
    store_f32(cpu, angle, atan2f_of(cpu, dy, dx, 0));
  } else {
    // The difference is reversed, so a move to the left gives a positive dx and atan2f stays near
    // 0: a move of (-3, 3) gives 0.785, stored as -0.785.
    const f64 dx = ppc::fsubs(f32_at(cpu, prev), f32_at(cpu, pos));
    store_f32(cpu, angle, ppc::fneg(atan2f_of(cpu, dy, dx, 1)));
  }
  f64 m = f32_at(cpu, angle);
  if (fcmp_less(cpu.regs, m, 0.0)) m = ppc::fneg(m);
  const f64 limit = f32_at(cpu, item::kind_attrs(cpu, ip) + attr::max_angle);
  // Clamps the magnitude and keeps the sign: with a limit of 1.2, an angle of -1.4 becomes -1.2.
  if (fcmp_greater(cpu.regs, m, limit))
    store_f32(cpu, angle, fcmp_less(cpu.regs, f32_at(cpu, angle), 0.0) ? ppc::fneg(limit) : limit);
  // Comes before it_802A7E40 at the end, which copies the root's rotation into the newest trail
  // entry.
  set_rotation_z<0, 0>(cpu, root, f32_at(cpu, angle));
  const u32 normal = sp + 0xC;
  // Looks along the segment from the last position to this one, and takes the line's number into
  // hit_line and its normal into the frame.
  const u32 hit = call_from<kBody, at::it_8026EA20>(cpu, {gobj, prev, pos, normal, ip + var::hit_line, sp + 8});
  // A hit alone is not enough: mpLib_80054ED8 must also answer other than 0 for the line,
  // otherwise the flight goes on.
  if (hit != 0 && call_from<kBody, at::mpLib_80054ED8>(cpu, {word(cpu, ip + var::hit_line)}) != 0) {
    ride_line(cpu, ip, word(cpu, ip + var::hit_line));
    const f64 n = atan2f_of(cpu, f32_at(cpu, normal + 4), f32_at(cpu, normal), 2);
    // Both angles start equal, so the arrow does not jump on its first stuck frame. A level floor
    // with the normal (0, 1) gives 1.571.
    store_f32(cpu, ip + var::prev_line_angle, n);
    store_f32(cpu, ip + var::line_angle, n);
    call_from<kBody, at::it_802A9458>(cpu, {gobj});
  }
  // Runs after a hit too. By then the trail joints are gone, so only the stored entries change.
  call_from<kBody, at::it_802A7E40>(cpu, {gobj});
  cpu.regs.gpr[3] = 0;
}

// r3 = 1 once the countdown ends, the trail joints let go first.
void end_with_life(Cpu& cpu, u32 gobj) {
  // Compares with exactly 1, the one answer that ends the arrow.
  if (call_from<kBody, at::it_80273130>(cpu, {gobj}) == 1) {
    call_from<kBody, at::it_802A8330>(cpu, {gobj});
    cpu.regs.gpr[3] = 1;
  } else {
    cpu.regs.gpr[3] = 0;
  }
}

void itHestorarrow_UnkMotion2_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // Once the fighter no longer shields, the arrow ends at once, whatever life is left. The trail
  // was released when it hit the shield.
  if (call_from<kBody, at::ftLib_IsShielding>(cpu, {word(cpu, ip + var::shield_fighter)}) != 1) {
    cpu.regs.gpr[3] = 1;
    return;
  }
  end_with_life(cpu, gobj);
}

// The arrow placed on the shield's circle at its angle, in the plane z = 0.
void place_on_shield(Cpu& cpu, u32 ip) {
  const u32 center = ip + var::shield_center;
  // Centre plus radius times cosine and sine: a centre of (50, 20), a radius of 10 and an angle of
  // 1.571 put the arrow at about (50, 30).
  const f64 c = float_result_of(cpu, at::cosf, {}, {f32_at(cpu, ip + var::shield_angle)});
  store_f32(cpu, ip + it::pos, ppc::fmadds(f32_at(cpu, ip + var::shield_radius), c, f32_at(cpu, center)));
  const f64 s = float_result_of(cpu, at::sinf, {}, {f32_at(cpu, ip + var::shield_angle)});
  store_f32(cpu, ip + it::pos + 4, ppc::fmadds(f32_at(cpu, ip + var::shield_radius), s, f32_at(cpu, center + 4)));
  store_f32(cpu, ip + it::pos + 8, 0.0);
}

void itHestorarrow_UnkMotion2_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 ip = gobj_user_data(cpu, cpu.regs.gpr[3]);
  // The centre and radius are fetched anew on each frame while the angle stays as it was at the
  // hit, so the arrow follows a shield that moves or changes size and keeps its place on the rim.
  const f64 s = float_result_of(cpu, at::ftLib_GetModelScale, {word(cpu, ip + var::shield_fighter)}, {});
  const f64 r =
      float_result_of(cpu, at::ftCo_80094098, {word(cpu, ip + var::shield_fighter), ip + var::shield_center}, {});
  store_f32(cpu, ip + var::shield_radius, ppc::fmuls(r, s));
  place_on_shield(cpu, ip);
}

// Enters the stuck state: new countdown, a fresh wobble, no trail, and the sound of the kind. The
// flight's collision step calls it after hit_line, the line angles and the launch angle are set.
void it_802A9458(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), root = gobj_object(cpu, gobj);
  const u32 vector = cpu.regs.gpr[1] + 0x14;
  apply_owner_scale<0, 0>(cpu, ip, root, vector);
  call_with_floats(cpu, at::it_80275158, {gobj}, {f32_at(cpu, item::kind_attrs(cpu, ip) + attr::stuck_life)});
  // TUL_Randi(4) gives 0 to 3, so the count starts at 3 to 6, inside the wobble tables, and the
  // arrow shakes for 4 to 7 frames.
  set_word(cpu, ip + var::wobble_count, call_from<kBody, at::TUL_Randi>(cpu, {4}) + 3);
  // Must be 0, or the expiry effect would be left out and the arrow would end too soon.
  set_word(cpu, ip + var::expired_frames, 0);
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, 4, 2});
  // Set after the state change, from the angle that the flight stored last.
  set_rotation_z<1, 2>(cpu, root, f32_at(cpu, ip + var::launch_angle));
  release_trail(cpu, gobj);
  const i32 kind = kind_of(cpu, ip);
  if (kind == kHestorPlain || kind == kCopyPlain) {
    call_from<kBody, at::Item_8026AE84, 0>(cpu, {ip, kPlainStickSound, kSoundVolume, kSoundPan});
  } else if (kind == kHestorLit || kind == kCopyLit) {
    call_from<kBody, at::Item_8026AE84, 1>(cpu, {ip, kLitStickSound, kSoundVolume, kSoundPan});
    // The scale vector's space is used again for the effect's offset, (0, 0, 5).
    store_f32(cpu, vector + 4, 0.0);
    store_f32(cpu, vector, 0.0);
    store_f32(cpu, vector + 8, kEffectDepth);
    // By the PowerPC calling convention, a caller of a variadic function uses a condition bit to
    // say whether floats were passed in registers; here there are none.
    clear_float_args_flag(cpu);
    call_from<kBody, at::efSync_Spawn>(cpu, {kLitStickEffect, gobj, root, vector});
  }
}

// The stuck arrow's angle this frame: the launch angle moved by a random
// part of the count's span, up on even counts and down on odd ones, while
// the count is 0 to 6; the draw's site is the case's own.
f64 wobbled_angle(Cpu& cpu, u32 ip) {
  // Unsigned, so a count below 0 is a large number and returns the plain launch angle.
  const u32 count = word(cpu, ip + var::wobble_count);
  const f64 base = f32_at(cpu, ip + var::launch_angle);
  if (count >= kWobbleCases) return base;
  // Neighbouring counts go opposite ways, so a start at 5 moves down, up, down, up, down and, at
  // 0, up.
  const bool up = count % 2 == 0;
  call_with_floats(cpu, at::TUL_Randf, {}, {}, up ? 0 : 1);
  const f64 r = cpu.regs.fpr[1].ps0;
  // Span times the draw plus the offset, in degrees: 4 * 0.5 + 1 is 3 degrees, or about 0.052
  // radians.
  const f64 d = ppc::fmuls(
      kDegrees, ppc::fmadds(f32_at(cpu, kWobbleSpans + 4 * count), r, f32_at(cpu, kWobbleOffsets + 4 * count)));
  return up ? ppc::fadds(base, d) : ppc::fsubs(base, d);
}

// Stuck in a line: wobbles the arrow until its count runs out, counts the life down and, after
// that, keeps the item for a further run of frames before it returns 1.
void itHestorarrow_UnkMotion4_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), root = gobj_object(cpu, gobj);
  set_rotation_z<0, 0>(cpu, root, wobbled_angle(cpu, ip));
  // Lowered after the angle was set, so the count of 0 still gets its frame before the wobble
  // ends.
  set_word(cpu, ip + var::wobble_count, word(cpu, ip + var::wobble_count) - 1);
  if (call_from<kBody, at::it_80273130>(cpu, {gobj}) != 1) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  // Out of life: the effect once, then hidden until the last frame.
  call_from<kBody, at::it_802A8330>(cpu, {gobj});
  // expired_frames is raised further down, so only the first frame after the end of life gets in
  // here.
  if (word(cpu, ip + var::expired_frames) == 0) {
    call_from<kBody, at::it_802787B4>(cpu, {gobj, kExpiryEffect});
    call_from<kBody, at::it_802756D0>(cpu, {gobj});
  }
  call_from<kBody, at::it_8026BB44>(cpu, {gobj});
  write_byte_bits(cpu, ip + var::expiry_bits, 0x20, 1);
  set_word(cpu, ip + var::expired_frames, word(cpu, ip + var::expired_frames) + 1);
  // Signed, on the count just raised: the first such frame compares 1 and the 301st compares 301,
  // which ends the item.
  cpu.regs.gpr[3] = i32(word(cpu, ip + var::expired_frames)) >= i32(kExpiredFramesMax) ? 1 : 0;
}

// Keeps the stuck arrow on its line, moving and turning with it. Returns 1 when there is no line
// or the line no longer passes mpLib_80054ED8.
void itHestorarrow_UnkMotion4_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), root = gobj_object(cpu, gobj);
  call_from<kBody, at::it_802A7E40>(cpu, {gobj});
  // Must come before the new angle is worked out, or the difference below would always be 0.
  store_f32(cpu, ip + var::prev_line_angle, f32_at(cpu, ip + var::line_angle));
  const u32 line = word(cpu, ip + var::hit_line);
  if (i32(line) == -1) {
    // The velocity is stopped, so nothing of the line's last speed is left in the item as it ends.
    for (const u32 axis : {8u, 4u, 0u}) store_f32(cpu, ip + it::vel + axis, 0.0);
    cpu.regs.gpr[3] = 1;
    return;
  }
  if (call_from<kBody, at::mpLib_80054ED8>(cpu, {line}) == 0) {
    cpu.regs.gpr[3] = 1;
    return;
  }
  ride_line(cpu, ip, word(cpu, ip + var::hit_line));
  const u32 normal = cpu.regs.gpr[1] + 0x18;
  call_from<kBody, at::mpLineGetNormal>(cpu, {word(cpu, ip + var::hit_line), normal});
  // The angle of the line's normal. Only its change counts, so it does not matter how the arrow
  // lies against the line.
  store_f32(cpu, ip + var::line_angle, atan2f_of(cpu, f32_at(cpu, normal + 4), f32_at(cpu, normal), rt::kSoleSite));
  // The arrow turns with a line that turns (a rotating platform).
  const f64 now = f32_at(cpu, ip + var::line_angle), before = f32_at(cpu, ip + var::prev_line_angle);
  if (!fcmp_equal(cpu.regs, now, before)) {
    // Adds the line's turn to the launch angle: a normal that goes from 1.571 to 1.671 turns the
    // arrow by 0.1. The wobble starts from the launch angle, so it follows as well.
    store_f32(cpu, ip + var::launch_angle, ppc::fadds(f32_at(cpu, ip + var::launch_angle), ppc::fsubs(now, before)));
    set_rotation_z<0, 0>(cpu, root, f32_at(cpu, ip + var::launch_angle));
  }
  cpu.regs.gpr[3] = 0;
}

// Scales the sideways velocity, releases the trail and returns 1.
void itHestorArrow_Logic98_DmgDealt(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  const f64 factor = f32_at(cpu, item::kind_attrs(cpu, ip) + attr::hit_speed_factor);
  store_f32(cpu, ip + it::vel, ppc::fmuls(f32_at(cpu, ip + it::vel), factor));
  release_trail(cpu, gobj);
  cpu.regs.gpr[3] = 1;
}

// On a fighter's shield the arrow enters state 2: it stops, loses its trail and is fixed to the
// rim at the angle where it met the shield. In all other cases it returns 1 and changes nothing.
void itHestorArrow_Logic98_HitShield(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 96);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), root = gobj_object(cpu, gobj);
  const u32 shielder = word(cpu, ip + kHitShieldGObj);
  // Only a fighter's shield holds the arrow.
  if (shielder == 0 || call_from<kBody, at::it_80272D40>(cpu, {shielder}) != 0) {
    cpu.regs.gpr[3] = 1;
    return;
  }
  apply_owner_scale<0, 0>(cpu, ip, root, cpu.regs.gpr[1] + 0x20);
  call_with_floats(cpu, at::it_80275158, {gobj}, {f32_at(cpu, item::kind_attrs(cpu, ip) + attr::stuck_life)});
  // The position comes from the shield from now on, so no flight velocity may be left to move the
  // arrow.
  for (const u32 axis : {8u, 4u, 0u}) store_f32(cpu, ip + it::vel + axis, 0.0);
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, 2, 2});
  call_from<kBody, at::it_802A8330>(cpu, {gobj});
  // Stored in a word of its own, because the Anim and Phys steps of this state read the fighter on
  // each frame.
  set_word(cpu, ip + var::shield_fighter, word(cpu, ip + kHitShieldGObj));
  const f64 s = float_result_of(cpu, at::ftLib_GetModelScale, {word(cpu, ip + var::shield_fighter)}, {});
  const f64 r =
      float_result_of(cpu, at::ftCo_80094098, {word(cpu, ip + var::shield_fighter), ip + var::shield_center}, {});
  store_f32(cpu, ip + var::shield_radius, ppc::fmuls(s, r));
  // The angle from the shield's centre to the middle of this frame's move.
  const u32 pos = ip + it::pos, prev = ip + var::prev_pos, center = ip + var::shield_center;
  // Moving from (0, 0) to (4, 2) gives the middle (2, 1), so the angle does not rest on either end
  // of the move alone.
  const f64 mx = ppc::fmuls(0.5, ppc::fadds(f32_at(cpu, pos), f32_at(cpu, prev)));
  const f64 my = ppc::fmuls(0.5, ppc::fadds(f32_at(cpu, pos + 4), f32_at(cpu, prev + 4)));
  store_f32(
      cpu, ip + var::shield_angle,
      atan2f_of(cpu, ppc::fsubs(my, f32_at(cpu, center + 4)), ppc::fsubs(mx, f32_at(cpu, center)), rt::kSoleSite));
  // Puts the arrow on the rim in the same frame; after this the state's Phys step does it. It
  // needs the centre, radius and angle set above.
  place_on_shield(cpu, ip);
  cpu.regs.gpr[3] = 0;
}

void itHestorArrow_Logic98_Clanked(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  release_trail(cpu, cpu.regs.gpr[3]);
  cpu.regs.gpr[3] = 1;
}

// One step of pi (not 2pi) at a time into [-pi, pi], down first; a step that
// changes nothing would repeat for ever.
f64 reversed_angle(Cpu& cpu, f64 angle) {
  // Traced: -0.5 gives 2.642, which is in range and stays; 0.5 gives 3.642, and one step down
  // makes it 0.5 again.
  f64 a = ppc::frsp(ppc::fadd(kPi, angle));
  const auto step = [&](f64 next) {
    // At a large magnitude pi is lost in single precision: near 1e9 neighbouring values are 64
    // apart, so a - pi rounds back to a. The guest would loop for ever there; here the run stops
    // and names the function on top of the stack, or 0 if it is empty.
    if (ppc::bits_of(next) == ppc::bits_of(a)) [[unlikely]]
      stop_in_endless_loop(cpu.fn_stack.empty() ? 0 : cpu.fn_stack.back());
    a = next;
  };
  while (fcmp_greater(cpu.regs, a, kPi)) step(ppc::frsp(ppc::fsub(a, kPi)));
  while (fcmp_less(cpu.regs, a, -kPi)) step(ppc::frsp(ppc::fadd(a, kPi)));
  // A NaN fails both comparisons and comes back unchanged.
  return a;
}

// Turns the arrow round in place: facing, model, velocity and angle are reversed and the flight
// goes on in the same state. Returns 0, so the arrow lives.
void itHestorArrow_Logic98_Reflected(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), root = gobj_object(cpu, gobj);
  // The joints are removed and not loaded again here, so a reflected arrow flies on without a
  // trail.
  release_trail(cpu, gobj);
  // Reversed first, since the model's turn about Y is worked out from the new facing: facing -1
  // gives -1.571.
  store_f32(cpu, ip + it::facing, ppc::fneg(f32_at(cpu, ip + it::facing)));
  jobj_set_rotation_y<kBody, 0, 0>(cpu, kJointTexts, root,
                                   ppc::fmul(ppc::fdiv(kPi, 2.0), f32_at(cpu, ip + it::facing)));
  store_f32(cpu, ip + it::vel, ppc::fneg(f32_at(cpu, ip + it::vel)));
  store_f32(cpu, ip + it::vel + 4, ppc::fneg(f32_at(cpu, ip + it::vel + 4)));
  store_f32(cpu, ip + it::vel + 8, 0.0);
  // Uses the velocity already reversed, so the arrow moves one step back the way it came: x 10
  // with a velocity of 3 becomes 7.
  for (const u32 axis : {0u, 4u})
    store_f32(cpu, ip + it::pos + axis, ppc::fadds(f32_at(cpu, ip + it::pos + axis), f32_at(cpu, ip + it::vel + axis)));
  store_f32(cpu, ip + it::pos + 8, 0.0);
  const f64 a = reversed_angle(cpu, f32_at(cpu, ip + var::launch_angle));
  store_f32(cpu, ip + var::launch_angle, a);
  set_rotation_z<1, 2>(cpu, root, a);
  // The joint is set straight from the new position, so the model and the Item agree within this
  // frame.
  set_translate<2, 4>(cpu, root, ip + it::pos);
  cpu.regs.gpr[3] = 0;
}

namespace rk = rt::return_kind;

// Binds the guest addresses to the host functions. State 0 is the arrow on the bow, 1 the flight,
// 2 the shield and 4 the stage line, while the three steps of state 3 do nothing. An entry with
// rk::r3 must leave its answer in r3; the order has to stay ascending by address.
constexpr Port kPorts[] = {
    {at::it_802A7D8C, it_802A7D8C, rk::none},
    {at::it_802A7E40, it_802A7E40, rk::none},
    {at::itHestorArrow_802A81C4, itHestorArrow_802A81C4, rk::r3},
    {at::it_802A8330, it_802A8330, rk::none},
    {at::it_802A8398, it_802A8398, rk::none},
    {at::it_802A83E0, it_802A83E0, rk::r3},
    {at::itHestorArrow_802A850C, itHestorArrow_802A850C, rk::r3},
    {at::itHestorArrow_Logic98_Destroyed, itHestorArrow_Logic98_Destroyed, rk::none},
    {at::it_802A8A7C, it_802A8A7C, rk::none},
    {at::itHestorArrow_Logic98_PickedUp, item_kind::enter_state<0, 2>, rk::none},
    {at::itHestorarrow_UnkMotion0_Anim, itHestorarrow_UnkMotion0_Anim, rk::r3},
    {at::itHestorarrow_UnkMotion0_Phys, rt::empty_port, rk::none},
    {at::itHestorarrow_UnkMotion0_Coll, rt::return_zero_port, rk::r3},
    {at::it_802A8C7C, it_802A8C7C, rk::none},
    {at::itHestorarrow_UnkMotion1_Anim, itHestorarrow_UnkMotion1_Anim, rk::r3},
    {at::itHestorarrow_UnkMotion1_Phys, itHestorarrow_UnkMotion1_Phys, rk::none},
    {at::itHestorarrow_UnkMotion1_Coll, itHestorarrow_UnkMotion1_Coll, rk::r3},
    {at::itHestorarrow_UnkMotion2_Anim, itHestorarrow_UnkMotion2_Anim, rk::r3},
    {at::itHestorarrow_UnkMotion2_Phys, itHestorarrow_UnkMotion2_Phys, rk::none},
    {at::itHestorarrow_UnkMotion2_Coll, rt::return_zero_port, rk::r3},
    {at::itHestorarrow_UnkMotion3_Anim, rt::return_zero_port, rk::r3},
    {at::itHestorarrow_UnkMotion3_Phys, rt::empty_port, rk::none},
    {at::itHestorarrow_UnkMotion3_Coll, rt::return_zero_port, rk::r3},
    {at::it_802A9458, it_802A9458, rk::none},
    {at::itHestorarrow_UnkMotion4_Anim, itHestorarrow_UnkMotion4_Anim, rk::r3},
    {at::itHestorarrow_UnkMotion4_Phys, rt::empty_port, rk::none},
    {at::itHestorarrow_UnkMotion4_Coll, itHestorarrow_UnkMotion4_Coll, rk::r3},
    {at::itHestorArrow_Logic98_DmgDealt, itHestorArrow_Logic98_DmgDealt, rk::r3},
    {at::itHestorArrow_Logic98_HitShield, itHestorArrow_Logic98_HitShield, rk::r3},
    {at::itHestorArrow_Logic98_Clanked, itHestorArrow_Logic98_Clanked, rk::r3},
    {at::itHestorArrow_Logic98_Reflected, itHestorArrow_Logic98_Reflected, rk::r3},
    {at::itHestorArrow_Logic98_EvtUnk, item_shared::evt_unk, rk::none},
};
// Stops the build if an entry is out of address order.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_ithestorarrow
