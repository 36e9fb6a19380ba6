// Lattik's down-tilt prop: held hidden through the move, shown on the frame
// the animation script marks, with a burst at its first joint.
#include "game/port.h"
#include "game/records/item.h"
#include "game/records/tul_jobj.h"
#include "game/shared/float_call.h"
#include "game/shared/held_prop_item_steps.h"
#include "game/shared/item_hitlag_forwarders.h"
#include "game/shared/item_shared_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_itlattikdrunnel {
namespace {

namespace at {
// Handles a prop whose spawn, removal and pickup come wholly from shared templates; the animation
// callback is the one function written here. It watches a script word in the item record and, when
// that is set, shows the model and starts a burst at a point worked out from the model's joints.
// Marked or not, it ends with the keep check, whose answer goes back in r3.
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 lb_800119DC = 0x800119DC;
constexpr u32 ftLt_AttackLw3_ItemDrunnelRemove = 0x8014AC40;
constexpr u32 ftLt_AttackLw3_ItemCheckDrunnelRemove = 0x8014AD98;
constexpr u32 it_8026BB20 = 0x8026BB20;
constexpr u32 it_802C65E4 = 0x802C65E4;
constexpr u32 itLattikDrunnel_Logic72_Destroyed = 0x802C66E8;
constexpr u32 it_802C6718 = 0x802C6718;
constexpr u32 it_802C6764 = 0x802C6764;
constexpr u32 it_802C6784 = 0x802C6784;
constexpr u32 itLattikDrunnel_Logic72_PickedUp = 0x802C67A4;
constexpr u32 itLattikdrunnel_UnkMotion0_Anim = 0x802C6808;
constexpr u32 itLattikDrunnel_Logic72_EvtUnk = 0x802C68D8;
}  // namespace at

namespace hp = held_prop_item;

constexpr u32 kKind = 115;
// The burst point sits 28 bytes into the 48-byte guest stack frame, which leaves 20 bytes for it.
constexpr u32 kAnimFrame = 48, kBurstPoint = 0x1C;
constexpr u32 kBurstCount = 120;
constexpr f64 kBurstSpeed = 3.0;
// Widened from a float, so the value is about 0.1000000015, not the double nearest to 0.1.
const f64 kBurstSpread = f64(0.1f);
const f64 kBurstAngle = f64(1.0471975803375244);

// On the marked frame: the mark cleared, the model shown, a burst at the
// first joint; then the keep check.
void itLattikdrunnel_UnkMotion0_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kAnimFrame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 ip = hp::item_of(cpu, gobj);
  if (word(cpu, ip + hp::kScriptWord0) != 0) {
    // Clearing the word makes one mark give one burst; left set, it would start another on the
    // next call.
    set_word(cpu, ip + hp::kScriptWord0, 0);
    call_from<kBody, at::it_8026BB20>(cpu, {gobj});
    const u32 root = gobj_object(cpu, gobj);
    // With no root the joint is passed on as 0, and both calls below are still made.
    const u32 first = root != 0 ? word(cpu, root + tul_jobj::child) : 0;
    const u32 point = cpu.regs.gpr[1] + kBurstPoint;
    // Must run before the burst: it is handed the address of the point on the guest stack, and the
    // burst takes its position from that same address.
    call_from<kBody, at::lb_8000B1CC>(cpu, {first, 0, point});
    call_with_floats(cpu, at::lb_800119DC, {point, kBurstCount}, {kBurstSpeed, kBurstSpread, kBurstAngle});
  }
  // Uses the saved gobj, since the calls in the marked branch may have overwritten r3.
  cpu.regs.gpr[3] =
      hp::keep_or_release<at::ftLt_AttackLw3_ItemCheckDrunnelRemove, at::ftLt_AttackLw3_ItemDrunnelRemove>(cpu, gobj);
}

namespace rk = rt::return_kind;

// A new entry has to go in by guest address, not by purpose, because the assertion below checks
// the order at compile time.
constexpr Port kPorts[] = {
    {at::it_802C65E4, hp::spawn_held_prop<kKind>, rk::r3},
    {at::itLattikDrunnel_Logic72_Destroyed,
     hp::held_prop_destroyed<at::itLattikDrunnel_Logic72_Destroyed, at::ftLt_AttackLw3_ItemDrunnelRemove>, rk::none},
    {at::it_802C6718, hp::remove_held_prop<at::it_802C6718, at::ftLt_AttackLw3_ItemDrunnelRemove>, rk::none},
    {at::it_802C6764, item_hitlag::forward_enter, rk::none},
    {at::it_802C6784, item_hitlag::forward_exit, rk::none},
    {at::itLattikDrunnel_Logic72_PickedUp,
     hp::picked_up<at::itLattikDrunnel_Logic72_PickedUp, hp::PickedUpForm{false, true, true}>, rk::none},
    {at::itLattikdrunnel_UnkMotion0_Anim, itLattikdrunnel_UnkMotion0_Anim, rk::r3},
    {at::itLattikDrunnel_Logic72_EvtUnk, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itlattikdrunnel
