# The CPU player's approach behaviour modes, written from their steps: the
# stage situation, the special-target branch, the hand-over of a fighter in
# the special state to the plain mode, the bits, target and item, the
# close-range bit against the per-kind range, (the first mode only) the
# distance limit that hands over to the floor hold, then the walk to the
# item or the goal next to a near target, and the core step.
        .text
        .set    ZERO, -0x7208           # 0x804D87D8 from r2
        .set    HALF, -0x71B0           # 0x804D8830
        .set    THREE, -0x7120          # 0x804D88C0
        .set    LIMIT, -0x70C0          # 0x804D8920
        .set    RADIUS, -0x7198         # 0x804D8848
        .set    RANGES, -0x51A4         # Fighter_804D64FC from r13
        .set    STAGE_ID, 0x8049E6C8 + 0x88
        .set    WAYPOINTS, 0x803C6594
        .macro  bit offset, reg, shift, mb
        lbz     %r0, \offset(%r31)
        rlwimi  %r0, \reg, \shift, \mb, \mb
        stb     %r0, \offset(%r31)
        .endm
        .macro  squared                 # f1 = squared distance to the fighter at r28
        lfs     %f1, 0xB4(%r31)
        lfs     %f0, 0xB4(%r28)
        lfs     %f2, 0xB0(%r31)
        lfs     %f3, 0xB0(%r28)
        fsubs   %f0, %f1, %f0
        fsubs   %f2, %f2, %f3
        fmuls   %f0, %f0, %f0
        fmadds  %f1, %f2, %f2, %f0
        .endm
        .macro  newton
        fmul    %f4, %f0, %f0
        fmul    %f5, %f2, %f0
        fnmsub  %f4, %f1, %f4, %f3
        fmul    %f0, %f5, %f4
        .endm
        .macro  detour_reset
        lwz     %r3, 0x1AA0(%r31)
        lwz     %r0, 0x1AA8(%r31)
        cmpw    %r3, %r0
        beq     .Ld\@
        lwz     %r0, 0x1AA4(%r31)
        cmpw    %r3, %r0
        beq     .Ld\@
        stw     %r29, 0x1AE8(%r31)
.Ld\@:
        .endm
        .macro  approach frame, save, slot, spot, record, limited
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -\frame(%r1)
        stmw    %r26, \save(%r1)
        mr      %r31, %r3
        li      %r30, 1
        li      %r29, 0
        addi    %r4, %r1, \record
        bl      ftCo_800A229C
        cmpwi   %r3, 0
        beq     .La\@
        mr      %r5, %r3
        mr      %r3, %r31
        addi    %r4, %r1, \record
        bl      ftCo_800AE7AC
        b       .Lend\@
.La\@:  mr      %r3, %r31
        bl      ftCo_800A5CE0
        stw     %r3, 0x1ACC(%r31)
        cmplwi  %r3, 0
        beq     .Lb\@
        bit     0x1B80, %r30, 7, 24
        bit     0x1B81, %r29, 5, 26
        bit     0x1B81, %r29, 3, 28
        bit     0x1B81, %r29, 4, 27
        bit     0x1B81, %r29, 2, 29
        bit     0x1B81, %r29, 1, 30
        bit     0x1B81, %r29, 0, 31
        bit     0x1B81, %r30, 6, 25
        mr      %r3, %r31
        bl      ftCo_800A20A0
        detour_reset
        lwz     %r0, 0x1AA0(%r31)
        cmpwi   %r0, 4
        beq     .Lc\@
        bit     0x1B82, %r29, 5, 26
        mr      %r3, %r31
        bl      ftCo_800A80E4
.Lc\@:  mr      %r3, %r31
        bl      ftCo_800ADE48
        b       .Lend\@
.Lb\@:  lbz     %r0, 0x221D(%r31)
        rlwinm. %r0, %r0, 0, 30, 30
        bne     .Lh\@
        lwz     %r0, 0x2168(%r31)
        cmpwi   %r0, 0
        beq     .Le\@
        lwz     %r0, 0x2338(%r31)
        cmpwi   %r0, 0
        bne     .Le\@
.Lh\@:  mr      %r3, %r31
        bl      ftCo_800AECF0
        b       .Lend\@
.Le\@:  bit     0x1B80, %r30, 7, 24
        bit     0x1B81, %r30, 5, 26
        bit     0x1B81, %r30, 3, 28
        bit     0x1B81, %r29, 4, 27
        bit     0x1B81, %r30, 2, 29
        bit     0x1B81, %r30, 1, 30
        bit     0x1B81, %r30, 0, 31
        bit     0x1B81, %r29, 6, 25
        mr      %r3, %r31
        bl      ftCo_800A4BEC
        stw     %r3, 0x1ACC(%r31)
        lwz     %r3, 0x1974(%r31)
        cmplwi  %r3, 0
        beq     .Li1\@
        lwz     %r3, 0x2C(%r3)
        lwz     %r0, 0x10(%r3)
        cmpwi   %r0, 8
        beq     .Li1\@
        cmpwi   %r0, 9
        beq     .Li1\@
        cmpwi   %r0, 18
        beq     .Li1\@
        stw     %r29, 0x1AD4(%r31)
        b       .Li2\@
.Li1\@: lwz     %r0, 0x2168(%r31)
        cmpwi   %r0, 0
        beq     .Li3\@
        stw     %r29, 0x1AD4(%r31)
        b       .Li2\@
.Li3\@: mr      %r3, %r31
        li      %r4, 35
        bl      ftCo_800A5F4C
        stw     %r3, 0x1AD4(%r31)
.Li2\@: mr      %r3, %r31
        bl      ftCo_800A648C
        stw     %r3, 0x1AD8(%r31)
        mr      %r3, %r31
        bl      ftCo_800A1C44
        cmpwi   %r3, 0
        bne     .Lclear\@
        lwz     %r28, 0x1ACC(%r31)
        cmplwi  %r28, 0
        beq     .Lclear\@
        lwz     %r0, 0xE0(%r31)
        cmpwi   %r0, 0
        bne     .Lclear\@
        squared
        bl      sqrtf__Ff
        lwz     %r3, RANGES(%r13)
        lwz     %r3, 0x20(%r3)
        lwz     %r0, 4(%r31)
        slwi    %r0, %r0, 2
        lfsx    %f0, %r3, %r0
        fcmpo   %cr0, %f1, %f0
        bge     .Lclear\@
        bun     .Lclear\@
        bit     0x1B80, %r30, 1, 30
        b       .Llimit\@
.Lclear\@:
        bit     0x1B80, %r29, 1, 30
.Llimit\@:
        .if     \limited
        lwz     %r28, 0x1ACC(%r31)
        cmplwi  %r28, 0
        beq     .Lm\@
        squared
        bl      sqrtf__Ff
        lfs     %f0, 0x1AC8(%r31)
        fcmpo   %cr0, %f1, %f0
        ble     .Lm\@
        bun     .Lm\@
        mr      %r3, %r31
        bl      ftCo_800AEA8C
        b       .Lend\@
        .endif
.Lm\@:  detour_reset
        lwz     %r0, 0x1AA0(%r31)
        cmpwi   %r0, 4
        beq     .Lcore\@
        bit     0x1B82, %r29, 5, 26
        lwz     %r0, 0x1AD4(%r31)
        cmplwi  %r0, 0
        beq     .Lw\@
        mr      %r3, %r31
        bl      ftCo_800A866C
        b       .Lcore\@
.Lw\@:  lwz     %r28, 0x1ACC(%r31)
        cmplwi  %r28, 0
        beq     .Lcore\@
        lwz     %r0, 0xE0(%r31)
        cmpwi   %r0, 1
        beq     .Lcore\@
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
        ble     .Lr\@
        frsqrte %f0, %f1
        lfd     %f2, HALF(%r2)
        lfd     %f3, THREE(%r2)
        newton
        newton
        newton
        fmul    %f1, %f1, %f0
        frsp    %f1, %f1
        stfs    %f1, \slot(%r1)
        lfs     %f1, \slot(%r1)
.Lr\@:  lfd     %f0, LIMIT(%r2)
        fcmpo   %cr0, %f1, %f0
        bgt     .Lcore\@
        mr      %r3, %r31
        addi    %r4, %r28, 0xB0
        addi    %r5, %r1, \spot
        bl      ftCo_800A6700
        cmpwi   %r3, 0
        beq     .Lcore\@
        lwz     %r0, 0x1AE8(%r31)
        lfs     %f1, \spot+4(%r1)
        lfs     %f0, \spot(%r1)
        cmpwi   %r0, 0
        bne     .Lcore\@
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
.Lcore\@:
        mr      %r3, %r31
        bl      ftCo_800ADE48
.Lend\@:
        lmw     %r26, \save(%r1)
        lwz     %r0, \frame+4(%r1)
        addi    %r1, %r1, \frame
        mtlr    %r0
        blr
        .endm

        .globl  ftCo_800AF290
ftCo_800AF290:                          # 0x800AF290
        approach 120, 96, 28, 48, 84, 1
        .org    1276
        .globl  ftCo_800AF78C
ftCo_800AF78C:                          # 0x800AF78C
        approach 112, 88, 24, 44, 76, 0
