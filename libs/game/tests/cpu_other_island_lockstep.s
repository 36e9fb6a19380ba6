# The random destination on another island at its guest address, written
# from its steps; each block starts at its guest address.
        .globl  ftCo_800A8940
        .text
        .set    BASE, 0x800A8940
        .set    ZERO, 0x804D87D8 - 0x804DF9E0
        .set    INSET, 0x804D8840 - 0x804DF9E0
        .set    HEIGHT, 0x804D8848 - 0x804DF9E0
        .set    INSET_WIDTH, 0x804D8860 - 0x804DF9E0
        .set    BAND_HIGH, 0x804D8870 - 0x804DF9E0
        .set    BAND_LOW, 0x804D8874 - 0x804DF9E0
        .set    ONE, 0x804D8898 - 0x804DF9E0
        .set    DEPTH, 0x804D8928 - 0x804DF9E0

        .macro  block at
        .org    \at - BASE
        .endm

        # the point (\x, \y) against the blast zones shrunk by the margins;
        # outside goes to \out
        .macro  margin x, y, out
        bl      Stage_GetBlastZoneLeftOffset
        lfs     %f0, 0x1FFC(%r30)
        fadds   %f0, %f0, %f1
        fcmpo   %cr0, \x, %f0
        blt     1f
        bl      Stage_GetBlastZoneRightOffset
        lfs     %f0, 0x574(%r28)
        fsubs   %f0, %f1, %f0
        fcmpo   %cr0, \x, %f0
        bgt     1f
        bl      Stage_GetBlastZoneBottomOffset
        lfs     %f0, 0x578(%r28)
        fadds   %f0, %f0, %f1
        fcmpo   %cr0, \y, %f0
        blt     1f
        bl      Stage_GetBlastZoneTopOffset
        lfs     %f0, 0x578(%r28)
        fsubs   %f0, %f1, %f0
        fcmpo   %cr0, \y, %f0
        ble     2f
1:      li      %r0, 1
        b       3f
2:      li      %r0, 0
3:      cmpwi   %r0, 0
        bne     \out
        .endm

ftCo_800A8940:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -144(%r1)
        stfd    %f31, 136(%r1)
        stfd    %f30, 128(%r1)
        stfd    %f29, 120(%r1)
        stfd    %f28, 112(%r1)
        stfd    %f27, 104(%r1)
        stmw    %r27, 84(%r1)
        mr      %r30, %r3
        bl      TUL_Randf
        block   0x800A896C
        fmr     %f31, %f1
        lwz     %r3, 0x83C(%r30)
        bl      mpIsland_8005AB54
        block   0x800A8978
        lis     %r4, 0x8046
        lfs     %f30, ZERO(%r2)
        lwz     %r27, -0x7178(%r4)
        mr      %r29, %r3
        addi    %r28, %r30, 0x1A88
        b       total_loop
total_island:
        block   0x800A8990
        cmplw   %r29, %r27
        beq     total_next
        mr      %r3, %r27
        bl      ftCo_800A2718
        block   0x800A89A0
        cmpwi   %r3, 0
        bne     total_next
        block   0x800A89A8
        lfs     %f28, 0x18(%r27)
        lfs     %f29, 0x14(%r27)
        margin  %f29, %f28, total_next
        block   0x800A8A14
        lfs     %f29, 0x0C(%r27)
        lfs     %f28, 0x08(%r27)
        margin  %f28, %f29, total_next
        block   0x800A8A80
        lfs     %f1, 0x14(%r27)
        lfs     %f0, 0x08(%r27)
        fsubs   %f0, %f1, %f0
        fadds   %f30, %f30, %f0
total_next:
        block   0x800A8A90
        lwz     %r27, 0(%r27)
total_loop:
        block   0x800A8A94
        cmplwi  %r27, 0
        bne     total_island
        block   0x800A8A9C
        lfs     %f0, BAND_HIGH(%r2)
        fcmpo   %cr0, %f30, %f0
        bge     not_in_band
        block   0x800A8AA8
        lfs     %f0, BAND_LOW(%r2)
        fcmpo   %cr0, %f30, %f0
        ble     not_in_band
        block   0x800A8AB4
        li      %r0, 1
        b       band_test
not_in_band:
        block   0x800A8ABC
        li      %r0, 0
band_test:
        block   0x800A8AC0
        cmpwi   %r0, 0
        bne     epilogue
        block   0x800A8AC8
        lfd     %f0, ONE(%r2)
        lis     %r3, 0x8046
        lfs     %f29, ZERO(%r2)
        addi    %r28, %r30, 0x1A88
        fdiv    %f30, %f0, %f30
        lwz     %r27, -0x7178(%r3)
        frsp    %f30, %f30
        b       choice_loop
choice_island:
        block   0x800A8AE8
        cmplw   %r29, %r27
        beq     choice_next
        block   0x800A8AF0
        lfs     %f27, 0x18(%r27)
        lfs     %f28, 0x14(%r27)
        margin  %f28, %f27, choice_next
        block   0x800A8B5C
        lfs     %f28, 0x0C(%r27)
        lfs     %f27, 0x08(%r27)
        margin  %f27, %f28, choice_next
        block   0x800A8BC8
        lfs     %f1, 0x14(%r27)
        lfs     %f0, 0x08(%r27)
        fsubs   %f0, %f1, %f0
        fadds   %f29, %f29, %f0
        fmuls   %f0, %f29, %f30
        fcmpo   %cr0, %f31, %f0
        bge     choice_next
        block   0x800A8BE4
        mr      %r31, %r27
        b       second_draw
choice_next:
        block   0x800A8BEC
        lwz     %r27, 0(%r27)
choice_loop:
        block   0x800A8BF0
        cmplwi  %r27, 0
        bne     choice_island
second_draw:
        block   0x800A8BF8
        bl      TUL_Randf
        block   0x800A8BFC
        lfs     %f3, 0x14(%r27)
        lfs     %f2, 0x08(%r27)
        lfd     %f0, INSET_WIDTH(%r2)
        fsubs   %f3, %f3, %f2
        fcmpo   %cr0, %f3, %f0
        ble     narrow
        block   0x800A8C14
        lfd     %f2, INSET(%r2)
        fsub    %f3, %f3, %f0
        lfs     %f0, 0x08(%r31)
        fadd    %f0, %f2, %f0
        fmadd   %f3, %f3, %f1, %f0
        frsp    %f3, %f3
        b       probe
narrow:
        block   0x800A8C30
        lfs     %f0, 0x08(%r31)
        fmadds  %f3, %f3, %f1, %f0
probe:
        block   0x800A8C38
        lfs     %f2, 0x18(%r27)
        li      %r0, -1
        lfs     %f0, 0x0C(%r27)
        li      %r29, 0
        lfs     %f4, 0x0C(%r31)
        fsubs   %f5, %f2, %f0
        lfs     %f2, DEPTH(%r2)
        lfs     %f0, HEIGHT(%r2)
        addi    %r3, %r1, 60
        stw     %r0, 32(%r1)
        fmadds  %f6, %f1, %f5, %f4
        stw     %r29, 8(%r1)
        fmr     %f1, %f3
        addi    %r4, %r1, 32
        lfs     %f5, ZERO(%r2)
        fsubs   %f4, %f6, %f2
        addi    %r5, %r1, 28
        fadds   %f2, %f0, %f6
        addi    %r6, %r1, 48
        li      %r7, -1
        li      %r8, -1
        li      %r9, -1
        li      %r10, 0
        bl      mpCheckFloor
        block   0x800A8C98
        mr.     %r28, %r3
        beq     floor_test
        block   0x800A8CA0
        lwz     %r31, 32(%r1)
        mr      %r3, %r31
        bl      grTremlow_801EF844
        cmpwi   %r3, 0
        bne     stage_line
        mr      %r3, %r31
        bl      grBramwick1_801FCAAC
        cmpwi   %r3, 0
        bne     stage_line
        mr      %r3, %r31
        bl      grPelvorn_801E2D90
        cmpwi   %r3, 0
        bne     stage_line
        mr      %r3, %r31
        bl      grDrennic_80206D10
        cmpwi   %r3, 0
        beq     line_test
stage_line:
        block   0x800A8CE4
        li      %r29, 1
line_test:
        block   0x800A8CE8
        cmpwi   %r29, 0
        beq     floor_test
        block   0x800A8CF0
        li      %r28, 0
floor_test:
        block   0x800A8CF4
        cmpwi   %r28, 0
        beq     epilogue
        block   0x800A8CFC
        lfs     %f28, 64(%r1)
        addi    %r28, %r30, 0x1A88
        lfs     %f27, 60(%r1)
        margin  %f27, %f28, epilogue
        block   0x800A8D6C
        lwz     %r0, 0x1AE8(%r30)
        addi    %r5, %r30, 0x1A88
        lfs     %f1, 64(%r1)
        cmpwi   %r0, 0
        lfs     %f0, 60(%r1)
        bne     epilogue
        block   0x800A8D84
        stfs    %f0, 0x54(%r5)
        lis     %r3, 0x803C
        lis     %r4, 0x804A
        stfs    %f1, 0x58(%r5)
        addi    %r4, %r4, -0x1938
        addi    %r0, %r3, 0x6594
        lfs     %f0, HEIGHT(%r2)
        mr      %r3, %r30
        stfs    %f0, 0x38(%r5)
        lwz     %r4, 0x88(%r4)
        slwi    %r4, %r4, 2
        lwzx    %r4, %r4, %r0
        # the waypoint step returns to the epilogue's first word; the steps
        # name one operation fewer than the block holds before the call
        nop
        bl      ftCo_800A1CC4
epilogue:
        block   0x800A8DBC
        lmw     %r27, 84(%r1)
        lwz     %r0, 148(%r1)
        lfd     %f31, 136(%r1)
        lfd     %f30, 128(%r1)
        lfd     %f29, 120(%r1)
        lfd     %f28, 112(%r1)
        lfd     %f27, 104(%r1)
        addi    %r1, %r1, 144
        mtlr    %r0
        blr
