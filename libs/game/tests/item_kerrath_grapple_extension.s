# The grapple's extension step, written from its blocks at their guest
# addresses (each block placed where it starts, so that the return
# addresses of its calls are the guest's); every callee is a host stand-in.
        .set    BASE, 0x802B9328

        .macro  block addr
        .org    \addr - BASE
        .endm

        # A block that starts past the end of the code before it, reached by
        # falling through.
        .macro  next_block addr
        b       9f
        .org    \addr - BASE
9:
        .endm

        # The snap onto the hand joint in action state \state: frame value at
        # \frame of the special block, blocks from \at, the identity matrix
        # at \mtx and the staging point at \stage on the stack.
        .macro  snap at, frame, mtx, stage, last
        block   \at
        lwz     %r3, \frame(%r3)
        lis     %r0, 0x4330
        lfd     %f1, -0x2950(%r2)
        xoris   %r3, %r3, 0x8000
        lfs     %f2, 0x2340(%r29)
        stw     %r3, 340(%r1)
        stw     %r0, 336(%r1)
        lfd     %f0, 336(%r1)
        fsubs   %f0, %f0, %f1
        fcmpu   %cr0, %f2, %f0
        bne     ground_input
        addi    %r3, %r1, \mtx
        bl      PSMTXIdentity
        lwz     %r31, 0x1D4(%r26)
        cmplwi  %r31, 0
        beq     1f
        bne     2f
        addi    %r3, %r13, -25000
        li      %r4, 564
        addi    %r5, %r13, -24992
        bl      __assert
2:      lwz     %r4, 0x14(%r31)
        li      %r3, 0
        rlwinm. %r0, %r4, 0, 8, 8
        bne     3f
        rlwinm. %r0, %r4, 0, 25, 25
        beq     3f
        li      %r3, 1
3:      cmplwi  %r3, 0
        beq     1f
        mr      %r3, %r31
        bl      TUL_JObjSetupMatrixSub
1:      lwz     %r4, 0x1D4(%r26)
        li      %r3, 1
        lfs     %f0, 0x50(%r4)
        stfs    %f0, \stage(%r1)
        lfs     %f0, 0x60(%r4)
        stfs    %f0, \stage+4(%r1)
        lfs     %f0, 0x70(%r4)
        stfs    %f0, \stage+8(%r1)
        lwz     %r5, \stage(%r1)
        lwz     %r0, \stage+4(%r1)
        stw     %r5, 0x14(%r26)
        stw     %r0, 0x18(%r26)
        lwz     %r0, \stage+8(%r1)
        stw     %r0, 0x1C(%r26)
        lwz     %r5, 0x14(%r26)
        lwz     %r0, 0x18(%r26)
        stw     %r5, 0x34(%r26)
        stw     %r0, 0x38(%r26)
        lwz     %r0, 0x1C(%r26)
        stw     %r0, 0x3C(%r26)
        lwz     %r5, 0x34(%r26)
        lwz     %r0, 0x38(%r26)
        stw     %r5, 0x4C(%r26)
        stw     %r0, 0x50(%r26)
        lwz     %r0, 0x3C(%r26)
        stw     %r0, 0x54(%r26)
        lbz     %r0, 0x2C(%r26)
        rlwimi  %r0, %r3, 7, 24, 24
        stb     %r0, 0x2C(%r26)
        .if \last == 0
        b       ground_input
        .endif
        .endm

        # cur's position := prev's plus the stack direction times the single
        # at \dist of the attribute block, x, y, z in turn.
        .macro  place dist
        lfs     %f2, \dist(%r28)
        lfs     %f0, 308(%r1)
        lfs     %f1, 0x14(%r26)
        fmadds  %f0, %f0, %f2, %f1
        stfs    %f0, 0x14(%r31)
        lfs     %f0, 312(%r1)
        lfs     %f1, 0x18(%r26)
        fmadds  %f0, %f0, %f2, %f1
        stfs    %f0, 0x18(%r31)
        lfs     %f0, 316(%r1)
        lfs     %f1, 0x1C(%r26)
        fmadds  %f0, %f0, %f2, %f1
        stfs    %f0, 0x1C(%r31)
        .endm

        .text
        .globl  it_802B9328

        block   0x802B9328
it_802B9328:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -400(%r1)
        stfd    %f31, 392(%r1)
        stfd    %f30, 384(%r1)
        stfd    %f29, 376(%r1)
        stfd    %f28, 368(%r1)
        stmw    %r26, 344(%r1)
        mr      %r26, %r3
        mr      %r27, %r4
        mr      %r28, %r5
        mr      %r29, %r6
        lwz     %r0, 0x10(%r29)
        lwz     %r6, 0x223C(%r29)
        lwz     %r3, 0x10C(%r29)
        lwz     %r30, 0x2C(%r6)
        lwz     %r3, 4(%r3)
        cmpwi   %r0, 212
        bne     state_214
        snap    0x802B9374, 0xA0, 160, 280, 0

        block   0x802B946C
state_214:
        cmpwi   %r0, 214
        bne     state_357
        snap    0x802B9474, 0xB0, 108, 260, 0

        block   0x802B956C
state_357:
        cmpwi   %r0, 357
        bne     ground_input
        snap    0x802B9574, 0xC0, 56, 240, 1

        block   0x802B9668
ground_input:
        lwz     %r0, 0xE0(%r29)
        cmpwi   %r0, 0
        bne     aim
        lbz     %r0, 0xDEA(%r30)
        cmplwi  %r0, 1
        bne     aim
        lwz     %r0, 0x668(%r29)
        rlwinm. %r0, %r0, 0, 23, 23
        beq     clear_only
        lis     %r3, 0x803C
        addi    %r4, %r3, -0x79A0
        lwz     %r5, 0(%r4)
        lwz     %r0, 4(%r4)
        stw     %r5, 212(%r1)
        stw     %r0, 216(%r1)
        lwz     %r5, 8(%r4)
        lwz     %r0, 12(%r4)
        stw     %r5, 220(%r1)
        stw     %r0, 224(%r1)
        lwz     %r0, 16(%r4)
        stw     %r0, 228(%r1)
        lwz     %r3, 0(%r29)
        bl      ftColl_8007AFF8
        lwz     %r3, 0(%r29)
        addi    %r4, %r1, 212
        bl      it_802B7160
        lbz     %r3, 0xDEA(%r30)
        addi    %r0, %r3, 1
        stb     %r0, 0xDEA(%r30)
        b       aim

        block   0x802B96E0
clear_only:
        lwz     %r3, 0(%r29)
        bl      ftColl_8007AFF8

        block   0x802B96E8
aim:
        lwz     %r0, 0x65C(%r29)
        lwz     %r31, 4(%r26)
        rlwinm. %r0, %r0, 0, 25, 25
        beq     motion
        lbz     %r0, 0xDEA(%r30)
        cmplwi  %r0, 1
        bne     motion
        mr      %r3, %r29
        bl      ftCo_800A4A40
        cmplwi  %r3, 0
        beq     motion
        lfs     %f1, 0xB0(%r3)
        lfs     %f0, 0x14(%r26)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 296(%r1)
        lfs     %f1, 0xB4(%r3)
        lfs     %f0, 0x18(%r26)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 300(%r1)
        lfs     %f1, 0xB8(%r3)
        lfs     %f0, 0x1C(%r26)
        fsubs   %f0, %f1, %f0
        addi    %r3, %r1, 296
        stfs    %f0, 304(%r1)
        bl      lbVector_Normalize
        lfs     %f0, 296(%r1)
        lfs     %f1, 0x40(%r28)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x8(%r26)
        lfs     %f0, 300(%r1)
        lfs     %f1, 0x40(%r28)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0xC(%r26)
        lfs     %f0, 304(%r1)
        lfs     %f1, 0x40(%r28)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x10(%r26)

        block   0x802B977C
motion:
        mr      %r3, %r26
        bl      it_802A4420
        mr      %r3, %r26
        bl      it_802A3D90
        mr.     %r29, %r3
        beq     walk_start
        rlwinm. %r0, %r29, 0, 26, 31
        beq     1f
        lwz     %r0, 0x190(%r26)
        li      %r29, 1
        stw     %r0, 0x1CC(%r26)
        b       walk_start
1:      andi.   %r0, %r29, 0xFC0
        beq     2f
        lwz     %r0, 0x1A4(%r26)
        li      %r29, 1
        stw     %r0, 0x1CC(%r26)
        b       walk_start
2:      li      %r29, 2

        block   0x802B97C8
walk_start:
        lfd     %f29, -0x2928(%r2)
        lfd     %f30, -0x2920(%r2)
        lfs     %f31, -0x2938(%r2)
        b       walk_test

        block   0x802B97D8
walk:
        lbz     %r0, 0x2C(%r31)
        rlwinm. %r0, %r0, 0, 24, 24
        beq     unpaid
        lfs     %f28, 0xC(%r31)
        bl      TUL_Randf
        fcmpo   %cr0, %f1, %f29
        ble     no_nudge
        fcmpo   %cr0, %f28, %f30
        bge     nudge_up
        bl      TUL_Randf
        fnmsubs %f1, %f31, %f1, %f28
        b       nudged
nudge_up:
        bl      TUL_Randf
        fmadds  %f1, %f31, %f1, %f28
        b       nudged
no_nudge:
        lfs     %f1, -0x2948(%r2)

        block   0x802B9818
nudged:
        addi    %r3, %r31, 0x14
        addi    %r4, %r26, 0x14
        addi    %r5, %r1, 308
        lfs     %f0, 0xC(%r31)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 0xC(%r31)
        lfs     %f1, 0x18(%r31)
        lfs     %f0, 0xC(%r31)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x18(%r31)
        bl      it_802A3C98
        lfs     %f2, 0x38(%r28)
        fcmpo   %cr0, %f1, %f2
        ble     not_far
        place   0x38
        b       held

        block   0x802B988C
not_far:
        lfs     %f2, 0x3C(%r28)
        fcmpo   %cr0, %f1, %f2
        bge     held
        place   0x3C
        next_block 0x802B98D0
held:
        mr      %r3, %r31
        bl      it_802A43EC
        b       advance

        block   0x802B98DC
unpaid:
        mr      %r3, %r27
        addi    %r4, %r26, 0x14
        addi    %r5, %r1, 308
        bl      it_802A3C98
        lfs     %f2, 0x38(%r28)
        fcmpo   %cr0, %f1, %f2
        ble     stays
        li      %r4, 1
        mr      %r3, %r31
        place   0x38
        lbz     %r0, 0x2C(%r31)
        rlwimi  %r0, %r4, 7, 24, 24
        stb     %r0, 0x2C(%r31)
        next_block 0x802B9944
        bl      it_802A43B8
        b       advance

        block   0x802B994C
stays:
        mr      %r3, %r29
        b       epilogue

        block   0x802B9954
advance:
        mr      %r26, %r31
        lwz     %r31, 4(%r31)
walk_test:
        cmplwi  %r31, 0
        bne     walk
        lfs     %f1, 0x38(%r28)
        mr      %r3, %r26
        mr      %r4, %r27
        mr      %r5, %r28
        bl      it_802B900C
        li      %r3, 3

        block   0x802B997C
epilogue:
        lmw     %r26, 344(%r1)
        lwz     %r0, 404(%r1)
        lfd     %f31, 392(%r1)
        lfd     %f30, 384(%r1)
        lfd     %f29, 376(%r1)
        lfd     %f28, 368(%r1)
        addi    %r1, %r1, 400
        mtlr    %r0
        blr
