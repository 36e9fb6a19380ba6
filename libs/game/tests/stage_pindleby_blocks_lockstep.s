# The pindleby stage's blocks: the damage callback, the contact callback and
# the blocks' per-frame step, written from their steps at their guest
# addresses; their callees are stand-ins of the test.
        .text
        .globl  grPindleby_80202428
        .set    BASE, 0x80202428
        .set    PARAM, -0x4C80          # grPb_804D6A20 from r13

        .macro  params
        lwz     %r4, PARAM(%r13)
        .endm

        .macro  constant fr, label
        lis     %r12, \label@ha
        lfs     \fr, \label@l(%r12)
        .endm

        # \fr := the signed word in \r as a single.
        .macro  to_single fr, r
        xoris   %r0, \r, 0x8000
        stw     %r0, 12(%r1)
        lis     %r0, 0x4330
        stw     %r0, 8(%r1)
        lfd     \fr, 8(%r1)
        fsubs   \fr, \fr, %f30
        .endm

        # \r := \fr truncated toward zero.
        .macro  truncated r, fr
        fctiwz  %f0, \fr
        stfd    %f0, 8(%r1)
        lwz     \r, 12(%r1)
        .endm

        # f31 := the break's start-frame limit of the block at r28.
        .macro  start_limit
        params
        lwz     %r3, 0x1C(%r4)
        to_single %f31, %r3
        lwz     %r3, 0x18(%r28)
        bl      lbGetJObjEndFrame
        fcmpo   %cr0, %f1, %f31
        cror    2, 0, 2
        bne     .Llimit\@
        lwz     %r3, 0x18(%r28)
        bl      lbGetJObjEndFrame
        fmr     %f31, %f1
.Llimit\@:
        .endm

        # The joint's translation to r1+0x18.
        .macro  joint_position
        lwz     %r26, 0x18(%r28)
        cmpwi   %r26, 0
        bne     .Lhave\@
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x4798
        li      %r4, 979
        lis     %r5, 0x804D
        addi    %r5, %r5, 0x47A0
        bl      __assert
.Lhave\@:
        lwz     %r4, 0x38(%r26)
        lwz     %r5, 0x3C(%r26)
        lwz     %r6, 0x40(%r26)
        stw     %r4, 0x18(%r1)
        stw     %r5, 0x1C(%r1)
        stw     %r6, 0x20(%r1)
        .endm

        # The block comes back.
        .macro  restore
        mr      %r3, %r30
        lwz     %r4, 0x14(%r28)
        li      %r5, 7
        li      %r6, 1
        fmr     %f1, %f29
        fmr     %f2, %f28
        bl      grAnime_801C7FF8
        mr      %r3, %r27
        bl      mpJointListAdd
        lwz     %r3, 0x1C(%r28)
        bl      grMaterial_801C8E08
        stfs    %f29, 4(%r28)
        stfs    %f29, 8(%r28)
        li      %r0, 1
        stb     %r0, 1(%r28)
        .endm

# Damage on a block's hit item.
grPindleby_80202428:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -64(%r1)
        stfd    %f31, 56(%r1)
        stmw    %r28, 32(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        mr      %r29, %r6
        fmr     %f31, %f1
        stfd    %f30, 48(%r1)
        lis     %r12, k_signed@ha
        lfd     %f30, k_signed@l(%r12)
        mr      %r3, %r29
        bl      ftLib_IsFighter
        cmpwi   %r3, 0
        beq     1f
        params
        lwz     %r3, 0x14(%r4)
        to_single %f1, %r3
        mr      %r3, %r29
        bl      ftLib_80086A4C
1:      li      %r5, 0
        addi    %r6, %r30, 0xC8
2:      lwz     %r0, 0x1C(%r6)
        cmpw    %r0, %r31
        beq     3f
        addi    %r6, %r6, 32
        addi    %r5, %r5, 1
        cmpwi   %r5, 9
        blt     2b
        b       4f
3:      lfs     %f0, 4(%r6)
        fadds   %f0, %f0, %f31
        stfs    %f0, 4(%r6)
4:      lmw     %r28, 32(%r1)
        lfd     %f31, 56(%r1)
        lfd     %f30, 48(%r1)
        lwz     %r0, 68(%r1)
        mtlr    %r0
        addi    %r1, %r1, 64
        blr

# Contact on a block's collision joint.
        .org    0x802024F0 - BASE
grPindleby_802024F0:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -88(%r1)
        stfd    %f31, 80(%r1)
        stmw    %r27, 52(%r1)
        stfd    %f30, 72(%r1)
        lis     %r12, k_signed@ha
        lfd     %f30, k_signed@l(%r12)
        mr      %r31, %r3
        mr      %r30, %r4
        lwz     %r29, 0(%r5)
        lbz     %r0, 0x34(%r5)
        rlwinm  %r0, %r0, 29, 28, 31
        cmpwi   %r0, 2
        beq     1f
        cmpwi   %r0, 3
        beq     1f
        cmpwi   %r0, 1
        beq     2f
        b       .Lcontact_end
1:      fmr     %f31, %f1
        params
        lfs     %f0, 0(%r4)
        fcmpo   %cr0, %f31, %f0
        cror    2, 1, 2
        bne     .Lcontact_blocks
        params
        lwz     %r3, 0x10(%r4)
        to_single %f1, %r3
        mr      %r3, %r29
        bl      it_8026B718
        b       .Lcontact_blocks
2:      mr      %r3, %r29
        bl      ftLib_IsEntry
        cmpwi   %r3, 0
        bne     .Lcontact_end
        mr      %r3, %r29
        addi    %r4, %r1, 0x20
        bl      ftLib_GetPosDelta
        lfs     %f31, 0x24(%r1)
        params
        lfs     %f0, 0(%r4)
        fcmpo   %cr0, %f31, %f0
        cror    2, 1, 2
        bne     .Lcontact_blocks
        params
        lwz     %r3, 0x10(%r4)
        to_single %f1, %r3
        mr      %r3, %r29
        bl      ftLib_80086A4C
.Lcontact_blocks:
        li      %r28, 0
        addi    %r27, %r31, 0xC8
3:      lwz     %r3, 0x14(%r31)
        lwz     %r4, 0x14(%r27)
        bl      Ground_801C32D4
        cmpw    %r3, %r30
        beq     4f
        addi    %r27, %r27, 32
        addi    %r28, %r28, 1
        cmpwi   %r28, 9
        blt     3b
        b       .Lcontact_end
4:      lfs     %f0, 8(%r27)
        fadds   %f0, %f0, %f31
        stfs    %f0, 8(%r27)
.Lcontact_end:
        lmw     %r27, 52(%r1)
        lfd     %f31, 80(%r1)
        lfd     %f30, 72(%r1)
        lwz     %r0, 92(%r1)
        mtlr    %r0
        addi    %r1, %r1, 88
        blr

# The blocks' per-frame step.
        .org    0x8020266C - BASE
grPindleby_8020266C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -152(%r1)
        stfd    %f31, 120(%r1)
        stfd    %f30, 112(%r1)
        stfd    %f29, 104(%r1)
        stfd    %f28, 96(%r1)
        stfd    %f27, 88(%r1)
        stfd    %f26, 80(%r1)
        stmw    %r26, 128(%r1)
        lis     %r12, k_signed@ha
        lfd     %f30, k_signed@l(%r12)
        lfs     %f29, k_zero@l(%r12)
        lfs     %f28, k_one@l(%r12)
        lfs     %f27, k_ten@l(%r12)
        lfs     %f26, k_two@l(%r12)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        li      %r29, 0
        addi    %r28, %r31, 0xC8
.Lblock:
        lwz     %r3, 0x14(%r31)
        lwz     %r4, 0x14(%r28)
        bl      Ground_801C32D4
        mr      %r27, %r3
        lbz     %r0, 1(%r28)
        cmplwi  %r0, 1
        ble     .Lintact
        cmplwi  %r0, 2
        beq     .Lcountdown
        cmplwi  %r0, 3
        beq     .Lbroken
        cmplwi  %r0, 4
        beq     .Lwaiting
        b       .Lend_block
.Lintact:
        lfs     %f1, 4(%r28)
        params
        lfs     %f0, 8(%r4)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        bne     .Lcontact
        lwz     %r3, 0x1C(%r28)
        bl      grMaterial_801C8E28
        lfs     %f1, 4(%r28)
        params
        lfs     %f0, 8(%r4)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 4(%r28)
        lfs     %f1, 4(%r28)
        lfs     %f0, 0xC(%r4)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        li      %r26, 0
        beq     1f
        fsubs   %f1, %f0, %f1
        truncated %r26, %f1
1:      start_limit
        params
        lfs     %f0, 0xC(%r4)
        fdivs   %f31, %f31, %f0
        crclr   30
        b       .Lstart_frame
.Lcontact:
        lfs     %f1, 8(%r28)
        params
        lfs     %f0, 0(%r4)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        bne     .Lend_block
        lwz     %r3, 0x1C(%r28)
        bl      grMaterial_801C8E28
        lfs     %f1, 8(%r28)
        params
        lfs     %f0, 0(%r4)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 8(%r28)
        lfs     %f1, 8(%r28)
        lfs     %f0, 0(%r4)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     1f
        stfs    %f0, 8(%r28)
1:      lfs     %f1, 8(%r28)
        lfs     %f0, 4(%r4)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        li      %r26, 0
        beq     2f
        fsubs   %f1, %f0, %f1
        fmuls   %f1, %f27, %f1
        truncated %r26, %f1
2:      start_limit
        params
        lfs     %f0, 4(%r4)
        fmuls   %f0, %f27, %f0
        fdivs   %f31, %f31, %f0
        crset   30
.Lstart_frame:
        to_single %f1, %r26
        fmuls   %f1, %f1, %f31
        truncated %r0, %f1
        stw     %r0, 0x10(%r28)
        bne     %cr7, .Lbroke
        stfs    %f29, 8(%r28)
        li      %r3, 14
        bl      Ground_801C53EC
.Lbroke:
        params
        lwz     %r0, 0x18(%r4)
        stw     %r0, 0xC(%r28)
        li      %r0, 2
        stb     %r0, 1(%r28)
        b       .Lend_block
.Lcountdown:
        lwz     %r3, 0xC(%r28)
        cmpwi   %r3, 1
        bge     1f
        lwz     %r3, 0x10(%r28)
        to_single %f1, %r3
        fmr     %f2, %f28
        mr      %r3, %r30
        lwz     %r4, 0x14(%r28)
        li      %r5, 7
        li      %r6, 0
        bl      grAnime_801C7FF8
        mr      %r3, %r27
        bl      mpLib_80057BC0
        li      %r0, 3
        stb     %r0, 1(%r28)
        lwz     %r0, 0x10(%r28)
        stw     %r0, 0xC(%r28)
        b       .Lend_block
1:      addi    %r3, %r3, -1
        stw     %r3, 0xC(%r28)
        b       .Lend_block
.Lbroken:
        lwz     %r3, 0xC(%r28)
        cmpwi   %r3, 323
        bge     1f
        addi    %r3, %r3, 1
        stw     %r3, 0xC(%r28)
        b       .Lend_block
1:      joint_position
        bl      Ground_801C0498
        fmr     %f2, %f27
        fmr     %f3, %f26
        fmsubs  %f1, %f2, %f1, %f3
        addi    %r3, %r1, 0x18
        bl      grLib_801C9EE8
        cmpwi   %r3, 0
        beq     2f
        mr      %r3, %r30
        lwz     %r4, 0x14(%r28)
        li      %r5, 7
        li      %r6, 2
        fmr     %f1, %f29
        constant %f2, k_wait_rate
        bl      grAnime_801C7FF8
        li      %r0, 0
        stw     %r0, 0xC(%r28)
        li      %r0, 4
        stb     %r0, 1(%r28)
        b       .Lend_block
2:      restore
        lis     %r3, 0x803E
        addi    %r3, %r3, 0x5230
        lwz     %r4, 0xC(%r28)
        crclr   6
        bl      OSReport
        b       .Lend_block
.Lwaiting:
        mr      %r3, %r30
        lwz     %r4, 0x14(%r28)
        li      %r5, 7
        bl      grAnime_801C84A4
        cmpwi   %r3, 0
        bne     1f
        lwz     %r3, 0xC(%r28)
        cmpwi   %r3, 25
        bge     1f
        addi    %r3, %r3, 1
        stw     %r3, 0xC(%r28)
        b       .Lend_block
1:      li      %r0, 0
        stw     %r0, 0xC(%r28)
        joint_position
        bl      Ground_801C0498
        fmr     %f2, %f27
        fmuls   %f1, %f2, %f1
        fmr     %f3, %f26
        fdivs   %f1, %f1, %f3
        addi    %r3, %r1, 0x18
        bl      grLib_801C9EE8
        cmpwi   %r3, 0
        bne     .Lend_block
        restore
.Lend_block:
        stfs    %f29, 8(%r28)
        addi    %r28, %r28, 32
        addi    %r29, %r29, 1
        cmpwi   %r29, 9
        blt     .Lblock
        lmw     %r26, 128(%r1)
        lfd     %f31, 120(%r1)
        lfd     %f30, 112(%r1)
        lfd     %f29, 104(%r1)
        lfd     %f28, 96(%r1)
        lfd     %f27, 88(%r1)
        lfd     %f26, 80(%r1)
        lwz     %r0, 156(%r1)
        mtlr    %r0
        addi    %r1, %r1, 152
        blr

        .org    0x80202B70 - BASE
k_signed:
        .long   0x43300000, 0x80000000
k_zero:
        .float  0.0
k_one:
        .float  1.0
k_ten:
        .float  10.0
k_two:
        .float  2.0
k_wait_rate:
        .long   0x3E99999A
