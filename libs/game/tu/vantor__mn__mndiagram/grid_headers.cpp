// The records grid's headers: a fighter icon per visible row and column in
// fighters mode, the saved names as two texts in names mode; and the
// fighter icon the statistics popup shows.
#include "game/records/tul_text.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/fpr_value.h"
#include "game/tu/vantor__mn__mndiagram/grid_steps.h"
#include "game/tu/vantor__mn__mndiagram/ports.h"

namespace korv::game::tu::u_vantor_mn_mndiagram {

namespace {

namespace rg = records_grid;

constexpr u32 kVisibleRows = 10, kVisibleColumns = 7;
// Each pair of joints gives an axis its start and its spacing: the X of 7 and 8 for columns, the Y
// of 9 and 10 for rows.
constexpr u32 kColumnOrigin = 7, kColumnNext = 8, kRowOrigin = 9, kRowNext = 10;
constexpr u32 kFaceJoint = 2;
constexpr u32 kAllDescendants = 0xFFFFFFFF;
// The frames' slots.
constexpr u32 kIconFace = 16;
// The entry slots hold a whole word, while the face slots receive the joint found by lb_80011E24.
constexpr u32 kRowEntry = 8, kColumnEntry = 12, kRowFace = 68, kColumnFace = 76;

// Rounded to single first, so that the later arithmetic works with the nearest single to 0.02 and
// not with the double.
const f64 kTextScaleX = ppc::to_single(0.02), kTextScaleY = ppc::to_single(0.03);
const f64 kTextOffsetX = ppc::to_single(-1.3), kTextOffsetY = ppc::to_single(-0.5);

// The icon model's tree at the base frame, its face animated to the
// fighter's picture; the Icon-th icon its function builds.
template <u32 Icon>
u32 build_icon(Cpu& cpu, f64 base_frame, u32 face_slot, const auto& fighter_frame) {
  // Four guest pointers in a row: the joint at + 0, and at + 4, + 8 and + 12 the three that go to
  // TUL_JObjAddAnimAll.
  const u32 model = at::MenMainFaceB_Top;
  const u32 j = call_from<kBody, at::TUL_JObjLoadJoint, Icon>(cpu, {rt::read32(cpu, model)});
  call_from<kBody, at::TUL_JObjAddAnimAll, Icon>(
      cpu, {j, rt::read32(cpu, model + 4), rt::read32(cpu, model + 8), rt::read32(cpu, model + 12)});
  // The base frame is applied to the whole tree first and the fighter's frame to the face alone
  // afterwards. In the other order the base pass would overwrite the picture.
  set_fpr(cpu.regs, 1, base_frame);
  // Each icon makes two requests, one for the tree and one for the face, so icon 1 owns calls 2
  // and 3.
  call_from<kBody, at::TUL_JObjReqAnimAll, 2 * Icon>(cpu, {j});
  call_from<kBody, at::TUL_JObjAnimAll, 2 * Icon>(cpu, {j});
  clear_float_args_flag(cpu);
  call_from<kBody, at::lb_80011E24, Icon>(cpu, {j, face_slot, kFaceJoint, kAllDescendants});
  const u32 face = rt::read32(cpu, face_slot);
  set_fpr(cpu.regs, 1, fighter_frame());
  call_from<kBody, at::TUL_JObjReqAnimAll, 2 * Icon + 1>(cpu, {face});
  call_from<kBody, at::TUL_JObjAnimAll, 2 * Icon + 1>(cpu, {rt::read32(cpu, face_slot)});
  return j;
}

template <u32 Self>
f64 signed_single(Cpu& cpu, u32 k, u32 v) {
  return ppc::to_single(int_to_float<Self>(cpu, k, v, true));
}

// The fighter number itself is the face's animation frame: fighter 5 requests frame 5.0. A nonzero
// flag puts the rest of the icon at frame 1 instead of 0. The returned joint has no parent yet,
// and attaching it is left to the caller.
u32 create_fighter_icon(Cpu& cpu, u32 fighter, u32 flag) {
  constexpr u32 self = at::mnDiagram_CreateFighterIcon;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const f64 base = flag != 0 ? 1.0 : 0.0;
  return build_icon<0>(cpu, base, cpu.regs.gpr[1] + kIconFace,
                             [&] { return signed_single<self>(cpu, 0, fighter); });
}

// rs and cs are the first visible row and column positions. Columns and rows are filled from the
// same list of unlocked fighters, each from its own start.
void draw_fighter_headers(Cpu& cpu, u32 gobj, u32 rs, u32 cs) {
  constexpr u32 self = at::mnDiagram_DrawFighterHeaders;
  rt::Frame frame = rt::frame_enter(cpu, 168);
  const u32 sp = cpu.regs.gpr[1];
  const u32 data = grid_data(cpu, gobj);
  for (u32 i = 0; i < kVisibleColumns; ++i) {
    // The loop goes on instead of stopping, so the count is asked for again on each of the seven
    // passes even when there are fewer fighters.
    if (i >= unlocked_fighter_count<kBody, 0>(cpu)) continue;
    rt::write32(cpu, sp + kColumnEntry, grid_step<kBody, 1, 0>(cpu, false, cs, i));
    // Guest memory is big-endian, so the low byte of the stored word is at + 3: an entry of
    // 0x00000012 is read back as 0x12.
    const u32 f = rt::read8(cpu, sp + kColumnEntry + 3);
    const u32 j = build_icon<0>(cpu, 0.0, sp + kColumnFace, [&] { return signed_single<self>(cpu, 0, f); });
    const f64 origin = joint_x<0>(cpu, grid_joint(cpu, data, kColumnOrigin));
    const f64 step = ppc::fsubs(joint_x<1>(cpu, grid_joint(cpu, data, kColumnNext)), origin);
    // The position is relative, since the icon becomes a child of the origin joint below. With a
    // spacing of 4, column 2 is set to X = 8, and the origin's own X is not added.
    set_joint_x<2, 0>(cpu, j, ppc::fmuls(step, signed_single<self>(cpu, 1, i)));
    call_from<kBody, at::TUL_JObjAddChild, 0>(cpu, {grid_joint(cpu, data, kColumnOrigin), j});
  }
  for (u32 i = 0; i < kVisibleRows; ++i) {
    if (i >= unlocked_fighter_count<kBody, 2>(cpu)) continue;
    rt::write32(cpu, sp + kRowEntry, grid_step<kBody, 3, 0>(cpu, false, rs, i));
    // The row's entry is read back from its slot only when the face frame is needed, so nothing in
    // build_icon may disturb that slot before then.
    const u32 j = build_icon<1>(cpu, 0.0, sp + kRowFace,
                                      [&] { return signed_single<self>(cpu, 2, rt::read8(cpu, sp + kRowEntry + 3)); });
    const f64 origin = joint_y<3>(cpu, grid_joint(cpu, data, kRowOrigin));
    const f64 step = ppc::fsubs(joint_y<4>(cpu, grid_joint(cpu, data, kRowNext)), origin);
    set_joint_y<5, 1>(cpu, j, ppc::fmuls(step, signed_single<self>(cpu, 3, i)));
    call_from<kBody, at::TUL_JObjAddChild, 1>(cpu, {grid_joint(cpu, data, kRowOrigin), j});
  }
}

// A header text at the text scale, placed from its parent joint; the
// Text-th of its function.
template <u32 Text, u32 AssertK>
u32 header_text(Cpu& cpu, u32 data, u32 field, u32 parent) {
  const u32 t = call_from<kBody, at::TUL_SisLib_803A6754, Text>(cpu, {0, 1});
  rt::write32(cpu, data + field, t);
  store_f32(cpu, t + tul_text::scale_x, kTextScaleX);
  store_f32(cpu, t + tul_text::scale_y, kTextScaleY);
  const u32 joint = grid_joint(cpu, data, parent);
  const f64 z = joint_z<AssertK>(cpu, joint);
  // The joint's Y is subtracted because text Y runs the other way: a joint at Y = 4 puts the text
  // at -4.5, while a joint at X = 4 gives 2.7.
  const f64 y = ppc::fsubs(kTextOffsetY, joint_y<AssertK + 1>(cpu, grid_joint(cpu, data, parent)));
  const f64 x = ppc::fadds(kTextOffsetX, joint_x<AssertK + 2>(cpu, grid_joint(cpu, data, parent)));
  store_f32(cpu, t + tul_text::pos_x, x);
  store_f32(cpu, t + tul_text::pos_y, y);
  store_f32(cpu, t + tul_text::pos_z, z);
  return t;
}

template <u32 Line>
void add_name_line(Cpu& cpu, u32 text, u32 name_text, f64 x, f64 y) {
  set_fpr(cpu.regs, 1, x);
  set_fpr(cpu.regs, 2, y);
  clear_float_args_flag(cpu);
  call_from<kBody, at::TUL_SisLib_803A6B98, Line>(cpu, {text, name_text});
}

void draw_name_headers(Cpu& cpu, u32 gobj, u32 rs, u32 cs) {
  constexpr u32 self = at::mnDiagram_DrawNameHeaders;
  rt::Frame frame = rt::frame_enter(cpu, 192);
  const u32 data = grid_data(cpu, gobj);
  // The text takes assertion calls 0 to 2, which is why the column loop continues with 3 and 4;
  // the row part follows the same pattern from 5.
  const u32 t = header_text<0, 0>(cpu, data, rg::column_text, kColumnOrigin);
  for (u32 i = 0; i < kVisibleColumns; ++i) {
    if (i >= call_from<kBody, at::GetNameCount, 0>(cpu)) continue;
    const u32 n = grid_step<kBody, 0, 0>(cpu, true, cs, i);
    const f64 origin = joint_x<3>(cpu, grid_joint(cpu, data, kColumnOrigin));
    const f64 step = ppc::fsubs(joint_x<4>(cpu, grid_joint(cpu, data, kColumnNext)), origin);
    // Line offsets are scaled along with the text, so the distance is divided by the text scale
    // first. A spacing of 4 gives column 1 an offset of 4 / 0.02 = 200.
    const f64 x = ppc::fdivs(ppc::fmuls(step, signed_single<self>(cpu, 0, i)), kTextScaleX);
    const u32 s = call_from<kBody, at::GetNameText, 1>(cpu, {n});
    add_name_line<0>(cpu, t, s, x, 0.0);
  }
  const u32 u = header_text<1, 5>(cpu, data, rg::row_text, kRowOrigin);
  for (u32 i = 0; i < kVisibleRows; ++i) {
    if (i >= call_from<kBody, at::GetNameCount, 1>(cpu)) continue;
    const u32 n = grid_step<kBody, 1, 2>(cpu, true, rs, i);
    const f64 origin = joint_y<8>(cpu, grid_joint(cpu, data, kRowOrigin));
    const f64 step = ppc::fsubs(joint_y<9>(cpu, grid_joint(cpu, data, kRowNext)), origin);
    const f64 d = ppc::fdivs(ppc::fmuls(step, signed_single<self>(cpu, 1, i)), kTextScaleY);
    const u32 s = call_from<kBody, at::GetNameText, 3>(cpu, {n});
    // The sign is turned for the text's downward Y. If the next row's joint lies 3 lower, row 1
    // gives d = -3 / 0.03 = -100 and the line is added at 100.
    add_name_line<1>(cpu, u, s, 0.0, -d);
  }
}

}  // namespace

void mnDiagram_DrawNameHeaders(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  draw_name_headers(cpu, r.gpr[3], r.gpr[4], r.gpr[5]);
}

// The root joint goes back to the guest caller in r3, which held the fighter number on entry.
void mnDiagram_CreateFighterIcon(Cpu& cpu) {
  cpu.regs.gpr[3] = create_fighter_icon(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4]);
}

void mnDiagram_DrawFighterHeaders(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  draw_fighter_headers(cpu, r.gpr[3], r.gpr[4], r.gpr[5]);
}

}  // namespace korv::game::tu::u_vantor_mn_mndiagram
