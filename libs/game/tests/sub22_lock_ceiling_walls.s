# The wall detection beside a touched ceiling of both sides at their guest
# addresses, written from their steps (macros in sub22_lock_wall_detect.inc);
# their callees are the stand-ins of
# sub21_lock_surface_callees.s and sub21_lock_assert.s.
        .include "sub22_lock_wall_detect.inc"
        .text
        # Local: a global name here would hide the guest function at this address.
sub22_lock_ceiling_walls:

        .macro  pad_to addr
        .fill   (\addr - 0x8004b894 - (. - sub22_lock_ceiling_walls)) / 4, 4, 0x4E800020
        .org    \addr - 0x8004b894
        .endm

mpColl_8004B894_RightWall:
        wall_detect_beside_ceiling 0
        pad_to  0x8004bdd4
mpColl_8004BDD4_LeftWall:
        wall_detect_beside_ceiling 1
        pad_to  0x8004c328
