// The stage's load, its map-object creation and the small callbacks that the
// stage core and the generators call.
#include "game/shared/stage_map_object_steps.h"
#include "game/shared/stage_unit_steps.h"
#include "game/tu/vantor__gr__grquarnth/quarnth.h"

namespace korv::game::tu::u_vantor_gr_grquarnth {

namespace {

// Goes into the map object table with the file name and the failure text.
constexpr u32 kCreateLine = 256;
constexpr u32 kProcessPriority = 4;
constexpr u32 kLevelObjectState = 0xC8;
constexpr u32 kLevelWaiting = 1;
constexpr u32 kFighterQueryKind = 3;

// The generator callbacks: a small effect for the first members of a wave,
// a large one afterwards; the effect's handle is dropped.
template <i32 SmallBelow>
void effect_by_count(Cpu& cpu) {
  constexpr u32 kSmallEffect = 186, kLargeEffect = 187;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 position = cpu.regs.gpr[3];
  const i32 count = i32(cpu.regs.gpr[4]);
  // The threshold is one below the number given to each block's generator: 9 of 10 on the left, 3
  // of 4 on the right. On the left a count of 8 still gives the small effect and 9 the large one.
  if (count < SmallBelow)
    call_args<kBody, at::grLib_801C96F8, 0>(cpu, kSmallEffect, 0, position);
  else
    call_args<kBody, at::grLib_801C96F8, 1>(cpu, kLargeEffect, 0, position);
  cpu.regs.gpr[3] = 0;
}

}  // namespace

// Stores the parameter block's address first, then creates the stage's standing map objects.
void grQuarnth_801D84A4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  set_word(cpu, at::yakumono_param, call_from<kBody, at::Ground_GetYakumonoParam>(cpu));
  mark_stage_with_own_objects(cpu);
  // Objects 3 and 7 are absent from this list because they are made elsewhere: 3 with each
  // non-anchor element, 7 by the left block's set-up.
  call_from<kBody, at::grQuarnth_801D8558, 0>(cpu, {0});
  call_from<kBody, at::grQuarnth_801D8558, 1>(cpu, {1});
  call_from<kBody, at::grQuarnth_801D8558, 2>(cpu, {6});
  call_from<kBody, at::grQuarnth_801D8558, 3>(cpu, {4});
  call_from<kBody, at::grQuarnth_801D8558, 4>(cpu, {8});
  call_from<kBody, at::Ground_801C39C0>(cpu);
  call_from<kBody, at::Ground_801C3BB4>(cpu);
  call_from<kBody, at::grQuarnth_801DA3E8>(cpu);
}

// All map objects of the unit come through here, with the number in r3 and the new gobj returned
// in r3.
void grQuarnth_801D8558(Cpu& cpu) {
  constexpr MapObjectTable kTable{at::grQt_callbacks, text::create_failed, text::file, kCreateLine, kProcessPriority};
  create_map_object<at::grQuarnth_801D8558, 32>(cpu, kTable);
}

void grQuarnth_801D9758(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 ground = ground_of(cpu, gobj);
  call_args<kBody, at::ftCo_800C07F8>(cpu, gobj, kFighterQueryKind, at::grQuarnth_801DCBFC);
  set_word(cpu, ground + kLevelObjectState, kLevelWaiting);
  cpu.regs.gpr[3] = gobj;
}

// Clears a halfword, so the two bytes after it are not touched.
void grQuarnth_801DA3E8(Cpu& cpu) { rt::write16(cpu, at::grQt_804D6998, 0); }

void grQuarnth_801DCB64(Cpu& cpu) { effect_by_count<9>(cpu); }
void grQuarnth_801DCBB0(Cpu& cpu) { effect_by_count<3>(cpu); }

}  // namespace korv::game::tu::u_vantor_gr_grquarnth
