# The strongest base damage of an item's active hitboxes at its guest
# address, written from its steps register by register: a first pass for any
# active hitbox, then the largest base damage not below the floor constant.
        .globl  it_802758D4
        .text
        .set    BASE, 0x802758D4
        .include "sub24d_guest.inc"

        # f1 = the base damage of the hitbox at r5 when r0 is nonzero and f1
        # is less than or equal to it (ordered)
        .macro  take_larger skip
        cmpwi   %r0, 0
        beq     \skip
        lfs     %f0, 0xC(%r5)
        fcmpo   %cr0, %f1, %f0
        bgt     \skip
        bun     \skip
        fmr     %f1, %f0
        .endm

start:
it_802758D4:
        lwz     %r4, 0x2C(%r3)
        lfs     %f1, -0x32AC(%r2)
        lwz     %r0, 0x5D4(%r4)
        cmpwi   %r0, 0
        beq     1f
        li      %r0, 1
        b       5f
1:      addi    %r3, %r4, 0x13C
        lwz     %r0, 0x710(%r4)
        cmpwi   %r0, 0
        beq     2f
        li      %r0, 1
        b       5f
2:      lwz     %r0, 0x710(%r3)
        addi    %r3, %r3, 0x13C
        cmpwi   %r0, 0
        beq     3f
        li      %r0, 1
        b       5f
3:      lwz     %r0, 0x710(%r3)
        cmpwi   %r0, 0
        beq     4f
        li      %r0, 1
        b       5f
4:      li      %r0, 0
5:      cmpwi   %r0, 0
        beqlr
        lwz     %r0, 0x5D4(%r4)
        addi    %r5, %r4, 0x5D4
        take_larger 6f
6:      addi    %r3, %r4, 0x13C
        lwz     %r0, 0x710(%r4)
        addi    %r5, %r3, 0x5D4
        take_larger 7f
7:      lwz     %r0, 0x710(%r3)
        addi    %r5, %r3, 0x710
        addi    %r3, %r3, 0x13C
        take_larger 8f
8:      lwz     %r0, 0x710(%r3)
        addi    %r5, %r3, 0x710
        take_larger 9f
9:      blr
        pad_to  0x802759DC
