# The trophy display's camera proc, written from its steps at its guest
# address, for the camera proc lockstep test: the four stick values with the
# dead zone taken out (the integer-to-float conversion in the frame), the
# hold-off, the two ways out, the turns scaled by the field of view and
# clamped, the zoom both ways, the reset and the interest turned from the
# angles. Constants are read through r2, the state record through r13.
        .set    SDA2, 0x804DF9E0
        .set    SDA, 0x804DB6A0
        .set    REST, 0x804DDF74 - SDA2
        .set    DZLO, 0x804DDFF8 - SDA2
        .set    DZHI, 0x804DDFFC - SDA2
        .set    DIVISOR, 0x804DE000 - SDA2
        .set    RATE, 0x804DE004 - SDA2
        .set    ASCALE, 0x804DDFA0 - SDA2
        .set    DEPTH, 0x804DE008 - SDA2
        .set    BIAS, 0x804DDFB8 - SDA2
        .set    STATE, 0x804D6F18 - SDA

# The stick value at \off(r30): the rest value inside the open dead zone,
# else (v - upper x d) / divisor with d = 1 above the rest value, -1 otherwise.
        .macro  RESCALE off
        lfs     %f1, \off(%r30)
        lfs     %f0, DZLO(%r2)
        fcmpo   %cr0, %f0, %f1
        bge     1f
        lfs     %f0, DZHI(%r2)
        fcmpo   %cr0, %f1, %f0
        bge     1f
        lfs     %f0, REST(%r2)
        stfs    %f0, \off(%r30)
        b       3f
1:      lfs     %f0, REST(%r2)
        fcmpo   %cr0, %f1, %f0
        li      %r0, -1
        ble     2f
        li      %r0, 1
2:      xoris   %r0, %r0, 0x8000
        stw     %r0, 116(%r1)
        lis     %r0, 0x4330
        stw     %r0, 112(%r1)
        lfd     %f2, 112(%r1)
        lfd     %f0, BIAS(%r2)
        fsubs   %f2, %f2, %f0
        lfs     %f0, DZHI(%r2)
        fnmsubs %f1, %f0, %f2, %f1
        lfs     %f0, DIVISOR(%r2)
        fdivs   %f1, %f1, %f0
        stfs    %f1, \off(%r30)
3:
        .endm

# The angle at \off(r30) clamped to -limit .. limit, the limit at \lim(r30).
        .macro  CLAMP off, lim
        lfs     %f1, \off(%r30)
        lfs     %f0, \lim(%r30)
        fneg    %f0, %f0
        fcmpo   %cr0, %f1, %f0
        bge     1f
        stfs    %f0, \off(%r30)
1:      lfs     %f1, \off(%r30)
        lfs     %f0, \lim(%r30)
        fcmpo   %cr0, %f1, %f0
        ble     2f
        stfs    %f0, \off(%r30)
2:
        .endm

        .text
        .globl  _tyDisplay_8031A4EC
_tyDisplay_8031A4EC:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -136(%r1)
        stfd    %f31, 128(%r1)
        stw     %r31, 124(%r1)
        stw     %r30, 120(%r1)
        lwz     %r31, 0x28(%r3)
        lwz     %r30, STATE(%r13)
        mr      %r3, %r31
        addi    %r4, %r1, 96
        bl      TUL_CObjGetInterest
        mr      %r3, %r31
        addi    %r4, %r1, 84
        bl      TUL_CObjGetEyePosition
        mr      %r3, %r31
        bl      TUL_CObjGetFov
        fmr     %f31, %f1
        bl      Toy_80305D00
        stfs    %f1, 0x20(%r30)
        bl      Toy_80305DB0
        stfs    %f1, 0x24(%r30)
        RESCALE 0x20
        RESCALE 0x24
        bl      Toy_80305EB4
        stfs    %f1, 0x30(%r30)
        bl      Toy_80305FB8
        stfs    %f1, 0x34(%r30)
        RESCALE 0x30
        RESCALE 0x34
        lbz     %r3, 0x74(%r30)
        extsb.  %r3, %r3
        beq     4f
        addi    %r0, %r3, -1
        stb     %r0, 0x74(%r30)
        b       .Lexit
4:      bl      mn_8022F218
        cmpwi   %r3, 0
        beq     5f
        li      %r3, 0
        bl      lbAudioAx_80024030
        bl      mn_8022F268
        lis     %r3, 0x804A
        li      %r0, 1
        stb     %r0, 0x2850(%r3)
        b       .Lexit
5:      bl      Toy_80305B88
        andi.   %r0, %r3, 0x1200
        beq     6f
        li      %r3, 0
        bl      lbAudioAx_80024030
        lis     %r3, 0x804A
        li      %r0, 1
        stb     %r0, 0x2850(%r3)
        b       .Lexit
6:      lfs     %f1, 0x20(%r30)
        lfs     %f0, REST(%r2)
        fcmpo   %cr0, %f1, %f0
        beq     7f
        lfs     %f0, RATE(%r2)
        fmuls   %f0, %f0, %f31
        lfs     %f2, 0x10(%r30)
        fnmsubs %f0, %f1, %f0, %f2
        stfs    %f0, 0x10(%r30)
        CLAMP   0x10, 0x1C
7:      lfs     %f1, 0x24(%r30)
        lfs     %f0, REST(%r2)
        fcmpo   %cr0, %f1, %f0
        beq     8f
        lfs     %f0, RATE(%r2)
        fmuls   %f0, %f0, %f31
        lfs     %f2, 0x0C(%r30)
        fmadds  %f0, %f1, %f0, %f2
        stfs    %f0, 0x0C(%r30)
        CLAMP   0x0C, 0x18
8:      bl      Toy_80305C44
        andi.   %r0, %r3, 0x0424
        beq     10f
        lfs     %f0, 0x48(%r30)
        fadds   %f31, %f31, %f0
        lfs     %f0, 0x50(%r30)
        fcmpo   %cr0, %f31, %f0
        ble     9f
        fmr     %f31, %f0
9:      mr      %r3, %r31
        fmr     %f1, %f31
        bl      TUL_CObjSetFov
10:     bl      Toy_80305C44
        andi.   %r0, %r3, 0x0848
        beq     12f
        lfs     %f0, 0x48(%r30)
        fsubs   %f31, %f31, %f0
        lfs     %f0, 0x4C(%r30)
        fcmpo   %cr0, %f31, %f0
        bge     11f
        fmr     %f31, %f0
11:     mr      %r3, %r31
        fmr     %f1, %f31
        bl      TUL_CObjSetFov
12:     bl      Toy_80305B88
        andi.   %r0, %r3, 0x0100
        beq     13f
        mr      %r3, %r31
        addi    %r4, %r30, 0x5C
        bl      TUL_CObjSetInterest
        mr      %r3, %r31
        lfs     %f1, 0x44(%r30)
        bl      TUL_CObjSetFov
        lfs     %f0, REST(%r2)
        stfs    %f0, 0x10(%r30)
        stfs    %f0, 0x0C(%r30)
        mr      %r3, %r31
        addi    %r4, %r30, 0x68
        bl      TUL_CObjSetEyePosition
13:     lwz     %r3, 0(%r30)
        lwz     %r31, 0x28(%r3)
        mr      %r3, %r31
        addi    %r4, %r1, 64
        bl      TUL_CObjGetInterest
        mr      %r3, %r31
        addi    %r4, %r1, 40
        bl      TUL_CObjGetEyePosition
        lfs     %f0, 0x68(%r30)
        stfs    %f0, 52(%r1)
        lfs     %f0, REST(%r2)
        stfs    %f0, 56(%r1)
        lfs     %f0, DEPTH(%r2)
        stfs    %f0, 60(%r1)
        lfs     %f0, ASCALE(%r2)
        lfs     %f1, 0x0C(%r30)
        fmuls   %f1, %f0, %f1
        stfs    %f1, 28(%r1)
        lfs     %f0, ASCALE(%r2)
        lfs     %f1, 0x10(%r30)
        fmuls   %f1, %f0, %f1
        stfs    %f1, 32(%r1)
        lfs     %f0, REST(%r2)
        stfs    %f0, 36(%r1)
        addi    %r3, %r1, 52
        addi    %r4, %r1, 28
        bl      lbVector_ApplyEulerRotation
        lfs     %f0, 0x64(%r30)
        stfs    %f0, 60(%r1)
        mr      %r3, %r31
        addi    %r4, %r1, 52
        bl      TUL_CObjSetInterest
.Lexit: lwz     %r0, 140(%r1)
        lfd     %f31, 128(%r1)
        lwz     %r31, 124(%r1)
        lwz     %r30, 120(%r1)
        addi    %r1, %r1, 136
        mtlr    %r0
        blr
