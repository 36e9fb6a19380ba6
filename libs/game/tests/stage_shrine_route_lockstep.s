# The shrine route's stage-device test, written from its steps at its guest
# address; its callees are stand-ins of the test.
        .text
        .globl  grShrineRoute_8020AE08
        .set    BASE, 0x8020AE08
        .set    PARAM, -0x4C48          # yakumono_param from r13
        .set    LO, 0x803B8384          # the device area's corners
        .set    HI, 0x803B8390

# r3 the route controller, r4 a fighter, r5 the word for the device value:
# 1 when the fighter stands in the band between the corners' x and below
# the first corner's height, scaled by the stage scale. Corner A at r1+0x3C
# leaves room for two saved words: r31 keeps the word's address.
grShrineRoute_8020AE08:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x50(%r1)
        stw     %r31, 0x4C(%r1)
        stw     %r30, 0x48(%r1)
        lwz     %r6, 0x2C(%r3)
        mr      %r30, %r4
        mr      %r31, %r5
        lhz     %r0, 0xC4(%r6)
        cmplwi  %r0, 1
        beq     no
        lhz     %r0, 0xC4(%r6)
        cmplwi  %r0, 3
        beq     no
        lis     %r3, LO@ha
        addi    %r3, %r3, LO@l
        lwz     %r4, 0(%r3)
        lwz     %r5, 4(%r3)
        lwz     %r6, 8(%r3)
        stw     %r4, 0x3C(%r1)
        stw     %r5, 0x40(%r1)
        stw     %r6, 0x44(%r1)
        lis     %r3, HI@ha
        addi    %r3, %r3, HI@l
        lwz     %r4, 0(%r3)
        lwz     %r5, 4(%r3)
        lwz     %r6, 8(%r3)
        stw     %r4, 0x30(%r1)
        stw     %r5, 0x34(%r1)
        stw     %r6, 0x38(%r1)
        bl      Ground_801C0498
        .irp    off, 0x3C, 0x40, 0x44, 0x30, 0x34, 0x38
        lfs     %f0, \off(%r1)
        fmuls   %f0, %f0, %f1
        stfs    %f0, \off(%r1)
        .endr
        mr      %r3, %r30
        addi    %r4, %r1, 0x18
        bl      ftLib_GetPos
        lfs     %f1, 0x1C(%r1)
        lfs     %f0, 0x40(%r1)
        fcmpo   %cr0, %f1, %f0
        bge     no
        lfs     %f1, 0x3C(%r1)
        lfs     %f0, 0x18(%r1)
        fcmpo   %cr0, %f1, %f0
        bge     no
        lfs     %f1, 0x18(%r1)
        lfs     %f0, 0x30(%r1)
        fcmpo   %cr0, %f1, %f0
        bge     no
        lwz     %r3, PARAM(%r13)
        lwz     %r0, 0x10(%r3)
        stw     %r0, 0(%r31)
        li      %r3, 1
        b       out
no:     li      %r3, 0
out:    lwz     %r0, 0x54(%r1)
        lwz     %r31, 0x4C(%r1)
        lwz     %r30, 0x48(%r1)
        addi    %r1, %r1, 0x50
        mtlr    %r0
        blr
