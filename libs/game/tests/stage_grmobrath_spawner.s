# The jungle stage's spawner at its guest address, written from its steps:
# the timer, the two box-allowed tests, the roll over the weights, the
# re-armed timer through the conversion slot, the choice, the repeat check
# and the outcomes. K0 and K1 are read from the small-data words the test
# writes; callees are linked by address.

        .set    PARAM, 0x804D6980
        .set    K0, 0x804DAFA0
        .set    K1, 0x804DAFA4

        .globl  grMobrath_801D7BBC

        # the parameter block in r28, K0 and K1 through r27
        .macro  param reg
        mr      \reg, %r28
        .endm
        .macro  lfsa dst, addr
        lfs     \dst, (\addr - K0)(%r27)
        .endm

        # r31 = 1 when the box may appear
        .macro  box_test
        li      %r31, 0
        bl      gm_8016B238
        cmpwi   %r3, 0
        bne     1f
        li      %r3, 1
        bl      it_8026D324
        cmpwi   %r3, 0
        beq     1f
        li      %r31, 1
1:
        .endm

        # f2 = the box weight: +0x0C when allowed, else K0
        .macro  box_weight
        cmpwi   %r31, 0
        beq     2f
        lfs     %f2, 0x0C(%r28)
        b       3f
2:      lfsa    %f2, K0
3:
        .endm

grMobrath_801D7BBC:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -56(%r1)
        stfd    %f31, 0x30(%r1)
        stw     %r31, 0x2C(%r1)
        stw     %r30, 0x28(%r1)
        stw     %r29, 0x24(%r1)
        stw     %r28, 0x20(%r1)
        stw     %r27, 0x14(%r1)
        lis     %r28, PARAM@ha
        lwz     %r28, PARAM@l(%r28)
        lis     %r27, K0@ha
        addi    %r27, %r27, K0@l
        lwz     %r30, 0x2C(%r3)
        lha     %r3, 0xE4(%r30)
        cmpwi   %r3, 0
        ble     10f
        subi    %r3, %r3, 1
        sth     %r3, 0xE4(%r30)
10:     lha     %r3, 0xE4(%r30)
        cmpwi   %r3, -1
        beq     90f
        cmpwi   %r3, 0
        bne     90f
        # the roll
        box_test
        bl      TUL_Randf
        box_weight
        lfsa    %f3, K1
        lfs     %f4, 0x08(%r28)
        lfs     %f5, 0x18(%r28)
        lfs     %f6, 0x10(%r28)
        fadds   %f2, %f4, %f2
        fmadds  %f2, %f6, %f5, %f2
        fsubs   %f3, %f3, %f5
        fmadds  %f2, %f6, %f3, %f2
        fmuls   %f31, %f1, %f2
        # the timer re-armed
        bl      TUL_Randf
        lfs     %f2, 0x00(%r28)
        lfs     %f3, 0x04(%r28)
        fsubs   %f3, %f3, %f2
        fmadds  %f1, %f3, %f1, %f2
        fctiwz  %f0, %f1
        stfd    %f0, 0x18(%r1)
        lwz     %r0, 0x1C(%r1)
        sth     %r0, 0xE4(%r30)
        # the choice
        lfs     %f2, 0x08(%r28)
        fsubs   %f31, %f31, %f2
        lfsa    %f0, K0
        fcmpo   %cr0, %f31, %f0
        bge     20f
        li      %r31, 1
        b       50f
20:     box_test
        box_weight
        fsubs   %f31, %f31, %f2
        lfsa    %f0, K0
        fcmpo   %cr0, %f31, %f0
        bge     21f
        li      %r31, 2
        b       50f
21:     param   %r3
        lfs     %f2, 0x10(%r28)
        lfs     %f3, 0x18(%r28)
        fmuls   %f2, %f2, %f3
        fsubs   %f31, %f31, %f2
        lfsa    %f0, K0
        fcmpo   %cr0, %f31, %f0
        bge     22f
        li      %r3, 2
        bl      TUL_Randi
        li      %r29, 2
        cmpwi   %r3, 0
        beq     23f
        li      %r29, 1
23:     li      %r31, 3
        b       50f
22:     param   %r3
        lfs     %f2, 0x10(%r28)
        lfs     %f3, 0x18(%r28)
        lfsa    %f4, K1
        fsubs   %f4, %f4, %f3
        fnmsubs %f31, %f2, %f4, %f31
        lfsa    %f0, K0
        fcmpo   %cr0, %f31, %f0
        bge     90f
        li      %r3, 3
        bl      TUL_Randi
        li      %r29, 9
        cmpwi   %r3, 0
        bne     24f
        li      %r29, 7
        b       25f
24:     cmpwi   %r3, 1
        bne     25f
        li      %r29, 8
25:     li      %r31, 3
        # the repeat check
50:     lha     %r0, 0xE6(%r30)
        cmpw    %r0, %r31
        bne     51f
        bl      TUL_Randf
        lfs     %f2, 0x1C(%r28)
        fcmpo   %cr0, %f1, %f2
        bgt     90f
51:     sth     %r31, 0xE6(%r30)
        cmpwi   %r31, 1
        bne     60f
        li      %r3, 11
        bl      grMobrath_801D5340
        mr.     %r30, %r3
        beq     90f
        bl      it_802E18B4
        cmpwi   %r3, 0
        bne     90f
        mr      %r3, %r30
        bl      Ground_801C4A08
        b       90f
60:     cmpwi   %r31, 2
        bne     70f
        li      %r3, 11
        bl      grMobrath_801D5340
        mr.     %r30, %r3
        beq     90f
        bl      it_80286088
        cmpwi   %r3, 0
        bne     90f
        mr      %r3, %r30
        bl      Ground_801C4A08
        b       90f
70:     mr      %r3, %r29
        bl      grMobrath_801D5340
90:     lwz     %r0, 60(%r1)
        lfd     %f31, 0x30(%r1)
        lwz     %r31, 0x2C(%r1)
        lwz     %r30, 0x28(%r1)
        lwz     %r29, 0x24(%r1)
        lwz     %r28, 0x20(%r1)
        lwz     %r27, 0x14(%r1)
        mtlr    %r0
        addi    %r1, %r1, 56
        blr
