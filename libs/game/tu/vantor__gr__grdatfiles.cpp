// The stage's data files: four slots of loaded files with their root
// records, the main file's public symbols in the stage state, and the
// particle banks the files carry.
#include <iterator>
#include <utility>

#include "game/port.h"
#include "game/records/stage_data.h"
#include "game/records/stage_info.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vantor_gr_grdatfiles {
namespace {

namespace at {
constexpr u32 memzero = 0x8000C160;
constexpr u32 lbHeap_80015BD0 = 0x80015BD0;
constexpr u32 lbArchive_InitializeDAT = 0x80016A54;
constexpr u32 lbArchive_80016DBC = 0x80016DBC;
constexpr u32 lbArchive_800171CC = 0x800171CC;
constexpr u32 grDatFiles_801C5FC0 = 0x801C5FC0;
constexpr u32 grDatFiles_801C6038 = 0x801C6038;
constexpr u32 grDatFiles_801C6228 = 0x801C6228;
constexpr u32 grDatFiles_801C6288 = 0x801C6288;
constexpr u32 grDatFiles_801C62B4 = 0x801C62B4;
constexpr u32 grDatFiles_GetArchive = 0x801C6324;
constexpr u32 grDatFiles_801C6330 = 0x801C6330;
constexpr u32 grDatFiles_801C6478 = 0x801C6478;
constexpr u32 TUL_ArchiveGetPublicAddress = 0x80380358;
constexpr u32 __assert = 0x80388220;
constexpr u32 psInitDataBankLoad = 0x803984F4;
constexpr u32 psInitDataBankLocate = 0x80398614;
constexpr u32 psInitDataBank = 0x803989A0;
constexpr u32 lbl_803E0750 = 0x803E0750;  // the public-symbol names, from the particle bank on
// This name sits 24 bytes into the run that starts at lbl_803E0750, which is why the name offsets
// below go from 12 straight to 36.
constexpr u32 lbl_803E0768 = 0x803E0768;  // the root's symbol name
constexpr u32 lbl_803E07D4 = 0x803E07D4;  // the unit's file name
constexpr u32 grDatFiles_803E0848 = 0x803E0848;  // the default map data
constexpr u32 grDatFiles_803E0924 = 0x803E0924;  // the empty root
constexpr u32 lbl_804D4548 = 0x804D4548;         // failed conditions
constexpr u32 lbl_804D454C = 0x804D454C;
}  // namespace at

namespace si = stage_info;
namespace slot = stage_file_slot;
namespace root = stage_file_root;
constexpr u32 kArchiveRecordSize = 68;
constexpr u32 kNoSlotLine = 229;
constexpr u32 kNoSlotAgainLine = 290;
constexpr u32 kParticleBanks = 64;
constexpr u32 kFlagTargetBit = 0x04000000;

// The symbol names, as offsets from the first.
constexpr u32 kBankName = 0, kTexturesName = 12, kCollisionName = 36, kMapDataName = 48, kItemTablesName = 64,
              kItemDataName = 76, kYakumonoName = 88, kLightSetName = 104, kQuakeName = 116;

u32& r3(Cpu& cpu) { return cpu.regs.gpr[3]; }

// A slot is free while its archive word is 0. The search reserves nothing, so until a caller
// writes that word a second search returns the same slot; 0 means the table is full.
u32 first_free_slot(Cpu& cpu) {
  for (u32 i = 0; i < slot::kCount; ++i) {
    const u32 s = slot::kTable + slot::kSize * i;
    if (rt::read32(cpu, s + slot::archive) == 0) return s;
  }
  return 0;
}

void flag_pass(Cpu& cpu, u32 r) {
  if (r == 0 || rt::read32(cpu, r + root::flag_targets) == 0 || rt::read32(cpu, r + root::flag_target_count) == 0)
    return;
  // The count is compared as signed, so a negative one flags nothing. Null entries are skipped,
  // and since the bit is set with an or, a second pass over the same root changes nothing.
  for (u32 i = 0; i32(i) < i32(rt::read32(cpu, r + root::flag_target_count)); ++i) {
    const u32 p = rt::read32(cpu, rt::read32(cpu, r + root::flag_targets) + 4 * i);
    if (p != 0) rt::write32(cpu, p + 4, rt::read32(cpu, p + 4) | kFlagTargetBit);
  }
}

// Caller's K-th symbol lookup (kBody: its only one).
template <u32 Caller = kBody, u32 K = 0>
u32 public_address(Cpu& cpu, u32 archive, u32 name) {
  return call_args<Caller, at::TUL_ArchiveGetPublicAddress, K>(cpu, archive, name);
}

void grDatFiles_801C5FC0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  rt::Regs& r = cpu.regs;
  // r30 and r31 belong to the guest's caller, so they are saved before r30 is used to carry the
  // archive across the calls.
  save_gpr(cpu, 31, 28);
  save_gpr(cpu, 30, 24);
  r.gpr[30] = r.gpr[3];
  // Passes on r3 to r5 as they came in: archive, image and length.
  call_from<kBody, at::lbArchive_InitializeDAT>(cpu);
  constexpr u32 F = at::grDatFiles_801C5FC0;
  const u32 bank = public_address<F, 0>(cpu, r.gpr[30], at::lbl_803E0750 + kBankName);
  const u32 textures = public_address<F, 1>(cpu, r.gpr[30], at::lbl_803E0750 + kTexturesName);
  if (bank != 0 && textures != 0) call_args<kBody, at::psInitDataBankLocate>(cpu, bank, textures, 0);
  restore_gpr(cpu, 30, 24);
  restore_gpr(cpu, 31, 28);
}

void grDatFiles_801C6038(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  rt::Regs& r = cpu.regs;
  save_gprs(cpu, 27, 28);
  // The arguments move to registers that survive calls: r27 the file name, r28 which of the two
  // loaders to use, r30 zero for the main file. r31 then takes the slot.
  r.gpr[27] = r.gpr[3];
  r.gpr[28] = r.gpr[5];
  r.gpr[29] = at::lbl_803E0750;
  r.gpr[30] = r.gpr[4];
  r.gpr[31] = call_from<kBody, at::grDatFiles_801C62B4>(cpu);
  const u32 name = r.gpr[27], s = r.gpr[31];
  const bool main_file = r.gpr[30] == 0;
  const u32 archive_word = r.gpr[1] + 20;
  if (name == 0) {
    // With no name the slot still gets a root record, the empty one, so readers of the slot's root
    // have something to walk; the particle banks and the flag pass are left out.
    rt::write32(cpu, s + slot::root, at::grDatFiles_803E0924);
    if (main_file) {
      rt::write32(cpu, si::at(si::coll_data), 0);
      rt::write32(cpu, si::at(si::map_data), at::grDatFiles_803E0848);
      rt::write32(cpu, si::at(si::item_tables), 0);
      for (const u32 f : {si::item_data, si::particle_params, si::particle_textures, si::yakumono_param,
                          si::light_set, si::light_set + 4})
        rt::write32(cpu, si::at(f), 0);
    }
    rt::write32(cpu, s + slot::archive, slot::kNoFile);
    restore_gprs(cpu, 27, 28);
    return;
  }
  // Both loaders take a variable argument list, an output address and a symbol name ended by 0,
  // and the flag tells them that no floating-point arguments are passed.
  clear_float_args_flag(cpu);
  if (r.gpr[28] != 0) {
    // From here r28 holds the loader's result, and a nonzero one later selects psInitDataBankLoad
    // over psInitDataBank.
    r.gpr[28] = call_args<kBody, at::lbArchive_800171CC>(cpu, archive_word, name, s + slot::root, at::lbl_803E0768, 0);
  } else {
    rt::write32(cpu, archive_word,
                call_args<kBody, at::lbArchive_80016DBC>(cpu, name, s + slot::root, at::lbl_803E0768, 0));
    r.gpr[28] = 0;
  }
  rt::write32(cpu, s + slot::from_buffer, 0);
  if (main_file) {
    // A row's position is also the number of its look-up site, and the comma fold runs the
    // look-ups from left to right, so a new or moved row shifts the sites after it.
    constexpr struct {
      u32 field, name;
    } kSymbols[] = {{si::coll_data, kCollisionName},      {si::map_data, kMapDataName},
                    {si::item_tables, kItemTablesName},   {si::item_data, kItemDataName},
                    {si::particle_params, kBankName},     {si::particle_textures, kTexturesName},
                    {si::yakumono_param, kYakumonoName},  {si::light_set, kLightSetName},
                    {si::quake_data, kQuakeName}};
    // One lookup call per symbol, in the table's order.
    [&]<u32... K>(std::integer_sequence<u32, K...>) {
      (rt::write32(cpu, si::at(kSymbols[K].field),
                   public_address<at::grDatFiles_801C6038, K>(cpu, rt::read32(cpu, archive_word),
                                                              r.gpr[29] + kSymbols[K].name)),
       ...);
    }
    (std::make_integer_sequence<u32, std::size(kSymbols)>{});
  }
  // Writing the archive word is what takes the slot; up to this point a search would still find it
  // free.
  rt::write32(cpu, s + slot::archive, rt::read32(cpu, archive_word));
  // Both addresses come from the stage state, not from this file, so for an additional file they
  // are whatever was left there before.
  const u32 bank = rt::read32(cpu, si::at(si::particle_params));
  const u32 textures = rt::read32(cpu, si::at(si::particle_textures));
  if (bank != 0 && textures != 0) {
    if (r.gpr[28] != 0) call_args<kBody, at::psInitDataBankLoad>(cpu, kParticleBanks, bank, textures, 0, 0);
    else call_args<kBody, at::psInitDataBank>(cpu, kParticleBanks, bank, textures, 0, 0);
  }
  call_args<kBody, at::grDatFiles_801C6228>(cpu, rt::read32(cpu, s + slot::root));
  restore_gprs(cpu, 27, 28);
}

void grDatFiles_801C6228(Cpu& cpu) { flag_pass(cpu, r3(cpu)); }

void grDatFiles_801C6288(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // Zeroed archive words mark the slots as free.
  call_args<kBody, at::memzero>(cpu, slot::kTable, slot::kSize * slot::kCount);
}

void grDatFiles_801C62B4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 s = first_free_slot(cpu);
  if (s == 0) call_args<kBody, at::__assert>(cpu, at::lbl_803E07D4, kNoSlotLine, at::lbl_804D4548);
  r3(cpu) = s;
}

void grDatFiles_GetArchive(Cpu& cpu) { r3(cpu) = slot::kTable; }

// The slot whose file describes the map object.
void grDatFiles_801C6330(Cpu& cpu) {
  // The first slot in table order wins, and 0 comes back for a negative index or when no slot has
  // the object.
  const i32 index = i32(r3(cpu));
  r3(cpu) = 0;
  if (index < 0) return;
  for (u32 i = 0; i < slot::kCount; ++i) {
    const u32 s = slot::kTable + slot::kSize * i;
    if (rt::read32(cpu, s + slot::archive) == 0) continue;
    const u32 r = rt::read32(cpu, s + slot::root);
    if (r == 0) continue;
    // The count has to be tested before the entry is read, as the array ends there; an entry whose
    // first word is 0 counts as absent, and the search goes on in the next slot.
    if (index < i32(rt::read32(cpu, r + root::map_object_count)) &&
        rt::read32(cpu, rt::read32(cpu, r + root::map_objects) + map_object_desc::kSize * u32(index)) != 0) {
      r3(cpu) = s;
      return;
    }
  }
}

// Unlike the loader by name, this one takes an image already in memory: it allocates the archive
// record itself, marks the slot as filled from a buffer, and leaves the stage state and the
// particle banks alone.
void grDatFiles_801C6478(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 image = r3(cpu), length = cpu.regs.gpr[4];
  const u32 archive = call_args<kBody, at::lbHeap_80015BD0>(cpu, 0, kArchiveRecordSize);
  call_args<kBody, at::lbArchive_InitializeDAT>(cpu, archive, image, length);
  const u32 s = first_free_slot(cpu);
  if (s == 0) {
    call_args<at::grDatFiles_801C6478, at::__assert, 0>(cpu, at::lbl_803E07D4, kNoSlotLine, at::lbl_804D4548);
    call_args<at::grDatFiles_801C6478, at::__assert, 1>(cpu, at::lbl_803E07D4, kNoSlotAgainLine, at::lbl_804D454C);
  }
  rt::write32(cpu, s + slot::archive, archive);
  // If the look-up gives 0, the slot keeps a root of 0, which both the flag pass and the slot
  // search by map object accept.
  rt::write32(cpu, s + slot::root, public_address(cpu, archive, at::lbl_803E0768));
  rt::write32(cpu, s + slot::from_buffer, 1);
  flag_pass(cpu, rt::read32(cpu, s + slot::root));
  r3(cpu) = s;
}

// Each row ties a guest address to its function and says whether the guest reads a result from r3.
// Rows must stay in ascending address order, or the assertion below stops the build.
constexpr game::Port kPorts[] = {
    {at::grDatFiles_801C5FC0, grDatFiles_801C5FC0, rt::return_kind::none},
    {at::grDatFiles_801C6038, grDatFiles_801C6038, rt::return_kind::none},
    {at::grDatFiles_801C6228, grDatFiles_801C6228, rt::return_kind::none},
    {at::grDatFiles_801C6288, grDatFiles_801C6288, rt::return_kind::none},
    {at::grDatFiles_801C62B4, grDatFiles_801C62B4, rt::return_kind::r3},
    {at::grDatFiles_GetArchive, grDatFiles_GetArchive, rt::return_kind::r3},
    {at::grDatFiles_801C6330, grDatFiles_801C6330, rt::return_kind::r3},
    {at::grDatFiles_801C6478, grDatFiles_801C6478, rt::return_kind::r3},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gr_grdatfiles
