# Logging stand-ins at the guest addresses of the stage line queries that the
# surface functions call (see sub21_lock_standin.inc), and a floor filter at
# 0x80055100. The crossing queries write the crossing point, line id, flags
# and normal from their block on a hit; the floor and ceiling line queries
# write the offset (when asked), flags and normal on a found line; the end
# queries write the end point; the wall queries take a hit flag and a line id
# for the line slot from their queue, the wall point query its line, offset,
# flags and normal; the vector queries take three words from their queue.
        .include "sub21_lock_standin.inc"
        .text
        # The start of the code, kept local: a global name here would hide
        # the guest function at this address (mpLineGetNext) as a callee.
sub21_lock_surface_callees:

        .macro  pad_to addr
        .fill   (\addr - 0x8004DB78 - (. - sub21_lock_surface_callees)) / 4, 4, 0x4E800020
        .org    \addr - 0x8004DB78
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

        # Queue: hit flag, line id (stored in the slot on a hit).
        .macro  wall_query id, gprs, fprs, slot
        log_args \id, \gprs, \fprs
        take_answer \id
        mr      %r10, %r0
        take_answer \id
        cmpwi   %r10, 0
        beq     1f
        stw     %r0, 0(\slot)
1:      mr      %r3, %r10
        blr
        .endm

        # Queue: line id or -1, offset, flags, normal x, y, z (written when a
        # line is found; the offset only when asked for).
        .macro  point_query id
        log_args \id, 5, 0
        take_answer \id
        mr      %r10, %r0
        take_answer \id
        cmpwi   %r10, -1
        beq     1f
        cmplwi  %r5, 0
        beq     1f
        stw     %r0, 0(%r5)
1:      take_answer \id
        cmpwi   %r10, -1
        beq     2f
        stw     %r0, 0(%r6)
2:      answers_to \id, 3, %r11, 0x1FF0
        cmpwi   %r10, -1
        beq     3f
        lwz     %r0, 0x1FF0(%r11)
        stw     %r0, 0(%r7)
        lwz     %r0, 0x1FF4(%r11)
        stw     %r0, 4(%r7)
        lwz     %r0, 0x1FF8(%r11)
        stw     %r0, 8(%r7)
3:      mr      %r3, %r10
        blr
        .endm

mpLineGetNext:
        plain_standin 45, 1
        pad_to  0x8004DC04
mpLineGetPrev:
        plain_standin 44, 1
        pad_to  0x8004DD90
mpLib_8004DD90_Floor:
        line_query 15
        pad_to  0x8004E090
mpLib_8004E090_Ceiling:
        line_query 16
        pad_to  0x8004E398
mpLib_8004E398_LeftWall:
        point_query 40
        pad_to  0x8004E684
mpLib_8004E684_RightWall:
        point_query 41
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
        pad_to  0x800501CC
mpCheckLeftWall:
        wall_query 29, 6, 4, %r4
        pad_to  0x8005057C
mpCheckLeftWallRemap:
        wall_query 30, 6, 4, %r4
        pad_to  0x800509B8
mpCheckRightWall:
        wall_query 31, 6, 4, %r4
        pad_to  0x80050D68
mpCheckRightWallRemap:
        wall_query 32, 6, 4, %r4
        pad_to  0x800511A4
mpLib_800511A4_RightWall:
        wall_query 34, 3, 8, %r3
        pad_to  0x800515A0
mpLib_800515A0_LeftWall:
        wall_query 33, 3, 8, %r3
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
        pad_to  0x80053394
mpLib_80053394_Floor:
        plain_standin 48, 1
        pad_to  0x80053448
mpLib_80053448_Floor:
        plain_standin 49, 1
        pad_to  0x800534FC
mpLib_800534FC_Floor:
        plain_standin 50, 1
        pad_to  0x800536CC
mpLib_800536CC_Floor:
        plain_standin 51, 1
        pad_to  0x8005389C
mpLib_8005389C_Ceiling:
        plain_standin 52, 1
        pad_to  0x80053950
mpLib_80053950_Ceiling:
        plain_standin 53, 1
        pad_to  0x80053A04
mpLib_80053A04_Ceiling:
        plain_standin 54, 1
        pad_to  0x80053BD4
mpLib_80053BD4_Ceiling:
        plain_standin 55, 1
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
        pad_to  0x80054584
mpLeftWallGetTop:
        log_args 36, 2, 0
        answers_to 36, 3, %r4
        blr
        pad_to  0x800546E8
mpLeftWallGetBottom:
        log_args 37, 2, 0
        answers_to 37, 3, %r4
        blr
        pad_to  0x8005484C
mpRightWallGetTop:
        log_args 38, 2, 0
        answers_to 38, 3, %r4
        blr
        pad_to  0x800549B0
mpRightWallGetBottom:
        log_args 39, 2, 0
        answers_to 39, 3, %r4
        blr
        pad_to  0x80054B14
mpLineGetV1Pos:
        log_args 47, 2, 0
        answers_to 47, 3, %r4
        blr
        pad_to  0x80054BC0
mpLineGetV0Pos:
        log_args 46, 2, 0
        answers_to 46, 3, %r4
        blr
        pad_to  0x80054C6C
mpLineGetKind:
        plain_standin 14, 1
        pad_to  0x80054CEC
mpLineGetFlags:
        plain_standin 43, 1
        pad_to  0x80054DFC
mpLineGetNormal:
        log_args 42, 2, 0
        answers_to 42, 3, %r4
        blr
        pad_to  0x80054ED8
mpLib_80054ED8:
        plain_standin 13, 1
        pad_to  0x80054F68
mpLinesConnected:
        plain_standin 35, 2
        pad_to  0x80055100
floor_filter:
        plain_standin 21, 2
