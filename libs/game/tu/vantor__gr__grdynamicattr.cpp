// Temporary surface attributes on circular patches of the stage floor: a
// pool of four with an active list and a free list, their ageing, and the
// query of an object's floor against them.
#include "game/port.h"
#include "game/shared/guest_calls.h"
#include "game/shared/square_root.h"

namespace korv::game::tu::u_vantor_gr_grdynamicattr {
namespace {

namespace at {
constexpr u32 mpLinesConnected = 0x80054F68;
constexpr u32 grDynamicAttr_801CA0B4 = 0x801CA0B4;
constexpr u32 grDynamicAttr_801CA0F8 = 0x801CA0F8;
constexpr u32 grDynamicAttr_801CA1C0 = 0x801CA1C0;
constexpr u32 grDynamicAttr_801CA224 = 0x801CA224;
constexpr u32 grDynamicAttr_801CA284 = 0x801CA284;
constexpr u32 __assert = 0x80388220;
constexpr u32 lbl_803E0B80 = 0x803E0B80;  // the unit's file name
constexpr u32 lbl_803E0B90 = 0x803E0B90;  // the failed condition
constexpr u32 grDynamicAttr_8049EFA0 = 0x8049EFA0;
constexpr u32 grDynamicAttr_804D6960 = 0x804D6960;  // the active list
constexpr u32 grDynamicAttr_804D6964 = 0x804D6964;  // the free list
constexpr u32 lbl_804DAD90 = 0x804DAD90;  // the least squared distance with a root
constexpr u32 lbl_804DAD98 = 0x804DAD98;  // the root's Newton constants
constexpr u32 lbl_804DADA0 = 0x804DADA0;
}  // namespace at

// DynamicAttr, one patch.
constexpr u32 next = 0x00;
constexpr u32 value = 0x04;
constexpr u32 center = 0x08;
constexpr u32 line = 0x14;
constexpr u32 radius = 0x18;
constexpr u32 lifetime = 0x1C;
constexpr u32 kSize = 36;
constexpr u32 kPoolSize = 4;
constexpr u32 kNoLine = 0xFFFFFFFF;
constexpr u32 kNoLineAssertLine = 55;

constexpr u32 kActive = at::grDynamicAttr_804D6960;
constexpr u32 kFree = at::grDynamicAttr_804D6964;

u32& r3(Cpu& cpu) { return cpu.regs.gpr[3]; }

void grDynamicAttr_801CA0B4(Cpu& cpu) {
  rt::write32(cpu, kActive, 0);
  rt::write32(cpu, kFree, 0);
  for (u32 i = 0; i < kPoolSize; ++i) {
    const u32 e = at::grDynamicAttr_8049EFA0 + kSize * i;
    rt::write32(cpu, e + next, word(cpu, kFree));
    rt::write32(cpu, kFree, e);
  }
}

void grDynamicAttr_801CA0F8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  rt::Regs& r = cpu.regs;
  const u32 v = r.gpr[3], point = r.gpr[4], l = r.gpr[5], life = r.gpr[6];
  const f64 rad = r.fpr[1].ps0;
  if (l == kNoLine) call_args<kBody, at::__assert>(cpu, at::lbl_803E0B80, kNoLineAssertLine, at::lbl_803E0B90);
  const u32 e = word(cpu, kFree);
  if (e == 0) {
    r3(cpu) = 0;
    return;
  }
  rt::write32(cpu, kFree, word(cpu, e + next));
  rt::write32(cpu, e + next, word(cpu, kActive));
  rt::write32(cpu, kActive, e);
  rt::write32(cpu, e + value, v);
  for (u32 i = 0; i < 12; ++i) rt::write8(cpu, e + center + i, rt::read8(cpu, point + i));
  rt::write32(cpu, e + line, l);
  store_f32(cpu, e + radius, rad);
  rt::write32(cpu, e + lifetime, life);
  r3(cpu) = e;
}

// An entry taken from behind the head is left on neither list; one that is
// not active goes onto the free list again.
void grDynamicAttr_801CA1C0(Cpu& cpu) {
  const u32 a = r3(cpu);
  if (a == 0) return;
  if (word(cpu, kActive) == a) {
    rt::write32(cpu, kActive, word(cpu, a + next));
  } else {
    for (u32 c = word(cpu, kActive); c != 0; c = word(cpu, c + next)) {
      if (word(cpu, c + next) == a) {
        rt::write32(cpu, c + next, word(cpu, a + next));
        return;
      }
    }
  }
  rt::write32(cpu, a + next, word(cpu, kFree));
  rt::write32(cpu, kFree, a);
}

void grDynamicAttr_801CA224(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  for (u32 c = word(cpu, kActive); c != 0;) {
    const u32 n = word(cpu, c + next);
    const i32 l = i32(word(cpu, c + lifetime));
    if (l > 0) {
      rt::write32(cpu, c + lifetime, u32(l - 1));
      if (i32(word(cpu, c + lifetime)) <= 0) call_args<kBody, at::grDynamicAttr_801CA1C0>(cpu, c);
    }
    c = n;
  }
}

// The value of the newest patch whose line connects with the object's floor
// line and whose radius holds the object's x-y position.
void grDynamicAttr_801CA284(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  rt::Regs& r = cpu.regs;
  save_fpr(cpu, 31, 56);
  save_fpr(cpu, 30, 48);
  save_fpr(cpu, 29, 40);
  save_gpr(cpu, 31, 36);
  save_gpr(cpu, 30, 32);
  save_gpr(cpu, 29, 28);
  r.gpr[29] = r.gpr[3];
  r.gpr[30] = r.gpr[4];
  const f64 least = f32_at(cpu, sda2_address(cpu, at::lbl_804DAD90));
  r.fpr[29] = {least, least};
  r.fpr[30].ps0 = f64_at(cpu, sda2_address(cpu, at::lbl_804DAD98));
  r.fpr[31].ps0 = f64_at(cpu, sda2_address(cpu, at::lbl_804DADA0));
  r.gpr[31] = word(cpu, sda_address(cpu, kActive));
  u32 result = 0;
  for (; r.gpr[31] != 0; r.gpr[31] = word(cpu, r.gpr[31] + next)) {
    const u32 e = r.gpr[31];
    if (call_args<kBody, at::mpLinesConnected>(cpu, r.gpr[30], word(cpu, e + line)) == 0) continue;
    const f64 dx = ppc::fsubs(f32_at(cpu, r.gpr[29] + 0), f32_at(cpu, e + center + 0));
    const f64 dy = ppc::fsubs(f32_at(cpu, r.gpr[29] + 4), f32_at(cpu, e + center + 4));
    const f64 s = ppc::fadds(ppc::fmuls(dx, dx), ppc::fmuls(dy, dy));
    f64 d = s;
    ppc::fcmp(r, 0, s, r.fpr[29].ps0);
    if (s > r.fpr[29].ps0) {
      const u32 slot = r.gpr[1] + 0x14;
      store_f32(cpu, slot, refine_sqrtf(s, 3, r.fpr[30].ps0, r.fpr[31].ps0));
      d = f32_at(cpu, slot);
    }
    const f64 rad = f32_at(cpu, e + radius);
    ppc::fcmp(r, 0, d, rad);
    if (d < rad) {
      result = word(cpu, e + value);
      break;
    }
  }
  r3(cpu) = result;
  restore_fpr(cpu, 31, 56);
  restore_fpr(cpu, 30, 48);
  restore_fpr(cpu, 29, 40);
  restore_gpr(cpu, 31, 36);
  restore_gpr(cpu, 30, 32);
  restore_gpr(cpu, 29, 28);
}

constexpr game::Port kPorts[] = {
    {at::grDynamicAttr_801CA0B4, grDynamicAttr_801CA0B4, rt::return_kind::none},
    {at::grDynamicAttr_801CA0F8, grDynamicAttr_801CA0F8, rt::return_kind::r3},
    {at::grDynamicAttr_801CA1C0, grDynamicAttr_801CA1C0, rt::return_kind::none},
    {at::grDynamicAttr_801CA224, grDynamicAttr_801CA224, rt::return_kind::none},
    {at::grDynamicAttr_801CA284, grDynamicAttr_801CA284, rt::return_kind::r3},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gr_grdynamicattr
