// Lattik's down tilt: the prop it holds (with the item in hand set aside
// while the prop is out), and the state's entry and callbacks.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/ft_lattik.h"
#include "game/shared/animation_end_calls.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/held_prop_members.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftLattik_ftlattikattacklw3 {
namespace {

namespace at {
// Runs a fighter's down tilt as host functions that work on guest registers and guest memory.
// Entering the state does not spawn the prop; it leaves the setup in cb_coll_pos, and the setup
// spawns the prop when that callback runs. Two words of the fighter carry the data between calls:
// down_tilt_prop holds the prop and set_aside_item holds the item that was in hand. The remove and
// on-damage functions share one helper that clears the first word and gives the item back from the
// second. The table at the end ties each guest address to its host function.
constexpr u32 ftLt_AttackLw3_ItemDrunnelSetup = 0x8014AB48;
constexpr u32 ftLt_AttackLw3_ItemDrunnelRemove = 0x8014AC40;
constexpr u32 ftLt_AttackLw3_ItemDrunnelOnDamage = 0x8014ACB0;
constexpr u32 ftLt_AttackLw3_ItemDrunnelEnterHitlag = 0x8014AD38;
constexpr u32 ftLt_AttackLw3_ItemDrunnelExitHitlag = 0x8014AD68;
constexpr u32 ftLt_AttackLw3_ItemCheckDrunnelRemove = 0x8014AD98;
constexpr u32 ftLt_AttackLw3_Enter = 0x8014ADB8;
constexpr u32 ftLt_AttackLw3_Anim = 0x8014AE3C;
constexpr u32 ftLt_AttackLw3_IASA = 0x8014AE78;
constexpr u32 ftLt_AttackLw3_Phys = 0x8014AF6C;
constexpr u32 ftLt_AttackLw3_Coll = 0x8014AF8C;

constexpr u32 ftAnim_8006EBA4 = 0x8006EBA4;
constexpr u32 ftCommon_8007E6DC = 0x8007E6DC;
constexpr u32 ft_80084104 = 0x80084104;
constexpr u32 ft_80084F3C = 0x80084F3C;
constexpr u32 ftCo_Attack1_CheckInput = 0x8008A9F8;
constexpr u32 ftCo_AttackS3_CheckInput = 0x8008B658;
constexpr u32 ftCo_AttackHi3_CheckInput = 0x8008B980;
constexpr u32 ftCo_AttackLw3_CheckInput = 0x8008BB44;
constexpr u32 ftCo_AttackS4_CheckInput = 0x8008BFC4;
constexpr u32 ftCo_AttackHi4_CheckInput = 0x8008C830;
constexpr u32 ftCo_AttackLw4_CheckInput = 0x8008CB44;
constexpr u32 ftpickupitem_80094790 = 0x80094790;
constexpr u32 ftpickupitem_80094818 = 0x80094818;
constexpr u32 ftCo_Walk_CheckInput = 0x800C9468;
constexpr u32 ftCo_Turn_CheckInput = 0x800C97DC;
constexpr u32 ftCo_Dash_CheckInput = 0x800CA094;
constexpr u32 ftCo_Jump_CheckInput = 0x800CAED0;
constexpr u32 ftCo_Squat_CheckInput = 0x800D5F58;
constexpr u32 ftCo_800D638C = 0x800D638C;
constexpr u32 ftLt_Init_8014A538 = 0x8014A538;
constexpr u32 it_8026B724 = 0x8026B724;
constexpr u32 it_8026B73C = 0x8026B73C;
constexpr u32 it_8026BB20 = 0x8026BB20;
constexpr u32 it_8026BB44 = 0x8026BB44;
constexpr u32 it_802C65E4 = 0x802C65E4;
constexpr u32 it_802C6718 = 0x802C6718;
constexpr u32 it_802C6764 = 0x802C6764;
constexpr u32 it_802C6784 = 0x802C6784;
}  // namespace at

namespace f = fighter;
namespace lt = ft_lattik;
namespace hp = held_prop;
namespace sc = state_callbacks;

constexpr u32 kHandPart = 32;
// The offset lies inside the 40-byte frame the setup opens, so it is added to r1 only after
// frame_enter.
constexpr u32 kPosition = 0x10;  // of the setup's frame

// The prop spawns only into an empty word; an item in hand is hidden,
// frozen and let go of for as long as the prop is out.
void ftLt_AttackLw3_ItemDrunnelSetup(Cpu& cpu) {
  constexpr u32 self = at::ftLt_AttackLw3_ItemDrunnelSetup;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  // r3 carries the argument in and also takes results, so the object is copied out before the
  // first guest call can overwrite it.
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // A prop already out skips the whole block, so a second run cannot replace set_aside_item. The
  // hook steps after the block still run.
  if (rt::read32(cpu, fp + lt::down_tilt_prop) == 0) {
    const u32 position = cpu.regs.gpr[1] + kPosition;
    // The joint's position is written into the guest frame, where spawn_at later picks it up by
    // address.
    hp::joint_position<self>(cpu, ft_part_entry_joint(cpu, fp, kHandPart), 0, position);
    if (const u32 item = rt::read32(cpu, fp + f::held_item); item != 0) {
      // The item is saved before the calls that take it out of the hand, since held_item may no
      // longer name it afterwards. With an empty hand this word is left as it was.
      rt::write32(cpu, fp + lt::set_aside_item, item);
      call_from<self, at::it_8026BB44>(cpu, {rt::read32(cpu, fp + f::held_item)});
      call_from<self, at::it_8026B724>(cpu, {rt::read32(cpu, fp + f::held_item)});
      call_from<self, at::ftCommon_8007E6DC>(cpu, {gobj, rt::read32(cpu, fp + f::held_item), 1});
    }
    // The result goes straight into the word, so a spawn that returns 0 leaves the fighter marked
    // as having no prop.
    rt::write32(cpu, fp + lt::down_tilt_prop, hp::spawn_at<self, at::it_802C65E4>(cpu, gobj, fp, position, kHandPart));
  }
  // The word is read again here, which covers both a prop just spawned and one from an earlier
  // run. With 0 there is nothing to remove, so no removal is installed.
  if (rt::read32(cpu, fp + lt::down_tilt_prop) != 0)
    hp::install_removal(cpu, fp, lt::ftLt_Init_OnDamage, hp::Hooks::if_free);
  hp::install_hitlag_and_finish(cpu, fp, at::ftLt_AttackLw3_ItemDrunnelEnterHitlag,
                                at::ftLt_AttackLw3_ItemDrunnelExitHitlag);
}

// The prop forgotten and the set-aside item back in the hand, shown and
// unfrozen.
template <u32 Self>
void forget_prop_and_take_back_item(Cpu& cpu, u32 gobj) {
  // This must come before the word is cleared: the exit-hitlag port finds its prop through
  // down_tilt_prop.
  call_from<Self, at::ftLt_AttackLw3_ItemDrunnelExitHitlag>(cpu, {gobj});
  const u32 fp = gobj_user_data(cpu, gobj);
  // Zero is what the setup tests for, so this write is what allows the next down tilt to spawn a
  // prop.
  rt::write32(cpu, fp + lt::down_tilt_prop, 0);
  const u32 item = rt::read32(cpu, fp + lt::set_aside_item);
  if (item == 0) return;
  // The hand is filled first because the calls below read the item back from held_item. Clearing
  // set_aside_item keeps a second run from handing the same item back again.
  rt::write32(cpu, fp + f::held_item, item);
  rt::write32(cpu, fp + lt::set_aside_item, 0);
  call_from<Self, at::it_8026BB20>(cpu, {rt::read32(cpu, fp + f::held_item)});
  call_from<Self, at::it_8026B73C>(cpu, {rt::read32(cpu, fp + f::held_item)});
  call_from<Self, at::ftpickupitem_80094818>(cpu, {gobj, 1});
}

// Unlike the on-damage path, this one neither tests the prop word nor calls it_802C6718, so a
// set-aside item comes back even when the prop word is already 0.
void ftLt_AttackLw3_ItemDrunnelRemove(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  forget_prop_and_take_back_item<at::ftLt_AttackLw3_ItemDrunnelRemove>(cpu, cpu.regs.gpr[3]);
}

void ftLt_AttackLw3_ItemDrunnelOnDamage(Cpu& cpu) {
  constexpr u32 self = at::ftLt_AttackLw3_ItemDrunnelOnDamage;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 prop = rt::read32(cpu, gobj_user_data(cpu, gobj) + lt::down_tilt_prop);
  if (prop == 0) return;
  // The prop is passed on while its word still holds it; the helper then clears the word.
  call_from<self, at::it_802C6718>(cpu, {prop});
  forget_prop_and_take_back_item<self>(cpu, gobj);
}

void ftLt_AttackLw3_Enter(Cpu& cpu) {
  constexpr u32 self = at::ftLt_AttackLw3_Enter;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  // A nonzero result means the press was used up here, and the function leaves before the flag or
  // the state is touched.
  if (call_from<self, at::ftpickupitem_80094790>(cpu, {gobj}) != 0) return;
  const u32 fp = gobj_user_data(cpu, gobj);
  // ftLt_AttackLw3_IASA returns at once while this flag is false, so a value left from an earlier
  // state cannot open the interrupts early.
  set_flag(cpu, fp, f::interrupt_allowed, false);
  sc::change_motion_state<self>(cpu, gobj, lt::kDownTilt, 0);
  call_from<self, at::ftAnim_8006EBA4>(cpu, {gobj});
  rt::write32(cpu, fp + f::cb_coll_pos, at::ftLt_AttackLw3_ItemDrunnelSetup);
}

// Once the script allows it: strong attacks, then tilts, the jab, then
// movement.
void ftLt_AttackLw3_IASA(Cpu& cpu) {
  constexpr u32 self = at::ftLt_AttackLw3_IASA;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  if (!flag(cpu, gobj_user_data(cpu, gobj), f::interrupt_allowed)) return;
  // The order is the priority: an input that fits both a strong attack and a tilt is tried as the
  // strong attack first. The down tilt's own check is in the list, so the move can follow itself.
  sc::first_of<self, at::ftCo_AttackS4_CheckInput, at::ftCo_AttackHi4_CheckInput, at::ftCo_AttackLw4_CheckInput,
               at::ftCo_AttackS3_CheckInput, at::ftCo_AttackHi3_CheckInput, at::ftCo_AttackLw3_CheckInput,
               at::ftCo_Attack1_CheckInput, at::ftCo_Jump_CheckInput, at::ftCo_Dash_CheckInput,
               at::ftCo_Squat_CheckInput, at::ftCo_Turn_CheckInput, at::ftCo_Walk_CheckInput>(cpu, gobj);
}

namespace rk = rt::return_kind;

// The ground step, then every prop let go of once the fighter is airborne:
// one host function for all of the kind's ground attacks.
constexpr rt::HostFn kGroundAttackColl = sc::forward_each<kBody, at::ft_80084104, at::ftLt_Init_8014A538>;

// The item check alone hands a result back, in r3. Its template arguments name kDownTilt and a
// span of one state.
constexpr Port kPorts[] = {
    {at::ftLt_AttackLw3_ItemDrunnelSetup, ftLt_AttackLw3_ItemDrunnelSetup, rk::none},
    {at::ftLt_AttackLw3_ItemDrunnelRemove, ftLt_AttackLw3_ItemDrunnelRemove, rk::none},
    {at::ftLt_AttackLw3_ItemDrunnelOnDamage, ftLt_AttackLw3_ItemDrunnelOnDamage, rk::none},
    {at::ftLt_AttackLw3_ItemDrunnelEnterHitlag,
     hp::hitlag<at::ftLt_AttackLw3_ItemDrunnelEnterHitlag, lt::down_tilt_prop, at::it_802C6764>, rk::none},
    {at::ftLt_AttackLw3_ItemDrunnelExitHitlag,
     hp::hitlag<at::ftLt_AttackLw3_ItemDrunnelExitHitlag, lt::down_tilt_prop, at::it_802C6784>, rk::none},
    {at::ftLt_AttackLw3_ItemCheckDrunnelRemove, hp::outside_states<lt::kDownTilt, 1>, rk::r3},
    {at::ftLt_AttackLw3_Enter, ftLt_AttackLw3_Enter, rk::none},
    {at::ftLt_AttackLw3_Anim, sc::on_animation_end_call_each<at::ftLt_AttackLw3_Anim, 32, at::ftCo_800D638C>, rk::none},
    {at::ftLt_AttackLw3_IASA, ftLt_AttackLw3_IASA, rk::none},
    {at::ftLt_AttackLw3_Phys, sc::forward<at::ftLt_AttackLw3_Phys, at::ft_80084F3C>, rk::none},
    {at::ftLt_AttackLw3_Coll, kGroundAttackColl, rk::none},
};
// The build stops if an entry is out of address order, so a new port goes in by its address and
// not by topic.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftLattik_ftlattikattacklw3
