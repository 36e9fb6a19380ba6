// Fighter kind data: the per-kind tables and reference counts, loading a
// kind's data, costume and animation files, giving fighters their animation
// buffers and bringing one motion's archive into them.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/fighter_kind_data.h"
#include "game/records/gobj.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/word_copy.h"

namespace korv::game::tu::u_vantor_ft_ftdata {
namespace {

namespace at {
// The unit's own addresses serve twice: as the Self argument that identifies a call site's caller,
// and as the keys of kPorts.
constexpr u32 ft_8008521C = 0x8008521C;
constexpr u32 ft_800852B0 = 0x800852B0;
constexpr u32 ft_8008549C = 0x8008549C;
constexpr u32 ftData_80085560 = 0x80085560;
constexpr u32 ftData_800855C8 = 0x800855C8;
constexpr u32 ftData_8008572C = 0x8008572C;
constexpr u32 ftData_8008578C = 0x8008578C;
constexpr u32 ftData_800857E0 = 0x800857E0;
constexpr u32 ftData_80085820 = 0x80085820;
constexpr u32 ftData_800858E4 = 0x800858E4;
constexpr u32 ftData_800859A8 = 0x800859A8;
constexpr u32 ftData_80085A14 = 0x80085A14;
constexpr u32 ftData_80085B10 = 0x80085B10;
constexpr u32 ftData_80085B98 = 0x80085B98;
constexpr u32 ftData_80085CD8 = 0x80085CD8;
constexpr u32 ftData_80085E50 = 0x80085E50;
constexpr u32 ftData_80085FD4 = 0x80085FD4;
constexpr u32 ftData_80086060 = 0x80086060;
constexpr u32 memcpy = 0x800031F4;
constexpr u32 lbArq_80014BD0 = 0x80014BD0;
constexpr u32 lbFile_800168A0 = 0x800168A0;
constexpr u32 lbArchive_80017040 = 0x80017040;
constexpr u32 lbArchiveRelocate = 0x80017340;
constexpr u32 lbDvd_800178E8 = 0x800178E8;
constexpr u32 Player_GetPlayerSlotType = 0x8003241C;
constexpr u32 Player_GetEntityAtIndex = 0x8003418C;
constexpr u32 efAsync_LoadAsync = 0x8006729C;
constexpr u32 ftPv_SpecialN_800EEC34 = 0x800EEC34;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 TUL_ObjAlloc = 0x8037ABC8;
constexpr u32 TUL_ArchiveParse = 0x803801E4;
constexpr u32 TUL_ArchiveGetPublicAddress = 0x80380358;
constexpr u32 __assert = 0x80388220;
// Both animation buffers of a fighter come from this allocator, so its block size limits the
// archives that fit into them.
constexpr u32 fighter_x59C_alloc_data = 0x804590AC;
constexpr u32 TUL_GObjPLinkHead = 0x804D782C;
}  // namespace at

namespace f = fighter;
namespace kd = fighter_kind_data;
namespace kt = fighter_kind_tables;
namespace me = motion_anim_entry;
namespace ce = costume_entry;
namespace cn = costume_file_names;

// The unit's texts (guest data).
namespace texts {
// These are guest addresses rather than host strings, because the guest report and assertion
// functions read their text from guest memory.
constexpr u32 kRefCountBelowZero = 0x803C2720;
constexpr u32 kFile = 0x803C2744;
constexpr u32 kArchiveTooLarge = 0x803C278C;
constexpr u32 kDemoRangeTooLarge = 0x803C27A8;
constexpr u32 kRelocateFailed = 0x803C27C0;
constexpr u32 kParseFailed = 0x803C27E0;
constexpr u32 kCondition = 0x804D3AB8;
constexpr u32 kFileCondition = 0x804D3ABC;
constexpr u32 kJointHeaderFile = 0x804D3AA8;
constexpr u32 kNullJoint = 0x804D3AB0;
constexpr u32 kNullVector = 0x803C0FC8;
}  // namespace texts

// A costume list record is 8 bytes: the pointer to the costume entries in its first word, the
// count in this byte.
constexpr u32 kCostumeCountByte = 4;
constexpr u8 kAllCostumes = 255;
// A fighter of kind 11 can borrow motion entries from kind 10 and share archives with the first
// entity of its player slot; see ftData_80085FD4 and ftData_80086060.
constexpr u32 kPartnerKind = 11;
constexpr u32 kPartnerSourceKind = 10;
constexpr u32 kPartnerlessSlotType = 2;
// A byte offset into a table of 4-byte list heads, so 0x20 selects list 8.
constexpr u32 kFighterLink = 0x20;
// Both limits are inclusive, since the checks use greater than: a match archive of exactly 0x8000
// bytes is accepted and 0x8001 is reported.
constexpr u32 kMatchArchiveMax = 0x8000;
constexpr u32 kDemoArchiveMax = 0xB000;
constexpr u32 kFailed = 0xFFFFFFFF;
constexpr u32 kCopyingKind = 4;

u32 costume_count(Cpu& cpu, u32 kind) {
  return rt::read8(cpu, kt::CostumeListsForeachCharacter + 8 * kind + kCostumeCountByte);
}

// The costume asked for: 255 (all) as it is, one below the count as it is,
// any other as costume 0.
u32 chosen_costume(u32 request, u32 count) {
  // Only the low byte counts, so 0x103 asks for costume 3. With a count of 4, costume 3 stays and
  // 4 becomes 0.
  const u32 c = request & 0xFF;
  if (c == kAllCostumes) return kAllCostumes;
  return c < count ? c : 0;
}

// A report of one integer and the assertion after it (which stops the run);
// K counts the report sites of the caller in guest order.
template <u32 Self, u32 K>
void report_and_assert(Cpu& cpu, u32 format, u32 value, u32 line) {
  // OSReport takes variable arguments, and under the PowerPC calling convention a condition bit
  // tells such a function whether float registers hold arguments. It is cleared because only
  // integers are passed.
  clear_float_args_flag(cpu);
  call_from<Self, at::OSReport, K>(cpu, {format, value});
  call_from<Self, at::__assert, K>(cpu, {texts::kFile, line, texts::kCondition});
}

// Sets the fighter's self_vel to the gap between the vector at 0x38 in its root joint and cur_pos,
// so adding self_vel to cur_pos leads to the joint's place.
void ft_8008521C(Cpu& cpu) {
  constexpr u32 self = at::ft_8008521C;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 joint = gobj_object(cpu, gobj);
  const u32 local = cpu.regs.gpr[1] + 0x14;
  if (joint == 0) call_from<self, at::__assert, 0>(cpu, {texts::kJointHeaderFile, 979, texts::kNullJoint});
  if (local == 0) call_from<self, at::__assert, 1>(cpu, {texts::kJointHeaderFile, 980, texts::kNullVector});
  // The three words are copied to the guest stack first and the subtraction reads the copy. A
  // joint value of 12 against a position of 10 gives 2.
  copy_words(cpu, local, joint + 0x38, 12);
  for (const u32 i : {0u, 4u, 8u})
    store_f32(cpu, fp + f::self_vel + i, ppc::fsubs(f32_at(cpu, local + i), f32_at(cpu, fp + f::cur_pos + i)));
}

// Puts the tables back to the not-loaded state without freeing anything. The loaders below treat a
// zero in gFtDataList, joint_root or ftData_Table_Unk0 as permission to load, so afterwards each
// kind can be loaded anew. The costume counts and the pointers to the costume entries are kept.
void ft_800852B0(Cpu& cpu) {
  for (u32 k = 0; k < kd::kKinds; ++k) {
    rt::write32(cpu, kt::gFtDataList + 4 * k, 0);
    const u32 list = kt::CostumeListsForeachCharacter + 8 * k;
    for (u32 i = 0; i32(i) < i32(costume_count(cpu, k)); ++i) {
      rt::write32(cpu, word(cpu, list) + ce::kSize * i + ce::joint_root, 0);
      rt::write32(cpu, word(cpu, list) + ce::kSize * i + ce::x08, 0);
    }
    // Only the first word of each pair is cleared. The second holds the number of motions, which
    // is still needed when fighters take their buffers.
    rt::write32(cpu, kt::ftData_Table_Unk0 + 8 * k, 0);
    rt::write32(cpu, kt::ftData_UnkIntPairs + 8 * k, 0);
  }
  for (u32 r = 0; r < kt::kSharedRecords; ++r) {
    const u32 rec = kt::ft_8045993C + kt::kSharedRecordSize * r;
    rt::write32(cpu, rec, 0);
    // The two steps clear the top three bits and keep the lower five: 0xFF becomes 0x7F and then
    // 0x1F.
    rt::write8(cpu, rec + kt::kSharedRecordFlags, u8(rt::read8(cpu, rec + kt::kSharedRecordFlags) & ~0x80u));
    rt::write8(cpu, rec + kt::kSharedRecordFlags, u8(rt::read8(cpu, rec + kt::kSharedRecordFlags) & ~0x60u));
  }
}

void ft_8008549C(Cpu& cpu) {
  for (u32 k = 0; k < kd::kKinds; ++k) rt::write32(cpu, kt::ft_8045996C + 4 * k, 0);
}

// Adds a signed change to the kind's reference count. The new count is stored before it is tested,
// so a change of -1 on a count of 0 leaves 0xFFFFFFFF in memory, which reads as -1 and is
// reported.
void ftData_80085560(Cpu& cpu) {
  constexpr u32 self = at::ftData_80085560;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 count = kt::ft_8045996C + 4 * cpu.regs.gpr[3];
  rt::write32(cpu, count, word(cpu, count) + cpu.regs.gpr[4]);
  if (i32(word(cpu, count)) < 0) {
    clear_float_args_flag(cpu);
    call_from<self, at::OSReport>(cpu, {texts::kRefCountBelowZero});
    call_from<self, at::__assert>(cpu, {texts::kFile, 1944, texts::kCondition});
  }
}

// Requests a kind's files ahead of use: its data file, the chosen costume files, the effects and
// the animation file. It leaves the loaded-state tables alone, so ftData_8008572C, load_costume
// and ftData_80085A14 still have to run.
void ftData_800855C8(Cpu& cpu) {
  constexpr u32 self = at::ftData_800855C8;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 kind = cpu.regs.gpr[3];
  const u32 request = cpu.regs.gpr[4];
  const u32 c = (request & 0xFF) == kAllCostumes ? kAllCostumes : chosen_costume(request, costume_count(cpu, kind));
  if (word(cpu, kt::ftData_803C1F40 + 8 * kind) != 0)
    call_from<self, at::lbDvd_800178E8, 0>(cpu, {2, word(cpu, kt::ftData_803C1F40 + 8 * kind), 4, 4, 0, 1, 4, 2});
  // The costumes form a half-open range: costume 2 gives 2 to 3 and one pass, while a request for
  // all with a count of 4 gives 0 to 4.
  u32 first = c;
  u32 end = c + 1;
  if (c == kAllCostumes) {
    first = 0;
    end = costume_count(cpu, kind);
  }
  for (u32 i = first; i32(i) < i32(end); ++i) {
    // A costume slot may have no file name; it is skipped and the loop goes on to the next.
    const u32 name = word(cpu, word(cpu, kt::ftData_803C2360 + 4 * kind) + cn::kSize * i + cn::file_name);
    if (name != 0)
      call_from<self, at::lbDvd_800178E8, 1>(
          cpu, {2, word(cpu, word(cpu, kt::ftData_803C2360 + 4 * kind) + cn::kSize * i), 4, 4, 0, 1, 3, 1});
  }
  call_from<self, at::efAsync_LoadAsync>(cpu, {rt::read8(cpu, kt::ftData_UnkBytePerCharacter + kind)});
  if (word(cpu, kt::ftData_803C23E4 + 4 * kind) != 0)
    call_from<self, at::lbDvd_800178E8, 2>(cpu, {1, word(cpu, kt::ftData_803C23E4 + 4 * kind), 5, 5, 0, 0, 1, 8});
}

void ftData_8008572C(Cpu& cpu) {
  constexpr u32 self = at::ftData_8008572C;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 kind = cpu.regs.gpr[3];
  // A filled slot means the data is already loaded, so repeated calls cost nothing. Otherwise the
  // archive call receives the address of the slot to fill and the symbol to look up, and the
  // trailing 0 closes the list.
  if (word(cpu, kt::gFtDataList + 4 * kind) != 0) return;
  const u32 name = word(cpu, kt::ftData_803C1F40 + 8 * kind);
  const u32 symbol = word(cpu, kt::ftData_803C1F40 + 8 * kind + 4);
  clear_float_args_flag(cpu);
  call_from<self, at::lbArchive_80017040>(cpu, {0, name, kt::gFtDataList + 4 * kind, symbol, 0});
}

void ftData_8008578C(Cpu& cpu) {
  constexpr u32 self = at::ftData_8008578C;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // The costume is checked against the count of kind 4, not against a kind taken from the caller.
  // A request of 255 passes through as all costumes.
  const u32 c = chosen_costume(cpu.regs.gpr[4], costume_count(cpu, kCopyingKind));
  call_from<self, at::ftPv_SpecialN_800EEC34>(cpu, {cpu.regs.gpr[3], c, costume_count(cpu, kCopyingKind)});
}

void ftData_800857E0(Cpu& cpu) {
  constexpr u32 self = at::ftData_800857E0;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 entry = kt::ftData_UnkMotionStates5 + 4 * cpu.regs.gpr[3];
  // A kind with an empty entry simply has nothing to run.
  if (word(cpu, entry) != 0) call_pointer_from<self>(cpu, word(cpu, entry));
}

// The two costume loads share their code; each keeps its own call site.
template <u32 Self>
void load_costume(Cpu& cpu) {
  // The costume index is used as given, without the fallback of chosen_costume, so the caller must
  // pass one below the kind's count. A nonzero joint_root marks the costume as loaded and ends the
  // call.
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 kind = cpu.regs.gpr[3];
  const u32 costume = cpu.regs.gpr[4];
  const u32 e = word(cpu, kt::CostumeListsForeachCharacter + 8 * kind) + ce::kSize * costume;
  if (word(cpu, e + ce::joint_root) != 0) return;
  // Looks up the name record afresh at each use, so every read goes to guest memory as it stands
  // then.
  const auto names = [&] { return word(cpu, kt::ftData_803C2360 + 4 * kind) + cn::kSize * costume; };
  clear_float_args_flag(cpu);
  // A costume with a material animation symbol has two addresses filled by one archive call; a
  // costume without one has only the joint filled and takes the path below.
  if (word(cpu, names() + cn::mat_anim_symbol) != 0) {
    const u32 n = word(cpu, names() + cn::file_name);
    const u32 j = word(cpu, names() + cn::joint_symbol);
    const u32 m = word(cpu, names() + cn::mat_anim_symbol);
    call_from<Self, at::lbArchive_80017040, 0>(
        cpu, {e + ce::archive, n, e + ce::joint_root, j, e + ce::mat_anim_joint, m, 0});
    return;
  }
  const u32 n = word(cpu, names() + cn::file_name);
  const u32 j = word(cpu, names() + cn::joint_symbol);
  const u32 m = word(cpu, names() + cn::mat_anim_symbol);
  call_from<Self, at::lbArchive_80017040, 1>(cpu, {e + ce::archive, n, e + ce::joint_root, j, 0, m});
  // The archive call was not given this slot, so it is cleared by hand; otherwise whatever it held
  // before would pass for this costume's material animation. The entry address is worked out again
  // from the table after the call.
  rt::write32(cpu, word(cpu, kt::CostumeListsForeachCharacter + 8 * kind) + ce::kSize * costume + ce::mat_anim_joint,
              0);
}

void ftData_80085820(Cpu& cpu) { load_costume<at::ftData_80085820>(cpu); }
void ftData_800858E4(Cpu& cpu) { load_costume<at::ftData_800858E4>(cpu); }

// Releases a fighter's claim on a shared record, but only when no other fighter in the list uses
// the same one. The index is a signed byte, and -1 means the fighter has none.
void ftData_800859A8(Cpu& cpu) {
  const u32 fp = cpu.regs.gpr[3];
  const i32 b = i8(rt::read8(cpu, fp + f::spawn_x5));
  if (b == -1) return;
  for (u32 g = word(cpu, word(cpu, at::TUL_GObjPLinkHead) + kFighterLink); g != 0;
       g = word(cpu, g + tul_gobj::p_next)) {
    const u32 other = gobj_user_data(cpu, g);
    // The fighter itself may still be in the list, so it is left out of the comparison. One other
    // user is enough to keep the flag set.
    if (other != fp && i8(rt::read8(cpu, other + f::spawn_x5)) == b) return;
  }
  const u32 flags = kt::ft_8045993C + kt::kSharedRecordSize * u32(b) + kt::kSharedRecordFlags;
  rt::write8(cpu, flags, u8(rt::read8(cpu, flags) & ~0x80u));
}

// Brings in the kind's animation file once and turns each motion's offset in that file into a
// source address. The kind's data must already be in gFtDataList, because the motion entries are
// reached through it.
void ftData_80085A14(Cpu& cpu) {
  constexpr u32 self = at::ftData_80085A14;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 kind = cpu.regs.gpr[3];
  // Two words in this frame through which the file call hands back where the file was put and its
  // size.
  const u32 file = cpu.regs.gpr[1] + 0x18;
  const u32 size = cpu.regs.gpr[1] + 0x10;
  const u32 data = word(cpu, kt::gFtDataList + 4 * kind);
  const u32 loaded = kt::ftData_Table_Unk0 + 8 * kind;
  if (word(cpu, loaded) != 0) return;
  call_from<self, at::lbFile_800168A0>(cpu, {1, word(cpu, kt::ftData_803C23E4 + 4 * kind), file, size});
  const u32 base = word(cpu, file);
  if (base == 0) call_from<self, at::__assert, 0>(cpu, {texts::kFile, 2420, texts::kFileCondition});
  for (u32 i = 0; i < word(cpu, loaded + 4); ++i) {
    const u32 bytes = word(cpu, word(cpu, data + kd::motion_anims) + me::kSize * i + me::archive_size);
    // A motion with size 0 has no archive, and its source field is left as it was.
    if (bytes == 0) continue;
    if (bytes > kMatchArchiveMax) report_and_assert<self, 1>(cpu, texts::kArchiveTooLarge, bytes, 2479);
    const u32 entries = word(cpu, data + kd::motion_anims);
    // The source is the file's base plus the entry's offset: base 0x80C00000 and offset 0x4000
    // give 0x80C04000. The offset field itself is not changed.
    rt::write32(cpu, entries + me::kSize * i + me::source,
                word(cpu, word(cpu, data + kd::motion_anims) + me::kSize * i + me::archive_offset) + base);
  }
  // Stored last, so the kind counts as loaded only once all its entries have their source.
  rt::write32(cpu, loaded, base);
}

template <u32 Self>
void take_buffers(Cpu& cpu, u32 fp) {
  // The two buffers let a primary and a secondary motion be held at once. A source of 0 records
  // that a buffer holds no archive yet, so the first motion with a nonzero source is fetched.
  rt::write32(cpu, fp + f::x59C_buffer, call_from<Self, at::TUL_ObjAlloc, 0>(cpu, {at::fighter_x59C_alloc_data}));
  rt::write32(cpu, fp + f::x5A0_buffer, call_from<Self, at::TUL_ObjAlloc, 1>(cpu, {at::fighter_x59C_alloc_data}));
  rt::write32(cpu, fp + f::x59C_source, 0);
  rt::write32(cpu, fp + f::x5A0_source, 0);
}

void ftData_80085B10(Cpu& cpu) {
  constexpr u32 self = at::ftData_80085B10;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = cpu.regs.gpr[3];
  const u32 kind = word(cpu, fp + f::kind);
  take_buffers<self>(cpu, fp);
  // This count is the bound that ftData_80085CD8 and ftData_80085E50 test a motion index against.
  rt::write32(cpu, fp + f::motion_count, word(cpu, kt::ftData_Table_Unk0 + 8 * kind + 4));
  call_from<self, at::ftData_80085A14>(cpu, {kind});
}

// The demo counterpart of ftData_80085B10: the base comes from an archive that was handed over
// beforehand, and only motions first to last are made ready.
void ftData_80085B98(Cpu& cpu) {
  constexpr u32 self = at::ftData_80085B98;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 fp = cpu.regs.gpr[3];
  const i32 first = i32(cpu.regs.gpr[4]);
  const i32 last = i32(cpu.regs.gpr[5]);
  const auto pending = [&] { return kt::ftData_UnkIntPairs + 8 * word(cpu, fp + f::kind); };
  const u32 demo = word(cpu, pending());
  take_buffers<self>(cpu, fp);
  rt::write32(cpu, fp + f::motion_count, word(cpu, pending() + 4));
  // The comparison is unsigned, so a negative last is caught as well. With 14 motions, 13 passes
  // and 14 is reported.
  if (u32(last) >= word(cpu, fp + f::motion_count))
    report_and_assert<self, 0>(cpu, texts::kDemoRangeTooLarge, u32(last), 2514);
  // With no base waiting, the entries keep the sources they have; the buffers and the motion count
  // have been set all the same.
  if (demo == 0) return;
  const auto entry = [&](i32 i) {
    return word(cpu, word(cpu, fp + f::kind_data) + kd::demo_motion_anims) + me::kSize * u32(i);
  };
  // The range includes last, so 0 to 9 prepares ten motions.
  for (i32 i = first; i <= last; ++i) {
    const u32 s1 = word(cpu, entry(i) + me::archive_size);
    if (word(cpu, entry(i) + me::archive_size) == 0) continue;
    if (s1 > kDemoArchiveMax) report_and_assert<self, 1>(cpu, texts::kArchiveTooLarge, s1, 2524);
    rt::write32(cpu, entry(i) + me::source, word(cpu, entry(i) + me::archive_offset) + demo);
  }
  // The base is used up here. The zero lets ftDemo_SetArchiveData accept another archive for this
  // kind.
  rt::write32(cpu, pending(), 0);
}

// The archive at `source` into `buffer`: copied from main memory, or fetched
// from auxiliary memory in whole 32-byte lines.
template <u32 Self, u32 K>
void fetch_archive(Cpu& cpu, u32 buffer, u32 source, u32 entry) {
  // The main memory copy takes the exact size, while the other transfer rounds up: 100 bytes
  // become 128 and 96 stay 96. The buffer needs room for the rounded size.
  if (source >= me::kMainMemory)
    call_from<Self, at::memcpy, K>(cpu, {buffer, source, word(cpu, entry + me::archive_size)});
  else
    call_from<Self, at::lbArq_80014BD0>(cpu, {source, buffer, (word(cpu, entry + me::archive_size) + 31) & ~31u, 0});
}

// Makes motion i ready in the primary buffer of fighter d, taking the motion entry from fighter s,
// which may be another fighter. The outcome is left in anim_ready and nothing is returned.
void ftData_80085CD8(Cpu& cpu) {
  constexpr u32 self = at::ftData_80085CD8;
  rt::Frame frame = rt::frame_enter(cpu, 112);
  const u32 d = cpu.regs.gpr[3];
  const u32 s = cpu.regs.gpr[4];
  const u32 i = cpu.regs.gpr[5];
  const u32 archive = cpu.regs.gpr[1] + 0x14;
  // An index past the end changes nothing, so the motion that was ready before stays ready.
  if (i >= word(cpu, s + f::motion_count)) return;
  const u32 e = call_from<self, at::ftData_80085FD4>(cpu, {s, i});
  // The buffer already holds this archive, so anim_ready is still right and the copy and parse are
  // spared.
  if (word(cpu, e + me::source) == word(cpu, d + f::x59C_source)) return;
  if (word(cpu, e + me::source) == 0) {
    rt::write32(cpu, d + f::anim_ready, 0);
  } else {
    const u32 p = call_from<self, at::ftData_80086060>(cpu, {d});
    // The partner already has this archive in its buffer, so it is copied from there instead of
    // being fetched again.
    if (p != 0 && word(cpu, p + f::x59C_source) == word(cpu, e + me::source)) {
      call_from<self, at::memcpy, 0>(
          cpu, {word(cpu, d + f::x59C_buffer), word(cpu, p + f::x59C_buffer), word(cpu, e + me::archive_size)});
      // The copied archive was set up for the partner's buffer, so it is relocated by the distance
      // between the two: from 0x1000 to 0x5000 that is 0x4000. If the target lies lower, the
      // unsigned difference wraps, and adding it still lands on the right address.
      const u32 r = call_from<self, at::lbArchiveRelocate>(
          cpu, {archive, word(cpu, d + f::x59C_buffer), word(cpu, e + me::archive_size),
                word(cpu, d + f::x59C_buffer) - word(cpu, p + f::x59C_buffer)});
      if (r == kFailed) report_and_assert<self, 0>(cpu, texts::kRelocateFailed, i, 2554);
    } else {
      fetch_archive<self, 1>(cpu, word(cpu, d + f::x59C_buffer), word(cpu, e + me::source), e);
      const u32 r = call_from<self, at::TUL_ArchiveParse>(
          cpu, {archive, word(cpu, d + f::x59C_buffer), word(cpu, e + me::archive_size)});
      if (r == kFailed) report_and_assert<self, 1>(cpu, texts::kParseFailed, i, 2575);
    }
    // The archive record lives in this frame, so the animation has to be looked up by name before
    // returning; only the address found is kept.
    rt::write32(cpu, d + f::anim_ready,
                call_from<self, at::TUL_ArchiveGetPublicAddress>(cpu, {archive, word(cpu, e + me::anim_name)}));
  }
  // Recorded after the buffer is filled, since the early return above relies on it. A motion
  // without an archive records 0 here.
  rt::write32(cpu, d + f::x59C_source, word(cpu, e + me::source));
}

// Makes a motion available as the secondary animation and returns its address in r3, or 0 for an
// index out of range or a motion without an archive. An index out of range leaves the stored state
// alone.
void ftData_80085E50(Cpu& cpu) {
  constexpr u32 self = at::ftData_80085E50;
  rt::Frame frame = rt::frame_enter(cpu, 112);
  const u32 fp = cpu.regs.gpr[3];
  const u32 i = cpu.regs.gpr[4];
  const u32 archive = cpu.regs.gpr[1] + 0x10;
  if (i >= word(cpu, fp + f::motion_count)) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 e = call_from<self, at::ftData_80085FD4>(cpu, {fp, i});
  const u32 l = word(cpu, e + me::source);
  // When the source matches, the whole block is skipped and the address found earlier is returned
  // again.
  if (l != word(cpu, fp + f::x5A0_source)) {
    if (l == 0) {
      rt::write32(cpu, fp + f::anim_secondary, 0);
    } else {
      const u32 p = call_from<self, at::ftData_80086060>(cpu, {fp});
      // The partner's archive goes into the primary buffer, as the guest does.
      if (p != 0 && word(cpu, e + me::source) == word(cpu, p + f::x59C_source)) {
        call_from<self, at::memcpy, 0>(
            cpu, {word(cpu, fp + f::x59C_buffer), word(cpu, p + f::x59C_buffer), word(cpu, e + me::archive_size)});
        const u32 r = call_from<self, at::lbArchiveRelocate>(
            cpu, {archive, word(cpu, fp + f::x59C_buffer), word(cpu, e + me::archive_size),
                  word(cpu, fp + f::x59C_buffer) - word(cpu, p + f::x59C_buffer)});
        if (r == kFailed) report_and_assert<self, 0>(cpu, texts::kRelocateFailed, i, 2608);
      } else {
        // On this path the archive goes into the second buffer, so the primary motion stays usable
        // beside it.
        fetch_archive<self, 1>(cpu, word(cpu, fp + f::x5A0_buffer), word(cpu, e + me::source), e);
        const u32 r = call_from<self, at::TUL_ArchiveParse>(
            cpu, {archive, word(cpu, fp + f::x5A0_buffer), word(cpu, e + me::archive_size)});
        if (r == kFailed) report_and_assert<self, 1>(cpu, texts::kParseFailed, i, 2629);
      }
      rt::write32(cpu, fp + f::anim_secondary,
                  call_from<self, at::TUL_ArchiveGetPublicAddress>(cpu, {archive, word(cpu, e + me::anim_name)}));
    }
    rt::write32(cpu, fp + f::x5A0_source, word(cpu, e + me::source));
  }
  cpu.regs.gpr[3] = word(cpu, fp + f::anim_secondary);
}

// Returns the address of motion entry i. For kind 11 with a slot type other than 2 and no source
// of its own, entry i of kind 10 is used instead. The index is not checked here; both callers
// above compare it with motion_count first.
void ftData_80085FD4(Cpu& cpu) {
  constexpr u32 self = at::ftData_80085FD4;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = cpu.regs.gpr[3];
  const u32 i = cpu.regs.gpr[4];
  if (word(cpu, fp + f::kind) == kPartnerKind &&
      call_from<self, at::Player_GetPlayerSlotType>(cpu, {rt::read8(cpu, fp + f::player_slot)}) !=
          kPartnerlessSlotType &&
      word(cpu, word(cpu, fp + f::kind_data_0c) + me::kSize * i + me::source) == 0) {
    // This relies on the data of kind 10 being loaded, as its motion table is reached through
    // gFtDataList.
    const u32 partner_kind = word(cpu, kt::gFtDataList + 4 * kPartnerSourceKind);
    cpu.regs.gpr[3] = word(cpu, partner_kind + kd::motion_anims) + me::kSize * i;
    return;
  }
  cpu.regs.gpr[3] = word(cpu, fp + f::kind_data_0c) + me::kSize * i;
}

// Returns the fighter record of entity 0 in the same player slot, or 0 when the fighter is not of
// kind 11, the slot type is 2 or no such entity exists. Callers must test for 0 before reading
// from it.
void ftData_80086060(Cpu& cpu) {
  constexpr u32 self = at::ftData_80086060;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = cpu.regs.gpr[3];
  u32 result = 0;
  if (word(cpu, fp + f::kind) == kPartnerKind &&
      call_from<self, at::Player_GetPlayerSlotType>(cpu, {rt::read8(cpu, fp + f::player_slot)}) !=
          kPartnerlessSlotType) {
    const u32 g = call_from<self, at::Player_GetEntityAtIndex>(cpu, {rt::read8(cpu, fp + f::player_slot), 0});
    if (g != 0) result = gobj_user_data(cpu, g);
  }
  cpu.regs.gpr[3] = result;
}

// Entries must stay in ascending address order or the assertion below stops the build. The last
// three are marked r3 because their callers use a result.
constexpr game::Port kPorts[] = {
    {at::ft_8008521C, ft_8008521C, rt::return_kind::none},
    {at::ft_800852B0, ft_800852B0, rt::return_kind::none},
    {at::ft_8008549C, ft_8008549C, rt::return_kind::none},
    {at::ftData_80085560, ftData_80085560, rt::return_kind::none},
    {at::ftData_800855C8, ftData_800855C8, rt::return_kind::none},
    {at::ftData_8008572C, ftData_8008572C, rt::return_kind::none},
    {at::ftData_8008578C, ftData_8008578C, rt::return_kind::none},
    {at::ftData_800857E0, ftData_800857E0, rt::return_kind::none},
    {at::ftData_80085820, ftData_80085820, rt::return_kind::none},
    {at::ftData_800858E4, ftData_800858E4, rt::return_kind::none},
    {at::ftData_800859A8, ftData_800859A8, rt::return_kind::none},
    {at::ftData_80085A14, ftData_80085A14, rt::return_kind::none},
    {at::ftData_80085B10, ftData_80085B10, rt::return_kind::none},
    {at::ftData_80085B98, ftData_80085B98, rt::return_kind::none},
    {at::ftData_80085CD8, ftData_80085CD8, rt::return_kind::none},
    {at::ftData_80085E50, ftData_80085E50, rt::return_kind::r3},
    {at::ftData_80085FD4, ftData_80085FD4, rt::return_kind::r3},
    {at::ftData_80086060, ftData_80086060, rt::return_kind::r3},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_ftdata
