// Ferrund's side taunt: the pill made at the fighter's root part on the
// action script's request and put away on its release request or at the
// end of the animation, with the release callback installed while it is
// held; the common taunt interrupt, physics and collision.
#include "game/guest_data.h"
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/body_entries.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/taunt_prop.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftFerrund_ftferrundappeals {
namespace {

namespace at {
constexpr u32 ftFd_AppealS_Anim = 0x80149954;
constexpr u32 ftFd_AppealS_IASA = 0x80149A6C;
constexpr u32 ftFd_AppealS_Phys = 0x80149A8C;
constexpr u32 ftFd_AppealS_Coll = 0x80149AAC;

constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 ft_8008A2BC = 0x8008A2BC;
constexpr u32 ftCo_AppealS_IASA = 0x800DED30;
constexpr u32 ftBl_SpecialN_VitaminRandom = 0x800E0D1C;
constexpr u32 ftFd_Init_80149540 = 0x80149540;
constexpr u32 ftFd_Init_801497CC = 0x801497CC;
constexpr u32 itFerrundPill_Appeal_Spawn = 0x802C0850;
constexpr u32 itFerrundPill_802C0DBC = 0x802C0DBC;
}  // namespace at

namespace f = fighter;

constexpr u32 pill = 0x2240;         // GObj of the held pill, 0 for none
constexpr u32 pill_position = 0x18;  // r1-relative vector of the frame
constexpr u32 kPillItemKind = 49;
constexpr u32 kAskPill = 1;
constexpr u32 kReleasePill = 2;

// Acts on the script's request first and tests for the end of the animation afterwards, so a pill
// made in the last frame is put away in that same call.
void ftFd_AppealS_Anim(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftFd_AppealS_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  // Taken after frame_enter, because the offset counts from the stack pointer of the new frame.
  const u32 position = cpu.regs.gpr[1] + pill_position;
  const u32 fp = gobj_user_data(cpu, gobj);
  // A request still standing at 1 while a pill is held matches neither branch, so one request does
  // not make a second pill.
  if (rt::read32(cpu, fp + f::script_var0) == kAskPill && rt::read32(cpu, fp + pill) == 0) {
    const u32 root = rt::read32(cpu, rt::read32(cpu, fp + f::parts));
    call_from<self, at::lb_8000B1CC>(cpu, {root, 0, position});
    const u32 variant = call_from<self, at::ftBl_SpecialN_VitaminRandom>(cpu, {gobj});
    // The facing goes in f1 and not in the argument list; it is loaded after the variant call,
    // which may overwrite that register.
    set_fpr(cpu.regs, 1, f32_at(cpu, fp + f::facing_dir));
    const u32 item = call_from<self, at::itFerrundPill_Appeal_Spawn>(cpu, {gobj, position, variant, kPillItemKind});
    // Stored even when the spawn gives 0: the field then still reads as no pill, and the next
    // frame tries again if the request is still 1.
    rt::write32(cpu, fp + pill, item);
    if (item != 0) {
      // Both callback slots get the same routine, and just when there is a pill to release.
      rt::write32(cpu, fp + f::x21E4, at::ftFd_Init_80149540);
      rt::write32(cpu, fp + f::x21DC, at::ftFd_Init_80149540);
    }
  } else if (rt::read32(cpu, fp + f::script_var0) == kReleasePill) {
    call_from<self, at::ftFd_Init_801497CC>(cpu, {gobj});
  }
  if (!state_callbacks::animation_ended<self>(cpu, gobj)) return;
  if (gobj != 0) {
    // Both steps come before the closing call, so neither the pill nor its callbacks are carried
    // past this exit.
    taunt_prop::remove<self, at::itFerrundPill_802C0DBC>(cpu, gobj, pill);
    taunt_prop::clear_release_callbacks(cpu, gobj);
  }
  call_from<self, at::ft_8008A2BC>(cpu, {gobj});
}

namespace be = body_entry;
namespace c = ft_callees;
namespace rk = rt::return_kind;
namespace sc = state_callbacks;

constexpr Port kPorts[] = {
    {at::ftFd_AppealS_Anim, be::r3<ftFd_AppealS_Anim>, rk::none},
    {at::ftFd_AppealS_IASA, sc::forward<at::ftFd_AppealS_IASA, at::ftCo_AppealS_IASA>, rk::none},
    {at::ftFd_AppealS_Phys, sc::forward<at::ftFd_AppealS_Phys, c::ft_80084F3C>, rk::none},
    {at::ftFd_AppealS_Coll, sc::forward<at::ftFd_AppealS_Coll, c::ft_80084280>, rk::none},
};
// Entries must stay in rising address order, here 0x80149954 up to 0x80149AAC; one added out of
// place stops the build.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftFerrund_ftferrundappeals
