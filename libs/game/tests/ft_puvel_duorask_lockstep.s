# The copier's ice throw (the copy of the ice kind) at its guest addresses,
# written from its steps: the item's forgetting and dropping, the two entries
# with the hop of the first air use, the state callbacks, the per-frame
# callback that forms and launches the ice, and the part query; callees are
# host stand-ins.
        .globl  ftPv_SpecialNDu_80108CE8, ftPv_SpecialNDu_80108D04, ftPv_SpecialNDu_80108D64
        .globl  ftPv_SpecialNDu_80108E14, ftPv_TkSpecialN_Anim, ftPv_TkSpecialAirN_Anim
        .globl  ftPv_TkSpecialN_IASA, ftPv_TkSpecialAirN_IASA, ftPv_TkSpecialN_Phys
        .globl  ftPv_TkSpecialAirN_Phys, ftPv_TkSpecialN_Coll, ftPv_TkSpecialAirN_Coll, fn_801090D4
        .globl  ftPv_SpecialNUv_80109238
        .text
        .set    BASE, 0x80108CE8
        .set    K0, -0x7000
        .set    K1, -0x6FFC
        .set    KM10, -0x6FF8
        .include "sub24d_guest.inc"

        .macro  open size
        enter   \size
        stw     %r31, \size - 4(%r1)
        stw     %r30, \size - 8(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        .endm

        .macro  close size
        lwz     %r31, \size - 4(%r1)
        lwz     %r30, \size - 8(%r1)
        leave   \size
        .endm

        # the held item is forgotten when it is the word read again
        .macro  forget
        lwz     %r4, 0x22EC(%r31)
        lwz     %r0, 0x22EC(%r31)
        cmplw   %r0, %r4
        bne     70f
        li      %r0, 0
        stw     %r0, 0x22EC(%r31)
70:
        .endm

        .macro  drop
        lwz     %r3, 0x22EC(%r31)
        cmplwi  %r3, 0
        beq     71f
        bl      it_802C17DC
        forget
71:
        .endm

start:
ftPv_SpecialNDu_80108CE8:
        lwz     %r5, 0x2C(%r3)
        lwz     %r0, 0x22EC(%r5)
        cmplw   %r0, %r4
        bnelr
        li      %r0, 0
        stw     %r0, 0x22EC(%r5)
        blr

        pad_to  0x80108D04
ftPv_SpecialNDu_80108D04:
        open    32
        drop
        close   32

        .macro  clear_words
        li      %r0, 0
        stw     %r0, 0x2210(%r31)
        stw     %r0, 0x2200(%r31)
        stw     %r0, 0x22EC(%r31)
        .endm

        .macro  common state
        mr      %r3, %r30
        li      %r4, \state
        li      %r5, 0
        lfs     %f1, K0(%r2)
        lfs     %f2, K1(%r2)
        lfs     %f3, K0(%r2)
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        mr      %r3, %r30
        bl      ftAnim_8006EBA4
        lis     %r3, 0x8010
        ori     %r3, %r3, 0x90D4
        stw     %r3, 0x21BC(%r31)
        lis     %r3, 0x8046
        lwz     %r3, -0x6450(%r3)
        lwz     %r4, 0x10(%r3)
        mr      %r3, %r31
        bl      ftCommon_SetAccessory
        mr      %r3, %r31
        li      %r4, 31
        bl      ftParts_GetBoneIndex
        lwz     %r4, 0x5E8(%r31)
        slwi    %r0, %r3, 4
        lwzx    %r4, %r4, %r0
        lwz     %r3, 0x20A0(%r31)
        bl      lb_8000C2F8
        .endm

        pad_to  0x80108D64
ftPv_SpecialNDu_80108D64:
        open    32
        clear_words
        common  453
        close   32

        pad_to  0x80108E14
ftPv_SpecialNDu_80108E14:
        open    32
        clear_words
        lwz     %r0, 0x22F0(%r31)
        cmpwi   %r0, 0
        beq     1f
        lfs     %f0, KM10(%r2)
        b       2f
1:      lwz     %r3, 0x2D4(%r31)
        lfs     %f1, 0x39C(%r3)
        stfs    %f1, 0x84(%r31)
        li      %r0, 1
        stw     %r0, 0x22F0(%r31)
        lfs     %f0, K0(%r2)
2:      stfs    %f0, 0x22F4(%r31)
        common  454
        close   32

        .macro  on_end callee
        enter   24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     9f
        mr      %r3, %r31
        bl      \callee
9:      lwz     %r31, 20(%r1)
        leave   24
        .endm
        .macro  forward callee
        enter   8
        bl      \callee
        leave   8
        .endm

        pad_to  0x80108EFC
ftPv_TkSpecialN_Anim:
        on_end  ft_8008A2BC
        pad_to  0x80108F38
ftPv_TkSpecialAirN_Anim:
        on_end  ftCo_Fall_Enter
        pad_to  0x80108F74
ftPv_TkSpecialN_IASA:
        blr
ftPv_TkSpecialAirN_IASA:
        blr
ftPv_TkSpecialN_Phys:
        forward ft_80084F3C
        pad_to  0x80108F9C
ftPv_TkSpecialAirN_Phys:
        forward ft_80084EEC
        pad_to  0x80108FBC
ftPv_TkSpecialN_Coll:
        open    32
        bl      ft_80082708
        cmpwi   %r3, 0
        bne     9f
        drop
        mr      %r3, %r30
        bl      ftCo_Fall_Enter
9:      close   32

        pad_to  0x80109030
ftPv_TkSpecialAirN_Coll:
        open    48
        bl      ft_80081D0C
        cmpwi   %r3, 0
        beq     9f
        drop
        li      %r0, 0
        stw     %r0, 0x22F0(%r31)
        lfs     %f0, K0(%r2)
        stfs    %f0, 0x22F4(%r31)
        mr      %r3, %r30
        li      %r4, 0
        lwz     %r5, 0x2D4(%r31)
        lfs     %f1, 0x3A0(%r5)
        bl      ftCo_LandingFallSpecial_Enter
9:      close   48

        # launch (variable 0 = 2) before forming (1): the launch's sound is
        # the first call site of ft_PlaySFX
        pad_to  0x801090D4
fn_801090D4:
        open    56
        lwz     %r0, 0x2200(%r31)
        cmpwi   %r0, 2
        bne     2f
        lwz     %r3, 0x22EC(%r31)
        cmplwi  %r3, 0
        beq     9f
        bl      it_802C16F8
        li      %r0, 0
        stw     %r0, 0x2200(%r31)
        mr      %r3, %r31
        lis     %r4, 2
        ori     %r4, %r4, 0x233B
        li      %r5, 127
        li      %r6, 64
        bl      ft_800881D8
        mr      %r3, %r31
        lis     %r4, 1
        ori     %r4, %r4, 0xFBE8
        li      %r5, 127
        li      %r6, 64
        bl      ft_PlaySFX
        forget
        b       9f
2:      cmpwi   %r0, 1
        bne     9f
        lwz     %r3, 0x5E8(%r31)
        lwz     %r3, 0(%r3)
        li      %r4, 0
        addi    %r5, %r1, 28
        bl      lb_8000B1CC
        lwz     %r4, 0x2D4(%r31)
        lfs     %f0, 28(%r1)
        lfs     %f1, 0x3A4(%r4)
        lfs     %f2, 0x2C(%r31)
        fmadds  %f0, %f1, %f2, %f0
        stfs    %f0, 28(%r1)
        lfs     %f1, 0x3A8(%r4)
        lfs     %f2, 0x22F4(%r31)
        fadds   %f1, %f1, %f2
        lfs     %f0, 32(%r1)
        fadds   %f0, %f0, %f1
        stfs    %f0, 32(%r1)
        mr      %r3, %r30
        addi    %r4, %r1, 28
        li      %r5, 133
        lfs     %f1, 0x2C(%r31)
        bl      it_802C1590
        stw     %r3, 0x22EC(%r31)
        mr      %r3, %r31
        lis     %r4, 1
        ori     %r4, %r4, 0xFBE5
        li      %r5, 127
        li      %r6, 64
        bl      ft_PlaySFX
        lwz     %r0, 0x22EC(%r31)
        cmplwi  %r0, 0
        beq     3f
        lis     %r3, 0x800E
        ori     %r3, %r3, 0xE74C
        stw     %r3, 0x21E4(%r31)
        lis     %r3, 0x800E
        ori     %r3, %r3, 0xE7B8
        stw     %r3, 0x21DC(%r31)
3:      li      %r0, 0
        stw     %r0, 0x2200(%r31)
9:      close   56

        pad_to  0x80109238
ftPv_SpecialNUv_80109238:
        enter   8
        lwz     %r3, 0x2C(%r3)
        li      %r4, 52
        bl      ftParts_GetBoneIndex
        leave   8
