// The construction's end, where every path meets: the closing object with
// its process, the per-port select state and the slot types of the player
// entries, the setting joints of the four-slot panels, the mode title with
// every panel, and the menu music.
#include "game/tu/vantor__mn__mncharsel/screen_build_steps.h"

namespace korv::game::tu::u_vantor_mn_mncharsel::screen_build {
namespace {

// Finishes the select screen: it creates the last animated object, brings port states and player
// entries into agreement, places the setting joints, updates the title and panels, and starts the
// music. A one-slot screen decides the slot types itself, while a four-slot screen takes them from
// the record. The steps hand values on in guest registers: closing_object leaves r18 at 0 as the
// loop index, and r31 must already point at the first port state.
constexpr u32 kClosingModel = 64;
constexpr u32 kSettingStep = 0x804DC43C;  // single: translate x per setting value above 1
constexpr u8 kHuman = 0;
constexpr u8 kComputer = 1;
constexpr u32 kEntries = 4;

void closing_object(Build& b) {
  rt::Regs& r = b.r;
  r.gpr[17] = b.call<at::GObj_Create, 11>({4, 5, 128});
  r.gpr[18] = b.call<at::TUL_JObjLoadJoint, 8>({b.model(kClosingModel)});
  b.call<at::TUL_GObjObject_80390A70, 10>({r.gpr[17], b.kind_byte(at::TUL_GObj_JObjKind), r.gpr[18]});
  b.call<at::GObj_SetupGXLink, 9>({r.gpr[17], at::TUL_GObj_JObjCallback, 4, 128});
  b.call<at::TUL_GObj_SetupProc, 9>({r.gpr[17], at::fn_80262F44, 3});
  // The joint comes from the word at 64 and its animation data from the three words after it, at
  // 68, 72 and 76. They have to be attached before the request and stop below can act on them.
  b.call<at::TUL_JObjAddAnimAll, 8>(
      {r.gpr[18], b.model(kClosingModel + 4), b.model(kClosingModel + 8), b.model(kClosingModel + 12)});
  b.request_all_at_start<7>(r.gpr[18]);
  b.stop_anim<13>(r.gpr[18], 0xFFFF);
  r.gpr[18] = 0;
  b.set_global8(cs::at::mnCharSel_804D6CF7, 0);
}

// The port state of a one-slot screen's entry e, kept in port state n.
void take_entry(Build& b, u32 n, u32 e, u8 type) {
  // Entry and port state numbers differ here: a human on port 2 has entry 2 but port state 0.
  rt::Cpu& cpu = b.cpu;
  const u32 s = b.r.gpr[31] + cs::port_state::kSize * n;
  rt::write8(cpu, b.entry(e, match_start::player::slot_type), type);
  rt::write8(cpu, s + cs::port_state::slot_type, type);
  rt::write8(cpu, s + cs::port_state::costume, rt::read8(cpu, b.entry(e, match_start::player::costume)));
  rt::write8(cpu, s + cs::port_state::icon_seen, rt::read8(cpu, s + cs::port_state::icon));
}

void one_slot_entries(Build& b) {
  // All four entries are taken out of play first; done later, this would wipe the types take_entry
  // sets.
  for (u32 i = kEntries; i-- > 0;)
    rt::write8(b.cpu, b.entry(i, match_start::player::slot_type), cs::port_state::kNotInPlay);
  take_entry(b, 0, b.signed_global8(cs::at::mnCharSel_804D6CF0), kHuman);
  // The opening phase sets mnCharSel_804D6CF1 to 1 when the human has entry 0 and to 0 otherwise,
  // so the two roles start on different entries.
  if (b.mode() == cs::kScreenModePartner) take_entry(b, 1, b.signed_global8(cs::at::mnCharSel_804D6CF1), kComputer);
}

// A setting joint (the word at the joint slot) moved to show value v.
template <u32 AssertK, u32 DirtyK>
void setting_value(Build& b, u32 v) {
  rt::Cpu& cpu = b.cpu;
  rt::Regs& r = b.r;
  r.gpr[17] = b.slot_word();
  // PowerPC integer to float conversion: the word with its sign bit flipped is the low half of a
  // double whose high half is 0x43300000, and subtracting the bias leaves v - 1. For v = 3 the low
  // word is 0x80000002, the value is 2 and x becomes two steps.
  rt::write32(cpu, b.sp(kConversion + 4), (v - 1) ^ 0x80000000u);
  rt::write32(cpu, b.sp(kConversion), r.gpr[19]);
  const f64 value = ppc::fsubs(f64_at(cpu, b.sp(kConversion)), r.fpr[15].ps0);
  set_fpr(r, 0, value);
  set_fpr(r, 14, ppc::fmuls(r.fpr[16].ps0, value));
  b.set_translate<AssertK, DirtyK>(r.gpr[17], tul_jobj::translate, r.fpr[14].ps0, kTranslateXLine);
}

void four_slot_entries(Build& b) {
  rt::Cpu& cpu = b.cpu;
  rt::Regs& r = b.r;
  // setting_value expects the step in f16, the bias in f15 and the double's high word in r19. They
  // are loaded once, so the loop body must not overwrite them.
  set_fpr(r, 16, b.single(kSettingStep));
  r.gpr[20] = r.gpr[18];
  r.fpr[15].ps0 = sda2_f64(cpu, kSignedBias);
  r.gpr[19] = 0x43300000;
  for (; i32(r.gpr[18]) < i32(b.slots()); r.gpr[20] += cs::kPlayerEntrySize, r.gpr[31] += cs::port_state::kSize,
                                          ++r.gpr[18]) {
    const u32 i = r.gpr[18];
    const u32 s = r.gpr[31];
    const u32 e = b.record() + r.gpr[20] + cs::kPlayerEntries;
    rt::write8(cpu, s + cs::port_state::slot_type, rt::read8(cpu, e + match_start::player::slot_type));
    rt::write8(cpu, s + cs::port_state::costume, rt::read8(cpu, e + match_start::player::costume));
    rt::write8(cpu, s + cs::port_state::slot_type_before, 3);
    for (const u32 f : {cs::port_state::type_change, cs::port_state::play_change, cs::port_state::handle_2_held,
                        cs::port_state::handle_1_held})
      rt::write8(cpu, s + f, 0);
    rt::write8(cpu, s + cs::port_state::icon_seen, rt::read8(cpu, s + cs::port_state::icon));
    const u32 rules = b.call<at::gmMainLib_GetGameRules, 1>();
    // Rules byte +5 decides which joint shows what. At zero, setting joint 1 shows the CPU level;
    // otherwise joint 1 shows the value chosen below and the level moves to joint 2.
    if (rt::read8(cpu, rules + 5) != 0) {
      b.find_joint<35>(b.menu_root(), kJointSlot, rt::read8(cpu, s + cs::port_state::joint_setting_1));
      const u32 again = b.call<at::gmMainLib_GetGameRules, 2>();
      u32 v = 0;
      if (rt::read8(cpu, again + 5) == 1)
        v = b.call<at::gm_801685D4, 0>({i & 0xFF, rt::read8(cpu, e + match_start::player::name_index)}) & 0xFF;
      else
        v = rt::read8(cpu, e + match_start::player::handicap);
      // A zero would put the joint one step below its origin. Only the displayed value is raised;
      // the entry keeps its 0.
      if (v == 0) v = 1;
      setting_value<5, 4>(b, v);
      b.find_joint<36>(b.menu_root(), kJointSlot, rt::read8(cpu, s + cs::port_state::joint_setting_2));
    } else {
      b.find_joint<37>(b.menu_root(), kJointSlot, rt::read8(cpu, s + cs::port_state::joint_setting_1));
    }
    const u32 shown = e + match_start::player::cpu_level;
    // Here the minimum of 1 is written back to the entry, unlike the value above.
    if (rt::read8(cpu, shown) == 0) rt::write8(cpu, shown, 1);
    setting_value<6, 5>(b, rt::read8(cpu, shown));
  }
}

}  // namespace

u32 closing_object_and_entries(Build& b) {
  closing_object(b);
  if (b.slots() == 1)
    one_slot_entries(b);
  else
    four_slot_entries(b);
  // This follows both branches because the slot types have to be settled first.
  b.call<at::mnCharSel_8025EE8C, 0>({b.mode()});
  const u32 music = b.call<at::gmMainLib_8015ECB0, 0>();
  b.call<at::lbAudioAx_80023F28, 0>({music});
  return block::epilogue;
}

}  // namespace korv::game::tu::u_vantor_mn_mncharsel::screen_build
