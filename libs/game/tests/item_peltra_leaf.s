# The leaf-throwing creature's own gravity, its leaf hook and throw, and the
# leaf's lifetime step, written from their steps at their guest addresses
# for the lockstep test. Constants are read through r2 from words the test
# writes.
        .set    BASE, 0x802C9798
        .set    ZERO, 0x700             # 0.0
        .set    ONE, 0x704              # 1.0

        .include "item_kind_guest.inc"

# Root-motion velocity, then the creature's own vertical speed: on the
# ground 0.0; in the air less the gravity unless it points against the
# gravity at the terminal speed or beyond; copied into the velocity.
        .macro  own_gravity
        stwu    %r1, -24(%r1)
        mflr    %r0
        stw     %r0, 28(%r1)
        stw     %r31, 20(%r1)
        lwz     %r31, 0x2C(%r3)
        bl      it_8027A344
        lwz     %r0, 0xC0(%r31)
        cmpwi   %r0, 1
        beq     1f
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0xE38(%r31)
        b       9f
1:      lwz     %r3, 0xCC(%r31)
        lfs     %f2, 0x10(%r3)
        lfs     %f1, 0xE38(%r31)
        lfs     %f0, ZERO(%r2)
        fcmpo   %cr0, %f2, %f0
        li      %r4, 0
        bnl     2f
        li      %r4, 1
2:      fcmpo   %cr0, %f1, %f0
        li      %r5, 0
        bnl     3f
        li      %r5, 1
3:      cmpw    %r4, %r5
        bne     4f
        fsubs   %f1, %f1, %f2
        stfs    %f1, 0xE38(%r31)
        b       6f
4:      fmr     %f3, %f1
        fcmpo   %cr0, %f1, %f0
        bnl     5f
        fneg    %f3, %f1
5:      lfs     %f4, 0x14(%r3)
        fcmpo   %cr0, %f3, %f4
        bnl     6f
        fsubs   %f1, %f1, %f2
        stfs    %f1, 0xE38(%r31)
6:      lfs     %f0, 0xE38(%r31)
        stfs    %f0, 0x44(%r31)
9:      lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        mtlr    %r0
        addi    %r1, %r1, 24
        blr
        .endm

        .text
        .globl  itPeltra_UnkMotion0_Phys
itPeltra_UnkMotion0_Phys:
        own_gravity

        at      0x802C989C
        .globl  it_802C989C
it_802C989C:
        stwu    %r1, -24(%r1)
        mflr    %r0
        stw     %r0, 28(%r1)
        stw     %r31, 20(%r1)
        lwz     %r31, 0x2C(%r3)
        lbz     %r0, 0xDBC(%r31)
        andi.   %r0, %r0, 0x80
        beq     9f
        bl      it_802C9B20
        lbz     %r0, 0xDBC(%r31)
        andi.   %r0, %r0, 0x7F
        stb     %r0, 0xDBC(%r31)
9:      lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        mtlr    %r0
        addi    %r1, %r1, 24
        blr

        at      0x802C9970
        .globl  itPeltra_UnkMotion1_Phys
itPeltra_UnkMotion1_Phys:
        own_gravity

        at      0x802C9B20
        .globl  it_802C9B20
it_802C9B20:
        stwu    %r1, -112(%r1)
        mflr    %r0
        stw     %r0, 116(%r1)
        stw     %r31, 108(%r1)
        stw     %r30, 104(%r1)
        stw     %r29, 100(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r29, 0xC4(%r30)
        lwz     %r29, 4(%r29)
        lwz     %r5, 0x4C(%r30)
        lwz     %r6, 0x50(%r30)
        lwz     %r7, 0x54(%r30)
        stw     %r5, 0x30(%r1)
        stw     %r6, 0x34(%r1)
        stw     %r7, 0x38(%r1)
        lfs     %f2, 0x2C(%r30)
        lfs     %f0, 8(%r29)
        lfs     %f1, 0x30(%r1)
        fmadds  %f1, %f0, %f2, %f1
        stfs    %f1, 0x30(%r1)
        lfs     %f1, 0x34(%r1)
        lfs     %f0, 0x0C(%r29)
        fadds   %f1, %f1, %f0
        stfs    %f1, 0x34(%r1)
        mr      %r3, %r31
        addi    %r4, %r1, 0x24
        bl      it_8026BB88
        lfs     %f2, 0x2C(%r30)
        stfs    %f2, 0x48(%r1)
        li      %r0, 0
        sth     %r0, 0x4C(%r1)
        lfs     %f0, 0x10(%r29)
        fmuls   %f0, %f0, %f2
        stfs    %f0, 0x3C(%r1)
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x40(%r1)
        stfs    %f0, 0x44(%r1)
        li      %r0, 0
        stw     %r0, 0x50(%r1)
        li      %r0, 191
        stw     %r0, 0x18(%r1)
        lwz     %r0, 0x518(%r30)
        stw     %r0, 0x10(%r1)
        stw     %r31, 0x14(%r1)
        lbz     %r0, 0x54(%r1)
        ori     %r0, %r0, 0x80
        stb     %r0, 0x54(%r1)
        addi    %r3, %r1, 0x10
        bl      Item_80268B18
        cmpwi   %r3, 0
        beq     9f
        mr      %r3, %r30
        li      %r4, 10000
        li      %r5, 127
        li      %r6, 64
        bl      Item_8026AE84
9:      lwz     %r0, 116(%r1)
        lwz     %r31, 108(%r1)
        lwz     %r30, 104(%r1)
        lwz     %r29, 100(%r1)
        mtlr    %r0
        addi    %r1, %r1, 112
        blr

        at      0x802C9CE8
        .globl  itPeltraleaf_UnkMotion0_Anim
itPeltraleaf_UnkMotion0_Anim:
        lwz     %r4, 0x2C(%r3)
        lfs     %f1, 0xD44(%r4)
        lfs     %f0, ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     1f
        li      %r3, 1
        blr
1:      lfs     %f0, ONE(%r2)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0xD44(%r4)
        li      %r3, 0
        blr
