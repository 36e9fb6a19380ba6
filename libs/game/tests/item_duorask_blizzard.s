# The blizzard's flake written from its steps at its guest addresses, for
# the lockstep test of its ports: the launch at a random angle of its fan,
# mirrored by the facing, turned by a quarter and brought into [0, 2 pi],
# the count-down and the vertical drift.
        .set    BASE, 0x802C2248

        .include "item_kind_guest.inc"
        .include "item_projectile_guest.inc"

        .text
        .globl  itDuorasksBlizzard_802C2248
itDuorasksBlizzard_802C2248:
        enter2  40
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        bl      TUL_Randf
        lwz     %r5, 0xC4(%r30)
        lwz     %r5, 4(%r5)
        lfs     %f2, 0x10(%r5)
        lfs     %f0, 0x0C(%r5)
        fsubs   %f2, %f2, %f0
        fmadds  %f1, %f2, %f1, %f0
        lfs     %f3, 0x2C(%r30)
        ls      %f4, ONE
        fcmpu   %cr0, %f3, %f4
        beq     1f
        fneg    %f1, %f1
1:      ld      %f2, PI
        ld      %f3, TWO
        fdiv    %f2, %f2, %f3
        fsub    %f1, %f1, %f2
        frsp    %f1, %f1
        ls      %f2, ZERO
        ld      %f3, TWO_PI
        b       3f
2:      fadd    %f1, %f1, %f3
        frsp    %f1, %f1
3:      fcmpo   %cr0, %f1, %f2
        blt     2b
        b       5f
4:      fsub    %f1, %f1, %f3
        frsp    %f1, %f1
5:      fcmpo   %cr0, %f1, %f3
        bgt     4b
        stfs    %f1, 8(%r1)
        bl      cosf
        lwz     %r5, 0xC4(%r30)
        lwz     %r5, 4(%r5)
        lfs     %f0, 4(%r5)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x40(%r30)
        lfs     %f1, 8(%r1)
        bl      sinf
        lwz     %r5, 0xC4(%r30)
        lwz     %r5, 4(%r5)
        lfs     %f0, 4(%r5)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x44(%r30)
        li      %r0, 0
        stw     %r0, 0x48(%r30)
        mr      %r3, %r31
        lfs     %f1, 0(%r5)
        bl      it_80275158
        lbz     %r0, 0xDD8(%r30)
        ori     %r0, %r0, 0x80
        stb     %r0, 0xDD8(%r30)
        mr      %r3, %r31
        bl      itDuorasksBlizzard_802C2358
        leave2  40

        at      0x802C2358
        .globl  itDuorasksBlizzard_802C2358
itDuorasksBlizzard_802C2358:
        enter   8
        li      %r4, 0
        li      %r5, 2
        bl      Item_80268E5C
        leave   8

        at      0x802C2380
        .globl  itDuorasksBlizzard_UnkMotion0_Anim
itDuorasksBlizzard_UnkMotion0_Anim:
        lwz     %r4, 0x2C(%r3)
        lfs     %f1, 0xD44(%r4)
        ls      %f0, ZERO
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        li      %r3, 1
        beqlr
        ls      %f0, ONE
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0xD44(%r4)
        li      %r3, 0
        blr

        at      0x802C23B4
        .globl  itDuorasksBlizzard_UnkMotion0_Phys
itDuorasksBlizzard_UnkMotion0_Phys:
        lwz     %r4, 0x2C(%r3)
        lwz     %r5, 0xC4(%r4)
        lwz     %r5, 4(%r5)
        lfs     %f1, 0x44(%r4)
        lfs     %f0, 8(%r5)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x44(%r4)
        blr
