# The hambry stage's small checks at their guest addresses, written from
# their steps: the backdrop ground's touch counter, the visitor's
# camera-subject step and its test of the drop-in, and the shadow check.
# Callees are host stand-ins; the constants lie in the small-data area the
# test fills.
        .globl  grHambry_801F30A0, grHambry_801F3B70, grHambry_801F3F10, grHambry_801F41E8
        .text
        .set    BASE, 0x801F30A0
        .set    SDA, 0x804DB6A0
        .include "item_kind_guest.inc"
start:

# touch counter: kind 1 of the contact byte counts for the visitor
        at      0x801F30A0
grHambry_801F30A0:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        mr      %r31, %r5
        li      %r3, 5
        bl      Ground_GetMapGObj
        lbz     %r0, 0x34(%r31)
        lwz     %r4, 0x2C(%r3)
        rlwinm  %r0, %r0, 29, 28, 31
        cmpwi   %r0, 1
        bne     1f
        lwz     %r3, 0xCC(%r4)
        addi    %r0, %r3, 1
        stw     %r0, 0xCC(%r4)
1:      lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr

# camera-subject step: place the held subject on joint 1 once it is in view
        at      0x801F3B70
grHambry_801F3B70:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        lwz     %r31, 0x2C(%r3)
        li      %r4, 1
        bl      Ground_801C3FA4
        li      %r4, 0
        addi    %r5, %r1, 8
        bl      lb_8000B1CC
        lwz     %r30, 0xD0(%r31)
        cmplwi  %r30, 0
        beq     9f
        bl      Stage_GetCamBoundsTopOffset
        lwz     %r3, yakumono_param-SDA(%r13)
        lfs     %f0, 0x38(%r3)
        fadds   %f1, %f0, %f1
        lfs     %f0, 12(%r1)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        bne     9f
        lbz     %r0, 0xC7(%r31)
        cmplwi  %r0, 0
        bne     1f
        li      %r0, 1
        stb     %r0, 0xC7(%r31)
1:      lwz     %r3, 8(%r1)
        lwz     %r0, 12(%r1)
        lwz     %r4, 16(%r1)
        stw     %r3, 0x10(%r30)
        stw     %r0, 0x14(%r30)
        stw     %r4, 0x18(%r30)
        stw     %r3, 0x1C(%r30)
        stw     %r0, 0x20(%r30)
        stw     %r4, 0x24(%r30)
        lfs     %f0, -0x2400(%r2)
        stfs    %f0, 0x40(%r30)
        lfs     %f0, -0x23FC(%r2)
        stfs    %f0, 0x44(%r30)
        lfs     %f0, -0x23F8(%r2)
        stfs    %f0, 0x48(%r30)
        lfs     %f0, -0x23F4(%r2)
        stfs    %f0, 0x4C(%r30)
9:      lwz     %r0, 44(%r1)
        lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        addi    %r1, %r1, 40
        mtlr    %r0
        blr

# the visitor's test of the drop-in (map object 3)
        at      0x801F3F10
grHambry_801F3F10:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        li      %r3, 3
        bl      Ground_GetMapGObj
        lwz     %r4, 0x2C(%r3)
        lbz     %r0, 0xC4(%r4)
        cmplwi  %r0, 1
        bne     1f
        lbz     %r0, 0xC5(%r4)
        cmplwi  %r0, 0
        bne     1f
        li      %r3, 1
        b       9f
1:      lbz     %r0, 0xC4(%r4)
        cmplwi  %r0, 3
        bne     2f
        lwz     %r0, 0xC8(%r4)
        li      %r3, 0
        cmpwi   %r0, 701
        bge     9f
        li      %r3, 1
        b       9f
2:      li      %r3, 0
9:      lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr

# shadow check: the position above the joint's world position
        at      0x801F41E8
grHambry_801F41E8:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stw     %r31, 44(%r1)
        mr      %r31, %r3
        mr      %r3, %r5
        li      %r4, 0
        addi    %r5, %r1, 0x0C
        bl      lb_8000B1CC
        lfs     %f1, 4(%r31)
        lfs     %f0, 0x10(%r1)
        fcmpo   %cr0, %f1, %f0
        li      %r3, 0
        ble     1f
        li      %r3, 1
1:      lwz     %r0, 52(%r1)
        lwz     %r31, 44(%r1)
        addi    %r1, %r1, 48
        mtlr    %r0
        blr
        at      0x801F423C
