// An entrant's marker in the row below the slots: it slides toward the place
// of the entrant's position, in front while it moves left and behind while it
// moves right, its name text following, and shows the entrant's character.
#include "game/records/tul_text.h"
#include "game/tu/vantor__gm__gmtou_2/ports.h"
#include "game/tu/vantor__gm__gmtou_2/scene_data.h"

namespace korv::game::tu::u_vantor_gm_gmtou_2 {

namespace {

constexpr u32 kNullJointLine = 993;
constexpr u32 kCurrentSlot = 40, kTargetSlot = 36;
constexpr f64 kFirstStep = 0.4000000059604645, kSecondStep = 0.20000000298023224;
constexpr f64 kTextScale = 10.0;

// Joint y and z, text y and z by the direction of the last step.
struct Lane {
  f64 y, z, text_y, text_z;
};
constexpr Lane kMovingLeft{15.0, 6.0, -152.0, 6.0};
constexpr Lane kMovingRight{19.5, -6.0, -197.0, -6.0};
constexpr Lane kAtRest{17.0, 0.009999999776482582, -172.0, 0.009999999776482582};

}  // namespace

void fn_8019CDBC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 t = tournament(cpu);
  const u32 j = steps::element_joint(cpu, gobj);
  const u32 e = element_index(cpu, gobj);
  const u32 sp = cpu.regs.gpr[1];
  if (j == 0) call_from<kBody, at::__assert>(cpu, {at::lbl_804D41D0, kNullJointLine, at::lbl_804D41D8});
  store_f32(cpu, sp + kCurrentSlot, f32_at(cpu, j + tul_jobj::translate));
  const u32 q = entrant_at(t, e);
  store_f32(cpu, sp + kTargetSlot, entrant_place_x(rt::read8(cpu, q + entrant::position)));
  steps::call_with(cpu, at::mn_8022F410, 0, {sp + kCurrentSlot, sp + kTargetSlot}, {kFirstStep});
  const i32 d = i32(steps::call_with(cpu, at::mn_8022F410, 1, {sp + kCurrentSlot, sp + kTargetSlot}, {kSecondStep}));
  const Lane& lane = d == -1 ? kMovingLeft : d == 1 ? kMovingRight : kAtRest;
  if (d != -1 && d != 1) rt::write8(cpu, q + entrant::prev_position, rt::read8(cpu, q + entrant::position));
  place(cpu, j, f32_at(cpu, sp + kCurrentSlot), lane.y, lane.z);
  const u32 name = t + tour::name_texts + 4 * e;
  steps::call_with(cpu, at::TUL_SisLib_803A746C, kSole, {rt::read32(cpu, name), 0},
                   {ppc::fmuls(kTextScale, f32_at(cpu, sp + kCurrentSlot)), lane.text_y});
  store_f32(cpu, rt::read32(cpu, name) + tul_text::pos_z, lane.text_z);
  icon_frame_to_f1(cpu, rt::read8(cpu, q + entrant::random_character) != 0, rt::read8(cpu, q + entrant::character),
                   rt::read8(cpu, q + entrant::costume));
  play_f1(cpu, j);
}

}  // namespace korv::game::tu::u_vantor_gm_gmtou_2
