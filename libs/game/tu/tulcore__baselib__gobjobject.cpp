// The engine object attached to a scheduler entity: attach, detach, release
// through the release function of its kind, and the search of an entity
// list by classifier.
#include "game/port.h"
#include "game/records/gobj.h"
#include "game/shared/call_thunks.h"
#include "rt/call_adapters.h"

namespace korv::game::tu::u_tulcore_baselib_gobjobject {
namespace {

namespace at {
constexpr u32 TUL_GObjObject_80390A3C = 0x80390A3C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 TUL_GObjObject_80390ADC = 0x80390ADC;
constexpr u32 TUL_GObjObject_80390B0C = 0x80390B0C;
constexpr u32 gobjobject_file = 0x80408558;
constexpr u32 gobjobject_attached_expression = 0x80408568;
constexpr u32 TUL_GObj_804D7810 = 0x804D7810;
constexpr u32 TUL_GObjPLinkHead = 0x804D782C;
}  // namespace at

namespace gobj = tul_gobj;

// The first entity of the list whose classifier matches, or 0.
void TUL_GObjObject_80390A3C(Cpu& cpu) {
  const u32 classifier = cpu.regs.gpr[3] & 0xFFFF;
  const u32 list = cpu.regs.gpr[4] & 0xFF;
  u32 e = rt::read32(cpu, rt::read32(cpu, at::TUL_GObjPLinkHead) + 4 * list);
  while (e != 0 && rt::read16(cpu, e + gobj::classifier) != classifier) e = rt::read32(cpu, e + gobj::p_next);
  cpu.regs.gpr[3] = e;
}

void TUL_GObjObject_80390A70(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 e = cpu.regs.gpr[3];
  const u32 kind = cpu.regs.gpr[4];
  const u32 object = cpu.regs.gpr[5];
  if (rt::read8(cpu, e + gobj::obj_kind) != gobj::kNoKind)
    call___assert(cpu, at::gobjobject_file, 42, at::gobjobject_attached_expression);
  rt::write8(cpu, e + gobj::obj_kind, u8(kind));
  rt::write32(cpu, e + gobj::object, object);
}

// Detaches without releasing; r3 = the object, 0 when there was none.
void TUL_GObjObject_80390ADC(Cpu& cpu) {
  const u32 e = cpu.regs.gpr[3];
  if (rt::read8(cpu, e + gobj::obj_kind) == gobj::kNoKind) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  rt::write8(cpu, e + gobj::obj_kind, gobj::kNoKind);
  const u32 object = rt::read32(cpu, e + gobj::object);
  rt::write32(cpu, e + gobj::object, 0);
  cpu.regs.gpr[3] = object;
}

// r31 carries the entity across the call of its kind's release function.
void TUL_GObjObject_80390B0C(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, 24);
  save_gpr(cpu, 31, 20);
  r.gpr[31] = r.gpr[3];
  const u32 e = r.gpr[31];
  const u8 kind = rt::read8(cpu, e + gobj::obj_kind);
  if (kind != gobj::kNoKind) {
    const u32 table = rt::read32(cpu, at::TUL_GObj_804D7810);
    const u32 object = rt::read32(cpu, e + gobj::object);
    const u32 release = rt::read32(cpu, table + 4 * u32(kind));
    rt::call_callback2(cpu, release & ~3u, object, table);
    rt::write8(cpu, e + gobj::obj_kind, gobj::kNoKind);
    rt::write32(cpu, e + gobj::object, 0);
  }
  restore_gpr(cpu, 0, 28);
  r.lr = r.gpr[0];
  restore_gpr(cpu, 31, 20);
  r.gpr[1] += 24;
  leave_block_port(cpu, entry_lr);
}

constexpr Port kPorts[] = {
    {at::TUL_GObjObject_80390A3C, TUL_GObjObject_80390A3C, rt::return_kind::r3},
    {at::TUL_GObjObject_80390A70, TUL_GObjObject_80390A70, rt::return_kind::none},
    {at::TUL_GObjObject_80390ADC, TUL_GObjObject_80390ADC, rt::return_kind::r3},
    {at::TUL_GObjObject_80390B0C, TUL_GObjObject_80390B0C, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_tulcore_baselib_gobjobject
