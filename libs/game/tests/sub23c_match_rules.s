# The team-mode and team-hit setting stand-ins: answer the words at
# 0x80482200 and 0x80482204.
        .text
        .globl  gm_8016B0D4
gm_8016B0D4:
        lis     %r12, 0x8048
        lwz     %r3, 0x2204(%r12)
        blr
        .fill   (0x8016B168 - 0x8016B0D4 - (. - gm_8016B0D4)) / 4, 4, 0x4E800020
        .globl  gm_8016B168
gm_8016B168:
        lis     %r12, 0x8048
        lwz     %r3, 0x2200(%r12)
        blr
