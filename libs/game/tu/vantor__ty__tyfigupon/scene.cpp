// The pedestal scene's entry, frame and exit: the records allocated, the
// data file loaded, the cameras, lights, main model and pedestal made, and
// both displays set to their start values; each frame, the leave request
// acted on; at exit, the scene's objects forgotten and the audio stopped.
#include "game/records/toy.h"
#include "game/records/trophy_pedestal.h"
#include "game/records/tul_jobj.h"
#include "game/shared/call_blocks.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/tu/vantor__ty__tyfigupon/addresses.h"
#include "game/tu/vantor__ty__tyfigupon/joint_texts.h"
#include "game/tu/vantor__ty__tyfigupon/missing_count.h"
#include "game/tu/vantor__ty__tyfigupon/ports.h"

namespace korv::game::tu::u_vantor_ty_tyfigupon {

namespace tp = trophy_pedestal;

namespace {

// Drives the scene through three guest entry points that share their records by global pointers.
// tyFigupon_Scene_OnEnter runs in two halves around the camera set-up: load_scene allocates and
// clears the records and loads the data file, and build_scene then needs both for the lights,
// models, pedestal and displays. tyFigupon_Scene_OnFrame polls one byte and, when it is set, calls
// _tyFigupon_803181BC to clear the stored pointers before it calls gm_801A4B60.
constexpr u32 self = at::tyFigupon_Scene_OnEnter;
constexpr u32 kEnterFrame = 80, kFirstSaved = 27, kSavedAt = 60;
constexpr u32 kSymbolResult = 32;
constexpr u32 kConversion = 48, kTruncation = 40;  // frame slots of the float conversions
constexpr u32 kNoArchiveLine = 1575;
constexpr u32 kLightLink = 52, kPedestalLink = 61;
constexpr u32 kLevelDigits = 6, kChanceDigits = 9;
constexpr u32 kUnitSize = 10;  // of the saved counter

// The records the scene allocates, in the order it allocates and clears them.
struct SceneRecord {
  u32 global;
  u32 size;
};
// The position in this table is the K of allocate and clear, which also names the call site, so
// moving an entry changes the heap order and the site together.
constexpr SceneRecord kRecords[] = {
    {tp::_tyFigupon_804D6EF0, tp::objs::size},
    {tp::_tyFigupon_804D6EF4, tp::data::size},
    {tp::_tyFigupon_804D6EF8, tp::work::size},
    {at::Toy_sbss_804D6ED4, toy::light_record_size},
};

template <u32 K>
void allocate(Cpu& cpu) {
  rt::write32(cpu, kRecords[K].global, call_from<self, at::TUL_MemAlloc, K>(cpu, {kRecords[K].size}));
}
template <u32 K>
void clear(Cpu& cpu) {
  call_from<self, at::memzero, K>(cpu, {rt::read32(cpu, kRecords[K].global), kRecords[K].size});
}

// The guest's signed integer-to-single idiom through the game's bias.
f64 single_of(Cpu& cpu, i32 n) {
  // Flipping the sign bit stores n + 2^31 as an unsigned word: 5 becomes 0x80000005 and -1 becomes
  // 0x7FFFFFFF. The bias subtracted next has to contain the same 2^31 for n to come back.
  const f64 biased = magic_double(cpu, cpu.regs.gpr[1] + kConversion, u32(n) ^ 0x80000000u, WordOrder::high_first);
  return ppc::fsubs(biased, f64_at(cpu, at::tyFigupon_804DDEA8));
}

// Records, trophy tables, mode and data file; the camera set-up follows.
void load_scene(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  r.gpr[31] = at::tyFigupon_Strings;
  allocate<0>(cpu);
  allocate<1>(cpu);
  allocate<2>(cpu);
  allocate<3>(cpu);
  // Later code relies on zeroed fields: build_models frees model_gobj if it is nonzero, and
  // leave_scene acts on the pointers it finds set.
  clear<0>(cpu);
  clear<1>(cpu);
  clear<2>(cpu);
  clear<3>(cpu);
  r.gpr[30] = rt::read32(cpu, tp::_tyFigupon_804D6EF0);
  rt::write32(cpu, at::Toy_sbss_804D6EC8, 0);
  const u32 s = r.gpr[29] = rt::read32(cpu, tp::_tyFigupon_804D6EF4);
  call_from<self, at::Toy_8031263C>(cpu);
  call_from<self, at::Toy_80305918>(cpu, {3, 0, 1});
  rt::write8(cpu, at::Toy_804A284C, 1);
  const u32 file =
      call_from<self, at::lbLang_IsSavedLanguageJP>(cpu) != 0 ? at::tyFigupon_DataFileJP : at::tyFigupon_DataFile;
  // A variadic PowerPC call carries a condition bit telling whether floats are passed, so it is
  // cleared first. The zero argument ends the list of symbols, whose result goes to the frame
  // slot; the returned archive pointer is what later lookups use.
  clear_float_args_flag(cpu);
  rt::write32(cpu, s + tp::data::archive,
              call_from<self, at::lbArchive_LoadSymbols>(cpu, {file, r.gpr[1] + kSymbolResult, at::tyFigupon_Strings, 0}));
  rt::write16(cpu, s + tp::data::timer, 0);
}

void make_lights(Cpu& cpu, u32 s) {
  const u32 desc =
      call_from<self, at::TUL_ArchiveGetPublicAddress, 0>(cpu, {rt::read32(cpu, s + tp::data::archive), at::tyFigupon_LightsSymbol});
  // A data file without the lights symbol gives a scene without these lights, not an error.
  if (desc == 0) return;
  const u32 gobj = call_from<self, at::GObj_Create, 0>(cpu, {2, 3, 0});
  rt::write32(cpu, rt::read32(cpu, at::Toy_sbss_804D6ED4) + toy::lights::light_gobj, gobj);
  const u32 lights = call_from<self, at::Toy_LoadLObjList>(cpu, {desc, 0});
  call_from<self, at::TUL_GObjObject_80390A70, 0>(cpu, {gobj, rt::read8(cpu, at::TUL_GObj_LightKind), lights});
  call_from<self, at::GObj_SetupGXLink, 0>(cpu, {gobj, at::TUL_GObj_LObjCallback, kLightLink, 0});
}

void make_pedestal(Cpu& cpu, u32 s, u32 p) {
  const u32 desc = call_from<self, at::TUL_ArchiveGetPublicAddress, 1>(
      cpu, {rt::read32(cpu, s + tp::data::archive), at::tyFigupon_PedestalSymbol});
  rt::write32(cpu, p + tp::objs::pedestal_gobj, call_from<self, at::GObj_Create, 1>(cpu, {10, 10, 0}));
  const u32 joint = cpu.regs.gpr[27] = call_from<self, at::TUL_JObjLoadJoint>(cpu, {desc});
  call_from<self, at::TUL_GObjObject_80390A70, 1>(
      cpu, {rt::read32(cpu, p + tp::objs::pedestal_gobj), rt::read8(cpu, at::TUL_GObj_JObjKind), joint});
  call_from<self, at::_tyFigupon_80314AA8>(
      cpu, {joint, at::tyFigupon_PedestalJointAnim, at::tyFigupon_PedestalMatAnim, at::tyFigupon_PedestalShapeAnim});
  set_fpr(cpu.regs, 1, f32_at(cpu, at::tyFigupon_804DDEA0));
  call_from<self, at::TUL_JObjReqAnimAll>(cpu, {joint});
  call_from<self, at::TUL_JObjAnimAll>(cpu, {joint});
  jobj_add_single_marked<self, 0, 0>(cpu, kJointTexts, joint, tul_jobj::translate + 8,
                                     f32_at(cpu, at::tyFigupon_804DDF08), joint_line::add_translate_z);
  const u32 motion = call_from<self, at::TUL_MemAlloc, 4>(cpu, {tp::motion::size});
  // User data is attached only if the record was allocated, with Toy_RemoveUserData as its
  // destructor.
  if (motion != 0)
    call_from<self, at::GObj_InitUserData>(
        cpu, {rt::read32(cpu, p + tp::objs::pedestal_gobj), 0, at::Toy_RemoveUserData, motion});
  call_from<self, at::GObj_SetupGXLink, 1>(
      cpu, {rt::read32(cpu, p + tp::objs::pedestal_gobj), at::TUL_GObj_JObjCallback, kPedestalLink, 0});
  // The pedestal is linked for drawing but starts hidden, so the flag has to be cleared before it
  // shows.
  call_from<self, at::TUL_JObjSetFlagsAll>(cpu, {joint, tul_jobj::JObjFlagHidden});
}

// The chance of the start level in tenths of a percent, from the game's
// constants: the missing share plus five points per unit above the first.
i32 start_chance(Cpu& cpu, u32 s) {
  // Needs bonus_level and missing_count written first. show_chance does the same sum with
  // literals; with those, 100 missing, 200 owned and level 1 give 100 / 300 = 0.3333 and a result
  // of 333.
  const auto missing = [&cpu, s] { return i32(i16(rt::read16(cpu, s + tp::data::missing_count))); };
  i32 level = i32(i8(rt::read8(cpu, s + tp::data::bonus_level)));
  const u32 owned = call_from<self, at::_tyFigupon_80314B54, 1>(cpu);
  const f64 sum = single_of(cpu, i32(u32(missing()) + owned));
  // Levels 0 and 1 both end with no bonus; level 3 would add 10 points.
  if (level != 0) level -= 1;
  f64 chance;
  // Zero missing is split off before the division, so a sum of zero is never the divisor here.
  if (missing() == 0) {
    chance = f32_at(cpu, at::tyFigupon_804DDEA0);
  } else {
    const f64 share = ppc::fdivs(single_of(cpu, missing()), sum);
    chance = ppc::fadds(share, ppc::fdivs(single_of(cpu, 5 * level), f32_at(cpu, at::tyFigupon_804DDED0)));
  }
  // With no trophy owned the share alone is 1. Such a chance takes a fixed value instead of the
  // product, which keeps the result within the display's three digits.
  const f64 shown = fcmp_greater_or_equal(cpu.regs, chance, f32_at(cpu, at::tyFigupon_804DDEB0))
                        ? f32_at(cpu, at::tyFigupon_804DDED4)
                        : ppc::fmuls(chance, f32_at(cpu, at::tyFigupon_804DDED8));
  const u32 slot = cpu.regs.gpr[1] + kTruncation;
  store_f64(cpu, slot, ppc::fctiwz(shown));
  // fctiwz leaves the truncated integer in the low word of the double, at offset 4 in big-endian
  // guest memory.
  return i32(rt::read32(cpu, slot + 4));
}

void show_start_values(Cpu& cpu, u32 s) {
  const u32 counter = call_from<self, at::gm_801623D8>(cpu);
  // The level starts at 1 only if the saved counter covers one unit: 9 gives 0, while 10 or more
  // gives 1.
  rt::write8(cpu, s + tp::data::bonus_level, counter / kUnitSize != 0 ? 1 : 0);
  call_from<self, at::_tyFigupon_803153EC, 0>(
      cpu, {u32(i32(i8(rt::read8(cpu, s + tp::data::bonus_level)))), kLevelDigits, 2, 0, 0});
  // Stored before start_chance runs, which reads it back; only the low 16 bits are kept, and they
  // are read as signed.
  rt::write16(cpu, s + tp::data::missing_count, u16(missing_trophies<self, 0, rt::kSoleSite>(cpu)));
  call_from<self, at::_tyFigupon_803153EC, 1>(cpu, {u32(start_chance(cpu, s)), kChanceDigits, 3, 2, 0});
}

// Everything after the camera set-up.
void build_scene(Cpu& cpu) {
  const u32 s = rt::read32(cpu, tp::_tyFigupon_804D6EF4);
  const u32 p = rt::read32(cpu, tp::_tyFigupon_804D6EF0);
  if (rt::read32(cpu, s + tp::data::archive) == 0) {
    clear_float_args_flag(cpu);
    call_from<self, at::OSReport>(cpu, {at::tyFigupon_NoArchiveReport});
    clear_float_args_flag(cpu);
    call_from<self, at::OSVozaz>(cpu, {at::tyFigupon_SourceFile, kNoArchiveLine, at::tyFigupon_EmptyMessage});
  }
  make_lights(cpu, s);
  call_from<self, at::memzero, 4>(cpu, {rt::read32(cpu, at::Toy_sbss_804D6ED4), toy::light_record_size});
  call_from<self, at::Toy_80306D70>(cpu, {0});
  // The digit trees are made here, so show_start_values must come later: its displays use joint
  // entries from 6 and from 9, where those trees hang.
  call_from<self, at::_tyFigupon_8031753C>(cpu);
  make_pedestal(cpu, s, p);
  show_start_values(cpu, s);
  call_from<self, at::TUL_PadRenewStatus>(cpu);
}

template <class F>
void clear_if_set(Cpu& cpu, u32 addr, F&& before) {
  // A null field skips both the callback and the write. Otherwise the callback gets the old value
  // while the field is still set.
  if (rt::read32(cpu, addr) == 0) return;
  before(rt::read32(cpu, addr));
  rt::write32(cpu, addr, 0);
}
void clear_if_set(Cpu& cpu, u32 addr) {
  clear_if_set(cpu, addr, [](u32) {});
}

// Fields without a callback are only zeroed; the camera GObj also loses its procs, and the
// pedestal GObj is freed. The audio call's result is passed on and ends in r3.
u32 leave_scene(Cpu& cpu) {
  constexpr u32 exit = at::_tyFigupon_803181BC;
  const u32 s = rt::read32(cpu, tp::_tyFigupon_804D6EF4);
  const u32 p = rt::read32(cpu, tp::_tyFigupon_804D6EF0);
  const u32 v = rt::read32(cpu, at::Toy_sbss_804D6ED4);
  clear_if_set(cpu, s + tp::data::archive);
  clear_if_set(cpu, at::Toy_sbss_804D6EC8);
  clear_if_set(cpu, v + toy::lights::archive);
  clear_if_set(cpu, s + tp::data::model_gobj);
  clear_if_set(cpu, s + tp::data::gobj_2);
  clear_if_set(cpu, s + tp::data::gobj_3);
  clear_if_set(cpu, v + toy::lights::light_gobj);
  clear_if_set(cpu, v + toy::lights::light_set_gobj);
  clear_if_set(cpu, p + tp::objs::camera_gobj,
               [&cpu](u32 g) { call_from<exit, at::TUL_GObjProc_RemoveAllProcs>(cpu, {g}); });
  clear_if_set(cpu, p + tp::objs::pedestal_camera_gobj);
  clear_if_set(cpu, p + tp::objs::pedestal_gobj, [&cpu](u32 g) { call_from<exit, at::TUL_GObjFree>(cpu, {g}); });
  return call_from<exit, at::lbAudioAx_800236DC>(cpu);
}

}  // namespace

void tyFigupon_Scene_OnEnter(Cpu& cpu) {
  // Kept outside the loop because one block opens the frame and another closes it.
  SavedFrame frame{};
  u32 pc = self;
  for (;;) {
    if (pc == self) {
      frame = enter_saved_frame(cpu, kEnterFrame, kFirstSaved, kSavedAt);
      load_scene(cpu);
      // call_then gives the guest address to go on at. The next branch expects the one right after
      // the camera call; any other address goes to no_block.
      pc = call_blocks::call_then<self, at::_tyFigupon_80317A60>(cpu, {});
    } else if (pc == call_blocks::after<self, at::_tyFigupon_80317A60>(cpu)) {
      build_scene(cpu);
      leave_saved_frame(cpu, frame);
      return;
    } else {
      no_block("tyFigupon_Scene_OnEnter", pc);
    }
  }
}

void _tyFigupon_803181BC(Cpu& cpu) {
  const SavedFrame frame = enter_saved_frame(cpu, 24, 32, 0);
  cpu.regs.gpr[3] = leave_scene(cpu);
  leave_saved_frame(cpu, frame);
}

void tyFigupon_Scene_OnFrame(Cpu& cpu) {
  constexpr u32 on_frame = at::tyFigupon_Scene_OnFrame;
  const SavedFrame frame = enter_saved_frame(cpu, 8, 32, 0);
  if (rt::read8(cpu, at::Toy_804A2850) != 0) {
    call_from<on_frame, at::_tyFigupon_803181BC>(cpu);
    call_from<on_frame, at::gm_801A4B60>(cpu);
  }
  leave_saved_frame(cpu, frame);
}

}  // namespace korv::game::tu::u_vantor_ty_tyfigupon
