# The beam sword's held animation (itSword_UnkMotion2_Anim) at its guest
# address, written from its steps: the swing retract while the holder does
# not swing, the pulse retract or start when the pulse tween has stopped at
# an end, the blade refresh. Constants from a table at 0x80910000 that the
# test writes: +0x00 1.0 (single), +0x08 the double 2^52 + 2^31 of the
# integer conversion.
        .text
        .globl  itSword_UnkMotion2_Anim

        # f1 = the s32 in \r as a double (exact)
        .macro  to_double r
        xoris   %r0, \r, 0x8000
        stw     %r0, 44(%r1)
        lis     %r0, 0x4330
        stw     %r0, 40(%r1)
        lfd     %f1, 40(%r1)
        lfd     %f0, 8(%r28)
        fsub    %f1, %f1, %f0
        .endm

# r3 = item GObj; 56-byte frame: r31 item, r30 GObj, r29 attributes,
# r28 the constants.
itSword_UnkMotion2_Anim:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -56(%r1)
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        stw     %r29, 28(%r1)
        stw     %r28, 24(%r1)
        lis     %r28, 0x8091
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r4, 0xC4(%r31)
        lwz     %r29, 4(%r4)
        lwz     %r3, 0x518(%r31)
        cmplwi  %r3, 0
        beq     pulse
        bl      ftLib_IsSwordSwing
        cmpwi   %r3, 1
        beq     pulse
        li      %r0, 4
        stw     %r0, 0xDD8(%r31)
        li      %r0, 0
        stw     %r0, 0xDDC(%r31)
        li      %r0, -1
        stw     %r0, 0xDE0(%r31)
        lfs     %f0, 0(%r28)
        stfs    %f0, 0xDE8(%r31)
        lwz     %r3, 0xDD8(%r31)
        to_double %r3
        lfs     %f2, 0xDE8(%r31)
        lfs     %f3, 0xDE4(%r31)
        fsubs   %f2, %f2, %f3
        fdivs   %f2, %f2, %f1
        stfs    %f2, 0xDEC(%r31)
pulse:
        lwz     %r0, 0xE10(%r31)
        cmpwi   %r0, 0
        bne     refresh
        lwz     %r3, 0xE08(%r31)
        lwz     %r4, 0xE0C(%r31)
        cmpw    %r3, %r4
        bne     refresh
        cmpwi   %r4, 0
        beq     start
        lwz     %r5, 0x18(%r29)
        cmpw    %r4, %r5
        bne     refresh
        stw     %r5, 0xE08(%r31)
        li      %r0, 0
        stw     %r0, 0xE0C(%r31)
        li      %r0, -1
        stw     %r0, 0xE10(%r31)
        lfs     %f0, 0x10(%r29)
        stfs    %f0, 0xE18(%r31)
        lwz     %r3, 0x18(%r29)
        to_double %r3
        lfs     %f2, 0x10(%r29)
        lfs     %f3, 0xE14(%r31)
        fsubs   %f2, %f2, %f3
        fdivs   %f2, %f2, %f1
        stfs    %f2, 0xE1C(%r31)
        b       refresh
start:
        li      %r0, 0
        stw     %r0, 0xE08(%r31)
        lwz     %r0, 0x18(%r29)
        stw     %r0, 0xE0C(%r31)
        li      %r0, 1
        stw     %r0, 0xE10(%r31)
        lfs     %f0, 0x10(%r29)
        stfs    %f0, 0xE14(%r31)
        lfs     %f0, 0x14(%r29)
        stfs    %f0, 0xE18(%r31)
        lwz     %r3, 0x18(%r29)
        to_double %r3
        lfs     %f2, 0x14(%r29)
        lfs     %f3, 0x10(%r29)
        fsubs   %f2, %f2, %f3
        fdivs   %f2, %f2, %f1
        stfs    %f2, 0xE1C(%r31)
refresh:
        mr      %r3, %r30
        bl      it_80285084
        mr      %r3, %r30
        bl      it_80285140
        mr      %r3, %r30
        bl      it_802851FC
        mr      %r3, %r30
        bl      it_80284E30
        li      %r3, 0
        lwz     %r28, 24(%r1)
        lwz     %r29, 28(%r1)
        lwz     %r30, 32(%r1)
        lwz     %r31, 36(%r1)
        lwz     %r0, 60(%r1)
        addi    %r1, %r1, 56
        mtlr    %r0
        blr
