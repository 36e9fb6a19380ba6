# The read chain's outside callees for its lockstep test: OSGetTick answers
# the word at 0x80670400; TUL_DevComRequest logs r3-r10 from 0x80670500.

        .section .text.tick, "ax"
        .globl  OSGetTick
OSGetTick:
        lis     %r3, 0x8067
        lwz     %r3, 0x400(%r3)
        blr

        .section .text.devcom, "ax"
        .globl  TUL_DevComRequest
TUL_DevComRequest:
        lis     %r11, 0x8067
        stw     %r3, 0x500(%r11)
        stw     %r4, 0x504(%r11)
        stw     %r5, 0x508(%r11)
        stw     %r6, 0x50C(%r11)
        stw     %r7, 0x510(%r11)
        stw     %r8, 0x514(%r11)
        stw     %r9, 0x518(%r11)
        stw     %r10, 0x51C(%r11)
        li      %r3, 1
        blr
