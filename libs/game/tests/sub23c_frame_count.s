# The frame-count stand-in: answers the words of a list in guest memory one
# read at a time (the index at 0x80481100, the list after it).
        .text
        .globl  gm_GetFrameCount
gm_GetFrameCount:
        lis     %r12, 0x8048
        lwz     %r11, 0x1100(%r12)
        addi    %r0, %r11, 4
        stw     %r0, 0x1100(%r12)
        add     %r11, %r11, %r12
        lwz     %r3, 0x1104(%r11)
        blr
