# Stand-in of the stage scale: answers f1 from
# 0x80610008 and r3 from 0x8061000C.
        .text
        .globl  Ground_801C0498
Ground_801C0498:
        lis     %r11, 0x8061
        lfs     %f1, 8(%r11)
        lwz     %r3, 12(%r11)
        blr
