# The wall candidate detection of both sides at their guest addresses,
# written from their steps with every block at its guest address, and the
# wall push-out of both sides (macros in sub21_lock_wall_detect.inc and
# sub21_lock_wall_pushout.inc); their
# callees are the stand-ins of sub21_lock_surface_callees.s and
# sub21_lock_assert.s. The sides are mirror images: change them together.
        .include "sub21_lock_wall_detect.inc"
        .include "sub21_lock_wall_pushout.inc"
        .text
        # Local: a global name here would hide the guest function at this address.
sub21_lock_walls:

        .macro  pad_to addr
        .fill   (\addr - 0x80044e10 - (. - sub21_lock_walls)) / 4, 4, 0x4E800020
        .org    \addr - 0x80044e10
        .endm

mpColl_80044E10_RightWall:
        wall_detect 0x80044E10, 0
        pad_to  0x800454a4
mpColl_800454A4_RightWall:
        wall_pushout 0, 0
        pad_to  0x80045b74
mpColl_80045B74_LeftWall:
        wall_detect 0x80045B74, 1
        pad_to  0x80046224
mpColl_80046224_LeftWall:
        wall_pushout 1, 0
        .align  2
k_half: .float  0.5
        pad_to  0x80046904
