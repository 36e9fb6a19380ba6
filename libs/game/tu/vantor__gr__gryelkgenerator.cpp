// The stage's enemy generator (a slot per stage point that keeps enemies
// coming back) and the segment emitters that run a stage callback where a
// moving height crosses the stage's segments.
#include "game/port.h"
#include "game/records/gobj.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vantor_gr_gryelkgenerator {
namespace {

namespace at {
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 Ground_801C2D24 = 0x801C2D24;
constexpr u32 Ground_801C58E0 = 0x801C58E0;
constexpr u32 grLib_801C9874 = 0x801C9874;
constexpr u32 grYelkGenerator_801CA394 = 0x801CA394;
constexpr u32 grYelkGenerator_801CA43C = 0x801CA43C;
constexpr u32 grYelkGenerator_801CA67C = 0x801CA67C;
constexpr u32 grYelkGenerator_801CA8B4 = 0x801CA8B4;
constexpr u32 grYelkGenerator_801CAC14 = 0x801CAC14;
constexpr u32 grYelkGenerator_801CACB8 = 0x801CACB8;
constexpr u32 fn_801CADBC = 0x801CADBC;
constexpr u32 grYelkGenerator_801CADE0 = 0x801CADE0;
constexpr u32 grYelkGenerator_801CAE04 = 0x801CAE04;
constexpr u32 grYelkGenerator_801CAEB0 = 0x801CAEB0;
constexpr u32 grYelkGenerator_801CAEF0 = 0x801CAEF0;
constexpr u32 grYelkGenerator_801CAF08 = 0x801CAF08;
constexpr u32 Stage_GetCamBoundsLeftOffset = 0x80224A54;
constexpr u32 Stage_GetCamBoundsRightOffset = 0x80224A68;
constexpr u32 Stage_GetCamBoundsTopOffset = 0x80224A80;
constexpr u32 Stage_GetCamBoundsBottomOffset = 0x80224A98;
constexpr u32 Stage_GetBlastZoneRightOffset = 0x80224B38;
constexpr u32 Stage_GetBlastZoneLeftOffset = 0x80224B50;
constexpr u32 Stage_GetBlastZoneTopOffset = 0x80224B68;
constexpr u32 Stage_GetBlastZoneBottomOffset = 0x80224B80;
constexpr u32 Item_8026A8EC = 0x8026A8EC;
constexpr u32 itGetKind = 0x8026B300;
constexpr u32 it_8026C1E8 = 0x8026C1E8;
constexpr u32 it_8027B5B0 = 0x8027B5B0;
constexpr u32 it_8027CE18 = 0x8027CE18;
constexpr u32 it_802DC4BC = 0x802DC4BC;
constexpr u32 it_802DD7F0 = 0x802DD7F0;
constexpr u32 it_802E16F8 = 0x802E16F8;
constexpr u32 it_802EA9FC = 0x802EA9FC;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 TUL_Free = 0x8037F1B0;
constexpr u32 TUL_MemAlloc = 0x8037F1E4;
constexpr u32 TUL_Randf = 0x80380528;
constexpr u32 __assert = 0x80388220;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 lbl_803E0BA8 = 0x803E0BA8;  // the unit's file name
constexpr u32 lbl_803E0BBC = 0x803E0BBC;  // the failed-creation report
constexpr u32 lbl_8049F030 = 0x8049F030;  // the generator state
constexpr u32 lbl_804D4590 = 0x804D4590;  // the failed condition
constexpr u32 TUL_GObjPLinkHead = 0x804D782C;
}  // namespace at

// The generator state and its slots.
namespace gen {
// The state block holds two guest pointers, a signed 16-bit scan position and a flag byte, packed
// into its first eleven bytes. Both pointers are filled by grYelkGenerator_801CAE04 once the
// generator object exists; a zero in slots makes the scan return at once.
constexpr u32 kind_table = at::lbl_8049F030 + 0x00;
constexpr u32 slots = at::lbl_8049F030 + 0x04;
constexpr u32 scan_start = at::lbl_8049F030 + 0x08;  // s16
constexpr u32 flags = at::lbl_8049F030 + 0x0A;       // u8
// The top bit of the flag byte. The other seven bits are kept as they are by set_enabled.
constexpr u32 kEnabled = 0x80;
}  // namespace gen
namespace slot {
constexpr u32 point = 0x00;  // s16, -1 = off
constexpr u32 timer = 0x02;  // s16, -1 = never
// Zero means the slot is empty and may spawn; otherwise it is the object the slot waits on.
constexpr u32 gobj = 0x04;
constexpr u32 special_kind = 0x08;
constexpr u32 kSize = 12;
// 80 ordinary slots plus the special one, which makes a table of 81 * 12 = 972 bytes.
constexpr u32 kCount = 81;
constexpr u32 kSpecial = 80;
// Slot i serves point i + 32, so slots 0 to 79 cover points 32 to 111.
constexpr u32 kFirstPoint = 32;
}  // namespace slot
namespace kind_row {
// Row p - 32 of the kind table describes point p.
constexpr u32 item_kind = 0x00 - 4 * slot::kFirstPoint;  // u16
// The negative bias lets callers index with the point itself. For point 40 the byte offset is 4 *
// 40 + 2 - 128 = 34, which is byte 2 of row 8; the u32 arithmetic wraps and still lands there.
constexpr u32 variant = 0x02 - 4 * slot::kFirstPoint;    // u8
constexpr u32 respawn = 0x03 - 4 * slot::kFirstPoint;    // u8
}  // namespace kind_row
// Offset in an item's user data of the slot index it came from; 0xFFFFFFFF means no slot.
constexpr u32 kSlotIndexOfItem = 0xDD8;
constexpr u32 kSpecialItemKind = 159;
// With kSpecialPoints this gives points 220 to 251, which spawn from the special slot's kind and
// not from the kind table.
constexpr u32 kFirstSpecialPoint = 220;
constexpr u32 kSpecialPoints = 32;
// Both waits count scans that visit the empty slot, not a unit of time.
constexpr u32 kRespawnWait = 1800;
constexpr u32 kDestroyedWait = 2;
constexpr u32 kAssertLine = 82;
constexpr u32 kReportLine = 358;
constexpr u32 kGeneratorClassifier = 2;
constexpr u32 kGeneratorLink = 4;
constexpr u32 kItemLink = 0x24;
constexpr u32 kNext = 0x08;
// Well above the 81 slots, so a scan that starts inside the table ends by coming back to its
// start, not by this limit.
constexpr u32 kPassesAtMost = 255;

// The segment emitter record.
namespace emitter {
// The caller's array, kept by pointer and read again on each emitter run, so it must outlive the
// record. The array at world_pairs is allocated together with the record.
constexpr u32 local_pairs = 0x00;
constexpr u32 world_pairs = 0x04;
constexpr u32 count = 0x08;
constexpr u32 callback = 0x0C;
constexpr u32 chance = 0x10;  // f32, negative: one object moved along
// Used when chance is negative. There is one object for the whole record, not one per segment.
constexpr u32 object = 0x14;
constexpr u32 unused = 0x18;
constexpr u32 kSize = 28;
// Two points of three floats: the first at +0, +4, +8 and the second at +12, +16, +20.
constexpr u32 kPairSize = 24;
constexpr u32 object_position = 0x24;  // three words of the moved object
}  // namespace emitter
constexpr u32 kFlatBits = 0x38D1B717;

u32& r3(Cpu& cpu) { return cpu.regs.gpr[3]; }
f64 f1(Cpu& cpu) { return cpu.regs.fpr[1].ps0; }
// The table pointer is read afresh on each use. Callers must rule out the index 0xFFFFFFFF first,
// as it would give an address outside the table.
u32 slot_at(Cpu& cpu, u32 m) { return rt::read32(cpu, gen::slots) + slot::kSize * m; }
// The sign extension turns a stored 0xFFFF into -1, the value that points and timers are compared
// with.
i32 s16_at(Cpu& cpu, u32 addr) { return i32(i16(rt::read16(cpu, addr))); }

// An ordered compare into CR field 0 as the guest's; true when a > b.
bool greater(Cpu& cpu, f64 a, f64 b) {
  // The compare goes through the guest's condition register so that its bits end up as guest code
  // would leave them. A NaN on either side is unordered, sets neither bit and makes both helpers
  // false.
  ppc::fcmp(cpu.regs, 0, a, b);
  return (cpu.regs.cr & rt::cr_bit(1)) != 0;
}
bool less(Cpu& cpu, f64 a, f64 b) {
  ppc::fcmp(cpu.regs, 0, a, b);
  return (cpu.regs.cr & rt::cr_bit(0)) != 0;
}

void set_enabled(Cpu& cpu, bool on) {
  // Read, change one bit and write back, since the byte holds more than this flag.
  const u8 b = rt::read8(cpu, gen::flags);
  rt::write8(cpu, gen::flags, u8(on ? (b | gen::kEnabled) : (b & ~gen::kEnabled)));
}

// Builds an emitter record from r3 = local pairs, r4 = their count, r5 = callback and f1 = chance,
// and returns it in r3, or 0 when memory runs out.
void grYelkGenerator_801CA394(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 local = r3(cpu), n = cpu.regs.gpr[4], callback = cpu.regs.gpr[5];
  const f64 chance = f1(cpu);
  const u32 s = call_args<at::grYelkGenerator_801CA394, at::TUL_MemAlloc, 0>(cpu, emitter::kSize);
  // r3 still holds the zero that the allocator returned, so it serves as the result.
  if (s == 0) return;
  // Room for the transformed copy of the pairs: three segments need 72 bytes.
  const u32 w = call_args<at::grYelkGenerator_801CA394, at::TUL_MemAlloc, 1>(cpu, n * emitter::kPairSize);
  rt::write32(cpu, s + emitter::world_pairs, w);
  if (w == 0) {
    // The record is released so that a failed second allocation leaves nothing behind. r3 is set
    // afterwards because the call uses it.
    call_args<at::grYelkGenerator_801CA394, at::TUL_Free>(cpu, s);
    r3(cpu) = 0;
    return;
  }
  rt::write32(cpu, s + emitter::local_pairs, local);
  rt::write32(cpu, s + emitter::count, n);
  rt::write32(cpu, s + emitter::callback, callback);
  store_f32(cpu, s + emitter::chance, chance);
  rt::write32(cpu, s + emitter::object, 0);
  rt::write32(cpu, s + emitter::unused, 0);
  r3(cpu) = s;
}

// The sign of chance selects the mode. A chance of exactly 0 is not negative and so belongs to the
// random mode.
bool single_object_mode(Cpu& cpu, u32 rec) { return less(cpu, f32_at(cpu, rec + emitter::chance), 0.0); }

// The point where height h crosses segment e; the y is h itself.
void crossing_point(Cpu& cpu, u32 e, f64 h, u32 point) {
  const f64 y0 = f32_at(cpu, e + 4), y1 = f32_at(cpu, e + 16);
  const f64 d = ppc::fsubs(y1, y0);
  const f64 size = d < 0.0 ? -d : d;
  f64 t;
  // A nearly level segment would divide by almost zero, so a random place along it is taken
  // instead. Otherwise t is the fraction of the way up: y0 = 10, y1 = 20 and h = 15 give t = 0.5,
  // the middle of the segment.
  if (greater(cpu, size, ppc::single_to_double(kFlatBits))) {
    t = ppc::fdivs(ppc::fsubs(h, y0), d);
  } else {
    call_from<at::grYelkGenerator_801CA43C, at::TUL_Randf, 1>(cpu);
    t = f1(cpu);
  }
  // Start plus t times the span, as a fused multiply-add with a single rounding; z is formed the
  // same way.
  const f64 x = ppc::fmadds(t, ppc::fsubs(f32_at(cpu, e + 12), f32_at(cpu, e + 0)), f32_at(cpu, e + 0));
  store_f32(cpu, point + 0, x);
  store_f32(cpu, point + 4, h);
  const f64 z = ppc::fmadds(t, ppc::fsubs(f32_at(cpu, e + 20), f32_at(cpu, e + 8)), f32_at(cpu, e + 8));
  store_f32(cpu, point + 8, z);
}

// Takes the record in r3, a joint in r4 and the height in f1. The segments are first carried to
// world space through the joint, then tested against the height one by one. The result in r3
// counts the crossings acted on, whether a callback ran or the existing object was moved.
void grYelkGenerator_801CA43C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 rec = r3(cpu), joint = cpu.regs.gpr[4];
  const f64 h = f1(cpu);
  if (rec == 0 || joint == 0) {
    r3(cpu) = 0;
    return;
  }
  u32 src = rt::read32(cpu, rec + emitter::local_pairs), dst = rt::read32(cpu, rec + emitter::world_pairs);
  // The pairs are transformed anew on each run, so they follow a moving joint. The count is
  // compared as signed, so zero or a negative count does nothing.
  for (i32 i = 0; i < i32(rt::read32(cpu, rec + emitter::count)); ++i) {
    call_args<at::grYelkGenerator_801CA43C, at::lb_8000B1CC, 0>(cpu, joint, src, dst);
    call_args<at::grYelkGenerator_801CA43C, at::lb_8000B1CC, 1>(cpu, joint, src + 12, dst + 12);
    src += emitter::kPairSize;
    dst += emitter::kPairSize;
  }
  // The crossing point lives in this guest frame because the callback receives it by address; it
  // is valid during the callback.
  const u32 point = cpu.regs.gpr[1] + 0x18;
  u32 result = 0;
  u32 e = rt::read32(cpu, rec + emitter::world_pairs);
  for (i32 i = 0; i < i32(rt::read32(cpu, rec + emitter::count)); ++i, e += emitter::kPairSize) {
    const f64 y0 = f32_at(cpu, e + 4), y1 = f32_at(cpu, e + 16);
    // Strict compares leave the ends inside the segment: with y0 = 10, y1 = 20 and h = 10 neither
    // test holds, and the segment counts as crossed at its end.
    const bool above = greater(cpu, y0, h) && greater(cpu, y1, h);
    const bool below = greater(cpu, h, y0) && greater(cpu, h, y1);
    if (above || below) {
      // In single-object mode a missed segment ends the object, and the handle is cleared so that
      // a later crossing creates a new one.
      if (single_object_mode(cpu, rec)) {
        const u32 object = rt::read32(cpu, rec + emitter::object);
        if (object != 0) {
          call_args<at::grYelkGenerator_801CA43C, at::grLib_801C9874>(cpu, object);
          rt::write32(cpu, rec + emitter::object, 0);
        }
      }
      continue;
    }
    // The random mode draws once per crossed segment and goes on only if the chance exceeds the
    // draw: 0.25 against a draw of 0.3 skips it.
    if (!single_object_mode(cpu, rec)) {
      call_from<at::grYelkGenerator_801CA43C, at::TUL_Randf, 0>(cpu);
      if (!greater(cpu, f32_at(cpu, rec + emitter::chance), f1(cpu))) continue;
    }
    crossing_point(cpu, e, h, point);
    const u32 callback = rt::read32(cpu, rec + emitter::callback);
    if (single_object_mode(cpu, rec)) {
      const u32 object = rt::read32(cpu, rec + emitter::object);
      if (object != 0) {
        // An existing object is moved by overwriting its three position words; the callback is not
        // run again.
        for (u32 k = 0; k < 12; k += 4)
          rt::write32(cpu, object + emitter::object_position + k, rt::read32(cpu, point + k));
      } else {
        // The callback gets the point's address and the segment index. Its result becomes the kept
        // object; a zero leaves the record empty, and the next crossing calls it again.
        set_args(cpu, {point, u32(i)});
        call_pointer_from<at::grYelkGenerator_801CA43C, 0>(cpu, callback);
        rt::write32(cpu, rec + emitter::object, r3(cpu));
      }
    } else {
      set_args(cpu, {point, u32(i)});
      call_pointer_from<at::grYelkGenerator_801CA43C, 1>(cpu, callback);
    }
    ++result;
  }
  r3(cpu) = result;
}

// Allocates and initialises the slot table and returns it in r3. It does not store the pointer in
// the generator state; grYelkGenerator_801CAE04 does that once its object exists.
void grYelkGenerator_801CA67C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 t = call_args<at::grYelkGenerator_801CA67C, at::TUL_MemAlloc>(cpu, slot::kSize * slot::kCount);
  if (t == 0)
    call_args<at::grYelkGenerator_801CA67C, at::__assert>(cpu, at::lbl_803E0BA8, kAssertLine, at::lbl_804D4590);
  for (u32 i = 0; i < slot::kSpecial; ++i) {
    const u32 s = t + slot::kSize * i;
    rt::write16(cpu, s + slot::point, u16(i + slot::kFirstPoint));
    // A timer of zero means the slot may try to spawn on its first scan.
    rt::write16(cpu, s + slot::timer, 0);
    rt::write32(cpu, s + slot::gobj, 0);
  }
  const u32 special = t + slot::kSize * slot::kSpecial;
  // The special slot starts switched off and waits for grYelkGenerator_801CAEB0. Its kind is left
  // unset here, since a slot without a point is skipped before the kind is read.
  rt::write16(cpu, special + slot::point, 0xFFFF);
  rt::write16(cpu, special + slot::timer, 0);
  rt::write32(cpu, special + slot::gobj, 0);
  set_enabled(cpu, true);
  rt::write16(cpu, gen::scan_start, 0);
  r3(cpu) = t;
}

// The object of slot m at its point p and the position pos; 0 when the kind
// spawns nothing.
bool is_special_point(i32 p) { return u16(p - i32(kFirstSpecialPoint)) < kSpecialPoints; }

u32 spawned(Cpu& cpu, u32 m, i32 p, u32 pos) {
  constexpr u32 kPass = at::grYelkGenerator_801CA8B4;
  const u32 s = slot_at(cpu, m);
  // The test subtracts in 16 bits, so 219 wraps to 65535 and one compare checks both ends. Special
  // points are handled before the table lookup and therefore work without a kind table.
  if (is_special_point(p)) {
    const u32 kind = rt::read32(cpu, s + slot::special_kind);
    if (kind == 0xFFFFFFFF) return 0;
    return call_args<kPass, at::Ground_801C58E0>(cpu, kind, u32(p));
  }
  const u32 table = rt::read32(cpu, gen::kind_table);
  if (table == 0) return 0;
  const u32 k = rt::read16(cpu, table + 4 * u32(p) + kind_row::item_kind);
  // Kinds 43, 45, 46 and 217 share a creation call that takes the kind; 44 and 211 to 213 have
  // calls of their own. A kind outside this set returns 0, which leaves the slot empty.
  switch (k) {
  case 43: case 45: case 46: case 217: return call_args<kPass, at::it_8027B5B0>(cpu, k, pos, 0, 0, 1);
  case 44: return call_args<kPass, at::it_802EA9FC>(cpu, pos, -1);
  default: break;
  }
  if (k < 211 || k > 213) return 0;
  const u32 v = rt::read8(cpu, table + 4 * u32(p) + kind_row::variant);
  if (k == 211) return call_args<kPass, at::it_802DD7F0>(cpu, v, pos, 0, -1);
  if (k == 212) return call_args<kPass, at::it_802E16F8>(cpu, v, pos, -1);
  return call_args<kPass, at::it_802DC4BC>(cpu, v, pos, -1);
}

// A zone's offset from the stage getter at its call site.
template <u32 Getter>
f64 zone_offset(Cpu& cpu) {
  call_from<at::grYelkGenerator_801CA8B4, Getter>(cpu);
  return f1(cpu);
}

// The middle between blast zone and camera bound: 200 and 100 give 150.
f64 halfway(f64 zone, f64 bounds) { return ppc::fmuls(0.5, ppc::fadds(zone, bounds)); }

// One scan over the slots: empty slots count down their timers, and those that are ready spawn if
// their point lies within the blast zones. With r3 = 0 the point must also lie outside a box set
// halfway between camera bounds and blast zones; a nonzero r3 drops that second condition.
void grYelkGenerator_801CA8B4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 128);
  const u32 anywhere = r3(cpu);
  if (rt::read32(cpu, gen::slots) == 0 || (rt::read8(cpu, gen::flags) & gen::kEnabled) == 0) return;
  const f64 right = zone_offset<at::Stage_GetBlastZoneRightOffset>(cpu);
  const f64 left = zone_offset<at::Stage_GetBlastZoneLeftOffset>(cpu);
  const f64 top = zone_offset<at::Stage_GetBlastZoneTopOffset>(cpu);
  const f64 bottom = zone_offset<at::Stage_GetBlastZoneBottomOffset>(cpu);
  const f64 mid_right = halfway(right, zone_offset<at::Stage_GetCamBoundsRightOffset>(cpu));
  const f64 mid_left = halfway(left, zone_offset<at::Stage_GetCamBoundsLeftOffset>(cpu));
  const f64 mid_top = halfway(top, zone_offset<at::Stage_GetCamBoundsTopOffset>(cpu));
  const f64 mid_bottom = halfway(bottom, zone_offset<at::Stage_GetCamBoundsBottomOffset>(cpu));
  const u32 pos = cpu.regs.gpr[1] + 0x10;
  const i32 start = s16_at(cpu, gen::scan_start);
  i32 m = start;
  for (u32 n = kPassesAtMost; n > 0;) {
    const u32 s = slot_at(cpu, u32(m));
    const i32 p = s16_at(cpu, s + slot::point);
    // Slots that are off or still have their object are skipped, so a timer runs down only while
    // the slot is empty.
    if (p != -1 && rt::read32(cpu, s + slot::gobj) == 0) {
      const i32 t = s16_at(cpu, s + slot::timer);
      // The scan that brings a timer to zero does not spawn. After a wait of 2, two scans count
      // down and the third makes the attempt.
      if (t > 0) {
        rt::write16(cpu, s + slot::timer, u16(t - 1));
      } else if (t != -1 && call_args<at::grYelkGenerator_801CA8B4, at::Ground_801C2D24>(cpu, p, pos) != 0) {
        const f64 x = f32_at(cpu, pos), y = f32_at(cpu, pos + 4);
        // The compares are strict, so a point exactly on a blast zone edge does not spawn.
        const bool in_zone = greater(cpu, x, left) && greater(cpu, right, x) && greater(cpu, y, bottom) &&
                             greater(cpu, top, y);
        // With a right blast zone at 200 and a camera bound at 100 the box ends at 150. At a
        // height inside the box, x = 170 may spawn, while x = 120, if also right of mid_left,
        // needs the nonzero argument.
        const bool in_box = anywhere == 0 && greater(cpu, x, mid_left) && greater(cpu, mid_right, x) &&
                            greater(cpu, y, mid_bottom) && greater(cpu, mid_top, y);
        if (in_zone && !in_box) {
          const i32 point = s16_at(cpu, s + slot::point);
          const u32 g = spawned(cpu, u32(m), point, pos);
          if (g != 0) {
            rt::write32(cpu, slot_at(cpu, u32(m)) + slot::gobj, g);
            // Only items carry the slot they came from.
            if (!is_special_point(point))
              rt::write32(cpu, rt::read32(cpu, g + tul_gobj::user_data) + kSlotIndexOfItem, u32(m));
          }
        }
      }
    }
    // The index wraps after slot 80, so a start of 5 runs 5 to 80, then 0 to 4, and stops on
    // reaching 5 again.
    if (++m >= i32(slot::kCount)) m = 0;
    --n;
    if (m == start) break;
  }
  rt::write16(cpu, gen::scan_start, u16(m));
}

// Frees the slot of the item in r3 with the short wait, so that its point soon spawns again. The
// special slot keeps its point and is ready for another object.
void grYelkGenerator_801CAC14(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 g = r3(cpu);
  const u32 item = rt::read32(cpu, g + tul_gobj::user_data);
  const u32 k = call_args<at::grYelkGenerator_801CAC14, at::itGetKind>(cpu, g);
  if (k == kSpecialItemKind) {
    const u32 special = slot_at(cpu, slot::kSpecial);
    // Other objects of this kind may exist, so the slot is cleared only if it holds this very one.
    if (rt::read32(cpu, special + slot::gobj) == g) rt::write32(cpu, special + slot::gobj, 0);
    return;
  }
  const u32 m = rt::read32(cpu, item + kSlotIndexOfItem);
  // The item has no slot, or grYelkGenerator_801CACB8 has already cut the link.
  if (m == 0xFFFFFFFF) return;
  rt::write32(cpu, slot_at(cpu, m) + slot::gobj, 0);
  rt::write16(cpu, slot_at(cpu, m) + slot::timer, kDestroyedWait);
}

// Releases the item in r3 for the long term: the slot waits 1800 scans or is shut for good,
// depending on its kind row, and the special slot is switched off.
void grYelkGenerator_801CACB8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 g = r3(cpu);
  const u32 item = rt::read32(cpu, g + tul_gobj::user_data);
  const u32 k = call_args<at::grYelkGenerator_801CACB8, at::itGetKind>(cpu, g);
  call_args<at::grYelkGenerator_801CACB8, at::it_8027CE18>(cpu, g);
  if (k == kSpecialItemKind) {
    const u32 special = slot_at(cpu, slot::kSpecial);
    if (rt::read32(cpu, special + slot::gobj) == g) {
      // Without a point the special slot stays idle until grYelkGenerator_801CAEB0 sets it up
      // again.
      rt::write16(cpu, special + slot::point, 0xFFFF);
      rt::write32(cpu, slot_at(cpu, slot::kSpecial) + slot::gobj, 0);
    }
    return;
  }
  const u32 m = rt::read32(cpu, item + kSlotIndexOfItem);
  if (m == 0xFFFFFFFF) return;
  const i32 p = s16_at(cpu, slot_at(cpu, m) + slot::point);
  rt::write32(cpu, slot_at(cpu, m) + slot::gobj, 0);
  const u8 respawn = rt::read8(cpu, rt::read32(cpu, gen::kind_table) + 4 * u32(p) + kind_row::respawn);
  // A respawn byte of exactly 1 gives the long wait; other values give -1, on which the scan does
  // not spawn.
  rt::write16(cpu, slot_at(cpu, m) + slot::timer, respawn == 1 ? u16(kRespawnWait) : u16(0xFFFF));
  // Cutting the link makes a later grYelkGenerator_801CAC14 on this item return early; otherwise
  // it would replace the wait just set with the short one.
  rt::write32(cpu, item + kSlotIndexOfItem, 0xFFFFFFFF);
}

// The step attached to the generator object: a scan that keeps spawns out of the inner box.
void fn_801CADBC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_args<at::fn_801CADBC, at::grYelkGenerator_801CA8B4>(cpu, 0);
}

// The same scan with the inner box ignored, so points near the middle of the view may spawn too.
void grYelkGenerator_801CADE0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_args<at::grYelkGenerator_801CADE0, at::grYelkGenerator_801CA8B4>(cpu, 1);
}

// Starts the generator with the kind table in r3 and returns its object, or 0 on failure. The
// table and slot pointers are published only on success.
void grYelkGenerator_801CAE04(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 table = r3(cpu);
  const u32 t = call_from<at::grYelkGenerator_801CAE04, at::grYelkGenerator_801CA67C>(cpu);
  const u32 g = call_args<at::grYelkGenerator_801CAE04, at::GObj_Create>(cpu, kGeneratorClassifier, kGeneratorLink, 0);
  if (g != 0) {
    call_args<at::grYelkGenerator_801CAE04, at::TUL_GObj_SetupProc>(cpu, g, at::fn_801CADBC, 0);
    rt::write32(cpu, gen::kind_table, table);
    rt::write32(cpu, gen::slots, t);
    r3(cpu) = g;
    return;
  }
  set_args(cpu, {at::lbl_803E0BBC, at::lbl_803E0BA8, kReportLine});
  // OSReport takes variable arguments, and the PowerPC convention uses a condition bit to say
  // whether floats were passed; none are here.
  clear_float_args_flag(cpu);
  call_from<at::grYelkGenerator_801CAE04, at::OSReport>(cpu);
  call_args<at::grYelkGenerator_801CAE04, at::TUL_Free>(cpu, t);
  r3(cpu) = 0;
}

// Arms the special slot with kind r3 at point r4. A slot already in use is left alone. The kind
// takes effect for points 220 to 251, as spawned looks ordinary points up in the table.
void grYelkGenerator_801CAEB0(Cpu& cpu) {
  const u32 special = slot_at(cpu, slot::kSpecial);
  if (s16_at(cpu, special + slot::point) != -1) return;
  rt::write16(cpu, special + slot::point, u16(cpu.regs.gpr[4]));
  rt::write32(cpu, special + slot::special_kind, r3(cpu));
  rt::write32(cpu, special + slot::gobj, 0);
}

// Only the lowest bit counts: 1 and 3 switch spawning on, 0 and 2 switch it off.
void grYelkGenerator_801CAEF0(Cpu& cpu) { set_enabled(cpu, (r3(cpu) & 1) != 0); }

// Ends every enemy item and the special slot's object, spawning switched off.
void grYelkGenerator_801CAF08(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  constexpr u32 kEnd = at::grYelkGenerator_801CAF08;
  set_enabled(cpu, false);
  for (u32 g = rt::read32(cpu, rt::read32(cpu, at::TUL_GObjPLinkHead) + kItemLink); g != 0;) {
    // The link is read first because ending the item may take it off the list.
    const u32 next = rt::read32(cpu, g + kNext);
    const u32 k = call_args<kEnd, at::itGetKind>(cpu, g);
    // Unsigned subtraction makes each test a range: kinds 43 to 47 and 208 to 231. A smaller kind
    // wraps to a huge number and fails.
    if (k - 43 < 5 || k - 208 < 24) {
      if (call_args<kEnd, at::it_8026C1E8>(cpu, g) != 0) call_args<kEnd, at::Item_8026A8EC, 0>(cpu, g);
    } else if (k == kSpecialItemKind) {
      call_args<kEnd, at::Item_8026A8EC, 1>(cpu, g);
    }
    g = next;
  }
}

// Functions that leave a result for guest code are marked r3, the others none; a changed result
// needs a changed row.
constexpr game::Port kPorts[] = {
    {at::grYelkGenerator_801CA394, grYelkGenerator_801CA394, rt::return_kind::r3},
    {at::grYelkGenerator_801CA43C, grYelkGenerator_801CA43C, rt::return_kind::r3},
    {at::grYelkGenerator_801CA67C, grYelkGenerator_801CA67C, rt::return_kind::r3},
    {at::grYelkGenerator_801CA8B4, grYelkGenerator_801CA8B4, rt::return_kind::none},
    {at::grYelkGenerator_801CAC14, grYelkGenerator_801CAC14, rt::return_kind::none},
    {at::grYelkGenerator_801CACB8, grYelkGenerator_801CACB8, rt::return_kind::none},
    {at::fn_801CADBC, fn_801CADBC, rt::return_kind::none},
    {at::grYelkGenerator_801CADE0, grYelkGenerator_801CADE0, rt::return_kind::none},
    {at::grYelkGenerator_801CAE04, grYelkGenerator_801CAE04, rt::return_kind::r3},
    {at::grYelkGenerator_801CAEB0, grYelkGenerator_801CAEB0, rt::return_kind::none},
    {at::grYelkGenerator_801CAEF0, grYelkGenerator_801CAEF0, rt::return_kind::none},
    {at::grYelkGenerator_801CAF08, grYelkGenerator_801CAF08, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gr_gryelkgenerator
