// The food item: one of the variants of its kind's table, drawn when it is
// spawned, with that variant's model, recovery value and offset from the
// point it is placed at; it falls, lands with a sound, lies on the floor and
// is picked up and dropped.
#include "game/port.h"
#include "game/records/item.h"
#include "game/records/tul_jobj.h"
#include "game/shared/call_thunks.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_kind_callbacks.h"
#include "game/shared/item_kind_steps.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/jobj_accessors.h"
#include "game/shared/word_copy.h"

namespace korv::game::tu::u_vantor_it_kinds_itfoods {
namespace {

namespace at {
constexpr u32 Item_80268B18 = 0x80268B18;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 Item_8026AE84 = 0x8026AE84;
constexpr u32 it_8026BB68 = 0x8026BB68;
constexpr u32 it_8026D324 = 0x8026D324;
constexpr u32 it_8026D62C = 0x8026D62C;
constexpr u32 it_8026E414 = 0x8026E414;
constexpr u32 it_80273318 = 0x80273318;
constexpr u32 it_80274ED8 = 0x80274ED8;
constexpr u32 it_8028F9D8 = 0x8028F9D8;
constexpr u32 it_8028FAF4 = 0x8028FAF4;
constexpr u32 itFoods_Logic18_Spawned = 0x8028FBE4;
constexpr u32 it_8028FC5C = 0x8028FC5C;
constexpr u32 itFoods_UnkMotion0_Anim = 0x8028FC84;
constexpr u32 itFoods_UnkMotion0_Phys = 0x8028FC8C;
constexpr u32 itFoods_UnkMotion0_Coll = 0x8028FCBC;
constexpr u32 it_8028FCE8 = 0x8028FCE8;
constexpr u32 itFoods_UnkMotion1_Anim = 0x8028FD44;
constexpr u32 itFoods_UnkMotion1_Phys = 0x8028FD4C;
constexpr u32 itFoods_UnkMotion1_Coll = 0x8028FD50;
constexpr u32 itFoods_Logic18_PickedUp = 0x8028FD7C;
constexpr u32 itFoods_UnkMotion2_Anim = 0x8028FDD8;
constexpr u32 itFoods_UnkMotion2_Phys = 0x8028FDE0;
constexpr u32 itFoods_Logic18_Dropped = 0x8028FDE4;
constexpr u32 itFoods_UnkMotion3_Anim = 0x8028FE0C;
constexpr u32 itFoods_UnkMotion3_Phys = 0x8028FE14;
constexpr u32 itFoods_UnkMotion3_Coll = 0x8028FE44;
constexpr u32 itFoods_Logic18_EvtUnk = 0x8028FE70;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
}  // namespace at

// The food's attribute block (kind data +4): the count of variants, then
// one entry per variant.
namespace attr {
// Passed as the bound of the draw in itFoods_Logic18_Spawned, so it has to agree with the number
// of entries laid out from 0x04 on.
constexpr u32 variant_count = 0x00;  // s32
constexpr u32 variants = 0x04;
// Four fields of 4 bytes each; a field added to an entry changes this stride and with it the
// address of each entry after the first.
constexpr u32 kVariantSize = 16;
}  // namespace attr
namespace variant {
constexpr u32 model = 0x0;     // u32, the model variant
constexpr u32 recovery = 0x4;  // s32
constexpr u32 offset_x = 0x8;  // f32, mirrored by the direction
constexpr u32 offset_y = 0xC;  // f32
}  // namespace variant

// Its variables.
namespace var {
// The index drawn at spawn, kept because it_8028F9D8 needs it later to find the same entry's
// offsets.
constexpr u32 variant = 0xDD4;   // s32
constexpr u32 recovery = 0xDD8;  // s32, read through the item core's value query
}  // namespace var

constexpr u32 kKind = 18;
// State numbers handed to Item_80268E5C. Falling and dropped share their physics and their landing
// step, so both end in resting through it_8028FCE8.
constexpr u32 kFalling = 0, kResting = 1, kHeld = 2, kDropped = 3;
constexpr u32 kLandingSound = 263, kSoundVolume = 127, kSoundPan = 64;
// The spawn descriptor starts 0x10 bytes above the new r1, which leaves 104 - 16 = 88 bytes of the
// frame for it.
constexpr u32 kSpawnFrame = 104, kDescInFrame = 0x10;

// The unit's copy of the joint header's assert texts.
constexpr JointHeaderTexts kJointTexts{0x804D52A0, 0x804D52A8, 0};
constexpr u32 kNullTranslationText = 0x803F5DF0;
constexpr u32 kSetTranslationLine = 916, kNullTranslationLine = 917;

// Address of entry k, with no range check, so k must lie in 0 to variant_count - 1. For k = 3 the
// entry is at attrs + 4 + 16 * 3 = attrs + 0x34.
u32 variant_entry(Cpu& cpu, u32 attrs, u32 k) { return attrs + attr::variants + attr::kVariantSize * k; }

// Places the food at a point: r3 = the food, r4 = the point's address, f1 = the direction that
// multiplies the x offset. The variant must have been drawn before, since its index selects the
// offsets.
void it_8028F9D8(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3], point = r.gpr[4], ip = gobj_user_data(cpu, gobj);
  const f64 direction = r.fpr[1].ps0;
  const u32 entry = variant_entry(cpu, item::kind_attrs(cpu, ip), word(cpu, ip + var::variant));
  // With direction -1, an x offset of 2 and a point at x = 10 the food lands at x = 8; with
  // direction 1 it lands at 12. The y offset below is added as it is, whatever the direction.
  store_f32(cpu, ip + item::pos, ppc::fmadds(direction, f32_at(cpu, entry + variant::offset_x), f32_at(cpu, point)));
  store_f32(cpu, ip + item::pos + 4, ppc::fadds(f32_at(cpu, entry + variant::offset_y), f32_at(cpu, point + 4)));
  store_f32(cpu, ip + item::pos + 8, f32_at(cpu, point + 8));
  // The root joint takes its translation from the item position just stored, so this has to follow
  // all three stores or the model would be drawn at a stale place.
  set_joint_vector3<kBody, 0, 0>(cpu, kJointTexts, gobj_object(cpu, gobj), tul_jobj::translate, ip + item::pos,
                                 kSetTranslationLine, kNullTranslationLine, kNullTranslationText);
}

// A kind the match leaves out is not spawned at all. A spawning fighter's
// collision box centre is the food's second position.
void it_8028FAF4(Cpu& cpu) {
  namespace d = item_spawn_desc;
  const rt::Frame frame = rt::frame_enter(cpu, kSpawnFrame);
  const u32 fighter = cpu.regs.gpr[3], position = cpu.regs.gpr[4];
  if (call_from<kBody, at::it_8026D324>(cpu, {kKind}) == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  // Read after frame_enter has moved r1, so the descriptor lies inside this function's own frame
  // and is valid until it returns.
  const u32 desc = cpu.regs.gpr[1] + kDescInFrame;
  set_word(cpu, desc + d::kind, kKind);
  copy_words(cpu, desc + d::pos, position, 12);
  // Without a fighter the second position repeats the first, which relies on d::pos having been
  // filled just above.
  if (fighter != 0)
    call_from<kBody, at::it_8026BB68>(cpu, {fighter, desc + d::x14});
  else
    copy_words(cpu, desc + d::x14, desc + d::pos, 12);
  store_f32(cpu, desc + d::facing, -1.0);
  for (const u32 axis : {8u, 4u, 0u}) store_f32(cpu, desc + d::vel + axis, 0.0);
  rt::write16(cpu, desc + d::spawn_arg, 0);
  set_word(cpu, desc + d::owner, 0);
  set_word(cpu, desc + d::x04, 0);
  set_flag(cpu, desc, FlagBit{d::x44, 0x80}, true);
  set_word(cpu, desc + d::hit_group, 0);
  const u32 food = call_from<kBody, at::Item_80268B18>(cpu, {desc});
  if (food != 0) call_from<kBody, at::it_80274ED8>(cpu);
  // Stored last because the call before it may overwrite r3; the result is 0 when the spawn gave
  // no item.
  cpu.regs.gpr[3] = food;
}

// Makes one draw and takes everything from that entry, so recovery, model and placement offset
// belong to the same variant. The food then starts in the falling state.
void itFoods_Logic18_Spawned(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  const u32 attrs = item::kind_attrs(cpu, ip);
  const u32 k = call_TUL_Randi(cpu, word(cpu, attrs + attr::variant_count));
  const u32 entry = variant_entry(cpu, attrs, k);
  // Copied into the item, so a later read of the value needs neither the table nor the index.
  set_word(cpu, ip + var::recovery, word(cpu, entry + variant::recovery));
  set_word(cpu, ip + var::variant, k);
  call_from<kBody, at::it_80273318>(cpu, {gobj, word(cpu, entry + variant::model)});
  call_from<kBody, at::it_8028FC5C>(cpu, {gobj});
}

// Landing, reached from the collision steps of both falling and dropped. The velocity is cleared
// here because resting has an empty physics callback that would not slow the food.
void it_8028FCE8(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  for (const u32 axis : {8u, 4u, 0u}) store_f32(cpu, ip + item::vel + axis, 0.0);
  // This call takes the Item record, while the state change after it takes the gobj.
  call_from<kBody, at::Item_8026AE84>(cpu, {ip, kLandingSound, kSoundVolume, kSoundPan});
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kResting, 2});
}

// Held, the whole model below the root is shown.
void itFoods_Logic18_PickedUp(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  // Starts at the root's child, so the root's own flags are not passed in for clearing.
  call_from<kBody, at::TUL_JObjClearFlagsAll>(
      cpu, {jobj_child_or_null(cpu, gobj_object(cpu, gobj)), tul_jobj::JObjFlagHidden});
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kHeld, 2});
}

namespace rk = rt::return_kind;
namespace ik = item_kind;

// Ties each guest address to its port. Resting's collision step can lead back to it_8028FC5C, so a
// food that loses its floor falls and lands again, with the sound. Calls between these functions
// go through the addresses, so a changed port also affects its callers here.
constexpr Port kPorts[] = {
    {at::it_8028F9D8, it_8028F9D8, rk::none},
    {at::it_8028FAF4, it_8028FAF4, rk::r3},
    {at::itFoods_Logic18_Spawned, itFoods_Logic18_Spawned, rk::none},
    {at::it_8028FC5C, ik::enter_state<kFalling, 2>, rk::none},
    {at::itFoods_UnkMotion0_Anim, rt::return_zero_port, rk::r3},
    {at::itFoods_UnkMotion0_Phys, item_kind::gravity, rk::none},
    {at::itFoods_UnkMotion0_Coll, ik::step_then<at::it_8026E414, at::it_8028FCE8>, rk::r3},
    {at::it_8028FCE8, it_8028FCE8, rk::none},
    {at::itFoods_UnkMotion1_Anim, rt::return_zero_port, rk::r3},
    {at::itFoods_UnkMotion1_Phys, rt::empty_port, rk::none},
    {at::itFoods_UnkMotion1_Coll, ik::step_then<at::it_8026D62C, at::it_8028FC5C>, rk::r3},
    {at::itFoods_Logic18_PickedUp, itFoods_Logic18_PickedUp, rk::none},
    {at::itFoods_UnkMotion2_Anim, rt::return_zero_port, rk::r3},
    {at::itFoods_UnkMotion2_Phys, rt::empty_port, rk::none},
    {at::itFoods_Logic18_Dropped, ik::enter_state<kDropped, 6>, rk::none},
    {at::itFoods_UnkMotion3_Anim, rt::return_zero_port, rk::r3},
    {at::itFoods_UnkMotion3_Phys, item_kind::gravity, rk::none},
    {at::itFoods_UnkMotion3_Coll, ik::step_then<at::it_8026E414, at::it_8028FCE8>, rk::r3},
    {at::itFoods_Logic18_EvtUnk, item_shared::evt_unk, rk::none},
};
// Entries must stay in ascending address order; one added out of place stops the build.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itfoods
