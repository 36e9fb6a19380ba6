/*
 * Builds a preload cache in guest memory that tests can fill and inspect entry by entry. The
 * constructor registers the cache unit, replaces its OS, heap and file callees, plants
 * recognisable templates and runs the unit's own initialisation, so a test starts with 80 free
 * entries. Entries then pass through one field layout, written by write_entry and read back by
 * get.
 */
#include "sub14a_dvd_fixture.h"

#include <fmt/format.h>

#include <vector>

#include "rt/access.h"

namespace korv::game::sub14a {
namespace {

std::vector<std::string_view> units_of(std::initializer_list<std::string_view> more) {
  std::vector<std::string_view> out{"vantor/lb/lbdvd"};
  out.insert(out.end(), more.begin(), more.end());
  return out;
}

}  // namespace

std::string describe(const Entry& e) {
  return fmt::format("{{state {} kind {} heap {} setup {} mask {:#x} number {} priority {} size {:#x} data {:#x} "
                     "record {:#x} extra {:#x}}}",
                     e.state, e.kind, e.heap, e.setup, e.mask, e.number, e.priority, e.size, e.data, e.record,
                     e.extra);
}

Cache::Cache(std::initializer_list<std::string_view> more_units) : Services({}) {
  for (const std::string_view unit : units_of(more_units)) fixture.register_unit(unit);
  // An unusual interrupt level, so tests can check that this same value is handed to the restore.
  answer(fn::OSDisableInterrupts, 0x6B);
  for (const u32 f : {fn::OSRestoreInterrupts, fn::OSReport, fn::assert_, heapfn::Free, filefn::LoadEntry,
                      fn::InitializeDAT, fn::efAsync_OnLoad, fn::grDatFiles, fn::lb_800195D0})
    stub(f);
  // Zero is the harmless answer for both: the heap exists, and it needs no reorganising before a
  // read.
  answer(heapfn::NotCreated, 0);
  answer(heapfn::Compact, 0);
  std::vector<u8> free_bytes(28);
  // Byte i holds 0x30 + i, so a shifted copy shows. Byte 0 stays zero because it is the state, and
  // zero means free.
  for (u32 i = 0; i < 28; ++i) free_bytes[i] = u8(0x00 + (i == 0 ? 0 : 0x30 + i));
  free_bytes[8] = 0x80;  // a negative priority in the template itself
  fixture.set_bytes(kFreeEntry, free_bytes);
  std::vector<u8> scene(84);
  for (u32 i = 0; i < 84; ++i) scene[i] = u8(0xA0 ^ i);
  fixture.set_bytes(kSceneTemplate, scene);
  // Must come last, since the initialisation copies both templates.
  call(dvd::Init);
}

// Bytes 5, 10 and 11 belong to no field and keep their old contents.
void write_entry(rt::Cpu& cpu, u32 i, const Entry& e) {
  const u32 a = entry(i);
  rt::write8(cpu, a + 0, e.state);
  rt::write8(cpu, a + 1, e.kind);
  rt::write8(cpu, a + 2, u8(e.heap));
  rt::write8(cpu, a + 3, e.setup);
  rt::write8(cpu, a + 4, e.mask);
  rt::write16(cpu, a + 6, u16(e.number));
  rt::write16(cpu, a + 8, u16(e.priority));
  rt::write32(cpu, a + 12, e.size);
  rt::write32(cpu, a + 16, e.data);
  rt::write32(cpu, a + 20, e.record);
  rt::write32(cpu, a + 24, e.extra);
}

void Cache::set(u32 i, const Entry& e) { write_entry(fixture.cpu(), i, e); }

Entry Cache::get(u32 i) {
  const u32 a = entry(i);
  return {byte(a), byte(a + 1), i8(byte(a + 2)), byte(a + 3), byte(a + 4), i16(half(a + 6)), i16(half(a + 8)),
          word(a + 12), word(a + 16), word(a + 20), word(a + 24)};
}

}  // namespace korv::game::sub14a
