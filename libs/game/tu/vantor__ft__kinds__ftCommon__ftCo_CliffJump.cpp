// The ledge jump: its input test, the rise from the ledge (slow or quick by
// the damage percent), and the jump in the air with the kind's speeds (or a
// tether's scaled rise) until it falls.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/ledge_entries.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_CliffJump {
namespace {

namespace at {
constexpr u32 ftCo_8009B170 = 0x8009B170;
constexpr u32 ftCo_8009B1B8 = 0x8009B1B8;
constexpr u32 ftCo_CliffJump1_Anim = 0x8009B278;
constexpr u32 ftCo_CliffJump1_IASA = 0x8009B2B4;
constexpr u32 ftCo_CliffJump1_Phys = 0x8009B2B8;
constexpr u32 ftCo_CliffJump1_Coll = 0x8009B2D8;
constexpr u32 ftCo_8009B2F8 = 0x8009B2F8;
constexpr u32 ftCo_8009B390 = 0x8009B390;
constexpr u32 ftCo_CliffJump2_Anim = 0x8009B424;
constexpr u32 ftCo_CliffJump2_IASA = 0x8009B460;
constexpr u32 ftCo_CliffJump2_Phys = 0x8009B464;
constexpr u32 ftCo_CliffJump2_Coll = 0x8009B4A0;

// The rise borrows its physics from the ledge catch but its collision from the climb.
constexpr u32 ftCo_CliffCatch_Phys = 0x80081544;
constexpr u32 ftCo_CliffClimb_Coll = 0x8009ADA4;
constexpr u32 ftCo_Jump_GetInput = 0x800CAE80;
}  // namespace at

namespace c = ft_callees;
namespace f = fighter;
namespace sc = state_callbacks;

// Shares its offset with the climb's ledge_line, so clearing it in enter_jump discards the line.
// That is possible because the jump in the air no longer uses the ledge.
constexpr u32 first_frame_done = 0x2340;  // u32
// Both offsets place the attributes at 0x110 in the fighter record: 0x1B8 - 0xA8 and 0x1BC - 0xAC.
constexpr u32 attr_ledge_jump_x = 0x01B8;  // f32, FighterAttributes+0xA8
constexpr u32 attr_ledge_jump_y = 0x01BC;  // f32, FighterAttributes+0xAC
// The numbers run rise, jump, rise, jump, so each jump is its own rise plus one.
constexpr u32 kSlowRise = 260;
constexpr u32 kSlowJump = 261;
constexpr u32 kQuickRise = 262;
constexpr u32 kQuickJump = 263;

// Returns 1 in r3 when the jump was entered and 0 when there was no jump input, like the other
// ledge options.
void ftCo_8009B170(Cpu& cpu) {
  constexpr u32 self = at::ftCo_8009B170;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  if (call_from<self, at::ftCo_Jump_GetInput>(cpu, {gobj}) == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  call_from<self, at::ftCo_8009B1B8>(cpu, {gobj});
  cpu.regs.gpr[3] = 1;
}

// The jump that follows its rise: the quick one after the quick rise.
template <u32 Self>
u32 enter_jump(Cpu& cpu, u32 gobj) {
  const u32 fp = gobj_user_data(cpu, gobj);
  // The old state has to be read before it is replaced. 262 leads to 263; any other state, not
  // just 260, leads to 261.
  const u32 state = rt::read32(cpu, fp + f::motion_state_id) == kQuickRise ? kQuickJump : kSlowJump;
  sc::change_motion_state<Self>(cpu, gobj, state, 0);
  call_from<Self, c::ftAnim_8006EBA4>(cpu, {gobj});
  // Cleared on each entry, so that a value left by the ledge or an earlier jump cannot make the
  // physics skip its first-frame case.
  rt::write32(cpu, fp + first_frame_done, 0);
  return fp;
}

void ftCo_8009B2F8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = enter_jump<at::ftCo_8009B2F8>(cpu, cpu.regs.gpr[3]);
  // The jump speed is added to the horizontal velocity already there: facing -1, a speed of 1.5
  // and an old velocity of 0.2 give -1.3.
  store_f32(cpu, fp + f::self_vel,
            ppc::fmadds(f32_at(cpu, fp + f::facing_dir), f32_at(cpu, fp + attr_ledge_jump_x),
                        f32_at(cpu, fp + f::self_vel)));
  // The vertical velocity is replaced, not added to, and copied as raw bits since no arithmetic is
  // needed.
  rt::write32(cpu, fp + f::self_vel + 4, rt::read32(cpu, fp + attr_ledge_jump_y));
}

void ftCo_8009B390(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  // The factor comes in f1 and is saved before enter_jump, whose calls may use that register.
  const f64 factor = cpu.regs.fpr[1].ps0;
  const u32 fp = enter_jump<at::ftCo_8009B390>(cpu, cpu.regs.gpr[3]);
  // Only the rise is set here: a speed of 3 with a factor of 0.5 gives 1.5. The horizontal
  // velocity stays whatever the state change left.
  store_f32(cpu, fp + f::self_vel + 4, ppc::fmuls(f32_at(cpu, fp + attr_ledge_jump_y), factor));
}

// The first physics frame keeps the entry's velocities.
void ftCo_CliffJump2_Phys(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // The first run only sets the flag, so neither gravity nor drift touches the entry speeds; from
  // the second run on the usual air physics applies.
  if (rt::read32(cpu, fp + first_frame_done) != 0)
    call_from<at::ftCo_CliffJump2_Phys, c::ft_80084DB0>(cpu, {gobj});
  else
    rt::write32(cpu, fp + first_frame_done, 1);
}

// The rise's end enters the jump through ftCo_8009B2F8, and the jump's end enters the fall. The
// rise's entry passes false as its last argument where the climb, attack and roll pass true.
constexpr game::Port kPorts[] = {
    {at::ftCo_8009B170, ftCo_8009B170, rt::return_kind::r3},
    {at::ftCo_8009B1B8, ledge_entries::enter<at::ftCo_8009B1B8, kSlowRise, kQuickRise, false>,
     rt::return_kind::none},
    {at::ftCo_CliffJump1_Anim, sc::on_animation_end<at::ftCo_CliffJump1_Anim, at::ftCo_8009B2F8>,
     rt::return_kind::none},
    {at::ftCo_CliffJump1_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_CliffJump1_Phys, sc::forward<at::ftCo_CliffJump1_Phys, at::ftCo_CliffCatch_Phys>,
     rt::return_kind::none},
    {at::ftCo_CliffJump1_Coll, sc::forward<at::ftCo_CliffJump1_Coll, at::ftCo_CliffClimb_Coll>,
     rt::return_kind::none},
    {at::ftCo_8009B2F8, ftCo_8009B2F8, rt::return_kind::none},
    {at::ftCo_8009B390, ftCo_8009B390, rt::return_kind::none},
    {at::ftCo_CliffJump2_Anim, sc::on_animation_end<at::ftCo_CliffJump2_Anim, c::ftCo_Fall_Enter>,
     rt::return_kind::none},
    {at::ftCo_CliffJump2_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_CliffJump2_Phys, ftCo_CliffJump2_Phys, rt::return_kind::none},
    {at::ftCo_CliffJump2_Coll,
     sc::forward_with<at::ftCo_CliffJump2_Coll, c::ft_800835B0, c::ftCo_80096CC8, c::ft_80082B1C>,
     rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_CliffJump
