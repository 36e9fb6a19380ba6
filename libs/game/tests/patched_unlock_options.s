# The four option-flag checks as the guest has them, written from their
# steps; the tests write the general codes' words over their sites.
        .set    SAVE_BLOCK, 0x804D3EE0 - 0x804DB6A0
        .text
        .macro  option_check name, at, first, last
        .org    \at - 0x8015EDD4
        .globl  \name
\name:
        lwz     %r3, SAVE_BLOCK(%r13)
        lbz     %r0, 0x186C(%r3)
        rlwinm  %r3, %r0, 0, \first, \last      # site: li r3, 1 under the code
        blr
        .endm
        option_check gmMainLib_8015EDD4, 0x8015EDD4, 29, 29
        option_check gmMainLib_8015EE0C, 0x8015EE0C, 31, 31
        option_check gmMainLib_8015EE44, 0x8015EE44, 30, 30
        option_check gmMainLib_8015EE90, 0x8015EE90, 28, 28

