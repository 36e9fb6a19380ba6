# The skeleton's animation step at its guest address, written from its steps:
# without a blend the flags cleared and the skeleton animated (or its root
# motion taken out), with one the progress advanced, the weights from the
# frames to go and the blend skeleton's pose carried over; then the looping
# frame count. c1 is read at r2 - 30532, c2 at r2 - 30536.
        .text
        .globl  ftAnim_8006E9B4
ftAnim_8006E9B4:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -64(%r1)
        stfd    %f31, 56(%r1)
        stfd    %f30, 48(%r1)
        stmw    %r27, 28(%r1)
        mr      %r27, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r0, 0x14(%r31)
        cmpwi   %r0, -1
        beq     90f
        lwz     %r30, 0x28(%r27)
        lfs     %f0, -30532(%r2)
        lfs     %f1, 0x8A4(%r31)
        fcmpu   %cr0, %f0, %f1
        bne     20f
        mr      %r3, %r30
        lis     %r4, 2
        bl      TUL_JObjClearFlagsAll
        lbz     %r0, 0x594(%r31)
        rlwinm. %r0, %r0, 0, 24, 24
        beq     10f
        mr      %r3, %r31
        li      %r4, 53
        bl      ftParts_GetBoneIndex
        mr      %r29, %r3
        lwz     %r28, 0x5E8(%r31)
        mr      %r3, %r31
        li      %r4, 1
        bl      ftParts_GetBoneIndex
        lwz     %r4, 0x5E8(%r31)
        slwi    %r3, %r3, 4
        lwzx    %r5, %r4, %r3
        slwi    %r0, %r29, 4
        lwzx    %r6, %r28, %r0
        mr      %r3, %r31
        mr      %r4, %r30
        bl      ftAnim_8006E054
        b       50f
10:     mr      %r3, %r31
        li      %r4, 0
        bl      ftAnim_8006E7B8
        b       50f
20:     lwz     %r29, 0x8AC(%r31)
        mr      %r3, %r29
        bl      lbGetJObjFramerate
        lfs     %f0, 0x8A8(%r31)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0x8A8(%r31)
        lfs     %f2, 0x8A4(%r31)
        lfs     %f3, 0x8A8(%r31)
        fcmpo   %cr0, %f2, %f3
        cror    2, 0, 2
        bne     21f
        stfs    %f2, 0x8A8(%r31)
        lfs     %f30, -30536(%r2)
        lfs     %f31, -30532(%r2)
        b       22f
21:     fsubs   %f0, %f2, %f3
        fadds   %f0, %f1, %f0
        fdivs   %f30, %f1, %f0
        lfs     %f4, -30536(%r2)
        fsubs   %f31, %f4, %f30
22:     mr      %r3, %r31
        li      %r4, 0
        bl      ftAnim_8006E7B8
        lbz     %r0, 0x594(%r31)
        rlwinm. %r0, %r0, 0, 24, 24
        beq     30f
        mr      %r3, %r31
        li      %r4, 53
        bl      ftParts_GetBoneIndex
        mr      %r30, %r3
        lwz     %r28, 0x5E8(%r31)
        mr      %r3, %r31
        li      %r4, 1
        bl      ftParts_GetBoneIndex
        lwz     %r4, 0x5E8(%r31)
        slwi    %r3, %r3, 4
        add     %r4, %r4, %r3
        lwz     %r5, 4(%r4)
        slwi    %r0, %r30, 4
        lwzx    %r6, %r28, %r0
        mr      %r3, %r31
        mr      %r4, %r29
        bl      ftAnim_8006E054
        b       31f
30:     mr      %r3, %r29
        bl      TUL_JObjAnimAll
31:     lfs     %f0, -30532(%r2)
        fcmpu   %cr0, %f31, %f0
        beq     32f
        mr      %r3, %r31
        li      %r4, 1
        fmr     %f1, %f30
        fmr     %f2, %f31
        bl      ftAnim_8006FE9C
        b       50f
32:     mr      %r3, %r31
        li      %r4, 1
        bl      ftAnim_8006FF74
50:     lbz     %r0, 0x594(%r31)
        rlwinm. %r0, %r0, 0, 26, 26
        beq     60f
        mr      %r3, %r27
        bl      ftAnim_8006F3DC
        lfs     %f0, 0x894(%r31)
        fcmpo   %cr0, %f1, %f0
        bnl     60f
        lfs     %f2, 0x89C(%r31)
        fadds   %f0, %f0, %f2
        lfs     %f2, 0x898(%r31)
        fadds   %f0, %f2, %f0
        stfs    %f0, 0x898(%r31)
60:     mr      %r3, %r27
        bl      ftAnim_8006F3DC
        stfs    %f1, 0x894(%r31)
90:     lmw     %r27, 28(%r1)
        lfd     %f31, 56(%r1)
        lfd     %f30, 48(%r1)
        lwz     %r0, 68(%r1)
        addi    %r1, %r1, 64
        mtlr    %r0
        blr
        .fill   (496 - (. - ftAnim_8006E9B4)) / 4, 4, 0x4E800020
