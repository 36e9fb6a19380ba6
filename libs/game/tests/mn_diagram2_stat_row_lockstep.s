# Records screen 2's stat row at its guest address, written from its steps,
# with constants of its own after the code.
        .globl  mnDiagram2_CreateStatRow
        .text
        .set    BASE, 0x8024469C
        .include "sub24d_guest.inc"

        # __assert(joint header file, \line, expression) unless \reg is set
        .macro  assert_set reg, line
        cmplwi  \reg, 0
        bne     100f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x4FC0
        li      %r4, \line
        addi    %r5, %r3, 8
        bl      __assert
100:
        .endm

        # marks the icon's matrix dirty unless it is 0, flag 0x02000000 is set
        # or the matrix is already marked (0x40 without 0x00800000)
        .macro  dirty_icon
        cmplwi  %r24, 0
        beq     101f
        lwz     %r0, 0x14(%r24)
        andis.  %r3, %r0, 0x0200
        bne     101f
        andis.  %r3, %r0, 0x0080
        bne     102f
        andi.   %r3, %r0, 0x40
        bne     101f
102:    mr      %r3, %r24
        bl      TUL_JObjSetMtxDirtySub
101:
        .endm

        # r3 = GetStatValue(owner, kind, subject)
        .macro  stat_value
        mr      %r3, %r30
        mr      %r4, %r29
        mr      %r5, %r27
        bl      mnDiagram2_GetStatValue
        .endm

        # r3 = min(r3, \cap) unsigned
        .macro  cap value
        lis     %r0, \value@h
        ori     %r0, %r0, \value@l
        cmplw   %r3, %r0
        ble     103f
        mr      %r3, %r0
103:
        .endm

start:
# r3 = screen GObj, r4 = owner flag, r5 = kind, r6 = row, r7 = subject
mnDiagram2_CreateStatRow:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -136(%r1)
        stfd    %f31, 72(%r1)
        stfd    %f30, 64(%r1)
        stfd    %f29, 56(%r1)
        stmw    %r23, 80(%r1)
        lwz     %r31, 0x2C(%r3)
        mr      %r30, %r4
        clrlwi  %r29, %r5, 24
        clrlwi  %r28, %r6, 24
        clrlwi  %r27, %r7, 24
        lis     %r23, consts@ha
        addi    %r23, %r23, consts@l
        # the row step between joints 9 and 10, and the row's offset
        lwz     %r25, 0x2C(%r31)
        assert_set %r25, 1006
        lfs     %f1, 0x3C(%r25)
        lwz     %r25, 0x30(%r31)
        assert_set %r25, 1006
        lfs     %f0, 0x3C(%r25)
        fsubs   %f31, %f0, %f1
        lis     %r0, 0x4330
        stw     %r0, 8(%r1)
        stw     %r28, 12(%r1)
        lfd     %f0, 8(%r1)
        lfd     %f1, 0(%r23)
        fsubs   %f29, %f0, %f1
        fneg    %f0, %f31
        fmuls   %f30, %f0, %f29
        slwi    %r0, %r28, 2
        add     %r26, %r31, %r0
        # label
        lwz     %r3, 0x2C(%r31)
        lis     %r4, 0x803F
        addi    %r4, %r4, -0x1524
        addi    %r5, %r1, 24
        bl      lb_8000B1CC
        lfs     %f1, 24(%r1)
        lfs     %f0, 28(%r1)
        fneg    %f0, %f0
        fadds   %f2, %f0, %f30
        lfs     %f3, 32(%r1)
        lfs     %f4, 8(%r23)
        lfs     %f5, 12(%r23)
        li      %r3, 0
        li      %r4, 1
        bl      TUL_SisLib_803A5ACC
        stw     %r3, 0x4C(%r26)
        lis     %r4, 0x803F
        addi    %r4, %r4, -0x1500
        slwi    %r0, %r29, 1
        lhzx    %r4, %r4, %r0
        bl      TUL_SisLib_803A6368
        # unit
        lis     %r4, 0x803F
        addi    %r4, %r4, -0x14D0
        slwi    %r0, %r29, 1
        lhzx    %r25, %r4, %r0
        cmplwi  %r25, 0xFFFF
        beq     icons
        lwz     %r3, 0x2C(%r31)
        lis     %r4, 0x803F
        addi    %r4, %r4, -0x1524
        addi    %r5, %r1, 24
        bl      lb_8000B1CC
        lfs     %f1, 24(%r1)
        lfs     %f0, 16(%r23)
        fadds   %f1, %f0, %f1
        lfs     %f0, 28(%r1)
        fneg    %f0, %f0
        fadds   %f2, %f0, %f30
        lfs     %f3, 32(%r1)
        lfs     %f4, 20(%r23)
        fmr     %f5, %f4
        li      %r3, 0
        li      %r4, 1
        bl      TUL_SisLib_803A5ACC
        mr      %r24, %r3
        stw     %r3, 0x9C(%r26)
        li      %r0, 1
        stb     %r0, 74(%r3)
        lis     %r4, 0x804D
        lwz     %r0, 0x4FBC(%r4)
        stw     %r0, 48(%r3)
        addi    %r0, %r29, -14
        clrlwi  %r0, %r0, 24
        cmplwi  %r0, 4
        bge     own_unit
        stat_value
        bl      mnDiagram_IsDistanceOverflow
        cmpwi   %r3, 0
        beq     own_unit
        mr      %r3, %r24
        li      %r4, 127
        bl      TUL_SisLib_803A6368
        b       icons
own_unit:
        mr      %r3, %r24
        mr      %r4, %r25
        bl      TUL_SisLib_803A6368
icons:
        addi    %r0, %r29, -21
        clrlwi  %r0, %r0, 24
        cmplwi  %r0, 3
        bge     value_text
        stat_value
        cmplwi  %r3, 24
        bgt     value_text
        stat_value
        li      %r4, 0
        bl      mnDiagram_CreateFighterIcon
        mr      %r24, %r3
        lis     %r25, 0x803F
        addi    %r25, %r25, -0x150C
        assert_set %r24, 932
        lfs     %f0, 0(%r25)
        stfs    %f0, 0x38(%r24)
        dirty_icon
        assert_set %r24, 947
        lfs     %f0, 4(%r25)
        fmadds  %f0, %f31, %f29, %f0
        stfs    %f0, 0x3C(%r24)
        dirty_icon
        assert_set %r24, 962
        lfs     %f0, 8(%r25)
        stfs    %f0, 0x40(%r24)
        dirty_icon
        lwz     %r3, 0x28(%r31)
        mr      %r4, %r24
        bl      TUL_JObjAddChild
        b       finish
value_text:
        li      %r3, 0
        li      %r4, 1
        bl      TUL_SisLib_803A6754
        mr      %r24, %r3
        stw     %r3, 0x74(%r26)
        lis     %r0, 0x3CF5
        ori     %r0, %r0, 0xC28F
        stw     %r0, 36(%r3)
        lis     %r0, 0x3D0F
        ori     %r0, %r0, 0x5C29
        stw     %r0, 40(%r3)
        lwz     %r3, 0x28(%r31)
        lis     %r4, 0x803F
        addi    %r4, %r4, -0x1518
        addi    %r5, %r1, 24
        bl      lb_8000B1CC
        lfs     %f0, 24(%r1)
        stfs    %f0, 0(%r24)
        lfs     %f0, 28(%r1)
        fneg    %f0, %f0
        fadds   %f0, %f0, %f30
        stfs    %f0, 4(%r24)
        lfs     %f0, 32(%r1)
        stfs    %f0, 8(%r24)
        lis     %r4, 0x804D
        lwz     %r0, 0x4FBC(%r4)
        stw     %r0, 48(%r24)
        li      %r0, 2
        stb     %r0, 74(%r24)
        # the value string
        cmplwi  %r29, 3
        beq     percentage
        cmplwi  %r29, 12
        beq     percentage
        cmplwi  %r29, 13
        beq     percentage
        cmplwi  %r29, 11
        beq     time
        addi    %r0, %r29, -14
        clrlwi  %r0, %r0, 24
        cmplwi  %r0, 4
        blt     distance
        addi    %r0, %r29, -21
        clrlwi  %r0, %r0, 24
        cmplwi  %r0, 3
        blt     no_fighter
        b       other
percentage:
        stat_value
        cap     999999
        mr      %r4, %r3
        addi    %r3, %r1, 36
        li      %r5, 2
        bl      mnDiagram_FormatDecimalNumber
        b       line
time:
        stat_value
        cap     599999
        mr      %r4, %r3
        addi    %r3, %r1, 36
        bl      mnDiagram_FormatTime
        b       line
distance:
        stat_value
        bl      mnDiagram_ConvertDistanceForDisplay
        cap     9999999
        mr      %r4, %r3
        addi    %r3, %r1, 36
        bl      mnDiagram_IntToStr
        b       line
no_fighter:
        lis     %r4, 0x804D
        addi    %r4, %r4, 0x4FD0
        lbz     %r0, 0(%r4)
        stb     %r0, 36(%r1)
        lbz     %r0, 1(%r4)
        stb     %r0, 37(%r1)
        lbz     %r0, 2(%r4)
        stb     %r0, 38(%r1)
        b       line
other:
        stat_value
        cap     9999999
        mr      %r4, %r3
        addi    %r3, %r1, 36
        li      %r5, 0
        bl      mnDiagram_FormatDecimalNumber
        b       line
line:
        mr      %r3, %r24
        addi    %r4, %r1, 36
        lfs     %f1, 24(%r23)
        fmr     %f2, %f1
        crclr   6
        bl      TUL_SisLib_803A6B98
finish:
        lmw     %r23, 80(%r1)
        lfd     %f29, 56(%r1)
        lfd     %f30, 64(%r1)
        lfd     %f31, 72(%r1)
        lwz     %r0, 140(%r1)
        addi    %r1, %r1, 136
        mtlr    %r0
        blr

        .balign 8
consts:
        .long   0x43300000, 0       # +0 the unsigned conversion bias
        .float  320.0, 240.0        # +8 the label's box
        .float  12.0                # +16 the unit's x past the label
        .float  1.0                 # +20 the unit's box
        .float  0.0                 # +24 the value line's place
