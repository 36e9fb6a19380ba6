// The engine's class system: lazily initialised class records in one
// inheritance tree with inherited method slots, object creation and class
// changes, descent tests, forgetting whole class libraries, statistics; and
// the memory pieces, the size-classed small-block allocator behind the root
// class's objects.
#include "game/port.h"
#include "game/records/class_info.h"
#include "game/shared/call_thunks.h"
#include "game/shared/guest_calls.h"
#include "rt/call_adapters.h"

namespace korv::game::tu::u_tulcore_baselib_class {
namespace {

namespace at {
// Addresses in guest memory: first the functions this code calls or implements, then the root
// class record, the strings, and at the end three words of mutable state that the memory pieces
// and the class search use.
constexpr u32 memset = 0x80003100;
constexpr u32 memcpy = 0x800031F4;
constexpr u32 strcmp = 0x803258E8;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 TUL_MemAlloc = 0x8037F1E4;
constexpr u32 ClassInfoInit = 0x80381BE4;
constexpr u32 tulInitClassInfo = 0x80381C18;
constexpr u32 OSReport_PrintSpaces = 0x80381D08;
constexpr u32 GetMemoryEntry = 0x80381D58;
constexpr u32 tulAllocMemPiece = 0x80381FA8;
constexpr u32 tulFreeMemPiece = 0x8038216C;
constexpr u32 _tulClassAlloc = 0x803821C4;
constexpr u32 _tulClassInit = 0x8038221C;
constexpr u32 _tulClassRelease = 0x80382224;
constexpr u32 _tulClassDestroy = 0x80382228;
constexpr u32 _tulClassAmnesia = 0x80382294;
constexpr u32 _tulClassInfoInit = 0x803822C0;
constexpr u32 tulNew = 0x80382344;
constexpr u32 tulChangeClass = 0x80382400;
constexpr u32 tulIsDescendantOf = 0x80382538;
constexpr u32 tulObjIsDescendantOf = 0x803825D8;
constexpr u32 ForgetClassLibraryReal = 0x80382660;
constexpr u32 tulForgetClassLibrary = 0x80382718;
constexpr u32 tulSearchClassInfo = 0x80382814;
constexpr u32 tulDumpClassStat = 0x80382854;
constexpr u32 TUL_HashSearch = 0x80382B40;
// This is the address of the root record itself, whereas memory_list and current_hash are words
// that hold an address and are 0 while there is no array or table.
constexpr u32 tulClass = 0x80407590;
constexpr u32 class_obj_size_expression = 0x804075CC;
constexpr u32 class_info_size_expression = 0x80407604;
constexpr u32 class_index_expression = 0x80407698;
constexpr u32 core_library_name = 0x804076A4;
constexpr u32 root_class_name = 0x804076BC;
constexpr u32 class_new_expression = 0x804076C8;
constexpr u32 class_name_format = 0x804076E0;
constexpr u32 class_sizes_format = 0x804076EC;
constexpr u32 class_file = 0x804D5FA8;
constexpr u32 one_space = 0x804D5FB0;
constexpr u32 class_obj_expression = 0x804D5FB4;
constexpr u32 memory_list = 0x804D7700;
// The capacity of the array at memory_list, counted in entries and not in bytes. Zero means no
// array exists yet, and grow_list then allocates a first one instead of copying.
constexpr u32 nb_memory_list = 0x804D7704;
constexpr u32 current_hash = 0x804D7708;
}  // namespace at

namespace info = tul_class_info;

// TUL_MemoryEntry: the pieces of one size class.
namespace memory_entry {
// The byte size of the pieces, (index + 1) * 32 for the entry at `index` of the array: 32 at index
// 0, 128 at index 3.
constexpr u32 size = 0;
// Counts the pieces of this class that exist, handed out or free, so nb_pieces - nb_free are in
// use. Splitting a piece moves it out of one class's count and into two others.
constexpr u32 nb_pieces = 4;
constexpr u32 nb_free = 8;
constexpr u32 free_list = 12;   // free pieces chained through their first word
constexpr u32 next_entry = 16;  // the next larger class that has an entry
constexpr u32 kSize = 20;
}  // namespace memory_entry

// Piece sizes are multiples of this, so even the smallest piece has room for the free-list link in
// its first word.
constexpr u32 kPieceUnit = 32;
// The first array has 32 entries, which covers pieces up to 32 * 32 = 1024 bytes. Larger requests
// make it grow.
constexpr u32 kFirstListSize = 32;

// Records live in guest memory and are reached by address plus field offset; these helpers hold no
// host copy, so a change made by a guest call is seen at the next read.
u32 word(Cpu& cpu, u32 record, u32 field) { return rt::read32(cpu, record + field); }
void set_word(Cpu& cpu, u32 record, u32 field, u32 value) { rt::write32(cpu, record + field, value); }
// The addition wraps, so a delta of u32(-1) takes one away.
void add_to_word(Cpu& cpu, u32 record, u32 field, u32 delta) {
  set_word(cpu, record, field, word(cpu, record, field) + delta);
}
// Sign-extends the halfword, so sizes compare and widen as signed values: 0x8000 reads as -32768.
i32 half(Cpu& cpu, u32 record, u32 field) { return i16(rt::read16(cpu, record + field)); }

// The size class of a piece of `size` bytes (signed, the division toward 0).
u32 piece_class(u32 size) { return u32((i32(size) + 31) / i32(kPieceUnit) - 1); }

bool initialised(Cpu& cpu, u32 record) { return (word(cpu, record, info::flags) & info::kInitialised) != 0; }

// A record initialises itself on first use, through its own function.
void init_if_needed(Cpu& cpu, u32 record) {
  if (!initialised(cpu, record)) rt::call_callback0(cpu, word(cpu, record, info::info_init) & ~3u);
}

// Calls through the function address stored in the record, so an inherited slot runs the parent's
// function. The low two bits are masked off because PowerPC instructions lie on 4-byte boundaries.
u32 call_slot(Cpu& cpu, u32 record, u32 slot, u32 r3) {
  return rt::call_callback1(cpu, word(cpu, record, slot) & ~3u, r3);
}

void clear_initialised(Cpu& cpu, u32 record) {
  set_word(cpu, record, info::flags, word(cpu, record, info::flags) & ~info::kInitialised);
}

// In the ports, arguments arrive in r3 upward and a result goes back in r3. This one is the
// guest's way into init_if_needed and does nothing for a record that is already initialised.
void ClassInfoInit(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  init_if_needed(cpu, cpu.regs.gpr[3]);
}

// Fills the record, and with a parent inherits its slots and joins the head
// of its child list.
void tulInitClassInfo(Cpu& cpu) {
  // Arguments are r3 record, r4 parent, r5 library name, r6 class name, r7 record size and r8
  // object size. The slots copied from the parent overwrite the record's own, so a class that
  // replaces a slot must store it after this call, as _tulClassInfoInit does for the root.
  rt::Frame frame = rt::frame_enter(cpu, 32);
  rt::Regs& r = cpu.regs;
  const u32 record = r.gpr[3];
  const u32 parent = r.gpr[4];
  set_word(cpu, record, info::flags, info::kInitialised);
  set_word(cpu, record, info::library_name, r.gpr[5]);
  set_word(cpu, record, info::class_name, r.gpr[6]);
  rt::write16(cpu, record + info::obj_size, u16(r.gpr[8]));
  rt::write16(cpu, record + info::info_size, u16(r.gpr[7]));
  set_word(cpu, record, info::parent, parent);
  set_word(cpu, record, info::child, 0);
  set_word(cpu, record, info::next, 0);
  set_word(cpu, record, info::nb_live, 0);
  set_word(cpu, record, info::nb_peak, 0);
  // The root stops here: it has nothing to inherit, and its slots are left for the caller to fill.
  if (parent == 0) return;
  // The parent must be ready before the steps below. Its sizes and slots are filled by its own
  // initialisation, which also sets its child list to 0, so a record linked in earlier would be
  // lost.
  init_if_needed(cpu, parent);
  if (half(cpu, record, info::obj_size) < half(cpu, parent, info::obj_size))
    call___assert(cpu, at::class_file, 94, at::class_obj_size_expression, 0);
  // The copy below is as long as the parent's record, so a smaller record would be written past
  // its end.
  if (half(cpu, record, info::info_size) < half(cpu, parent, info::info_size))
    call___assert(cpu, at::class_file, 95, at::class_info_size_expression, 1);
  // Copies from the first slot to the end of the parent's record, leaving the header fields set
  // above untouched. Slots the parent added beyond the root's are inherited too, because the
  // length comes from the parent's info_size.
  r.gpr[3] = record + info::kFirstSlot;
  r.gpr[4] = parent + info::kFirstSlot;
  r.gpr[5] = u32(half(cpu, parent, info::info_size)) - info::kFirstSlot;
  call_guest_at_bl_or_last<at::tulInitClassInfo, at::memcpy>(cpu);
  // The old head must be saved in `next` before the parent's child field is replaced. The class
  // initialised last therefore comes first in the list.
  set_word(cpu, record, info::next, word(cpu, parent, info::child));
  set_word(cpu, parent, info::child, record);
}

void OSReport_PrintSpaces(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  const u32 count = cpu.regs.gpr[3];
  // The count is compared as signed, so zero or a negative count prints nothing.
  for (i32 i = 0; i < i32(count); ++i) {
    cpu.regs.gpr[3] = at::one_space;
    // In the PowerPC calling convention for variadic functions, this condition bit tells the
    // callee whether floating-point arguments were passed in registers. Clear means there are
    // none.
    cpu.regs.cr &= ~rt::cr_bit(6);
    call_guest_at_bl_or_last<at::OSReport_PrintSpaces, at::OSReport>(cpu);
  }
}

template <u32 K>
void clear_bytes(Cpu& cpu, u32 addr, u32 count) {
  cpu.regs.gpr[3] = addr;
  cpu.regs.gpr[4] = 0;
  cpu.regs.gpr[5] = count;
  call_guest_at_bl_or_last<at::GetMemoryEntry, at::memset, K>(cpu);
}

// Reads the array's base anew on each call, because GetMemoryEntry can replace the array. Don't
// keep a slot address across a call that may grow it.
u32 list_slot(Cpu& cpu, u32 index) { return rt::read32(cpu, at::memory_list) + 4 * index; }

// The array of entries grows to a power-of-two multiple of 32 words that
// holds `index`; a later array takes over the old one, which becomes a piece
// itself. False when the heap has no room.
bool grow_list(Cpu& cpu, u32 index) {
  const u32 old = rt::read32(cpu, at::nb_memory_list);
  if (old == 0) {
    // Doubles until `index` fits: index 40 takes 32 to 64 entries, an allocation of 256 bytes.
    u32 n = kFirstListSize;
    while (i32(index) >= i32(n)) n *= 2;
    rt::write32(cpu, at::memory_list, call_from<at::GetMemoryEntry, at::TUL_MemAlloc, 0>(cpu, {n * 4}));
    const u32 list = rt::read32(cpu, at::memory_list);
    if (list == 0) return false;
    // A zero word in the array means that the class has no entry yet, so new array memory has to
    // be cleared before it is used.
    clear_bytes<0>(cpu, list, n * 4);
    rt::write32(cpu, at::nb_memory_list, n);
    return true;
  }
  // Doubles at least once, since the caller comes here when `index` is at or beyond the present
  // capacity. With 32 entries, index 100 gives 128.
  u32 n = old;
  do n *= 2;
  while (i32(index) >= i32(n));
  const u32 list = call_from<at::GetMemoryEntry, at::TUL_MemAlloc, 1>(cpu, {n * 4});
  // On failure the old array and its capacity are still in place, so the classes it holds keep
  // working.
  if (list == 0) return false;
  const u32 old_list = rt::read32(cpu, at::memory_list);
  cpu.regs.gpr[4] = old_list;
  cpu.regs.gpr[5] = old * 4;
  call_from<at::GetMemoryEntry, at::memcpy>(cpu, {list});
  // The copied entries fill the first `old` words; the words after them must read as zero, meaning
  // no entry.
  clear_bytes<1>(cpu, list + old * 4, (n - old) * 4);
  // The new array and capacity are published before the old array is freed, because
  // tulFreeMemPiece goes back through GetMemoryEntry and looks up its entry in the current array.
  rt::write32(cpu, at::memory_list, list);
  rt::write32(cpu, at::nb_memory_list, n);
  // The old array did not come from the pieces: its class gains a piece.
  cpu.regs.gpr[4] = (old * 4) & ~31u;
  call_from<at::GetMemoryEntry, at::tulFreeMemPiece>(cpu, {old_list});
  // An old array of 32 words is 128 bytes, so this is class 128 / 32 - 1 = 3. Freeing raised
  // nb_free alone; the added piece keeps the two counts in step.
  add_to_word(cpu, rt::read32(cpu, list_slot(cpu, (old * 4) / kPieceUnit - 1)), memory_entry::nb_pieces, 1);
  return true;
}

// A new entry joins the chain after the nearest smaller class that has one,
// else before the nearest larger.
void chain_entry(Cpu& cpu, u32 e, u32 index) {
  // The test comes before the decrement, so the loop looks at index - 1 down to 0 and ends at once
  // for index 0. With entries for classes 1 and 5, a new class 3 takes over class 1's link to 5,
  // and class 1 then links to 3. The chain stays in rising size order, which alloc_piece needs to
  // find the smallest larger piece.
  for (u32 j = index; j-- > 0;) {
    const u32 lower = rt::read32(cpu, list_slot(cpu, j));
    if (lower == 0) continue;
    set_word(cpu, e, memory_entry::next_entry, word(cpu, lower, memory_entry::next_entry));
    set_word(cpu, lower, memory_entry::next_entry, e);
    return;
  }
  // Reached when no smaller class has an entry, so the new one becomes the start of the chain. If
  // there is no larger one either, its link stays at the zero it was cleared to.
  for (u32 j = index + 1; i32(j) < i32(rt::read32(cpu, at::nb_memory_list)); ++j) {
    const u32 higher = rt::read32(cpu, list_slot(cpu, j));
    if (higher == 0) continue;
    set_word(cpu, e, memory_entry::next_entry, higher);
    return;
  }
}

void GetMemoryEntry(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 index = cpu.regs.gpr[3];
  // A negative index arises from a size of zero: piece_class(0) is 31 / 32 - 1 = -1.
  if (i32(index) < 0) call___assert(cpu, at::class_file, 171, at::class_index_expression);
  cpu.regs.gpr[3] = 0;
  if (i32(index) >= i32(rt::read32(cpu, at::nb_memory_list)) && !grow_list(cpu, index)) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  // Entries are made on first request and stay for later ones. The result is 0 when the heap can't
  // supply the array or the entry.
  if (rt::read32(cpu, list_slot(cpu, index)) == 0) {
    const u32 e = call_from<at::GetMemoryEntry, at::TUL_MemAlloc, 2>(cpu, {memory_entry::kSize});
    if (e == 0) {
      cpu.regs.gpr[3] = 0;
      return;
    }
    clear_bytes<2>(cpu, e, memory_entry::kSize);
    set_word(cpu, e, memory_entry::size, (index + 1) * kPieceUnit);
    rt::write32(cpu, list_slot(cpu, index), e);
    chain_entry(cpu, e, index);
  }
  cpu.regs.gpr[3] = rt::read32(cpu, list_slot(cpu, index));
}

// Takes the first piece of the entry's free list.
u32 pop_piece(Cpu& cpu, u32 e) {
  // The free list must not be empty, as the callers check first. The piece's first word holds the
  // link to the next free piece and must be read before the piece is handed out. nb_pieces stays,
  // as the piece still exists.
  const u32 p = word(cpu, e, memory_entry::free_list);
  set_word(cpu, e, memory_entry::free_list, rt::read32(cpu, p));
  add_to_word(cpu, e, memory_entry::nb_free, u32(-1));
  return p;
}

// A new free piece of the entry's class: one more piece that exists.
void push_new_piece(Cpu& cpu, u32 e, u32 q) {
  rt::write32(cpu, q, word(cpu, e, memory_entry::free_list));
  set_word(cpu, e, memory_entry::free_list, q);
  add_to_word(cpu, e, memory_entry::nb_pieces, 1);
  add_to_word(cpu, e, memory_entry::nb_free, 1);
}

template <u32 K>
u32 entry_of_class(Cpu& cpu, u32 index) {
  return call_from<at::tulAllocMemPiece, at::GetMemoryEntry, K>(cpu, {index});
}

// A piece from the class's own free list, else split from the smallest
// larger class with a free piece, else split from a new heap block of the
// largest class's size.
u32 alloc_piece(Cpu& cpu, u32 size) {
  // Sizes round up to a class: 1 to 32 bytes give 0, and 33 to 64 give 1. The entry is fetched
  // first because this may grow the array, and the capacity read further down must be the grown
  // one.
  const u32 index = piece_class(size);
  const u32 e = entry_of_class<0>(cpu, index);
  if (e == 0) return 0;
  if (word(cpu, e, memory_entry::free_list) != 0) return pop_piece(cpu, e);
  // The chain holds just the classes that have an entry, in rising size, so the first one with a
  // free piece wastes the least.
  u32 larger = word(cpu, e, memory_entry::next_entry);
  while (larger != 0 && word(cpu, larger, memory_entry::free_list) == 0)
    larger = word(cpu, larger, memory_entry::next_entry);
  const u32 piece_size = word(cpu, e, memory_entry::size);
  if (larger != 0) {
    // The entry for the remainder is obtained before anything is taken, so a failure leaves the
    // lists and counts as they were. A 64-byte request met by a 160-byte piece leaves 96 bytes,
    // class 2. The remainder is at least 32 bytes, since the larger class differs by whole units.
    const u32 rest = entry_of_class<1>(cpu, piece_class(word(cpu, larger, memory_entry::size) - piece_size));
    if (rest == 0) return 0;
    // The front part goes to the caller and the remainder, starting at p + 64 in that example,
    // becomes a free piece. The larger class loses one piece, while the remainder's class and the
    // requested class each gain one.
    const u32 p = pop_piece(cpu, larger);
    add_to_word(cpu, larger, memory_entry::nb_pieces, u32(-1));
    push_new_piece(cpu, rest, p + word(cpu, e, memory_entry::size));
    add_to_word(cpu, e, memory_entry::nb_pieces, 1);
    return p;
  }
  // The class of what is left of a new block. With 32 entries and index 1, the block is 1024
  // bytes, the piece 64, and the rest 960 bytes, class 32 - 1 - 2 = 29. For the largest class the
  // result is -1: the piece takes the whole block and there is no rest.
  const u32 k = rt::read32(cpu, at::nb_memory_list) - index - 2;
  u32 rest = 0;
  if (i32(k) >= 0) {
    rest = entry_of_class<2>(cpu, k);
    if (rest == 0) return 0;
  }
  const u32 block_size = rt::read32(cpu, at::nb_memory_list) * kPieceUnit;
  const u32 p = call_from<at::tulAllocMemPiece, at::TUL_MemAlloc>(cpu, {block_size});
  if (p == 0) return 0;
  if (i32(k) >= 0) push_new_piece(cpu, rest, p + word(cpu, e, memory_entry::size));
  add_to_word(cpu, e, memory_entry::nb_pieces, 1);
  return p;
}

void tulAllocMemPiece(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  cpu.regs.gpr[3] = alloc_piece(cpu, cpu.regs.gpr[3]);
}

// Puts the piece on its class's free list (the class's piece count stays).
template <u32 Caller>
void free_piece(Cpu& cpu, u32 piece, u32 size) {
  // A piece doesn't record its size, so the caller must pass one that rounds to the class it was
  // allocated in; 33 and 64 both lead to class 1. The link overwrites the piece's first word.
  // Neighbouring free pieces are not joined, so a split is permanent.
  const u32 e = call_from<Caller, at::GetMemoryEntry>(cpu, {piece_class(size)});
  rt::write32(cpu, piece, word(cpu, e, memory_entry::free_list));
  set_word(cpu, e, memory_entry::free_list, piece);
  add_to_word(cpu, e, memory_entry::nb_free, 1);
}

void tulFreeMemPiece(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 piece = cpu.regs.gpr[3];
  if (piece != 0) free_piece<at::tulFreeMemPiece>(cpu, piece, cpu.regs.gpr[4]);
}

void _tulClassAlloc(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 record = cpu.regs.gpr[3];
  const u32 p = call_from<at::_tulClassAlloc, at::tulAllocMemPiece>(cpu, {u32(half(cpu, record, info::obj_size))});
  if (p != 0) {
    // Counts the object for its own class alone, not for its ancestors, and not at all when the
    // allocation fails. The peak follows the highest live count.
    add_to_word(cpu, record, info::nb_live, 1);
    if (word(cpu, record, info::nb_live) > word(cpu, record, info::nb_peak))
      set_word(cpu, record, info::nb_peak, word(cpu, record, info::nb_live));
  }
  cpu.regs.gpr[3] = p;
}

// The object's first word names its class, so the object must not be 0.
void _tulClassDestroy(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 obj = cpu.regs.gpr[3];
  // The class and its size have to be read before the piece is freed, since the free-list link
  // then replaces the object's first word.
  const u32 record = rt::read32(cpu, obj);
  add_to_word(cpu, record, info::nb_live, u32(-1));
  const u32 size = u32(half(cpu, record, info::obj_size));
  if (obj != 0) free_piece<at::_tulClassDestroy>(cpu, obj, size);
}

// The root's amnesia also drops the memory pieces and the search table,
// without freeing anything.
void _tulClassAmnesia(Cpu& cpu) {
  const u32 record = cpu.regs.gpr[3];
  set_word(cpu, record, info::nb_live, 0);
  set_word(cpu, record, info::nb_peak, 0);
  // Subclasses inherit this slot, so it also runs for their records; the shared state is dropped
  // for the root alone.
  if (record != at::tulClass) return;
  // With the capacity at zero, the next request for an entry starts a fresh array instead of
  // copying from the old address.
  rt::write32(cpu, at::nb_memory_list, 0);
  rt::write32(cpu, at::memory_list, 0);
  rt::write32(cpu, at::current_hash, 0);
}

void _tulClassInfoInit(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  rt::Regs& r = cpu.regs;
  r.gpr[3] = at::tulClass;
  r.gpr[4] = 0;
  r.gpr[5] = at::core_library_name;
  r.gpr[6] = at::root_class_name;
  r.gpr[7] = info::kRootSize;
  r.gpr[8] = 4;  // an object of the root class is only its class pointer
  call_guest_at_bl_or_last<at::_tulClassInfoInit, at::tulInitClassInfo>(cpu);
  // Stored after the call above, which sets the root's header and flag but no slots. Subclasses
  // get these addresses by copy, so a slot changed later doesn't reach classes that are already
  // initialised.
  set_word(cpu, at::tulClass, info::alloc, at::_tulClassAlloc);
  set_word(cpu, at::tulClass, info::init, at::_tulClassInit);
  set_word(cpu, at::tulClass, info::release, at::_tulClassRelease);
  set_word(cpu, at::tulClass, info::destroy, at::_tulClassDestroy);
  set_word(cpu, at::tulClass, info::amnesia, at::_tulClassAmnesia);
}

// A new object of the class: storage from its alloc slot, cleared, its class
// pointer set and its init slot run; destroyed again when init fails.
void tulNew(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  rt::Regs& r = cpu.regs;
  const u32 record = r.gpr[3];
  // The slots and the object size are valid once the record is initialised, so this comes before
  // the alloc slot is called.
  init_if_needed(cpu, record);
  const u32 obj = call_slot(cpu, record, info::alloc, record);
  if (obj == 0) {
    r.gpr[3] = 0;
    return;
  }
  call_from<at::tulNew, at::ClassInfoInit>(cpu, {record});
  r.gpr[4] = 0;
  r.gpr[5] = u32(half(cpu, record, info::obj_size));
  call_from<at::tulNew, at::memset>(cpu, {obj});
  // Must follow the clearing, which would wipe it, and precede the init slot: the destroy slot run
  // after a failed init finds the class through this word.
  rt::write32(cpu, obj, record);
  // A negative result means failure; the root's own init slot returns zero, which counts as
  // success.
  if (i32(call_slot(cpu, record, info::init, obj)) < 0) {
    call_slot(cpu, record, info::destroy, obj);
    r.gpr[3] = 0;
    return;
  }
  r.gpr[3] = obj;
}

// The topmost ancestor that has the class's object size.
u32 same_size_root(Cpu& cpu, u32 c) {
  const auto size = [&cpu](u32 record) { return rt::read16(cpu, record + info::obj_size); };
  // Climbs while the parent's objects are as large. With sizes 4, 16, 16, 16 from the root down,
  // the lowest class leads to the topmost one of size 16.
  for (u32 p = word(cpu, c, info::parent); p != 0 && size(p) == size(c); p = word(cpu, c, info::parent)) c = p;
  return c;
}

void tulChangeClass(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  rt::Regs& r = cpu.regs;
  const u32 obj = r.gpr[3];
  const u32 next = r.gpr[4];
  if (obj == 0) call___assert(cpu, at::class_file, 585, at::class_obj_expression, 0);
  if (next == 0) call___assert(cpu, at::class_file, 586, at::class_new_expression, 1);
  const u32 old = rt::read32(cpu, obj);
  // The new class's size and parent link, both compared below, are filled by its initialisation.
  init_if_needed(cpu, next);
  r.gpr[3] = 0;
  if (rt::read16(cpu, old + info::obj_size) != rt::read16(cpu, next + info::obj_size)) return;
  const u32 a = same_size_root(cpu, old);
  // Equal size isn't enough: the classes must also meet in an ancestor of that size. Two 16-byte
  // classes that each derive directly from the 4-byte root are refused with 0.
  if (a != same_size_root(cpu, next)) return;
  add_to_word(cpu, a, info::nb_live, u32(-1));
  add_to_word(cpu, next, info::nb_live, 1);
  if (word(cpu, next, info::nb_peak) < word(cpu, next, info::nb_live))
    set_word(cpu, next, info::nb_peak, word(cpu, next, info::nb_live));
  // The change consists of this one word. The object's other contents stay, and neither class's
  // init, release or destroy slot runs.
  rt::write32(cpu, obj, next);
  r.gpr[3] = 1;
}

// A record counts as its own descendant.
void tulIsDescendantOf(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  u32 a = cpu.regs.gpr[3];
  const u32 b = cpu.regs.gpr[4];
  cpu.regs.gpr[3] = 0;
  if (a == 0 || b == 0) return;
  // A record's parent link is set by its initialisation, so the climb below would find nothing in
  // a record that was not yet used.
  init_if_needed(cpu, a);
  init_if_needed(cpu, b);
  while (a != 0 && a != b) a = word(cpu, a, info::parent);
  cpu.regs.gpr[3] = a != 0 ? 1 : 0;
}

void tulObjIsDescendantOf(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 obj = cpu.regs.gpr[3];
  const u32 record = cpu.regs.gpr[4];
  cpu.regs.gpr[3] = 0;
  if (obj == 0 || record == 0) return;
  u32 c = rt::read32(cpu, obj);
  init_if_needed(cpu, record);
  while (c != 0 && c != record) c = word(cpu, c, info::parent);
  cpu.regs.gpr[3] = c != 0 ? 1 : 0;
}

// The record forgets its state and its place in the tree.
void forget(Cpu& cpu, u32 record) {
  // The amnesia slot runs first, while the record still has its links. The sibling link is left
  // alone, because the callers still need it or have cleared it themselves. With the flag cleared,
  // the next use initialises the record and links it in again.
  call_slot(cpu, record, info::amnesia, record);
  set_word(cpu, record, info::child, 0);
  set_word(cpu, record, info::parent, 0);
  clear_initialised(cpu, record);
}

// Children before parents; the grandchildren's subtrees by guest calls.
void ForgetClassLibraryReal(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 record = cpu.regs.gpr[3];
  for (u32 c = word(cpu, record, info::child); c != 0;) {
    // Saved before it is cleared, or the rest of the list would be lost.
    const u32 c_next = word(cpu, c, info::next);
    set_word(cpu, c, info::next, 0);
    for (u32 g = word(cpu, c, info::child); g != 0;) {
      const u32 g_next = word(cpu, g, info::next);
      set_word(cpu, g, info::next, 0);
      // Each call forgets two levels, the record and its children, and passes the level below on.
      // A line of five classes therefore takes three nested calls.
      call_from<at::ForgetClassLibraryReal, at::ForgetClassLibraryReal>(cpu, {g});
      g = g_next;
    }
    forget(cpu, c);
    c = c_next;
  }
  // The record comes last, so for the root the memory pieces are dropped after the amnesia slots
  // of its descendants have run.
  forget(cpu, record);
}

template <u32 K>
bool same_name(Cpu& cpu, u32 name, u32 record) {
  cpu.regs.gpr[4] = word(cpu, record, info::library_name);
  return call_from<at::tulForgetClassLibrary, at::strcmp, K>(cpu, {name}) == 0;
}

// Only the root's own children are compared with the library name; the core
// library's name forgets the whole tree.
void tulForgetClassLibrary(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  u32 name = cpu.regs.gpr[3];
  // A null name stands for the core library and so forgets everything.
  if (name == 0) name = at::core_library_name;
  if (!initialised(cpu, at::tulClass)) return;
  if (same_name<0>(cpu, name, at::tulClass)) {
    rt::write32(cpu, at::current_hash, 0);
    call_from<at::tulForgetClassLibrary, at::ForgetClassLibraryReal, 0>(cpu, {at::tulClass});
    return;
  }
  // `link` is the address of the word that points at the current child: first the root's child
  // field, later a sibling's `next`.
  u32 link = at::tulClass + info::child;
  for (u32 c = rt::read32(cpu, link); c != 0; c = rt::read32(cpu, link)) {
    if (same_name<1>(cpu, name, c)) {
      // The whole subtree goes with the child, whatever library names its descendants carry.
      call_from<at::tulForgetClassLibrary, at::ForgetClassLibraryReal, 1>(cpu, {c});
      // ForgetClassLibraryReal leaves the sibling link of the record it is given, so it can still
      // be read here. `link` stays put: if B is removed from A, B, C, then A's `next` becomes C
      // and the loop tests C.
      rt::write32(cpu, link, word(cpu, c, info::next));
    } else {
      link = c + info::next;
    }
  }
}

void tulSearchClassInfo(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  const u32 table = rt::read32(cpu, at::current_hash);
  if (table == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  // The caller's key moves to the second argument, as the table takes the first. The search's
  // result stays in r3 as the result here.
  cpu.regs.gpr[4] = cpu.regs.gpr[3];
  cpu.regs.gpr[5] = 0;
  call_from<at::tulSearchClassInfo, at::TUL_HashSearch>(cpu, {table});
}

// tulDumpClassStat's code range is not known: its calls go with their
// arguments in registers.

void print_spaces(Cpu& cpu, u32 indent, u32 site) { call_at_site(cpu, at::OSReport_PrintSpaces, site, {indent}); }

void dump_stat(Cpu& cpu, u32 record, u32 indent, u32 site) {
  // The second argument is the recursive flag, so every dump started here also covers the class's
  // descendants.
  call_at_site(cpu, at::tulDumpClassStat, site, {record, 1, indent});
}

void tulDumpClassStat(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  rt::Regs& r = cpu.regs;
  const u32 record = r.gpr[3];
  const u32 recursive = r.gpr[4];
  const u32 indent = r.gpr[5];
  if (record == 0) {
    // A null record means the whole tree, from the root and at the caller's indent; the caller's
    // recursive flag is not consulted.
    dump_stat(cpu, at::tulClass, indent, 0);
    return;
  }
  if (!initialised(cpu, record)) return;
  print_spaces(cpu, indent, 0);
  // The registers are loaded after the spaces are printed, since that call uses the argument
  // registers itself.
  r.gpr[3] = at::class_name_format;
  r.gpr[4] = word(cpu, record, info::class_name);
  r.cr &= ~rt::cr_bit(6);
  call_from<kBody, at::OSReport, 0>(cpu);
  print_spaces(cpu, indent, 1);
  r.gpr[3] = at::class_sizes_format;
  r.gpr[4] = u32(half(cpu, record, info::info_size));
  r.gpr[5] = u32(half(cpu, record, info::obj_size));
  r.gpr[6] = word(cpu, record, info::nb_live);
  r.gpr[7] = word(cpu, record, info::nb_peak);
  r.cr &= ~rt::cr_bit(6);
  call_from<kBody, at::OSReport, 1>(cpu);
  if (recursive == 0) return;
  // Each level is indented by two more spaces, and siblings appear with the latest initialised
  // first.
  for (u32 c = word(cpu, record, info::child); c != 0; c = word(cpu, c, info::next)) dump_stat(cpu, c, indent + 2, 1);
}

constexpr Port kPorts[] = {
    {at::ClassInfoInit, ClassInfoInit, rt::return_kind::none},
    {at::tulInitClassInfo, tulInitClassInfo, rt::return_kind::none},
    {at::OSReport_PrintSpaces, OSReport_PrintSpaces, rt::return_kind::none},
    {at::GetMemoryEntry, GetMemoryEntry, rt::return_kind::r3},
    {at::tulAllocMemPiece, tulAllocMemPiece, rt::return_kind::r3},
    {at::tulFreeMemPiece, tulFreeMemPiece, rt::return_kind::none},
    {at::_tulClassAlloc, _tulClassAlloc, rt::return_kind::r3},
    {at::_tulClassInit, rt::return_zero_port, rt::return_kind::r3},
    {at::_tulClassRelease, rt::empty_port, rt::return_kind::none},
    {at::_tulClassDestroy, _tulClassDestroy, rt::return_kind::none},
    {at::_tulClassAmnesia, _tulClassAmnesia, rt::return_kind::none},
    {at::_tulClassInfoInit, _tulClassInfoInit, rt::return_kind::none},
    {at::tulNew, tulNew, rt::return_kind::r3},
    {at::tulChangeClass, tulChangeClass, rt::return_kind::r3},
    {at::tulIsDescendantOf, tulIsDescendantOf, rt::return_kind::r3},
    {at::tulObjIsDescendantOf, tulObjIsDescendantOf, rt::return_kind::r3},
    {at::ForgetClassLibraryReal, ForgetClassLibraryReal, rt::return_kind::none},
    {at::tulForgetClassLibrary, tulForgetClassLibrary, rt::return_kind::none},
    {at::tulSearchClassInfo, tulSearchClassInfo, rt::return_kind::r3},
    {at::tulDumpClassStat, tulDumpClassStat, rt::return_kind::none},
};
// Rows must stay in rising address order, so a new port goes in at its address's place; otherwise
// the build stops here.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_tulcore_baselib_class
