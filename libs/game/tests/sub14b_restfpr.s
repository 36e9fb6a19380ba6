# The compiler's out-of-line floating-point register restore for the mix
# update's guest code: r11 is the caller's frame; f31 comes from below it,
# then LR from its save word, and r1 becomes r11.
        .section .text.restgpr, "ax"
        .globl  _restfpr_31_x
_restfpr_31_x:
        lfd     %f31, -8(%r11)
        lwz     %r0, 4(%r11)
        mtlr    %r0
        mr      %r1, %r11
        blr
