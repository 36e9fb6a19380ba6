// Effects whose data files load on demand: the dispatcher of their ids, the
// loads, and the queue of spawn requests that early per-frame processes of
// fighters and items defer until their owner flushes it.
#include "game/port.h"
#include "game/records/gobj_proc.h"
#include "game/shared/bl_or_last_at.h"
#include "game/shared/guest_printer.h"
#include "game/shared/inline_joint_steps.h"
#include "game/tu/vantor__ef__efasync/dispatch.h"

namespace korv::game::tu::u_vantor_ef_efasync {
namespace {

namespace at {
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 lbArchive_InitializeDAT = 0x80016A54;
constexpr u32 lbArchive_80017040 = 0x80017040;
constexpr u32 lbDvd_800178E8 = 0x800178E8;
constexpr u32 Camera_RequestQuake = 0x80030E44;
constexpr u32 efSync_Spawn = 0x8005FDDC;
constexpr u32 efAsync_Dispatch = 0x80063930;
constexpr u32 efAsync_LoadAsync = 0x8006729C;
constexpr u32 efAsync_OnLoad = 0x8006730C;
constexpr u32 efAsync_LoadSync = 0x8006737C;
constexpr u32 efAsync_QueueProcessDeferred = 0x8006744C;
constexpr u32 efAsync_QueueFlush = 0x80067624;
constexpr u32 efAsync_QueueClear = 0x80067688;
constexpr u32 efAsync_Spawn = 0x800676F0;
constexpr u32 efAsync_QueueInit = 0x80067980;
constexpr u32 __va_arg = 0x80322620;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 TUL_ObjAlloc = 0x8037ABC8;
constexpr u32 TUL_ObjFree = 0x8037AD20;
constexpr u32 TUL_ObjAllocInit = 0x8037AD48;
constexpr u32 TUL_ArchiveGetPublicAddress = 0x80380358;
constexpr u32 __assert = 0x80388220;
constexpr u32 psInitDataBankLoad = 0x803984F4;
constexpr u32 psInitDataBankLocate = 0x80398614;
constexpr u32 psInitDataBank = 0x803989A0;
constexpr u32 efAsync_DatEntries = 0x803C025C;
constexpr u32 efAsync_AllocData = 0x80458FA0;
constexpr u32 TUL_GObj_CurrentInvokedProc = 0x804D7838;
}  // namespace at

// EffectDataEntry: per effect kind, its data file.
namespace data_entry {
constexpr u32 file_name = 0x00;    // 0 = the kind has no file
constexpr u32 symbol_name = 0x04;  // the archive's public record
// Doubles as the "already loaded" mark: efAsync_LoadSync does nothing more for a kind whose word
// is not 0.
constexpr u32 loaded = 0x08;       // the kind's EffectDesc table once loaded
constexpr u32 kSize = 12;
}  // namespace data_entry
// Valid kinds are 0 to 49.
constexpr u32 kLoadableKinds = 50;

// EffectKindData, a kind file's public record.
namespace kind_data {
constexpr u32 first_bank = 0x00;
constexpr u32 second_bank = 0x04;
constexpr u32 descs = 0x08;
}  // namespace kind_data

// DeferredEffect: one recorded spawn request.
namespace deferred {
// Links the entries of a queue, 0 ending it. The entry does not record its owner, which therefore
// has to be supplied again at the flush.
constexpr u32 next = 0x00;
constexpr u32 type = 0x04;  // u8
constexpr u32 effect_id = 0x08;
constexpr u32 joint = 0x0C;
constexpr u32 vector = 0x10;  // or one single
constexpr u32 second = 0x1C;  // single
constexpr u32 third = 0x20;   // single
constexpr u32 kSize = 36;
}  // namespace deferred
// Types run from 0 to 8, and the last is the one that shakes the camera instead of spawning an
// effect.
constexpr u32 kLastType = 8;
constexpr u32 kQuakeType = 8;
// Processes up to this priority run before the owners' positions are final.
constexpr u32 kEarlyPriority = 8;

// Guest data: the report format and assert texts of bad request types.
constexpr u32 kBadTypeFormat = 0x803C04C0;
constexpr u32 kAssertFile = 0x803C04DC;
constexpr u32 kAssertExpression = 0x804D39F8;  // r13 - 31912
constexpr u32 kTypeJumpTable = 0x803C04E8;

// The kind must already be in range. Kind 3 gives 0x803C025C + 36 = 0x803C0280.
u32 data_entry_of(u32 kind) { return at::efAsync_DatEntries + data_entry::kSize * kind; }

// Asks for the kind's file without waiting. It neither reads nor sets the `loaded` word, so a
// second call for the same kind makes a second request. A kind without a file is passed over
// silently.
void efAsync_LoadAsync(Cpu& cpu) {
  const u32 kind = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // The compare is unsigned, so a negative kind is refused as well.
  if (kind >= kLoadableKinds) return;
  const u32 name = rt::read32(cpu, data_entry_of(kind) + data_entry::file_name);
  if (name == 0) return;
  // The eight argument registers r3 to r10 are all taken by the call below, so the kind must lie
  // in the frame before it is made.
  rt::write32(cpu, frame.locals(), kind);  // the ninth argument, on the stack
  call_args<at::efAsync_LoadAsync, at::lbDvd_800178E8>(cpu, 3, name, 4, 4, 0, 1, 4, 4);
}

// Takes the archive in r3 and the kind in r6, and keeps both in preserved registers. The incoming
// arguments pass unchanged to lbArchive_InitializeDAT, which must run before the symbol can be
// looked up.
void efAsync_OnLoad(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, 32);
  save_gpr(cpu, 31, 28);
  save_gpr(cpu, 30, 24);
  r.gpr[31] = r.gpr[6];
  r.gpr[30] = r.gpr[3];
  rt::call_guest(cpu, at::lbArchive_InitializeDAT, 0x8006732C);
  set_args(cpu, {r.gpr[30], rt::read32(cpu, data_entry_of(r.gpr[31]) + data_entry::symbol_name)});
  rt::call_guest(cpu, at::TUL_ArchiveGetPublicAddress, 0x80067348);
  const u32 d = r.gpr[3];
  r.gpr[5] = rt::read32(cpu, d + kind_data::first_bank);
  r.gpr[4] = rt::read32(cpu, d + kind_data::second_bank);
  // The OR is 0 only when both banks are absent; one bank alone is enough for the particle data to
  // be set up.
  r.gpr[0] = ppc::record(r, r.gpr[4] | r.gpr[5]);
  if (r.gpr[0] != 0) {
    set_args(cpu, {rt::read32(cpu, d + kind_data::first_bank), rt::read32(cpu, d + kind_data::second_bank), 0});
    rt::call_guest(cpu, at::psInitDataBankLocate, 0x80067364);
  }
  restore_gpr(cpu, 31, 28);
  restore_gpr(cpu, 30, 24);
  leave_frame(cpu, 32);
  leave_block_port(cpu, entry_lr);
}

// Loads a kind's file and returns once its table is in place. A kind out of range, without a file
// or already loaded leaves everything as it was, so repeated calls are cheap.
void efAsync_LoadSync(Cpu& cpu) {
  constexpr u32 F = at::efAsync_LoadSync;
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, 24);
  save_gpr(cpu, 31, 20);
  save_gpr(cpu, 30, 16);
  r.gpr[30] = r.gpr[3];
  r.gpr[4] = r.gpr[30] * data_entry::kSize;
  r.gpr[3] = 0x803C0000;
  r.gpr[0] = at::efAsync_DatEntries;
  r.gpr[31] = at::efAsync_DatEntries + r.gpr[4];
  const u32 e = r.gpr[31];
  const i32 kind = i32(r.gpr[30]);
  // The entry's address was computed before this check, but its memory is read only after it.
  if (kind >= 0 && kind < i32(kLoadableKinds)) {
    r.gpr[4] = rt::read32(cpu, e + data_entry::file_name);
    if (r.gpr[4] != 0) r.gpr[0] = rt::read32(cpu, e + data_entry::loaded);
    if (r.gpr[4] != 0 && r.gpr[0] == 0) {
      // A word in the guest frame through which the archive call hands back the address of the
      // public record.
      const u32 symbol_slot = r.gpr[1] + 12;
      set_args(cpu, {0, r.gpr[4], symbol_slot, rt::read32(cpu, e + data_entry::symbol_name), 0});
      // On this ABI a condition bit tells a variadic callee whether floats were passed in
      // registers; here there are none.
      clear_float_args_flag(cpu);
      const u32 was_in_memory = call_from<F, at::lbArchive_80017040>(cpu);
      const u32 symbol = rt::read32(cpu, symbol_slot);
      r.gpr[4] = rt::read32(cpu, symbol + kind_data::first_bank);
      r.gpr[5] = rt::read32(cpu, symbol + kind_data::second_bank);
      r.gpr[0] = r.gpr[4] | r.gpr[5];
      if (r.gpr[0] != 0) {
        r.gpr[3] = r.gpr[30];
        r.gpr[6] = 0;
        r.gpr[7] = 0;
        // The result of the archive call chooses between the two bank routines, which get the same
        // arguments; a nonzero result takes psInitDataBankLoad.
        if (was_in_memory != 0) call_guest_at_bl_or_last<F, at::psInitDataBankLoad>(cpu);
        else call_guest_at_bl_or_last<F, at::psInitDataBank>(cpu);
      }
      r.gpr[3] = rt::read32(cpu, symbol_slot);
      // The table lies inside the record, so its address is stored, not a word read from it: a
      // record at 0x81000000 gives 0x81000008. It is written even when the kind has no banks.
      r.gpr[0] = r.gpr[3] + kind_data::descs;
      rt::write32(cpu, e + data_entry::loaded, r.gpr[0]);
    }
  }
  restore_gpr(cpu, 31, 20);
  restore_gpr(cpu, 30, 16);
  leave_frame(cpu, 24);
  leave_block_port(cpu, entry_lr);
}

// The request's joint position, offset by the entry's vector when `offset`,
// into the frame's vector at r1 + `slot`; the K-th such call of the function.
u32 joint_position(Cpu& cpu, u32 entry, bool offset, u32 slot, u32 site) {
  // r5 must still hold the request's joint, so the position has to be worked out before spawn_from
  // fills r5. The argument lists below see to that, as they are evaluated before the call.
  rt::Regs& r = cpu.regs;
  // The slots 76, 64, 52, 40, 28 and 16 lie twelve bytes apart, one vector each, and the highest
  // ends at 88, below the saved r29 at 92.
  const u32 vector = r.gpr[1] + slot;
  set_args(cpu, {r.gpr[5], offset ? entry + deferred::vector : 0, vector});
  call_guest_at_bl_or_last_at<at::efAsync_QueueProcessDeferred, at::lb_8000B1CC, 6>(cpu, site);
  return vector;
}

// efSync_Spawn(id, owner, ...) from the K-th of its call sites here.
void spawn_from(Cpu& cpu, u32 site, std::initializer_list<u32> rest) {
  // The id and owner come from r31 and r29, which efAsync_QueueProcessDeferred sets first. The
  // words in `rest` follow from r5 on, in the order efSync_Spawn will take them.
  rt::Regs& r = cpu.regs;
  r.gpr[3] = r.gpr[31];
  r.gpr[4] = r.gpr[29];
  u32 n = 5;
  for (const u32 word : rest) r.gpr[n++] = word;
  clear_float_args_flag(cpu);
  call_guest_at_bl_or_last_at<at::efAsync_QueueProcessDeferred, at::efSync_Spawn, 7>(cpu, site);
}

// Carries out one request for the owner in r3 and uses up the entry in r4, which is freed on the
// way out whatever its type.
void efAsync_QueueProcessDeferred(Cpu& cpu) {
  constexpr u32 F = at::efAsync_QueueProcessDeferred;
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, 104);
  save_gpr(cpu, 31, 100);
  save_gpr(cpu, 30, 96);
  r.gpr[30] = r.gpr[4];
  save_gpr(cpu, 29, 92);
  r.gpr[29] = r.gpr[3];
  const u32 q = r.gpr[30];
  r.gpr[4] = rt::read8(cpu, q + deferred::type);
  r.gpr[31] = rt::read32(cpu, q + deferred::effect_id);
  r.gpr[5] = rt::read32(cpu, q + deferred::joint);
  const u32 type = r.gpr[4];
  ppc::cmplw(r, 0, type, kLastType);
  if (type <= kLastType) {
    r.gpr[3] = kTypeJumpTable & 0xFFFF0000;
    r.gpr[0] = type * 4;
    // Read only to leave CTR and r0 as the guest has them; the switch below makes the choice.
    r.ctr = rt::read32(cpu, kTypeJumpTable + r.gpr[0]);
    switch (type) {
      case 0:
        spawn_from(cpu, 0, {});
        break;
      case 1:
        spawn_from(cpu, 1, {joint_position(cpu, q, false, 76, 0)});
        break;
      case 2:
        spawn_from(cpu, 2, {joint_position(cpu, q, true, 64, 1)});
        break;
      case 3:
      case 7:
        // These types pass the joint itself rather than a position. The address of the vector
        // serves both: type 3 stored a single there, type 7 all three.
        spawn_from(cpu, 3, {r.gpr[5], q + deferred::vector});
        break;
      case 4:
        spawn_from(cpu, 4, {joint_position(cpu, q, false, 52, 2), q + deferred::vector});
        break;
      case 5:
        spawn_from(cpu, 5, {joint_position(cpu, q, true, 40, 3), q + deferred::second});
        break;
      case 6:
        spawn_from(cpu, 6, {joint_position(cpu, q, true, 28, 4), q + deferred::second, q + deferred::third});
        break;
      case kQuakeType: {
        const u32 position = joint_position(cpu, q, true, 16, 5);
        set_args(cpu, {r.gpr[31], position});
        call_guest_at_bl_or_last<F, at::Camera_RequestQuake>(cpu);
        break;
      }
    }
  } else {
    // r4 still holds the type from the load above and becomes the value printed by the format.
    clear_float_args_flag(cpu);
    r.gpr[3] = kBadTypeFormat;
    call_guest_at_bl_or_last<F, at::OSReport>(cpu);
    set_args(cpu, {kAssertFile, 124, sda_address(cpu, kAssertExpression)});
    call_guest_at_bl_or_last<F, at::__assert>(cpu);
  }
  // Freed last, because the spawn calls above may be given addresses inside the entry.
  set_args(cpu, {at::efAsync_AllocData, q});
  call_guest_at_bl_or_last<F, at::TUL_ObjFree>(cpu);
  restore_gpr(cpu, 31, 100);
  restore_gpr(cpu, 30, 96);
  restore_gpr(cpu, 29, 92);
  leave_frame(cpu, 104);
  leave_block_port(cpu, entry_lr);
}

// Every entry of a queue in turn, the next one read first; the queue then empty.
template <class Visit>
void drain_queue(Cpu& cpu, u32 head, Visit visit) {
  // `next` is read before the visit, since the visit frees the entry. The head keeps its old value
  // until the loop ends, so a visit must not add to the same queue.
  for (u32 e = rt::read32(cpu, head); e != 0;) {
    const u32 next = rt::read32(cpu, e + deferred::next);
    visit(e);
    e = next;
  }
  rt::write32(cpu, head, 0);
}

// Takes the owner in r3 and the address of the queue's head word in r4. Entries were pushed at the
// front, so the newest request is carried out first.
void efAsync_QueueFlush(Cpu& cpu) {
  const u32 owner = cpu.regs.gpr[3];
  const u32 head = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  drain_queue(cpu, head, [&](u32 e) {
    call_args<at::efAsync_QueueFlush, at::efAsync_QueueProcessDeferred>(cpu, owner, e);
  });
}

// Takes the head's address in r3 and drops the requests: the entries are freed and nothing is
// spawned.
void efAsync_QueueClear(Cpu& cpu) {
  const u32 head = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  drain_queue(cpu, head, [&](u32 e) { call_args<at::efAsync_QueueClear, at::TUL_ObjFree>(cpu, at::efAsync_AllocData, e); });
}

// Records a request and then either queues it or carries it out at once. The named arguments fill
// r3 to r7, and pointers to the vector and singles follow according to the type.
void efAsync_Spawn(Cpu& cpu) {
  constexpr u32 F = at::efAsync_Spawn;
  rt::Regs& r = cpu.regs;
  const u32 owner = r.gpr[3];
  const u32 head = r.gpr[4];
  const u32 type = r.gpr[5];
  const u32 id = r.gpr[6];
  const u32 joint = r.gpr[7];
  rt::Frame frame = rt::frame_enter(cpu, 176);
  // Must come before the first call, which may destroy the argument registers that the list is
  // read from.
  rt::va_save_registers(frame);
  const u32 list = frame.locals() - 8 + 104;
  rt::guest_va_start(frame, list, 5, 0);
  const u32 entry = call_args<F, at::TUL_ObjAlloc>(cpu, at::efAsync_AllocData);
  rt::write8(cpu, entry + deferred::type, u8(type));
  rt::write32(cpu, entry + deferred::effect_id, id);
  rt::write32(cpu, entry + deferred::joint, joint);
  u32 fetches = 0;
  // __va_arg returns the address of an argument, and that argument is itself a pointer, so one
  // read gives the address of the caller's data.
  const auto next_address = [&] {
    set_args(cpu, {list, 1});
    call_guest_at_bl_or_last_at<F, at::__va_arg, 8>(cpu, fetches++);
    return rt::read32(cpu, r.gpr[3]);
  };
  // The values are copied, not their addresses, because a queued request may run after the
  // caller's variables are gone.
  const auto copy_vector = [&](u32 from) { copy_words(cpu, entry + deferred::vector, from, 12); };
  const auto copy_single = [&](u32 from, u32 field) { store_f32(cpu, entry + field, f32_at(cpu, from)); };
  if (type > kLastType) {
    print_from<F, at::OSReport>(cpu, {kBadTypeFormat, type});
    call_args<F, at::__assert>(cpu, kAssertFile, 246, kAssertExpression);
  } else {
    switch (type) {
      case 2:
      case 7:
      case 8:
        copy_vector(next_address());
        break;
      case 3:
      case 4:
        copy_single(next_address(), deferred::vector);
        break;
      case 5:
        // The fetches follow the caller's argument order: vector, then second, then, for type 6,
        // third.
        copy_vector(next_address());
        copy_single(next_address(), deferred::second);
        break;
      case 6:
        copy_vector(next_address());
        copy_single(next_address(), deferred::second);
        copy_single(next_address(), deferred::third);
        break;
      default:
        // Types 0 and 1 carry nothing beyond the id and joint already stored.
        break;
    }
  }
  const u32 proc = rt::read32(cpu, at::TUL_GObj_CurrentInvokedProc);
  // Priority 8 still queues and 9 runs at once, as does a call made while no process is being
  // invoked.
  if (proc != 0 && rt::read8(cpu, proc + tul_gobj_proc::s_link) <= kEarlyPriority) {
    // The old head is linked into the entry before the entry becomes the head; the other way round
    // the rest of the queue would be lost.
    rt::write32(cpu, entry + deferred::next, rt::read32(cpu, head));
    rt::write32(cpu, head, entry);
  } else {
    // The direct path uses the same routine as the flush, so the entry is freed here too.
    call_args<F, at::efAsync_QueueProcessDeferred>(cpu, owner, entry);
  }
}

// Sets up the allocator for 36-byte entries aligned to 4. It has to run before the first
// efAsync_Spawn, which allocates from it.
void efAsync_QueueInit(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_args<at::efAsync_QueueInit, at::TUL_ObjAllocInit>(cpu, at::efAsync_AllocData, deferred::kSize, 4);
}

constexpr game::Port kPorts[] = {
    {at::efAsync_Dispatch, efAsync_Dispatch, rt::return_kind::r3},
    {at::efAsync_LoadAsync, efAsync_LoadAsync, rt::return_kind::none},
    {at::efAsync_OnLoad, efAsync_OnLoad, rt::return_kind::none},
    {at::efAsync_LoadSync, efAsync_LoadSync, rt::return_kind::none},
    {at::efAsync_QueueProcessDeferred, efAsync_QueueProcessDeferred, rt::return_kind::none},
    {at::efAsync_QueueFlush, efAsync_QueueFlush, rt::return_kind::none},
    {at::efAsync_QueueClear, efAsync_QueueClear, rt::return_kind::none},
    {at::efAsync_Spawn, efAsync_Spawn, rt::return_kind::none},
    {at::efAsync_QueueInit, efAsync_QueueInit, rt::return_kind::none},
};
// Entries must stay in ascending guest address order, or the build stops.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ef_efasync
