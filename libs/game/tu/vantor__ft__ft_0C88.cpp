// The fighter's appearance modes: the metal look's set-up at creation, the
// cloak look drawn with refraction (on, off, at spawn, reset), the refraction
// settings and their after-draw reset, and the locked colour-animation start.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vantor_ft_ft_0C88 {
namespace {

namespace at {
constexpr u32 ftCo_800C884C = 0x800C884C;
constexpr u32 ftCo_800C88A0 = 0x800C88A0;
constexpr u32 ftCo_800C88D4 = 0x800C88D4;
constexpr u32 ftCo_800C89A0 = 0x800C89A0;
constexpr u32 ftCo_800C8A64 = 0x800C8A64;
constexpr u32 ftCo_800C8AF0 = 0x800C8AF0;
constexpr u32 fn_800C8B1C = 0x800C8B1C;
constexpr u32 ftCo_800C8B2C = 0x800C8B2C;
constexpr u32 ftCo_800C8B60 = 0x800C8B60;

constexpr u32 lbRefract_800225D4 = 0x800225D4;
constexpr u32 lbRefract_80022BB8 = 0x80022BB8;
constexpr u32 lbRefSetUnuse = 0x80022BD0;
constexpr u32 ftPartsPObjSetDefaultClass = 0x80074148;
constexpr u32 ftPartsPObjClearDefaultClass = 0x80074170;
constexpr u32 ftCo_800BFFD0 = 0x800BFFD0;
constexpr u32 ft_800C0098 = 0x800C0098;
constexpr u32 ft_800C80A4 = 0x800C80A4;
constexpr u32 ft_800C8170 = 0x800C8170;
constexpr u32 ft_800C85B8 = 0x800C85B8;
constexpr u32 TUL_ObjAlloc = 0x8037ABC8;

constexpr u32 fighter_x2040_alloc_data = 0x80459080;
}  // namespace at

namespace f = fighter;

// The cloak look's flags and fields.
constexpr FlagBit kCloakApplied = f::state_flag_b;
// While this is set the cloak cannot be taken off: ftCo_800C8A64 leaves early, and ftCo_800C89A0
// puts the cloak back on.
constexpr FlagBit kPermanentCloak = f::damage_gate_open;
constexpr FlagBit kCloak = f::damage_immune;
constexpr FlagBit kRefractionDraw = f::refraction_draw;
constexpr FlagBit kColourLock = f::slot_flag_bit7;
// When set, it lets ftCo_800C88D4 run the whole set-up again although the cloak is already on.
// enter_cloak clears it, so it works once.
constexpr FlagBit kCloakReentry = f::damage_immune_flash_done;
constexpr u32 kCloakTimer = f::damage_immune_timer;
constexpr u32 kRefraction = f::x2134;
constexpr u32 kCloakColourAnim = 124;

u32 fp_of(Cpu& cpu, u32 gobj) { return gobj_user_data(cpu, gobj); }

// Resets the fields only. It leaves kCloakApplied alone and does not give back the refraction
// user, which ftCo_800C8A64 does itself.
void clear_cloak_fields(Cpu& cpu, u32 fp) {
  set_flag(cpu, fp, kCloak, false);
  set_flag(cpu, fp, kRefractionDraw, false);
  rt::write8(cpu, fp + kRefraction, 0);
  rt::write32(cpu, fp + kCloakTimer, 0);
  set_flag(cpu, fp, kCloakReentry, false);
}

// The joints in the uniform draw set-up, one more refraction user.
template <u32 Self>
void enter_cloak(Cpu& cpu, u32 gobj) {
  const u32 fp = fp_of(cpu, gobj);
  set_flag(cpu, fp, kRefractionDraw, true);
  set_flag(cpu, fp, kCloakReentry, false);
  call_from<Self, at::fn_800C8B1C>(cpu, {gobj});
  call_from<Self, at::ft_800C80A4>(cpu, {fp});
  // Each call here adds a user that lbRefSetUnuse in ftCo_800C8A64 later gives back, so
  // enter_cloak must not run again for a cloak already on without a reason.
  call_from<Self, at::lbRefract_80022BB8>(cpu);
  set_flag(cpu, fp, kCloakApplied, true);
}

void ftCo_800C884C(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800C884C;
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = fp_of(cpu, gobj);
  // The block is allocated and stored before ft_800C85B8 builds on the fighter.
  rt::write32(cpu, fp + f::x2040_block, call_from<self, at::TUL_ObjAlloc>(cpu, {at::fighter_x2040_alloc_data}));
  // The metal model's polygons take the fighter polygon class.
  call_from<self, at::ftPartsPObjSetDefaultClass>(cpu);
  call_from<self, at::ft_800C85B8>(cpu, {gobj});
  // The default class is shared state, so it must be cleared again or polygons made later would
  // take the fighter class too.
  call_from<self, at::ftPartsPObjClearDefaultClass>(cpu);
}

// Takes the Fighter itself in r3, unlike the on, off and spawn entries, which take the game
// object.
void ftCo_800C88A0(Cpu& cpu) { clear_cloak_fields(cpu, cpu.regs.gpr[3]); }

void ftCo_800C88D4(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800C88D4;
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3];
  const u32 timer = r.gpr[4];
  const u32 colour = r.gpr[5];
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 fp = fp_of(cpu, gobj);
  // The timer is written before the early return, so a repeated call still replaces it: 600
  // followed by 300 leaves 300, even though that is shorter.
  rt::write32(cpu, fp + kCloakTimer, timer);
  // A cloak already on needs only the new timer. Going on would count another refraction user and
  // restart the colour.
  if (flag(cpu, fp, kCloak) && !flag(cpu, fp, kCloakReentry)) return;
  set_flag(cpu, fp, kCloak, true);
  enter_cloak<self>(cpu, gobj);
  // A non-zero colour argument goes through ftCo_800C8B2C, so the colour lock can still refuse the
  // animation.
  if (colour != 0)
    call_from<self, at::ftCo_800C8B2C>(cpu, {fp, kCloakColourAnim, 0});
  else
    call_from<self, at::ft_800C0098>(cpu, {fp});
}

void ftCo_800C89A0(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800C89A0;
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = fp_of(cpu, gobj);
  clear_cloak_fields(cpu, fp);
  // The permanent flag alone decides the cloak after the reset. Clearing has to come first, since
  // enter_cloak sets kRefractionDraw and a later clear would undo it.
  set_flag(cpu, fp, kCloak, flag(cpu, fp, kPermanentCloak));
  if (flag(cpu, fp, kCloak)) enter_cloak<self>(cpu, gobj);
  call_from<self, at::ft_800C0098>(cpu, {fp});
}

void ftCo_800C8A64(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800C8A64;
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = fp_of(cpu, gobj);
  // The timer is zeroed even for a permanent cloak, which then stays on with no time running.
  rt::write32(cpu, fp + kCloakTimer, 0);
  if (flag(cpu, fp, kPermanentCloak)) return;
  clear_cloak_fields(cpu, fp);
  // From here the steps undo enter_cloak, and kCloakApplied is dropped last, just as it was raised
  // last.
  call_from<self, at::ft_800C0098>(cpu, {fp});
  call_from<self, at::ft_800C8170>(cpu, {fp});
  call_from<self, at::lbRefSetUnuse>(cpu);
  set_flag(cpu, fp, kCloakApplied, false);
}

void ftCo_800C8AF0(Cpu& cpu) {
  const u32 fp = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // The refraction reset is skipped for fighters that were not set to draw with refraction.
  if (flag(cpu, fp, kRefractionDraw)) call_from<at::ftCo_800C8AF0, at::lbRefract_800225D4>(cpu);
}

void fn_800C8B1C(Cpu& cpu) { rt::write8(cpu, fp_of(cpu, cpu.regs.gpr[3]) + kRefraction, 0); }

// Starts a colour animation unless the lock is set. A locked call returns 0 in r3; otherwise r3 is
// whatever ftCo_800BFFD0 leaves there.
void ftCo_800C8B2C(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  if (flag(cpu, r.gpr[3], kColourLock)) {
    r.gpr[3] = 0;
    return;
  }
  call_from<at::ftCo_800C8B2C, at::ftCo_800BFFD0>(cpu, {r.gpr[3], r.gpr[4], r.gpr[5]});
}

void ftCo_800C8B60(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 fp = r.gpr[3];
  // Only bit 0 of r4 counts, so 3 turns the refraction draw on and 2 turns it off.
  set_flag(cpu, fp, kRefractionDraw, (r.gpr[4] & 1) != 0);
  // Only the low byte of r5 is kept: 0x1FF is stored as 0xFF.
  rt::write8(cpu, fp + kRefraction, u8(r.gpr[5]));
}

constexpr game::Port kPorts[] = {
    {at::ftCo_800C884C, ftCo_800C884C, rt::return_kind::none},
    {at::ftCo_800C88A0, ftCo_800C88A0, rt::return_kind::none},
    {at::ftCo_800C88D4, ftCo_800C88D4, rt::return_kind::none},
    {at::ftCo_800C89A0, ftCo_800C89A0, rt::return_kind::none},
    {at::ftCo_800C8A64, ftCo_800C8A64, rt::return_kind::none},
    {at::ftCo_800C8AF0, ftCo_800C8AF0, rt::return_kind::none},
    {at::fn_800C8B1C, fn_800C8B1C, rt::return_kind::none},
    {at::ftCo_800C8B2C, ftCo_800C8B2C, rt::return_kind::r3},
    {at::ftCo_800C8B60, ftCo_800C8B60, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_ft_0C88
