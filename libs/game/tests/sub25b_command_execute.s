# Logging stand-in of the generic command interpreter (r3 CommandState, r4
# opcode): logs r3 and r4 at the cursor kept at 0x80510000; opcode 0 ends the
# script, 1 waits the f32 of word 1, 2-9 set the timer to FLT_MAX and step
# one word; 10 and above answer 0.
        .text
        .globl  Command_Execute
Command_Execute:
        lis     %r11, 0x8051
        lwz     %r12, 0(%r11)
        stw     %r3, 0(%r12)
        stw     %r4, 4(%r12)
        addi    %r12, %r12, 8
        stw     %r12, 0(%r11)
        cmplwi  %r4, 10
        bge     3f
        lwz     %r5, 8(%r3)
        cmplwi  %r4, 0
        bne     1f
        li      %r0, 0
        stw     %r0, 8(%r3)
        li      %r3, 1
        blr
1:      cmplwi  %r4, 1
        bne     2f
        lwz     %r0, 4(%r5)
        stw     %r0, 0(%r3)
        addi    %r5, %r5, 8
        stw     %r5, 8(%r3)
        li      %r3, 1
        blr
2:      lis     %r0, 0x7F7F
        ori     %r0, %r0, 0xFFFF
        stw     %r0, 0(%r3)
        addi    %r5, %r5, 4
        stw     %r5, 8(%r3)
        li      %r3, 1
        blr
3:      li      %r3, 0
        blr
