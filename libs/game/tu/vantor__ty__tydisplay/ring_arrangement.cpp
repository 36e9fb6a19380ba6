// The ring arrangement of display modes 0 and 1: slot 0 at the centre, then
// rings of 6, 12, 18, ... slots, scattered and turned at random in mode 0;
// most slots slide inward until they touch an earlier one. The positions are
// ordered by z, the trophies chosen and ordered by key, and one model is
// built per trophy at the next free position.
#include <algorithm>

#include "game/shared/data_square_root.h"
#include "game/shared/fpr_value.h"
#include "game/shared/stack_conversions.h"
#include "game/tu/vantor__ty__tydisplay/arrangement_steps.h"
#include "game/tu/vantor__ty__tydisplay/entry_partition.h"
#include "game/tu/vantor__ty__tydisplay/ports.h"

namespace korv::game::tu::u_vantor_ty_tydisplay {
namespace {

namespace td = trophy_display;

// Runs the ring layout on guest memory and guest registers. run() zeroes the layout record,
// place_positions() fills its position array, a guest routine picks the trophies, and
// place_models() joins the two arrays once both have been sorted. State passes between the methods
// mostly in the callee-saved registers named in reg, with the ring cursor in fill, cap, prev,
// angle and radius. Positions can be sorted by z only after the last one is placed, because the
// search for touching neighbours relies on slots still lying in ring order.
constexpr u32 self = at::_tyDisplay_80318CB4;
constexpr u32 kFrame = 0x170;
constexpr u32 kFprSaves = 0xE8;  // f15 .. f31, f31 at 0x168
// Seventeen words from 0xA4 end at 0xE8, where the float saves begin, so saving another register
// means moving the offsets together.
constexpr u32 kGprSaves = 0xA4;  // r15 .. r31
constexpr u32 kPairRoot = 0x54;
constexpr u32 kOriginRoot = 0x78;
// Scratch doubles for number conversions. Both are reused by more than one method, so a result
// must be read out before the next conversion.
constexpr u32 kWideImage = 0x90;
constexpr u32 kImage = 0x98;
constexpr Temporaries kPositionOrder{0x4C, 0x44, 0x38};
constexpr Temporaries kSlotOrder{0x2C, 0x24, 0x18};
constexpr u32 kFirstRing = 6;
constexpr i32 kWindowStart = 36;
constexpr u32 kDistanceLine = 198;
constexpr u32 kRingStartAngles = 30;

// Return addresses of the guest calls.
namespace ret {
constexpr u32 memzero = 0x80318D20;
constexpr u32 ring_cosf = 0x80318DD0;
constexpr u32 ring_sinf = 0x80318DE0;
constexpr u32 scatter_x = 0x80318DF4;
constexpr u32 scatter_z = 0x80318E04;
constexpr u32 slide_odds = 0x80318E18;
constexpr u32 atan2f = 0x80318E2C;
constexpr u32 slide_cosf = 0x80318EC8;
constexpr u32 slide_sinf = 0x80318ED8;
constexpr u32 early_stop_odds = 0x80318EF8;
constexpr u32 early_stop = 0x80318F24;
constexpr u32 distance_report = 0x80318FC0;
constexpr u32 distance_assert = 0x80318FD0;
constexpr u32 ring_start = 0x80319074;
constexpr u32 lower_positions = 0x80319234;
constexpr u32 upper_positions = 0x80319244;
constexpr u32 choice = 0x8031924C;
constexpr u32 lower_slots = 0x80319388;
constexpr u32 upper_slots = 0x80319398;
constexpr u32 model = 0x803193B8;
constexpr u32 x_assert = 0x803193F8;
constexpr u32 x_marking = 0x80319450;
constexpr u32 z_assert = 0x80319474;
constexpr u32 z_marking = 0x803194CC;
}  // namespace ret

// The guest registers the function keeps its values in: callees that save
// them store these values, so they are kept in the registers themselves.
namespace reg {
// Some registers serve two phases: r15 is the touch limit while positions are placed and the joint
// while models are, r29 the report string and later a loop index. Their uses must not overlap in
// time.
constexpr u32 C = 15, joint = 15, magic = 16, mode = 17, steps_left = 18, hit = 19, prev = 20, cap = 21, fill = 22,
              j = 23, i = 24, layout = 25, walk = 26, pair = 27, lo = 28, report = 29, k = 29, file = 30, state = 31;
// distance doubles as scratch: it holds the ring angle in radians in place_on_ring() and the
// coordinate being written in place_models().
constexpr u32 distance = 15, rho = 16, turn = 17, theta = 18, angle = 19, radius = 20, to_radians = 21, scatter = 22,
              step = 23, stop_factor = 24, origin = 25, half = 26, three = 27, most = 28, least = 29, touch = 30,
              bias = 31;
}  // namespace reg

class Ring {
 public:
  explicit Ring(Cpu& cpu) : cpu_(cpu), r_(cpu.regs) {}

  void run() {
    const SavedFrame saved{r_.lr, kFrame, 15, kGprSaves};
    enter_frame(cpu_, kFrame);
    for (u32 n = 31; n >= 15; --n) save_fpr(cpu_, n, kFprSaves + 8 * (n - 15));
    save_gprs(cpu_, 15, kGprSaves);
    // The mode arrives in r3, which the memzero call below overwrites with its own argument, so it
    // moves to a callee-saved register first.
    g(reg::mode) = r_.gpr[3];
    g(reg::layout) = rt::read32(cpu_, td::_tyDisplay_804D6F14);
    g(reg::state) = rt::read32(cpu_, td::_tyDisplay_804D6F18);
    call_guest_with(at::memzero, ret::memzero, {g(reg::layout), layout_steps::kLayoutBytes});
    layout_steps::start_bounds(cpu_, layout());
    keep_constants();
    const i32 n = place_positions();
    order_positions(n);
    call_guest_with(at::_tyDisplay_80318B1C, ret::choice, {u32(count())});
    order_slots(count());
    place_models();
    // The float saves lie in this frame, so they are read back before leave_saved_frame() gives it
    // up.
    for (u32 n = 31; n >= 15; --n) restore_fpr(cpu_, n, kFprSaves + 8 * (n - 15));
    leave_saved_frame(cpu_, saved);
  }

 private:
  u32& g(u32 n) { return r_.gpr[n]; }
  f64 f(u32 n) const { return r_.fpr[n].ps0; }
  void set(u32 n, f64 v) { set_fpr(r_, n, v); }
  u32 layout() const { return r_.gpr[reg::layout]; }
  u32 sp() const { return r_.gpr[1]; }
  bool regular() const { return r_.gpr[reg::mode] != 0; }
  i32 count() { return i32(rt::read32(cpu_, g(reg::state) + td::state::trophy_count)); }
  u32 position(i32 slot) const { return layout() + td::layout::slot_positions + td::slot_pos::size * u32(slot); }
  f64 ring_step() { return f32_at(cpu_, regular() ? at::_tyDisplay_804DDF98 : at::_tyDisplay_804DDF9C); }
  i32 truncated(f64 x) { return truncate_through(cpu_, sp() + kImage, x); }

  void call_guest_with(u32 target, u32 return_address, std::initializer_list<u32> args) {
    set_args(cpu_, args);
    rt::call_guest(cpu_, target, return_address);
  }
  // The PowerPC convention passes the first float argument in f1 and returns a float there too, so
  // the argument is lost after the call.
  f64 call_float(u32 target, u32 return_address, f64 a) {
    set(1, a);
    rt::call_guest(cpu_, target, return_address);
    return f(1);
  }

  // Loads the constants and the starting ring cursor. prev is not set here: it is first written
  // when ring 1 fills, after slot 6, and first read at slot 36.
  void keep_constants() {
    g(reg::magic) = 0x43300000;
    g(reg::file) = at::_tyDisplay_803FF068;
    set(reg::turn, f32_at(cpu_, at::_tyDisplay_804DDFB4));
    set(reg::to_radians, f32_at(cpu_, at::_tyDisplay_804DDFA0));
    set(reg::scatter, f32_at(cpu_, at::_tyDisplay_804DDFA4));
    set(reg::step, f32_at(cpu_, at::_tyDisplay_804DDFA8));
    set(reg::stop_factor, f32_at(cpu_, at::_tyDisplay_804DDFAC));
    set(reg::origin, f32_at(cpu_, at::_tyDisplay_804DDF74));
    r_.fpr[reg::half].ps0 = f64_at(cpu_, at::_tyDisplay_804DDF78);
    r_.fpr[reg::three].ps0 = f64_at(cpu_, at::_tyDisplay_804DDF80);
    set(reg::most, f32_at(cpu_, at::_tyDisplay_804DDF88));
    set(reg::least, f32_at(cpu_, at::_tyDisplay_804DDF8C));
    // Held as the bit image of a truncated integer, not as a float value; slide_inward() stores
    // the image and takes its low word.
    r_.fpr[reg::touch].ps0 = ppc::fctiwz(f32_at(cpu_, at::_tyDisplay_804DDFB0));
    r_.fpr[reg::bias].ps0 = f64_at(cpu_, at::_tyDisplay_804DDFB8);
    set(reg::angle, f(reg::origin));
    g(reg::fill) = 0;
    g(reg::cap) = kFirstRing;
    set(reg::radius, ring_step());
  }

  f64 root(f64 x, u32 slot) {
    return data_sqrtf_to_slot<at::_tyDisplay_804DDF74, at::_tyDisplay_804DDF78, at::_tyDisplay_804DDF80>(cpu_, x,
                                                                                                        sp() + slot);
  }

  // Returns the last count read by the loop test.
  i32 place_positions() {
    // The layout holds 301 positions.
    g(reg::i) = 0;
    for (;;) {
      // The count is read again on each pass and the index held to 301, so the position array is
      // not overrun. A count of 0 returns 0 with nothing placed.
      const i32 n = count();
      const i32 i = i32(g(reg::i));
      if (i >= n || i >= i32(td::layout::slot_capacity)) return std::min(n, i32(td::layout::slot_capacity));
      g(reg::walk) = layout() + td::slot_pos::size * u32(i);
      const u32 p = position(i);
      // Slot 0 does not enter the ring count, so ring 1 takes slots 1 to 6, ring 2 slots 7 to 18
      // and ring 3 slots 19 to 36.
      if (i == 0) {
        store_f32(cpu_, p + td::slot_pos::x, f(reg::origin));
        store_f32(cpu_, p + td::slot_pos::z, f(reg::origin));
      } else {
        place_on_ring(p);
        advance_ring();
      }
      // Widened after the slide, so the bounds enclose where the slot ended up, not where the ring
      // first put it.
      layout_steps::widen_bounds(cpu_, layout(), p);
      ++g(reg::i);
    }
  }

  void place_on_ring(u32 p) {
    set(reg::distance, ppc::fmuls(f(reg::to_radians), f(reg::angle)));
    store_f32(cpu_, p + td::slot_pos::x,
              ppc::fmuls(f(reg::radius), call_float(at::cosf, ret::ring_cosf, f(reg::distance))));
    store_f32(cpu_, p + td::slot_pos::z,
              ppc::fmuls(f(reg::radius), call_float(at::sinf, ret::ring_sinf, f(reg::distance))));
    if (!regular()) {
      rt::call_guest(cpu_, at::TUL_Randf, ret::scatter_x);
      store_f32(cpu_, p + td::slot_pos::x, ppc::fmadds(f(reg::scatter), f(1), f32_at(cpu_, p + td::slot_pos::x)));
      rt::call_guest(cpu_, at::TUL_Randf, ret::scatter_z);
      store_f32(cpu_, p + td::slot_pos::z, ppc::fmadds(f(reg::scatter), f(1), f32_at(cpu_, p + td::slot_pos::z)));
    }
    // A draw from 0 to 2: 0 leaves the slot where it is, so on average two slots in three slide.
    call_guest_with(at::TUL_Randi, ret::slide_odds, {3});
    if (g(3) != 0) slide_inward(p);
  }

  // Inward along the slot's ray, a step at a time, until it touches an
  // earlier slot or the (random) step count runs out.
  void slide_inward(u32 p) {
    // atan2f takes z first and x second, to match x = rho * cos and z = rho * sin below; swapped,
    // the slot would leave its ray.
    const f64 x = f32_at(cpu_, p + td::slot_pos::x), z = f32_at(cpu_, p + td::slot_pos::z);
    set(1, z);
    set(2, x);
    rt::call_guest(cpu_, at::atan2f, ret::atan2f);
    set(reg::theta, f(1));
    set(reg::rho, root(ppc::fadds(ppc::fmuls(x, x), ppc::fmuls(z, z)), kOriginRoot));
    const i32 i = i32(g(reg::i));
    // prev is the size of the ring before the current one. For slot 37, the first of ring 4, prev
    // is 18 and the window starts at 37 - 36 + 6 = 7, the first slot of ring 2. Slot 36 still
    // belongs to ring 3 with prev 12, so its window starts at 18. Lower slots search from 0, which
    // also avoids reading prev before it is set.
    g(reg::lo) = i < kWindowStart ? 0 : u32(i - 2 * i32(g(reg::prev)) + 6);
    g(reg::hit) = 0;
    // Guest memory is big-endian, so the integer, the low word of the 64-bit image, is found at
    // offset 4.
    rt::write64(cpu_, sp() + kWideImage, ppc::bits_of(f(reg::touch)));
    g(reg::C) = rt::read32(cpu_, sp() + kWideImage + 4);
    // The first pass tests the slot at its starting distance, since rho shrinks at the end of a
    // pass. On a hit the slot keeps the touching position and is not moved back out.
    while (g(reg::hit) == 0) {
      store_f32(cpu_, p + td::slot_pos::x,
                ppc::fmuls(f(reg::rho), call_float(at::cosf, ret::slide_cosf, f(reg::theta))));
      // The step count is worked out afresh from rho on each pass, not counted down. With rho 2.7
      // steps long and no early-stop draw, the passes see 2, 1 and 0, and the slide ends 0.7 of a
      // step from the centre.
      const u64 steps = ppc::bits_of(ppc::fctiwz(ppc::fdivs(f(reg::rho), f(reg::step))));
      rt::write64(cpu_, sp() + kImage, steps);
      store_f32(cpu_, p + td::slot_pos::z,
                ppc::fmuls(f(reg::rho), call_float(at::sinf, ret::slide_sinf, f(reg::theta))));
      g(reg::steps_left) = rt::read32(cpu_, sp() + kImage + 4);
      call_guest_with(at::TUL_Randi, ret::early_stop_odds, {2});
      // A nonzero draw takes a random amount off this pass's count, which can bring it to 0 and
      // end the slide early. A range below 2 is skipped, as it offers no choice.
      if (g(3) != 0) {
        const f64 w_image = ppc::fctiwz(ppc::fmuls(f(reg::rho), f(reg::stop_factor)));
        rt::write64(cpu_, sp() + kImage, ppc::bits_of(w_image));
        if (i32(rt::read32(cpu_, sp() + kImage + 4)) >= 2) {
          rt::write64(cpu_, sp() + kImage, ppc::bits_of(w_image));
          call_guest_with(at::TUL_Randi, ret::early_stop, {rt::read32(cpu_, sp() + kImage + 4)});
          g(reg::steps_left) -= g(3);
        }
      }
      scan_earlier(p);
      if (g(reg::steps_left) == 0) break;
      if (g(reg::hit) == 0) set(reg::rho, ppc::fsubs(f(reg::rho), f(reg::step)));
    }
  }

  // The new position against the earlier slots of the window, nearest first.
  void scan_earlier(u32 p) {
    // The signed comparison lets j reach -1 and end the loop when the window starts at 0.
    for (g(reg::j) = g(reg::i) - 1; i32(g(reg::j)) >= i32(g(reg::lo)); --g(reg::j)) {
      g(reg::pair) = layout() + td::slot_pos::size * g(reg::j);
      const u32 q = position(i32(g(reg::j)));
      const f64 dz = ppc::fsubs(f32_at(cpu_, p + td::slot_pos::z), f32_at(cpu_, q + td::slot_pos::z));
      const f64 dx = ppc::fsubs(f32_at(cpu_, p + td::slot_pos::x), f32_at(cpu_, q + td::slot_pos::x));
      set(reg::distance, root(ppc::fmadds(dx, dx, ppc::fmuls(dz, dz)), kPairRoot));
      if (f(reg::distance) > f(reg::most) || f(reg::distance) < f(reg::least)) {
        g(reg::report) = at::_tyDisplay_803FF048;
        clear_float_args_flag(cpu_);
        call_guest_with(at::OSReport, ret::distance_report, {at::_tyDisplay_803FF048});
        call_guest_with(at::__assert, ret::distance_assert, {g(reg::file), kDistanceLine, at::_tyDisplay_804D5AA8});
      }
      // The fraction is dropped before comparing: were the limit 4, a distance of 4.9 would count
      // as touching and 5.0 would not.
      if (truncated(f(reg::distance)) <= i32(g(reg::C))) {
        g(reg::hit) = 1;
        return;
      }
    }
  }

  void advance_ring() {
    ++g(reg::fill);
    // While the ring has room, the angle advances by an equal share of turn: a sixth in ring 1, a
    // twelfth in ring 2.
    if (i32(g(reg::fill)) < i32(g(reg::cap))) {
      const f64 cap = layout_steps::single_of(cpu_, sp() + kWideImage, i32(g(reg::cap)));
      set(reg::angle, ppc::fadds(f(reg::angle), ppc::fdivs(f(reg::turn), cap)));
      return;
    }
    set(reg::radius, ppc::fadds(f(reg::radius), ring_step()));
    // prev must take the filled ring's size before cap grows: after slot 18, prev is 12 and cap
    // becomes 18.
    g(reg::prev) = g(reg::cap);
    g(reg::fill) = 0;
    g(reg::cap) += kFirstRing;
    if (regular()) {
      set(reg::angle, f(reg::origin));
      return;
    }
    // Mode 0 starts the new ring at a whole number from 0 to 29, in the units that to_radians
    // converts. Ring 1 starts at origin in both modes.
    call_guest_with(at::TUL_Randi, ret::ring_start, {kRingStartAngles});
    set(reg::angle, layout_steps::single_of(cpu_, sp() + kWideImage, i32(g(3))));
  }

  void order_positions(i32 n) {
    if (n < 2) return;
    const u32 positions = layout() + td::layout::slot_positions;
    g(reg::walk) = u32(n - 1);
    // One partition is done here and the guest quicksort finishes both sides. If the split falls
    // at 0, the lower range is 0 to -1, which the sort reads as signed and returns from at once.
    const i32 last = partition<single_key_before, exchange_by_words>(cpu_, positions, 0, n - 1, kPositionOrder);
    g(reg::k) = u32(last);
    call_guest_with(at::_tyDisplay_8031830C, ret::lower_positions, {positions, 0, u32(last - 1)});
    call_guest_with(at::_tyDisplay_8031830C, ret::upper_positions, {positions, u32(last + 1), g(reg::walk)});
  }

  void order_slots(i32 n) {
    if (n < 2) return;
    // Just the first part is sorted, by descending key: a count of 10 gives 2 * 3 = 6, so slots 0
    // to 6 are ordered and 7 to 9 stay as chosen. A count of 2 gives 0 and nothing is sorted.
    const i32 right = std::min(2 * i32(ppc::divw(u32(n), 3)), i32(td::layout::slot_capacity) - 1);
    g(reg::walk) = u32(right);
    if (right <= 0) return;
    const u32 slots = layout() + td::layout::slots;
    const i32 last = partition<integer_key_before, exchange_by_words>(cpu_, slots, 0, right, kSlotOrder);
    g(reg::k) = u32(last);
    call_guest_with(at::_tyDisplay_80318714, ret::lower_slots, {slots, 0, u32(last - 1)});
    call_guest_with(at::_tyDisplay_80318714, ret::upper_slots, {slots, u32(last + 1), u32(right)});
  }

  // A trophy without a model takes no position: the next one gets it.
  void place_models() {
    // m counts the positions used and never runs ahead of k. Since keys descend while z ascends,
    // larger keys among the sorted slots get the smaller z values.
    u32 m = 0;
    for (g(reg::k) = 0; i32(g(reg::k)) < count() && g(reg::k) < td::layout::slot_capacity; ++g(reg::k)) {
      // The joint table holds 300 words.
      if (m >= td::joint_table::capacity) return;
      g(reg::walk) = layout() + td::slot::size * g(reg::k);
      const u32 slot = layout() + td::layout::slots + td::slot::size * g(reg::k);
      call_guest_with(at::_tyDisplay_8031BC54, ret::model, {rt::read32(cpu_, slot + td::slot::trophy)});
      rt::write32(cpu_, g(reg::state) + td::state::last_model_gobj, g(3));
      const u32 gobj = rt::read32(cpu_, g(reg::state) + td::state::last_model_gobj);
      if (gobj == 0) continue;
      g(reg::pair) = 4 * m;
      g(reg::lo) = layout() + td::slot_pos::size * m;
      const auto joint_word = [&]() { return rt::read32(cpu_, td::_tyDisplay_804D6F10) + 4 * m; };
      // Stored at m, not k, so the joint table stays dense when slots are skipped; set_coordinate
      // reads the joint back from here.
      rt::write32(cpu_, joint_word(), rt::read32(cpu_, gobj + 0x28));
      const auto set_coordinate = [&](u32 field, u32 coordinate, u32 line, u32 assert_ret, u32 marking_ret) {
        set(reg::distance, f32_at(cpu_, position(i32(m)) + coordinate));
        g(reg::joint) = rt::read32(cpu_, joint_word());
        layout_steps::set_translation(
            cpu_, g(reg::joint), field, f(reg::distance),
            [&] { call_guest_with(at::__assert, assert_ret, {at::_tyDisplay_804D5AAC, line, at::_tyDisplay_804D5AB4}); },
            [&] { call_guest_with(at::TUL_JObjSetMtxDirtySub, marking_ret, {g(reg::joint)}); });
      };
      // x and z are the first and third floats of the translation; the one between them is not
      // written here.
      set_coordinate(tul_jobj::translate, td::slot_pos::x, layout_steps::kTranslateXLine, ret::x_assert, ret::x_marking);
      set_coordinate(tul_jobj::translate + 8, td::slot_pos::z, layout_steps::kTranslateZLine, ret::z_assert,
                     ret::z_marking);
      ++m;
    }
  }

  Cpu& cpu_;
  rt::Regs& r_;
};

}  // namespace

void _tyDisplay_80318CB4(Cpu& cpu) { Ring(cpu).run(); }

}  // namespace korv::game::tu::u_vantor_ty_tydisplay
