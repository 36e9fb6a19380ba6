// The chain whip a fighter throws in its side special: one item that owns a
// list of links (tether segments with GObjs of their own), held in the hand,
// thrown and paid out link by link, swung as a whip from the stick's recent
// movement, reeled in and released; each frame the link joints are placed
// along the chain and the owner's attack capsules moved onto it.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/item.h"
#include "game/records/tether_segment.h"
#include "game/records/tul_jobj.h"
#include "game/shared/departing_owner_event.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/guest_frame_size.h"
#include "game/shared/item_callback_forms.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_spawn_desc_fill.h"
#include "game/shared/jobj_matrix_calls.h"
#include "game/shared/saved_registers.h"
#include "game/shared/stack_conversions.h"
#include "game/shared/tether_segment_ops.h"
#include "game/shared/word_copy.h"

namespace korv::game::tu::u_vantor_it_kinds_itvimmelchain {
namespace {

namespace at {
// Guest addresses, used in two ways: as targets of call_from and call_with_floats, and as keys of
// kPorts for the routines implemented here. The last few are data: the two 12-byte vectors at
// it_803B8680 and it_803B868C are copied, and TUL_GObj_JObjKind is read as one byte.
constexpr u32 lbVector_Normalize = 0x8000D2EC;
constexpr u32 lbAudioAx_800237A8 = 0x800237A8;
constexpr u32 mpColl_80048844 = 0x80048844;
constexpr u32 ftColl_8007AFF8 = 0x8007AFF8;
constexpr u32 ftLib_GetMotionId = 0x80086C0C;
constexpr u32 ftVm_SpecialS_UpdateHitboxes = 0x80110980;
constexpr u32 ftVm_SpecialS_80110E4C = 0x80110E4C;
constexpr u32 ftVm_SpecialS_80110F58 = 0x80110F58;
constexpr u32 ftVm_SpecialS_80110F64 = 0x80110F64;
constexpr u32 Item_80268B18 = 0x80268B18;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 Item_8026A8EC = 0x8026A8EC;
constexpr u32 Item_8026AB54 = 0x8026AB54;
constexpr u32 it_8026B724 = 0x8026B724;
constexpr u32 it_8026B73C = 0x8026B73C;
constexpr u32 it_8026BB68 = 0x8026BB68;
constexpr u32 it_80272A3C = 0x80272A3C;
constexpr u32 it_80275328 = 0x80275328;
constexpr u32 it_802BAEEC = 0x802BAEEC;
constexpr u32 it_802BAF0C = 0x802BAF0C;
constexpr u32 it_802BAF2C = 0x802BAF2C;
constexpr u32 it_802BB20C = 0x802BB20C;
constexpr u32 itVimmelChain_Spawn = 0x802BB290;
constexpr u32 fn_802BB428 = 0x802BB428;
constexpr u32 fn_802BB44C = 0x802BB44C;
constexpr u32 fn_802BB574 = 0x802BB574;
constexpr u32 fn_802BB694 = 0x802BB694;
constexpr u32 fn_802BB784 = 0x802BB784;
constexpr u32 itVimmelchain_UnkMotion4_Anim = 0x802BB880;
constexpr u32 it_802BB938 = 0x802BB938;
constexpr u32 it_802BBAEC = 0x802BBAEC;
constexpr u32 it_802BBB0C = 0x802BBB0C;
constexpr u32 it_802BBC38 = 0x802BBC38;
constexpr u32 it_802BBD64 = 0x802BBD64;
constexpr u32 it_802BBED0 = 0x802BBED0;
constexpr u32 it_802BC080 = 0x802BC080;
constexpr u32 it_802BC94C = 0x802BC94C;
constexpr u32 it_802BCA30 = 0x802BCA30;
constexpr u32 it_802BCB88 = 0x802BCB88;
constexpr u32 it_2725_Logic54_PickedUp = 0x802BCE94;
constexpr u32 it_802BCED4 = 0x802BCED4;
constexpr u32 it_802BCF2C = 0x802BCF2C;
constexpr u32 it_802BCF84 = 0x802BCF84;
constexpr u32 it_802BCFC4 = 0x802BCFC4;
constexpr u32 itVimmelChain_Logic54_EvtUnk = 0x802BD10C;
constexpr u32 PSMTXIdentity = 0x803421A4;
constexpr u32 PSMTXCopy = 0x803421D0;
constexpr u32 PSMTXConcat = 0x80342204;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_ObjAlloc = 0x8037ABC8;
constexpr u32 __assert = 0x80388220;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 TUL_GObjFree = 0x80390228;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 GObj_InitUserData = 0x80390B68;
constexpr u32 TUL_GObj_JObjCallback = 0x80391070;
constexpr u32 it_803B8680 = 0x803B8680;
constexpr u32 it_803B868C = 0x803B868C;
constexpr u32 TUL_GObj_JObjKind = 0x804D7849;
}  // namespace at

namespace it = item;
namespace seg = tether_segment;
namespace ops = tether_segment_ops;

// The chain's variables in the Item record.
namespace var {
// The links form a doubly linked list from handle, at the hand, to tip. Both words are written
// together at the end of it_802BAF2C. Links that are out form one unbroken run ending at the tip,
// because paying out adds at the hand side and reeling in removes from there.
constexpr u32 tip = 0xDD4;             // ptr link, the last one
constexpr u32 handle = 0xDD8;          // ptr link, the first one
// A second owner word beside it::owner. The spawn sets it, and the whip step, the capsule updates
// and the throw read it. release_chain clears both words, but decides by it::owner whether to tell
// the fighter.
constexpr u32 owner = 0xDDC;           // GObj of the fighter that threw the chain, 0 once gone
// Carries one whip step's result into the next: when it is nonzero, the horizontal drive of the
// links past the first one out is multiplied by contact_drive_x.
constexpr u32 tip_contact = 0xDE4;     // u32, floor bits of the outermost tested link
constexpr u32 xDE8 = 0xDE8;            // u32, cleared at the spawn
// The whip step reads it for the contact sound before overwriting it, so the sound decision rests
// on the previous step's countdown.
constexpr u32 countdown_copy = 0xDEC;  // s32, the owner's side-special countdown of the last whip step
// 15 entries of 12 bytes take 180 bytes, 0xDF0 up to 0xEA4. The whip step shifts x and y and
// leaves z at the 0.0 written by the spawn.
constexpr u32 stick_history = 0xDF0;   // 15 Vec3 of the owner's stick movement, newest first
}  // namespace var
constexpr u32 kHistoryEntries = 15, kHistoryEntry = 12;

// The chain's attribute block (kind data +4).
namespace attr {
constexpr u32 links = 0x00;              // s32
constexpr u32 link_length = 0x04;        // f32
constexpr u32 damp_x = 0x10;             // f32
constexpr u32 floor_damp_x = 0x14;       // f32
constexpr u32 gravity = 0x18;            // f32, also the whip's vertical damping
constexpr u32 drive_x = 0x1C;            // f32
constexpr u32 drive_y = 0x20;            // f32
constexpr u32 limit_x = 0x24;            // f32
// Moves the vertical damping band down without widening it: its edges are gravity - band_y and
// -gravity - band_y.
constexpr u32 band_y = 0x28;             // f32
constexpr u32 limit_y = 0x2C;            // f32
constexpr u32 contact_drive_x = 0x30;    // f32
// Multiplies the whip's drive, damping and limits once more for each link away from the hand. In
// the pay-out with gravity it weakens gravity link by link from the tip toward the hand instead.
constexpr u32 falloff = 0x34;            // f32
constexpr u32 stick_gain_facing = 0x38;  // f32
constexpr u32 stick_gain_against = 0x3C;
constexpr u32 stick_gain_up = 0x40;
constexpr u32 stick_gain_down = 0x44;
constexpr u32 dead_zone = 0x48;
constexpr u32 reel_step = 0x54;
constexpr u32 wall_bounce = 0x58;
constexpr u32 floor_bounce = 0x5C;
constexpr u32 floor_bounce_speed = 0x60;
constexpr u32 link_joint = 0x64;  // joint descriptor of the first and middle links
constexpr u32 tip_joint = 0x68;   // joint descriptor of the last link
}  // namespace attr

// The owner's stick as its side special records it.
namespace owner_stick {
constexpr u32 move_x = 0x2298;     // f32
constexpr u32 move_y = 0x229C;     // f32
constexpr u32 countdown = 0x235C;  // s32
}  // namespace owner_stick

// The unit's constants.
constexpr u32 kZero = 0x804DD0D8;        // f32 0.0
constexpr u32 kHandDepth = 0x804DD0DC;   // f32, the hand point's local z in the whip state
constexpr u32 kFirstScale = 0x804DD0E0;  // f32, also the links' collision box extent
constexpr u32 kEntriesPerLink = 0x804DD0E4;
constexpr u32 kStickYThreshold = 0x804DD0E8;
constexpr u32 kIntToFloatBias = 0x804DD0F0;  // f64

constexpr u32 kAssertFile = 0x804D5508, kAssertNullJoint = 0x804D5510;
constexpr u32 kTipJointLine = 1170, kLinkJointLine = 916;

constexpr u32 kKind = 97;
// Part 26 with 16-byte entries puts the hand joint's pointer 416 bytes (0x1A0) into the fighter's
// part table.
constexpr u32 kHandPart = 26, kPartEntry = 0x10;
// Each state is paired with its routine where it is entered: held with fn_802BB428, thrown with
// fn_802BB44C, bounced with fn_802BB574, whipping with fn_802BB694, reeling with fn_802BB784.
constexpr u32 kHeld = 0, kThrown = 1, kBounced = 2, kWhipping = 3, kReeling = 4;
// Motions 349 to 354 count as the side special, tested with one unsigned subtraction and compare.
constexpr u32 kSideSpecialMotion = 349, kSideSpecialMotions = 6;
constexpr u32 kContactSound = 0x41F45, kContactVolume = 127, kContactPan = 64;
constexpr u32 kFloorBits = 0x18000, kWallBits = 0xFFF;
constexpr u32 kJointPlaced = 0x03800000;
constexpr u32 kXerCarry = 0x20000000;

// Frame sizes, and offsets from r1 of the locals that guest routines get by address. Locals of one
// frame must not overlap: in kPlaceFrame a 48-byte matrix at 24 ends at 72, where the direction
// starts, and 12-byte vectors follow at 84, 96 and 108.
constexpr u32 kSpawnFrame = 168, kSpawnDesc = 0x40;
constexpr u32 kLinkTemplate = 0x14;
constexpr u32 kEntryFrame = 32, kOneCallFrame = 8, kMotion4Frame = 40;
constexpr u32 kStepFrame = 104, kWhipStepFrame = 96, kThrowFrame = 128;
constexpr u32 kStepMatrix = 16, kStepPoint = 64, kThrowMatrix = 28, kThrowPoint = 84;
constexpr u32 kCollisionFrame = 48;
constexpr u32 kPayOutFrame = 72, kGravityPayOutFrame = 80, kPayOutDirection = 20;
constexpr u32 kHangFrame = 72, kHangDirection = 24, kSecondHangFrame = 80, kSecondHangDirection = 28;
constexpr u32 kReelFrame = 80, kReelDirection = 24, kReelNext = 8, kReelLink = 12, kReelDistance = 16;
constexpr u32 kTipFrame = 104, kTipOffset = 24, kTipMatrix = 36;
constexpr u32 kPlaceFrame = 160, kPlaceMatrix = 24, kPlaceDirection = 72, kPlaceOwn = 84, kPlaceNext = 96;
constexpr u32 kPlacePrevious = 108;
// The two 8-byte conversion slots lie at 96 and 104. Registers r21 to r31 fill 116 to 160, and f28
// to f31 fill 160 to 192, the end of the frame.
constexpr u32 kWhipFrame = 192, kWhipDirection = 68, kWhipConvertA = 96, kWhipConvertB = 104;
constexpr u32 kWhipSavedGprs = 116, kWhipSavedFprs = 160;

// Matrix entry [r][c] of a 3x4 matrix of singles.
constexpr u32 mtx_entry(u32 r, u32 c) { return 16 * r + 4 * c; }

u32 item_of(Cpu& cpu, u32 gobj) { return gobj_user_data(cpu, gobj); }
u32 attrs_of(Cpu& cpu, u32 ip) { return item::kind_attrs(cpu, ip); }
f64 attr_f32(Cpu& cpu, u32 attrs, u32 field) { return f32_at(cpu, attrs + field); }
f64 zero(Cpu& cpu) { return f32_at(cpu, kZero); }

// Walks toward the tip, as previous_link walks toward the hand. A 0 ends the list in either
// direction.
u32 next_link(Cpu& cpu, u32 link) { return word(cpu, link + seg::to_tip); }
u32 previous_link(Cpu& cpu, u32 link) { return word(cpu, link + seg::to_base); }
// A link is either out, with a position of its own in the world, or still in the hand. Nearly
// every walk over the list turns on this bit, and a link in the hand has no usable position.
bool is_out(Cpu& cpu, u32 link) { return (rt::read8(cpu, link + seg::flags) & seg::kExtended) != 0; }
// Reads and rewrites the whole flag byte so that the other bits survive; the out bit and the two
// contact bits share it.
void set_link_flag(Cpu& cpu, u32 link, u8 mask, bool on) {
  const u8 flags = rt::read8(cpu, link + seg::flags);
  rt::write8(cpu, link + seg::flags, on ? u8(flags | mask) : u8(flags & ~mask));
}
u32 link_joint(Cpu& cpu, u32 link) { return gobj_object(cpu, word(cpu, link + seg::gobj)); }

// |v| as the guest forms it: negated when below 0.0.
f64 magnitude(Cpu& cpu, f64 v) { return fcmp_less(cpu.regs, v, zero(cpu)) ? ppc::fneg(v) : v; }

// The hook is written after the state change, so this routine stands whatever Item_80268E5C leaves
// in that word.
void change_state(Cpu& cpu, u32 gobj, u32 state, u32 routine) {
  const u32 ip = item_of(cpu, gobj);
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, state, 2});
  set_word(cpu, ip + it::state_hooks, routine);
}

// The hand point: the point (x, y, z) of the link's hand joint carried into
// the world, through the matrix and the point in the caller's frame.
void hand_point(Cpu& cpu, u32 link, u32 matrix, u32 point, f64 x, f64 y, f64 z) {
  // Builds a pure translation: identity, then (x, y, z) in column 3. Multiplied by the hand's
  // matrix from the left, column 3 of the product is the hand's rotation applied to the point plus
  // the hand's own position.
  call_from<kBody, at::PSMTXIdentity>(cpu, {matrix});
  store_f32(cpu, matrix + mtx_entry(0, 3), x);
  store_f32(cpu, matrix + mtx_entry(1, 3), y);
  store_f32(cpu, matrix + mtx_entry(2, 3), z);
  // The concatenation reads the joint's stored matrix, so a stale one has to be rebuilt first or
  // the point would lag behind the hand.
  jobj_setup_matrix_if_dirty<kBody>(cpu, word(cpu, link + seg::anchor_joint));
  const u32 hand = word(cpu, link + seg::anchor_joint);
  call_from<kBody, at::PSMTXConcat>(cpu, {hand + tul_jobj::mtx, matrix, matrix});
  for (u32 r = 0; r < 3; ++r) copy_words(cpu, point + 4 * r, matrix + mtx_entry(r, 3), 4);
}

// The hand point of the throw and of the states that take it from a link
// other than the whip's: (0, 0, 0.1), the single nearest 0.1 (a single store
// of the double 0.1 would cut it to the one below).
void hand_point_near(Cpu& cpu, u32 link, u32 matrix, u32 point) {
  hand_point(cpu, link, matrix, point, 0.0, 0.0, f64(0.1f));
}

// The release: the owner told, the owner words cleared, every link's GObj
// freed from the tip along the previous-link words (read before the free,
// which returns the record to its pool).
void release_chain(Cpu& cpu, u32 ip) {
  // The fighter must be told while the word still holds its GObj. With an owner of 0 the links are
  // freed all the same.
  if (word(cpu, ip + it::owner) != 0) call_from<kBody, at::ftVm_SpecialS_80110E4C>(cpu, {word(cpu, ip + it::owner)});
  set_word(cpu, ip + it::owner, 0);
  set_word(cpu, ip + var::owner, 0);
  for (u32 link = word(cpu, ip + var::tip); link != 0;) {
    const u32 gobj = word(cpu, link + seg::gobj);
    link = previous_link(cpu, link);
    call_from<kBody, at::TUL_GObjFree>(cpu, {gobj});
  }
}

// ---- Links ----

void it_802BAF2C(Cpu& cpu) {
  // Takes the item record in r3 and the hand joint in r4, and returns the tip's joint, or 0 if a
  // GObj could not be created. The count must be at least 2: a single link counts as the first and
  // not as the last, which would leave tip and the result 0.
  const rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, at::it_802BAF2C));
  const u32 ip = cpu.regs.gpr[3], hand = cpu.regs.gpr[4];
  const u32 attrs = attrs_of(cpu, ip);
  const u32 templ = cpu.regs.gpr[1] + kLinkTemplate;
  copy_words(cpu, templ, at::it_803B8680, 12);
  u32 prev = 0, first = 0, last = 0, result = 0;
  for (u32 i = 0; i32(i) < i32(word(cpu, attrs + attr::links)); ++i) {
    const u32 g = call_from<kBody, at::GObj_Create>(cpu, {seg::kGObjClass, seg::kGObjLink, seg::kGObjPriority});
    // On failure the links made so far are freed from the newest back to the first. The item's tip
    // and handle words are not yet written at this point, so they never name a freed link.
    if (g == 0) {
      for (u32 link = prev; link != 0;) {
        const u32 gobj = word(cpu, link + seg::gobj);
        link = previous_link(cpu, link);
        call_from<kBody, at::TUL_GObjFree>(cpu, {gobj});
      }
      cpu.regs.gpr[3] = 0;
      return;
    }
    const u32 rec = call_from<kBody, at::TUL_ObjAlloc>(cpu, {seg::item_link_alloc_data});
    call_from<kBody, at::it_80275328>(cpu, {g, rec});
    // The record goes to the GObj as user data along with a routine for its disposal, which is why
    // the code that frees links passes GObjs alone and never touches the records' pool.
    call_from<kBody, at::GObj_InitUserData>(cpu, {g, seg::kUserDataKind, ops::at::it_802A2474, rec});
    // With 10 links this is true at i = 9. The last link ends the list with a 0, gets the tip
    // joint and has its own draw callback.
    const bool is_last = i != 0 && i == word(cpu, attrs + attr::links) - 1;
    if (i == 0) {
      set_word(cpu, rec + seg::to_base, 0);
      first = rec;
    } else if (is_last) {
      // The neighbour's forward word can be filled only now that this record exists. The first
      // link's to_tip is likewise written on the second pass.
      set_word(cpu, prev + seg::to_tip, rec);
      set_word(cpu, rec + seg::to_tip, 0);
      set_word(cpu, rec + seg::to_base, prev);
      last = rec;
    } else {
      set_word(cpu, prev + seg::to_tip, rec);
      set_word(cpu, rec + seg::to_base, prev);
    }
    // Each link gets the same hand joint, so hand_point gives the same place whichever link a
    // caller passes.
    set_word(cpu, rec + seg::anchor_joint, hand);
    set_word(cpu, rec + seg::gobj, g);
    copy_words(cpu, rec + seg::velocity, templ, 12);
    copy_words(cpu, rec + seg::position, templ, 12);
    // Links start in the hand; the throw marks the tip as out and the pay-out steps mark the rest.
    set_link_flag(cpu, rec, seg::kExtended, false);
    ops::init_coll(cpu, rec, f32_at(cpu, kFirstScale));
    const u32 joint = call_from<kBody, at::TUL_JObjLoadJoint>(
        cpu, {word(cpu, attrs + (is_last ? attr::tip_joint : attr::link_joint))});
    call_from<kBody, at::TUL_GObjObject_80390A70>(cpu, {g, rt::read8(cpu, at::TUL_GObj_JObjKind), joint});
    // Only the tip is always drawn; the other links while they are out.
    call_from<kBody, at::GObj_SetupGXLink>(
        cpu, {g, is_last ? at::TUL_GObj_JObjCallback : ops::at::it_802A24A0, seg::kGxLink, 0});
    if (is_last) result = gobj_object(cpu, g);
    prev = rec;
  }
  set_word(cpu, ip + var::tip, last);
  set_word(cpu, ip + var::handle, first);
  cpu.regs.gpr[3] = result;
}

// The links are freed before the item goes to Item_8026A8EC because release_chain finds them
// through the item's record.
void it_802BB20C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kEntryFrame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 ip = item_of(cpu, gobj);
  if (ip == 0) return;
  release_chain(cpu, ip);
  call_from<kBody, at::Item_8026A8EC>(cpu, {gobj});
}

// Takes the fighter in r3, the address of the position in r4 and a float in f1 that is passed on
// to the descriptor. Returns the item's GObj, or 0 when the item could not be created, in which
// case nothing else has been set up.
void itVimmelChain_Spawn(Cpu& cpu) {
  namespace d = item_spawn_desc;
  const rt::Frame frame = rt::frame_enter(cpu, kSpawnFrame);
  const u32 fighter = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, fighter);
  const u32 desc = cpu.regs.gpr[1] + kSpawnDesc;
  set_word(cpu, desc + d::kind, kKind);
  copy_words(cpu, desc + d::pos, cpu.regs.gpr[4], 12);
  copy_words(cpu, desc + d::x14, desc + d::pos, 12);
  fill_spawn_desc_tail(cpu, desc, cpu.regs.fpr[1].ps0, zero(cpu), fighter);
  const u32 gobj = call_from<kBody, at::Item_80268B18>(cpu, {desc});
  if (gobj == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 ip = item_of(cpu, gobj);
  set_word(cpu, ip + var::owner, fighter);
  set_word(cpu, ip + var::tip_contact, 0);
  set_word(cpu, ip + var::xDE8, 0);
  const f64 z = zero(cpu);
  // An empty history means that links reading older entries in the first whip steps get no drive
  // until real stick movement has been shifted out to them.
  for (u32 k = 0; k < kHistoryEntries; ++k)
    for (const u32 axis : {8u, 4u, 0u}) store_f32(cpu, ip + var::stick_history + kHistoryEntry * k + axis, z);
  call_from<kBody, at::it_80272A3C>(cpu, {gobj_object(cpu, gobj)});
  const u32 hand = word(cpu, word(cpu, fp + fighter::parts) + kHandPart * kPartEntry);
  // The links are built before the item is given to the hand: the held state's routine works on
  // the tip link, which this call stores.
  call_from<kBody, at::it_802BAF2C>(cpu, {ip, hand});
  call_from<kBody, at::Item_8026AB54>(cpu, {gobj, fighter, kHandPart});
  cpu.regs.gpr[3] = gobj;
}

// Routine of the held state. No link moves or collides here; the tip's joint alone is kept at the
// hand.
void fn_802BB428(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kOneCallFrame);
  call_from<kBody, at::it_802BCA30>(cpu, {item_of(cpu, cpu.regs.gpr[3])});
}

// ---- States ----

// The states that pay the chain out: the step's result 2 (all out) starts
// the whip, 1 (the tip touched a wall) bounces the tip.
template <u32 PayOut, bool EntersBounce>
void pay_out_state(Cpu& cpu) {
  // The hand point is computed once and used twice, by the pay-out step as the place links come
  // from and by it_802BCB88 as the neighbour of the first link out.
  const rt::Frame frame = rt::frame_enter(cpu, kStepFrame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 ip = item_of(cpu, gobj), attrs = attrs_of(cpu, ip);
  const u32 tip = word(cpu, ip + var::tip);
  const u32 matrix = cpu.regs.gpr[1] + kStepMatrix, point = cpu.regs.gpr[1] + kStepPoint;
  hand_point_near(cpu, tip, matrix, point);
  const u32 r = call_from<kBody, PayOut>(cpu, {tip, point, attrs});
  // The state may change here, but the joints are still placed below with this step's positions,
  // so the chain is not left one frame behind.
  if (r == 2) {
    call_from<kBody, at::it_802BCED4>(cpu, {gobj});
  } else if (r == 1) {
    // Turns the tip's horizontal speed around and scales it: 2.0 with a wall_bounce of 0.5 becomes
    // -1.0. The thrown state then goes on to the bounced one, while the bounced state stays as it
    // is and can turn the tip around again.
    store_f32(cpu, tip + seg::velocity,
              ppc::fmuls(f32_at(cpu, tip + seg::velocity), ppc::fneg(attr_f32(cpu, attrs, attr::wall_bounce))));
    if constexpr (EntersBounce) call_from<kBody, at::it_802BCF2C>(cpu, {gobj});
  }
  call_from<kBody, at::it_802BCB88>(cpu, {ip, point});
}

// Routine of the whipping state. The links have to be moved first, since it_802BCB88 places joints
// and capsules from the positions it_802BC080 leaves.
void fn_802BB694(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kWhipStepFrame);
  const u32 ip = item_of(cpu, cpu.regs.gpr[3]);
  const u32 handle = word(cpu, ip + var::handle);
  const u32 matrix = cpu.regs.gpr[1] + kStepMatrix, point = cpu.regs.gpr[1] + kStepPoint;
  hand_point(cpu, handle, matrix, point, zero(cpu), zero(cpu), f32_at(cpu, kHandDepth));
  call_from<kBody, at::it_802BC080>(cpu, {handle, point, ip});
  call_from<kBody, at::it_802BCB88>(cpu, {ip, point});
}

void fn_802BB784(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kStepFrame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 ip = item_of(cpu, gobj), attrs = attrs_of(cpu, ip);
  const u32 handle = word(cpu, ip + var::handle);
  const u32 matrix = cpu.regs.gpr[1] + kStepMatrix, point = cpu.regs.gpr[1] + kStepPoint;
  hand_point_near(cpu, handle, matrix, point);
  // A nonzero result means that the tip is the one link left out, and the item goes back to the
  // held state. The joints are still placed once more for this step.
  call_with_floats(cpu, at::it_802BC94C, {handle, point, attrs}, {attr_f32(cpu, attrs, attr::reel_step)});
  if (cpu.regs.gpr[3] != 0) call_from<kBody, at::it_2725_Logic54_PickedUp>(cpu, {gobj});
  call_from<kBody, at::it_802BCB88>(cpu, {ip, point});
}

void itVimmelchain_UnkMotion4_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kMotion4Frame);
  const u32 ip = item_of(cpu, cpu.regs.gpr[3]);
  const u32 owner = word(cpu, ip + it::owner);
  // The subtraction is unsigned, so one compare checks both ends: 349 gives 0 and 354 gives 5,
  // which pass, while 355 gives 6 and 348 wraps to a huge value, which fail. Returns 0 to keep the
  // chain; any other motion, or no owner, releases it and returns 1.
  if (owner != 0 && call_from<kBody, at::ftLib_GetMotionId>(cpu, {owner}) - kSideSpecialMotion < kSideSpecialMotions) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  release_chain(cpu, ip);
  cpu.regs.gpr[3] = 1;
}

// ---- Link steps ----

void it_802BB938(Cpu& cpu) {
  // Moves one link against the stage. Takes the link in r3, a sound flag in r4 and a climb height
  // in f1, and returns the masked contact flags. It expects position to hold the wanted place
  // already and replaces it with the corrected one.
  const rt::Frame frame = rt::frame_enter(cpu, kCollisionFrame);
  const u32 link = cpu.regs.gpr[3], sound = cpu.regs.gpr[4];
  const f64 climb = cpu.regs.fpr[1].ps0;
  const u32 prev = previous_link(cpu, link);
  // The tested move starts at the neighbour on the hand side if that is out, so it spans the chain
  // between the two links. Otherwise it starts at the link's last collision position, which must
  // be saved before the next copy overwrites it.
  if (prev != 0 && is_out(cpu, prev))
    copy_words(cpu, link + seg::coll_prev_position, prev + seg::position, 12);
  else
    copy_words(cpu, link + seg::coll_prev_position, link + seg::coll_position, 12);
  copy_words(cpu, link + seg::coll_position, link + seg::position, 12);
  if (call_from<kBody, at::mpColl_80048844>(cpu, {link + seg::coll}) != 0) {
    const u8 flags = rt::read8(cpu, link + seg::flags);
    // Sounds on the first step of a contact alone: the flags are those from before this step's
    // update. Losing contact clears both bits, which lets the next touch sound again.
    if (sound != 0 && !(flags & seg::kStageContact) && !(flags & seg::kContactSoundPlayed)) {
      call_from<kBody, at::lbAudioAx_800237A8>(cpu, {kContactSound, kContactVolume, kContactPan});
      set_link_flag(cpu, link, seg::kContactSoundPlayed, true);
    }
    set_link_flag(cpu, link, seg::kStageContact, true);
  } else {
    set_link_flag(cpu, link, seg::kStageContact, false);
    if (rt::read8(cpu, link + seg::flags) & seg::kContactSoundPlayed)
      set_link_flag(cpu, link, seg::kContactSoundPlayed, false);
  }
  const u32 contact = word(cpu, link + seg::coll_env_flags);
  // The floor case comes first, so a link touching both floor and wall is not lifted.
  if (contact & kFloorBits) {
    // On a floor the link keeps its x.
    copy_words(cpu, link + seg::coll_position, link + seg::position, 4);
  } else if ((contact & kWallBits) && prev != 0 && is_out(cpu, prev) && next_link(cpu, link) != 0) {
    // A link held at a wall with a neighbour on each side is raised by the climb height, which the
    // callers here give as one link length. The tip, and a link next to the hand, are not raised.
    const u32 y = link + seg::coll_position + 4;
    store_f32(cpu, y, ppc::fadds(f32_at(cpu, y), climb));
  }
  copy_words(cpu, link + seg::position, link + seg::coll_position, 12);
  cpu.regs.gpr[3] = word(cpu, link + seg::coll_env_flags) & seg::kContactFlagsMask;
}

// Passes its arguments on and leaves the callee's r3 in place, which the whip step reads as the
// contact flags.
void it_802BBAEC(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kOneCallFrame);
  call_with_floats(cpu, at::it_802BB938, {cpu.regs.gpr[3], cpu.regs.gpr[4]}, {cpu.regs.fpr[1].ps0});
}

// The link's position brought to within `length` of the point, along the
// direction the distance call leaves in D.
template <u32 K>
void pull_to_point(Cpu& cpu, u32 link, u32 point, u32 direction, f64 length) {
  // The direction runs from the point to the link. A link at (10, 0, 0) with the point at the
  // origin and a length of 4 ends at (4, 0, 0). A link nearer than the length is left alone, so
  // the chain can go slack but not stretch.
  const f64 d = ops::direction_length(cpu, link + seg::position, point, direction, K);
  if (!fcmp_greater(cpu.regs, d, length)) return;
  for (const u32 c : {0u, 4u, 8u})
    store_f32(cpu, link + seg::position + c, ppc::fmadds(f32_at(cpu, direction + c), length, f32_at(cpu, point + c)));
}
// The same toward a neighbouring link.
template <u32 K>
void pull_to(Cpu& cpu, u32 link, u32 toward, u32 direction, f64 length) {
  pull_to_point<K>(cpu, link, toward + seg::position, direction, length);
}

// Z paid out one link length from Q toward the hand point; false when the
// hand point is not that far.
template <u32 K>
bool pay_out_link(Cpu& cpu, u32 link, u32 from, u32 point, u32 direction, f64 length) {
  const f64 d = ops::direction_length(cpu, point, from + seg::position, direction, K);
  // The compare is strict, so a hand exactly one length away pays nothing out. With the hand 10
  // from the tip and a length of 3, links are placed at 3, 6 and 9, and the fourth stays in the
  // hand because the distance left is 1.
  if (!fcmp_greater(cpu.regs, d, length)) return false;
  for (const u32 c : {0u, 4u, 8u})
    store_f32(cpu, link + seg::position + c,
              ppc::fmadds(f32_at(cpu, direction + c), length, f32_at(cpu, from + seg::position + c)));
  set_link_flag(cpu, link, seg::kExtended, true);
  ops::reset_history(cpu, link);
  return true;
}

// The hanging step of the links beyond S from the point, S put `distance`
// from it.
void hang_from(Cpu& cpu, u32 direction) {
  // The register arguments are read before the first call, which may overwrite them.
  const u32 s = cpu.regs.gpr[3], point = cpu.regs.gpr[4], attrs = cpu.regs.gpr[5];
  const f64 distance = cpu.regs.fpr[1].ps0;
  const u32 after = next_link(cpu, s);
  // Unlike pull_to_point, this sets the distance whether S was too far or too near: with a
  // distance of 3, a link 1 away is pushed out to 3.
  ops::direction_length(cpu, s + seg::position, point, direction, 0);
  for (const u32 c : {0u, 4u, 8u})
    store_f32(cpu, s + seg::position + c, ppc::fmadds(f32_at(cpu, direction + c), distance, f32_at(cpu, point + c)));
  // Works from the hand outward, so each link is pulled toward a neighbour that already has its
  // final place. The pull comes after the collision, which makes the link spacing win over the
  // stage correction.
  u32 q = s;
  for (u32 z = after; z != 0; z = next_link(cpu, z)) {
    const u32 vy = z + seg::velocity + 4;
    store_f32(cpu, vy, ppc::fsubs(f32_at(cpu, vy), attr_f32(cpu, attrs, attr::gravity)));
    ops::add_velocity(cpu, z);
    ops::advance_history(cpu, z);
    call_with_floats(cpu, at::it_802BB938, {z, 0}, {attr_f32(cpu, attrs, attr::link_length)});
    pull_to<1>(cpu, z, q, direction, attr_f32(cpu, attrs, attr::link_length));
    q = z;
  }
}

template <u32 Frame, u32 Direction>
void hang_step(Cpu& cpu) {
  // Both instances take the link in r3, the hand point in r4, the attributes in r5 and the
  // distance in f1. They differ in frame size and in where the direction lies in the frame.
  const rt::Frame frame = rt::frame_enter(cpu, Frame);
  hang_from(cpu, cpu.regs.gpr[1] + Direction);
}

// The pay-out of states 1 and 2 from the tip toward the hand: the tip moves
// and collides, the links already out follow it, the next link in the hand
// is paid out when the hand is far enough; 2 once every link is out, else
// 1 when the tip touched a wall.
template <bool Gravity>
void pay_out_step(Cpu& cpu) {
  // Takes the tip in r3, the hand point in r4 and the attributes in r5. Of the two instances, the
  // one with gravity serves the bounced state and the other the thrown state.
  const rt::Frame frame = rt::frame_enter(cpu, Gravity ? kGravityPayOutFrame : kPayOutFrame);
  const u32 tip = cpu.regs.gpr[3], point = cpu.regs.gpr[4], attrs = cpu.regs.gpr[5];
  const u32 direction = cpu.regs.gpr[1] + kPayOutDirection;
  const f64 length = attr_f32(cpu, attrs, attr::link_length);
  u32 z = previous_link(cpu, tip);
  if constexpr (Gravity) {
    const u32 vy = tip + seg::velocity + 4;
    store_f32(cpu, vy, ppc::fsubs(f32_at(cpu, vy), attr_f32(cpu, attrs, attr::gravity)));
  }
  ops::add_velocity(cpu, tip, 0);
  call_with_floats(cpu, at::it_802BB938, {tip, 1}, {length});
  // Kept at once because the calls below overwrite r3. It is the tip's contact alone; the other
  // links are not tested until the hanging step.
  const u32 contact = cpu.regs.gpr[3];
  // The tip's z goes back through a register unchanged.
  if constexpr (!Gravity) copy_words(cpu, tip + seg::position + 8, tip + seg::position + 8, 4);
  f64 factor = 1.0;
  // q is the link just placed and z its neighbour toward the hand. One step can pay out several
  // links, as the walk goes on until the hand is too near or the list ends.
  for (u32 q = tip;; q = z, z = previous_link(cpu, z)) {
    // The whole chain is out, and q is now the handle. The hanging step fixes it one length from
    // the hand and settles the others after it. This result takes precedence over a wall touched
    // in the same step.
    if (z == 0) {
      call_with_floats(cpu, at::it_802BBB0C, {q, point, attrs}, {length});
      cpu.regs.gpr[3] = 2;
      return;
    }
    if (is_out(cpu, z)) {
      if constexpr (Gravity) {
        const u32 vy = z + seg::velocity + 4;
        // Subtracts gravity times factor from the vertical speed. With a falloff of 0.5 the link
        // behind the tip gets full gravity, the next one half and the one after a quarter.
        store_f32(cpu, vy, ppc::fnmsubs(attr_f32(cpu, attrs, attr::gravity), factor, f32_at(cpu, vy)));
        factor = ppc::fmuls(factor, attr_f32(cpu, attrs, attr::falloff));
        ops::add_velocity(cpu, z, 1);
      }
      pull_to<0>(cpu, z, q, direction, length);
      ops::advance_history(cpu, z);
    } else if (!pay_out_link<1>(cpu, z, q, point, direction, length)) {
      // The hand is too near for another link. The links closer to the hand are all still in it,
      // so the walk can stop here.
      cpu.regs.gpr[3] = (contact & kWallBits) != 0 ? 1 : 0;
      return;
    }
  }
}

// ---- The whip ----

// The guest's conversions through the slots at r1 + `slot` of the whip's
// frame.
f64 signed_to_single(Cpu& cpu, u32 slot, i32 value) {
  return signed_to_single_through(cpu, cpu.regs.gpr[1] + slot, value, kIntToFloatBias);
}

i32 truncate_at(Cpu& cpu, u32 slot, f64 x) { return truncate_through(cpu, cpu.regs.gpr[1] + slot, x); }

// The newest stick movement, scaled by the gain its sign picks; 0.0 inside
// the dead zone.
f64 stick_entry(Cpu& cpu, u32 attrs, f64 move, bool horizontal, f64 facing) {
  // A movement exactly at the dead zone's edge still counts as none. Past the edge the full
  // movement is used, without subtracting the zone.
  if (!fcmp_greater(cpu.regs, magnitude(cpu, move), attr_f32(cpu, attrs, attr::dead_zone))) return zero(cpu);
  const f64 sign = signed_to_single(cpu, kWhipConvertA, fcmp_less(cpu.regs, move, zero(cpu)) ? -1 : 1);
  u32 gain;
  if (horizontal)
    gain = fcmp_equal(cpu.regs, sign, facing) ? attr::stick_gain_facing : attr::stick_gain_against;
  else
    gain = fcmp_greater(cpu.regs, sign, zero(cpu)) ? attr::stick_gain_up : attr::stick_gain_down;
  // The gain is applied to the signed movement, so the direction is kept for positive gains.
  return ppc::fmuls(move, attr_f32(cpu, attrs, gain));
}

// Damping toward 0.0 by `step` (and `negative_step` below it): inside the
// band the horizontal speed stops, the vertical one keeps its value.
void damp(Cpu& cpu, u32 v, f64 upper, f64 step, f64 lower, bool stop_inside) {
  // For horizontal speed the band is as wide as the step, so zero is never crossed: with a step of
  // 0.1, a speed of 0.25 goes to 0.15, then 0.05, then 0. For vertical speed, with gravity 0.1 and
  // band 0.02, the edges are 0.08 and -0.12, and a speed between them stays.
  const f64 value = f32_at(cpu, v);
  if (fcmp_greater(cpu.regs, value, upper))
    store_f32(cpu, v, ppc::fsubs(value, step));
  else if (fcmp_less(cpu.regs, value, lower))
    store_f32(cpu, v, ppc::fadds(value, step));
  else if (stop_inside)
    store_f32(cpu, v, zero(cpu));
}

// The speed limit: beyond `limit` either way the speed is set to it.
void limit(Cpu& cpu, u32 v, f64 limit, f64 negative_limit) {
  // With a limit of 3, a speed of -5 becomes -3. A speed exactly at the limit is kept.
  const f64 value = f32_at(cpu, v);
  if (!fcmp_greater(cpu.regs, magnitude(cpu, value), limit)) return;
  store_f32(cpu, v, fcmp_greater(cpu.regs, value, zero(cpu)) ? limit : negative_limit);
}

// Takes the handle in r3, the hand point in r4 and the item record in r5. The first link out
// follows the newest stick movement; links farther along replay older movement, more weakly, so a
// flick of the stick travels down the chain.
void it_802BC080(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kWhipFrame);
  for (u32 n = 31; n >= 28; --n) save_fpr(cpu, n, kWhipSavedFprs + 8 * (n - 28));
  const KeptGprs kept(cpu, 21, kWhipSavedGprs);
  const u32 first = cpu.regs.gpr[3], point = cpu.regs.gpr[4], ip = cpu.regs.gpr[5];
  const u32 entry_r25 = cpu.regs.gpr[25];
  const u32 direction = cpu.regs.gpr[1] + kWhipDirection;
  const u32 attrs = attrs_of(cpu, ip);
  const f64 links = signed_to_single(cpu, kWhipConvertB, i32(word(cpu, attrs + attr::links)));
  // The index of the oldest history entry kept up. With 1.5 entries per link, 10 links and 1.0
  // subtracted it would be 14, the last of the 15 entries; new attributes must not take it higher.
  const i32 n =
      truncate_at(cpu, kWhipConvertA, ppc::fmsubs(f32_at(cpu, kEntriesPerLink), links, f32_at(cpu, kFirstScale)));

  // Skips the links still in the hand. h ends as the first one out, steered by the stick and tied
  // to the hand point, and m as the one after it, where the loop over the followers begins.
  u32 h = first, m = next_link(cpu, first);
  while (m != 0 && !is_out(cpu, h)) {
    h = m;
    m = next_link(cpu, m);
  }
  const u32 sound = word(cpu, ip + var::countdown_copy) != 0 ? 1 : 0;

  const u32 fp = gobj_user_data(cpu, word(cpu, ip + var::owner));
  const u32 history = ip + var::stick_history;
  // Shifts from the old end: for n = 3 it copies 2 to 3, 1 to 2 and 0 to 1. In the opposite order
  // entry 0 would spread over the whole history. Entry 0 is then free for this step's movement.
  for (i32 i = 0; i < n; ++i) {
    const u32 from = history + kHistoryEntry * u32(n - 1 - i), to = from + kHistoryEntry;
    copy_words(cpu, to, from, 4);
    copy_words(cpu, to + 4, from + 4, 4);
  }
  const f64 facing = f32_at(cpu, ip + it::facing);
  store_f32(cpu, history, stick_entry(cpu, attrs, f32_at(cpu, fp + owner_stick::move_x), true, facing));
  store_f32(cpu, history + 4, stick_entry(cpu, attrs, f32_at(cpu, fp + owner_stick::move_y), false, facing));
  set_word(cpu, ip + var::countdown_copy, word(cpu, fp + owner_stick::countdown));

  const f64 length = attr_f32(cpu, attrs, attr::link_length);
  const f64 damp_x = attr_f32(cpu, attrs, attr::damp_x), gravity = attr_f32(cpu, attrs, attr::gravity);
  const f64 band = attr_f32(cpu, attrs, attr::band_y);
  const u32 vx = h + seg::velocity, vy = vx + 4;
  // The order is drive, damp, limit, move: the limit has to come after the drive so that no step
  // moves the link faster than allowed.
  store_f32(cpu, vx, ppc::fmadds(f32_at(cpu, history), attr_f32(cpu, attrs, attr::drive_x), f32_at(cpu, vx)));
  store_f32(cpu, vy, ppc::fmadds(f32_at(cpu, history + 4), attr_f32(cpu, attrs, attr::drive_y), f32_at(cpu, vy)));
  damp(cpu, vx, damp_x, damp_x, ppc::fneg(damp_x), true);
  limit(cpu, vx, attr_f32(cpu, attrs, attr::limit_x), ppc::fneg(attr_f32(cpu, attrs, attr::limit_x)));
  damp(cpu, vy, ppc::fsubs(gravity, band), gravity, ppc::fsubs(ppc::fneg(gravity), band), false);
  limit(cpu, vy, attr_f32(cpu, attrs, attr::limit_y), ppc::fneg(attr_f32(cpu, attrs, attr::limit_y)));
  ops::add_velocity(cpu, h, 0);
  // The strength for the first follower. It is multiplied by falloff again at the end of each
  // link's speed work, so with a start of 1.0 and a falloff of 0.9 the third follower gets 0.729.
  f64 scale = ppc::fmuls(f32_at(cpu, kFirstScale), attr_f32(cpu, attrs, attr::falloff));
  pull_to_point<0>(cpu, h, point, direction, length);

  // Last step's value, read before the loop and applied to each follower. The word is replaced
  // after the loop.
  const u32 contact_memory = word(cpu, ip + var::tip_contact);
  call_from<kBody, at::ftVm_SpecialS_80110F58>(cpu, {word(cpu, ip + var::owner)});
  const f64 stick_x = cpu.regs.fpr[1].ps0;
  call_from<kBody, at::ftVm_SpecialS_80110F64>(cpu, {word(cpu, ip + var::owner)});
  const f64 stick_y = cpu.regs.fpr[1].ps0;
  const f64 dead_zone = attr_f32(cpu, attrs, attr::dead_zone);
  // The number of followers nearest the hand that skip the stage test. With the stick at rest,
  // links 1 to 3 skip it and link 4 is the first tested; with the stick below the threshold,
  // testing starts at link 2, otherwise at link 3.
  u32 untested;
  if (fcmp_less(cpu.regs, magnitude(cpu, stick_x), dead_zone) &&
      fcmp_less(cpu.regs, magnitude(cpu, stick_y), dead_zone))
    untested = 3;
  else
    untested = fcmp_less(cpu.regs, stick_y, f32_at(cpu, kStickYThreshold)) ? 1 : 2;

  bool any = false;
  u32 contact = 0;
  u32 prev = h;
  for (u32 link = m, k = 1; link != 0; prev = link, link = next_link(cpu, link), ++k) {
    any = true;
    const u32 lvx = link + seg::velocity, lvy = lvx + 4;
    const f64 fk = signed_to_single(cpu, kWhipConvertA, i32(k));
    // Link k reads the movement from j steps ago. With 1.5 entries per link, links 1, 2 and 3 read
    // entries 1, 3 and 4.
    const i32 j = truncate_at(cpu, kWhipConvertB, ppc::fmuls(f32_at(cpu, kEntriesPerLink), fk));
    const u32 entry = history + kHistoryEntry * u32(j);
    f64 step_x = ppc::fmuls(scale, ppc::fmuls(f32_at(cpu, entry), attr_f32(cpu, attrs, attr::drive_x)));
    const f64 step_y = ppc::fmuls(scale, ppc::fmuls(f32_at(cpu, entry + 4), attr_f32(cpu, attrs, attr::drive_y)));
    // Only the horizontal drive is changed by a past floor contact; the vertical one stays, so the
    // stick can still lift the chain.
    if (contact_memory != 0) step_x = ppc::fmuls(step_x, attr_f32(cpu, attrs, attr::contact_drive_x));
    store_f32(cpu, lvx, ppc::fadds(f32_at(cpu, lvx), step_x));
    store_f32(cpu, lvy, ppc::fadds(f32_at(cpu, lvy), step_y));
    // Damping and limits shrink with the same scale as the drive, which keeps them in proportion
    // along the chain. The vertical band offset is not scaled.
    const f64 t = ppc::fmuls(attr_f32(cpu, attrs, attr::damp_x), scale);
    damp(cpu, lvx, t, t, ppc::fmuls(ppc::fneg(attr_f32(cpu, attrs, attr::damp_x)), scale), true);
    limit(cpu, lvx, ppc::fmuls(attr_f32(cpu, attrs, attr::limit_x), scale),
          ppc::fmuls(ppc::fneg(attr_f32(cpu, attrs, attr::limit_x)), scale));
    const f64 ty = ppc::fmuls(attr_f32(cpu, attrs, attr::gravity), scale);
    damp(cpu, lvy, ppc::fsubs(ty, band), ty, ppc::fmsubs(ppc::fneg(attr_f32(cpu, attrs, attr::gravity)), scale, band),
         false);
    limit(cpu, lvy, ppc::fmuls(attr_f32(cpu, attrs, attr::limit_y), scale),
          ppc::fmuls(ppc::fneg(attr_f32(cpu, attrs, attr::limit_y)), scale));
    scale = ppc::fmuls(scale, attr_f32(cpu, attrs, attr::falloff));
    ops::add_velocity(cpu, link, 1);
    // Reset for each link, so what remains after the loop belongs to the tip, and is 0 if the tip
    // was not tested.
    contact = 0;
    if (k > untested) {
      // The remainder by 5 through the multiply-high idiom: srawi leaves
      // the carry clear for a positive k.
      cpu.regs.xer &= ~kXerCarry;
      // The sound flag goes to every fifth follower alone, and only if the saved countdown was
      // nonzero, so a chain landing at full length does not sound once per link.
      call_with_floats(cpu, at::it_802BBAEC, {link, k % 5 == 0 ? sound : 0}, {length});
      contact = cpu.regs.gpr[3];
    }
    contact &= kFloorBits;
    if (contact != 0) {
      // A fast landing is reflected: -2.0 with a floor_bounce of 0.5 becomes 1.0. A slower one
      // loses its vertical speed and slides, its horizontal speed damped by floor_damp_x.
      if (fcmp_greater(cpu.regs, magnitude(cpu, f32_at(cpu, lvy)), attr_f32(cpu, attrs, attr::floor_bounce_speed))) {
        store_f32(cpu, lvy, ppc::fmuls(f32_at(cpu, lvy), ppc::fneg(attr_f32(cpu, attrs, attr::floor_bounce))));
      } else {
        const f64 slide = attr_f32(cpu, attrs, attr::floor_damp_x);
        damp(cpu, lvx, slide, slide, ppc::fneg(slide), true);
        store_f32(cpu, lvy, zero(cpu));
      }
    }
    // Done last and toward the neighbour already placed in this step, so the spacing holds even
    // where the floor moved the link.
    pull_to<1>(cpu, link, prev, direction, length);
  }
  if (!any) {
    rt::check_unset_register(cpu);
    contact = entry_r25;
  }
  set_word(cpu, ip + var::tip_contact, contact);
  for (u32 n2 = 31; n2 >= 28; --n2) restore_fpr(cpu, n2, kWhipSavedFprs + 8 * (n2 - 28));
}

// Takes the handle in r3, the hand point in r4, the attributes in r5 and the step length in f1.
// Returns 1 once the tip is the first link out, else 0.
void it_802BC94C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kReelFrame);
  const u32 first = cpu.regs.gpr[3], point = cpu.regs.gpr[4], attrs = cpu.regs.gpr[5];
  const f64 step = cpu.regs.fpr[1].ps0;
  const u32 sp = cpu.regs.gpr[1], direction = sp + kReelDirection;
  u32 k = first, n = next_link(cpu, first);
  // Finds the first link out as k, with n the one after it. If no link before the tip is out, the
  // walk stops with k at the tip and n at 0.
  if (n != 0) {
    while (!is_out(cpu, k)) {
      k = n;
      n = next_link(cpu, n);
      if (n == 0) break;
    }
  }
  f64 u = ops::direction_length(cpu, k + seg::position, point, direction, 0);
  // Takes in each link that the step would carry past the hand. The n test keeps the tip out even
  // then, so a walk that looks for a link that is out finds one.
  while (fcmp_greater(cpu.regs, step, u) && n != 0) {
    set_link_flag(cpu, k, seg::kExtended, false);
    u = ops::direction_length(cpu, n + seg::position, point, direction, 1);
    k = n;
    n = next_link(cpu, n);
  }
  // The new distance of link k from the hand. With links at 2, 5 and 8, a length of 3 and a step
  // of 2.5, the link at 2 is taken in and the one at 5 is put at 2.5. The cap at one length stops
  // a gap from opening at the hand.
  f64 v = ppc::fsubs(u, step);
  set_word(cpu, sp + kReelNext, n);
  set_word(cpu, sp + kReelLink, k);
  const f64 length = attr_f32(cpu, attrs, attr::link_length);
  if (fcmp_greater(cpu.regs, v, length)) v = length;
  store_f32(cpu, sp + kReelDistance, v);
  // Fixes link k at that distance and lets the links beyond it hang and follow, so reeling moves
  // the rest of the chain through the same step as hanging.
  call_with_floats(cpu, at::it_802BBC38, {word(cpu, sp + kReelLink), point, attrs}, {f32_at(cpu, sp + kReelDistance)});
  cpu.regs.gpr[3] = word(cpu, sp + kReelNext) == 0 ? 1 : 0;
}

// ---- Joints and capsules ----

void it_802BCA30(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kTipFrame);
  const u32 ip = cpu.regs.gpr[3];
  const u32 tip = word(cpu, ip + var::tip);
  const u32 joint = link_joint(cpu, tip);
  const u32 offset = cpu.regs.gpr[1] + kTipOffset, matrix = cpu.regs.gpr[1] + kTipMatrix;
  // A fixed offset in the hand joint's space, from the unit's data. The tip's matrix becomes the
  // hand's matrix times this translation, so the tip turns with the hand while held.
  copy_words(cpu, offset, at::it_803B868C, 12);
  jobj_setup_matrix_if_dirty<kBody>(cpu, word(cpu, tip + seg::anchor_joint));
  call_from<kBody, at::PSMTXIdentity>(cpu, {matrix});
  for (u32 r = 0; r < 3; ++r) copy_words(cpu, matrix + mtx_entry(r, 3), offset + 4 * r, 4);
  call_from<kBody, at::PSMTXConcat>(cpu, {word(cpu, tip + seg::anchor_joint) + tul_jobj::mtx, matrix, matrix});
  if (joint == 0) call_from<kBody, at::__assert>(cpu, {kAssertFile, kTipJointLine, kAssertNullJoint});
  // Writes the finished matrix straight into the joint instead of setting its translation and
  // rotation, then raises the flag bits that go with a matrix placed this way.
  call_from<kBody, at::PSMTXCopy>(cpu, {matrix, joint + tul_jobj::mtx});
  set_word(cpu, joint + tul_jobj::flags, word(cpu, joint + tul_jobj::flags) | kJointPlaced);
  // The matrix is set directly, so the joint is marked whatever its own
  // marking flag says.
  if (joint != 0 && !jobj_mtx_dirty_flag(cpu, joint))
    call_from<kBody, jobj_calls::TUL_JObjSetMtxDirtySub>(cpu, {joint});
}

// Takes the item record in r3 and the hand point in r4. For each link out it sets the joint's
// position, moves any capsule that belongs there and turns the joint along the chain. Link
// positions are read and not changed, so it has to run after the step that moves them.
void it_802BCB88(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kPlaceFrame);
  const u32 ip = cpu.regs.gpr[3], point = cpu.regs.gpr[4];
  const u32 sp = cpu.regs.gpr[1];
  const u32 matrix = sp + kPlaceMatrix, direction = sp + kPlaceDirection, own = sp + kPlaceOwn;
  const u32 next_pos = sp + kPlaceNext, prev_pos = sp + kPlacePrevious;
  const u32 attrs = attrs_of(cpu, ip);
  // The spacing of capsules 0 to 2 in links. With 10 links it is 3, which puts them on the first,
  // fourth and seventh link out.
  const i32 spread = i32(word(cpu, attrs + attr::links)) / 3;
  // Relies on at least one link being out, or the walk would run off the list. The throw marks the
  // tip, and the reel step never takes it in.
  u32 z = word(cpu, ip + var::handle);
  while (!is_out(cpu, z)) z = next_link(cpu, z);
  for (i32 visit = 0; z != 0; ++visit, z = next_link(cpu, z)) {
    const u32 before = previous_link(cpu, z);
    copy_words(cpu, prev_pos, before != 0 && is_out(cpu, before) ? before + seg::position : point, 12);
    const u32 after = next_link(cpu, z);
    // The tip has no next link and uses its own position, so its direction comes from the
    // neighbour on the hand side alone.
    copy_words(cpu, next_pos, after != 0 ? after + seg::position : z + seg::position, 12);
    const u32 joint = link_joint(cpu, z);
    copy_words(cpu, own, z + seg::position, 12);
    if (joint == 0) call_from<kBody, at::__assert>(cpu, {kAssertFile, kLinkJointLine, kAssertNullJoint});
    copy_words(cpu, joint + tul_jobj::translate, own, 12);
    jobj_mark_mtx_dirty_if_clean<kBody>(cpu, joint);
    // The guest's divide by a spread of 0 gives the quotient 0.
    const i32 quotient = spread != 0 ? visit / spread : 0;
    if (visit - quotient * spread == 0) {
      // Moves this capsule and those after it: visit 0 moves 2, 1 and 0, visit 3 (with a spread of
      // 3) moves 2 and 1, visit 6 moves 2. While the chain is short, the later capsules therefore
      // stay on the last spacing point reached.
      for (i32 k = 3; quotient < k;) {
        --k;
        call_from<kBody, at::ftVm_SpecialS_UpdateHitboxes, 0>(cpu, {word(cpu, ip + var::owner), own, u32(k)});
      }
    }
    // Capsule 3 rides on the tip however many links are out.
    if (next_link(cpu, z) == 0)
      call_from<kBody, at::ftVm_SpecialS_UpdateHitboxes, 1>(cpu, {word(cpu, ip + var::owner), own, 3});
    // The link points from its neighbour on the hand side to its neighbour on the tip side, which
    // smooths the bend at each joint.
    for (const u32 c : {0u, 4u, 8u})
      store_f32(cpu, direction + c, ppc::fsubs(f32_at(cpu, next_pos + c), f32_at(cpu, prev_pos + c)));
    call_from<kBody, at::lbVector_Normalize>(cpu, {direction});
    ops::orient_joints(cpu, joint, own, direction);
    call_from<kBody, at::PSMTXCopy, 0>(cpu, {joint + tul_jobj::mtx, matrix});
    const f64 length = attr_f32(cpu, attrs, attr::link_length);
    // Scales the three columns of the rotation part by the link length and leaves column 3, the
    // position, alone. This works on the oriented matrix, so it has to follow orient_joints, and
    // the result is copied back into the joint.
    for (u32 c = 0; c < 3; ++c)
      for (u32 r = 0; r < 3; ++r) {
        const u32 e = matrix + mtx_entry(r, c);
        store_f32(cpu, e, ppc::fmuls(f32_at(cpu, e), length));
      }
    call_from<kBody, at::PSMTXCopy, 1>(cpu, {matrix, joint + tul_jobj::mtx});
  }
}

// ---- State entries ----

void it_2725_Logic54_PickedUp(Cpu& cpu) {
  // Entered from outside and also by fn_802BB784 when the reel is done. Link flags are left as
  // they are, so the tip keeps its out bit.
  const rt::Frame frame = rt::frame_enter(cpu, kEntryFrame);
  change_state(cpu, cpu.regs.gpr[3], kHeld, at::fn_802BB428);
}

// The whip and the bounce first take the owner's attack capsules off.
template <u32 State, u32 Routine>
void enter_swinging(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kEntryFrame);
  const u32 gobj = cpu.regs.gpr[3];
  // Done before the state change, so the new state begins without the capsules of the previous
  // one.
  call_from<kBody, at::ftColl_8007AFF8>(cpu, {word(cpu, item_of(cpu, gobj) + var::owner)});
  change_state(cpu, gobj, State, Routine);
}

// Unlike the whip and the bounce, reeling in leaves the owner's capsules on, and it_802BCB88 goes
// on moving them with the links.
void it_802BCF84(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kEntryFrame);
  change_state(cpu, cpu.regs.gpr[3], kReeling, at::fn_802BB784);
}

// Takes the item's GObj in r3 and the address of the starting velocity in r4. Only the tip is
// launched; the other links stay in the hand until the pay-out step brings them out.
void it_802BCFC4(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kThrowFrame);
  const u32 gobj = cpu.regs.gpr[3], velocity = cpu.regs.gpr[4];
  const u32 ip = item_of(cpu, gobj);
  const u32 tip = word(cpu, ip + var::tip);
  const u32 point = cpu.regs.gpr[1] + kThrowPoint;
  hand_point_near(cpu, tip, cpu.regs.gpr[1] + kThrowMatrix, point);
  copy_words(cpu, tip + seg::position, point, 12);
  // Fills the collision position from the owner rather than from the hand point. The tip's first
  // stage test starts there, since no neighbour is out yet, and the copy that follows leaves no
  // older move behind.
  call_from<kBody, at::it_8026BB68>(cpu, {word(cpu, ip + var::owner), tip + seg::coll_position});
  copy_words(cpu, tip + seg::coll_prev_position, tip + seg::coll_position, 12);
  // From here on the walks that look for a link that is out can end, which it_802BCB88 needs in
  // the thrown state's first step.
  set_link_flag(cpu, tip, seg::kExtended, true);
  copy_words(cpu, tip + seg::velocity, velocity, 12);
  change_state(cpu, gobj, kThrown, at::fn_802BB44C);
}

namespace rk = rt::return_kind;

// Pairs each guest address with the function that stands for it and says whether a result is
// returned in r3. Template instances get their address here: the two pay-out states differ in
// their step and in whether a wall leads to the bounced state.
constexpr Port kPorts[] = {
    {at::it_802BAEEC, item_kind::pass_on<at::it_8026B724>, rk::none},
    {at::it_802BAF0C, item_kind::pass_on<at::it_8026B73C>, rk::none},
    {at::it_802BAF2C, it_802BAF2C, rk::r3},
    {at::it_802BB20C, it_802BB20C, rk::none},
    {at::itVimmelChain_Spawn, itVimmelChain_Spawn, rk::r3},
    {at::fn_802BB428, fn_802BB428, rk::none},
    {at::fn_802BB44C, pay_out_state<at::it_802BBD64, true>, rk::none},
    {at::fn_802BB574, pay_out_state<at::it_802BBED0, false>, rk::none},
    {at::fn_802BB694, fn_802BB694, rk::none},
    {at::fn_802BB784, fn_802BB784, rk::none},
    {at::itVimmelchain_UnkMotion4_Anim, itVimmelchain_UnkMotion4_Anim, rk::r3},
    {at::it_802BB938, it_802BB938, rk::r3},
    {at::it_802BBAEC, it_802BBAEC, rk::r3},
    {at::it_802BBB0C, hang_step<kHangFrame, kHangDirection>, rk::none},
    {at::it_802BBC38, hang_step<kSecondHangFrame, kSecondHangDirection>, rk::none},
    {at::it_802BBD64, pay_out_step<false>, rk::r3},
    {at::it_802BBED0, pay_out_step<true>, rk::r3},
    {at::it_802BC080, it_802BC080, rk::none},
    {at::it_802BC94C, it_802BC94C, rk::r3},
    {at::it_802BCA30, it_802BCA30, rk::none},
    {at::it_802BCB88, it_802BCB88, rk::none},
    {at::it_2725_Logic54_PickedUp, it_2725_Logic54_PickedUp, rk::none},
    {at::it_802BCED4, enter_swinging<kWhipping, at::fn_802BB694>, rk::none},
    {at::it_802BCF2C, enter_swinging<kBounced, at::fn_802BB574>, rk::none},
    {at::it_802BCF84, it_802BCF84, rk::none},
    {at::it_802BCFC4, it_802BCFC4, rk::none},
    {at::itVimmelChain_Logic54_EvtUnk, departing_owner_event::forget_departing_owner, rk::none},
};
// A new port has to be put in its place by address; the build fails if the table is out of order.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itvimmelchain
