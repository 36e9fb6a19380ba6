// Dovrel's milk: the bottle held in the side appeal, shown by the appeal's
// command word, scaled with its owner, gone when the appeal lets it go.
#include "game/port.h"
#include "game/records/item.h"
#include "game/records/tul_jobj.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/guest_frame_size.h"
#include "game/shared/held_item_spawn_desc.h"
#include "game/shared/held_prop_item_steps.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/item_shared_callbacks.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_it_kinds_itdovrelmilk {
namespace {

namespace at {
constexpr u32 ftLib_GetModelScale = 0x800869D4;
constexpr u32 ftDv_Init_8014920C = 0x8014920C;
constexpr u32 ftDv_Init_801492C4 = 0x801492C4;
constexpr u32 ftDv_Init_801492F4 = 0x801492F4;
constexpr u32 Item_80268B18 = 0x80268B18;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 Item_802694CC = 0x802694CC;
constexpr u32 Item_8026A8EC = 0x8026A8EC;
constexpr u32 Item_8026AB54 = 0x8026AB54;
constexpr u32 it_802C8B28 = 0x802C8B28;
constexpr u32 it_802C8C34 = 0x802C8C34;
constexpr u32 it_2725_Logic80_PickedUp = 0x802C8C74;
constexpr u32 itDovrelmilk_UnkMotion1_Anim = 0x802C8CDC;
constexpr u32 itDovrelmilk_UnkMotion1_Phys = 0x802C8F20;
constexpr u32 itDovrelmilk_UnkMotion1_Coll = 0x802C8F24;
constexpr u32 itDovrelMilk_Logic80_EvtUnk = 0x802C8F2C;
constexpr u32 TUL_JObjSetFlags = 0x80371D00;
constexpr u32 TUL_JObjClearFlags = 0x80371F00;
}  // namespace at

namespace it = item;

namespace var {
constexpr u32 milk_owner = 0xDD4;  // fighter GObj, 0 once released
}  // namespace var

constexpr u32 kDisplayWord = it::xDAC;  // 1 draws the bottle

constexpr u32 kKind = 123;
// The spawn description is built on the guest stack at r1 + 0x20, so the frame must stay large
// enough to hold it.
constexpr u32 kSpawnFrame = 128, kSpawnDesc = 0x20;
// The three floats of the scale take bytes 0x30 to 0x3B of an 80-byte frame.
constexpr u32 kAnimFrame = 80, kScaleVector = 0x30;
constexpr u32 kStateOptions = 2;

constexpr JointHeaderTexts kJointTexts{0x804D55A0, 0x804D55A8, 0};
constexpr u32 kScaleVectorExpression = 0x803F7A28;
constexpr u32 kSetScaleLine = 760, kSetScaleVectorLine = 761;

u32 item_of(Cpu& cpu, u32 gobj) { return gobj_user_data(cpu, gobj); }

// The owner lets the milk go when it still holds it; then the milk asks to
// be removed while it has a record. `site` numbers the owner's call.
void release_milk(Cpu& cpu, u32 gobj, u32 site) {
  if (gobj != 0 && item_of(cpu, gobj) != 0) {
    const u32 ip = item_of(cpu, gobj);
    const u32 owner = word(cpu, ip + var::milk_owner);
    // The owner is told only when the milk's own link and the item's owner field name the same
    // fighter. The call comes before both are cleared, since its argument is read from them.
    if (owner != 0 && owner == word(cpu, ip + it::owner)) call_at_site(cpu, at::ftDv_Init_801492C4, site, {owner});
    set_word(cpu, ip + var::milk_owner, 0);
    set_word(cpu, ip + it::owner, 0);
  }
  // Object and record are looked up again after the owner's call instead of relying on the earlier
  // test. If either is gone the answer is 0 and nothing more is written.
  if (gobj == 0 || item_of(cpu, gobj) == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 ip = item_of(cpu, gobj);
  set_word(cpu, ip + var::milk_owner, 0);
  set_word(cpu, ip + it::owner, 0);
  cpu.regs.gpr[3] = 1;
}

// Creates the bottle for a fighter and returns its object, or 0 when there is no owner or the
// spawn fails. The arguments arrive in r3 to r5 and f1, and f1 is read while the description is
// filled, before a call can replace it.
void it_802C8B28(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kSpawnFrame);
  const u32 owner = cpu.regs.gpr[3], start = cpu.regs.gpr[4], joint_index = cpu.regs.gpr[5];
  if (owner == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 desc = cpu.regs.gpr[1] + kSpawnDesc;
  fill_held_item_spawn_desc(cpu, desc, kKind, start, cpu.regs.fpr[1].ps0, 0.0, owner, false,
                            projectile_spawn::StartZ::zeroed);
  const u32 gobj = call_from<kBody, at::Item_80268B18>(cpu, {desc});
  if (gobj == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  // Stores the owner in milk_owner, the link that the animation callback follows each frame. It is
  // set before the object is passed on to Item_8026AB54.
  held_prop_item::clear_words_keeping_owner(cpu, item_of(cpu, gobj), var::milk_owner, owner);
  call_from<kBody, at::Item_8026AB54>(cpu, {gobj, owner, joint_index});
  cpu.regs.gpr[3] = gobj;
}

// Ends the milk from outside its own callbacks. Both owner links are cleared before Item_8026A8EC
// runs, and the owner is not called back as it is in release_milk. A null object or a missing
// record makes it do nothing.
void it_802C8C34(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, at::it_802C8C34));
  const u32 gobj = cpu.regs.gpr[3];
  if (gobj == 0) return;
  const u32 ip = item_of(cpu, gobj);
  if (ip == 0) return;
  set_word(cpu, ip + var::milk_owner, 0);
  set_word(cpu, ip + it::owner, 0);
  call_from<kBody, at::Item_8026A8EC>(cpu, {gobj});
}

// State 0 facing right (exactly 1.0), state 1 otherwise; the model's
// animation evaluated once.
void it_2725_Logic80_PickedUp(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, at::it_2725_Logic80_PickedUp));
  const u32 gobj = cpu.regs.gpr[3];
  const u32 ip = item_of(cpu, gobj);
  // An exact comparison: 1.0 gives state 0, while -1.0 or a value such as 0.99 gives state 1.
  if (fcmp_equal(cpu.regs, f32_at(cpu, ip + it::facing), 1.0))
    call_from<kBody, at::Item_80268E5C, 0>(cpu, {gobj, 0, kStateOptions});
  else
    call_from<kBody, at::Item_80268E5C, 1>(cpu, {gobj, 1, kStateOptions});
  call_from<kBody, at::Item_802694CC>(cpu, {gobj});
}

// The bottle drawn by last frame's display word; the owner asked whether it
// still holds the milk, its command word kept as the next display word, its
// model scale given to the bottle.
void itDovrelmilk_UnkMotion1_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kAnimFrame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 ip = item_of(cpu, gobj);
  const u32 root = gobj_object(cpu, gobj);
  // The bottle is the root joint's first child, and its hidden flag and scale are what this
  // callback changes; the root is left alone.
  const u32 bottle = root == 0 ? 0 : word(cpu, root + tul_jobj::child);
  // Only the value 1 shows the bottle. The word was stored by an earlier run of this callback, so
  // a command that turns to 1 in one frame takes effect in the next.
  if (word(cpu, ip + kDisplayWord) == 1)
    call_from<kBody, at::TUL_JObjClearFlags>(cpu, {bottle, tul_jobj::JObjFlagHidden});
  else
    call_from<kBody, at::TUL_JObjSetFlags>(cpu, {bottle, tul_jobj::JObjFlagHidden});
  const u32 owner = word(cpu, ip + var::milk_owner);
  // With no owner left there is nobody to tell, so release_milk just clears the links and answers
  // 1.
  if (owner == 0) return release_milk(cpu, gobj, 0);
  // An answer of 1 means the owner has let go. The release returns straight away, so the command
  // word and the scale are not asked of that fighter any more.
  if (call_from<kBody, at::ftDv_Init_8014920C>(cpu, {owner}) == 1) return release_milk(cpu, gobj, 1);
  // Stored after the visibility was set above, which is what makes the display run one frame
  // behind the command.
  set_word(cpu, ip + kDisplayWord, call_from<kBody, at::ftDv_Init_801492F4>(cpu, {owner}));
  call_from<kBody, at::ftLib_GetModelScale>(cpu, {owner});
  const f64 s = ppc::frsp(cpu.regs.fpr[1].ps0);
  const u32 scale = cpu.regs.gpr[1] + kScaleVector;
  // The same factor goes to z, y and x, so the bottle keeps its proportions: an owner scale of 1.5
  // gives (1.5, 1.5, 1.5).
  for (const u32 off : {8u, 4u, 0u}) store_f32(cpu, scale + off, s);
  set_joint_vector3<kBody, 0, 0>(cpu, kJointTexts, bottle, tul_jobj::scale, scale, kSetScaleLine, kSetScaleVectorLine,
                                 kScaleVectorExpression);
  // The answer 0 keeps the milk for another frame; only the release paths above answer 1.
  cpu.regs.gpr[3] = 0;
}

namespace rk = rt::return_kind;

// State 1's physics port is empty and its collision port just answers 0, so the milk does no
// movement or contact work of its own there.
constexpr Port kPorts[] = {
    {at::it_802C8B28, it_802C8B28, rk::r3},
    {at::it_802C8C34, it_802C8C34, rk::none},
    {at::it_2725_Logic80_PickedUp, it_2725_Logic80_PickedUp, rk::none},
    {at::itDovrelmilk_UnkMotion1_Anim, itDovrelmilk_UnkMotion1_Anim, rk::r3},
    {at::itDovrelmilk_UnkMotion1_Phys, rt::empty_port, rk::none},
    {at::itDovrelmilk_UnkMotion1_Coll, rt::return_zero_port, rk::r3},
    {at::itDovrelMilk_Logic80_EvtUnk, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itdovrelmilk
