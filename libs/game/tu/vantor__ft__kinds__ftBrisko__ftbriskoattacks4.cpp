// Brisko's forward charge attack: a bat item made for the swing, a reflect
// area while the action script marks it, and the bat gone at the first
// interruptible frame or at the end.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/ft_brisko.h"
#include "game/shared/body_entries.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftBrisko_ftbriskoattacks4 {
namespace {

namespace at {
// Works on guest registers and memory: a fighter GObj leads through gobj_user_data to the fighter
// record, whose fields are read and written at fixed offsets. Enter switches to state 341, makes
// the bat and keeps its GObj in bat_gobj, the one word by which the rest of the code knows whether
// there is a bat. Anim then steers the reflect area from script_var0 and closes the move, while
// IASA may take the bat sooner. Removal through remove_bat zeroes the word, so a later one finds
// nothing to do. kPorts ties the bodies to their guest addresses for register_tu.
constexpr u32 ftBk_AttackS4_OnReflect = 0x80114BF4;
constexpr u32 ftBk_AttackS4_Enter = 0x80114C24;
constexpr u32 ftBk_AttackS4_CheckBriskoBatRemove = 0x80114CC0;
constexpr u32 ftBk_AttackS4_ItemBriskoBatRemove = 0x80114CF4;
constexpr u32 ftBk_AttackS4_ItemBriskoBatSetNULL = 0x80114D34;
constexpr u32 ftBk_AttackS4_Anim = 0x80114D50;
constexpr u32 ftBk_AttackS4_IASA = 0x80114E04;
constexpr u32 ftBk_AttackS4_Phys = 0x80114E64;
constexpr u32 ftBk_AttackS4_Coll = 0x80114E98;

constexpr u32 ftAnim_8006EBA4 = 0x8006EBA4;
constexpr u32 ftColl_8007AEF8 = 0x8007AEF8;
constexpr u32 ftColl_CreateReflectHit = 0x8007B23C;
constexpr u32 ft_80084104 = 0x80084104;
constexpr u32 ft_80084FA8 = 0x80084FA8;
constexpr u32 ft_PlaySFX = 0x80088148;
constexpr u32 ft_8008A2BC = 0x8008A2BC;
constexpr u32 ftCo_Wait_IASA = 0x8008A4D4;
constexpr u32 it_802AD478 = 0x802AD478;
constexpr u32 it_802AD6B8 = 0x802AD6B8;
}  // namespace at

namespace bk = ft_brisko;
namespace f = fighter;
namespace sc = state_callbacks;

constexpr u32 kAttackS4 = 341;
constexpr u32 kBatPart = 42;
constexpr u32 kReflectSound = 224;
constexpr u32 kVolume = 127, kPan = 64;
constexpr FlagBit kReflecting = f::state_flag_c;  // set while the reflect area exists

// The bat gone, and forgotten; nothing without one.
template <u32 Self>
void remove_bat(Cpu& cpu, u32 fp) {
  const u32 bat = rt::read32(cpu, fp + bk::bat_gobj);
  if (bat == 0) return;
  call_from<Self, at::it_802AD6B8>(cpu, {bat});
  // Zeroing the word lets the removals follow one another: when IASA has taken the bat, Anim gets
  // here at the animation's end, reads 0 and makes no second call for the same item.
  rt::write32(cpu, fp + bk::bat_gobj, 0);
}

// Anim hands this function's guest address to ftColl_CreateReflectHit as the callback, so it is
// reached through its kPorts row and not by a direct call here.
void ftBk_AttackS4_OnReflect(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<at::ftBk_AttackS4_OnReflect, at::ft_PlaySFX>(cpu,
                                                         {gobj_user_data(cpu, gobj), kReflectSound, kVolume, kPan});
}

void ftBk_AttackS4_Enter(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftBk_AttackS4_Enter;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  // Both are cleared before the swing begins. A leftover interrupt flag would make IASA drop the
  // bat at once, and a leftover nonzero script_var0 would make Anim create the reflect area before
  // the script asks for it.
  set_flag(cpu, fp, f::interrupt_allowed, false);
  rt::write32(cpu, fp + f::script_var0, 0);
  sc::change_motion_state<self>(cpu, gobj, kAttackS4, 0);
  call_from<self, at::ftAnim_8006EBA4>(cpu, {gobj});
  // The braces of call_from carry integer arguments alone, so the facing goes into f1 by hand,
  // right before the call, with nothing between that could overwrite it.
  set_fpr(cpu.regs, 1, f32_at(cpu, fp + f::facing_dir));
  const u32 bat = call_from<self, at::it_802AD478>(cpu, {gobj, fp + f::cur_pos, kBatPart});
  rt::write32(cpu, fp + bk::bat_gobj, bat);
  // The state change is already done, so without a bat the swing still plays, with bat_gobj at 0
  // and the two damage hooks left as they were.
  if (bat == 0) return;
  rt::write32(cpu, fp + f::x21E4, bk::ftBk_Init_OnDamage);
  rt::write32(cpu, fp + f::x21DC, bk::ftBk_Init_OnDamage);
}

// The bat goes once the fighter has left the swing or no longer holds it.
u32 ftBk_AttackS4_CheckBriskoBatRemove(Cpu& cpu, u32 gobj) {
  const u32 fp = gobj_user_data(cpu, gobj);
  // Answers 1 for gone and 0 for keep. The state comes first: outside state 341 the answer is 1
  // even when bat_gobj still holds an item.
  if (rt::read32(cpu, fp + f::motion_state_id) != kAttackS4) return 1;
  return rt::read32(cpu, fp + bk::bat_gobj) == 0 ? 1 : 0;
}

void ftBk_AttackS4_ItemBriskoBatRemove(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  remove_bat<at::ftBk_AttackS4_ItemBriskoBatRemove>(cpu, gobj_user_data(cpu, gobj));
}

void ftBk_AttackS4_ItemBriskoBatSetNULL(Cpu& cpu, u32 gobj) {
  const u32 fp = gobj_user_data(cpu, gobj);
  // Forgets the bat without calling it_802AD6B8, unlike ItemBriskoBatRemove above.
  if (rt::read32(cpu, fp + bk::bat_gobj) != 0) rt::write32(cpu, fp + bk::bat_gobj, 0);
}

// The reflect area follows the script's first command variable: made when
// it turns nonzero, dropped when it is 0 again.
void ftBk_AttackS4_Anim(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftBk_AttackS4_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  const bool marked = rt::read32(cpu, fp + f::script_var0) != 0;
  // The flag tells what exists and the variable what is wanted, so the code acts only where they
  // differ. Without the flag test a mark lasting ten frames would create the area ten times.
  if (flag(cpu, fp, kReflecting)) {
    if (!marked) set_flag(cpu, fp, kReflecting, false);
  } else if (marked) {
    const u32 desc = rt::read32(cpu, fp + f::special_attrs) + bk::sa::bat_reflect_desc;
    call_from<self, at::ftColl_CreateReflectHit>(cpu, {gobj, desc, at::ftBk_AttackS4_OnReflect});
  }
  if (!sc::animation_ended<self>(cpu, gobj)) return;
  // The bat goes before ft_8008A2BC takes over, so what follows the swing finds bat_gobj at 0.
  remove_bat<self>(cpu, fp);
  call_from<self, at::ft_8008A2BC>(cpu, {gobj});
}

// The bat goes at the first interruptible frame, interrupted or not.
void ftBk_AttackS4_IASA(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftBk_AttackS4_IASA;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  // Until the script allows interrupts nothing happens here, so ftCo_Wait_IASA cannot cut the
  // swing short before then.
  if (!flag(cpu, fp, f::interrupt_allowed)) return;
  remove_bat<self>(cpu, fp);
  call_from<self, at::ftCo_Wait_IASA>(cpu, {gobj});
}

namespace be = body_entry;
namespace rk = rt::return_kind;

// Rows must stand in ascending guest address, which the static_assert below checks at compile
// time. Phys and Coll have no body above because templates forward them to shared guest functions.
constexpr Port kPorts[] = {
    {at::ftBk_AttackS4_OnReflect, be::r3<ftBk_AttackS4_OnReflect>, rk::none},
    {at::ftBk_AttackS4_Enter, be::r3<ftBk_AttackS4_Enter>, rk::none},
    {at::ftBk_AttackS4_CheckBriskoBatRemove, be::r3_to_r3<ftBk_AttackS4_CheckBriskoBatRemove>, rk::r3},
    {at::ftBk_AttackS4_ItemBriskoBatRemove, be::r3<ftBk_AttackS4_ItemBriskoBatRemove>, rk::none},
    {at::ftBk_AttackS4_ItemBriskoBatSetNULL, be::r3<ftBk_AttackS4_ItemBriskoBatSetNULL>, rk::none},
    {at::ftBk_AttackS4_Anim, be::r3<ftBk_AttackS4_Anim>, rk::none},
    {at::ftBk_AttackS4_IASA, be::r3<ftBk_AttackS4_IASA>, rk::none},
    {at::ftBk_AttackS4_Phys, sc::forward_each<at::ftBk_AttackS4_Phys, at::ft_80084FA8, at::ftColl_8007AEF8>, rk::none},
    {at::ftBk_AttackS4_Coll, sc::forward<kBody, at::ft_80084104>, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftBrisko_ftbriskoattacks4
