# The state invalidation walk as guest code at its guest address, its blocks
# where the steps place them: entry, mask test (0x80361FE8), call
# (0x80361FF0), advance (0x80361FFC), loop test (0x80362000), exit
# (0x8036200C); the table pointer in r31, the mask in r30.
        .text
        .globl  TUL_StateInvalidate
TUL_StateInvalidate:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        mr      %r30, %r3
        lis     %r3, 0x8040
        addi    %r31, %r3, 0x5B58
        b       .Lloop
.Ltest:
        and.    %r0, %r0, %r30
        beq     .Lnext
        lwz     %r12, 4(%r31)
        mtctr   %r12
        bctrl
.Lnext:
        addi    %r31, %r31, 8
.Lloop:
        lwz     %r0, 0(%r31)
        cmpwi   %r0, 0
        bne     .Ltest
        lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        mtlr    %r0
        addi    %r1, %r1, 24
        blr
