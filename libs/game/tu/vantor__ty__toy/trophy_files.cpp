// A trophy's model file entry, the model slot pointed at it, the checked id
// at a position of the display order with its name text, and the scene's
// four info texts of the trophy on show.
#include "game/records/toy.h"
#include "game/shared/body_entries.h"
#include "game/shared/float_call.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"
#include "game/tu/vantor__ty__toy/addresses.h"
#include "game/tu/vantor__ty__toy/ports.h"

namespace korv::game::tu::u_vantor_ty_toy {

namespace {

constexpr u32 kUsEntries = 5;
// The model slot's fields.
constexpr u32 kSlotFileName = 0x08, kSlotRootName = 0x0C, kSlotTrophy = 0x10, kSlotArchive = 0x14;
constexpr u32 kSlotSymbol = 0x14;  // r1 + 0x14: the joint description, not used
// The info texts in the trophy ring record and the text object fields.
constexpr u32 kNameText = toy::ring::texts, kDescriptionText = kNameText + 4, kLine2Text = kNameText + 8,
              kLine3Text = kNameText + 12;
constexpr u32 kScaleX = 0x24, kScaleY = 0x28, kColour = 0x30, kStretchX = 0x34, kStretchY = 0x38;
constexpr u32 kFlag48 = 0x48, kFlag49 = 0x49, kFlag4A = 0x4A;
constexpr u32 kColourCopy = 0x58;
// The text banks and entry bases of the four texts.
constexpr u32 kNameBank = 2, kNameBase = 296, kDescriptionBase = 884;
constexpr u32 kLine2Bank = 296, kLine2Base = 890, kLine3Bank = 590, kLine3Base = 896;

u32 sext16(u32 v) { return body_entry::low_half_sign_extended(v); }

}  // namespace

// The 84-byte file record of trophy r3: the US table first under the US
// setting, then the main table; an id in neither is reported and asserted.
void Toy_8030813C(Cpu& cpu) {
  constexpr u32 self = at::Toy_8030813C;
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_frame_saving_each(cpu, 32, 29);
  r.gpr[30] = 0;
  r.gpr[29] = r.gpr[3];
  call_from<self, at::lbLang_IsSettingUS>(cpu);
  if (r.gpr[3] != 0) {
    r.gpr[31] = rt::read32(cpu, toy::sbss::_Toy_sbss_804D6EA4);
    for (u32 i = 0; i < kUsEntries; ++i, r.gpr[31] += toy::file_record::size) {
      if (rt::read32(cpu, r.gpr[31] + toy::file_record::id) == r.gpr[29]) {
        r.gpr[30] = 1;
        break;
      }
    }
  }
  if (r.gpr[30] == 0) {
    r.gpr[31] = rt::read32(cpu, toy::sbss::_Toy_sbss_804D6EA8);
    for (r.ctr = toy::trophy_count; r.ctr != 0; --r.ctr) {
      if (rt::read32(cpu, r.gpr[31] + toy::file_record::id) == r.gpr[29]) {
        r.gpr[30] = 1;
        break;
      }
      r.gpr[31] += toy::file_record::size;
    }
  }
  if (r.gpr[30] == 0) {
    r.cr &= ~rt::cr_bit(6);
    call_from<self, at::OSReport>(cpu, {at::trophy_file_missing, r.gpr[29]});
    call_from<self, at::__assert>(
        cpu, {sda_address(cpu, at::unit_assert_file), 2979, sda_address(cpu, at::unit_assert_text)});
  }
  r.gpr[3] = r.gpr[31];
  leave_saved_frame(cpu, frame);
}

// Points model slot r3 at trophy r4 (its low halfword), releasing the
// archive it held; with r5 set the trophy's file is loaded into it.
void Toy_80308250(Cpu& cpu) {
  constexpr u32 self = at::Toy_80308250;
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_frame_saving_each(cpu, 40, 28);
  r.gpr[28] = r.gpr[3];
  r.gpr[29] = r.gpr[4];
  r.gpr[30] = r.gpr[5];
  r.gpr[31] = call_from<self, at::Toy_8030813C>(cpu, {sext16(r.gpr[29])});
  const u32 slot = r.gpr[28];
  if (const u32 held = rt::read32(cpu, slot + kSlotArchive); held != 0) {
    call_from<self, at::lbArchive_80016EFC>(cpu, {held});
    rt::write32(cpu, slot + kSlotArchive, 0);
  }
  rt::write32(cpu, slot + kSlotFileName, r.gpr[31] + toy::file_record::file_name);
  rt::write32(cpu, slot + kSlotRootName, r.gpr[31] + toy::file_record::root_name);
  rt::write16(cpu, slot + kSlotTrophy, u16(r.gpr[29]));
  if (r.gpr[30] != 0) {
    r.cr &= ~rt::cr_bit(6);
    const u32 archive =
        call_from<self, at::lbArchive_LoadSymbols>(cpu, {rt::read32(cpu, slot + kSlotFileName), r.gpr[1] + kSlotSymbol,
                                                         rt::read32(cpu, slot + kSlotRootName), 0});
    rt::write32(cpu, slot + kSlotArchive, archive);
  }
  leave_saved_frame(cpu, frame);
}

// The id at `position` of the display order, checked against parameter
// table B; a missing id is reported and asserted, giving 0.
u32 Toy_80308354(Cpu& cpu, u32 position) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 order = rt::read32(cpu, toy::sbss::Toy_sbss_804D6EDC);
  const u32 id = sext16(rt::read16(cpu, order + 2 * sext16(position)));
  const u32 table = rt::read32(cpu, toy::sbss::_Toy_sbss_804D6EC4);
  for (u32 i = 0; i < toy::trophy_count; ++i)
    if (rt::read32(cpu, table + toy::trophy_record::size * i) == id) return id;
  cpu.regs.cr &= ~rt::cr_bit(6);
  call_from<kBody, at::OSReport>(cpu, {at::order_id_missing, id, table + toy::trophy_count * toy::trophy_record::size});
  call_from<kBody, at::__assert>(
      cpu, {sda_address(cpu, at::unit_assert_file), 3114, sda_address(cpu, at::unit_assert_text)});
  return 0;
}

// The name text entry of the trophy at `position`; the register goes to the
// order look-up as it came, which reads its low halfword.
u32 Toy_803082F8(Cpu& cpu, u32 position) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 id = call_from<kBody, at::Toy_80308354>(cpu, {position});
  return call_from<kBody, at::Toy_803063D4>(cpu, {sext16(id), kNameBank, kNameBase});
}

namespace {

// TUL_SisLib_803A5ACC(bank, canvas word) with the five layout floats.
u32 make_text(Cpu& cpu, u32 site, u32 bank, u32 canvas, std::initializer_list<f64> layout) {
  call_with_floats(cpu, at::TUL_SisLib_803A5ACC, {bank, rt::read32(cpu, canvas)}, layout, site);
  return cpu.regs.gpr[3];
}

void set_f32(Cpu& cpu, u32 addr, f32 value) { store_f32(cpu, addr, f64(value)); }

// The text in ring word `text` set to entry Toy_803063D4(id, bank, base).
void fill_text(Cpu& cpu, u32 site, u32 ring, u32 text, u32 id, u32 bank, u32 base) {
  const u32 entry = call_at_site(cpu, at::Toy_803063D4, site, {id, bank, base});
  call_at_site(cpu, at::TUL_SisLib_803A6368, site, {rt::read32(cpu, ring + text), entry});
}

bool saved_language_jp(Cpu& cpu, u32 site) {
  return call_at_site(cpu, at::lbLang_IsSavedLanguageJP, site) != 0;
}

}  // namespace

// The four info texts of trophy `id`: each made on its canvas the first
// time its word is 0, then given the trophy's entry.
void _Toy_803084A0(Cpu& cpu, u32 id) {
  const rt::Frame frame = rt::frame_enter(cpu, 112);
  const u32 ring = rt::read32(cpu, toy::sbss::Toy_sbss_804D6EE0);
  const u32 colour = cpu.regs.gpr[1] + kColourCopy;
  rt::write32(cpu, colour, rt::read32(cpu, sda2_address(cpu, at::_Toy_color_FFBA00FF)));

  if (rt::read32(cpu, ring + kNameText) == 0) {
    rt::write32(cpu, ring + kNameText,
                make_text(cpu, 0, 0, at::_Toy_sbss_804D6E70, {0.9f, -10.9f, 0.0f, 384.0f, 64.0f}));
    const u32 t = rt::read32(cpu, ring + kNameText);
    rt::write8(cpu, t + kFlag48, 1);
    rt::write8(cpu, t + kFlag4A, 1);
    rt::write32(cpu, t + kColour, rt::read32(cpu, colour));
    const bool jp = saved_language_jp(cpu, 0);
    const u32 n = rt::read32(cpu, ring + kNameText);
    set_f32(cpu, n + kScaleX, 0.044f);
    set_f32(cpu, n + kScaleY, 0.103f);
    if (jp) {
      set_f32(cpu, n + kStretchX, 2.0f);
    } else {
      rt::write8(cpu, n + kFlag49, 1);
      set_f32(cpu, n + kStretchX, 1.75f);
    }
    set_f32(cpu, n + kStretchY, 1.0f);
  }
  fill_text(cpu, 0, ring, kNameText, id, kNameBank, kNameBase);

  if (rt::read32(cpu, ring + kDescriptionText) == 0) {
    if (saved_language_jp(cpu, 1)) {
      rt::write32(cpu, ring + kDescriptionText,
                  make_text(cpu, 1, 3, at::_Toy_sbss_804D6E74, {0.2f, -5.1f, 17.2f, 384.0f, 384.0f}));
      const u32 t = rt::read32(cpu, ring + kDescriptionText);
      set_f32(cpu, t + kScaleX, 0.035f);
      set_f32(cpu, t + kScaleY, 0.034f);
    } else {
      rt::write32(cpu, ring + kDescriptionText,
                  make_text(cpu, 2, 3, at::_Toy_sbss_804D6E74, {0.2f, -5.0f, 17.2f, 384.0f, 384.0f}));
      const u32 t = rt::read32(cpu, ring + kDescriptionText);
      set_f32(cpu, t + kScaleX, 0.034f);
      set_f32(cpu, t + kScaleY, 0.033f);
      set_f32(cpu, t + kStretchX, 0.7f);
      set_f32(cpu, t + kStretchY, 0.7f);
    }
    const u32 t = rt::read32(cpu, ring + kDescriptionText);
    rt::write8(cpu, t + kFlag48, 1);
    rt::write8(cpu, t + kFlag49, 1);
  }
  fill_text(cpu, 1, ring, kDescriptionText, id, kNameBank, kDescriptionBase);

  if (rt::read32(cpu, ring + kLine2Text) == 0) {
    saved_language_jp(cpu, 2);  // both answers lay the lines out alike
    rt::write32(cpu, ring + kLine2Text,
                make_text(cpu, 3, 3, at::_Toy_sbss_804D6E78, {0.7f, 7.9f, 17.2f, 384.0f, 64.0f}));
    rt::write32(cpu, ring + kLine3Text,
                make_text(cpu, 4, 3, at::_Toy_sbss_804D6E7C, {0.7f, 9.0f, 17.2f, 384.0f, 64.0f}));
    for (const u32 line : {kLine2Text, kLine3Text}) {
      const u32 t = rt::read32(cpu, ring + line);
      set_f32(cpu, t + kScaleX, 0.03f);
      set_f32(cpu, t + kScaleY, 0.03f);
    }
    for (const u32 line : {kLine2Text, kLine3Text}) rt::write8(cpu, rt::read32(cpu, ring + line) + kFlag49, 1);
    for (const u32 line : {kLine2Text, kLine3Text}) {
      const u32 t = rt::read32(cpu, ring + line);
      set_f32(cpu, t + kStretchX, 1.0f);
      set_f32(cpu, t + kStretchY, 1.0f);
    }
    for (const u32 line : {kLine2Text, kLine3Text}) rt::write8(cpu, rt::read32(cpu, ring + line) + kFlag48, 1);
    for (const u32 line : {kLine2Text, kLine3Text}) rt::write8(cpu, rt::read32(cpu, ring + line) + kFlag4A, 0);
  }
  fill_text(cpu, 2, ring, kLine2Text, id, kLine2Bank, kLine2Base);
  fill_text(cpu, 3, ring, kLine3Text, id, kLine3Bank, kLine3Base);
}

}  // namespace korv::game::tu::u_vantor_ty_toy
