// The after-images of a fighter's side special: an item that stands at the
// fighter's recorded ghost positions, with a second joint tree created on the
// move's request and drawn by the item's own display, fading out once its
// lifetime ends and gone when the fighter leaves the move.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/guest_stops.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/item_spawn_desc_fill.h"
#include "game/shared/projectile_spawn.h"
#include "game/shared/word_copy.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_it_kinds_itquentiillusion {
namespace {

namespace at {
// These addresses are call targets for call_from and call_at_site, keys in kPorts, or both:
// it_8029CD78, it_8029CFF0 and it_8029D798 are defined below yet are still called by address.
constexpr u32 ftLib_GetGroundAir = 0x800865CC;
constexpr u32 ftQn_SpecialS_CheckGhostRemove = 0x800E9E78;
constexpr u32 ftQn_SpecialS_GetCmdVar2 = 0x800E9EA0;
constexpr u32 ftQn_SpecialS_CopyGhostPosIndexed = 0x800E9EAC;
constexpr u32 ftQn_SpecialS_ReturnFloatVarIndexed = 0x800E9ED4;
constexpr u32 db_80225DD8 = 0x80225DD8;
constexpr u32 Item_80268B18 = 0x80268B18;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 it_8026B3A8 = 0x8026B3A8;
constexpr u32 it_8026EECC = 0x8026EECC;
constexpr u32 it_80272A3C = 0x80272A3C;
constexpr u32 it_80272F7C = 0x80272F7C;
constexpr u32 it_80274594 = 0x80274594;
constexpr u32 it_802750F8 = 0x802750F8;
constexpr u32 it_8029CD18 = 0x8029CD18;
constexpr u32 it_8029CD78 = 0x8029CD78;
constexpr u32 it_8029CEB4 = 0x8029CEB4;
constexpr u32 itQuentiIllusion_Logic14_DmgDealt = 0x8029CF8C;
constexpr u32 itQuentiIllusion_Logic14_Destroyed = 0x8029CFA0;
constexpr u32 it_8029CFF0 = 0x8029CFF0;
constexpr u32 itQuentiillusion_UnkMotion0_Anim = 0x8029D094;
constexpr u32 itQuentiillusion_UnkMotion0_Phys = 0x8029D24C;
constexpr u32 itQuentiillusion_UnkMotion0_Coll = 0x8029D488;
constexpr u32 itQuentiillusion_UnkMotion1_Anim = 0x8029D490;
constexpr u32 itQuentiillusion_UnkMotion1_Phys = 0x8029D554;
constexpr u32 itQuentiillusion_UnkMotion1_Coll = 0x8029D790;
constexpr u32 it_8029D798 = 0x8029D798;
constexpr u32 itQuentiillusion_UnkMotion2_Anim = 0x8029D7EC;
constexpr u32 itQuentiillusion_UnkMotion2_Phys = 0x8029D870;
constexpr u32 itQuentiillusion_UnkMotion2_Coll = 0x8029D940;
constexpr u32 it_8029D948 = 0x8029D948;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 TUL_JObjDispAll = 0x803709DC;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_JObjRemoveAll = 0x80371590;
constexpr u32 TUL_GObj_80390EB8 = 0x80390EB8;
}  // namespace at

namespace it = item;

// The illusion's attribute block (kind data +4).
namespace attr {
constexpr u32 life = 0x00;           // f32 frames, states 0 and 1
constexpr u32 fade_out_life = 0x04;  // f32 frames, state 2
}  // namespace attr

// The illusion's variables.
namespace var {
// Set once by it_8029CFF0, so that a second image can be loaded later without walking the kind
// data again.
constexpr u32 ghost_model_desc = 0xDD4;  // the model's joint description
constexpr u32 ghost_joint = 0xDDC;       // root of the second after-image, 0 for none
}  // namespace var

// The kind data's word whose record begins with the model's joint description.
constexpr u32 kKindModel = 0x10;

// The ghost positions the two images stand at.
constexpr u32 kOwnGhost = 1, kSecondGhost = 3;
// Compared for equality in standing_anim, so any other value of the variable asks for nothing.
constexpr u32 kCreateSecondImage = 2;  // the fighter's command variable asking for it
constexpr u32 kOnGround = 0, kInAir = 1, kFadingOut = 2;

constexpr u32 kSpawnFrame = 112, kDesc = 0x18;
constexpr u32 kSmallFrame = 32, kCreateFrame = 56, kCreateBuffer = 0x14, kGroundAnimFrame = 80,
              kGroundAnimBuffer = 0x08;
// Offsets are from r1 after the frame is entered. A position is three f32, 12 bytes, so the ground
// buffer ends at 0x20 of 56 bytes and the air one at 0x28 of 64; a moved buffer must still end
// inside its frame.
constexpr u32 kGroundPhysFrame = 56, kGroundPhysBuffer = 0x14, kAirPhysFrame = 64, kAirPhysBuffer = 0x1C;
constexpr u32 kAirPhysScratch = 0x08;
constexpr u32 kFadePhysFrame = 40, kFadePhysBuffer = 0x10;

// The unit's copy of the joint header's assert texts, and the report of a
// second after-image made twice.
constexpr JointHeaderTexts kJointTexts{0x804D5370, 0x804D5378, 0x803F6860};
constexpr u32 kRecordExpression = 0x803F6818;
constexpr u32 kSecondImageExists = 0x803F6848;
constexpr u32 kRotationLine = 618, kRotationXLine = 639;

// Read from guest memory at each call, so a change made by a guest call in between is seen. 0
// means no owner, which is also what the destroy callback leaves.
u32 owner_of(Cpu& cpu, u32 ip) { return word(cpu, ip + it::owner); }

// The owner goes to the fighter's code unchecked, so callers test it for 0 first. `site` tells
// apart several calls to one target within a function: follow_ghosts uses 0 for the first image
// and 1 for the second.
void copy_ghost_position(Cpu& cpu, u32 ip, u32 index, u32 to, u32 site) {
  call_at_site(cpu, at::ftQn_SpecialS_CopyGhostPosIndexed, site, {owner_of(cpu, ip), index, to});
}
f64 ghost_angle(Cpu& cpu, u32 ip, u32 index, u32 site) {
  call_at_site(cpu, at::ftQn_SpecialS_ReturnFloatVarIndexed, site, {owner_of(cpu, ip), index});
  // The angle comes back in f1 and has to be taken before another guest call can overwrite it.
  return cpu.regs.fpr[1].ps0;
}

// A new second after-image: the model loaded again, turned as the illusion
// is and scaled as it is, its rotation passing through `buffer`. Self: the
// function whose code this is, for the halt.
u32 create_second_image(Cpu& cpu, u32 gobj, u32 ip, u32 buffer, u32 self) {
  const u32 joint = gobj_object(cpu, gobj);
  // The only reference to an earlier tree is this word, and a second load would lose it.
  // standing_anim tests the word before asking; this test also covers a direct call of
  // it_8029CD78.
  if (word(cpu, ip + var::ghost_joint) != 0) {
    // OSReport takes variable arguments, and on PowerPC a condition bit tells such a function
    // whether float registers carry any. Only the text is passed here, so the bit is cleared.
    clear_float_args_flag(cpu);
    call_from<kBody, at::OSReport>(cpu, {kSecondImageExists});
    stop_in_endless_loop(self);
  }
  // The new tree gets rotation and scale here but no position; follow_ghosts places it at the next
  // physics step. Storing the result in ghost_joint is left to the caller.
  const u32 image = call_from<kBody, at::TUL_JObjLoadJoint>(cpu, {word(cpu, ip + var::ghost_model_desc)});
  // The rotation is read from the illusion's own root and written to the new one by way of guest
  // memory, so `buffer` must lie in a frame the caller has already entered.
  jobj_get_rotation<kBody, 0>(cpu, kJointTexts, joint, buffer, kRecordExpression);
  set_joint_rotation<kBody, 0, 2>(cpu, kJointTexts, image, buffer, kRotationLine, kRotationLine + 1, kRecordExpression);
  call_with_floats(cpu, at::it_80272F7C, {image}, {f32_at(cpu, ip + it::scale)});
  return image;
}

// The illusion at ghost position 1, turned by its angle; the second image,
// when there is one, at ghost position 3 (through `buffer`).
void follow_ghosts(Cpu& cpu, u32 buffer) {
  // The object is taken from r3 before the first guest call, since r3 also carries arguments and
  // results.
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  const u32 joint = gobj_object(cpu, gobj), image = word(cpu, ip + var::ghost_joint);
  if (owner_of(cpu, ip) == 0) return;
  // The first image's position is written straight into the item's own position. The second has no
  // item record of its own, so its position passes through `buffer` into the joint.
  copy_ghost_position(cpu, ip, kOwnGhost, ip + it::pos, 0);
  set_joint_euler<kBody, 0, 0>(cpu, kJointTexts, joint, 0, ghost_angle(cpu, ip, kOwnGhost, 0), kRotationXLine);
  // This is the usual way out until the fighter has asked for the second image.
  if (image == 0) return;
  copy_ghost_position(cpu, ip, kSecondGhost, buffer, 1);
  jobj_set_translation<kBody, 1, 2>(cpu, kJointTexts, image, buffer, kRecordExpression);
  set_joint_euler<kBody, 2, 3>(cpu, kJointTexts, image, 0, ghost_angle(cpu, ip, kSecondGhost, 1), kRotationXLine);
}

// The end tests of every state: the owner gone, or out of its side special.
bool owner_done(Cpu& cpu, u32 ip) {
  const u32 owner = owner_of(cpu, ip);
  // The test for 0 comes first, so the fighter's check is never called without a fighter. A
  // nonzero answer from it means the illusion must end.
  return owner == 0 || call_from<kBody, at::ftQn_SpecialS_CheckGhostRemove>(cpu, {owner}) != 0;
}

// One frame off the lifetime; true once it has run out (stored as 0.0 then).
bool life_ran_out(Cpu& cpu, u32 ip) {
  // The timer is stored before it is tested. From 2.5 it goes 1.5, 0.5, then -0.5, so the third
  // call finds it at or below zero, stores 0.0 and returns true; from 1.0 the first call already
  // does.
  store_f32(cpu, ip + it::life_timer, ppc::fsubs(f32_at(cpu, ip + it::life_timer), 1.0));
  if (!fcmp_less_or_equal(cpu.regs, f32_at(cpu, ip + it::life_timer), 0.0)) return false;
  store_f32(cpu, ip + it::life_timer, 0.0);
  return true;
}

// States 0 and 1: the second image on the fighter's request (Create makes
// it), then the end tests and the lifetime, which leads into the fade-out.
template <class Create>
void standing_anim(Cpu& cpu, Create create) {
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  const u32 owner = owner_of(cpu, ip);
  // The request can stay at 2 for more than one frame. The test of ghost_joint makes the image
  // once and keeps create_second_image from reaching its halt.
  if (owner != 0 && call_from<kBody, at::ftQn_SpecialS_GetCmdVar2>(cpu, {owner}) == kCreateSecondImage &&
      word(cpu, ip + var::ghost_joint) == 0)
    set_word(cpu, ip + var::ghost_joint, create(gobj, ip));
  // Tested before the lifetime, so when the owner is done the timer is left alone and no fade-out
  // starts; r3 = 1 reports the end.
  if (owner_done(cpu, ip)) {
    cpu.regs.gpr[3] = 1;
    return;
  }
  // Running out of life does not end the item here: it_8029D798 moves it to state 2 and r3 is
  // still 0, so the fade-out gets its own frames.
  if (life_ran_out(cpu, ip)) call_from<kBody, at::it_8029D798>(cpu, {gobj});
  cpu.regs.gpr[3] = 0;
}

void it_8029CD18(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kSmallFrame);
  // Both arguments are kept in locals because the calls below reuse r3 and r4, and the pass is
  // needed twice.
  const u32 gobj = cpu.regs.gpr[3], pass = cpu.regs.gpr[4];
  const u32 image = word(cpu, gobj_user_data(cpu, gobj) + var::ghost_joint);
  // The common item display runs whether or not there is a second image; the extra tree is not
  // reached by it and is drawn separately below.
  call_from<kBody, at::it_8026EECC>(cpu, {gobj, pass});
  if (image == 0) return;
  const u32 mode = call_from<kBody, at::TUL_GObj_80390EB8>(cpu, {pass});
  call_from<kBody, at::TUL_JObjDispAll>(cpu, {image, 0, mode, 0});
}

void it_8029CD78(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kCreateFrame);
  const u32 gobj = cpu.regs.gpr[3];
  // The new root is only returned in r3. The caller must store it in ghost_joint, or neither
  // display, physics nor destruction will find it.
  cpu.regs.gpr[3] =
      create_second_image(cpu, gobj, gobj_user_data(cpu, gobj), cpu.regs.gpr[1] + kCreateBuffer, at::it_8029CD78);
}

void it_8029CEB4(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kSpawnFrame);
  // `r` refers to the live registers, so everything needed later is copied out before the first
  // helper can change them.
  const rt::Regs& r = cpu.regs;
  const u32 owner = r.gpr[3], pos = r.gpr[4], kind = r.gpr[5];
  const f64 facing = r.fpr[1].ps0;
  const u32 desc = r.gpr[1] + kDesc;
  projectile_spawn::fill_kind_and_start(cpu, desc, kind, pos, projectile_spawn::StartZ::kept);
  // The 12 bytes are the three floats of the start position, which the descriptor holds in two
  // places.
  copy_words(cpu, desc + item_spawn_desc::x14, desc + item_spawn_desc::pos, 12);
  fill_spawn_desc_tail(cpu, desc, facing, 0.0, owner, 0);
  const u32 gobj = call_from<kBody, at::Item_80268B18>(cpu, {desc});
  // When no item could be created the setup is skipped and 0 is returned.
  if (gobj != 0) {
    // Setup reads the owner from the item's record, so it comes after creation from a descriptor
    // filled with that owner.
    call_from<kBody, at::it_8029CFF0>(cpu, {gobj});
    call_from<kBody, at::db_80225DD8>(cpu, {gobj, owner});
    call_from<kBody, at::it_802750F8>(cpu, {gobj});
  }
  // The setup calls have reused r3, so the new object is put back as the result.
  cpu.regs.gpr[3] = gobj;
}

void itQuentiIllusion_Logic14_DmgDealt(Cpu& cpu) {
  set_word(cpu, gobj_user_data(cpu, cpu.regs.gpr[3]) + it::hit_pause_damage, 0);
  cpu.regs.gpr[3] = 0;
}

void itQuentiIllusion_Logic14_Destroyed(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kSmallFrame);
  const u32 ip = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const u32 image = word(cpu, ip + var::ghost_joint);
  // The second tree is held by ghost_joint alone and has to be removed here. The word is cleared
  // afterwards, so that nothing can draw or move a removed tree.
  if (image != 0) call_from<kBody, at::TUL_JObjRemoveAll>(cpu, {image});
  set_word(cpu, ip + var::ghost_joint, 0);
  // With the owner at 0, owner_done answers true and the physics steps return early.
  set_word(cpu, ip + it::owner, 0);
  set_flag(cpu, ip, it::held, false);
}

void it_8029CFF0(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kSmallFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  store_f32(cpu, ip + it::life_timer, f32_at(cpu, item::kind_attrs(cpu, ip) + attr::life));
  set_word(cpu, ip + it::landing_guard, 0);
  // Three reads deep: the item's data pointer, the record pointer at +0x10 in it, then that
  // record's first word, which is the joint description itself.
  set_word(cpu, ip + var::ghost_model_desc, word(cpu, word(cpu, word(cpu, ip + it::item_data) + kKindModel)));
  call_from<kBody, at::it_8026B3A8>(cpu, {gobj});
  const u32 air = call_from<kBody, at::ftLib_GetGroundAir>(cpu, {owner_of(cpu, ip)});
  // Only an answer of exactly 1 selects state 1; anything else starts in state 0. The owner is
  // asked without a test for 0, so this setup needs an item that has one.
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, air == 1 ? kInAir : kOnGround, 2});
  call_from<kBody, at::it_80274594>(cpu, {gobj});
  // Must be 0 before the first animation step, which takes a nonzero word for an existing second
  // image.
  set_word(cpu, ip + var::ghost_joint, 0);
}

void itQuentiillusion_UnkMotion0_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kGroundAnimFrame);
  const u32 buffer = cpu.regs.gpr[1] + kGroundAnimBuffer;
  standing_anim(cpu, [&](u32 gobj, u32 ip) {
    // The ground state builds the image within its own frame, which is why this frame holds a
    // rotation buffer and a halt would name this function.
    return create_second_image(cpu, gobj, ip, buffer, at::itQuentiillusion_UnkMotion0_Anim);
  });
}

void itQuentiillusion_UnkMotion0_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kGroundPhysFrame);
  follow_ghosts(cpu, cpu.regs.gpr[1] + kGroundPhysBuffer);
}

void itQuentiillusion_UnkMotion1_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kSmallFrame);
  // The air state goes through it_8029CD78, which enters a frame with its own buffer, so the small
  // frame is enough here.
  standing_anim(cpu, [&](u32 gobj, u32) { return call_from<kBody, at::it_8029CD78>(cpu, {gobj}); });
}

void itQuentiillusion_UnkMotion1_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kAirPhysFrame);
  const u32 scratch = cpu.regs.gpr[1] + kAirPhysScratch;
  rt::guest_memset(cpu, scratch, 0, 8);
  rt::write8(cpu, scratch, 0);
  // The scratch bytes end at 0x10, below the position buffer at 0x1C, so the two do not overlap.
  follow_ghosts(cpu, cpu.regs.gpr[1] + kAirPhysBuffer);
}

void it_8029D798(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kSmallFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // The same timer field is loaded again, now with the fade-out's length, and counted down by the
  // state 2 animation step.
  store_f32(cpu, ip + it::life_timer, f32_at(cpu, item::kind_attrs(cpu, ip) + attr::fade_out_life));
  // Only the item's own root is passed. The second image keeps its tree and ghost_joint, and goes
  // on following its position in state 2.
  call_from<kBody, at::it_80272A3C>(cpu, {gobj_object(cpu, gobj)});
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kFadingOut, 2});
}

void itQuentiillusion_UnkMotion2_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kSmallFrame);
  const u32 ip = gobj_user_data(cpu, cpu.regs.gpr[3]);
  // The owner is tested first and the timer loses a frame only if that test fails. Unlike in
  // states 0 and 1, running out of life ends the item, and no second image is made any more.
  cpu.regs.gpr[3] = owner_done(cpu, ip) || life_ran_out(cpu, ip) ? 1 : 0;
}

// The second image alone follows its ghost position, without turning.
void itQuentiillusion_UnkMotion2_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kFadePhysFrame);
  const u32 ip = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const u32 image = word(cpu, ip + var::ghost_joint);
  // Without a second image there is nothing to move: the item's own position is no longer updated
  // in this state.
  if (image == 0 || owner_of(cpu, ip) == 0) return;
  const u32 buffer = cpu.regs.gpr[1] + kFadePhysBuffer;
  copy_ghost_position(cpu, ip, kSecondGhost, buffer, rt::kSoleSite);
  jobj_set_translation<kBody, 0>(cpu, kJointTexts, image, buffer, kRecordExpression);
}

namespace rk = rt::return_kind;

// Each row gives the guest address, the function that answers for it and where its result is left.
// The three collision steps share a port that returns 0, so no state tests the stage.
constexpr Port kPorts[] = {
    {at::it_8029CD18, it_8029CD18, rk::none},
    {at::it_8029CD78, it_8029CD78, rk::r3},
    {at::it_8029CEB4, it_8029CEB4, rk::r3},
    {at::itQuentiIllusion_Logic14_DmgDealt, itQuentiIllusion_Logic14_DmgDealt, rk::r3},
    {at::itQuentiIllusion_Logic14_Destroyed, itQuentiIllusion_Logic14_Destroyed, rk::none},
    {at::it_8029CFF0, it_8029CFF0, rk::none},
    {at::itQuentiillusion_UnkMotion0_Anim, itQuentiillusion_UnkMotion0_Anim, rk::r3},
    {at::itQuentiillusion_UnkMotion0_Phys, itQuentiillusion_UnkMotion0_Phys, rk::none},
    {at::itQuentiillusion_UnkMotion0_Coll, rt::return_zero_port, rk::r3},
    {at::itQuentiillusion_UnkMotion1_Anim, itQuentiillusion_UnkMotion1_Anim, rk::r3},
    {at::itQuentiillusion_UnkMotion1_Phys, itQuentiillusion_UnkMotion1_Phys, rk::none},
    {at::itQuentiillusion_UnkMotion1_Coll, rt::return_zero_port, rk::r3},
    {at::it_8029D798, it_8029D798, rk::none},
    {at::itQuentiillusion_UnkMotion2_Anim, itQuentiillusion_UnkMotion2_Anim, rk::r3},
    {at::itQuentiillusion_UnkMotion2_Phys, itQuentiillusion_UnkMotion2_Phys, rk::none},
    {at::itQuentiillusion_UnkMotion2_Coll, rt::return_zero_port, rk::r3},
    {at::it_8029D948, item_shared::evt_unk, rk::none},
};
// Checked at compile time: a new row has to go in at its address's place in the ascending order.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itquentiillusion
