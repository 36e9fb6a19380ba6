// Stage materials: the stage's material class and the conversion of models to
// it, the map objects' colour animation, stage item wrappers and its tint-alpha
// command, and walkers that set or clear material render-mode flags over a
// model's joint tree, find a tree's root and enter flagged joints into the
// engine's ID table.
#include "game/port.h"
#include "game/records/gobj.h"
#include "game/records/ground.h"
#include "game/records/tul_dobj.h"
#include "game/records/tul_jobj.h"
#include "game/shared/guest_calls.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_gr_grmaterial {
namespace {

namespace at {
constexpr u32 lb_80014258 = 0x80014258;
constexpr u32 lb_80014498 = 0x80014498;
constexpr u32 grMaterial_801C8CDC = 0x801C8CDC;
constexpr u32 grMaterial_801C8CFC = 0x801C8CFC;
constexpr u32 grMaterial_801C8D44 = 0x801C8D44;
constexpr u32 grMaterial_801C8D98 = 0x801C8D98;
constexpr u32 grMaterial_801C8DE0 = 0x801C8DE0;
constexpr u32 grMaterial_801C8E08 = 0x801C8E08;
constexpr u32 grMaterial_801C8E28 = 0x801C8E28;
constexpr u32 grMaterial_801C8E48 = 0x801C8E48;
constexpr u32 grMaterial_801C8E68 = 0x801C8E68;
constexpr u32 grMaterial_801C8E74 = 0x801C8E74;
constexpr u32 fn_801C8EF8 = 0x801C8EF8;
constexpr u32 grMaterial_801C92C0 = 0x801C92C0;
constexpr u32 grMaterial_801C9470 = 0x801C9470;
constexpr u32 grMaterial_801C9490 = 0x801C9490;
constexpr u32 grMaterial_801C95C4 = 0x801C95C4;
constexpr u32 grMaterial_801C9604 = 0x801C9604;
constexpr u32 fn_801C9664 = 0x801C9664;
constexpr u32 grMaterial_801C94D8 = 0x801C94D8;
constexpr u32 grMaterial_801C9698 = 0x801C9698;
constexpr u32 grMaterial_801C87D0 = 0x801C87D0;
constexpr u32 grMaterial_801C8858 = 0x801C8858;
constexpr u32 grMaterial_801C897C = 0x801C897C;
constexpr u32 grMaterial_801C8A04 = 0x801C8A04;
constexpr u32 grMaterial_801C8B28 = 0x801C8B28;
constexpr u32 grMaterial_801C8B68 = 0x801C8B68;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 Item_8026A8EC = 0x8026A8EC;
constexpr u32 it_802725D4 = 0x802725D4;
constexpr u32 it_802756D0 = 0x802756D0;
constexpr u32 it_802756E0 = 0x802756E0;
constexpr u32 it_802E6AEC = 0x802E6AEC;
constexpr u32 TUL_MObjSetFlags = 0x80362D38;
constexpr u32 TUL_MObjClearFlags = 0x80362D50;
constexpr u32 TUL_JObjGetDObj = 0x80371BEC;
constexpr u32 TUL_IDInsertToTable = 0x8037CDEC;
constexpr u32 tulInitClassInfo = 0x80381C18;
constexpr u32 tulChangeClass = 0x80382400;
constexpr u32 grMaterial_803E0A20 = 0x803E0A20;  // the stage material class
constexpr u32 lbl_803E0AFC = 0x803E0AFC;         // its library name
constexpr u32 tulMObj = 0x80405E28;
constexpr u32 lbl_804D4560 = 0x804D4560;         // its class name
constexpr u32 grMaterial_804D456C = 0x804D456C;  // handlers of the stage's own colour commands
}  // namespace at

constexpr u32 kNoDescent = tul_jobj::JObjFlagInstance;
constexpr u32 kIdTableJoint = 0x4000;
constexpr u32 kInlineLevels = 4;

// The colour-animation state in the Ground record and its bits.
namespace color_anim {
constexpr u32 wait = 0x00;
constexpr u32 duration = 0x04;
constexpr u32 commands = 0x08;
constexpr u32 word_0c = 0x0C;
constexpr u32 color_flags = 0x7C;
constexpr u32 kTintOnBit = 0;    // 0x80
constexpr u32 kClearedBit = 1;   // 0x40
constexpr u32 kFirstStageCommand = 21;
}  // namespace color_anim
constexpr u32 kFinishedBit = 4;  // 0x08 of the draw flags
constexpr u32 kAlphaTintBit = 6; // 0x02

// Places of the Item record that stages drive directly.
namespace stage_item {
constexpr u32 value_c0 = 0xC0;
constexpr u32 word_52c = 0x52C;
constexpr u32 values_ad0 = 0xAD0;  // seven f32
constexpr u32 kValues = 7;
constexpr u32 kStateFlags = 2;
}  // namespace stage_item

constexpr u32 kClassRecordSize = 80;
constexpr u32 kClassObjectSize = 32;
constexpr u32 kSetupSlot = 0x3C;
constexpr u32 kKeepsClass = 0x4020;

u32& r3(Cpu& cpu) { return cpu.regs.gpr[3]; }
u32 word(Cpu& cpu, u32 addr) { return rt::read32(cpu, addr); }
u32 ground_of(Cpu& cpu, u32 gobj) { return word(cpu, gobj + tul_gobj::user_data); }
void set_draw_bit(Cpu& cpu, u32 record, u32 bit, u32 value) {
  rt::write_bits(cpu, record, ground::draw_flags, bit, 1, value);
}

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

// The class record, its methods those of the engine's material class but for
// the set-up.
// The spawner's argument order: r3 = value, r4 = sub-kind, r5 = first state,
// then joint, position and flag, two values in r9/r10 and the last on the stack.
void spawn_stage_item(Cpu& cpu, u32 joint, u32 position, u32 flag, u32 v1, u32 v2, u32 v3) {
  const rt::Regs& r = cpu.regs;
  const u32 sub_kind = r.gpr[3], state = r.gpr[4], value = r.gpr[5];
  rt::write32(cpu, r.gpr[1] + 8, v3);
  call_args<kBody, at::it_802E6AEC>(cpu, value, sub_kind, state, joint, position, flag, v1, v2);
}

void grMaterial_801C8CDC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<kBody, at::Item_8026A8EC>(cpu);
}

void grMaterial_801C8CFC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const rt::Regs& r = cpu.regs;
  spawn_stage_item(cpu, r.gpr[6], 0, 0, r.gpr[7], r.gpr[8], r.gpr[9]);
}

void grMaterial_801C8D44(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const rt::Regs& r = cpu.regs;
  spawn_stage_item(cpu, 0, r.gpr[6], r.gpr[7], r.gpr[8], r.gpr[9], r.gpr[10]);
}

void grMaterial_801C8D98(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 item = r3(cpu), state = cpu.regs.gpr[4];
  call_args<kBody, at::it_802725D4>(cpu, item);
  call_args<kBody, at::Item_80268E5C>(cpu, item, state, stage_item::kStateFlags);
}

void grMaterial_801C8DE0(Cpu& cpu) {
  const u32 item = word(cpu, r3(cpu) + tul_gobj::user_data);
  for (u32 i = 0; i < stage_item::kValues; ++i)
    store_f32(cpu, item + stage_item::values_ad0 + 4 * i, cpu.regs.fpr[1 + i].ps0);
}

void grMaterial_801C8E08(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<kBody, at::it_802756E0>(cpu);
}

void grMaterial_801C8E28(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<kBody, at::it_802756D0>(cpu);
}

void grMaterial_801C8E48(Cpu& cpu) {
  r3(cpu) = word(cpu, word(cpu, r3(cpu) + tul_gobj::user_data) + stage_item::word_52c) == 0 ? 1 : 0;
}

void grMaterial_801C8E68(Cpu& cpu) {
  rt::write32(cpu, word(cpu, r3(cpu) + tul_gobj::user_data) + stage_item::value_c0, cpu.regs.gpr[4]);
}

void grMaterial_801C8E74(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  call_args<kBody, at::tulInitClassInfo>(cpu, at::grMaterial_803E0A20, at::tulMObj, at::lbl_803E0AFC, at::lbl_804D4560,
                                         kClassRecordSize, kClassObjectSize);
  const auto copy_slot = [&](u32 slot) {
    rt::write32(cpu, at::grMaterial_803E0A20 + slot, word(cpu, at::tulMObj + slot));
  };
  copy_slot(0x30);
  copy_slot(0x38);
  rt::write32(cpu, at::grMaterial_803E0A20 + kSetupSlot, at::fn_801C8EF8);
  copy_slot(0x40);
  copy_slot(0x44);
}

// The joint's materials into the stage class, unless its flags keep them.
void convert_joint(Cpu& cpu, u32 jobj) {
  if ((word(cpu, jobj + tul_jobj::flags) & kKeepsClass) != 0) return;
  for (u32 d = call_args<kBody, at::TUL_JObjGetDObj>(cpu, jobj); d != 0; d = word(cpu, d + tul_dobj::next)) {
    const u32 m = word(cpu, d + tul_dobj::mobj);
    if (m != 0) call_args<kBody, at::tulChangeClass>(cpu, m, at::grMaterial_803E0A20);
  }
}

// Four levels here; the children of the fourth through guest calls.
void convert_levels(Cpu& cpu, u32 j, u32 level) {
  convert_joint(cpu, j);
  for (u32 c = word(cpu, j + tul_jobj::child); c != 0; c = word(cpu, c + tul_jobj::next)) {
    if (level + 1 < kInlineLevels) convert_levels(cpu, c, level + 1);
    else call_args<kBody, at::grMaterial_801C92C0>(cpu, c);
  }
}

void grMaterial_801C92C0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  if (r3(cpu) != 0) convert_levels(cpu, r3(cpu), 0);
}

void grMaterial_801C9470(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<kBody, at::grMaterial_801C9490>(cpu);
}

// Command 21: the tint alpha from the eight bits below the command number.
void grMaterial_801C9490(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 record = ground_of(cpu, r3(cpu));
  const u32 h = rt::read16(cpu, word(cpu, cpu.regs.gpr[4] + color_anim::commands));
  store_f32(cpu, record + ground::tint_alpha, f64((h >> 2) & 0xFF));
  set_draw_bit(cpu, record, kAlphaTintBit, 1);
}

void grMaterial_801C94D8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 jobj = r3(cpu);
  if (jobj == 0) return;
  convert_joint(cpu, jobj);
  for (u32 c = word(cpu, jobj + tul_jobj::child); c != 0; c = word(cpu, c + tul_jobj::next))
    call_args<kBody, at::grMaterial_801C92C0>(cpu, c);
}

void grMaterial_801C95C4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 record = ground_of(cpu, r3(cpu));
  call_args<kBody, at::lb_80014498>(cpu, record + ground::color_anim);
  set_draw_bit(cpu, record, kFinishedBit, 1);
}

void grMaterial_801C9604(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 g = r3(cpu);
  const u32 state = ground_of(cpu, g) + ground::color_anim;
  rt::write32(cpu, state + color_anim::duration, cpu.regs.gpr[5]);
  rt::write32(cpu, state + color_anim::commands, cpu.regs.gpr[4]);
  rt::write32(cpu, state + color_anim::wait, 0);
  rt::write32(cpu, state + color_anim::word_0c, 0);
  rt::write_bits(cpu, state, color_anim::color_flags, color_anim::kClearedBit, 1, 0);
  rt::write_bits(cpu, state, color_anim::color_flags, color_anim::kTintOnBit, 1, 0);
  set_draw_bit(cpu, ground_of(cpu, g), kFinishedBit, 0);
  call_args<kBody, at::grMaterial_801C9698>(cpu, g);
}

// The handler of the stage's own commands, from the table that starts at
// command 21; the index is not bounded, as in the guest.
void fn_801C9664(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 entry = at::grMaterial_804D456C + 4 * (cpu.regs.gpr[5] - color_anim::kFirstStageCommand);
  call_pointer_from<kBody>(cpu, word(cpu, entry));
}

void grMaterial_801C9698(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 g = r3(cpu);
  if (call_args<kBody, at::lb_80014258>(cpu, g, ground_of(cpu, g) + ground::color_anim, at::fn_801C9664) != 0)
    set_draw_bit(cpu, ground_of(cpu, g), kFinishedBit, 1);
}

constexpr game::Port kPorts[] = {
    {at::grMaterial_801C87D0, grMaterial_801C87D0, rt::return_kind::none},
    {at::grMaterial_801C8858, grMaterial_801C8858, rt::return_kind::none},
    {at::grMaterial_801C897C, grMaterial_801C897C, rt::return_kind::none},
    {at::grMaterial_801C8A04, grMaterial_801C8A04, rt::return_kind::none},
    {at::grMaterial_801C8B28, grMaterial_801C8B28, rt::return_kind::r3},
    {at::grMaterial_801C8B68, grMaterial_801C8B68, rt::return_kind::none},
    {at::grMaterial_801C8CDC, grMaterial_801C8CDC, rt::return_kind::none},
    {at::grMaterial_801C8CFC, grMaterial_801C8CFC, rt::return_kind::r3},
    {at::grMaterial_801C8D44, grMaterial_801C8D44, rt::return_kind::r3},
    {at::grMaterial_801C8D98, grMaterial_801C8D98, rt::return_kind::none},
    {at::grMaterial_801C8DE0, grMaterial_801C8DE0, rt::return_kind::none},
    {at::grMaterial_801C8E08, grMaterial_801C8E08, rt::return_kind::none},
    {at::grMaterial_801C8E28, grMaterial_801C8E28, rt::return_kind::none},
    {at::grMaterial_801C8E48, grMaterial_801C8E48, rt::return_kind::r3},
    {at::grMaterial_801C8E68, grMaterial_801C8E68, rt::return_kind::none},
    {at::grMaterial_801C8E74, grMaterial_801C8E74, rt::return_kind::none},
    {at::grMaterial_801C92C0, grMaterial_801C92C0, rt::return_kind::none},
    {at::grMaterial_801C9470, grMaterial_801C9470, rt::return_kind::none},
    {at::grMaterial_801C9490, grMaterial_801C9490, rt::return_kind::none},
    {at::grMaterial_801C94D8, grMaterial_801C94D8, rt::return_kind::none},
    {at::grMaterial_801C95C4, grMaterial_801C95C4, rt::return_kind::none},
    {at::grMaterial_801C9604, grMaterial_801C9604, rt::return_kind::none},
    {at::fn_801C9664, fn_801C9664, rt::return_kind::none},
    {at::grMaterial_801C9698, grMaterial_801C9698, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gr_grmaterial
