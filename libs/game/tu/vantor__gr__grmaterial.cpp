// Stage materials: walkers that set or clear material render-mode flags over a
// model's joint tree, find a tree's root and enter flagged joints into the
// engine's ID table.
#include "game/port.h"
#include "game/records/tul_dobj.h"
#include "game/records/tul_jobj.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vantor_gr_grmaterial {
namespace {

namespace at {
constexpr u32 grMaterial_801C87D0 = 0x801C87D0;
constexpr u32 grMaterial_801C8858 = 0x801C8858;
constexpr u32 grMaterial_801C897C = 0x801C897C;
constexpr u32 grMaterial_801C8A04 = 0x801C8A04;
constexpr u32 grMaterial_801C8B28 = 0x801C8B28;
constexpr u32 grMaterial_801C8B68 = 0x801C8B68;
constexpr u32 TUL_MObjSetFlags = 0x80362D38;
constexpr u32 TUL_MObjClearFlags = 0x80362D50;
constexpr u32 TUL_JObjGetDObj = 0x80371BEC;
constexpr u32 TUL_IDInsertToTable = 0x8037CDEC;
}  // namespace at

constexpr u32 kNoDescent = tul_jobj::JObjFlagInstance;
constexpr u32 kIdTableJoint = 0x4000;
constexpr u32 kInlineLevels = 4;

u32& r3(Cpu& cpu) { return cpu.regs.gpr[3]; }
u32 word(Cpu& cpu, u32 addr) { return rt::read32(cpu, addr); }

// The flag call on every material of the joint's display objects.
template <u32 FlagCall>
void for_joint_materials(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 jobj = r3(cpu), flags = cpu.regs.gpr[4];
  if (jobj == 0) return;
  for (u32 d = call_args<kBody, at::TUL_JObjGetDObj>(cpu, jobj); d != 0; d = word(cpu, d + tul_dobj::next)) {
    const u32 m = word(cpu, d + tul_dobj::mobj);
    if (m != 0) call_args<kBody, FlagCall>(cpu, m, flags);
  }
}

// The joint and its children here, the grandchildren down by guest calls.
template <u32 JointStep, u32 Self>
void for_subtree_materials(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 jobj = r3(cpu), flags = cpu.regs.gpr[4];
  if (jobj == 0) return;
  call_args<kBody, JointStep>(cpu, jobj, flags);
  for (u32 c = word(cpu, jobj + tul_jobj::child); c != 0; c = word(cpu, c + tul_jobj::next)) {
    call_args<kBody, JointStep>(cpu, c, flags);
    for (u32 g = word(cpu, c + tul_jobj::child); g != 0; g = word(cpu, g + tul_jobj::next))
      call_args<kBody, Self>(cpu, g, flags);
  }
}

void grMaterial_801C87D0(Cpu& cpu) { for_joint_materials<at::TUL_MObjSetFlags>(cpu); }
void grMaterial_801C8858(Cpu& cpu) { for_subtree_materials<at::grMaterial_801C87D0, at::grMaterial_801C8858>(cpu); }
void grMaterial_801C897C(Cpu& cpu) { for_joint_materials<at::TUL_MObjClearFlags>(cpu); }
void grMaterial_801C8A04(Cpu& cpu) { for_subtree_materials<at::grMaterial_801C897C, at::grMaterial_801C8A04>(cpu); }

void grMaterial_801C8B28(Cpu& cpu) {
  u32 jobj = r3(cpu);
  if (jobj != 0)
    while (word(cpu, jobj + tul_jobj::parent) != 0) jobj = word(cpu, jobj + tul_jobj::parent);
  r3(cpu) = jobj;
}

// Joint j at `level` of the inline walk; the children of the last inline
// level go through guest calls.
void enter_flagged(Cpu& cpu, u32 j, u32 skip, u32 level) {
  if (j == 0) return;
  const u32 flags = word(cpu, j + tul_jobj::flags);
  if (skip == 0 && (flags & kIdTableJoint) != 0) call_args<kBody, at::TUL_IDInsertToTable>(cpu, 0, j, j);
  if ((flags & kNoDescent) != 0) return;
  for (u32 c = word(cpu, j + tul_jobj::child); c != 0; c = word(cpu, c + tul_jobj::next)) {
    if (level + 1 < kInlineLevels) enter_flagged(cpu, c, skip, level + 1);
    else call_args<kBody, at::grMaterial_801C8B68>(cpu, c, skip);
  }
}

void grMaterial_801C8B68(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  enter_flagged(cpu, r3(cpu), cpu.regs.gpr[4], 0);
}

constexpr game::Port kPorts[] = {
    {at::grMaterial_801C87D0, grMaterial_801C87D0, rt::return_kind::none},
    {at::grMaterial_801C8858, grMaterial_801C8858, rt::return_kind::none},
    {at::grMaterial_801C897C, grMaterial_801C897C, rt::return_kind::none},
    {at::grMaterial_801C8A04, grMaterial_801C8A04, rt::return_kind::none},
    {at::grMaterial_801C8B28, grMaterial_801C8B28, rt::return_kind::r3},
    {at::grMaterial_801C8B68, grMaterial_801C8B68, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gr_grmaterial
