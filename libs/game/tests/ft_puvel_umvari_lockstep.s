# The copier's egg move (the copy of the egg-laying kind) at its guest
# addresses, written from their steps: the attribute accessors of the move
# and, in the victim's unit, the capture callback, the held state's four
# callbacks and the hand-over before the egg; callees are host stand-ins.
        .globl  ftPv_SpecialNUv_80109260, ftPv_SpecialNUv_80109290, ftPv_SpecialNUv_8010929C
        .globl  ftPv_SpecialNUv_801092AC, ftPv_SpecialNUv_801092BC, ftPv_SpecialNUv_801092CC
        .globl  ftPv_SpecialNUv_801092DC, ftPv_SpecialNUv_801092F4, ftPv_SpecialNUv_8010930C
        .globl  ftPv_SpecialNUv_80109324, ftPv_SpecialNUv_8010933C, ftPv_SpecialNUv_80109354
        .globl  ftPv_SpecialNUv_80109380, ftPv_SpecialNUv_801093A0
        .text
        .set    BASE, 0x80109260
        .set    K0, -0x7000
        .include "sub24d_guest.inc"

        # r\reg = the copier's special attributes through its kind data
        .macro  kind_block reg
        lis     \reg, 0x8046
        lwz     \reg, -0x6738(\reg)
        lwz     \reg, 4(\reg)
        .endm

        .macro  own off
        lwz     %r3, 0x2C(%r3)
        lwz     %r3, 0x2D4(%r3)
        lfs     %f1, \off(%r3)
        blr
        .endm

        .macro  kinds off
        kind_block %r3
        lfs     %f1, \off(%r3)
        blr
        .endm

start:
ftPv_SpecialNUv_80109260:
        lwz     %r5, 0x2C(%r3)
        lwz     %r6, 0x2D4(%r5)
        lfs     %f0, 0x2C(%r5)
        fneg    %f0, %f0
        lfs     %f1, 0x3AC(%r6)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0(%r4)
        lfs     %f0, 0x3B0(%r6)
        stfs    %f0, 4(%r4)
        lfs     %f0, K0(%r2)
        stfs    %f0, 8(%r4)
        blr
        pad_to  0x80109290
ftPv_SpecialNUv_80109290:
        lwz     %r3, 0x2C(%r3)
        lfs     %f1, 0x2C(%r3)
        blr
        pad_to  0x8010929C
ftPv_SpecialNUv_8010929C:
        own     0x3B4
ftPv_SpecialNUv_801092AC:
        own     0x3B8
ftPv_SpecialNUv_801092BC:
        own     0x3BC
ftPv_SpecialNUv_801092CC:
        own     0x3C0
ftPv_SpecialNUv_801092DC:
        kinds   0x3C4
        pad_to  0x801092F4
ftPv_SpecialNUv_801092F4:
        kinds   0x3C8
        pad_to  0x8010930C
ftPv_SpecialNUv_8010930C:
        kinds   0x3CC
        pad_to  0x80109324
ftPv_SpecialNUv_80109324:
        kinds   0x3D0
        pad_to  0x8010933C
ftPv_SpecialNUv_8010933C:
        kind_block %r3
        lwz     %r3, 0x3D4(%r3)
        blr
        pad_to  0x80109354
ftPv_SpecialNUv_80109354:
        kind_block %r4
        lfs     %f0, 0x3D8(%r4)
        stfs    %f0, 0(%r3)
        lfs     %f0, 0x3DC(%r4)
        stfs    %f0, 4(%r3)
        lfs     %f0, K0(%r2)
        stfs    %f0, 8(%r3)
        blr
        pad_to  0x80109380
ftPv_SpecialNUv_80109380:
        kind_block %r3
        lfs     %f1, 0x3E0(%r3)
        lfs     %f0, 0x3B4(%r3)
        fdivs   %f1, %f1, %f0
        blr
        pad_to  0x801093A0
ftPv_SpecialNUv_801093A0:
        lis     %r3, 0x8046
        lwz     %r3, -0x6440(%r3)
        lwz     %r3, 0x0C(%r3)
        blr
