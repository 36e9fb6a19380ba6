# The weighted pick that may leave out kind 34, at its guest address and
# laid out on the guest's block addresses (a call ends its block, the next
# block is its return), written from its steps.
        .globl  it_8026C75C
        .text
        .set    BASE, 0x8026C75C
        .include "sub24d_guest.inc"

        .macro  block_at addr
        .if     (. - start) != (\addr - BASE)
        .error  "block out of place"
        .endif
        .endm

start:
it_8026C75C:
        enter   48
        stmw    %r28, 32(%r1)
        mr      %r28, %r3
        lis     %r3, 0x804A
        addi    %r3, %r3, 0x0C64
        lwz     %r4, 0x1C(%r3)
        lwz     %r0, 0x20(%r3)
        li      %r31, 1
        nop
        nop
        nop
        cmpw    %r4, %r0
        bge     b7AC
        block_at 0x8026C798
        li      %r3, 34
        bl      it_8026D324
        block_at 0x8026C7A0
        cmpwi   %r3, 0
        beq     b7AC
        block_at 0x8026C7A8
        li      %r31, 0
b7AC:   block_at 0x8026C7AC
        lhz     %r0, 8(%r28)
        li      %r29, 0
        cmplwi  %r0, 0
        bne     b7C4
        block_at 0x8026C7BC
        li      %r3, -1
        b       b86C
b7C4:   block_at 0x8026C7C4
        cmpwi   %r31, 0
        beq     b81C
        block_at 0x8026C7CC
        lbz     %r3, 0(%r28)
        lwz     %r4, 4(%r28)
        add     %r4, %r4, %r3
        lbz     %r0, -1(%r4)
        cmplwi  %r0, 34
        bne     b81C
        block_at 0x8026C7E4
        subi    %r5, %r3, 1
        cmpwi   %r5, 0
        bgt     b7F8
        block_at 0x8026C7F0
        li      %r3, -1
        b       b86C
b7F8:   block_at 0x8026C7F8
        lhz     %r30, 8(%r28)
        lwz     %r4, 0xC(%r28)
        slwi    %r0, %r5, 1
        lhzx    %r0, %r4, %r0
        sth     %r0, 8(%r28)
        stb     %r5, 0(%r28)
        li      %r29, 1
        nop
        nop
b81C:   block_at 0x8026C81C
        lhz     %r3, 8(%r28)
        bl      TUL_Randi
        block_at 0x8026C824
        mr      %r4, %r28
        li      %r5, 0
        lbz     %r6, 0(%r28)
        bl      bisectValue
        block_at 0x8026C834
        lwz     %r4, 4(%r28)
        lbzx    %r3, %r4, %r3
        cmpwi   %r31, 0
        beq     b86C
        nop
        block_at 0x8026C848
        cmpwi   %r29, 0
        beq     b86C
        block_at 0x8026C850
        sth     %r30, 8(%r28)
        lbz     %r4, 0(%r28)
        addi    %r4, %r4, 1
        stb     %r4, 0(%r28)
        cmplwi  %r3, 34
        bne     b86C
        block_at 0x8026C868
        li      %r3, -1
b86C:   block_at 0x8026C86C
        lmw     %r28, 32(%r1)
        lwz     %r0, 52(%r1)
        addi    %r1, %r1, 48
        mtlr    %r0
        blr
        pad_to  0x8026C88C
