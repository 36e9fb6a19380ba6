#pragma once
// A transform kept inside the stage by its frustum's corners and handed to
// the engine cameras as the mode asks.
namespace korv::rt {
struct Cpu;
}

namespace korv::game::tu::u_vantor_cm_camera {

void Camera_8002A768(rt::Cpu& cpu);
void Camera_8002AF68(rt::Cpu& cpu);
void Camera_8002A4AC(rt::Cpu& cpu);

}  // namespace korv::game::tu::u_vantor_cm_camera
