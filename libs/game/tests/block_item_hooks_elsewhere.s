# Where a hook goes on when its saved LR was changed: marks that it was
# reached, then returns to the LR the change replaced (both words kept by
# the test's stand-ins).
        .text
        .globl  elsewhere
elsewhere:
        lis     %r12, 0x8092
        li      %r0, 1
        stw     %r0, 12(%r12)
        lwz     %r0, 8(%r12)
        mtlr    %r0
        blr
