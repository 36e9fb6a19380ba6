# Logging stand-ins at the guest addresses of the stage line queries that the
# floor and ceiling detection and settling call (see sub21_lock_standin.inc),
# and a floor filter at 0x80054F80. The crossing queries write the crossing
# point, line id, flags and normal from their block on a hit; the line
# queries write the offset (when asked), flags and normal on a found line;
# the end queries write the end point.
        .include "sub21_lock_standin.inc"
        .text
        .globl  sub21_lock_surface_callees
sub21_lock_surface_callees:

        .macro  pad_to addr
        .fill   (\addr - 0x8004DD90 - (. - sub21_lock_surface_callees)) / 4, 4, 0x4E800020
        .org    \addr - 0x8004DD90
        .endm

        .macro  crossing id, gprs, fprs, stack
        log_args \id, \gprs, \fprs, \stack
        take_answer \id
        cmpwi   %r0, 0
        beq     1f
        copy_words \id, 0, 3, %r3
        copy_words \id, 3, 1, %r4
        copy_words \id, 4, 1, %r5
        copy_words \id, 5, 3, %r6
1:      mr      %r3, %r0
        blr
        .endm

        .macro  line_query id
        log_args \id, 5, 0
        take_answer \id
        cmpwi   %r0, -1
        beq     1f
        cmplwi  %r5, 0
        beq     2f
        copy_words \id, 0, 1, %r5
2:      copy_words \id, 1, 1, %r6
        copy_words \id, 2, 3, %r7
1:      mr      %r3, %r0
        blr
        .endm

        .macro  end_query id
        log_args \id, 2, 0
        copy_words \id, 0, 3, %r4
        blr
        .endm

mpLib_8004DD90_Floor:
        line_query 15
        pad_to  0x8004E090
mpLib_8004E090_Ceiling:
        line_query 16
        pad_to  0x8004F008
mpCheckFloor:
        crossing 1, 8, 5, 1
        pad_to  0x8004F400
mpCheckFloorRemap:
        crossing 2, 8, 5, 1
        pad_to  0x8004F8A4
mpCheckCeiling:
        crossing 3, 6, 4, 0
        pad_to  0x8004FC2C
mpCheckCeilingRemap:
        crossing 4, 6, 4, 0
        pad_to  0x80052534
mpLineNextNonFloor:
        plain_standin 10, 1
        pad_to  0x80052700
mpLinePrevNonFloor:
        plain_standin 9, 1
        pad_to  0x800528CC
mpLinePrevNonCeiling:
        plain_standin 11, 1
        pad_to  0x80052A98
mpLineNextNonCeiling:
        plain_standin 12, 1
        pad_to  0x80052C64
mpLineNextNonLeftWall:
        plain_standin 7, 1
        pad_to  0x80052E30
mpLinePrevNonLeftWall:
        plain_standin 5, 1
        pad_to  0x80052FFC
mpLinePrevNonRightWall:
        plain_standin 8, 1
        pad_to  0x800531C8
mpLineNextNonRightWall:
        plain_standin 6, 1
        pad_to  0x80053FF4
mpFloorGetRight:
        end_query 18
        pad_to  0x80054158
mpFloorGetLeft:
        end_query 17
        pad_to  0x800542BC
mpCeilingGetRight:
        end_query 20
        pad_to  0x80054420
mpCeilingGetLeft:
        end_query 19
        pad_to  0x80054C6C
mpLineGetKind:
        plain_standin 14, 1
        pad_to  0x80054ED8
mpLib_80054ED8:
        plain_standin 13, 1
        pad_to  0x80054F80
floor_filter:
        plain_standin 21, 2
