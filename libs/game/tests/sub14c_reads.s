# The movie player's read chain: its start and the read completion, written
# from their steps at their real addresses (sub14c_reads.ld places them;
# gaps hold blr), as the oracle of the read-chain lockstep test.

        .set    P, 0x804333E0

# Issues the ring read of the player at r31 (interrupts are off).
        .macro  issue_read
        lwz     %r0, 0x124(%r31)
        cmpwi   %r0, 0
        bne     8f
        lis     %r3, 0x803BADC8@ha
        addi    %r3, %r3, 0x803BADC8@l
        lwz     %r4, 0x128(%r31)
        lwz     %r5, 0x120(%r31)
        crclr   6
        bl      OSReport
        lis     %r3, 0x803BADB0@ha
        addi    %r3, %r3, 0x803BADB0@l
        li      %r4, 289
        lis     %r5, 0x803BADEC@ha
        addi    %r5, %r5, 0x803BADEC@l
        bl      __assert
8:      lwz     %r3, 0x128(%r31)
        lwz     %r4, 0x120(%r31)
        lwz     %r5, 0x4C(%r31)
        lwz     %r6, 0x8C(%r31)
        slwi    %r6, %r6, 2
        lwzx    %r5, %r5, %r6
        lwz     %r6, 0x124(%r31)
        addi    %r6, %r6, 31
        rlwinm  %r6, %r6, 0, 0, 26
        li      %r7, 0x21
        li      %r8, 1
        lis     %r9, 0x8001E910@ha
        addi    %r9, %r9, 0x8001E910@l
        li      %r10, 0
        bl      TUL_DevComRequest
        lwz     %r4, 0x74(%r31)
        addi    %r4, %r4, 1
        stw     %r4, 0x74(%r31)
        lwz     %r0, 0x40(%r31)
        cmplw   %r4, %r0
        bne     9f
        lwz     %r0, 0x68(%r31)
        cmpwi   %r0, 0
        beq     9f
        li      %r0, 0
        stw     %r0, 0x74(%r31)
9:      lwz     %r4, 0x8C(%r31)
        addi    %r4, %r4, 1
        lwz     %r0, 0x104(%r31)
        cmplw   %r4, %r0
        blt     10f
        li      %r4, 0
10:     stw     %r4, 0x8C(%r31)
        li      %r0, 1
        stw     %r0, 0x110(%r31)
        .endm

        .section .text.done, "ax"
        .globl  fn_8001E910
fn_8001E910:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        cmpwi   %r6, 0
        beq     1f
        lis     %r3, 0x803BADB0@ha
        addi    %r3, %r3, 0x803BADB0@l
        li      %r4, 328
        lis     %r5, 0x803BADBC@ha
        addi    %r5, %r5, 0x803BADBC@l
        bl      __assert
1:      lis     %r31, P@ha
        addi    %r31, %r31, P@l
        bl      OSGetTick
        lwz     %r0, 0x13C(%r31)
        subf    %r0, %r0, %r3
        stw     %r0, 0x134(%r31)
        srawi   %r0, %r0, 31
        stw     %r0, 0x130(%r31)
        lwz     %r4, 0x108(%r31)
        addi    %r4, %r4, 1
        stw     %r4, 0x108(%r31)
        lwz     %r0, 0x74(%r31)
        cmpwi   %r0, 0
        beq     2f
        lwz     %r4, 0x120(%r31)
        lwz     %r5, 0x124(%r31)
        add     %r4, %r4, %r5
        stw     %r4, 0x120(%r31)
        b       3f
2:      lwz     %r4, 0x20(%r31)
        stw     %r4, 0x120(%r31)
3:      lwz     %r4, 0x8C(%r31)
        cmpwi   %r4, 0
        bne     4f
        lwz     %r4, 0x104(%r31)
4:      addi    %r4, %r4, -1
        lwz     %r5, 0x4C(%r31)
        slwi    %r4, %r4, 2
        lwzx    %r5, %r5, %r4
        lwz     %r0, 0(%r5)
        stw     %r0, 0x124(%r31)
        lwz     %r4, 0x90(%r31)
        lwz     %r0, 0x8C(%r31)
        cmplw   %r4, %r0
        beq     5f
        lwz     %r0, 0x70(%r31)
        cmpwi   %r0, 0
        beq     5f
        bl      OSDisableInterrupts
        mr      %r30, %r3
        bl      OSGetTick
        stw     %r3, 0x13C(%r31)
        li      %r0, 0
        stw     %r0, 0x138(%r31)
        lwz     %r4, 0x74(%r31)
        lwz     %r0, 0x40(%r31)
        cmplw   %r4, %r0
        bne     6f
        li      %r0, 0
        stw     %r0, 0x110(%r31)
        b       7f
6:      issue_read
7:      mr      %r3, %r30
        bl      OSRestoreInterrupts
        b       .Lend
5:      li      %r0, 0
        stw     %r0, 0x110(%r31)
.Lend:  lwz     %r0, 44(%r1)
        lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        addi    %r1, %r1, 40
        mtlr    %r0
        blr

        .section .text.start, "ax"
        .globl  fn_8001F13C
fn_8001F13C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        mr      %r31, %r3
        bl      OSDisableInterrupts
        mr      %r30, %r3
        lwz     %r4, 0x90(%r31)
        lwz     %r0, 0x8C(%r31)
        cmplw   %r4, %r0
        beq     1f
        lwz     %r0, 0x110(%r31)
        cmpwi   %r0, 0
        bne     1f
        lwz     %r0, 0x70(%r31)
        cmpwi   %r0, 0
        beq     1f
        bl      OSGetTick
        stw     %r3, 0x13C(%r31)
        li      %r0, 0
        stw     %r0, 0x138(%r31)
        lwz     %r4, 0x74(%r31)
        lwz     %r0, 0x40(%r31)
        cmplw   %r4, %r0
        beq     1f
        issue_read
1:      mr      %r3, %r30
        bl      OSRestoreInterrupts
        lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        addi    %r1, %r1, 32
        mtlr    %r0
        blr
