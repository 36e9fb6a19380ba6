# Map object 5's process of the old wenderly stage: the countdown, then a
# launch of one or three copies of map object 2 beyond a camera edge. The
# callees are stand-ins of the test; the constants sit after the code.
        .text
        .globl  grOldWenderly_80210D10
        .set    PARAMS, 0x804D6A98
        .set    CHOICES, 0x803E67B0
        .set    UNITFILE, 0x803E67A0
        .set    JOINTFILE, 0x804D48C0
        .set    NOJOINT, 0x804D48B8

# r3 = the signed word in \reg as a double in \freg (through the frame
# words at \at).
        .macro  TOFLOAT reg, freg, at
        xoris   %r0, \reg, 0x8000
        stw     %r0, \at+4(%r1)
        lis     %r0, 0x4330
        stw     %r0, \at(%r1)
        lfd     \freg, \at(%r1)
        lfd     %f0, k_magic-k_base(%r23)
        fsub    \freg, \freg, %f0
        .endm

# Store \freg as the translation single at \off of the joint in r24, with
# the joint header's null check at \line, then mark the joint's matrix.
        .macro  TRANSLATE off, line, freg
        cmplwi  %r24, 0
        bne     1f
        lis     %r3, JOINTFILE@ha
        addi    %r3, %r3, JOINTFILE@l
        li      %r4, \line
        lis     %r5, NOJOINT@ha
        addi    %r5, %r5, NOJOINT@l
        bl      __assert
1:      stfs    \freg, \off(%r24)
        cmplwi  %r24, 0
        beq     3f
        lwz     %r0, 0x14(%r24)
        andis.  %r3, %r0, 0x0200
        bne     3f
        andis.  %r3, %r0, 0x0080
        bne     2f
        andi.   %r3, %r0, 0x40
        bne     3f
2:      mr      %r3, %r24
        bl      TUL_JObjSetMtxDirtySub
3:
        .endm

grOldWenderly_80210D10:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x90(%r1)
        stfd    %f31, 0x88(%r1)
        stfd    %f30, 0x80(%r1)
        stfd    %f29, 0x78(%r1)
        stfd    %f28, 0x70(%r1)
        stfd    %f27, 0x68(%r1)
        stmw    %r23, 0x2C(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lha     %r3, 0xC4(%r30)
        addi    %r0, %r3, -1
        sth     %r0, 0xC4(%r30)
        cmpwi   %r3, 0
        bge     leave
        bl      Ground_801C0498
        fmr     %f31, %f1
        li      %r3, 10
        bl      TUL_Randi
        slwi    %r0, %r3, 2
        lis     %r29, CHOICES@ha
        addi    %r29, %r29, CHOICES@l
        add     %r29, %r29, %r0
        li      %r28, 1
        lbz     %r0, 1(%r29)
        cmplwi  %r0, 0
        beq     edges
        li      %r3, 5
        bl      TUL_Randi
        cmpwi   %r3, 0
        bne     edges
        li      %r28, 3
edges:  addi    %r3, %r1, 0x28
        addi    %r4, %r1, 0x20
        addi    %r5, %r1, 0x24
        bl      Camera_800307D0
        lis     %r23, k_base@ha
        addi    %r23, %r23, k_base@l
        lbz     %r0, 0(%r29)
        cmplwi  %r0, 1
        bne     leftside
        lfs     %f1, 0x24(%r1)
        lfs     %f0, k_200-k_base(%r23)
        fcmpo   %cr0, %f1, %f0
        bge     1f
        stfs    %f0, 0x24(%r1)
1:      lfs     %f0, k_50-k_base(%r23)
        lfs     %f1, 0x24(%r1)
        fadds   %f30, %f0, %f1
        lfs     %f29, k_m10-k_base(%r23)
        b       place
leftside:
        lfs     %f1, 0x28(%r1)
        lfs     %f0, k_m200-k_base(%r23)
        fcmpo   %cr0, %f1, %f0
        ble     1f
        stfs    %f0, 0x28(%r1)
1:      lfs     %f1, 0x28(%r1)
        lfs     %f0, k_50-k_base(%r23)
        fsubs   %f30, %f1, %f0
        lfs     %f29, k_10-k_base(%r23)
place:  TOFLOAT %r28, %f1, 0x50
        fnmsubs %f30, %f1, %f29, %f30
        bl      TUL_Randf
        lfs     %f2, k_2-k_base(%r23)
        lfs     %f3, k_1-k_base(%r23)
        fmsubs  %f1, %f2, %f1, %f3
        fmr     %f28, %f1
        lis     %r3, PARAMS@ha
        lwz     %r3, PARAMS@l(%r3)
        lha     %r3, 4(%r3)
        TOFLOAT %r3, %f2, 0x58
        lfs     %f3, k_20-k_base(%r23)
        fmadds  %f1, %f2, %f28, %f3
        fmuls   %f28, %f31, %f1
        lfs     %f0, k_m150-k_base(%r23)
        fmuls   %f27, %f0, %f31
        li      %r27, 0
copies: cmpw    %r27, %r28
        bge     again
        li      %r3, 2
        bl      grOldWenderly_802108B4
        mr.     %r25, %r3
        beq     next
        lwz     %r24, 0x28(%r25)
        cmplwi  %r24, 0
        bne     1f
        lis     %r3, UNITFILE@ha
        addi    %r3, %r3, UNITFILE@l
        li      %r4, 534
        lis     %r5, NOJOINT@ha
        addi    %r5, %r5, NOJOINT@l
        bl      __assert
1:      fmuls   %f0, %f31, %f30
        TRANSLATE 0x38, 932, %f0
        TRANSLATE 0x3C, 947, %f28
        TRANSLATE 0x40, 962, %f27
        TOFLOAT %r27, %f2, 0x50
        lfs     %f1, k_40-k_base(%r23)
        fmuls   %f1, %f1, %f2
        lfs     %f2, k_1-k_base(%r23)
        mr      %r3, %r25
        li      %r4, 0
        li      %r5, 7
        li      %r6, 0
        bl      grAnime_801C7FF8
        mr      %r3, %r25
        lha     %r4, 2(%r29)
        bl      Ground_801C3FA4
        li      %r4, 0x10
        bl      TUL_JObjClearFlagsAll
next:   fadds   %f30, %f30, %f29
        addi    %r27, %r27, 1
        b       copies
again:  lis     %r3, PARAMS@ha
        lwz     %r3, PARAMS@l(%r3)
        lha     %r26, 0(%r3)
        lha     %r25, 2(%r3)
        cmpw    %r26, %r25
        beq     1f
        blt     2f
        mr      %r24, %r25
        subf    %r3, %r25, %r26
        b       3f
2:      mr      %r24, %r26
        subf    %r3, %r26, %r25
3:      bl      TUL_Randi
        add     %r26, %r24, %r3
1:      sth     %r26, 0xC4(%r30)
leave:  lmw     %r23, 0x2C(%r1)
        lfd     %f27, 0x68(%r1)
        lfd     %f28, 0x70(%r1)
        lfd     %f29, 0x78(%r1)
        lfd     %f30, 0x80(%r1)
        lfd     %f31, 0x88(%r1)
        lwz     %r0, 0x94(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x90
        blr

        .balign 8
k_base:
k_magic: .long  0x43300000, 0x80000000
k_200:  .float  200.0
k_m200: .float  -200.0
k_50:   .float  50.0
k_10:   .float  10.0
k_m10:  .float  -10.0
k_2:    .float  2.0
k_1:    .float  1.0
k_20:   .float  20.0
k_m150: .float  -150.0
k_40:   .float  40.0
