# The attack-id test stand-in: keeps both arguments, answers the word at
# 0x80481080.
        .text
        .globl  ft_80089914
ft_80089914:
        lis     %r12, 0x8048
        stw     %r3, 0x1078(%r12)
        stw     %r4, 0x107C(%r12)
        lwz     %r3, 0x1080(%r12)
        blr
