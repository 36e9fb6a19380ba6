# The movie player's pacing alarm handler and its frame advance, written from
# their steps at their real addresses (sub14c_pacing.ld places them; gaps
# hold blr), as the oracle of the pacing lockstep tests.

        .set    P, 0x804333E0

# r5 = F(r4): the frame shown at field count r4 by the timing table of the
# player at r3. Uses r4, r6-r9.
        .macro  frame_rule
        lwz     %r6, 0x12C(%r3)
        cmpwi   %r6, 0
        bne     1f
        mr      %r5, %r4
        b       3f
1:      li      %r5, 0
2:      lwz     %r7, 0(%r6)
        lwz     %r8, 4(%r6)
        mullw   %r9, %r7, %r8
        cmplw   %r4, %r9
        blt     4f
        subf    %r4, %r9, %r4
        add     %r5, %r5, %r7
        addi    %r6, %r6, 8
        b       2b
4:      divwu   %r9, %r4, %r8
        add     %r5, %r5, %r9
3:
        .endm

        .section .text.advance, "ax"
        .globl  fn_8001F06C
fn_8001F06C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        mr      %r31, %r3
        bl      OSDisableInterrupts
        mr      %r30, %r3
        lwz     %r0, 0x108(%r31)
        cmpwi   %r0, 1
        bge     1f
        lwz     %r0, 0x6C(%r31)
        cmpwi   %r0, 0
        bne     3f
1:      lwz     %r4, 0x78(%r31)
        addi    %r4, %r4, 1
        stw     %r4, 0x78(%r31)
        lwz     %r0, 0x40(%r31)
        cmplw   %r4, %r0
        bne     2f
        lwz     %r0, 0x68(%r31)
        cmpwi   %r0, 0
        bne     6f
        lwz     %r4, 0x78(%r31)
        addi    %r4, %r4, -1
        stw     %r4, 0x78(%r31)
        b       4f
6:      li      %r0, 0
        stw     %r0, 0x78(%r31)
2:      lwz     %r4, 0x88(%r31)
        addi    %r4, %r4, 1
        stw     %r4, 0x88(%r31)
        lwz     %r4, 0x108(%r31)
        addi    %r4, %r4, -1
        stw     %r4, 0x108(%r31)
        lwz     %r4, 0x88(%r31)
        lwz     %r0, 0x104(%r31)
        cmplw   %r4, %r0
        blt     3f
        li      %r0, 0
        stw     %r0, 0x88(%r31)
3:      lwz     %r4, 0x108(%r31)
        lwz     %r0, 0x10C(%r31)
        cmpw    %r4, %r0
        bge     4f
        stw     %r4, 0x10C(%r31)
4:      mr      %r3, %r30
        bl      OSRestoreInterrupts
        li      %r3, 1
        lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr

        .section .text.pace, "ax"
        .globl  fn_8001F2A4
fn_8001F2A4:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -16(%r1)
        lis     %r3, P@ha
        addi    %r3, %r3, P@l
        stw     %r3, 12(%r1)
        addi    %r0, %r3, 0x12C
        stw     %r0, 8(%r1)
        lwz     %r4, 0x80(%r3)
        frame_rule
        lwz     %r0, 0x78(%r3)
        cmplw   %r5, %r0
        bne     .Lcheck
        lwz     %r4, 0x80(%r3)
        addi    %r4, %r4, 1
        stw     %r4, 0x80(%r3)
        frame_rule
        lwz     %r0, 0x40(%r3)
        cmplw   %r5, %r0
        bne     .Lcheck
        lwz     %r0, 0x68(%r3)
        cmpwi   %r0, 0
        beq     5f
        li      %r0, 0
        stw     %r0, 0x80(%r3)
        b       .Lcheck
5:      lwz     %r4, 0x80(%r3)
        addi    %r4, %r4, -1
        stw     %r4, 0x80(%r3)
        li      %r0, 1
        stw     %r0, 0x144(%r3)
.Lcheck:
        lwz     %r4, 0x80(%r3)
        frame_rule
        lwz     %r0, 0x78(%r3)
        cmplw   %r5, %r0
        beq     .Lend
        bl      fn_8001F06C
.Lend:
        lwz     %r0, 20(%r1)
        addi    %r1, %r1, 16
        mtlr    %r0
        blr
