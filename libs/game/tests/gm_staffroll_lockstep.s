# The staff roll's credit conditions, frame function, three animation procs
# and the overlay camera's render callback at their guest addresses, written
# from their steps; callees are host stand-ins.
        .globl  gm_801AA644, gm_801AA664, gm_801AA688, gm_801AA6D8, gm_801AA6FC, gm_801AA774
        .globl  gm_Scene_StaffRoll_OnFrame, fn_801AA7F8, fn_801AAA28, fn_801AAABC, fn_801AAB18
        .text
        .set    BASE, 0x801AA644
        .include "sub24d_guest.inc"

        .set    COUNTER, -20108         # gm_804D6814 from r13
        .set    PAUSED, -20104          # gm_804D6818
        .set    SPEED, -20100           # gm_804D681C
        .set    RESULT, -20116          # gm_804D680C

        # r3 = 1 when \callee(\a) or a later one answers nonzero, else 0
        .macro  first_of callee, a
        li      %r3, \a
        bl      \callee
        cmpwi   %r3, 0
        bne     90f
        .endm

        # advance the attached object by the speed unless paused
        .macro  stepper callee
        enter   24
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        lwz     %r31, 0x28(%r3)
        lwz     %r0, PAUSED(%r13)
        cmpwi   %r0, 0
        bne     2f
        li      %r30, 0
        b       1f
0:      mr      %r3, %r31
        bl      \callee
        addi    %r30, %r30, 1
1:      lwz     %r0, SPEED(%r13)
        cmpw    %r30, %r0
        blt     0b
2:      lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr
        .endm

start:
gm_801AA644:
        enter   8
        bl      gmMainLib_8015EDD4
        leave   8

        pad_to  0x801AA664
gm_801AA664:
        clrlwi  %r3, %r3, 24
        enter   8
        bl      gm_IsCKindUnlocked
        leave   8

        pad_to  0x801AA688
gm_801AA688:
        enter   24
        first_of gm_IsCKindUnlocked, 9
        li      %r3, 23
        bl      gm_IsCKindUnlocked
        cmpwi   %r3, 0
        bne     90f
        li      %r3, 0
        b       91f
90:     li      %r3, 1
91:     leave   24

        pad_to  0x801AA6D8
gm_801AA6D8:
        extsh   %r3, %r3
        enter   8
        bl      Toy_803048C0
        leave   8

        pad_to  0x801AA6FC
gm_801AA6FC:
        enter   24
        first_of Toy_803048C0, 267
        first_of Toy_803048C0, 266
        li      %r3, 265
        bl      Toy_803048C0
        cmpwi   %r3, 0
        bne     90f
        li      %r3, 0
        b       91f
90:     li      %r3, 1
91:     leave   24

        pad_to  0x801AA774
gm_801AA774:
        enter   24
        first_of Toy_803048C0, 263
        li      %r3, 264
        bl      Toy_803048C0
        cmpwi   %r3, 0
        bne     90f
        li      %r3, 0
        b       91f
90:     li      %r3, 1
91:     leave   24

        pad_to  0x801AA7C4
gm_Scene_StaffRoll_OnFrame:
        enter   8
        lwz     %r0, COUNTER(%r13)
        cmpwi   %r0, 4940
        ble     1f
        bl      lbAudioAx_80028B90
        bl      lbAudioAx_800236DC
        bl      gm_801A4B60
1:      leave   8

        pad_to  0x801AA7F8
fn_801AA7F8:
        stepper TUL_CObjAnim

        pad_to  0x801AAA28
fn_801AAA28:
        enter   24
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        mr      %r31, %r3
        bl      TUL_GObj_803910D8
        lwz     %r3, 0x28(%r31)
        bl      TUL_CObjSetCurrent
        cmpwi   %r3, 0
        beq     3f
        lis     %r30, 0x8048
        addi    %r30, %r30, 0x0D58
        li      %r31, 0               # the GObj is not needed any more
1:      lwz     %r3, 0(%r30)
        cmpwi   %r3, 0
        beq     2f
        lwz     %r3, 0x54(%r3)
        li      %r4, 2
        bl      TUL_SisLib_803A84BC
2:      addi    %r31, %r31, 1
        addi    %r30, %r30, 4
        cmpwi   %r31, 6
        blt     1b
        lwz     %r3, RESULT(%r13)
        cmpwi   %r3, 0
        beq     3f
        lwz     %r3, 0x54(%r3)
        li      %r4, 2
        bl      TUL_SisLib_803A84BC
3:      bl      TUL_CObjEndCurrent
        lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr

        pad_to  0x801AAABC
fn_801AAABC:
        stepper TUL_LObjAnimAll

        pad_to  0x801AAB18
fn_801AAB18:
        stepper TUL_JObjAnimAll
