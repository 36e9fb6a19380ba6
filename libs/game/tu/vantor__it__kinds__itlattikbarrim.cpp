// Lattik's side-special prop, the numbered hammer: its animation started at
// the frame after its number, its model turned to its owner's facing.
#include "game/port.h"
#include "game/records/item.h"
#include "game/records/tul_jobj.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/held_prop_item_steps.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/item_hitlag_forwarders.h"
#include "game/shared/item_shared_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_itlattikbarrim {
namespace {

namespace at {
// Drives the hammer prop from spawn to removal, as host functions standing at guest addresses:
// arguments are read from cpu.regs and results go back in r3. Spawning picks the starting
// animation frame from a number, then turns the head by calling it_802C78B8 through its guest
// address. The animation callback turns the head again through face_owner and then runs the keep
// check. The destroyed, remove and animation entries are all given the same owner-side release
// address.
constexpr u32 ftLib_GetFacingDir = 0x800865C0;
constexpr u32 ftLt_SpecialS_ItemBarrimSetFlag = 0x8014C590;
constexpr u32 ftLt_SpecialS_ItemCheckBarrimRemove = 0x8014C68C;
constexpr u32 it_80273670 = 0x80273670;
constexpr u32 it_802C7774 = 0x802C7774;
constexpr u32 it_802C78B8 = 0x802C78B8;
constexpr u32 itLattikBarrim_Logic77_Destroyed = 0x802C7A54;
constexpr u32 it_802C7A84 = 0x802C7A84;
constexpr u32 it_802C7AD0 = 0x802C7AD0;
constexpr u32 it_802C7AF0 = 0x802C7AF0;
constexpr u32 it_2725_Logic77_PickedUp = 0x802C7B10;
constexpr u32 itLattikbarrim_UnkMotion0_Anim = 0x802C7B54;
constexpr u32 itLattikBarrim_Logic77_EvtUnk = 0x802C7D40;
}  // namespace at

namespace hp = held_prop_item;
namespace it = item;

constexpr u32 kKind = 120;
// The descriptor starts 36 bytes into the 136-byte guest stack frame, which leaves it at most 100
// bytes.
constexpr u32 kSpawnFrame = 136, kSpawnDesc = 0x24;
constexpr JointHeaderTexts kJointTexts{0x804D5580, 0x804D5588, 0x803F7978};
// Widened from a float, so it holds pi rounded to single precision, about 3.14159274, not the
// double value.
const f64 kHalfTurn = f64(3.14159265358979f);

// The hammer's head (the root's grandchild) turned half round about y when
// the owner faces right (exactly 1.0), else straight.
void face_owner(Cpu& cpu, u32 gobj) {
  const u32 ip = hp::item_of(cpu, gobj);
  const u32 root = gobj_object(cpu, gobj);
  // Without an owner there is no facing to ask for, so the head keeps the rotation it has.
  if (word(cpu, ip + it::owner) == 0) return;
  call_from<kBody, at::ftLib_GetFacingDir>(cpu, {word(cpu, ip + it::owner)});
  const f64 facing = cpu.regs.fpr[1].ps0;
  const u32 child = root == 0 ? 0 : word(cpu, root + tul_jobj::child);
  // A missing root or child is carried down as 0 instead of being read through; the joint call
  // below is still made with that 0.
  const u32 head = child == 0 ? 0 : word(cpu, child + tul_jobj::child);
  const f64 angle = fcmp_equal(cpu.regs, facing, 1.0) ? kHalfTurn : 0.0;
  set_joint_euler<kBody, 0, 0>(cpu, kJointTexts, head, 1, angle, joint_header_line::set_rotation_y);
}

// The animation restarted at the frame after the hammer's number (r6), then
// the head turned to the owner.
void it_802C7774(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kSpawnFrame);
  // Copied before the spawn, because r6 is a volatile register that calls may overwrite.
  const u32 number = cpu.regs.gpr[6];
  hp::spawn_attached<kKind>(cpu, cpu.regs.gpr[1] + kSpawnDesc, [&cpu, number](u32 gobj) {
    // Number 3 gives 3 + 1, so the animation starts at frame 4.0.
    const f64 first = ppc::frsp(int_to_float<at::it_802C7774>(cpu, 0, number + 1, true));
    call_with_floats(cpu, at::it_80273670, {gobj, 0}, {first});
    call_from<kBody, at::it_802C78B8>(cpu, {gobj});
  });
}

void it_802C78B8(Cpu& cpu) {
  const rt::Frame frame = hp::prop_guest_frame<at::it_802C78B8>(cpu);
  face_owner(cpu, cpu.regs.gpr[3]);
}

void itLattikbarrim_UnkMotion0_Anim(Cpu& cpu) {
  const rt::Frame frame = hp::prop_guest_frame<at::itLattikbarrim_UnkMotion0_Anim>(cpu);
  // Kept in a local because the calls below may overwrite r3, which must carry the result at the
  // end.
  const u32 gobj = cpu.regs.gpr[3];
  face_owner(cpu, gobj);
  cpu.regs.gpr[3] =
      hp::keep_or_release<at::ftLt_SpecialS_ItemCheckBarrimRemove, at::ftLt_SpecialS_ItemBarrimSetFlag>(cpu, gobj);
}

namespace rk = rt::return_kind;

// Entries must stay in ascending guest address order, or the assertion below stops the build. The
// last field names where a result is returned: r3 for the spawn and the animation callback, none
// for the rest.
constexpr Port kPorts[] = {
    {at::it_802C7774, it_802C7774, rk::r3},
    {at::it_802C78B8, it_802C78B8, rk::none},
    {at::itLattikBarrim_Logic77_Destroyed,
     hp::held_prop_destroyed<at::itLattikBarrim_Logic77_Destroyed, at::ftLt_SpecialS_ItemBarrimSetFlag>, rk::none},
    {at::it_802C7A84, hp::remove_held_prop<at::it_802C7A84, at::ftLt_SpecialS_ItemBarrimSetFlag>, rk::none},
    {at::it_802C7AD0, item_hitlag::forward_enter, rk::none},
    {at::it_802C7AF0, item_hitlag::forward_exit, rk::none},
    {at::it_2725_Logic77_PickedUp, hp::picked_up<at::it_2725_Logic77_PickedUp, hp::PickedUpForm{true, false, false}>,
     rk::none},
    {at::itLattikbarrim_UnkMotion0_Anim, itLattikbarrim_UnkMotion0_Anim, rk::r3},
    {at::itLattikBarrim_Logic77_EvtUnk, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itlattikbarrim
