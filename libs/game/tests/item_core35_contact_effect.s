# The contact effect at the touched side's ECB point, written from its steps
# at its guest address; 0.0f is read from small data at an address of the
# test's choosing.
        .set    K_ZERO, 0x804DE300 - 0x804DF9E0

        .text
        .globl  it_80277C40
it_80277C40:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        lwz     %r5, 0x2C(%r3)
        lfs     %f0, K_ZERO(%r2)
        .irp    off, 0x1C, 0x18, 0x14, 0x28, 0x24, 0x20
        stfs    %f0, \off(%r1)
        .endr
        .irp    side, 8, 4, 2, 1
        andi.   %r0, %r4, \side
        beq     1f
        .if     \side == 8
        .set    POINT, 0x42C
        .elseif \side == 4
        .set    POINT, 0x434
        .elseif \side == 2
        .set    POINT, 0x41C
        .else
        .set    POINT, 0x424
        .endif
        lfs     %f0, POINT(%r5)
        stfs    %f0, 0x20(%r1)
        lfs     %f0, POINT+4(%r5)
        stfs    %f0, 0x24(%r1)
1:
        .endr
        lbz     %r0, 0xDCF(%r5)
        rlwinm. %r0, %r0, 25, 31, 31
        bne     9f
        li      %r4, 0x405
        li      %r5, 0
        addi    %r6, %r1, 0x20
        addi    %r7, %r1, 0x14
        li      %r8, 0
        lfs     %f1, K_ZERO(%r2)
        bl      it_80278800
9:
        addi    %r1, %r1, 48
        lwz     %r0, 4(%r1)
        mtlr    %r0
        blr
        .if     . - it_80277C40 > 200
        .error  "the contact effect runs into the next function"
        .endif
