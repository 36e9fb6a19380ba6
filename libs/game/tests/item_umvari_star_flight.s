# The thrown star written from its steps at its guest addresses, for the
# lockstep test of its ports: the reflection's turn of the model, the launch
# along the facing and the flight's sideways speed-up.
        .set    BASE, 0x802B314C

        .include "item_kind_guest.inc"
        .include "item_projectile_guest.inc"

        # The reflection: a = pi / 2 in double, rounded to single first.
        .globl  it_802B314C
it_802B314C:
        enter4  40
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        ld      %f1, PI
        ld      %f2, TWO
        fdiv    %f1, %f1, %f2
        frsp    %f1, %f1
        stfs    %f1, 8(%r1)
        bl      it_80273030
        lfs     %f1, 0x2C(%r31)
        lwz     %r28, 0x28(%r30)
        cmpwi   %r28, 0
        bne     1f
        addi    %r3, %r13, -25096
        li      %r4, 660
        addi    %r5, %r13, -25088
        bl      __assert
1:      lwz     %r0, 0x14(%r28)
        andis.  %r0, %r0, 2
        beq     2f
        addi    %r3, %r13, -25096
        li      %r4, 661
        lis     %r5, 0x803F
        addi    %r5, %r5, 0x7168
        bl      __assert
2:      lfs     %f0, 8(%r1)
        lfs     %f1, 0x2C(%r31)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x20(%r28)
        cmpwi   %r28, 0
        beq     4f
        lwz     %r0, 0x14(%r28)
        andis.  %r3, %r0, 0x200
        bne     4f
        andis.  %r3, %r0, 0x80
        bne     3f
        andi.   %r3, %r0, 0x40
        bne     4f
3:      mr      %r3, %r28
        bl      TUL_JObjSetMtxDirtySub
4:      li      %r3, 0
        leave4  40

        # The launch: owner, velocity along the facing, state 0.
        at      0x802B322C
        .globl  it_802B322C
it_802B322C:
        enter2  32
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r5, 0xC4(%r31)
        lwz     %r5, 4(%r5)
        stw     %r4, 0x518(%r31)
        lfs     %f1, 0(%r5)
        lfs     %f0, 0x2C(%r31)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x40(%r31)
        lwz     %r5, 0xCC(%r31)
        lwz     %r0, 0x18(%r5)
        stw     %r0, 0x44(%r31)
        bl      it_8026B3A8
        mr      %r3, %r30
        li      %r4, 0
        li      %r5, 2
        bl      Item_80268E5C
        leave2  32

        # The flight: the fall, then the sideways speed-up.
        at      0x802B32C8
        .globl  itUmvaristar_UnkMotion0_Phys
itUmvaristar_UnkMotion0_Phys:
        enter2  24
        lwz     %r31, 0x2C(%r3)
        lwz     %r5, 0xCC(%r31)
        lfs     %f1, 0x10(%r5)
        lfs     %f2, 0x14(%r5)
        bl      it_80272860
        lwz     %r5, 0xC4(%r31)
        lwz     %r5, 4(%r5)
        lfs     %f1, 4(%r5)
        lfs     %f0, 0x2C(%r31)
        lfs     %f2, 0x40(%r31)
        fmadds  %f0, %f1, %f0, %f2
        stfs    %f0, 0x40(%r31)
        leave2  24
