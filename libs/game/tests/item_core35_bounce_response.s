# The bounce response of an item that hit the stage, written from its steps
# at its guest address.
        .text
        .globl  it_80276FC4
it_80276FC4:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        stw     %r29, 28(%r1)
        mr      %r30, %r3
        mr      %r29, %r4
        lwz     %r5, 0x2C(%r3)
        lwz     %r31, 0xCC(%r5)
        bl      it_8027781C
        mr      %r3, %r30
        mr      %r4, %r29
        bl      it_80276D9C
        cmpwi   %r3, 0
        beq     9f
        mr      %r3, %r30
        bl      it_8027321C
        mr      %r3, %r30
        mr      %r4, %r29
        bl      it_80277C40
        mr      %r3, %r30
        lfs     %f1, 0x58(%r31)
        bl      it_80275640
9:
        lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        lwz     %r29, 28(%r1)
        addi    %r1, %r1, 40
        lwz     %r0, 4(%r1)
        mtlr    %r0
        blr
        .if     . - it_80276FC4 > 124
        .error  "the bounce response runs into the next function"
        .endif
