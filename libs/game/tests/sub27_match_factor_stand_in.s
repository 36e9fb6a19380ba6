# Stand-in for the match's knockback factor: f1 = the f32 at 0x80530080.
        .text
        .globl  gm_8016B248
gm_8016B248:
        lis     %r3, 0x8053
        lfs     %f1, 0x80(%r3)
        blr
