# The map library's two bounces off the stage, written from their steps at
# their guest addresses. Their constants are read from the small data at
# addresses of the test's choosing: 0.0f, 0.01f, -1.0f, then 0.5 and 3.0 as
# doubles for the square root's Newton steps.
        .set    SDA, 0x804DF9E0
        .set    K_ZERO, 0x804DE100 - SDA
        .set    K_SMALL, 0x804DE104 - SDA
        .set    K_MINUS1, 0x804DE108 - SDA
        .set    K_HALF, 0x804DE110 - SDA
        .set    K_THREE, 0x804DE118 - SDA
        .include "item_map_library_guest.inc"

        # f1 = the x/y length of the vector at off(base).
        .macro  length_xy base, off
        squared_xy \base, \off
        root_if_positive
        .endm

        # One surface group of the bounce off every surface.
        .macro  group test, normal, query
        lwz     %r0, 0x4AC(%r31)
        \test
        beq     2f
        lfs     %f1, 0x40(%r31)
        lfs     %f0, \normal(%r31)
        lfs     %f3, 0x44(%r31)
        lfs     %f2, \normal+4(%r31)
        fmuls   %f2, %f3, %f2
        fmadds  %f0, %f1, %f0, %f2
        lfs     %f1, K_ZERO(%r2)
        fcmpo   %cr0, %f0, %f1
        bnl     2f
        copy12  %r1, 0x48, %r31, 0x40
        addi    %r3, %r1, 0x48
        addi    %r4, %r31, \normal
        bl      lbVector_Mirror
        addi    %r3, %r1, 0x30
        addi    %r4, %r1, 0x48
        bl      lbVector_Add_xy
        addi    %r3, %r31, 0x378
        addi    %r4, %r1, 0x48
        bl      \query
        li      %r28, 1
        cmpwi   %r3, 0
        beq     2f
        addi    %r3, %r1, 0x3C
        addi    %r4, %r1, 0x48
        bl      lbVector_Add_xy
2:
        .endm

        .text
        .globl  it_8027770C
it_8027770C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -80(%r1)
        stw     %r31, 76(%r1)
        stw     %r30, 72(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0xCC(%r31)
        li      %r8, 0
        lwz     %r0, 0x4AC(%r31)
        andi.   %r0, %r0, 0x3F
        beq     1f
        lwz     %r0, 0x4D8(%r31)
        stw     %r0, 0xC30(%r31)
        copy12  %r1, 0x38, %r31, 0x4E0
        li      %r8, 1
1:
        lwz     %r0, 0x4AC(%r31)
        andi.   %r0, %r0, 0xFC0
        beq     2f
        lwz     %r0, 0x4EC(%r31)
        stw     %r0, 0xC30(%r31)
        copy12  %r1, 0x38, %r31, 0x4F4
        b       3f
2:
        cmpwi   %r8, 0
        bne     3f
        li      %r3, 0
        b       9f
3:
        lfs     %f1, 0x48(%r31)
        lfs     %f0, 0x40(%r1)
        lfs     %f3, 0x40(%r31)
        lfs     %f2, 0x38(%r1)
        lfs     %f5, 0x44(%r31)
        lfs     %f4, 0x3C(%r1)
        fmuls   %f4, %f5, %f4
        fmadds  %f2, %f3, %f2, %f4
        fmadds  %f0, %f1, %f0, %f2
        lfs     %f1, K_ZERO(%r2)
        fcmpo   %cr0, %f0, %f1
        bnl     4f
        addi    %r3, %r31, 0x40
        addi    %r4, %r1, 0x38
        bl      lbVector_Mirror
4:
        lfs     %f1, 0x58(%r30)
        .irp    off, 0x40, 0x44, 0x48
        lfs     %f0, \off(%r31)
        fmuls   %f0, %f0, %f1
        stfs    %f0, \off(%r31)
        .endr
        li      %r3, 1
9:
        lwz     %r31, 76(%r1)
        lwz     %r30, 72(%r1)
        addi    %r1, %r1, 80
        lwz     %r0, 4(%r1)
        mtlr    %r0
        blr
        .if     . - it_8027770C > 0x8027781C - 0x8027770C
        .error  "the wall bounce runs into the next function"
        .endif

        .org    0x8027781C - 0x8027770C
        .globl  it_8027781C
it_8027781C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -120(%r1)
        stfd    %f31, 112(%r1)
        stw     %r31, 108(%r1)
        stw     %r30, 104(%r1)
        stw     %r28, 100(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0xCC(%r31)
        lis     %r4, it_803B8570@ha
        addi    %r4, %r4, it_803B8570@l
        copy12  %r1, 0x3C, %r4, 0
        lis     %r4, it_803B857C@ha
        addi    %r4, %r4, it_803B857C@l
        copy12  %r1, 0x30, %r4, 0
        length_xy %r31, 0x40
        fmr     %f31, %f1
        li      %r28, 0
        group   "andi. %r0, %r0, 0x3F", 0x4E0, mpCollGetSpeedLeftWall
        group   "andi. %r0, %r0, 0xFC0", 0x4F4, mpCollGetSpeedRightWall
        group   "andi. %r0, %r0, 0x6000", 0x508, mpCollGetSpeedCeiling
        group   "rlwinm. %r0, %r0, 0, 15, 16", 0x4CC, mpCollGetSpeedFloor
        cmpwi   %r28, 0
        bne     1f
        li      %r3, 0
        b       9f
1:
        length_xy %r1, 0x30
        lfs     %f0, K_SMALL(%r2)
        fcmpo   %cr0, %f1, %f0
        bnl     2f
        lfs     %f0, 0x40(%r31)
        stfs    %f0, 0x30(%r1)
        lfs     %f1, K_MINUS1(%r2)
        lfs     %f0, 0x44(%r31)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x34(%r1)
2:
        addi    %r3, %r1, 0x30
        bl      lbVector_NormalizeXY
        lfs     %f0, 0x58(%r30)
        fmuls   %f31, %f31, %f0
        .irp    off, 0x30, 0x34
        lfs     %f0, \off(%r1)
        fmuls   %f0, %f0, %f31
        stfs    %f0, \off(%r1)
        .endr
        copy12  %r31, 0x64, %r1, 0x3C
        copy12  %r31, 0x40, %r1, 0x30
        li      %r3, 1
9:
        lfd     %f31, 112(%r1)
        lwz     %r31, 108(%r1)
        lwz     %r30, 104(%r1)
        lwz     %r28, 100(%r1)
        addi    %r1, %r1, 120
        lwz     %r0, 4(%r1)
        mtlr    %r0
        blr
        .if     . - it_8027781C > 0x80277C40 - 0x8027781C
        .error  "the bounce runs into the next function"
        .endif
