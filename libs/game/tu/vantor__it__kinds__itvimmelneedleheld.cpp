// The bundle of needles a fighter holds while charging its needle special:
// its spawn into the hand, and every frame as many needle joints shown as
// the owner has charged, the bundle scaled to the owner's model.
#include "game/port.h"
#include "game/records/item.h"
#include "game/records/tul_jobj.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/item_kind_steps.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/item_spawn_desc_fill.h"
#include "game/shared/word_copy.h"

namespace korv::game::tu::u_vantor_it_kinds_itvimmelneedleheld {
namespace {

namespace at {
constexpr u32 ftLib_GetModelScale = 0x800869D4;
constexpr u32 ftPv_SpecialNVm_80105FF0 = 0x80105FF0;
constexpr u32 ftPv_SpecialNVm_80106020 = 0x80106020;
constexpr u32 ftVm_SpecialS_80111F70 = 0x80111F70;
constexpr u32 ftVm_SpecialS_80111FA0 = 0x80111FA0;
constexpr u32 Item_80268B18 = 0x80268B18;
constexpr u32 Item_8026AB54 = 0x8026AB54;
// Listed both as a port and as a call target: the animation step reaches the display step through
// this guest address, not by a direct C++ call.
constexpr u32 it_802B18B0 = 0x802B18B0;
constexpr u32 it_802B19AC = 0x802B19AC;
constexpr u32 itVimmelNeedleHeld_Logic110_PickedUp = 0x802B1AAC;
constexpr u32 itVimmelneedleheld_UnkMotion0_Anim = 0x802B1AD4;
constexpr u32 itVimmelneedleheld_UnkMotion0_Phys = 0x802B1C34;
constexpr u32 itVimmelneedleheld_UnkMotion0_Coll = 0x802B1C38;
constexpr u32 itVimmelNeedleHeld_Logic110_EvtUnk = 0x802B1C40;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
}  // namespace at

namespace it = item;

// The fighter that made the bundle; never cleared, so a bundle whose holder
// went away stays as it was.
constexpr u32 kMaker = 0xDD4;
// The last of the four command variables the spawn clears.
constexpr u32 kCommandVarD = 0xDB8;

// The two fighter kinds' bundles.
constexpr u32 kVimmelBundle = 80, kPuvelBundle = 153;

// The assert texts of the unit's joint header (only the null joint is checked).
constexpr JointHeaderTexts kJointTexts{0x804D5468, 0x804D5470, 0};
constexpr u32 kScaleLine = 760;

// Bounds the walk over the sibling joints in it_802B18B0, so the model needs this many needle
// joints under the bundle joint.
constexpr u32 kNeedles = 6;

// kDesc is an offset from r1 after the frame is entered, so the descriptor lies inside this
// function's own frame.
constexpr u32 kSpawnFrame = 136, kDesc = 0x28;
constexpr u32 kDisplayFrame = 40, kAnimFrame = 64, kScaleVector = 32;

// A null joint gives 0 instead of a read through address 0, which lets calls be nested without a
// test between them.
u32 first_child(Cpu& cpu, u32 joint) { return joint != 0 ? word(cpu, joint + tul_jobj::child) : 0; }

// The bundle is still its maker's to show: the maker is there and holds it.
bool held_by_maker(Cpu& cpu, u32 ip, u32 maker) { return maker != 0 && word(cpu, ip + it::owner) == maker; }

// Walks from the root joint to its child, the bundle, then to that joint's first child and along
// the next links. Needle k is shown when k is below the owner's count: with a count of 2, needles
// 0 and 1 lose the hidden flag and 2 to 5 get it.
void it_802B18B0(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kDisplayFrame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 ip = gobj_user_data(cpu, gobj);
  u32 needle = first_child(cpu, first_child(cpu, gobj_object(cpu, gobj)));
  const u32 maker = word(cpu, ip + kMaker);
  // Leaving here touches no flag, so the needles keep whatever was last shown.
  if (!held_by_maker(cpu, ip, maker)) return;
  const u32 kind = word(cpu, ip + it::kind);
  // Signed, and 0 for a kind that is neither bundle; a count of 0 or less hides all six needles.
  i32 count = 0;
  if (kind == kPuvelBundle)
    count = i32(call_from<kBody, at::ftPv_SpecialNVm_80106020>(cpu, {maker}));
  else if (kind == kVimmelBundle)
    count = i32(call_from<kBody, at::ftVm_SpecialS_80111FA0>(cpu, {maker}));
  for (i32 k = 0; k < i32(kNeedles); ++k) {
    if (k < count)
      call_from<kBody, at::TUL_JObjClearFlagsAll>(cpu, {needle, tul_jobj::JObjFlagHidden});
    else
      call_from<kBody, at::TUL_JObjSetFlagsAll>(cpu, {needle, tul_jobj::JObjFlagHidden});
    needle = needle != 0 ? word(cpu, needle + tul_jobj::next) : 0;
  }
}

// Takes the owner in r3, the position in r4, the hand part in r5, the item kind in r6 and one
// float in f1. Returns the new object in r3, or 0 when creation fails.
void it_802B19AC(Cpu& cpu) {
  namespace d = item_spawn_desc;
  const rt::Frame frame = rt::frame_enter(cpu, kSpawnFrame);
  const u32 owner = cpu.regs.gpr[3], position = cpu.regs.gpr[4], part = cpu.regs.gpr[5];
  const u32 desc = cpu.regs.gpr[1] + kDesc;
  set_word(cpu, desc + d::kind, cpu.regs.gpr[6]);
  copy_words(cpu, desc + d::pos, position, 12);
  // The z must be zeroed before the next copy, since x14 is filled from pos and so gets the
  // flattened position too.
  store_f32(cpu, desc + d::pos + 8, 0.0);
  copy_words(cpu, desc + d::x14, desc + d::pos, 12);
  fill_spawn_desc_tail(cpu, desc, ppc::frsp(cpu.regs.fpr[1].ps0), 0.0, owner);
  const u32 gobj = call_from<kBody, at::Item_80268B18>(cpu, {desc});
  if (gobj == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 ip = gobj_user_data(cpu, gobj);
  for (const u32 var : {kCommandVarD, it::xDB4, it::xDB0, it::xDAC}) set_word(cpu, ip + var, 0);
  set_flag(cpu, ip, it::blast_check, false);
  // Both later steps compare this word with the item's owner to tell whether the bundle is still
  // held by the fighter that made it.
  set_word(cpu, ip + kMaker, owner);
  call_from<kBody, at::Item_8026AB54>(cpu, {gobj, owner, part});
  cpu.regs.gpr[3] = gobj;
}

// Answers 1 when no maker is recorded or the maker's query returns exactly 1, otherwise 0. A
// bundle with another owner gets 0 and is left unchanged. Only the query of the bundle's own kind
// is called.
void itVimmelneedleheld_UnkMotion0_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kAnimFrame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 ip = gobj_user_data(cpu, gobj);
  const u32 bundle = first_child(cpu, gobj_object(cpu, gobj));
  const u32 maker = word(cpu, ip + kMaker);
  if (maker == 0) {
    cpu.regs.gpr[3] = 1;
    return;
  }
  if (word(cpu, ip + it::owner) != maker) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 kind = word(cpu, ip + it::kind);
  if ((kind == kPuvelBundle && call_from<kBody, at::ftPv_SpecialNVm_80105FF0>(cpu, {maker}) == 1) ||
      (kind == kVimmelBundle && call_from<kBody, at::ftVm_SpecialS_80111F70>(cpu, {maker}) == 1)) {
    cpu.regs.gpr[3] = 1;
    return;
  }
  call_from<kBody, at::it_802B18B0>(cpu, {gobj});
  call_from<kBody, at::ftLib_GetModelScale>(cpu, {maker});
  // The scale comes back in f1, so it has to be read before another guest call can overwrite that
  // register.
  const f64 scale = cpu.regs.fpr[1].ps0;
  const u32 vector = cpu.regs.gpr[1] + kScaleVector;
  // All three axes get the same value, so a model scale of 1.5 gives (1.5, 1.5, 1.5). It is set on
  // the bundle joint, the parent of the needles, and so covers them all at once.
  for (const u32 axis : {8u, 4u, 0u}) store_f32(cpu, vector + axis, scale);
  set_joint_vector3<kBody>(cpu, kJointTexts, bundle, tul_jobj::scale, vector, kScaleLine, 0, 0);
  cpu.regs.gpr[3] = 0;
}

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::it_802B18B0, it_802B18B0, rk::none},
    {at::it_802B19AC, it_802B19AC, rk::r3},
    {at::itVimmelNeedleHeld_Logic110_PickedUp, item_kind::enter_state<0, 2>, rk::none},
    {at::itVimmelneedleheld_UnkMotion0_Anim, itVimmelneedleheld_UnkMotion0_Anim, rk::r3},
    {at::itVimmelneedleheld_UnkMotion0_Phys, rt::empty_port, rk::none},
    {at::itVimmelneedleheld_UnkMotion0_Coll, rt::return_zero_port, rk::r3},
    {at::itVimmelNeedleHeld_Logic110_EvtUnk, item_shared::evt_unk, rk::none},
};
// The build fails if an entry is out of address order, so a new port has to be inserted at its
// place by address.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itvimmelneedleheld
