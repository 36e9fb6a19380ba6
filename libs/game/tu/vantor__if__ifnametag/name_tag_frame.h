#pragma once
// The name-tag marker's per-frame process as the unit's port and the
// playback variant share it.
#include "game/port.h"

namespace korv::game::tu::u_vantor_if_ifnametag {

// The load of a shown marker's box joint (the root joint's first child),
// made only for a root joint that is not 0; gets the marker's user data and
// the root joint.
using BoxJointSite = u32 (*)(rt::Cpu& cpu, u32 user_data, u32 root);

// fn_802FCC44 with the box joint of a shown marker loaded at the site.
void name_tag_frame(rt::Cpu& cpu, BoxJointSite box_joint);

}  // namespace korv::game::tu::u_vantor_if_ifnametag
