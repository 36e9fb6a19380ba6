#pragma once
// The disc preload cache on the port fixture: its entries written and read
// field by field, the heap and file callees as stand-ins.
#include <initializer_list>
#include <string_view>

#include "rt/cpu.h"
#include "sub14a_fixture.h"

namespace korv::game::sub14a {

inline constexpr u32 kMode = 0x80432078, kRequested = 0x8043207C, kApplied = 0x804320D0;
inline constexpr u32 kBusy = 0x804329E4, kStrict = 0x804329E8, kFreeEntry = 0x803BA68C, kSceneTemplate = 0x803BA638;
inline constexpr u32 kDbLevel = 0x804D4A08;
inline constexpr u32 entry(u32 i) { return 0x80432124 + 28 * i; }

namespace dvd {
inline constexpr u32 SetupVs = 0x800174BC, Release = 0x800174E8, ReleaseHeap = 0x80017598;
inline constexpr u32 ReleaseUnwanted = 0x80017644, ReleaseUnwantedWait = 0x80017700, Register = 0x80017740;
inline constexpr u32 RegisterByName = 0x800178E8, MatchList = 0x80017960, HeapReady = 0x80017A80;
inline constexpr u32 Cache = 0x80017AB0, NextRead = 0x80017CC4, ReadDone = 0x80017E64, Lookup = 0x80017EBC;
inline constexpr u32 LookupByName = 0x8001819C, Force = 0x8001823C, Apply = 0x80018254, Ready = 0x800187F4;
inline constexpr u32 ReadyWait = 0x800189EC, GroupReady = 0x80018A2C, Defaults = 0x80018C6C, SetMode = 0x80018CF4;
inline constexpr u32 Init = 0x80018F68;
}  // namespace dvd

namespace heapfn {
inline constexpr u32 SetNotNeeded = 0x800158D0, NotNeeded = 0x800158E8, Reset = 0x80015900, NotCreated = 0x80015BB8;
inline constexpr u32 Alloc = 0x80015BD0, Free = 0x80015CA8, Compact = 0x80015D6C;
}  // namespace heapfn

namespace filefn {
inline constexpr u32 FullName = 0x80016204, Length = 0x8001634C, LoadEntry = 0x800164A4;
}

struct Entry {
  u8 state = 0, kind = 0;
  i8 heap = 0;
  u8 setup = 0, mask = 0;
  i16 number = 0, priority = 0;
  u32 size = 0, data = 0, record = 0, extra = 0;
  bool operator==(const Entry&) const = default;
};

std::string describe(const Entry& e);

// Writes entry i field by field.
void write_entry(rt::Cpu& cpu, u32 i, const Entry& e);

class Cache : public Services {
 public:
  // The cache unit registered and initialised over a free-entry template of
  // unusual bytes; the heap, file and OS callees answer as stand-ins.
  explicit Cache(std::initializer_list<std::string_view> more_units = {});
  void set(u32 i, const Entry& e);
  Entry get(u32 i);
  // The free-entry template as the initialisation copies it.
  Entry free_entry() { return get(79); }
};

}  // namespace korv::game::sub14a
