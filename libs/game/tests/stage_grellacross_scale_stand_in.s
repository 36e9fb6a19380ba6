# Stand-in of the stage scale: writes LR to 0x80610050, answers f1 from
# 0x80610008 and r3 from 0x8061000C.
        .text
        .globl  Ground_801C0498
Ground_801C0498:
        lis     %r11, 0x8061
        mflr    %r12
        stw     %r12, 0x50(%r11)
        lfs     %f1, 8(%r11)
        lwz     %r3, 12(%r11)
        blr
