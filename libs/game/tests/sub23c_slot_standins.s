# Slot stand-ins of the present-marks test: a slot's fighter GObj at
# 0x80490000 + 0x100 x slot; in play by the bit mask at 0x80481090.
        .text
        .globl  Player_8003221C
Player_8003221C:
        lis     %r12, 0x8048
        lwz     %r0, 0x1090(%r12)
        srw     %r0, %r0, %r3
        clrlwi  %r3, %r0, 31
        blr
        .fill   (0x80034110 - 0x8003221C - (. - Player_8003221C)) / 4, 4, 0x4E800020
        .globl  Player_GetEntity
Player_GetEntity:
        slwi    %r3, %r3, 8
        addis   %r3, %r3, 0x8049
        blr
