# The CPU player's stage-situation frame and floor-hold frame, written from
# their steps: the bits (three of them by the code's sign), the target and
# the item of interest, the detour reset and the mode-4 gate, then the
# stage handler, the walk towards the spot in the direction of the centre
# of the blast zones, or the goal on the floor under the fighter; both end
# in the core step.
        .text
        .set    ZERO, -0x7208           # 0x804D87D8 from r2
        .set    CENTRE, -0x7178         # 0x804D8868
        .set    DEPTH, -0x71A8          # 0x804D8838
        .set    RISE, -0x7188           # 0x804D8858
        .set    RADIUS, -0x7198         # 0x804D8848
        .set    STAGE_ID, 0x8049E6C8 + 0x88
        .set    WAYPOINTS, 0x803C6594
        .macro  bit offset, reg, shift, mb
        lbz     %r0, \offset(%r29)
        rlwimi  %r0, \reg, \shift, \mb, \mb
        stb     %r0, \offset(%r29)
        .endm
        .macro  target_and_item zero
        mr      %r3, %r29
        bl      ftCo_800A4BEC
        stw     %r3, 0x1ACC(%r29)
        lwz     %r3, 0x1974(%r29)
        cmplwi  %r3, 0
        beq     .Lt1\@
        lwz     %r3, 0x2C(%r3)
        lwz     %r0, 0x10(%r3)
        cmpwi   %r0, 8
        beq     .Lt1\@
        cmpwi   %r0, 9
        beq     .Lt1\@
        cmpwi   %r0, 18
        beq     .Lt1\@
        stw     \zero, 0x1AD4(%r29)
        b       .Lt2\@
.Lt1\@: lwz     %r0, 0x2168(%r29)
        cmpwi   %r0, 0
        beq     .Lt3\@
        stw     \zero, 0x1AD4(%r29)
        b       .Lt2\@
.Lt3\@: mr      %r3, %r29
        li      %r4, 35
        bl      ftCo_800A5F4C
        stw     %r3, 0x1AD4(%r29)
.Lt2\@: mr      %r3, %r29
        bl      ftCo_800A648C
        stw     %r3, 0x1AD8(%r29)
        lwz     %r3, 0x1AA0(%r29)
        lwz     %r0, 0x1AA8(%r29)
        cmpw    %r3, %r0
        beq     .Lt4\@
        lwz     %r0, 0x1AA4(%r29)
        cmpw    %r3, %r0
        beq     .Lt4\@
        stw     \zero, 0x1AE8(%r29)
.Lt4\@:
        .endm
        .macro  goal_from_spot x, y, done   # the spot's f32 at sp+x and sp+y
        lwz     %r0, 0x1AE8(%r29)
        lfs     %f1, \y(%r1)
        lfs     %f0, \x(%r1)
        cmpwi   %r0, 0
        bne     \done
        stfs    %f0, 0x1ADC(%r29)
        stfs    %f1, 0x1AE0(%r29)
        lfs     %f0, RADIUS(%r2)
        stfs    %f0, 0x1AC0(%r29)
        lis     %r3, STAGE_ID@ha
        lwz     %r0, STAGE_ID@l(%r3)
        slwi    %r0, %r0, 2
        lis     %r4, WAYPOINTS@ha
        addi    %r4, %r4, WAYPOINTS@l
        lwzx    %r4, %r4, %r0
        mr      %r3, %r29
        bl      ftCo_800A1CC4
        .endm

        .globl  ftCo_800AE7AC
ftCo_800AE7AC:                          # 0x800AE7AC
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x68(%r1)
        stfd    %f31, 0x60(%r1)
        stfd    %f30, 0x58(%r1)
        stw     %r31, 0x54(%r1)
        stw     %r30, 0x50(%r1)
        stw     %r29, 0x4C(%r1)
        stw     %r28, 0x48(%r1)
        mr      %r31, %r5
        mr      %r30, %r4
        mr      %r29, %r3
        cmpwi   %cr1, %r31, 1
        li      %r28, 0
        li      %r6, 1
        bit     0x1B80, %r6, 7, 24
        bit     0x1B81, %r28, 4, 27
        bit     0x1B81, %r28, 2, 29
        bit     0x1B81, %r28, 0, 31
        bit     0x1B81, %r28, 6, 25
        ble     %cr1, 1f
        bit     0x1B81, %r28, 5, 26
        bit     0x1B81, %r28, 3, 28
        bit     0x1B81, %r28, 1, 30
        b       2f
1:      bit     0x1B81, %r6, 5, 26
        bit     0x1B81, %r6, 3, 28
        bit     0x1B81, %r6, 1, 30
2:      target_and_item %r28
        lwz     %r0, 0x1AA0(%r29)
        cmpwi   %r0, 4
        beq     .Lcore1
        bit     0x1B82, %r28, 5, 26
        cmpwi   %r31, 0
        blt     3f
        mr      %r3, %r29
        mr      %r4, %r30
        bl      ftCo_800A8210
        b       .Lcore1
3:      lwz     %r0, 0xE0(%r29)
        cmpwi   %r0, 1
        beq     .Lcore1
        bl      Stage_GetBlastZoneLeftOffset
        fmr     %f31, %f1
        bl      Stage_GetBlastZoneRightOffset
        lfs     %f0, CENTRE(%r2)
        fadds   %f1, %f1, %f31
        fmuls   %f31, %f0, %f1
        bl      Stage_GetBlastZoneBottomOffset
        fmr     %f30, %f1
        bl      Stage_GetBlastZoneTopOffset
        lfs     %f2, 0xB0(%r29)
        fadds   %f1, %f1, %f30
        lfs     %f0, CENTRE(%r2)
        fmuls   %f1, %f0, %f1
        fsubs   %f2, %f31, %f2
        lfs     %f3, ZERO(%r2)
        stfs    %f2, 0x30(%r1)
        lfs     %f0, 0xB4(%r29)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0x34(%r1)
        stfs    %f3, 0x38(%r1)
        mr      %r3, %r29
        addi    %r4, %r1, 0x24
        addi    %r5, %r1, 0x30
        bl      ftCo_800A6FC4
        cmpwi   %r3, 0
        beq     4f
        goal_from_spot 0x24, 0x28, .Lcore1
        b       .Lcore1
4:      mr      %r3, %r29
        lwz     %r4, 0x1ACC(%r29)
        bl      ftCo_800A75DC
.Lcore1:
        mr      %r3, %r29
        bl      ftCo_800ADE48
        lwz     %r0, 0x6C(%r1)
        lfd     %f31, 0x60(%r1)
        lfd     %f30, 0x58(%r1)
        lwz     %r31, 0x54(%r1)
        lwz     %r30, 0x50(%r1)
        lwz     %r29, 0x4C(%r1)
        lwz     %r28, 0x48(%r1)
        addi    %r1, %r1, 0x68
        mtlr    %r0
        blr

        .org    736
        .globl  ftCo_800AEA8C
ftCo_800AEA8C:                          # 0x800AEA8C
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x68(%r1)
        stw     %r31, 0x64(%r1)
        stw     %r30, 0x60(%r1)
        stw     %r29, 0x5C(%r1)
        stw     %r28, 0x58(%r1)
        mr      %r29, %r3
        addi    %r31, %r29, 0x1A88
        li      %r28, 0
        li      %r30, 1
        bit     0x1B80, %r28, 7, 24
        bit     0x1B81, %r30, 5, 26
        bit     0x1B81, %r30, 3, 28
        bit     0x1B81, %r28, 4, 27
        bit     0x1B81, %r30, 2, 29
        bit     0x1B81, %r30, 1, 30
        bit     0x1B81, %r30, 0, 31
        bit     0x1B81, %r28, 6, 25
        target_and_item %r28
        lwz     %r0, 0x1AA0(%r29)
        cmpwi   %r0, 4
        beq     .Lcore2
        bit     0x1B82, %r28, 5, 26
        lfs     %f1, 0xB0(%r29)
        lfs     %f2, 0xB4(%r29)
        lfs     %f0, DEPTH(%r2)
        lfs     %f3, RISE(%r2)
        li      %r0, -1
        stw     %r0, 0x40(%r1)
        fsubs   %f4, %f2, %f0
        fadds   %f2, %f3, %f2
        fmr     %f3, %f1
        stw     %r28, 8(%r1)
        lfs     %f5, ZERO(%r2)
        addi    %r3, %r1, 0x28
        addi    %r4, %r1, 0x40
        addi    %r5, %r1, 0x44
        addi    %r6, %r1, 0x34
        li      %r7, -1
        li      %r8, -1
        li      %r9, -1
        li      %r10, 0
        bl      mpCheckFloor
        cmpwi   %r3, 0
        beq     .Lcore2
        lwz     %r3, 0x40(%r1)
        bl      ftCo_800A1B38
        cmpwi   %r3, 0
        bne     .Lcore2
        goal_from_spot 0x28, 0x2C, .Lcore2
.Lcore2:
        mr      %r3, %r29
        bl      ftCo_800ADE48
        lwz     %r0, 0x6C(%r1)
        lwz     %r31, 0x64(%r1)
        lwz     %r30, 0x60(%r1)
        lwz     %r29, 0x5C(%r1)
        lwz     %r28, 0x58(%r1)
        addi    %r1, %r1, 0x68
        mtlr    %r0
        blr
