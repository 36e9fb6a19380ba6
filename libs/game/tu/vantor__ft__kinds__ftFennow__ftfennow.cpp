// Fennow's kind hooks: the special-attribute block at load and at every
// rebuild, the costume accessory (built from the costume's file, drawn on
// the head, its parts switched with the fighter's, freed with it), the held
// item's pose in model-part slot 0, and the up special's one-shot effect.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/head_accessory_draw.h"
#include "game/shared/kind_attribute_loaders.h"
#include "game/shared/kind_base_unit_hooks.h"
#include "game/shared/kind_item_hooks.h"
#include "game/shared/plain_hat_joint.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/state_effect_once.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftFennow_ftfennow {
namespace {

namespace at {
constexpr u32 ftFw_Init_8013C2F8 = 0x8013C2F8;
constexpr u32 ftFw_Init_OnDeath = 0x8013C318;
constexpr u32 ftFw_Init_OnUserDataRemove = 0x8013C340;
constexpr u32 ftFw_Init_8013C360 = 0x8013C360;
constexpr u32 ftFw_Init_8013C494 = 0x8013C494;
constexpr u32 ftFw_Init_UnkMtxFunc0 = 0x8013C4F0;
constexpr u32 ftFw_Init_UnkIntBoolFunc0 = 0x8013C614;
constexpr u32 ftFw_Init_UnkMotionStates6 = 0x8013C664;
constexpr u32 ftFw_Init_OnLoad = 0x8013C67C;
constexpr u32 ftFw_Init_OnItemPickup = 0x8013C6EC;
constexpr u32 ftFw_Init_OnItemInvisible = 0x8013C798;
constexpr u32 ftFw_Init_OnItemVisible = 0x8013C7E8;
constexpr u32 ftFw_Init_OnItemDrop = 0x8013C838;
constexpr u32 ftFw_Init_LoadSpecialAttrs = 0x8013C88C;
constexpr u32 ftFw_Init_OnKnockbackEnter = 0x8013C8C4;
constexpr u32 ftFw_Init_OnKnockbackExit = 0x8013C908;
constexpr u32 ftFw_Init_8013C94C = 0x8013C94C;

constexpr u32 ftAnim_80070C48 = 0x80070C48;
constexpr u32 ftAnim_80070FB4 = 0x80070FB4;
constexpr u32 ftPartsPObjSetDefaultClass = 0x80074148;
constexpr u32 ftPartsPObjClearDefaultClass = 0x80074170;
constexpr u32 ftParts_8007487C = 0x8007487C;
constexpr u32 ftParts_80074CA0 = 0x80074CA0;
constexpr u32 ftParts_80074D7C = 0x80074D7C;
constexpr u32 ftParts_80075650 = 0x80075650;
constexpr u32 ftCo_8009DC54 = 0x8009DC54;
constexpr u32 itIsHeavy = 0x8026B2B4;
constexpr u32 itGetHoldKind = 0x8026B320;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_JObjRemoveAll = 0x80371590;
constexpr u32 TUL_ObjAlloc = 0x8037ABC8;
constexpr u32 TUL_ObjFree = 0x8037AD20;
constexpr u32 TUL_ArchiveGetPublicAddress = 0x80380358;

// Guest data.
constexpr u32 CostumeListsForeachCharacter = 0x803C0EC0;
constexpr u32 ftFw_Init_803D05B4 = 0x803D05B4;  // per costume: the accessory's symbol name, or 0
constexpr u32 fighter_x2040_alloc_data = 0x80459080;
constexpr u32 ft_8045A1E0 = 0x8045A1E0;  // per costume: the accessory's joint description, once looked up
// The joint header's assert texts as this unit has them.
constexpr u32 joint_header_file = 0x804D3E80;
constexpr u32 joint_header_null_joint = 0x804D3E88;
constexpr u32 joint_header_null_matrix = 0x804D3E90;
}  // namespace at

namespace f = fighter;
namespace ih = kind_item_hooks;
namespace ka = kind_attributes;
namespace rk = rt::return_kind;
namespace sc = state_callbacks;

constexpr u32 kAttributesSize = 0x100;
constexpr u32 kCostumes = 5;
// The accessory's records beside its root (+0x223C).
constexpr u32 accessory_objects = 0x2240;  // 2 x u32; the second word is the pool record
constexpr u32 accessory_pool_record = 0x2244;
constexpr u32 accessory_parts = 0x2248;  // the accessory's part lookup
constexpr FlagBit aerial_jump_check = f::load_flag_h;
constexpr u32 kCostumeListBytes = 8;
constexpr u32 kCostumeBytes = 24;
constexpr u32 kCostumeArchive = 0x14;
constexpr u32 kModelDescription = 0x48;  // of the kind data
constexpr u32 kEffectPart = 5;
constexpr u32 kStateEffect = 1238;
constexpr u32 kHoldSlot = 0;

u32 costume(Cpu& cpu, u32 fp) { return rt::read8(cpu, fp + f::costume_id); }

// The costume cache is cleared, so that the next build looks the accessory up
// in its file again.
void ftFw_Init_8013C2F8(Cpu& cpu) {
  for (u32 c = 0; c < kCostumes; ++c) rt::write32(cpu, at::ft_8045A1E0 + 4 * c, 0);
}

void ftFw_Init_OnUserDataRemove(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<at::ftFw_Init_OnUserDataRemove, at::ftFw_Init_8013C494>(cpu, {cpu.regs.gpr[3]});
}

// The costume's accessory, when it has one: its joint description from the
// costume's file (cached per costume), a pool record for its display
// objects, the tree itself, shown, and its parts looked up.
void ftFw_Init_8013C360(Cpu& cpu) {
  constexpr u32 self = at::ftFw_Init_8013C360;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (rt::read32(cpu, at::ftFw_Init_803D05B4 + 4 * costume(cpu, fp)) == 0) {
    rt::write32(cpu, fp + f::accessory_root, 0);
    return;
  }
  const u32 model = rt::read32(cpu, rt::read32(cpu, fp + f::kind_data) + kModelDescription);
  const u32 desc = rt::read32(cpu, model + 4);
  if (rt::read32(cpu, at::ft_8045A1E0 + 4 * costume(cpu, fp)) == 0) {
    const u32 list =
        rt::read32(cpu, at::CostumeListsForeachCharacter + kCostumeListBytes * rt::read32(cpu, fp + f::kind));
    const u32 archive = rt::read32(cpu, list + kCostumeBytes * costume(cpu, fp) + kCostumeArchive);
    const u32 name = rt::read32(cpu, at::ftFw_Init_803D05B4 + 4 * costume(cpu, fp));
    const u32 joint_desc = call_from<self, at::TUL_ArchiveGetPublicAddress>(cpu, {archive, name});
    rt::write32(cpu, at::ft_8045A1E0 + 4 * costume(cpu, fp), joint_desc);
  }
  rt::write32(cpu, fp + accessory_pool_record, call_from<self, at::TUL_ObjAlloc>(cpu, {at::fighter_x2040_alloc_data}));
  call_from<self, at::ftPartsPObjSetDefaultClass>(cpu);
  const u32 joint_desc = rt::read32(cpu, at::ft_8045A1E0 + 4 * costume(cpu, fp));
  rt::write32(cpu, fp + f::accessory_root, call_from<self, at::TUL_JObjLoadJoint>(cpu, {joint_desc}));
  set_flag(cpu, fp, head_accessory::shown, true);
  call_from<self, at::ftPartsPObjClearDefaultClass>(cpu);
  call_from<self, at::ftParts_80075650>(cpu, {gobj, rt::read32(cpu, fp + f::accessory_root), fp + accessory_objects});
  call_from<self, at::ftParts_8007487C>(
      cpu, {desc + 4, fp + accessory_parts, costume(cpu, fp), fp + accessory_objects, fp + accessory_objects});
  call_from<self, at::ftCo_8009DC54>(cpu, {fp});
}

// The accessory's tree and pool record freed; without an accessory nothing.
void ftFw_Init_8013C494(Cpu& cpu) {
  constexpr u32 self = at::ftFw_Init_8013C494;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  if (rt::read32(cpu, fp + f::accessory_root) == 0) return;
  call_from<self, at::TUL_JObjRemoveAll>(cpu, {rt::read32(cpu, fp + f::accessory_root)});
  rt::write32(cpu, fp + f::accessory_root, 0);
  call_from<self, at::TUL_ObjFree>(cpu, {at::fighter_x2040_alloc_data, rt::read32(cpu, fp + accessory_pool_record)});
  rt::write32(cpu, fp + accessory_pool_record, 0);
}

// r3 = the fighter record, r4 = the part entry, r5 = shown: the accessory's
// parts follow the switch of the fighter's own.
void ftFw_Init_UnkIntBoolFunc0(Cpu& cpu) {
  constexpr u32 self = at::ftFw_Init_UnkIntBoolFunc0;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 fp = cpu.regs.gpr[3];
  const u32 entry = cpu.regs.gpr[4];
  const bool show = cpu.regs.gpr[5] != 0;
  if (rt::read32(cpu, fp + f::accessory_root) == 0) return;
  if (show)
    call_from<self, at::ftParts_80074CA0>(cpu, {fp + accessory_parts, entry, fp + accessory_objects});
  else
    call_from<self, at::ftParts_80074D7C>(cpu, {fp + accessory_parts, entry, fp + accessory_objects});
}

void ftFw_Init_OnLoad(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  ka::load_into_buffer(cpu, fp, kAttributesSize);
  set_flag(cpu, fp, aerial_jump_check, true);
  rt::write32(cpu, fp + f::multi_jump, rt::read32(cpu, fp + f::special_attrs));
  call_from<at::ftFw_Init_OnLoad, at::ftFw_Init_8013C360>(cpu, {gobj});
}

// Hold kind 4 gives slot 0 pose 1, hold kind 3 pose 0, others none; then the
// pose applied when the caller asks.
void ftFw_Init_OnItemPickup(Cpu& cpu) {
  constexpr u32 self = at::ftFw_Init_OnItemPickup;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 apply = cpu.regs.gpr[4];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (call_from<self, at::itIsHeavy>(cpu, {rt::read32(cpu, fp + f::held_item)}) != 0) return;
  const u32 kind = call_from<self, at::itGetHoldKind>(cpu, {rt::read32(cpu, fp + f::held_item)});
  if (kind == 4)
    call_from<self, at::ftAnim_80070FB4, 0>(cpu, {gobj, kHoldSlot, 1});
  else if (kind == 3)
    call_from<self, at::ftAnim_80070FB4, 1>(cpu, {gobj, kHoldSlot, 0});
  if (apply != 0) call_from<self, at::ftAnim_80070C48>(cpu, {gobj, kHoldSlot});
}

// Shown again only with an item in hand that is not heavy.
void ftFw_Init_OnItemVisible(Cpu& cpu) {
  constexpr u32 self = at::ftFw_Init_OnItemVisible;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (rt::read32(cpu, fp + f::held_item) == 0) return;
  if (call_from<self, at::itIsHeavy>(cpu, {rt::read32(cpu, fp + f::held_item)}) != 0) return;
  call_from<self, at::ftAnim_80070C48>(cpu, {gobj, kHoldSlot});
}

// The up special's effect on part 5, once per state, paused in hitlag.
void ftFw_Init_8013C94C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  state_effect::accessory_once(cpu, fp, [&] {
    const u32 joint = rt::read32(cpu, rt::read32(cpu, fp + f::parts) + 16 * kEffectPart);
    state_effect::spawn<at::ftFw_Init_8013C94C>(cpu, {kStateEffect, gobj, joint});
  });
}

constexpr game::Port kPorts[] = {
    {at::ftFw_Init_8013C2F8, ftFw_Init_8013C2F8, rk::none},
    {at::ftFw_Init_OnDeath, kind_base_unit_hooks::on_death_group0, rk::none},
    {at::ftFw_Init_OnUserDataRemove, ftFw_Init_OnUserDataRemove, rk::none},
    {at::ftFw_Init_8013C360, ftFw_Init_8013C360, rk::none},
    {at::ftFw_Init_8013C494, ftFw_Init_8013C494, rk::none},
    {at::ftFw_Init_UnkMtxFunc0,
     head_accessory::draw<at::ftFw_Init_UnkMtxFunc0, at::joint_header_file, at::joint_header_null_joint,
                          at::joint_header_null_matrix>,
     rk::none},
    {at::ftFw_Init_UnkIntBoolFunc0, ftFw_Init_UnkIntBoolFunc0, rk::none},
    {at::ftFw_Init_UnkMotionStates6, return_plain_hat_joint, rk::r3},
    {at::ftFw_Init_OnLoad, ftFw_Init_OnLoad, rk::none},
    {at::ftFw_Init_OnItemPickup, ftFw_Init_OnItemPickup, rk::none},
    {at::ftFw_Init_OnItemInvisible, ih::on_item_invisible_slot0, rk::none},
    {at::ftFw_Init_OnItemVisible, ftFw_Init_OnItemVisible, rk::none},
    {at::ftFw_Init_OnItemDrop, ih::on_item_drop_slot0, rk::none},
    {at::ftFw_Init_LoadSpecialAttrs, ka::reload<kAttributesSize>, rk::none},
    {at::ftFw_Init_OnKnockbackEnter, ih::on_knockback_enter, rk::none},
    {at::ftFw_Init_OnKnockbackExit, ih::on_knockback_exit, rk::none},
    {at::ftFw_Init_8013C94C, ftFw_Init_8013C94C, rk::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftFennow_ftfennow
