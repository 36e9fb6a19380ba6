# The out-of-line register saves and restores of the compiled page code:
# r11 is the top of the frame, each entry saves or restores its
# register and falls through to the next; the last restore returns to the
# caller.
        .section .t_savres, "ax"
        .irp    n, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30
        .globl  _restgpr_\n\()_x
_restgpr_\n\()_x:
        lwz     \n, -4*(32-\n)(%r11)
        .endr
        .globl  _restgpr_31_x
_restgpr_31_x:
        lwz     %r0, 4(%r11)
        lwz     %r31, -4(%r11)
        mtlr    %r0
        mr      %r1, %r11
        blr

        .irp    n, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30
        .globl  _restfpr_\n\()_x
_restfpr_\n\()_x:
        lfd     \n, -8*(32-\n)(%r11)
        .endr
        .globl  _restfpr_31_x
_restfpr_31_x:
        lwz     %r0, 4(%r11)
        lfd     %f31, -8(%r11)
        mtlr    %r0
        mr      %r1, %r11
        blr

# The matching saves, called from the prologues with r11 at the frame's top.
        .irp    n, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31
        .globl  _savegpr_\n
_savegpr_\n:
        stw     \n, -4*(32-\n)(%r11)
        .endr
        blr

        .irp    n, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31
        .globl  _savefpr_\n
_savefpr_\n:
        stfd    \n, -8*(32-\n)(%r11)
        .endr
        blr
