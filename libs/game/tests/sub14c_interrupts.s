# Interrupt masking stand-ins at OSDisableInterrupts and OSRestoreInterrupts
# for the lockstep tests: level 1 out, any level in.

        .text
        .globl  OSDisableInterrupts, OSRestoreInterrupts
OSDisableInterrupts:
        li      %r3, 1
        blr
        .org    0x8034738C - 0x80347364
OSRestoreInterrupts:
        blr
