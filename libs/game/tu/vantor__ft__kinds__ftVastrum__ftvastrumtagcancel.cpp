// The capture of a fighter the first boss kind's grab has caught: the
// fighter lets go of what it was doing, is tied to the boss's hand and
// starts its capture state.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/byte_bit_fields.h"
#include "game/shared/float_call.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftVastrum_ftvastrumtagcancel {
namespace {

namespace at {
// Turns a caught fighter into a captive in one fixed sequence. Three calls on the fighter come
// first, then the holder is recorded and the facing matched, the grab is set up between both
// records, and the capture state starts. Flags, grab mask and the closing calls follow the state
// change. Both fighters' records are used, but the direct writes here go to the caught one alone.
constexpr u32 ftAnim_8006EBA4 = 0x8006EBA4;
constexpr u32 ftCommon_8007D5D4 = 0x8007D5D4;
constexpr u32 ftCommon_8007DB58 = 0x8007DB58;
constexpr u32 ftCommon_InitGrab = 0x8007DBCC;
constexpr u32 ftCommon_8007E2F4 = 0x8007E2F4;
constexpr u32 ftCommon_8007E2FC = 0x8007E2FC;
constexpr u32 ftCo_8009750C = 0x8009750C;
constexpr u32 ftCo_800DA824 = 0x800DA824;
constexpr u32 ftCo_800DB368 = 0x800DB368;
constexpr u32 ftCo_800DB464 = 0x800DB464;
constexpr u32 ftCo_800DD168 = 0x800DD168;
constexpr u32 ftVt_MS_388_80155A58 = 0x80155A58;
}  // namespace at

constexpr u32 kCaptureState = 327;
constexpr u32 kGrabMaskAll = 511;

// r3: the caught fighter; r4: the boss.
void ftVt_MS_388_80155A58(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  // Both arguments are copied out before the first call, since r3 and r4 are reused for the
  // arguments of later calls.
  const u32 gobj = cpu.regs.gpr[3];
  const u32 holder = cpu.regs.gpr[4];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 holder_fp = gobj_user_data(cpu, holder);
  call_from<kBody, at::ftCommon_8007DB58>(cpu, {gobj});
  call_from<kBody, at::ftCo_8009750C>(cpu, {gobj});
  call_from<kBody, at::ftCo_800DD168>(cpu, {gobj});
  // The same boss object goes into both links, and other code reads them separately, so they must
  // be set together.
  rt::write32(cpu, fp + fighter::hitlag_partner, holder);
  rt::write32(cpu, fp + fighter::grab_holder, holder);
  set_flag(cpu, fp, fighter::life_flag_a, false);
  set_flag(cpu, fp, fighter::life_flag_c, false);
  // Copied as a raw 32-bit word, so the float's bits arrive unchanged.
  rt::write32(cpu, fp + fighter::facing_dir, rt::read32(cpu, holder_fp + fighter::facing_dir));
  call_from<kBody, at::ftCo_800DA824>(cpu, {holder_fp});
  // The float argument is whatever f1 holds at this point. A call added or moved above this line
  // that changes f1 would change what the grab is set up with.
  call_with_floats(cpu, at::ftCommon_InitGrab, {fp, 0}, {cpu.regs.fpr[1].ps0});
  call_from<kBody, at::ftCo_800DB368>(cpu, {holder_fp, fp});
  // Stores a PowerPC address, not a C++ function pointer.
  rt::write32(cpu, fp + fighter::cb_accessory, at::ftCo_800DB464);
  call_from<kBody, at::ftCommon_8007D5D4>(cpu, {fp});
  state_callbacks::change_motion_state<kBody>(cpu, gobj, kCaptureState, 0);
  // Set after the state change, so that the change cannot overwrite them.
  set_flag(cpu, fp, fighter::is_hidden, true);
  set_flag(cpu, fp, fighter::item_drop_guard_a, true);
  call_from<kBody, at::ftCommon_8007E2F4>(cpu, {fp, kGrabMaskAll});
  call_from<kBody, at::ftAnim_8006EBA4>(cpu, {gobj});
  call_from<kBody, at::ftCommon_8007E2FC>(cpu, {gobj});
}

constexpr game::Port kPorts[] = {
    {at::ftVt_MS_388_80155A58, ftVt_MS_388_80155A58, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftVastrum_ftvastrumtagcancel
