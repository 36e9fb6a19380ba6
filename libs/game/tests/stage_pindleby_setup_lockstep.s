# The pindleby stage's init, map-object creation, shared entry points, map
# object 1's on-init, stage-start call and process, and the blocks' set-up,
# written from their steps at their guest addresses; their callees are
# stand-ins of the test.
        .text
        .globl  grPindleby_80201FA0
        .set    BASE, 0x80201FA0
        .set    PARAM, -0x4C80          # grPb_804D6A20 from r13
        .set    ZERO, -0x100            # 0.0 and 1.0 from r2
        .set    ONE, -0xFC

        .macro  prologue size, first
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -\size(%r1)
        stmw    %r\first, \size-4*(32-\first)(%r1)
        .endm

        .macro  epilogue size, first
        lmw     %r\first, \size-4*(32-\first)(%r1)
        lwz     %r0, \size+4(%r1)
        mtlr    %r0
        addi    %r1, %r1, \size
        blr
        .endm

        .macro  constant fr, label
        lis     %r12, \label@ha
        lfs     \fr, \label@l(%r12)
        .endm

grPindleby_80201FA0:
        blr

# Stage init.
grPindleby_80201FA4:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        bl      Ground_GetYakumonoParam
        stw     %r3, PARAM(%r13)
        lis     %r9, 0x804A
        addi    %r9, %r9, -0x18AC
        lbz     %r0, 0(%r9)
        rlwinm  %r0, %r0, 0, 29, 27
        stb     %r0, 0(%r9)
        lbz     %r0, 0(%r9)
        ori     %r0, %r0, 4
        stb     %r0, 0(%r9)
        li      %r3, 0
        bl      grPindleby_8020203C
        li      %r3, 1
        bl      grPindleby_8020203C
        bl      Ground_801C39C0
        bl      Ground_801C3BB4
        lwz     %r0, 12(%r1)
        mtlr    %r0
        addi    %r1, %r1, 8
        blr

        .org    0x8020200C - BASE
grPindleby_8020200C:
        blr
grPindleby_80202010:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        li      %r3, 0
        bl      grYelkGenerator_801CAE04
        lwz     %r0, 12(%r1)
        mtlr    %r0
        addi    %r1, %r1, 8
        blr
grPindleby_80202034:
        li      %r3, 0
        blr

# Map-object creation.
grPindleby_8020203C:
        prologue 32, 29
        mr      %r31, %r3
        bl      Ground_GetStageGObj
        mr.     %r30, %r3
        bne     1f
        lis     %r3, 0x803E
        addi    %r3, %r3, 0x5200
        lis     %r4, 0x803E
        addi    %r4, %r4, 0x5224
        li      %r5, 221
        mr      %r6, %r31
        crclr   6
        bl      OSReport
        b       4f
1:      lwz     %r5, 0x2C(%r30)
        li      %r0, 0
        stw     %r0, 8(%r5)
        stw     %r0, 0xC(%r5)
        mr      %r3, %r30
        lis     %r4, 0x801C
        addi    %r4, %r4, 0x5DB0
        li      %r5, 3
        li      %r6, 0
        bl      GObj_SetupGXLink
        mulli   %r0, %r31, 20
        lis     %r29, 0x803E
        addi    %r29, %r29, 0x5198
        add     %r29, %r29, %r0
        lwz     %r0, 12(%r29)
        cmpwi   %r0, 0
        beq     2f
        lwz     %r5, 0x2C(%r30)
        lwz     %r0, 12(%r29)
        stw     %r0, 0x1C(%r5)
2:      lwz     %r0, 0(%r29)
        cmpwi   %r0, 0
        beq     3f
        lwz     %r0, 0(%r29)
        rlwinm  %r12, %r0, 0, 0, 29
        mtctr   %r12
        mr      %r3, %r30
        bctrl
3:      lwz     %r0, 8(%r29)
        cmpwi   %r0, 0
        beq     4f
        mr      %r3, %r30
        lwz     %r4, 8(%r29)
        li      %r5, 4
        bl      TUL_GObj_SetupProc
4:      mr      %r3, %r30
        epilogue 32, 29

        .org    0x80202124 - BASE
stageGObj0_OnInit:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        lwz     %r4, 0x2C(%r3)
        lwz     %r4, 0x14(%r4)
        li      %r5, 0
        bl      grAnime_801C8138
        lwz     %r0, 12(%r1)
        mtlr    %r0
        addi    %r1, %r1, 8
        blr
grPindleby_80202150:
        li      %r3, 0
        blr
grPindleby_80202158:
        blr
grPindleby_8020215C:
        blr

# Stage-start call.
grPindleby_80202160:
        prologue 24, 30
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        bl      grPindleby_802022A4
        mr      %r3, %r31
        bl      Ground_UpdateMapColl
        bl      mpLib_80058560
        li      %r0, 0
        stw     %r0, 0xC4(%r30)
        epilogue 24, 30

# Map object 1's on-init.
        .org    0x802021AC - BASE
grPindleby_802021AC:
        prologue 32, 30
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r3, 0x28(%r31)
        lwz     %r4, 0x14(%r30)
        bl      Ground_InitMapColl
        mr      %r3, %r31
        lwz     %r4, 0x14(%r30)
        li      %r5, 4
        bl      grAnime_801C8138
        mr      %r3, %r31
        li      %r4, 23
        li      %r5, 7
        li      %r6, 3
        lfs     %f1, ZERO(%r2)
        lfs     %f2, ONE(%r2)
        bl      grAnime_801C7FF8
        mr      %r3, %r31
        li      %r4, 26
        li      %r5, 7
        li      %r6, 3
        lfs     %f1, ZERO(%r2)
        lfs     %f2, ONE(%r2)
        bl      grAnime_801C7FF8
        mr      %r3, %r31
        lis     %r4, 0x8020
        addi    %r4, %r4, 0x2160
        bl      Ground_801C10B8
        li      %r0, 1
        stw     %r0, 0xC4(%r30)
        epilogue 32, 30

        .org    0x8020224C - BASE
grPindleby_8020224C:
        li      %r3, 0
        blr

# Map object 1's process.
grPindleby_80202254:
        prologue 32, 31
        mr      %r31, %r3
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0xC4(%r4)
        cmpwi   %r0, 0
        bne     1f
        bl      grPindleby_8020266C
1:      bl      lb_800115F4
        mr      %r3, %r31
        bl      Ground_UpdateMapColl
        epilogue 32, 31

        .org    0x802022A0 - BASE
grPindleby_802022A0:
        blr

# The blocks' set-up.
grPindleby_802022A4:
        prologue 88, 27
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        li      %r0, 10
        stw     %r0, 0x0C(%r1)
        li      %r0, 11
        stw     %r0, 0x10(%r1)
        li      %r0, 12
        stw     %r0, 0x14(%r1)
        li      %r0, 13
        stw     %r0, 0x18(%r1)
        li      %r0, 14
        stw     %r0, 0x1C(%r1)
        li      %r0, 15
        stw     %r0, 0x20(%r1)
        li      %r0, 16
        stw     %r0, 0x24(%r1)
        li      %r0, 17
        stw     %r0, 0x28(%r1)
        li      %r0, 18
        stw     %r0, 0x2C(%r1)
        li      %r29, 0
        addi    %r28, %r31, 0xC8
        addi    %r27, %r1, 0x0C
1:      stb     %r29, 0(%r28)
        li      %r0, 0
        stb     %r0, 1(%r28)
        stw     %r0, 4(%r28)
        stw     %r0, 8(%r28)
        lwz     %r0, 0(%r27)
        stw     %r0, 0x14(%r28)
        mr      %r3, %r30
        lwz     %r4, 0(%r27)
        bl      Ground_801C3FA4
        stw     %r3, 0x18(%r28)
        li      %r3, 0
        li      %r4, 0
        mr      %r5, %r31
        lwz     %r6, 0x18(%r28)
        li      %r7, 0
        lis     %r8, 0x8020
        addi    %r8, %r8, 0x2428
        li      %r9, 0
        bl      grMaterial_801C8CFC
        stw     %r3, 0x1C(%r28)
        lwz     %r3, 0x1C(%r28)
        li      %r4, 0
        bl      grMaterial_801C8E68
        lwz     %r3, 0x14(%r31)
        lwz     %r4, 0x14(%r28)
        bl      Ground_801C32D4
        mr      %r4, %r31
        lis     %r5, 0x8020
        addi    %r5, %r5, 0x24F0
        bl      mpJointSetCb2
        lwz     %r3, 0x1C(%r28)
        constant %f1, k_zero
        fmr     %f2, %f1
        fmr     %f3, %f1
        fmr     %f4, %f1
        fmr     %f5, %f1
        fmr     %f6, %f1
        constant %f7, k_five
        bl      grMaterial_801C8DE0
        lwz     %r3, 0x1C(%r28)
        bl      grMaterial_801C8E08
        mr      %r3, %r30
        lwz     %r4, 0x14(%r28)
        li      %r5, 7
        li      %r6, 1
        constant %f1, k_zero
        fmr     %f2, %f1
        bl      grAnime_801C7FF8
        addi    %r29, %r29, 1
        addi    %r28, %r28, 32
        addi    %r27, %r27, 4
        cmpwi   %r29, 9
        blt     1b
        epilogue 88, 27

        .org    0x80202B5C - BASE
grPindleby_80202B5C:
        li      %r3, 0
        blr
grPindleby_80202B64:
        li      %r3, 1
        blr
k_zero:
        .float  0.0
k_one:
        .float  1.0
k_five:
        .float  5.0
