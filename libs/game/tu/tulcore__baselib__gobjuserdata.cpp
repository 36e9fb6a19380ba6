// The user data of a scheduler entity (the game's record for it), with its
// kind and the function that removes it.
#include "game/port.h"
#include "game/records/gobj.h"
#include "game/shared/call_thunks.h"
#include "rt/call_adapters.h"

namespace korv::game::tu::u_tulcore_baselib_gobjuserdata {
namespace {

namespace at {
// Guest addresses: the first two are the ports of this unit, the other three the strings handed to
// the assert calls.
constexpr u32 GObj_InitUserData = 0x80390B68;
constexpr u32 GObj_RemoveUserData = 0x80390BE4;
constexpr u32 gobjuserdata_file = 0x80408590;
constexpr u32 gobjuserdata_set_expression = 0x804085A0;
constexpr u32 gobjuserdata_remove_expression = 0x804085D0;
}  // namespace at

namespace gobj = tul_gobj;

// Arguments arrive as r3 = entity, r4 = kind, r5 = remove function, r6 = data. The entity must
// hold no user data yet, which the kind byte tells, not the data word.
void GObj_InitUserData(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 e = cpu.regs.gpr[3];
  const u32 kind = cpu.regs.gpr[4];
  const u32 remove = cpu.regs.gpr[5];
  const u32 data = cpu.regs.gpr[6];
  if (rt::read8(cpu, e + gobj::user_data_kind) != gobj::kNoKind)
    call___assert(cpu, at::gobjuserdata_file, 40, at::gobjuserdata_set_expression);
  // Only the low byte of the kind is kept, so 0x102 would be stored as 2.
  rt::write8(cpu, e + gobj::user_data_kind, u8(kind));
  rt::write32(cpu, e + gobj::user_data, data);
  rt::write32(cpu, e + gobj::user_data_remove, remove);
}

// r31 carries the entity across the call of the remove function, which
// stays set.
void GObj_RemoveUserData(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, 24);
  save_gpr(cpu, 31, 20);
  r.gpr[31] = r.gpr[3];
  const u32 e = r.gpr[31];
  // An entity without a kind is left untouched, so a second removal does nothing.
  if (rt::read8(cpu, e + gobj::user_data_kind) != gobj::kNoKind) {
    if (rt::read32(cpu, e + gobj::user_data_remove) == 0)
      call___assert(cpu, at::gobjuserdata_file, 99, at::gobjuserdata_remove_expression);
    const u32 remove = rt::read32(cpu, e + gobj::user_data_remove);
    // The callback gets the data word, not the entity. Its address loses the low two bits, which a
    // PowerPC branch through a register ignores. Kind and data are cleared only after it returns.
    rt::call_callback1(cpu, remove & ~3u, rt::read32(cpu, e + gobj::user_data));
    rt::write8(cpu, e + gobj::user_data_kind, gobj::kNoKind);
    rt::write32(cpu, e + gobj::user_data, 0);
  }
  // 28 is the 24-byte frame plus 4, the link register's save word in the caller's frame.
  restore_gpr(cpu, 0, 28);
  r.lr = r.gpr[0];
  restore_gpr(cpu, 31, 20);
  r.gpr[1] += 24;
  leave_block_port(cpu, entry_lr);
}

constexpr Port kPorts[] = {
    {at::GObj_InitUserData, GObj_InitUserData, rt::return_kind::none},
    {at::GObj_RemoveUserData, GObj_RemoveUserData, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_tulcore_baselib_gobjuserdata
