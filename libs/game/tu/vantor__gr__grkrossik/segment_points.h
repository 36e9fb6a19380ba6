#pragma once
// A segment's four point joints into entries 0 to 3 of the stage's
// point-joint table, once when the segment asks for it: the body of the
// segments' publishing step, which the segment pair's advance also compiles
// inline.
#include "game/shared/byte_bit_fields.h"
#include "game/tu/vantor__gr__grkrossik/krossik_steps.h"

namespace korv::game::tu::u_vantor_gr_grkrossik {

// Ground_801C2D0C from the caller's sites first .. first + 3.
inline void publish_point_joints(Cpu& cpu, u32 gobj, u32 first) {
  const u32 gp = gobj_user_data(cpu, gobj);
  if (read_byte_bits(cpu, gp + segment::flags, segment::kPointsPending) == 0) return;
  write_byte_bits(cpu, gp + segment::flags, segment::kPointsPending, 0);
  for (u32 k = 0; k < 4; ++k)
    if (rt::read32(cpu, gp + segment::point_joints + 4 * k) != 0)
      call_at_site(cpu, at::Ground_801C2D0C, first + k, {k, rt::read32(cpu, gp + segment::point_joints + 4 * k)});
}

}  // namespace korv::game::tu::u_vantor_gr_grkrossik
