# The CPU player's close-in behaviour mode, written from its steps: the
# behaviour and permission bits, the target, the item of interest, the
# detour reset, then, on the ground near the target, the goal at the spot
# next to it found through the inline square root, and the core step.
        .text
        .set    ZERO, -0x7208           # 0x804D87D8 from r2
        .set    HALF, -0x71B0           # 0x804D8830
        .set    THREE, -0x7120          # 0x804D88C0
        .set    LIMIT, -0x70C0          # 0x804D8920
        .set    RADIUS, -0x7198         # 0x804D8848
        .set    STAGE_ID, 0x8049E6C8 + 0x88
        .set    WAYPOINTS, 0x803C6594
        .macro  bit offset, reg, shift, mb
        lbz     %r0, \offset(%r31)
        rlwimi  %r0, \reg, \shift, \mb, \mb
        stb     %r0, \offset(%r31)
        .endm
        .macro  newton
        fmul    %f4, %f0, %f0
        fmul    %f5, %f2, %f0
        fnmsub  %f4, %f1, %f4, %f3
        fmul    %f0, %f5, %f4
        .endm
        .globl  ftCo_800B04DC
ftCo_800B04DC:                          # 0x800B04DC
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -88(%r1)
        stmw    %r27, 68(%r1)
        mr      %r31, %r3
        li      %r30, 1
        li      %r29, 0
        bit     0x1B80, %r30, 7, 24
        bit     0x1B81, %r29, 5, 26
        bit     0x1B81, %r29, 3, 28
        bit     0x1B81, %r29, 4, 27
        bit     0x1B81, %r29, 2, 29
        bit     0x1B81, %r29, 1, 30
        bit     0x1B81, %r29, 0, 31
        bit     0x1B81, %r30, 6, 25
        mr      %r3, %r31
        bl      ftCo_800A4BEC
        stw     %r3, 0x1ACC(%r31)
        lwz     %r3, 0x1974(%r31)
        cmplwi  %r3, 0
        beq     1f
        lwz     %r3, 0x2C(%r3)
        lwz     %r0, 0x10(%r3)
        cmpwi   %r0, 8
        beq     1f
        cmpwi   %r0, 9
        beq     1f
        cmpwi   %r0, 18
        beq     1f
        stw     %r29, 0x1AD4(%r31)
        b       2f
1:      lwz     %r0, 0x2168(%r31)
        cmpwi   %r0, 0
        beq     3f
        stw     %r29, 0x1AD4(%r31)
        b       2f
3:      mr      %r3, %r31
        bl      ftCo_800A61D8
        stw     %r3, 0x1AD4(%r31)
2:      mr      %r3, %r31
        bl      ftCo_800A648C
        stw     %r3, 0x1AD8(%r31)
        lwz     %r3, 0x1AA0(%r31)
        lwz     %r0, 0x1AA8(%r31)
        cmpw    %r3, %r0
        beq     4f
        lwz     %r0, 0x1AA4(%r31)
        cmpw    %r3, %r0
        beq     4f
        stw     %r29, 0x1AE8(%r31)
4:      lwz     %r0, 0x1AA0(%r31)
        cmpwi   %r0, 4
        beq     .Lcore
        bit     0x1B82, %r29, 5, 26
        lwz     %r28, 0x1ACC(%r31)
        cmplwi  %r28, 0
        beq     .Lcore
        lwz     %r0, 0xE0(%r31)
        cmpwi   %r0, 1
        beq     .Lcore
        lfs     %f1, 0xB4(%r31)
        lfs     %f0, 0xB4(%r28)
        lfs     %f2, 0xB0(%r31)
        lfs     %f3, 0xB0(%r28)
        lfs     %f4, ZERO(%r2)
        fsubs   %f0, %f1, %f0
        fsubs   %f2, %f2, %f3
        fmuls   %f0, %f0, %f0
        fmadds  %f1, %f2, %f2, %f0
        fcmpo   %cr0, %f1, %f4
        ble     5f
        frsqrte %f0, %f1
        lfd     %f2, HALF(%r2)
        lfd     %f3, THREE(%r2)
        newton
        newton
        newton
        fmul    %f1, %f1, %f0
        frsp    %f1, %f1
        stfs    %f1, 20(%r1)
        lfs     %f1, 20(%r1)
5:      lfd     %f0, LIMIT(%r2)
        fcmpo   %cr0, %f1, %f0
        bgt     .Lcore
        mr      %r3, %r31
        addi    %r4, %r28, 0xB0
        addi    %r5, %r1, 36
        bl      ftCo_800A6700
        cmplwi  %r3, 0
        beq     .Lcore
        lwz     %r0, 0x1AE8(%r31)
        lfs     %f1, 40(%r1)
        lfs     %f0, 36(%r1)
        cmpwi   %r0, 0
        bne     .Lcore
        stfs    %f0, 0x1ADC(%r31)
        stfs    %f1, 0x1AE0(%r31)
        lfs     %f0, RADIUS(%r2)
        stfs    %f0, 0x1AC0(%r31)
        lis     %r3, STAGE_ID@ha
        lwz     %r0, STAGE_ID@l(%r3)
        slwi    %r0, %r0, 2
        lis     %r4, WAYPOINTS@ha
        addi    %r4, %r4, WAYPOINTS@l
        lwzx    %r4, %r4, %r0
        mr      %r3, %r31
        bl      ftCo_800A1CC4
        .globl  ftCo_800B04DC_core
ftCo_800B04DC_core:
.Lcore: mr      %r3, %r31
        bl      ftCo_800ADE48
        lmw     %r27, 68(%r1)
        lwz     %r0, 92(%r1)
        addi    %r1, %r1, 88
        mtlr    %r0
        blr
