// Map-object animation: starting a stage file's animations on a map object's
// joint tree or on one joint, and putting joints back into their rest pose.
#include "game/port.h"
#include "game/records/stage_data.h"
#include "game/records/tul_jobj.h"
#include "game/shared/float_call.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vantor_gr_granime {
namespace {

namespace at {
constexpr u32 lb_8000B804 = 0x8000B804;
constexpr u32 memzero = 0x8000C160;
constexpr u32 lbHeap_80015CA8 = 0x80015CA8;
constexpr u32 lbArchive_80016EFC = 0x80016EFC;
constexpr u32 Ground_801C3FA4 = 0x801C3FA4;
constexpr u32 Ground_801C498C = 0x801C498C;
constexpr u32 grDatFiles_801C6330 = 0x801C6330;
constexpr u32 grAnime_801C65B0 = 0x801C65B0;
constexpr u32 grAnime_801C752C = 0x801C752C;
constexpr u32 grAnime_801C7C1C = 0x801C7C1C;
constexpr u32 grAnime_801C7FF8 = 0x801C7FF8;
constexpr u32 grAnime_801C8098 = 0x801C8098;
constexpr u32 grAnime_801C8138 = 0x801C8138;
constexpr u32 grAnime_801C8578 = 0x801C8578;
constexpr u32 grAnime_801C86D4 = 0x801C86D4;
constexpr u32 grAnime_801C8780 = 0x801C8780;
constexpr u32 grMaterial_801C8B28 = 0x801C8B28;
constexpr u32 grMaterial_801C8B68 = 0x801C8B68;
constexpr u32 TUL_AObjSetFlags = 0x8036401C;
constexpr u32 TUL_JObjResetRST = 0x8036EE10;
constexpr u32 TUL_JObjRemoveAnimAll = 0x8036F6B4;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAddAnimAll = 0x8036FB5C;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 __assert = 0x80388220;
constexpr u32 lbl_803E0958 = 0x803E0958;  // the unit's file name
constexpr u32 lbl_804D4550 = 0x804D4550;  // the failed lookup's expression
}  // namespace at

namespace mod = map_object_desc;

constexpr u32 kGObjJoint = 0x28;
constexpr u32 kGObjUserData = 0x2C;
constexpr u32 kGroundMapIndex = 0x14;
constexpr u32 kJointDescChild = 0x08;
constexpr u32 kJointDescNext = 0x0C;
constexpr u32 kAllKinds = 0x77A4;
constexpr u32 kRepeatFlag = 0x20000000;
constexpr u32 kRepeatForm = 3;
constexpr u32 kRecordNothing = 0xFFFFFFFF;
constexpr u32 kArchiveRecord = 0;
constexpr u32 kHeapRecord = 1;
constexpr u32 kRecordBytes = 12;

constexpr u32 kStartAllLine = 1366;
constexpr u32 kRepeatLookupLine = 328;
constexpr u32 kResetJointLine = 1538;
constexpr u32 kCheckFileLine = 1559;

u32& r3(Cpu& cpu) { return cpu.regs.gpr[3]; }

// The 52-byte map-object descriptor of object m in the file of slot.
u32 object_desc(Cpu& cpu, u32 slot, u32 m) {
  return rt::read32(cpu, rt::read32(cpu, rt::read32(cpu, slot + stage_file_slot::root) + stage_file_root::map_objects) +
                             mod::kSize * m);
}

// The stage file that describes object m, asserting at line when none does.
template <u32 Function, u32 K = 0>
u32 described_slot(Cpu& cpu, u32 m, u32 line) {
  const u32 slot = call_args<Function, at::grDatFiles_801C6330, K>(cpu, m);
  if (slot == 0) call_args<Function, at::__assert, K>(cpu, at::lbl_803E0958, line, at::lbl_804D4550);
  return slot;
}

// Entry n of a per-animation table at +offset of the descriptor, 0 where the table is absent.
u32 table_entry(Cpu& cpu, u32 desc, u32 offset, u32 n) {
  const u32 table = rt::read32(cpu, desc + offset);
  return table == 0 ? 0 : rt::read32(cpu, table + 4 * n);
}

// The animation walk with the repeat flag as its one word argument.
template <u32 Function, u32 K = 0>
void set_repeat_flags(Cpu& cpu, u32 joint, u32 descend, u32 mask) {
  clear_float_args_flag(cpu);
  call_args<Function, at::grAnime_801C752C, K>(cpu, joint, descend, mask, at::TUL_AObjSetFlags, kRepeatForm,
                                               kRepeatFlag);
}

// Release a loaded-file record and zero it.
void grAnime_801C65B0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 record = r3(cpu);
  if (record == 0) return;
  if (rt::read32(cpu, record + 0x00) != kRecordNothing) {
    if (rt::read32(cpu, record + 0x08) == kArchiveRecord) {
      call_args<kBody, at::lbArchive_80016EFC>(cpu, rt::read32(cpu, record + 0x00));
    } else if (rt::read32(cpu, record + 0x08) == kHeapRecord) {
      call_args<kBody, at::lbHeap_80015CA8>(cpu, 0, rt::read32(cpu, record + 0x00));
    }
  }
  call_args<kBody, at::memzero>(cpu, record, kRecordBytes);
}

// Start the animation of one joint of a map object, from its joint number.
template <u32 Descend>
void start_joint_animation(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 gobj = r3(cpu), k = cpu.regs.gpr[4], kinds = cpu.regs.gpr[5], n = cpu.regs.gpr[6];
  const f64 start = cpu.regs.fpr[1].ps0, rate = cpu.regs.fpr[2].ps0;
  const u32 ground = rt::read32(cpu, gobj + kGObjUserData);
  if (ground == 0 || i32(n) < 0) return;
  const u32 joint = call_args<kBody, at::Ground_801C3FA4>(cpu, gobj, k);
  if (joint == 0) return;
  const u32 top = call_args<kBody, at::grMaterial_801C8B28>(cpu, joint);
  call_args<kBody, at::grMaterial_801C8B68>(cpu, top, 0);
  const u32 m = rt::read32(cpu, ground + kGroundMapIndex);
  call_with_floats(cpu, at::grAnime_801C7C1C, {joint, m, k, kinds, n, Descend}, {start, rate});
}

void grAnime_801C7FF8(Cpu& cpu) { start_joint_animation<1>(cpu); }
void grAnime_801C8098(Cpu& cpu) { start_joint_animation<0>(cpu); }

// Start animation n on the whole joint tree of map object m.
void grAnime_801C8138(Cpu& cpu) {
  constexpr u32 F = at::grAnime_801C8138;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = r3(cpu), m = cpu.regs.gpr[4], n = cpu.regs.gpr[5];
  u32 joint = rt::read32(cpu, gobj + kGObjJoint);
  if (i32(n) < 0) return;
  u32 slot = described_slot<F, 0>(cpu, m, kStartAllLine);
  const u32 joint_desc = rt::read32(cpu, object_desc(cpu, slot, m) + mod::joint);
  if (joint != 0 && rt::read32(cpu, joint + tul_jobj::child) != 0) joint = rt::read32(cpu, joint + tul_jobj::child);
  if (joint_desc != 0) call_args<kBody, at::lb_8000B804>(cpu, joint, joint_desc);
  call_args<kBody, at::grMaterial_801C8B68>(cpu, joint, 0);
  call_args<kBody, at::TUL_JObjRemoveAnimAll>(cpu, joint);
  const u32 desc = object_desc(cpu, slot, m);
  const u32 shape = table_entry(cpu, desc, mod::shape_anims, n);
  const u32 material = table_entry(cpu, desc, mod::material_anims, n);
  const u32 anim = table_entry(cpu, desc, mod::joint_anims, n);
  call_args<kBody, at::TUL_JObjAddAnimAll>(cpu, joint, anim, material, shape);
  call_with_floats(cpu, at::TUL_JObjReqAnimAll, {joint}, {0.0});
  slot = described_slot<F, 1>(cpu, m, kRepeatLookupLine);
  const u32 repeats = rt::read32(cpu, object_desc(cpu, slot, m) + mod::repeat_bytes);
  if (repeats != 0 && rt::read8(cpu, repeats + n) != 0) set_repeat_flags<kBody>(cpu, joint, 1, kAllKinds);
  call_args<kBody, at::TUL_JObjAnimAll>(cpu, joint);
}

// One counting step through a joint-descriptor tree from node: first children
// first, then next siblings, one count per node. Walk(cpu, node) walks a child
// or sibling.
template <class Walk>
u32 count_step(Cpu& cpu, u32 node, u32 counter, Walk walk) {
  const auto decrement = [&] { rt::write32(cpu, counter, rt::read32(cpu, counter) - 1); };
  if (rt::read32(cpu, counter) == 0) return node;
  if (rt::read32(cpu, node + kJointDescChild) != 0) {
    decrement();
    node = walk.template operator()<0>(rt::read32(cpu, node + kJointDescChild));
    if (rt::read32(cpu, counter) == 0) return node;
  }
  if (rt::read32(cpu, node + kJointDescNext) != 0) {
    decrement();
    node = walk.template operator()<1>(rt::read32(cpu, node + kJointDescNext));
    rt::read32(cpu, counter);
  }
  return node;
}

// A walk one level down, written out in the caller's frame; its own walks
// are calls from the Base-th and Base+1-th call sites.
template <u32 Base>
u32 count_inline(Cpu& cpu, u32 node, u32 counter) {
  return count_step(cpu, node, counter, [&]<u32 Site>(u32 next) {
    return call_args<at::grAnime_801C8578, at::grAnime_801C8578, Base + Site>(cpu, next, counter);
  });
}

void grAnime_801C8578(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 counter = cpu.regs.gpr[4];
  r3(cpu) = count_step(cpu, r3(cpu), counter, [&]<u32 Site>(u32 next) {
    return count_inline<2 * Site>(cpu, next, counter);
  });
}

// Put joint k of map object m back into its rest pose from the stage file.
void grAnime_801C86D4(Cpu& cpu) {
  constexpr u32 F = at::grAnime_801C86D4;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 m = r3(cpu), gobj = cpu.regs.gpr[4], k = cpu.regs.gpr[5];
  call_args<F, at::Ground_801C3FA4, 0>(cpu, gobj, k);
  const u32 slot = described_slot<kBody>(cpu, m, kResetJointLine);
  const u32 root = rt::read32(cpu, object_desc(cpu, slot, m) + mod::joint);
  const u32 counter = cpu.regs.gpr[1] + 24;
  rt::write32(cpu, counter, k);
  const u32 pose = call_args<kBody, at::grAnime_801C8578>(cpu, root, counter);
  const u32 joint = call_args<F, at::Ground_801C3FA4, 1>(cpu, gobj, k);
  call_args<kBody, at::TUL_JObjResetRST>(cpu, joint, pose);
}

// Make sure that a loaded stage file describes the map object in r4.
void grAnime_801C8780(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 m = cpu.regs.gpr[4];
  call_through(cpu, at::Ground_801C498C, 2);
  described_slot<kBody>(cpu, m, kCheckFileLine);
}

constexpr game::Port kPorts[] = {
    {at::grAnime_801C65B0, grAnime_801C65B0, rt::return_kind::none},
    {at::grAnime_801C7FF8, grAnime_801C7FF8, rt::return_kind::none},
    {at::grAnime_801C8098, grAnime_801C8098, rt::return_kind::none},
    {at::grAnime_801C8138, grAnime_801C8138, rt::return_kind::none},
    {at::grAnime_801C8578, grAnime_801C8578, rt::return_kind::r3},
    {at::grAnime_801C86D4, grAnime_801C86D4, rt::return_kind::none},
    {at::grAnime_801C8780, grAnime_801C8780, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gr_granime
