# The grounded wall detection and push-out of both sides at their guest
# addresses, written from their steps (macros in sub22_lock_wall_detect.inc
# and sub21_lock_wall_pushout.inc); their callees are the stand-ins of
# sub21_lock_surface_callees.s and sub21_lock_assert.s.
        .include "sub21_lock_wall_pushout.inc"
        .include "sub22_lock_wall_detect.inc"
        .text
        # Local: a global name here would hide the guest function at this address.
sub22_lock_walls:

        .macro  pad_to addr
        .fill   (\addr - 0x80048ab0 - (. - sub22_lock_walls)) / 4, 4, 0x4E800020
        .org    \addr - 0x80048ab0
        .endm

mpColl_80048AB0_RightWall:
        wall_detect_grounded 0
        pad_to  0x800491c8
mpColl_800491C8_RightWall:
        wall_pushout 0, 1
        pad_to  0x80049778
mpColl_80049778_LeftWall:
        wall_detect_grounded 1
        pad_to  0x80049eac
mpColl_80049EAC_LeftWall:
        wall_pushout 1, 1
        pad_to  0x8004a45c
