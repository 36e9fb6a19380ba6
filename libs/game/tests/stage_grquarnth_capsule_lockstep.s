# The quarnth stage's hazard capsule fitting at its guest address, written
# from its steps: the counting pass, the farthest pair, the growing pass with
# the unit's square root through its frame slots, and the two capsule calls.
# Callees are host stand-ins; the constants lie in the small data at r2.
        .text
        .set    M0, -0x48B8
        .set    Z, -0x4958
        .set    L, -0x48A8
        .set    K, -0x48B0
        .set    U, -0x4948
        .set    S, -0x48C8
        .set    E, -0x48D0
        .set    H, -0x4938
        .set    T, -0x48F8

        # r0 = 1 in cr0.eq when the element at \ptr with index \idx is counted:
        # branches to \skip when it is not.
        .macro  counted ptr, idx, skip
        lbz     %r0, 0(\ptr)
        cmplwi  %r0, 1
        bne     \skip
        cmpwi   \idx, 0
        beq     \skip
        cmpwi   \idx, 6
        beq     \skip
        .endm

        # \x = the unit's square root of \x, through the frame slot \slot.
        .macro  root x, slot
        lfs     %f0, Z(%r2)
        fcmpo   %cr0, \x, %f0
        ble     1f
        frsqrte %f1, \x
        lfd     %f2, H(%r2)
        lfd     %f3, T(%r2)
        .rept   3
        fmul    %f4, %f1, %f1
        fmul    %f5, %f2, %f1
        fnmsub  %f4, \x, %f4, %f3
        fmul    %f1, %f5, %f4
        .endr
        fmul    %f1, \x, %f1
        frsp    %f1, %f1
        stfs    %f1, \slot(%r1)
        lfs     \x, \slot(%r1)
1:
        .endm

        # \d = (\x - \px)^2 + (\y - \py)^2
        .macro  dist2 d, x, px, y, py
        fsubs   %f8, \x, \px
        fsubs   %f9, \y, \py
        fmuls   %f8, %f8, %f8
        fmuls   %f9, %f9, %f9
        fadds   \d, %f8, %f9
        .endm

        # dx, dy (f26, f27), q (f6) from the capsule's ends
        .macro  axis
        fsubs   %f27, %f28, %f30
        fsubs   %f26, %f29, %f31
        fmuls   %f0, %f27, %f27
        fmadds  %f0, %f26, %f26, %f0
        lfs     %f1, U(%r2)
        fdivs   %f6, %f1, %f0
        .endm

        .globl  grQuarnth_801DBB60
grQuarnth_801DBB60:
        stwu    %r1, -112(%r1)
        mflr    %r0
        stw     %r0, 116(%r1)
        stfd    %f31, 104(%r1)
        stfd    %f30, 96(%r1)
        stfd    %f29, 88(%r1)
        stfd    %f28, 80(%r1)
        stfd    %f27, 72(%r1)
        stfd    %f26, 64(%r1)
        stfd    %f25, 56(%r1)
        stmw    %r26, 32(%r1)
        mr.     %r30, %r3
        lis     %r28, 0x804A
        addi    %r28, %r28, -0x0EC0
        lis     %r29, 0x803E
        addi    %r29, %r29, 0x1A10
        li      %r26, 0
        lfs     %f25, M0(%r2)
        bne     1f
        addi    %r3, %r29, 372
        li      %r4, 2200
        addi    %r5, %r13, -0x7060
        bl      __assert
        # counting pass
1:      li      %r0, 4
        mtctr   %r0
        addi    %r27, %r28, 48
        mr      %r3, %r27
        li      %r4, 0
2:      .rept   5
        counted %r3, %r4, 3f
        addi    %r26, %r26, 1
        mr      %r31, %r4
        cmpwi   %r26, 2
        bgt     4f
3:      addi    %r3, %r3, 36
        addi    %r4, %r4, 1
        .endr
        bdnz    2b
4:      cmpwi   %r26, 0
        bne     5f
        mr      %r3, %r30
        bl      grMaterial_801C8E28
        li      %r3, 0
        b       99f
5:      cmpwi   %r26, 1
        bne     6f
        mr      %r3, %r30
        bl      grMaterial_801C8E08
        b       90f
        # farthest pair
6:      mr      %r3, %r30
        bl      grMaterial_801C8E08
        li      %r5, 0
        addi    %r4, %r28, 48
7:      counted %r4, %r5, 12f
        lfs     %f2, 8(%r4)
        lfs     %f3, 12(%r4)
        lfs     %f4, 24(%r4)
        addi    %r6, %r5, 1
        cmpwi   %r6, 20
        bge     12f
        subfic  %r0, %r6, 20
        mtctr   %r0
        addi    %r3, %r4, 36
8:      counted %r3, %r6, 11f
        lfs     %f5, 8(%r3)
        lfs     %f6, 12(%r3)
        fsubs   %f8, %f2, %f5
        fsubs   %f9, %f3, %f6
        fmuls   %f8, %f8, %f8
        fmuls   %f9, %f9, %f9
        fadds   %f0, %f8, %f9
        fcmpo   %cr0, %f25, %f0
        bge     11f
        fmr     %f25, %f0
        fmr     %f31, %f2
        fmr     %f30, %f3
        fmr     %f29, %f5
        fmr     %f28, %f6
        lfs     %f0, 24(%r3)
        fcmpo   %cr0, %f4, %f0
        mr      %r31, %r6
        ble     11f
        mr      %r31, %r5
11:     addi    %r3, %r3, 36
        addi    %r6, %r6, 1
        bdnz    8b
12:     addi    %r4, %r4, 36
        addi    %r5, %r5, 1
        cmpwi   %r5, 20
        blt     7b
        lfs     %f0, Z(%r2)
        fcmpo   %cr0, %f25, %f0
        bge     13f
        addi    %r3, %r29, 372
        li      %r4, 2258
        addi    %r5, %r13, -0x7058
        bl      __assert
        addi    %r3, %r29, 372
        li      %r4, 2371
        addi    %r5, %r13, -0x7058
        bl      __assert
        b       99f
13:     lfs     %f0, L(%r2)
        fcmpo   %cr0, %f25, %f0
        blt     90f
        # grow the capsule
        axis
        lfs     %f7, U(%r2)
        li      %r0, 20
        mtctr   %r0
        li      %r3, 0
        addi    %r27, %r28, 48
20:     counted %r27, %r3, 29f
        lfs     %f10, 8(%r27)
        lfs     %f11, 12(%r27)
        lfs     %f12, 24(%r27)
        fsubs   %f8, %f10, %f31
        fsubs   %f9, %f11, %f30
        fmuls   %f0, %f27, %f9
        fmadds  %f0, %f26, %f8, %f0
        fmuls   %f13, %f6, %f0
        lfs     %f0, Z(%r2)
        fcmpo   %cr0, %f13, %f0
        bge     21f
        fmuls   %f0, %f9, %f9
        fmadds  %f25, %f8, %f8, %f0
        b       23f
21:     lfs     %f0, U(%r2)
        fcmpo   %cr0, %f13, %f0
        ble     22f
        dist2   %f25, %f10, %f29, %f11, %f28
        b       23f
22:     fmadds  %f8, %f26, %f13, %f31
        fmadds  %f9, %f27, %f13, %f30
        dist2   %f25, %f8, %f10, %f9, %f11
23:     root    %f25, 28
        lfd     %f0, K(%r2)
        fmadd   %f0, %f0, %f12, %f25
        frsp    %f0, %f0
        fcmpo   %cr0, %f0, %f7
        ble     29f
        lfs     %f0, S(%r2)
        fcmpo   %cr0, %f13, %f0
        bge     25f
        # the A side
        dist2   %f25, %f10, %f31, %f11, %f30
        root    %f25, 24
        fadds   %f0, %f25, %f7
        lfd     %f1, K(%r2)
        fmadd   %f0, %f1, %f12, %f0
        lfd     %f1, H(%r2)
        fmul    %f0, %f1, %f0
        frsp    %f12, %f0
        lfs     %f0, E(%r2)
        fcmpo   %cr0, %f25, %f0
        ble     24f
        fsubs   %f0, %f12, %f7
        fdivs   %f0, %f0, %f25
        fsubs   %f8, %f10, %f31
        fsubs   %f9, %f11, %f30
        fmadds  %f31, %f0, %f8, %f31
        fmadds  %f30, %f0, %f9, %f30
24:     fsubs   %f8, %f31, %f29
        fsubs   %f9, %f30, %f28
        fmuls   %f25, %f9, %f9
        fmadds  %f25, %f8, %f8, %f25
        root    %f25, 20
        fsubs   %f0, %f12, %f7
        fdivs   %f0, %f0, %f25
        fmr     %f7, %f12
        fmadds  %f29, %f8, %f0, %f29
        fmadds  %f28, %f9, %f0, %f28
        b       28f
        # the B side
25:     dist2   %f25, %f10, %f29, %f11, %f28
        root    %f25, 16
        fadds   %f0, %f25, %f7
        lfd     %f1, K(%r2)
        fmadd   %f0, %f1, %f12, %f0
        lfd     %f1, H(%r2)
        fmul    %f0, %f1, %f0
        frsp    %f12, %f0
        lfs     %f0, E(%r2)
        fcmpo   %cr0, %f25, %f0
        ble     26f
        fsubs   %f0, %f12, %f7
        fdivs   %f0, %f0, %f25
        fsubs   %f8, %f10, %f29
        fsubs   %f9, %f11, %f28
        fmadds  %f29, %f0, %f8, %f29
        fmadds  %f28, %f0, %f9, %f28
26:     fsubs   %f8, %f29, %f31
        fsubs   %f9, %f28, %f30
        fmuls   %f25, %f9, %f9
        fmadds  %f25, %f8, %f8, %f25
        root    %f25, 12
        fsubs   %f0, %f12, %f7
        fdivs   %f0, %f0, %f25
        fmr     %f7, %f12
        fmadds  %f31, %f8, %f0, %f31
        fmadds  %f30, %f9, %f0, %f30
28:     axis
29:     addi    %r27, %r27, 36
        addi    %r3, %r3, 1
        bdnz    20b
        mr      %r3, %r30
        fmr     %f1, %f31
        fmr     %f2, %f30
        lfs     %f3, Z(%r2)
        fmr     %f4, %f29
        fmr     %f5, %f28
        fmr     %f6, %f3
        bl      grMaterial_801C8DE0
        li      %r3, 1
        b       99f
        # the single element's capsule
90:     mulli   %r0, %r31, 36
        add     %r4, %r28, %r0
        lfs     %f1, 56(%r4)
        lfs     %f2, 60(%r4)
        lfs     %f0, 72(%r4)
        lfd     %f7, K(%r2)
        fmul    %f7, %f7, %f0
        frsp    %f7, %f7
        lfs     %f3, Z(%r2)
        fmr     %f4, %f1
        fmr     %f5, %f2
        fmr     %f6, %f3
        mr      %r3, %r30
        bl      grMaterial_801C8DE0
        li      %r3, 1
99:     lmw     %r26, 32(%r1)
        lfd     %f31, 104(%r1)
        lfd     %f30, 96(%r1)
        lfd     %f29, 88(%r1)
        lfd     %f28, 80(%r1)
        lfd     %f27, 72(%r1)
        lfd     %f26, 64(%r1)
        lfd     %f25, 56(%r1)
        lwz     %r0, 116(%r1)
        mtlr    %r0
        addi    %r1, %r1, 112
        blr
