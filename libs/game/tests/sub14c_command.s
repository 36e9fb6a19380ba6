# A generic-command stand-in at Command_Execute for the colour-script
# lockstep tests: opcode 0 ends the stream (cursor = 0) and reports a
# generic command; every other opcode is left to the colour handlers.

        .text
        .globl  Command_Execute
Command_Execute:
        cmpwi   %r4, 0
        bne     1f
        li      %r0, 0
        stw     %r0, 8(%r3)
        li      %r3, 1
        blr
1:      li      %r3, 0
        blr
