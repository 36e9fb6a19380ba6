# Stand-in of the animation-rate setter: writes its arguments to 0x80570008
# (r3) and 0x8057000C (f1 as a single).
        .text
        .globl  ftAnim_SetAnimRate
ftAnim_SetAnimRate:
        lis     %r4, 0x8057
        stw     %r3, 8(%r4)
        stfs    %f1, 12(%r4)
        blr
        .fill   38, 4, 0x4E800020
