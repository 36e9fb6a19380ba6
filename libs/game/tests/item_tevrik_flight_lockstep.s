# The charging creature's charge entry, run and leap physics and departure
# physics at their guest addresses, written from their steps; callees are
# host stand-ins. The constant 0.0 and the conversion bias are test data at
# r2 - 0x2400 and r2 - 0x23F8.
        .globl  itTevrik_802CE008, itTevrik_UnkMotion1_Phys, itTevrik_UnkMotion2_Phys
        .text
        .set    BASE, 0x802CE008
        .include "item_kind_guest.inc"
start:

        # a 32-byte frame keeping r29 (attributes) and r31 (record); r3
        # stays the GObj
        .macro  enter_saving frame=32
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -\frame(%r1)
        stw     %r31, \frame - 4(%r1)
        stw     %r29, \frame - 12(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r4, 0xC4(%r31)
        lwz     %r29, 4(%r4)
        .endm

        .macro  leave_saving frame=32
        lwz     %r0, \frame + 4(%r1)
        lwz     %r31, \frame - 4(%r1)
        lwz     %r29, \frame - 12(%r1)
        mtlr    %r0
        addi    %r1, %r1, \frame
        blr
        .endm

        # \base + \off = \base + \off plus \rec + \add
        .macro  add_to base, off, add
        lfs     %f1, \off(\base)
        lfs     %f0, \add(\base)
        fadds   %f0, %f1, %f0
        stfs    %f0, \off(\base)
        .endm

# enter state 1: the count-down and the run along the facing
        at      0x802CE008
itTevrik_802CE008:
        enter_saving
        li      %r4, 1
        li      %r5, 2
        bl      Item_80268E5C
        lis     %r3, 0x8006
        addi    %r0, %r3, -0x45C0
        stw     %r0, 0xD28(%r31)
        addi    %r0, %r3, -0x453C
        stw     %r0, 0xD2C(%r31)
        lwz     %r3, 0xBBC(%r31)
        lwz     %r3, 8(%r3)
        mr      %r4, %r31
        bl      it_8027A160
        lwz     %r0, 0x18(%r29)
        xoris   %r0, %r0, 0x8000
        stw     %r0, 12(%r1)
        lis     %r0, 0x4330
        stw     %r0, 8(%r1)
        lfd     %f1, 8(%r1)
        lfd     %f0, -0x23F8(%r2)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0xD44(%r31)
        lfs     %f1, 4(%r29)
        lfs     %f0, 0x2C(%r31)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x40(%r31)
        stfs    %f0, 0xE34(%r31)
        lfs     %f0, -0x2400(%r2)
        stfs    %f0, 0xE38(%r31)
        stfs    %f0, 0xE3C(%r31)
        leave_saving

# the run and the leap
        at      0x802CE308
itTevrik_UnkMotion1_Phys:
        enter_saving 24
        bl      it_8027A344
        lwz     %r0, 0xC0(%r31)
        cmpwi   %r0, 1
        bne     2f
        lfs     %f1, 0xE38(%r31)
        lfs     %f0, 0x14(%r29)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0xE38(%r31)
        lfs     %f2, 0x10(%r29)
        fneg    %f2, %f2
        fcmpo   %cr0, %f0, %f2
        bge     2f
        stfs    %f2, 0xE38(%r31)
2:      lfs     %f1, 0x40(%r31)
        lfs     %f0, 0xE34(%r31)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x40(%r31)
        lfs     %f1, 0x44(%r31)
        lfs     %f0, 0xE38(%r31)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x44(%r31)
        lfs     %f1, 0x48(%r31)
        lfs     %f0, 0xE3C(%r31)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0x48(%r31)
        leave_saving 24

# the departure: the flight vector moves the position
        at      0x802CE5DC
itTevrik_UnkMotion2_Phys:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        lwz     %r31, 0x2C(%r3)
        bl      it_8027A344
        add_to  %r31, 0x4C, 0xE34
        add_to  %r31, 0x50, 0xE38
        add_to  %r31, 0x54, 0xE3C
        lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        mtlr    %r0
        addi    %r1, %r1, 24
        blr
        at      0x802CE638
