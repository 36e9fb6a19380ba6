# Stand-in of the floor friction query: writes its argument to 0x80570000 and
# answers the f32 at 0x80570004.
        .text
        .globl  ft_GetGroundFrictionMultiplier
ft_GetGroundFrictionMultiplier:
        lis     %r4, 0x8057
        stw     %r3, 0(%r4)
        lfs     %f1, 4(%r4)
        blr
        .fill   12, 4, 0x4E800020
