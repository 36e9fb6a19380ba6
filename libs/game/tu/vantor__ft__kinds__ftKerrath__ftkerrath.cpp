// Kerrath's kind hooks: the special-attribute block at load (with the four
// item kinds of its moves) and again, size-scaled, after a rebuild, the kind
// variables cleared at death, the held-item hooks on model-part slot 0, the
// full charge's colour, the clean-up of its special moves on an
// interruption, and the grapple-beam model that its throws show.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/ft_kerrath.h"
#include "game/shared/body_entries.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/kind_item_hooks.h"
#include "game/shared/kind_loaders.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftKerrath_ftkerrath {
namespace {

namespace at {
constexpr u32 ftKh_Init_OnDeath = 0x8012832C;
constexpr u32 ftKh_Init_OnLoad = 0x8012837C;
constexpr u32 ftKh_Init_80128428 = 0x80128428;
constexpr u32 ftKh_Init_OnItemPickup = 0x80128464;
constexpr u32 ftKh_Init_OnItemInvisible = 0x80128544;
constexpr u32 ftKh_Init_OnItemVisible = 0x8012858C;
constexpr u32 ftKh_Init_OnItemDrop = 0x801285D4;
constexpr u32 ftKh_Init_UnkMotionStates4 = 0x80128628;
constexpr u32 ftKh_Init_LoadSpecialAttrs = 0x80128684;
constexpr u32 ftKh_Init_80128770 = 0x80128770;
constexpr u32 ftKh_Init_CreateThrowGrappleBeam = 0x801287C4;

// Called by address and not registered here. Two kinds mix in this list: the functions that the
// bodies call directly, and those that the interruption hook forwards to from its row in the
// table.
constexpr u32 lb_8000C2F8 = 0x8000C2F8;
constexpr u32 ftParts_80074A4C = 0x80074A4C;
constexpr u32 ftCommon_SetAccessory = 0x8007E620;
constexpr u32 ftCo_800BFFD0 = 0x800BFFD0;
constexpr u32 ftCo_800D9C98 = 0x800D9C98;
constexpr u32 ftKh_SpecialN_80129258 = 0x80129258;
constexpr u32 ftKh_SpecialS_8012A640 = 0x8012A640;
constexpr u32 it_8026B3F8 = 0x8026B3F8;
constexpr u32 TUL_AObjGetFlags = 0x80364004;
constexpr u32 TUL_ForeachAnim = 0x80364C08;
constexpr u32 TUL_AObjSetRate = 0x8036530C;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAddAnimAll = 0x8036FB5C;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
}  // namespace at

// The unit's copy of the joint header's texts.
constexpr JointHeaderTexts kJointTexts{0x804D3E30, 0x804D3E38, 0};
constexpr u32 kSetScaleLine = 760;

namespace f = fighter;
namespace kh = ft_kerrath;
namespace sa = ft_kerrath::sa;

// Item kind and list entry run in step: entry 0 is registered as kind 93 and entry 3 as kind 96.
constexpr u32 kFirstItemKind = 93;  // bomb, charge shot, missile, grapple
// Follows the four item entries, 0 to 3, in the same list, 16 bytes from its start.
constexpr u32 kGrappleModel = 4;    // entry of the item-data list
constexpr u32 kFullChargeColour = 0x35;
// Subtracted from the state number to index the throw animations: state 219 uses entry 0, and
// state 221 entry 2, at byte offset 8.
constexpr u32 kFirstThrowState = 219;
constexpr u32 kBeamPart = 51;
constexpr u32 kJointAnimType = 6, kAnimMask = 0xFB7F, kFloatArguments = 1;
constexpr u32 kRateLocked = 0x20000000;  // of the animation object's flags
// The bits of 1.0 as a single, the scale of a fighter of normal size.
constexpr u32 kOne = 0x3F800000;
constexpr u8 kWallJump = 0x01;  // of the byte at +0x2224

// The grapple-beam model record (entry 4 of the item-data list).
constexpr u32 beam_joint_desc = 0x0, beam_throw_anims = 0x4, beam_anim = 0x8, beam_material_anim = 0xC;

// Two steps: from the fighter to its kind's data, and from there to the list of pointers that the
// load hook and the beam both index.
u32 item_data(Cpu& cpu, u32 fp) {
  return rt::read32(cpu, kind_loaders::kind_data(cpu, fp) + kind_loaders::kItemDataList);
}

void ftKh_Init_OnDeath(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = gobj_user_data(cpu, gobj);
  call_from<at::ftKh_Init_OnDeath, at::ftParts_80074A4C>(cpu, {gobj, 0, 0});
  // These are whole words, while the grapple counter below is a byte; clearing it as a word would
  // wipe the three bytes after it.
  for (const u32 word : {kh::shot_item, kh::stored_level, kh::missile_count, kh::up_special_flag, kh::grapple_item})
    rt::write32(cpu, fp + word, 0);
  rt::write8(cpu, fp + kh::grapple_counter, 0);
}

void ftKh_Init_OnLoad(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftKh_Init_OnLoad;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 items = item_data(cpu, fp);
  // Or-ed in, so the other bits of the byte keep their values.
  rt::write8(cpu, fp + 0x2224, u8(rt::read8(cpu, fp + 0x2224) | kWallJump));
  kind_loaders::load_into_buffer<sa::kSize>(cpu, fp);
  // The index is a template argument because call_from needs it at compile time to tell the four
  // calls apart, which a plain loop variable could not give. Index 2 registers the pointer at
  // offset 8 as kind 95.
  const auto item_kind = [&]<u32 I>() {
    call_from<self, at::it_8026B3F8, I>(cpu, {rt::read32(cpu, items + 4 * I), kFirstItemKind + I});
  };
  item_kind.operator()<0>();
  item_kind.operator()<1>();
  item_kind.operator()<2>();
  item_kind.operator()<3>();
}

void ftKh_Init_UnkMotionStates4(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftKh_Init_UnkMotionStates4;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attrs = rt::read32(cpu, fp + f::special_attrs);
  // The stored level is an integer and the attribute a float, so the level is converted before
  // they are compared.
  const f64 level = ppc::frsp(int_to_float<self>(cpu, 0, rt::read32(cpu, fp + kh::stored_level), true));
  // An exact match: if the full charge is 7, level 7 gets the colour and level 6 does not.
  if (fcmp_equal(cpu.regs, f32_at(cpu, attrs + sa::full_charge), level))
    call_from<self, at::ftCo_800BFFD0>(cpu, {fp, kFullChargeColour, 0});
}

// A leaf: the block from the template, then the size-dependent fields
// scaled unless the fighter is of normal size.
void ftKh_Init_LoadSpecialAttrs(Cpu& cpu, u32 gobj) {
  const u32 fp = gobj_user_data(cpu, gobj);
  // The reload must come before the scaling, which multiplies in place. Without it, two calls at a
  // scale of 1.5 would leave the fields at 2.25 times their size.
  kind_loaders::reload<sa::kSize>(cpu, fp);
  // The block is already fresh from the template here, so leaving early also brings a formerly
  // scaled fighter back to its normal values.
  if (fcmp_equal(cpu.regs, f32_at(cpu, fp + f::scale), ppc::single_to_double(kOne))) return;
  const u32 attrs = rt::read32(cpu, fp + f::special_attrs);
  for (const u32 field : sa::kSizeScaled)
    store_f32(cpu, attrs + field, ppc::fmuls(f32_at(cpu, attrs + field), f32_at(cpu, fp + f::scale)));
}

// TUL_ForeachAnim's callback: the rate on every animation that does not
// keep its own.
void ftKh_Init_80128770(Cpu& cpu, u32 aobj, f64 rate) {
  constexpr u32 self = at::ftKh_Init_80128770;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  // The iteration can hand over a null animation object, which is skipped before its flags are
  // read.
  if (aobj == 0) return;
  if ((call_from<self, at::TUL_AObjGetFlags>(cpu, {aobj}) & kRateLocked) != 0) return;
  // The rate is put in f1 after the flags call, since that call may use the register itself.
  set_fpr(cpu.regs, 1, ppc::frsp(rate));
  call_from<self, at::TUL_AObjSetRate>(cpu, {aobj});
}

// The beam model on the accessory joint, scaled with the fighter, playing
// the throw's own animation at the throw's rate from frame 0, attached to
// part 51.
void ftKh_Init_CreateThrowGrappleBeam(Cpu& cpu) {
  constexpr u32 self = at::ftKh_Init_CreateThrowGrappleBeam;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  // The arguments are taken out of the registers first, because the calls below reuse them. The
  // rate is kept as a raw register so it can be put back unchanged.
  const u32 gobj = cpu.regs.gpr[3];
  const u32 throw_state = cpu.regs.gpr[4];
  const rt::Fpr rate = cpu.regs.fpr[1];
  const u32 sp = cpu.regs.gpr[1];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 model = rt::read32(cpu, item_data(cpu, fp) + 4 * kGrappleModel);
  // This comes first because every later step works on the joint read from x20A0.
  call_from<self, at::ftCommon_SetAccessory>(cpu, {fp, rt::read32(cpu, model + beam_joint_desc)});
  const u32 size = rt::read32(cpu, fp + f::scale);
  // A three-float vector in this function's own stack frame, from offset 0x18 up to 0x24 of its 64
  // bytes.
  const u32 scale = sp + 0x18;
  // The scale is copied as raw bits to all three axes, so no float conversion is involved.
  rt::write32(cpu, scale + 8, size);
  rt::write32(cpu, scale + 4, size);
  rt::write32(cpu, scale, size);
  const auto joint = [&] { return rt::read32(cpu, fp + f::x20A0); };
  set_joint_vector3<self, 0, 0>(cpu, kJointTexts, joint(), tul_jobj::scale, scale, kSetScaleLine, 0, 0);
  call_from<self, at::TUL_JObjAddAnimAll, 0>(
      cpu, {joint(), rt::read32(cpu, model + beam_anim), rt::read32(cpu, model + beam_material_anim), 0});
  const u32 throw_anims = rt::read32(cpu, model + beam_throw_anims);
  // The state number is not checked: one below 219 would index before the table, so callers must
  // pass a throw state.
  call_from<self, at::TUL_JObjAddAnimAll, 1>(
      cpu, {joint(), rt::read32(cpu, throw_anims + (throw_state - kFirstThrowState) * 4), 0, 0});
  cpu.regs.fpr[1] = rate;
  // Condition bit 6 tells the variadic callee that a float argument is waiting in f1, here the
  // rate for the callback. Without it the rate could go unread.
  cpu.regs.cr |= rt::cr_bit(6);
  call_from<self, at::TUL_ForeachAnim>(cpu,
                                       {joint(), kJointAnimType, kAnimMask, at::ftKh_Init_80128770, kFloatArguments});
  // Frame 0 is requested after the animations and the rate are in place, and the animate call then
  // applies that frame, so the beam has its pose at once.
  set_fpr(cpu.regs, 1, 0.0);
  call_from<self, at::TUL_JObjReqAnimAll>(cpu, {joint()});
  call_from<self, at::TUL_JObjAnimAll>(cpu, {joint()});
  // Part entries are 16 bytes, so part 51 starts at byte 816, and its first word is the joint to
  // attach to.
  const u32 part = rt::read32(cpu, rt::read32(cpu, fp + f::parts) + 16 * kBeamPart);
  call_from<self, at::lb_8000C2F8>(cpu, {joint(), part});
}

namespace be = body_entry;
namespace ih = kind_item_hooks;
namespace rk = rt::return_kind;
namespace sc = state_callbacks;

// The r3 wrappers hand the body its object from the register, and r3_f1 adds the float. The beam
// function has no wrapper, as it reads its registers itself.
constexpr Port kPorts[] = {
    {at::ftKh_Init_OnDeath, be::r3<ftKh_Init_OnDeath>, rk::none},
    {at::ftKh_Init_OnLoad, be::r3<ftKh_Init_OnLoad>, rk::none},
    {at::ftKh_Init_80128428,
     sc::forward_each<at::ftKh_Init_80128428, at::ftKh_SpecialN_80129258, at::ftKh_SpecialS_8012A640,
                      at::ftCo_800D9C98>,
     rk::none},
    {at::ftKh_Init_OnItemPickup, ih::on_item_pickup_slot0, rk::none},
    {at::ftKh_Init_OnItemInvisible, ih::on_item_invisible_slot0, rk::none},
    {at::ftKh_Init_OnItemVisible, ih::on_item_visible_slot0, rk::none},
    {at::ftKh_Init_OnItemDrop, ih::on_item_drop_slot0, rk::none},
    {at::ftKh_Init_UnkMotionStates4, be::r3<ftKh_Init_UnkMotionStates4>, rk::none},
    {at::ftKh_Init_LoadSpecialAttrs, be::r3<ftKh_Init_LoadSpecialAttrs>, rk::none},
    {at::ftKh_Init_80128770, be::r3_f1<ftKh_Init_80128770>, rk::none},
    {at::ftKh_Init_CreateThrowGrappleBeam, ftKh_Init_CreateThrowGrappleBeam, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftKerrath_ftkerrath
