# Stand-ins for the slot ratios and the match knockback factor: each answers
# f1 from a table the tests fill (slot × 4 into 0x80530000 or 0x80530040;
# the match factor at 0x80530080).
        .text
        .globl  Player_GetAttackRatio
Player_GetAttackRatio:
        slwi    %r4, %r3, 2
        lis     %r5, 0x8053
        addi    %r5, %r5, 0x40
        lfsx    %f1, %r5, %r4
        blr
        .fill   (0x800339E0 - 0x800338F4 - (. - Player_GetAttackRatio)) / 4, 4, 0x4E800020
        .globl  Player_GetDefenseRatio
Player_GetDefenseRatio:
        slwi    %r4, %r3, 2
        lis     %r5, 0x8053
        lfsx    %f1, %r5, %r4
        blr
