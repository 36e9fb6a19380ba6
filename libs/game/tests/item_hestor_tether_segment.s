# The tether's segment operations, written from their steps at their guest
# addresses: the direction and distance of two points, the velocity step,
# the ride on a moving line and the four collision steps.
        .set    BASE, 0x802A3C98

        # 12 bytes from \from(\a) to \to(\b), word by word.
        .macro  copy3 a, from, b, to
        lwz     %r0, \from(\a)
        stw     %r0, \to(\b)
        lwz     %r0, \from+4(\a)
        stw     %r0, \to+4(\b)
        lwz     %r0, \from+8(\a)
        stw     %r0, \to+8(\b)
        .endm

        # r3 := word +0x164 of the segment in \s, masked to 0x18FFF.
        .macro  contact_flags s
        lwz     %r0, 0x164(\s)
        lis     %r3, 1
        ori     %r3, %r3, 0x8FFF
        and     %r3, %r0, %r3
        .endm

        .text
        .globl  it_802A3C98, it_802A3D90, it_802A3E50, it_802A40D0, it_802A42F4, it_802A4420, it_802A4454

        .org    0x802A3C98 - BASE
it_802A3C98:
        stwu    %r1, -32(%r1)
        lfs     %f1, 0(%r3)
        lfs     %f0, 0(%r4)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0(%r5)
        lfs     %f1, 4(%r3)
        lfs     %f0, 4(%r4)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 4(%r5)
        lfs     %f1, 8(%r3)
        lfs     %f0, 8(%r4)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 8(%r5)
        lfs     %f2, 0(%r5)
        lfs     %f3, 4(%r5)
        lfs     %f4, 8(%r5)
        fmuls   %f5, %f2, %f2
        fmuls   %f6, %f3, %f3
        fadds   %f5, %f5, %f6
        fmuls   %f6, %f4, %f4
        fadds   %f1, %f6, %f5
        lis     %r6, .Lconstants@ha
        addi    %r6, %r6, .Lconstants@l
        lfd     %f0, 16(%r6)            # 0.0
        fcmpo   %cr0, %f1, %f0
        ble     1f
        frsqrte %f2, %f1
        lfd     %f3, 0(%r6)             # 0.5
        lfd     %f4, 8(%r6)             # 3.0
        .rept   3
        fmul    %f5, %f3, %f2
        fmul    %f6, %f2, %f2
        fnmsub  %f6, %f1, %f6, %f4
        fmul    %f2, %f5, %f6
        .endr
        fmul    %f1, %f1, %f2
        frsp    %f1, %f1
1:      lfd     %f2, 16(%r6)            # inv = 0.0
        fcmpu   %cr0, %f1, %f2
        beq     2f
        lfd     %f0, 24(%r6)            # 1.0
        fdiv    %f2, %f0, %f1
        frsp    %f2, %f2
2:      lfs     %f0, 0(%r5)
        fmuls   %f0, %f0, %f2
        stfs    %f0, 0(%r5)
        lfs     %f0, 4(%r5)
        fmuls   %f0, %f0, %f2
        stfs    %f0, 4(%r5)
        lfs     %f0, 8(%r5)
        fmuls   %f0, %f0, %f2
        stfs    %f0, 8(%r5)
        addi    %r1, %r1, 32
        blr

        .org    0x802A3D90 - BASE
it_802A3D90:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        copy3   %r31, 0x34, %r31, 0x4C
        copy3   %r31, 0x14, %r31, 0x34
        addi    %r3, %r31, 0x30
        bl      mpColl_800471F8
        cmpwi   %r3, 0
        li      %r0, 0
        beq     1f
        li      %r0, 1
1:      lbz     %r4, 0x2C(%r31)
        rlwimi  %r4, %r0, 6, 25, 25
        stb     %r4, 0x2C(%r31)
        copy3   %r31, 0x34, %r31, 0x14
        contact_flags %r31
        lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr

        # The chain step; \sound: the contact sound of the first contact.
        .macro  chain_step frame, sound
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -\frame(%r1)
        stfd    %f31, \frame-8(%r1)
        stw     %r31, \frame-12(%r1)
        stw     %r30, \frame-16(%r1)
        stw     %r29, \frame-20(%r1)
        stw     %r28, \frame-24(%r1)
        stw     %r27, \frame-28(%r1)
        mr      %r31, %r3
        mr      %r27, %r4
        fmr     %f31, %f1
        lbz     %r0, 0x2C(%r31)
        rlwinm  %r28, %r0, 26, 31, 31   # in contact before the step
        lwz     %r30, 4(%r31)
        cmpwi   %r30, 0
        beq     1f
        lbz     %r0, 0x2C(%r30)
        andi.   %r0, %r0, 0x80
        beq     1f
        copy3   %r30, 0x34, %r31, 0x4C
        li      %r29, 1
        b       2f
1:      copy3   %r31, 0x34, %r31, 0x4C
        li      %r29, 0
2:      copy3   %r31, 0x14, %r31, 0x34
        # The island's edges, for a segment leaving the previous one's floor.
        cmpwi   %r29, 0
        beq     5f
        lbz     %r0, 0x2C(%r30)
        andi.   %r0, %r0, 0x40
        beq     5f
        lbz     %r0, 0x2C(%r31)
        andi.   %r0, %r0, 0x40
        bne     5f
        lwz     %r3, 0x17C(%r30)
        bl      mpIsland_8005AB54
        cmpwi   %r3, 0
        beq     5f
        lfs     %f0, 0x14(%r3)
        lfs     %f1, 0x14(%r31)
        fcmpo   %cr0, %f0, %f1
        bge     3f
        lfs     %f1, 0x18(%r31)
        lfs     %f0, 0x18(%r3)
        fcmpo   %cr0, %f1, %f0
        bge     3f
        b       4f
3:      lfs     %f1, 0x14(%r31)
        lfs     %f0, 0x8(%r3)
        fcmpo   %cr0, %f1, %f0
        bge     5f
        lfs     %f1, 0x18(%r31)
        lfs     %f0, 0xC(%r3)
        fcmpo   %cr0, %f1, %f0
        bge     5f
4:      lfs     %f0, 0x14(%r31)
        stfs    %f0, 0x14(%r31)
        lfs     %f0, 0x18(%r3)
        stfs    %f0, 0x18(%r31)
        b       9f
5:      addi    %r3, %r31, 0x30
        lbz     %r0, 0x2C(%r31)
        andi.   %r0, %r0, 0x40
        beq     1f
        bl      mpColl_8004B108
        b       2f
1:      bl      mpColl_800471F8
2:      lbz     %r0, 0x2C(%r31)
        rlwimi  %r0, %r3, 6, 25, 25
        stb     %r0, 0x2C(%r31)
        lwz     %r0, 0x164(%r31)
        rlwinm. %r4, %r0, 0, 15, 16     # 0x18000
        beq     1f
        lfs     %f0, 0x14(%r31)
        stfs    %f0, 0x34(%r31)
        b       6f
1:      cmpwi   %r29, 0
        beq     6f
        andi.   %r4, %r0, 0xFFF
        beq     6f
        lwz     %r4, 0(%r31)
        cmpwi   %r4, 0
        beq     6f
        lwz     %r4, 4(%r31)
        lfs     %f1, 0x18(%r4)
        lfs     %f0, 0x18(%r31)
        fcmpo   %cr0, %f1, %f0
        bge     6f
        lfs     %f0, 0x38(%r31)
        fadds   %f0, %f0, %f31
        stfs    %f0, 0x38(%r31)
6:
        .if     \sound
        cmpwi   %r28, 0
        bne     7f
        lbz     %r0, 0x2C(%r31)
        andi.   %r4, %r0, 0x40
        beq     7f
        andi.   %r4, %r0, 0x20
        bne     7f
        cmpwi   %r27, 20
        bne     1f
        lis     %r3, 70079@ha
        addi    %r3, %r3, 70079@l
        b       2f
1:      lis     %r3, 160079@ha
        addi    %r3, %r3, 160079@l
2:      li      %r4, 127
        li      %r5, 64
        bl      lbAudioAx_800237A8
        lbz     %r0, 0x2C(%r31)
        ori     %r0, %r0, 0x20
        stb     %r0, 0x2C(%r31)
7:
        .endif
        copy3   %r31, 0x34, %r31, 0x14
9:      contact_flags %r31
        lwz     %r0, \frame+4(%r1)
        lfd     %f31, \frame-8(%r1)
        lwz     %r31, \frame-12(%r1)
        lwz     %r30, \frame-16(%r1)
        lwz     %r29, \frame-20(%r1)
        lwz     %r28, \frame-24(%r1)
        lwz     %r27, \frame-28(%r1)
        addi    %r1, %r1, \frame
        mtlr    %r0
        blr
        .endm

        .org    0x802A3E50 - BASE
it_802A3E50:
        chain_step 56, 1

        .org    0x802A40D0 - BASE
it_802A40D0:
        chain_step 48, 0
        # The direction routine's constants, in this function's slack.
        .balign 8
.Lconstants:
        .double 0.5, 3.0, 0.0, 1.0

        .org    0x802A42F4 - BASE
it_802A42F4:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stw     %r31, 28(%r1)
        mr      %r31, %r3
        copy3   %r31, 0x34, %r31, 0x4C
        stfs    %f1, 0x50(%r31)
        copy3   %r31, 0x14, %r31, 0x34
        addi    %r3, %r31, 0x30
        bl      mpColl_800471F8
        cmpwi   %r3, 0
        li      %r0, 0
        beq     1f
        li      %r0, 1
1:      lbz     %r4, 0x2C(%r31)
        rlwimi  %r4, %r0, 6, 25, 25
        stb     %r4, 0x2C(%r31)
        copy3   %r31, 0x34, %r31, 0x14
        contact_flags %r31
        lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        addi    %r1, %r1, 32
        mtlr    %r0
        blr

        .org    0x802A4420 - BASE
it_802A4420:
        lfs     %f1, 0x14(%r3)
        lfs     %f0, 0x08(%r3)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x14(%r3)
        lfs     %f1, 0x18(%r3)
        lfs     %f0, 0x0C(%r3)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x18(%r3)
        lfs     %f1, 0x1C(%r3)
        lfs     %f0, 0x10(%r3)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x1C(%r3)
        blr

        .org    0x802A4454 - BASE
it_802A4454:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stw     %r31, 36(%r1)
        mr      %r31, %r3
        lwz     %r3, 0x1CC(%r31)
        bl      mpLib_80054ED8
        cmpwi   %r3, 0
        beq     1f
        lwz     %r3, 0x1CC(%r31)
        addi    %r4, %r31, 0x14
        addi    %r5, %r1, 0x10
        bl      mpGetSpeed
        lfs     %f1, 0x14(%r31)
        lfs     %f0, 0x10(%r1)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x14(%r31)
        lfs     %f1, 0x18(%r31)
        lfs     %f0, 0x14(%r1)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x18(%r31)
        lfs     %f1, 0x1C(%r31)
        lfs     %f0, 0x18(%r1)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x1C(%r31)
1:      lwz     %r0, 44(%r1)
        lwz     %r31, 36(%r1)
        addi    %r1, %r1, 40
        mtlr    %r0
        blr
