// The extra models of some screen modes (15 to 22, 23 and 1), and on the
// partner screen a chooseable fighter for the partner entry.
#include "game/tu/vantor__mn__mncharsel/screen_build_steps.h"

namespace korv::game::tu::u_vantor_mn_mncharsel::screen_build {
namespace {

constexpr u32 kRecordModel = 112;   // modes 15 to 22
constexpr u32 kPartnerModel = 128;  // mode 23
constexpr u32 kNoticeModel = 80;    // mode 1
constexpr u32 kFirstRecordMode = 15;
constexpr u32 kLastRecordMode = 22;
constexpr u32 kCharacterKinds = 26;
constexpr u32 kIconCount = 25;

// A mode model made, loaded into `global` and animated; K numbers its
// calls among the function's calls of the same callees.
template <u32 K>
void make_mode_model(Build& b, u32 group, u32 global, u32 render_list, u32 process) {
  rt::Regs& r = b.r;
  r.gpr[17] = b.call<at::GObj_Create, 5 + K>({4, 5, 128});
  b.set_global32(global, b.call<at::TUL_JObjLoadJoint, 3 + K>({b.model(group)}));
  b.call<at::TUL_GObjObject_80390A70, 5 + K>({r.gpr[17], b.kind_byte(at::TUL_GObj_JObjKind), b.global32(global)});
  b.call<at::GObj_SetupGXLink, 4 + K>({r.gpr[17], at::TUL_GObj_JObjCallback, render_list, 128});
  b.call<at::TUL_GObj_SetupProc, 3 + K>({r.gpr[17], process, 4});
  b.call<at::TUL_JObjAddAnimAll, 3 + K>(
      {b.global32(global), b.model(group + 4), b.model(group + 8), b.model(group + 12)});
  b.request_all_at_start<2 + K>(b.global32(global));
}

// A partner kind that no unlocked icon can give is replaced by a random
// unlocked icon's kind in a random costume.
void partner_fighter(Build& b) {
  rt::Cpu& cpu = b.cpu;
  rt::Regs& r = b.r;
  const u32 p = b.global8(cs::at::mnCharSel_804D6CF1);
  r.gpr[0] = p;
  const u8 kind = rt::read8(cpu, b.entry(p, match_start::player::character_kind));
  r.gpr[0] = u32(i32(i8(kind)));
  if (i32(r.gpr[0]) < i32(kCharacterKinds) && b.call<at::gm_IsCKindUnlocked, 2>({kind}) != 0) return;
  require_choosable_icon(cpu, "mnCharSel_802640A0: no character icon can be chosen for the partner");
  u32 icon = 0;
  for (;;) {
    const u32 k = b.call<at::TUL_Randi, 0>({kIconCount});
    r.gpr[5] = k * cs::icon::kSize;
    r.gpr[3] = b.data(r.gpr[5]);
    icon = b.data(kIcons + r.gpr[5]);
    r.gpr[0] = rt::read8(cpu, icon + cs::icon::unlocked);
    if (r.gpr[0] != 0) break;
  }
  r.gpr[0] = b.global8(cs::at::mnCharSel_804D6CF1);
  r.gpr[6] = b.data(kIcons + cs::icon::kind);
  const u8 new_kind = rt::read8(cpu, r.gpr[5] + r.gpr[6]);
  rt::write8(cpu, b.entry(r.gpr[0], match_start::player::character_kind), new_kind);
  const u32 costumes = b.call<at::gm_GetNumCostumesForCKind, 0>({new_kind});
  const u32 costume = b.call<at::TUL_Randi, 1>({costumes & 0xFF});
  r.gpr[0] = b.global8(cs::at::mnCharSel_804D6CF1);
  r.gpr[4] = b.entry(r.gpr[0], 0);
  rt::write8(cpu, r.gpr[4] + match_start::player::costume, u8(costume));
}

}  // namespace

u32 mode_models(Build& b) {
  const u8 mode = b.mode();
  if (mode >= kFirstRecordMode && mode <= kLastRecordMode) {
    make_mode_model<0>(b, kRecordModel, cs::at::mnCharSel_804D6CC8, 1, at::fn_8025FB2C);
    b.stop_anim<3>(b.global32(cs::at::mnCharSel_804D6CC8), 0xFFFF);
  }
  if (b.mode() == cs::kScreenModePartner) {
    make_mode_model<1>(b, kPartnerModel, cs::at::mnCharSel_804D6CC4, 1, at::fn_8025FB2C);
    b.stop_anim<4>(b.global32(cs::at::mnCharSel_804D6CC4), 0xFFFF);
    partner_fighter(b);
  }
  if (b.mode() == 1) make_mode_model<2>(b, kNoticeModel, cs::at::mnCharSel_804D6CCC, 4, at::fn_8025FAC0);
  return block::cursors;
}

}  // namespace korv::game::tu::u_vantor_mn_mncharsel::screen_build
