# Callees of the frame services for the lockstep runs, at their guest
# addresses (linked at 0x80322A08): a conversion and a division for the small
# non-negative values the tests use, a register restore, and empty alarm and
# pad functions.

        .set    BASE, 0x80322A08
        .text
        # The labels stay local: global names here would hide the guest
        # functions at these addresses as callees.

        .org    0x80322A08 - BASE
div2i:
        divwu   4, 4, 6
        li      3, 0
        blr

# The compiler's out-of-line restore of r26..r31 and LR from the frame at r11.
        .org    0x80322B00 - BASE
restgpr_26:
        lwz     26, -24(11)
        lwz     27, -20(11)
        lwz     28, -16(11)
        lwz     29, -12(11)
        lwz     30, -8(11)
        lwz     0, 4(11)
        lwz     31, -4(11)
        mtlr    0
        mr      1, 11
        blr

        .org    0x80322E54 - BASE
cvt_dbl_usll:
        stwu    1, -16(1)
        fctiwz  0, 1
        stfd    0, 8(1)
        lwz     4, 12(1)
        li      3, 0
        addi    1, 1, 16
        blr

        .org    0x8034376C - BASE
        blr
        .org    0x80343A30 - BASE
        blr
        .org    0x80343AAC - BASE
        blr
        .org    0x8034DDAC - BASE
        blr
