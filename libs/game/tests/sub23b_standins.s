# Stand-ins of the lockstep tests: the slot's action statistics at a fixed
# block per slot, its argument kept in guest memory.
        .text
        .globl  Player_GetActionStats
Player_GetActionStats:
        lis     %r12, 0x8048
        stw     %r3, 0(%r12)
        slwi    %r3, %r3, 13
        addis   %r3, %r3, 0x8050
        blr
